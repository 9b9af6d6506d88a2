/*
 * Keeps one picture made of lines, arcs and filled polygons, and draws it into a window rectangle
 * or a PNG. Callers open an object with a Create function, add points and commit it; all functions
 * share the single Library state. Drawing, zooming and panning take the region from ShownArea and
 * map it to the rectangle with MapFor. The view is stored as a region in model coordinates, in the
 * four corners with flag1 as its switch, and not as a scale, so it carries over to rectangles of
 * other sizes.
 */
#include "lib/picture/picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "lib/base/cairo/cairo_dc.h"
#include "lib/base/cp932.h"
#include "lib/base/dc.h"
#include "lib/base/safe_save.h"

namespace qv::picture {
namespace {

// value1 and value2 hold the window's width and height, value its magnification; flag1 equal to 1
// means that corners holds a region to show. The object in building is not drawn until it is
// committed.
struct Library {
  std::string title;
  std::vector<Object> objects;
  std::optional<Object> building;
  Area area;
  std::int32_t value1 = 0, value2 = 0;
  double value = 0;
  std::string path;
  std::uint16_t flag1 = 0, flag2 = 0;
  std::array<Pt, 4> corners{};
  bool open = false;
  PictCloseCallback onClose = nullptr;
  WindowPresenter presenter;
};

Library& Lib() {
  static Library lib;
  return lib;
}

PenStyle ToPenStyle(int style) {
  switch (style) {
    case 1: return PenStyle::Dash;
    case 2: return PenStyle::Dot;
    case 3: return PenStyle::DashDot;
    case 4: return PenStyle::DashDotDot;
    default: return PenStyle::Solid;
  }
}

// Commits the previous object first, so starting a new one does not lose the points already added
// to it.
void Open(Object o) {
  Z_EREDIDORODE_Commit();
  Lib().building = std::move(o);
}

}  // namespace

const std::string& Title() { return Lib().title; }
const std::vector<Object>& Objects() { return Lib().objects; }
const Area& PictureArea() { return Lib().area; }
bool IsWindowOpen() { return Lib().open; }

std::vector<Pt> Outline(const Object& o) {
  // An arc whose radius is zero, negative or not finite falls back to its added points.
  if (o.kind != ObjectKind::Arc || !(o.r > 0) || !std::isfinite(o.r)) return o.points;
  double sweep = o.ccw ? o.end - o.start : o.start - o.end;
  const double full = 2 * kPi;
  sweep = std::fmod(sweep, full);
  if (sweep < 0) sweep += full;
  // Steps are at most 2 degrees: a sweep of 45 degrees takes 23 steps and yields 24 points, both
  // ends included.
  const int n = std::max(1, static_cast<int>(std::ceil(sweep / (kPi / 90.0))));
  std::vector<Pt> pts;
  pts.reserve(static_cast<std::size_t>(n) + 1);
  for (int i = 0; i <= n; ++i) {
    const double a = o.start + (o.ccw ? 1 : -1) * sweep * i / n;
    pts.push_back({o.cx + o.r * std::cos(a), o.cy + o.r * std::sin(a)});
  }
  return pts;
}

namespace {

constexpr int kMargin = 20;
constexpr std::size_t kMaxImagePathBytes = 259;
constexpr double kLeastZoom = 0.25, kMostZoom = 1000.0;

// How model points land on a device rectangle: equal scale on both axes,
// y up, the centre of the region on the centre of the rectangle.
struct Mapping {
  double s = 0;
  double cx = 0, cy = 0;
  double dx = 0, dy = 0;  // the rectangle's centre (device)
  bool ok = false;
  Point Map(const Pt& p) const {
    return {static_cast<int>(std::lround(dx + (p.x - cx) * s)),
            static_cast<int>(std::lround(dy - (p.y - cy) * s))};
  }
  Pt Unmap(double x, double y) const { return {cx + (x - dx) / s, cy - (y - dy) / s}; }
};

// The floor of 1 keeps the scale above zero when the rectangle is smaller than its two margins.
double InnerWidth(const Rect& rect) { return std::max(1.0, rect.Width() - 2.0 * kMargin); }
double InnerHeight(const Rect& rect) { return std::max(1.0, rect.Height() - 2.0 * kMargin); }

Mapping MapFor(const Area& a, const Rect& rect) {
  Mapping m;
  if (!a.set) return m;
  const double w = a.right - a.left, h = a.top - a.bottom;
  const double aw = InnerWidth(rect), ah = InnerHeight(rect);
  double s = 1.0;
  // The smaller ratio lets both dimensions fit: a 10 x 5 area in a 240 x 240 rectangle has 200 x
  // 200 inside the margins, so s = min(20, 40) = 20. An area flat in one direction is scaled by
  // the other, and a single point keeps scale 1.
  if (w > 0 && h > 0) s = std::min(aw / w, ah / h);
  else if (w > 0) s = aw / w;
  else if (h > 0) s = ah / h;
  if (!(s > 0) || !std::isfinite(s)) return m;
  m.s = s;
  m.cx = (a.left + a.right) / 2, m.cy = (a.bottom + a.top) / 2;
  m.dx = (rect.left + rect.right) / 2.0, m.dy = (rect.top + rect.bottom) / 2.0;
  m.ok = true;
  return m;
}

// The region a mapping shows in the rectangle's inner box.
Area VisibleOf(const Mapping& m, const Rect& rect) {
  Area a;
  if (!m.ok) return a;
  // The result has the proportions of the inner box, not of the area mapped: the 10 x 5 area at
  // scale 20 shows 10 x 10. Mapping it again into the same rectangle therefore gives the same
  // scale.
  const double hw = InnerWidth(rect) / 2 / m.s, hh = InnerHeight(rect) / 2 / m.s;
  a.set = true;
  a.left = m.cx - hw, a.right = m.cx + hw, a.bottom = m.cy - hh, a.top = m.cy + hh;
  return a;
}

// The stored region, when the corners hold one that overlaps `whole`.
std::optional<Area> StoredRegion(const Area& whole) {
  const Library& lib = Lib();
  if (lib.flag1 != 1 || !whole.set) return std::nullopt;
  const auto& c = lib.corners;
  for (const Pt& p : c)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return std::nullopt;
  // Corners run from bottom left to bottom right, top right and top left. They must form an
  // upright rectangle with positive sides, within a tolerance relative to its longer side.
  const double w = c[1].x - c[0].x, h = c[3].y - c[0].y;
  if (!(w > 0) || !(h > 0)) return std::nullopt;
  const double tol = 1e-9 * std::max(w, h);
  if (std::abs(c[2].x - c[1].x) > tol || std::abs(c[3].x - c[0].x) > tol || std::abs(c[1].y - c[0].y) > tol ||
      std::abs(c[2].y - c[3].y) > tol)
    return std::nullopt;
  Area a;
  a.set = true;
  a.left = c[0].x, a.right = c[1].x, a.bottom = c[0].y, a.top = c[3].y;
  // A region that lies wholly outside the section is refused, and ShownArea then falls back to the
  // whole section.
  if (a.right < whole.left || a.left > whole.right || a.top < whole.bottom || a.bottom > whole.top)
    return std::nullopt;
  return a;
}

void KeepRegion(const Area& a) {
  Library& lib = Lib();
  lib.corners = {Pt{a.left, a.bottom}, Pt{a.right, a.bottom}, Pt{a.right, a.top}, Pt{a.left, a.top}};
  lib.flag1 = 1;
}

// The scale of the whole section in `rect`.
double WholeScale(const Rect& rect) { return MapFor(WholeArea(), rect).s; }

// Keeps the region a mapping shows, its magnification held within bounds.
void KeepMapping(Mapping m, const Rect& rect) {
  const double whole = WholeScale(rect);
  if (!m.ok || !(whole > 0)) return;
  // Only the scale is clamped; the centre stays, so the kept region grows or shrinks around it.
  m.s = std::clamp(m.s, whole * kLeastZoom, whole * kMostZoom);
  KeepRegion(VisibleOf(m, rect));
}

}  // namespace

Area WholeArea() {
  const Library& lib = Lib();
  // An area set by the caller wins over the objects' extent. Without one, the bounds are taken
  // over the outlines, so the bulge of an arc counts; with no points the result stays unset.
  if (lib.area.set) return lib.area;
  Area a;
  for (const Object& o : lib.objects)
    for (const Pt& p : Outline(o)) {
      if (!a.set) a.left = a.right = p.x, a.bottom = a.top = p.y, a.set = true;
      a.left = std::min(a.left, p.x), a.right = std::max(a.right, p.x);
      a.bottom = std::min(a.bottom, p.y), a.top = std::max(a.top, p.y);
    }
  return a;
}

Area ShownArea() {
  const Area whole = WholeArea();
  return StoredRegion(whole).value_or(whole);
}

bool HasShownRegion() { return StoredRegion(WholeArea()).has_value(); }

Area VisibleArea(const Rect& rect) { return VisibleOf(MapFor(ShownArea(), rect), rect); }

void ZoomAt(double factor, Point at, const Rect& rect) {
  Mapping m = MapFor(ShownArea(), rect);
  if (!m.ok || !(factor > 0) || !std::isfinite(factor)) return;
  const double whole = WholeScale(rect);
  const Pt p = m.Unmap(at.x, at.y);
  // Clamped before the centre is computed, so the point also stays in place at the zoom limits.
  // With dx 100, cx 0 and s 10, at.x 150 is model x 5; factor 2 makes cx 5 - 50 / 20 = 2.5, and 5
  // maps to 150 again.
  const double s = std::clamp(m.s * factor, whole * kLeastZoom, whole * kMostZoom);
  // The point under `at` stays there.
  m.cx = p.x - (at.x - m.dx) / s;
  m.cy = p.y + (at.y - m.dy) / s;
  m.s = s;
  KeepMapping(m, rect);
}

void Pan(int dx, int dy, const Rect& rect) {
  Mapping m = MapFor(ShownArea(), rect);
  if (!m.ok) return;
  // The picture follows the movement, so the centre moves the opposite way in x; y has the other
  // sign because model y points up.
  m.cx -= dx / m.s;
  m.cy += dy / m.s;
  KeepMapping(m, rect);
}

void FitWhole() {
  Library& lib = Lib();
  lib.flag1 = 0;
  lib.corners = {};
}

double Magnification(const Rect& rect) {
  const double whole = WholeScale(rect);
  const Mapping m = MapFor(ShownArea(), rect);
  return m.ok && whole > 0 ? m.s / whole : 1.0;
}

void KeepWindowState(const Rect& rect) {
  Library& lib = Lib();
  if (rect.Width() <= 0 || rect.Height() <= 0) return;
  lib.value1 = rect.Width();
  lib.value2 = rect.Height();
  // Must come before KeepRegion, which replaces the region that the magnification is computed
  // from.
  lib.value = Magnification(rect);
  // The region as the window shows it: reopened at this size, the picture
  // is the same.
  if (HasShownRegion()) KeepRegion(VisibleArea(rect));
}

Size StoredPictureSize() {
  const Library& lib = Lib();
  if (lib.value1 <= 0 || lib.value2 <= 0) return {};
  return {lib.value1, lib.value2};
}

const std::string& ImagePath() { return Lib().path; }

void DrawPicture(DC* dc, const Rect& rect) {
  if (!dc) return;
  const Library& lib = Lib();
  // Painted before the mapping is checked, so a picture without any area still clears its
  // rectangle.
  dc->FillSolidRect(rect, kWhite);
  const Mapping m = MapFor(ShownArea(), rect);
  if (!m.ok) return;
  dc->SaveDC();
  dc->IntersectClipRect(rect);
  for (const Object& o : lib.objects) {
    std::vector<Point> dev;
    for (const Pt& p : Outline(o)) dev.push_back(m.Map(p));
    // Only solid lines use the object's width; the dashed and dotted styles are drawn with width
    // 0.
    dc->SelectPen(Pen{ToPenStyle(o.style), o.style == 0 ? o.width : 0, o.colour});
    if (o.kind == ObjectKind::FillPolygon) {
      dc->SelectBrush(SolidBrush(o.fill));
      dc->Polygon(dev);
    } else {
      dc->Polyline(dev);
    }
  }
  dc->RestoreDC();
}

bool SavePictureImage(const std::string& path, const Rect& rect, bool replaceReadOnly, std::string* error) {
  const int w = std::max(1, rect.Width()), h = std::max(1, rect.Height());
  // One device unit a pixel: 96 pixels per inch of 1440 twips.
  constexpr double kPpi = 96.0;
  // A pixel is 15 twips here, so a 400-pixel width asks for a page of 6000 twips.
  PngPage page(static_cast<int>(w * 1440 / kPpi), static_cast<int>(h * 1440 / kPpi), kPpi);
  const Rect device{0, 0, page.WidthPixels(), page.HeightPixels()};
  DrawPicture(&page.Dc(), device);
  const std::string png = page.EncodeRegion(device);
  try {
    if (png.empty()) throw SaveError(path, SaveProblem::Io, "画像を作成できませんでした");
    SafeSaveFile(path, png, replaceReadOnly ? ReadOnlyFile::Replace : ReadOnlyFile::Refuse);
  } catch (const FileError& e) {
    if (error) *error = e.what();
    return false;
  }
  // The settings hold a path of 259 bytes at most (a longer one is not
  // remembered rather than remembered cut).
  if (Cp932Length(path) <= kMaxImagePathBytes) Lib().path = path;
  return true;
}

void SetPictureWindowPresenter(WindowPresenter presenter) { Lib().presenter = std::move(presenter); }

void NotifyPictureWindowClosed() {
  Library& lib = Lib();
  if (!lib.open) return;
  // The callback may itself call Z_EREDIDORODE_ClosePictWindow, which clears open and onClose;
  // hence the local copy and the second test of open.
  if (PictCloseCallback cb = lib.onClose) cb();
  // A callback that does not close leaves the window as the user asked.
  if (lib.open) Z_EREDIDORODE_ClosePictWindow();
}

void ResetPictureLibrary() {
  // The presenter is moved out before the state is replaced and put back afterwards, so it
  // survives the reset.
  WindowPresenter keep = std::move(Lib().presenter);
  Lib() = Library{};
  Lib().presenter = std::move(keep);
}

}  // namespace qv::picture

