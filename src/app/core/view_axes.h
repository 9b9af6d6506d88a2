#pragma once
// Axes, grid and numeric labels of the section view, drawn with the view
// transform onto any device context (screen, printed picture, tests).

#include <string>

class CConditionList;
class ViewInf;

namespace qv {

class DC;

struct AxesSettings {
  int mode = 0;                           // 0 none, 1 axes with ticks, 2 axes with a dotted grid
  double gridStepX = 0, gridStepY = 0;    // model units
  double labelStepX = 0, labelStepY = 0;  // model units
};

// The text of an axis label: the value rounded to a whole number, "%4.0f";
// a value that rounds to zero reads "   0", never "  -0".
std::string AxisLabel(double v);

// The site model's axes settings.
AxesSettings AxesSettingsOf(const CConditionList& list);

// A step loop from lo to hi with this step draws at most this many lines or
// labels; a denser setting (a tiny step typed by mistake) draws no axes, as
// a non-positive step does, instead of stalling the paint.
inline constexpr long kMaxAxisSteps = 10000;

// Number of values lo, lo + step, ... that satisfy "value <= hi" (inclusive)
// or "value < hi" (exclusive); -1 when the step is not a positive finite
// number, the range is not finite or the count exceeds kMaxAxisSteps.
long AxisStepCount(double lo, double hi, double step, bool inclusive);

// Draws nothing when the mode is 0, any of the four steps is not greater
// than 0 or any loop would exceed kMaxAxisSteps.  Otherwise, in the colour
// RGB(200,200,200) (RGB(64,64,64) for the print picture): mode 2 a dotted
// grid over the model rectangle and its frame; mode 1 ticks of 0.5 model
// units outside the frame and the two axes along the bottom and left; then
// the labels ("%4.0f") below the x axis, reading upwards, and left of the y
// axis.  The DC's pen, brush, font, alignment and background mode are put
// back.
void DrawAxesAndGrid(DC* dc, const ViewInf& vi, const AxesSettings& settings);

}  // namespace qv
