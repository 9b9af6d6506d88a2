#pragma once
// The picture of one row of an earthwork or impounded-water study that the
// section view draws over the site while the study's dialog is open: the
// outlines of the row's cut and fill bodies, the slip surface carried to
// its new ground, and for a water level the reservoir's surface and the
// water line in the slope.  The picture is model-space lines and areas,
// made once when a row is chosen and drawn on every paint (the printed
// section draws it the same way).

#include <string>
#include <vector>

#include "lib/base/dc_types.h"
#include "lib/base/geometry.h"

class CTaisakukou;
class ViewInf;
namespace qv {
class DC;
class StudyForm;
}
namespace qv::engine {
struct SlipSurface;
}

namespace qv {

struct StepPicture {
  using Polyline = std::vector<Pt>;
  std::vector<Polyline> cuts, fills;  // closed outlines of the bodies
  std::vector<Polyline> slip;         // the slip surface, piece by piece
  std::vector<Polyline> reservoir;    // the reservoir's surface where it stands over the ground
  Polyline water;                     // the water line in the slope
  bool Empty() const {
    return cuts.empty() && fills.empty() && slip.empty() && reservoir.empty() && water.empty();
  }
};

// The lines of a slip surface: a circle's lower arc where it lies below
// the ground, a chain's pieces (arcs sampled) with its end cracks.
std::vector<StepPicture::Polyline> SlipLines(const engine::SlipSurface& surface,
                                             const std::vector<Pt>& ground);

// The reservoir's surface at `level`: level stretches over ground lower
// than it.
std::vector<StepPicture::Polyline> ReservoirLines(const std::vector<Pt>& ground, double level);

// The colours of removed soil (apart from the terrain's red) and placed
// fill.
inline constexpr Colour kCutColour = Rgb(210, 110, 0);
inline constexpr Colour kFillColour = Rgb(0, 150, 0);

// Removed soil hatched and outlined in orange, placed fill hatched the
// other way and outlined in green (closed model-space outlines).
void DrawEarthBodies(DC* dc, ViewInf& vi, const std::vector<StepPicture::Polyline>& cuts,
                     const std::vector<StepPicture::Polyline>& fills);

// Draws the picture over the section: removed soil hatched and outlined in
// orange, placed fill hatched the other way and outlined in green, the
// slip surface bold, the water lines blue.
void DrawStepPicture(DC* dc, ViewInf& vi, const StepPicture& picture);

// While a study's dialog is open: shows the form's row `row` in the view
// (the object's picture and drawing flag set; a row without a picture
// clears the picture) and answers whether something is shown.
bool ShowStudyRow(CTaisakukou& t, const StudyForm& form, int row);
// The dialog closed: the picture dropped and the drawing flag put back.
void HideStudyRow(CTaisakukou& t);

}  // namespace qv