using namespace qv::picture;

void Z_EREDIDORODE_SetTitle(const std::string& title) { Lib().title = title; }

// Also drops the unfinished object and the set area; title, draw parameters and corners remain.
void Z_EREDIDORODE_ClearObjects() {
  Lib().objects.clear();
  Lib().building.reset();
  Lib().area = Area{};
}

void Z_EREDIDORODE_Commit() {
  Library& lib = Lib();
  // An object without points is dropped, arcs included, so an arc needs at least one AddPoint call
  // although Outline uses its radius and angles.
  if (lib.building && !lib.building->points.empty()) lib.objects.push_back(std::move(*lib.building));
  // Needed after the move too: a moved-from optional still holds a value, and AddPoint would go on
  // adding to it.
  lib.building.reset();
}

void Z_EREDIDORODE_CreateFillpolygon(int width, int style, qv::Colour colour, qv::Colour fill) {
  Object o;
  o.kind = ObjectKind::FillPolygon;
  o.width = width;
  o.style = style;
  o.colour = colour;
  o.fill = fill;
  Open(std::move(o));
}

void Z_EREDIDORODE_CreateLine(std::uint16_t width, std::uint16_t style, qv::Colour colour) {
  Object o;
  o.width = width;
  o.style = style;
  o.colour = colour;
  Open(std::move(o));
}

