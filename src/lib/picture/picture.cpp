#include "lib/picture/picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "lib/base/dc.h"

namespace qv::picture {
namespace {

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
  if (o.kind != ObjectKind::Arc || !(o.r > 0) || !std::isfinite(o.r)) return o.points;
  double sweep = o.ccw ? o.end - o.start : o.start - o.end;
  const double full = 2 * kPi;
  sweep = std::fmod(sweep, full);
  if (sweep < 0) sweep += full;
  const int n = std::max(1, static_cast<int>(std::ceil(sweep / (kPi / 90.0))));
  std::vector<Pt> pts;
  pts.reserve(static_cast<std::size_t>(n) + 1);
  for (int i = 0; i <= n; ++i) {
    const double a = o.start + (o.ccw ? 1 : -1) * sweep * i / n;
    pts.push_back({o.cx + o.r * std::cos(a), o.cy + o.r * std::sin(a)});
  }
  return pts;
}

void DrawPicture(DC* dc, const Rect& rect) {
  if (!dc) return;
  const Library& lib = Lib();
  dc->FillSolidRect(rect, kWhite);
  double l = 0, b = 0, r = 0, t = 0;
  if (lib.area.set) {
    l = lib.area.left, b = lib.area.bottom, r = lib.area.right, t = lib.area.top;
  } else {
    bool any = false;
    for (const Object& o : lib.objects)
      for (const Pt& p : Outline(o)) {
        if (!any) l = r = p.x, b = t = p.y, any = true;
        l = std::min(l, p.x), r = std::max(r, p.x), b = std::min(b, p.y), t = std::max(t, p.y);
      }
    if (!any) return;
  }
  const double w = r - l, h = t - b;
  const int margin = 20;
  const double aw = rect.Width() - 2.0 * margin, ah = rect.Height() - 2.0 * margin;
  double s = 1.0;
  if (w > 0 && h > 0) s = std::min(aw / w, ah / h);
  else if (w > 0) s = aw / w;
  else if (h > 0) s = ah / h;
  if (!(s > 0) || !std::isfinite(s)) return;
  const double cx = (l + r) / 2, cy = (b + t) / 2;
  const Point centre = rect.CenterPoint();
  auto map = [&](const Pt& p) {
    return Point{static_cast<int>(std::lround(centre.x + (p.x - cx) * s)),
                 static_cast<int>(std::lround(centre.y - (p.y - cy) * s))};
  };
  dc->SaveDC();
  dc->IntersectClipRect(rect);
  for (const Object& o : lib.objects) {
    std::vector<Point> dev;
    for (const Pt& p : Outline(o)) dev.push_back(map(p));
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

void SetPictureWindowPresenter(WindowPresenter presenter) { Lib().presenter = std::move(presenter); }

void NotifyPictureWindowClosed() {
  Library& lib = Lib();
  if (!lib.open) return;
  if (PictCloseCallback cb = lib.onClose) cb();
  // A callback that does not close leaves the window as the user asked.
  if (lib.open) Z_EREDIDORODE_ClosePictWindow();
}

void ResetPictureLibrary() {
  WindowPresenter keep = std::move(Lib().presenter);
  Lib() = Library{};
  Lib().presenter = std::move(keep);
}

}  // namespace qv::picture

using namespace qv::picture;

void Z_EREDIDORODE_SetTitle(const std::string& title) { Lib().title = title; }

void Z_EREDIDORODE_ClearObjects() {
  Lib().objects.clear();
  Lib().building.reset();
  Lib().area = Area{};
}

void Z_EREDIDORODE_Commit() {
  Library& lib = Lib();
  if (lib.building && !lib.building->points.empty()) lib.objects.push_back(std::move(*lib.building));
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
  if (Lib().building) Lib().building->points.push_back({x, y});
}

void Z_EREDIDORODE_SetArea(double left, double bottom, double right, double top) {
  Area& a = Lib().area;
  a.set = true;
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
  lib.flag1 = flag1, lib.flag2 = flag2;
}

void Z_EREDIDORODE_GetDrawParam(std::int32_t* value1, std::int32_t* value2, double* value,
                                std::string* path, std::uint16_t* flag1, std::uint16_t* flag2) {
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
  lib.open = true;
  if (lib.presenter.show) lib.presenter.show(parent);
}

void Z_EREDIDORODE_ClosePictWindow() {
  Library& lib = Lib();
  if (!lib.open) return;
  lib.open = false;
  lib.onClose = nullptr;
  if (lib.presenter.close) lib.presenter.close();
}
