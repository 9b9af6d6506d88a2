#pragma once
// The section view's zoom mode and scrolling without the window: arming,
// the wheel, the rubber band, the click that zooms, the fit and the limits
// of scrolling.  The scale arithmetic itself is the view transform's
// (lib/sitemodel/view_inf.h).

#include <optional>

#include "lib/base/dc_types.h"
#include "lib/sitemodel/view_inf.h"

namespace qv {

struct ZoomState {
  bool armed = false;  // the next left click zooms
  double ratio = kDefaultZoomRatio;
  std::optional<Rect> band;       // rubber band drawn last (client units)
  std::optional<Point> dragFrom;  // button-down point of a zoom drag
  bool zoomInAllowed = true;      // the zoom command is enabled
};

// The zoom command: ratio 4, armed, no band.
void ArmZoom(ZoomState& z);
// A right click or a paint: disarm / forget the band.
void CancelZoom(ZoomState& z);

// A wheel turn while armed changes the ratio within 2..20; returns false
// (nothing changes) when the zoom is not armed.
bool WheelZoom(ZoomState& z, int wheelDelta);

// A mouse move while armed: the band to erase (the previous one, drawn again
// in the not-xor mode) and the band to draw: the dragged rectangle while the
// button is held, else the band of the zoom ratio around the mouse.
struct BandUpdate {
  std::optional<Rect> erase;
  Rect draw;
};
BandUpdate MoveRubberBand(ZoomState& z, Point mouse, Size client);

// The fit ("縮小"): zoom-in allowed, not zoomed, drawing area and reference
// point for the client; nothing scrolls (total size := client).
void FitZoom(ZoomState& z, ViewInf& vi, Size client);

// The click that zooms (armed): disarms, zooms the view transform and
// returns the new total size and scroll position (already kept within the
// scroll range).
ZoomStep ZoomClick(ZoomState& z, ViewInf& vi, Point click, Point scrollPos, Size client, Size currentTotal);

// The left button goes down while armed: a drag may follow.
void StartZoomDrag(ZoomState& z, Point p);
// The left button comes up while armed: a dragged rectangle is zoomed to
// (its content fills the window); a click (no drag worth the name, or one
// that cannot enlarge) zooms at the button-down point as ZoomClick does.
// nullopt when no drag had started.
std::optional<ZoomStep> FinishZoomDrag(ZoomState& z, ViewInf& vi, Point release, Point scrollPos, Size client,
                                       Size currentTotal);

// The wheel outside the zoom mode zooms about the cursor.  nullopt: the
// view is to be fitted again (zoomed out to the whole site).
std::optional<ZoomStep> WheelZoomView(ZoomState& z, ViewInf& vi, int wheelDelta, Point cursor,
                                      Point scrollPos, Size client);

// A scroll position kept within 0 .. total - client on each axis.
Point ClampScroll(Point pos, Size total, Size client);

// Panning: the scroll position that keeps the grabbed point under the
// pointer (drag start = button-down point + scroll position then).
Point PanScroll(Point dragStart, Point mouse, Size total, Size client);

}  // namespace qv