void Z_EREDIDORODE_CreateArc(std::uint16_t width, std::uint16_t style, qv::Colour colour, double cx,
                             double cy, double r, double startAngle, double endAngle, int ccw) {
  Object o;
  o.kind = ObjectKind::Arc;
  o.width = width;
  o.style = style;
  o.colour = colour;
  o.cx = cx, o.cy = cy, o.r = r, o.start = startAngle, o.end = endAngle;
  o.ccw = ccw == 1;
  Open(std::move(o));
}

void Z_EREDIDORODE_AddPoint(double x, double y) {
  // Points added while no object is open are ignored.
  if (Lib().building) Lib().building->points.push_back({x, y});
}

void Z_EREDIDORODE_SetArea(double left, double bottom, double right, double top) {
  Area& a = Lib().area;
  a.set = true;
  // Sorting the edges lets callers pass them in either order and keeps width and height from being
  // negative in MapFor.
  a.left = std::min(left, right);
  a.right = std::max(left, right);
  a.bottom = std::min(bottom, top);
  a.top = std::max(bottom, top);
}

void Z_EREDIDORODE_SetDrawParam(std::int32_t value1, std::int32_t value2, double value,
                                const std::string& path, std::uint16_t flag1, std::uint16_t flag2) {
  Library& lib = Lib();
  lib.value1 = value1, lib.value2 = value2, lib.value = value;
  lib.path = path;
  // Setting flag1 to 1 brings the stored corners into use as the shown region, provided they pass
  // StoredRegion.
  lib.flag1 = flag1, lib.flag2 = flag2;
}

