/*
 * Keeps the drawing state of a device context and passes shapes on to the Do* primitives that a
 * backend supplies. Setters write state_ first and call OnStateChanged afterwards, so a backend
 * that reads State() in the hook sees the new value. Shapes go on in logical units, while clip
 * rectangles are turned into device units as they are set. SaveDC and RestoreDC copy whole states
 * to and from a stack.
 */
#include "lib/base/dc.h"

#include <algorithm>

namespace qv {

// OnStateChanged is not called here: during base construction it would reach only DC's own empty
// version, so a backend must pick up the initial state itself.
DC::DC(const DeviceCaps& caps) { state_.mapping.SetDeviceCaps(caps); }

DC::~DC() = default;

void DC::SetDeviceCaps(const DeviceCaps& caps) {
  state_.mapping.SetDeviceCaps(caps);
  // Each saved state has its own mapping; without this loop a later RestoreDC would bring the old
  // caps back.
  for (DCState& s : saved_) s.mapping.SetDeviceCaps(caps);
  OnStateChanged(Change::Mapping);
}

// ---- Mapping ----------------------------------------------------------------

MapMode DC::SetMapMode(MapMode mode) {
  MapMode old = state_.mapping.SetMapMode(mode);
  OnStateChanged(Change::Mapping);
  return old;
}

Point DC::SetWindowOrg(Point p) {
  Point old = state_.mapping.SetWindowOrg(p);
  OnStateChanged(Change::Mapping);
  return old;
}

Point DC::SetViewportOrg(Point p) {
  Point old = state_.mapping.SetViewportOrg(p);
  OnStateChanged(Change::Mapping);
  return old;
}

Size DC::SetWindowExt(Size s) {
  Size old = state_.mapping.SetWindowExt(s);
  OnStateChanged(Change::Mapping);
  return old;
}

Size DC::SetViewportExt(Size s) {
  Size old = state_.mapping.SetViewportExt(s);
  OnStateChanged(Change::Mapping);
  return old;
}

// ---- Objects and modes ------------------------------------------------------

Pen DC::SelectPen(const Pen& pen) {
  Pen old = state_.pen;
  state_.pen = pen;
  OnStateChanged(Change::Pen);
  return old;
}

Brush DC::SelectBrush(const Brush& brush) {
  Brush old = state_.brush;
  state_.brush = brush;
  OnStateChanged(Change::Brush);
  return old;
}

Font DC::SelectFont(const Font& font) {
  Font old = state_.font;
  state_.font = font;
  OnStateChanged(Change::Font);
  return old;
}

Colour DC::SetTextColor(Colour c) {
  Colour old = state_.textColour;
  state_.textColour = c;
  OnStateChanged(Change::Colours);
  return old;
}

Colour DC::SetBkColor(Colour c) {
  Colour old = state_.bkColour;
  state_.bkColour = c;
  OnStateChanged(Change::Colours);
  return old;
}

BkMode DC::SetBkMode(BkMode m) {
  BkMode old = state_.bkMode;
  state_.bkMode = m;
  OnStateChanged(Change::Modes);
  return old;
}

unsigned DC::SetTextAlign(unsigned flags) {
  unsigned old = state_.textAlign;
  state_.textAlign = flags;
  OnStateChanged(Change::Modes);
  return old;
}

RasterOp DC::SetROP2(RasterOp op) {
  RasterOp old = state_.rop;
  state_.rop = op;
  OnStateChanged(Change::Modes);
  return old;
}

// ---- Drawing ----------------------------------------------------------------

Point DC::MoveTo(Point p) {
  Point old = state_.position;
  state_.position = p;
  OnStateCall("MoveTo");
  return old;
}

void DC::LineTo(Point p) {
  Point from = state_.position;
  // The position moves before DoLine runs, so State().position is already the end point there; the
  // start arrives only as `from`.
  state_.position = p;
  DoLine(from, p);
}

void DC::Polyline(std::span<const Point> pts) {
  if (pts.size() < 2) return;
  DoPolyline(pts);
}

void DC::Polygon(std::span<const Point> pts) {
  if (pts.size() < 2) return;
  const int n = static_cast<int>(pts.size());
  // The span points at the local n, so a backend must not keep it after the call.
  DoPolyPolygon(pts, std::span<const int>(&n, 1));
}

// Cuts counts to the points available: counts {4, 3, 5} with 9 points become {4, 3, 2}. A zero or
// negative count ends the list, dropping the polygons after it.
void DC::PolyPolygon(std::span<const Point> pts, std::span<const int> counts) {
  std::vector<int> fitted;
  size_t used = 0;
  for (int c : counts) {
    if (c <= 0 || used >= pts.size()) break;
    int take = static_cast<int>(std::min<size_t>(size_t(c), pts.size() - used));
    fitted.push_back(take);
    used += size_t(take);
  }
  if (fitted.empty()) return;
  DoPolyPolygon(pts.first(used), fitted);
}

void DC::Rectangle(const Rect& r) { DoRectangle(r); }
void DC::FillRect(const Rect& r, const Brush& brush) { DoFillRect(r, brush); }
void DC::Ellipse(const Rect& box) { DoEllipse(box); }
void DC::Arc(const Rect& box, Point start, Point end) { DoArc(ArcKind::Arc, box, start, end); }
void DC::Pie(const Rect& box, Point start, Point end) { DoArc(ArcKind::Pie, box, start, end); }
void DC::Chord(const Rect& box, Point start, Point end) { DoArc(ArcKind::Chord, box, start, end); }
void DC::SetPixel(Point p, Colour c) { DoSetPixel(p, c); }
void DC::TextOut(Point p, std::string_view utf8) {
  if (!utf8.empty()) DoTextOut(p, utf8);
}

// ---- Clipping ---------------------------------------------------------------

void DC::IntersectClipRect(const Rect& r) {
  // A y-up mapping swaps top and bottom on conversion, hence the normalising.
  Rect dev = state_.mapping.LPtoDP(r).Normalized();
  state_.clip = state_.clip ? Intersect(*state_.clip, dev) : dev;
  OnStateCall("IntersectClipRect");
  OnStateChanged(Change::Clip);
}

void DC::SelectClipRect(const Rect& r) {
  // The old clip is not consulted, so this can widen the region.
  state_.clip = state_.mapping.LPtoDP(r).Normalized();
  OnStateCall("SelectClipRect");
  OnStateChanged(Change::Clip);
}

void DC::ResetClip() {
  state_.clip.reset();
  OnStateCall("ResetClip");
  OnStateChanged(Change::Clip);
}

Rect DC::GetClipBox() const {
  const Size page = GetDeviceCaps().pagePixels;
  Rect dev = state_.clip ? *state_.clip : Rect{0, 0, page.cx, page.cy};
  // Uses the mapping in force now, so the same device clip gives a different box after a mapping
  // change.
  return state_.mapping.DPtoLP(dev).Normalized();
}

// ---- State stack ------------------------------------------------------------

int DC::SaveDC() {
  saved_.push_back(state_);
  OnStateCall("SaveDC");
  return static_cast<int>(saved_.size());
}

bool DC::RestoreDC(int saved) {
  const int depth = static_cast<int>(saved_.size());
  // With three saves, -1 gives 3 and -3 gives 1, while -4 gives 0 and is refused.
  int index = saved > 0 ? saved : depth + saved + 1;  // 1-based
  if (saved == 0 || index < 1 || index > depth) return false;
  // Copy before shrinking: resize destroys the restored entry as well as the later ones.
  state_ = saved_[size_t(index - 1)];
  saved_.resize(size_t(index - 1));
  OnStateCall("RestoreDC");
  // One notice covers the whole state, so a backend must treat every setting as possibly changed.
  OnStateChanged(Change::Restored);
  return true;
}

}  // namespace qv
