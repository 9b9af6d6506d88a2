// Rendering a drawing onto a device context, fitted to the sheet.
#include "lib/cad/cad_render.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace qv::cad {
namespace {

constexpr double kRadToDeg = 57.29577951308232;

// Clamping before rounding keeps huge coordinates within the range of a 32-bit int, where the cast
// would otherwise be out of range.
int Px(double v) { return static_cast<int>(std::lround(std::clamp(v, -1e9, 1e9))); }

qv::Colour ColourOf(const Pen* p) {
  if (p == nullptr) return qv::kBlack;
  return qv::Rgb(RedOf(p->colourA), GreenOf(p->colourA), BlueOf(p->colourA));
}

}  // namespace

qv::PenStyle PenStyleOf(int lineType) {
  switch (lineType) {
    case 1: return qv::PenStyle::Dash;
    case 2: return qv::PenStyle::Dot;
    case 3: return qv::PenStyle::DashDot;
    case 4: return qv::PenStyle::DashDotDot;
    default: return qv::PenStyle::Solid;
  }
}

qv::Point SheetFit::ToDevice(double x, double y) const {
  // Sheet y points up and device y down, hence the minus sign on y only.
  return {Px(centreX + x * scale), Px(centreY - y * scale)};
}

SheetFit FitSheet(const Sheet& sheet, const qv::Rect& area) {
  double w, h;
  SheetSize(sheet, w, h);
  const qv::Rect a = area.Normalized();
  SheetFit f;
  // The smaller ratio makes the whole sheet fit, and 0.96 leaves a 2 percent border at each end of
  // the tighter direction. A landscape A1 sheet (841 x 594) in a 1000 x 800 area gives 1000 / 841
  // * 0.96, about 1.14 pixels per mm, so it is 960 pixels wide. The floor keeps the scale positive
  // for an empty area.
  f.scale = std::max(1e-6, std::min(a.Width() / w, a.Height() / h) * 0.96);
  f.centreX = (a.left + a.right) / 2.0;
  f.centreY = (a.top + a.bottom) / 2.0;
  return f;
}

// Paints the surround, then the white sheet, then the entities in stored order, so later ones lie
// over earlier ones. The save and restore around it hand the caller's DC state back.
void RenderDrawing(const Drawing& d, qv::DC& dc, const qv::Rect& area) {
  const int saved = dc.SaveDC();
  dc.SetMapMode(qv::MapMode::Text);
  dc.FillSolidRect(area, qv::Rgb(160, 160, 160));
  const SheetFit fit = FitSheet(d.sheet, area);
  double w, h;
  SheetSize(d.sheet, w, h);
  const qv::Point tl = fit.ToDevice(-w / 2, h / 2), br = fit.ToDevice(w / 2, -h / 2);
  dc.FillSolidRect(qv::Rect{tl.x, tl.y, br.x, br.y}, qv::kWhite);
  dc.SetBkMode(qv::BkMode::Transparent);
  dc.SelectBrush(qv::NullBrush());
  std::vector<qv::Point> pts;
  for (const Entity& stored : d.entities) {
    // Block coordinates become sheet mm before the fit is applied; layer and pen are copied along,
    // so the pen lookup works on the copy.
    const Entity e = d.ToSheet(stored);
    const Pen* pen = d.PenOf(e);
    const int width = pen ? std::max(0, Px(pen->widthMm * fit.scale)) : 0;
    // The line type is used only up to one pixel of width; wider pens are drawn solid. At 4 pixels
    // per mm a 0.13 mm pen rounds to 1 and keeps its dashes at width 0, while a 0.5 mm pen becomes
    // a solid 2 pixels.
    dc.SelectPen(qv::Pen{width > 1 ? qv::PenStyle::Solid : PenStyleOf(pen ? pen->lineType : 0),
                         width > 1 ? width : 0, ColourOf(pen)});
    switch (e.type) {
      case EntityType::Polyline:
        pts.clear();
        for (std::size_t i = 0; i < e.x.size(); ++i) pts.push_back(fit.ToDevice(e.x[i], e.y[i]));
        dc.Polyline(pts);
        break;
      case EntityType::Arc: {
        const qv::Point c = fit.ToDevice(e.cx, e.cy);
        const int r = Px(e.radius * fit.scale);
        // An arc whose radius rounds to zero pixels is left out; the break leaves the switch, and
        // the loop goes on with the next entity.
        if (r <= 0) break;
        // The device picture keeps the sheet's turning sense (y is flipped
        // with the picture), so the arc still runs from start to end.
        const qv::Point from =
            fit.ToDevice(e.cx + e.radius * std::cos(e.start), e.cy + e.radius * std::sin(e.start));
        const qv::Point to =
            fit.ToDevice(e.cx + e.radius * std::cos(e.end), e.cy + e.radius * std::sin(e.end));
        dc.Arc(qv::Rect{c.x - r, c.y - r, c.x + r, c.y + r}, from, to);
        break;
      }
      case EntityType::Text: {
        qv::Font font;
        font.face = "MS Mincho";
        // The height stays at least 1, so text too small for the view still has a positive
        // character cell.
        font.height = std::max(1, Px(e.height * fit.scale));
        // Escapement is in tenths of a degree: π/2 radians becomes 900.
        font.escapement = Px(e.angle * kRadToDeg * 10);
        dc.SelectFont(font);
        dc.SetTextColor(ColourOf(pen));
        // The stored flags go to the DC unsplit, so it places the text relative to the point given
        // below.
        dc.SetTextAlign(e.align);
        dc.TextOut(fit.ToDevice(e.tx, e.ty), e.text);
        break;
      }
      case EntityType::Other: break;
    }
  }
  dc.RestoreDC(saved);
}

}  // namespace qv::cad