void Z_EREDIDORODE_GetDrawParam(std::int32_t* value1, std::int32_t* value2, double* value, std::string* path,
                                std::uint16_t* flag1, std::uint16_t* flag2) {
  const Library& lib = Lib();
  if (value1) *value1 = lib.value1;
  if (value2) *value2 = lib.value2;
  if (value) *value = lib.value;
  if (path) *path = lib.path;
  if (flag1) *flag1 = lib.flag1;
  if (flag2) *flag2 = lib.flag2;
}

void Z_EREDIDORODE_SetCornerPosition(std::uint16_t index, double x, double y) {
  if (index < 4) Lib().corners[index] = {x, y};
}

void Z_EREDIDORODE_GetCornerPosition(std::uint16_t index, double* x, double* y) {
  if (index >= 4) return;
  if (x) *x = Lib().corners[index].x;
  if (y) *y = Lib().corners[index].y;
}

void Z_EREDIDORODE_ShowPictWindow(void* parent, PictCloseCallback onClose) {
  Library& lib = Lib();
  lib.onClose = onClose;
  // Set before the presenter runs, so IsWindowOpen already answers true inside show.
  lib.open = true;
  if (lib.presenter.show) lib.presenter.show(parent);
}

void Z_EREDIDORODE_ClosePictWindow() {
  Library& lib = Lib();
  if (!lib.open) return;
  // Cleared before the presenter closes the window, so a NotifyPictureWindowClosed or second close
  // arriving from within that call returns at once.
  lib.open = false;
  lib.onClose = nullptr;
  if (lib.presenter.close) lib.presenter.close();
}
