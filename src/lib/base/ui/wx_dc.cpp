/*
 * Carries out drawing calls given in logical units on a wxDC, in device pixels. The draw methods
 * convert their points through the mapping and select the raster operation and the pen, brush or
 * font just before they draw, so changes to those need no action when they happen. The clip is the
 * exception: it is passed on as it changes. Printing comes in through PrintoutPage, which draws
 * either on the printer's Cairo context or on a WxDC scaled to the page. The wxDC is borrowed and
 * must outlive the object.
 */
#include "lib/base/ui/wx_dc.h"

#include <wx/dc.h>
#include <wx/dcprint.h>
#include <wx/font.h>
#include <wx/graphics.h>
#include <wx/print.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "lib/base/cairo/cairo_dc.h"
#include "lib/base/ui/wx_string.h"

namespace qv {

namespace {

constexpr double kPi = 3.14159265358979323846;

wxColour ToWx(Colour c) { return wxColour(c.r, c.g, c.b); }

wxPoint ToWx(Point p) { return wxPoint(p.x, p.y); }

wxBrushStyle ToWx(Hatch h) {
  switch (h) {
    case Hatch::Horizontal: return wxBRUSHSTYLE_HORIZONTAL_HATCH;
    case Hatch::Vertical: return wxBRUSHSTYLE_VERTICAL_HATCH;
    case Hatch::FDiagonal: return wxBRUSHSTYLE_FDIAGONAL_HATCH;
    case Hatch::BDiagonal: return wxBRUSHSTYLE_BDIAGONAL_HATCH;
    case Hatch::Cross: return wxBRUSHSTYLE_CROSS_HATCH;
    case Hatch::DiagCross: return wxBRUSHSTYLE_CROSSDIAG_HATCH;
  }
  // Reached only by a value outside the cases above, which then fills solid.
  return wxBRUSHSTYLE_SOLID;
}

// Polygons filled by the alternate rule; wx wants DrawPolygon for one.
void FillPolygons(wxDC& dc, const std::vector<int>& n, const std::vector<wxPoint>& pts) {
  // n holds the number of points of each ring and pts the rings one after another. Under the
  // odd-even rule a ring inside another cuts a hole.
  if (n.size() == 1) dc.DrawPolygon(n[0], pts.data(), 0, 0, wxODDEVEN_RULE);
  else dc.DrawPolyPolygon(static_cast<int>(n.size()), n.data(), pts.data(), 0, 0, wxODDEVEN_RULE);
}

bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

}  // namespace

// The wxFont of the selected font, rebuilt when the font or the mapping
// changes (its pixel size depends on both).
struct WxDC::FontCache {
  Font font;
  // The cell height in device pixels the font was built for. A real one is at least 1, so -1
  // matches none.
  double deviceCell = -1;
  wxFont wx;
};

WxDC::WxDC(wxDC& dc, bool printing) : WxDC(dc, CapsOf(dc), printing) {}

// A clip left on the DC by earlier drawing would cut this one, so it is removed first.
WxDC::WxDC(wxDC& dc, const DeviceCaps& caps, bool printing) : DC(caps), dc_(dc), printing_(printing) {
  dc_.DestroyClippingRegion();
}

// The DC goes on living after this object, so the clip and the raster operation are put back to
// their plain state for whoever draws next.
WxDC::~WxDC() {
  dc_.DestroyClippingRegion();
  if (wxGraphicsContext* gc = dc_.GetGraphicsContext()) gc->SetCompositionMode(wxCOMPOSITION_OVER);
  else dc_.SetLogicalFunction(wxCOPY);
}

DeviceCaps WxDC::CapsOf(const wxDC& dc) {
  DeviceCaps caps;
  wxSize ppi = dc.GetPPI();
  // A resolution the DC cannot tell leaves the default of DeviceCaps in place.
  if (ppi.x > 0) caps.ppiX = ppi.x;
  if (ppi.y > 0) caps.ppiY = ppi.y;
  wxSize size = dc.GetSize();
  caps.pagePixels = {size.x, size.y};
  return caps;
}

// Returns null when the printout has no DC. Otherwise the capabilities are the printer's where it
// reports them all, so layout comes out the same in a preview and on paper.
std::unique_ptr<WxDC> WxDC::ForPrintout(wxPrintout& printout) {
  wxDC* dc = printout.GetDC();
  if (dc == nullptr) return nullptr;
  int ppiX = 0, ppiY = 0, pw = 0, ph = 0;
  printout.GetPPIPrinter(&ppiX, &ppiY);
  printout.GetPageSizePixels(&pw, &ph);
  DeviceCaps caps = CapsOf(*dc);
  if (ppiX > 0 && ppiY > 0 && pw > 0 && ph > 0) {
    caps.ppiX = ppiX;
    caps.ppiY = ppiY;
    caps.pagePixels = {pw, ph};
    // A preview draws into a bitmap smaller than the page: scale printer
    // pixels onto it.
    wxSize dcSize = dc->GetSize();
    if (dcSize.x > 0 && dcSize.y > 0) {
      // For example, a bitmap 600 pixels wide for a page of 6000 gives a scale of 0.1, and printer
      // pixel 3000 lands on bitmap pixel 300.
      dc->SetUserScale(double(dcSize.x) / pw, double(dcSize.y) / ph);
      dc->SetLogicalOrigin(0, 0);
      dc->SetDeviceOrigin(0, 0);
    }
  }
  return std::make_unique<WxDC>(*dc, caps, true);
}

DeviceCaps WxDC::PrinterCaps(wxPrintout& printout) {
  DeviceCaps caps;
  int ppiX = 0, ppiY = 0, pw = 0, ph = 0;
  printout.GetPPIPrinter(&ppiX, &ppiY);
  printout.GetPageSizePixels(&pw, &ph);
  if (ppiX > 0) caps.ppiX = ppiX;
  if (ppiY > 0) caps.ppiY = ppiY;
  caps.pagePixels = {pw, ph};
  return caps;
}

// Without a DC both holders stay empty and dc_ is not set here. adjust may be empty; otherwise it
// gets the printer's capabilities and returns those to draw with.
PrintoutPage::PrintoutPage(wxPrintout& printout, const std::function<DeviceCaps(const DeviceCaps&)>& adjust) {
  wxDC* dc = printout.GetDC();
  if (!dc) return;
  // A preview never takes the Cairo route, even if its DC has a Cairo context, because it needs
  // the scaling that ForPrintout sets up.
  void* cr = !printout.IsPreview() && dc->GetImpl() ? dc->GetImpl()->GetCairoContext() : nullptr;
  if (cr && dynamic_cast<wxPrinterDC*>(dc)) {
    const DeviceCaps caps = WxDC::PrinterCaps(printout);
    paper_ = std::make_unique<BorrowedCairoPage>(static_cast<cairo_t*>(cr), adjust ? adjust(caps) : caps);
    dc_ = &paper_->Dc();
    return;
  }
  wx_ = WxDC::ForPrintout(printout);
  if (wx_ && adjust) {
    const DeviceCaps caps = adjust(wx_->GetDeviceCaps());
    const DeviceCaps& was = wx_->GetDeviceCaps();
    // The new object is built on the same wxDC, so the user scale set by ForPrintout stays in
    // force. The reference into the old object is last read in this test, before that object is
    // replaced.
    if (caps.ppiX != was.ppiX || caps.ppiY != was.ppiY) wx_ = std::make_unique<WxDC>(*dc, caps, true);
  }
  dc_ = wx_.get();
}

PrintoutPage::~PrintoutPage() = default;

// An empty name counts as Gothic. Fixed pitch matters for the Gothic faces only: a Mincho name
// gives the serif face either way, and other names pass unchanged.
std::string WxDC::MapFaceName(const std::string& face, bool fixedPitch) {
  if (face.empty() || Contains(face, "Gothic") || Contains(face, "ゴシック") || Contains(face, "UI Gothic"))
    return fixedPitch ? "Noto Sans Mono CJK JP" : "Noto Sans CJK JP";
  if (Contains(face, "Mincho") || Contains(face, "明朝")) return "Noto Serif CJK JP";
  return face;
}

// Restoring a saved state may bring back another clip, so it is handled like a clip change.
void WxDC::OnStateChanged(Change what) {
  if (what == Change::Clip || what == Change::Restored) ApplyClip();
}

// No clip at all means visible. The draw methods must ask this first, because ApplyClip sets no
// region for an empty clip and their output would otherwise appear unclipped.
bool WxDC::Visible() const { return !GetClipDevice() || !GetClipDevice()->IsEmpty(); }

void WxDC::ApplyClip() {
  // wx intersects a new clipping region with the current one, so without this reset the clip could
  // only ever shrink.
  dc_.DestroyClippingRegion();
  if (const auto& clip = GetClipDevice(); clip && !clip->IsEmpty())
    dc_.SetClippingRegion(clip->left, clip->top, clip->Width(), clip->Height());
}

void WxDC::ApplyRop() {
  // Cairo-based DCs support none of the raster operations; the inverting
  // ones are drawn there with the "difference" composition and a colour
  // chosen so that black and white pens act as on the platform (a black
  // NotXor pen inverts, a white one leaves the pixels as they are).
  if (wxGraphicsContext* gc = dc_.GetGraphicsContext()) {
    const bool inverting = GetROP2() != RasterOp::CopyPen;
    gc->SetCompositionMode(inverting ? wxCOMPOSITION_DIFF : wxCOMPOSITION_OVER);
    return;
  }
  switch (GetROP2()) {
    case RasterOp::CopyPen: dc_.SetLogicalFunction(wxCOPY); break;
    case RasterOp::NotXorPen: dc_.SetLogicalFunction(wxEQUIV); break;
    case RasterOp::XorPen: dc_.SetLogicalFunction(wxXOR); break;
    case RasterOp::Not: dc_.SetLogicalFunction(wxINVERT); break;
  }
}

// Difference composition leaves |source - pixel|. A black NotXor pen therefore becomes white here,
// and a pixel of 200 turns into 255 - 200 = 55; a white pen becomes black and changes nothing.
// Without a graphics context the real raster operation does the work, so the colour passes as it
// is.
Colour WxDC::RopColour(Colour c) const {
  if (dc_.GetGraphicsContext() == nullptr) return c;
  switch (GetROP2()) {
    case RasterOp::NotXorPen: return Rgb(255 - c.r, 255 - c.g, 255 - c.b);
    case RasterOp::Not: return kWhite;
    default: return c;
  }
}

void WxDC::ApplyPen() {
  const Pen& pen = GetPen();
  if (pen.style == PenStyle::Null) {
    dc_.SetPen(*wxTRANSPARENT_PEN);
    return;
  }
  // A width of 0 or less means one device pixel at any scale. Others scale but never vanish: 3
  // units at 0.2 pixels each make 0.6, which rounds to 1.
  int width =
      pen.width <= 0 ? 1 : std::max(1, static_cast<int>(std::lround(Mapping().LengthToDeviceX(pen.width))));
  // Broken styles exist only for thin pens; wide ones are drawn solid.
  PenStyle style = width > 1 ? PenStyle::Solid : pen.style;
  wxPen wxp(ToWx(RopColour(pen.colour)), width, wxPENSTYLE_SOLID);
  // wxPen keeps a pointer to the dashes rather than a copy, so the array must outlive the pen;
  // hence static.
  static wxDash dashDotDot[] = {6, 2, 1, 2, 1, 2};
  switch (style) {
    case PenStyle::Dash: wxp.SetStyle(wxPENSTYLE_LONG_DASH); break;
    case PenStyle::Dot: wxp.SetStyle(wxPENSTYLE_DOT); break;
    case PenStyle::DashDot: wxp.SetStyle(wxPENSTYLE_DOT_DASH); break;
    case PenStyle::DashDotDot:
      wxp.SetStyle(wxPENSTYLE_USER_DASH);
      wxp.SetDashes(6, dashDotDot);
      break;
    default: break;
  }
  dc_.SetPen(wxp);
}

// The brush is a parameter because DoFillRect paints with one of its own, not with the selected
// one.
void WxDC::ApplyBrush(const Brush& brush) {
  switch (brush.style) {
    case BrushStyle::Null: dc_.SetBrush(*wxTRANSPARENT_BRUSH); break;
    case BrushStyle::Solid: dc_.SetBrush(wxBrush(ToWx(RopColour(brush.colour)))); break;
    case BrushStyle::Hatched: dc_.SetBrush(wxBrush(ToWx(RopColour(brush.colour)), ToWx(brush.hatch))); break;
  }
}

void WxDC::DoLine(Point from, Point to) {
  if (!Visible()) return;
  ApplyRop();
  ApplyPen();
  dc_.DrawLine(ToWx(LPtoDP(from)), ToWx(LPtoDP(to)));
}

void WxDC::DoPolyline(std::span<const Point> pts) {
  if (!Visible()) return;
  std::vector<wxPoint> dev;
  dev.reserve(pts.size());
  for (const Point& p : pts) dev.push_back(ToWx(LPtoDP(p)));
  ApplyRop();
  ApplyPen();
  dc_.DrawLines(static_cast<int>(dev.size()), dev.data());
}

void WxDC::DoPolyPolygon(std::span<const Point> pts, std::span<const int> counts) {
  if (!Visible()) return;
  std::vector<wxPoint> dev;
  dev.reserve(pts.size());
  for (const Point& p : pts) dev.push_back(ToWx(LPtoDP(p)));
  std::vector<int> n(counts.begin(), counts.end());
  ApplyRop();
  const Brush& brush = GetBrush();
  // Two passes: first the background colour without an outline, then the hatch on top of it.
  if (brush.style == BrushStyle::Hatched && GetBkMode() == BkMode::Opaque) {
    // The gaps of a hatch show the background colour.
    dc_.SetPen(*wxTRANSPARENT_PEN);
    dc_.SetBrush(wxBrush(ToWx(GetBkColor())));
    FillPolygons(dc_, n, dev);
  }
  // The pen must be set after the background pass, which leaves a transparent one selected.
  ApplyPen();
  ApplyBrush(brush);
  FillPolygons(dc_, n, dev);
}

// Drawn as a polygon of four corners, so it shares the clip test and the hatch background of
// DoPolyPolygon.
void WxDC::DoRectangle(const Rect& r) {
  const Point pts[] = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
  const int n = 4;
  DoPolyPolygon(pts, std::span<const int>(&n, 1));
}

void WxDC::DoFillRect(const Rect& r, const Brush& brush) {
  if (!Visible()) return;
  // A mapping with y pointing up swaps top and bottom. Normalizing puts them back in order, so
  // that width and height are not negative.
  Rect d = LPtoDP(r).Normalized();
  ApplyRop();
  dc_.SetPen(*wxTRANSPARENT_PEN);
  ApplyBrush(brush);
  dc_.DrawRectangle(d.left, d.top, d.Width(), d.Height());
}

void WxDC::DoEllipse(const Rect& box) {
  if (!Visible()) return;
  Rect d = LPtoDP(box).Normalized();
  ApplyRop();
  ApplyPen();
  ApplyBrush(GetBrush());
  dc_.DrawEllipse(d.left, d.top, d.Width(), d.Height());
}

void WxDC::DoArc(ArcKind kind, const Rect& box, Point start, Point end) {
  if (!Visible()) return;
  // Everything on the device, where the direction is counter-clockwise as
  // seen: angles are measured with y pointing up the screen.
  double bx0, by0, bx1, by1, sx, sy, ex, ey;
  // The unrounded mapping is used here, as whole pixels would visibly turn the end angles of a
  // small arc.
  Mapping().LPtoDP(box.left, box.top, bx0, by0);
  Mapping().LPtoDP(box.right, box.bottom, bx1, by1);
  Mapping().LPtoDP(start.x, start.y, sx, sy);
  Mapping().LPtoDP(end.x, end.y, ex, ey);
  const double cx = (bx0 + bx1) / 2, cy = (by0 + by1) / 2;
  const double a = std::fabs(bx1 - bx0) / 2, b = std::fabs(by1 - by0) / 2;
  // A box without width or height draws nothing; this also keeps the divisions in param from
  // dividing by zero.
  if (a <= 0 || b <= 0) return;
  // Parametric angle of the point where the ray from the centre meets the
  // ellipse.
  auto param = [&](double x, double y) { return std::atan2(-(y - cy) / b, (x - cx) / a); };
  const double t0 = param(sx, sy);
  // The difference of two angles may be negative; full turns are added until it is a
  // counter-clockwise sweep. From the top (90 degrees) to the right (0) it is -90, which becomes
  // 270.
  double sweep = param(ex, ey) - t0;
  while (sweep <= 1e-12) sweep += 2 * kPi;  // equal rays: the full ellipse
  // The ellipse's length is approximated by that of a circle with the mean radius, which is enough
  // to choose the number of steps.
  const double perimeter = kPi * (a + b) * sweep / (2 * kPi);
  // About one step for two pixels of arc: a full circle of radius 100 is 628 pixels long and gets
  // 314 steps. The limits keep tiny arcs round and huge ones affordable.
  const int steps = std::clamp(static_cast<int>(perimeter / 2), 8, 720);
  std::vector<wxPoint> pts;
  // There is one point more than steps, and a pie adds the centre.
  pts.reserve(size_t(steps) + 2);
  for (int i = 0; i <= steps; ++i) {
    double t = t0 + sweep * i / steps;
    pts.emplace_back(static_cast<int>(std::lround(cx + a * std::cos(t))),
                     static_cast<int>(std::lround(cy - b * std::sin(t))));
  }
  ApplyRop();
  if (kind == ArcKind::Arc) {
    ApplyPen();
    dc_.DrawLines(static_cast<int>(pts.size()), pts.data());
    return;
  }
  // With the centre added, the closing polygon gives a wedge. Without it, the polygon closes
  // straight from the last point to the first, which makes a chord.
  if (kind == ArcKind::Pie)
    pts.emplace_back(static_cast<int>(std::lround(cx)), static_cast<int>(std::lround(cy)));
  ApplyPen();
  ApplyBrush(GetBrush());
  dc_.DrawPolygon(static_cast<int>(pts.size()), pts.data());
}

void WxDC::DoSetPixel(Point p, Colour c) {
  if (!Visible()) return;
  Point d = LPtoDP(p);
  ApplyRop();
  dc_.SetPen(wxPen(ToWx(c), 1));
  dc_.DrawPoint(d.x, d.y);
}

// Returns the font for the current mapping, from the cache while the font and its cell height are
// unchanged. Building it selects the unshrunk font into the DC for measuring, so callers must
// select the returned font themselves.
const wxFont& WxDC::CurrentFont() const {
  if (!fontCache_) fontCache_ = std::make_unique<FontCache>();
  const Font& f = GetFont();
  // Height 0 asks for a default, taken as 16 device pixels whatever the mapping.
  double cell = f.height == 0 ? 16.0 : Mapping().LengthToDeviceY(std::abs(f.height));
  cell = std::max(cell, 1.0);
  FontCache& c = *fontCache_;
  if (c.wx.IsOk() && c.font == f && c.deviceCell == cell) return c.wx;
  c.font = f;
  c.deviceCell = cell;
  wxFontInfo info(wxSize(0, std::max(1, static_cast<int>(std::lround(cell)))));
  info.FaceName(ToWx(MapFaceName(f.face, f.fixedPitch)))
      .Italic(f.italic)
      .Underlined(f.underline)
      .Family(f.fixedPitch ? wxFONTFAMILY_TELETYPE : wxFONTFAMILY_DEFAULT);
  c.wx = wxFont(info);
  // Weight 0 stands for normal; the rest is held to the range wx accepts.
  c.wx.SetNumericWeight(std::clamp(f.weight == 0 ? kFwNormal : f.weight, 1, 1000));
  // Positive heights are character cells: the size set above is the em,
  // so shrink it until the cell (ascent + descent) matches.
  wxDC& dc = const_cast<wxDC&>(dc_);
  dc.SetFont(c.wx);
  wxCoord w = 0, h = 0;
  dc.GetTextExtent(wxS("Ag"), &w, &h);
  // With a wanted cell of 20 pixels and a measured one of 25, the em becomes 400 / 25 = 16, so the
  // font shrinks by 0.8. A negative height already means the em and is left alone.
  if (f.height > 0 && h > 0) {
    double em = cell * cell / h;
    c.wx.SetFractionalPointSize(c.wx.GetFractionalPointSize() * em / cell);
  }
  return c.wx;
}

// wx places text by its top-left corner, while p is the point the alignment refers to. The offset
// between them is worked out in the text's own directions and then turned with the text.
void WxDC::DoTextOut(Point p, std::string_view utf8) {
  if (!Visible()) return;
  const wxString text = ToWx(utf8);
  dc_.SetFont(CurrentFont());
  wxCoord w = 0, h = 0, descent = 0;
  dc_.GetTextExtent(text, &w, &h, &descent);
  const double ascent = h - descent;

  // Escapement turns counter-clockwise in the logical frame: its visual
  // sense flips when the mapping mirrors one axis (the y-up modes).
  const bool mirrored = (Mapping().ScaleX() > 0) != (Mapping().ScaleY() > 0);
  // Escapement counts tenths of a degree, so 900 is a quarter turn.
  const double degrees = GetFont().escapement / 10.0 * (mirrored ? -1.0 : 1.0);
  const double th = degrees * kPi / 180.0;
  // Device y grows downwards, hence the minus sign. At 90 degrees the baseline runs up the screen
  // (0, -1) and the glyph bottoms face right (1, 0).
  const double dx = std::cos(th), dy = -std::sin(th);  // along the baseline
  const double nx = std::sin(th), ny = std::cos(th);   // towards the glyph bottom

  const unsigned align = GetTextAlign();
  // u runs along the baseline and v towards the glyph bottom, both from p to the corner. Centred
  // text 40 pixels wide has u = -20; baseline alignment with height 20 and descent 4 has v = -16.
  double u = 0, v = 0;
  switch (align & kTaHorizontalMask) {
    case kTaCenter: u = -w / 2.0; break;
    case kTaRight: u = -double(w); break;
    default: break;
  }
  switch (align & kTaVerticalMask) {
    case kTaBaseline: v = -ascent; break;
    case kTaBottom: v = -double(h); break;
    default: break;
  }
  double ox, oy;
  Mapping().LPtoDP(p.x, p.y, ox, oy);
  // Right-aligned text 40 pixels wide at 90 degrees starts 40 pixels below p and runs up to end at
  // it.
  const double x = ox + u * dx + v * nx;
  const double y = oy + u * dy + v * ny;

  ApplyRop();
  dc_.SetTextForeground(ToWx(GetTextColor()));
  dc_.SetTextBackground(ToWx(GetBkColor()));
  dc_.SetBackgroundMode(GetBkMode() == BkMode::Opaque ? wxBRUSHSTYLE_SOLID : wxBRUSHSTYLE_TRANSPARENT);
  const int ix = static_cast<int>(std::lround(x)), iy = static_cast<int>(std::lround(y));
  // A mirrored mapping turns 0 into -0.0, which still compares equal, so level text takes the
  // plain call.
  if (degrees == 0.0) dc_.DrawText(text, ix, iy);
  else dc_.DrawRotatedText(text, ix, iy, degrees);
}

// Measured in device pixels with the font that will be drawn, then converted back, so the result
// is in the caller's logical units.
Size WxDC::DoTextExtent(std::string_view utf8) const {
  wxDC& dc = const_cast<wxDC&>(dc_);
  dc.SetFont(CurrentFont());
  wxCoord w = 0, h = 0;
  dc.GetTextExtent(ToWx(utf8), &w, &h);
  return {static_cast<int>(std::lround(Mapping().LengthToLogicalX(w))),
          static_cast<int>(std::lround(Mapping().LengthToLogicalY(h)))};
}

TextMetrics WxDC::DoTextMetrics() const {
  wxDC& dc = const_cast<wxDC&>(dc_);
  dc.SetFont(CurrentFont());
  wxCoord w = 0, h = 0, descent = 0;
  dc.GetTextExtent(wxS("Ag"), &w, &h, &descent);
  TextMetrics m;
  m.height = static_cast<int>(std::lround(Mapping().LengthToLogicalY(h)));
  m.descent = static_cast<int>(std::lround(Mapping().LengthToLogicalY(descent)));
  // Taken as a difference so that ascent and descent add up to the height. With 12.4 and 2.6
  // rounded to 12 and 3, the ascent is 9, where rounding 9.8 on its own would give 10.
  m.ascent = m.height - m.descent;
  m.averageCharWidth = static_cast<int>(std::lround(Mapping().LengthToLogicalX(dc.GetCharWidth())));
  return m;
}

}  // namespace qv
