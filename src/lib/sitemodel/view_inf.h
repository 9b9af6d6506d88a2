#pragma once
// ViewInf: the mapping between model coordinates (metres, y up) and the
// device units of a drawing surface, handed to every draw and mouse call.
//
// Two states:
//  - fitted (not zoomed): the centre of the model rectangle maps to the
//    reference point, and CalcScale fits the rectangle into the drawing area
//    less the margins on each side;
//  - zoomed: the scale is fixed and the model rectangle lies at the margins'
//    offset inside a scrollable total area (the drawing area); the upper-left
//    model corner (x minimum, y maximum) maps to (margin.cx, margin.cy).
// In both the scroll offset is subtracted (it is (0, 0) where the device
// context already carries the scroll position).
//
// Device y grows downwards on screen.  With the print flag set the "device"
// units are the logical units of a y-up metric mapping (the print picture),
// so model y maps upwards there.

#include <optional>

#include "lib/base/dc_types.h"
#include "lib/base/geometry.h"

namespace qv {
class DC;
}

class ViewInf {
 public:
  // Fields that the section view reads and writes directly.
  qv::DC* m_pDC = nullptr;  // drawing DC of a mouse-move pass, else null
  double m_dXMin = 0.0;     // model rectangle shown
  double m_dXMax = 0.0;
  double m_dYMax = 0.0;
  double m_dYMin = 0.0;
  double m_dScale = 1.0;  // device units per model unit
  bool m_bZoomed = false;
  qv::Point m_ptScroll;  // scroll offset subtracted from device points
  qv::Point m_ptRef;     // reference point (device)
  qv::Size m_szArea;     // drawing area (device)
  qv::Size m_szMargin{30, 30};
  bool m_bPrint = false;   // drawing the print picture (y up, darker grid)
  void* m_pWnd = nullptr;  // the view window (opaque to the model)

  // Sets the model rectangle; the corners may come in any order.
  void SetExtents(double xmin, double ymin, double xmax, double ymax);
  // Fits the model rectangle into the drawing area less the margins (both
  // sides).  A degenerate direction of the rectangle or of the area is left
  // out of the fit; the scale stays positive and finite.
  void CalcScale();

  // Model -> device, rounded to the nearest unit (clamped to +-1e9 so that
  // far-off or no-value coordinates cannot overflow).
  qv::Point LPtoDP(double x, double y) const;
  qv::Point LPtoDP(const qv::Pt& p) const { return LPtoDP(p.x, p.y); }
  // Device -> model; the exact inverse of the unrounded LPtoDP.
  qv::Pt DPtoLP(double dx, double dy) const;
  qv::Pt DPtoLP(const qv::Point& p) const { return DPtoLP(p.x, p.y); }
  // A model length in device units, and back.
  double LengthToDP(double modelLength) const { return modelLength * m_dScale; }
  double LengthToLP(double deviceLength) const;

  // Size factor for texts and marks drawn in device units: 1 on screen
  // (pixels), 2.5 in the print picture (0.1 mm units) so that a 12-unit
  // label is 3 mm high on paper.
  double GetFontMultiple() const { return m_bPrint ? 2.5 : 1.0; }
};

namespace qv {

// ---- Zoom arithmetic of the section view -----------------------------------

inline constexpr double kDefaultZoomRatio = 4.0;
inline constexpr double kMinZoomRatio = 2.0;
inline constexpr double kMaxZoomRatio = 20.0;
inline constexpr int kFitMargin = 30;
inline constexpr int kMaxZoomExtent = 32000;

// The zoom ratio after a wheel turn: ratio x (1 + delta / 1000), kept
// within 2.0 .. 20.0.
double WheelZoomRatio(double ratio, int wheelDelta);

// The rubber band around the mouse (client units): mouse -+ client / ratio,
// each quotient truncated.
Rect ZoomRubberBand(Point mouse, Size client, double ratio);

// The fit ("zoom out"): not zoomed, margins (30, 30), drawing area := client,
// reference point := lower-left corner inside the margins.
void FitView(ViewInf& vi, Size client);

// What a paint of the fitted view sets before drawing: drawing area :=
// client, reference point := client centre, scroll offset := scrollPos.
// Nothing changes while zoomed.
void PrepareFittedPaint(ViewInf& vi, Size client, Point scrollPos);

struct ZoomStep {
  Size total;          // new total scroll size (also the drawing area)
  Point scrollPos;     // where to scroll
  bool zoomInAllowed;  // a further zoom keeps device units within 16 bits
};

// Zoom at a left click (client point) while the zoom is armed.  scrollPos
// and currentTotal are the scroll view's position and total size now.
// Multiplies the scale by ratio / 2, sets zoomed, the margins and the
// drawing area, and returns the new total size and scroll position: the
// model point under the rubber band's upper-left corner comes to the
// window's upper-left corner (from the fitted view), or the corner keeps its
// relative position in the total size (from a zoomed view).
ZoomStep ZoomAtPoint(ViewInf& vi, Point click, Point scrollPos, Size client, Size currentTotal, double ratio);

// The largest scale the zoom may reach: twice the larger total size stays
// within kMaxZoomExtent.  0 for an empty model rectangle.
double MaxZoomScale(const ViewInf& vi);

// Zooms to this scale so that the model point comes under the client point;
// returns the total size and the scroll position (not yet kept within the
// scroll range).
ZoomStep ZoomKeeping(ViewInf& vi, double scale, Pt model, Point client);

// A drag smaller than this (device units) in either direction is a click.
inline constexpr int kMinZoomDrag = 8;

// Zoom to a rectangle dragged on the client area (either corner first): the
// rectangle's content fills the window as far as its proportions allow,
// centred, within MaxZoomScale.  scrollPos is the scroll position while
// zoomed.  Nothing (nullopt) for a drag too small to be one or one that
// would not enlarge.
std::optional<ZoomStep> ZoomToRect(ViewInf& vi, Rect dragged, Point scrollPos, Size client);

// Scale factor of one wheel notch (120 units of wheel rotation).
inline constexpr double kWheelZoomStep = 1.25;

// The wheel outside the zoom mode: zooms in (away from the user) or out
// about the cursor, keeping the model point under it, within MaxZoomScale.
// nullopt: the scale would come back to the fitted scale (fitScale) or
// below, so the view is fitted again.
std::optional<ZoomStep> WheelZoomAt(ViewInf& vi, int wheelDelta, Point cursor, Point scrollPos,
                                    double fitScale);

// The scale the fitted view has for this client size.
double FittedScale(const ViewInf& vi, Size client);

}  // namespace qv
