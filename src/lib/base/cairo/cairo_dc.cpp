/*
 * Draws the DC's lines, shapes and text with cairo, and supplies pages to draw on: a borrowed
 * context, a PDF document and an in-memory image. Logical coordinates pass through the mapping to
 * device units before they reach cairo; closed shapes become a path that is filled and then
 * outlined from the current brush and pen. Pages hold both a cairo context and the DC that draws
 * on it, so the DC has to go first when a page ends. PDF output streams into a SafeSave, and the
 * target file is replaced when the document is closed successfully.
 */
#include "lib/base/cairo/cairo_dc.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace qv {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwipsPerInch = 1440.0;

bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

void SetColour(cairo_t* cr, Colour c) { cairo_set_source_rgb(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0); }

// A small tile of the hatch, repeated.
cairo_pattern_t* HatchPattern(Hatch h, Colour c, double size) {
  const int n = std::max(4, static_cast<int>(std::lround(size)));
  cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, n, n);
  cairo_t* t = cairo_create(tile);
  SetColour(t, c);
  cairo_set_line_width(t, std::max(1.0, n / 8.0));
  auto line = [&](double x1, double y1, double x2, double y2) {
    cairo_move_to(t, x1, y1);
    cairo_line_to(t, x2, y2);
  };
  const double m = n / 2.0;
  switch (h) {
    case Hatch::Horizontal: line(0, m, n, m); break;
    case Hatch::Vertical: line(m, 0, m, n); break;
    case Hatch::FDiagonal: line(0, 0, n, n); break;
    case Hatch::BDiagonal: line(0, n, n, 0); break;
    case Hatch::Cross:
      line(0, m, n, m);
      line(m, 0, m, n);
      break;
    case Hatch::DiagCross:
      line(0, 0, n, n);
      line(0, n, n, 0);
      break;
  }
  cairo_stroke(t);
  cairo_destroy(t);
  cairo_pattern_t* p = cairo_pattern_create_for_surface(tile);
  cairo_pattern_set_extend(p, CAIRO_EXTEND_REPEAT);
  // The pattern holds its own reference to the tile, so ours can be dropped. The caller owns the
  // returned pattern.
  cairo_surface_destroy(tile);
  return p;
}

}  // namespace

// The context stays the creator's: it is neither referenced here nor destroyed with the DC, and
// must outlive it.
CairoDC::CairoDC(cairo_t* cr, const DeviceCaps& caps, bool printing)
    : DC(caps), cr_(cr), printing_(printing) {
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_MITER);
}

CairoDC::~CairoDC() = default;

BorrowedCairoPage::BorrowedCairoPage(cairo_t* cr, const DeviceCaps& caps) : cr_(cr) {
  // Saved before anything is changed, so that the destructor can hand the context back with the
  // lender's operator, clip and colour.
  cairo_save(cr_);
  cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
  cairo_reset_clip(cr_);
  cairo_new_path(cr_);
  cairo_set_source_rgb(cr_, 0, 0, 0);
  dc_ = std::make_unique<CairoDC>(cr_, caps, true);
}

BorrowedCairoPage::~BorrowedCairoPage() {
  // The DC goes before the restore because it draws on this context. The context itself is left to
  // its lender.
  dc_.reset();
  cairo_restore(cr_);
}

// Matches part of the name, so "ＭＳ Ｐ明朝" gets the serif face; a name with neither word, or an empty
// one, gets the sans face.
std::string CairoDC::MapFaceName(const std::string& face) {
  if (Contains(face, "Mincho") || Contains(face, "明朝")) return "Noto Serif CJK JP";
  return "Noto Sans CJK JP";
}

// Pen, brush, font and colours are read at drawing time, so just the clip has to be pushed to
// cairo. A restored state may bring back a different clip.
void CairoDC::OnStateChanged(Change what) {
  if (what == Change::Clip || what == Change::Restored) ApplyClip();
}

void CairoDC::ApplyClip() {
  // cairo_clip intersects with the clip in force, so without this reset the area could shrink but
  // never grow again.
  cairo_reset_clip(cr_);
  if (const auto& clip = GetClipDevice()) {
    cairo_rectangle(cr_, clip->left, clip->top, clip->Width(), clip->Height());
    cairo_clip(cr_);
  }
}

// Returns false for a null pen, and the caller must then not stroke, since cairo still holds the
// previous pen's settings.
bool CairoDC::ApplyPen() {
  const Pen& pen = GetPen();
  if (pen.style == PenStyle::Null) return false;
  // The thinnest line is 1/150 inch but at least one device unit: 1 at 96 ppi, 4 at 600 ppi. Width
  // 0 and anything thinner are raised to it.
  const double hairline = std::max(1.0, GetDeviceCaps().ppiX / 150.0);
  const double width = pen.width <= 0 ? hairline : std::max(hairline, Mapping().LengthToDeviceX(pen.width));
  cairo_set_line_width(cr_, width);
  SetColour(cr_, pen.colour);
  const double u = hairline * 2;
  // Broken styles exist only for thin pens; wide ones are drawn solid.
  std::vector<double> dash;
  // The 1% margin lets a pen whose converted width lands a rounding error above the hairline still
  // count as thin. At 600 ppi u is 8, so a dash is 48 on and 16 off.
  if (width <= hairline * 1.01) {
    switch (pen.style) {
      case PenStyle::Dash: dash = {6 * u, 2 * u}; break;
      case PenStyle::Dot: dash = {u, u}; break;
      case PenStyle::DashDot: dash = {6 * u, 2 * u, u, 2 * u}; break;
      case PenStyle::DashDotDot: dash = {6 * u, 2 * u, u, 2 * u, u, 2 * u}; break;
      default: break;
    }
  }
  // Called for solid pens too: an empty pattern switches dashing off, which would otherwise carry
  // over from the last pen.
  cairo_set_dash(cr_, dash.data(), static_cast<int>(dash.size()), 0);
  return true;
}

// False means there is nothing to fill with, and the caller must skip the fill.
bool CairoDC::SetBrushSource(const Brush& brush) {
  switch (brush.style) {
    case BrushStyle::Null: return false;
    case BrushStyle::Solid: SetColour(cr_, brush.colour); return true;
    case BrushStyle::Hatched: {
      cairo_pattern_t* p = HatchPattern(brush.hatch, brush.colour, GetDeviceCaps().ppiX / 12.0);
      cairo_set_source(cr_, p);
      // The context keeps its own reference to the source, so this releases just ours.
      cairo_pattern_destroy(p);
      return true;
    }
  }
  return false;
}

// Uses the floating-point conversion, so path points keep their fractions of a device unit.
void CairoDC::PathTo(Point p, bool first) {
  double x, y;
  Mapping().LPtoDP(p.x, p.y, x, y);
  if (first) cairo_move_to(cr_, x, y);
  else cairo_line_to(cr_, x, y);
}

// Consumes the current path. The order matters: opaque background behind a hatch, then the brush,
// then the pen, so the fill does not cover the outline. The preserve variants keep the path for
// the next step, and new_path drops it so that it cannot leak into the next shape.
void CairoDC::FillAndStroke(bool evenOdd) {
  cairo_set_fill_rule(cr_, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
  const Brush& brush = GetBrush();
  if (brush.style == BrushStyle::Hatched && GetBkMode() == BkMode::Opaque) {
    SetColour(cr_, GetBkColor());
    cairo_fill_preserve(cr_);
  }
  if (SetBrushSource(brush)) cairo_fill_preserve(cr_);
  if (ApplyPen()) cairo_stroke_preserve(cr_);
  cairo_new_path(cr_);
}

void CairoDC::DoLine(Point from, Point to) {
  // Tested before any point is added, so a null pen leaves no stray path behind.
  if (!ApplyPen()) return;
  PathTo(from, true);
  PathTo(to, false);
  cairo_stroke(cr_);
}

void CairoDC::DoPolyline(std::span<const Point> pts) {
  if (pts.size() < 2 || !ApplyPen()) return;
  for (std::size_t i = 0; i < pts.size(); ++i) PathTo(pts[i], i == 0);
  cairo_stroke(cr_);
}

void CairoDC::DoPolyPolygon(std::span<const Point> pts, std::span<const int> counts) {
  std::size_t at = 0;
  for (int n : counts) {
    // A bad count ends the loop, but the rings before it are still drawn: 7 points with counts {4,
    // 4} give just the first ring. Testing n <= 0 first also keeps a negative n from turning into
    // a huge unsigned value.
    if (n <= 0 || at + n > pts.size()) break;
    for (int i = 0; i < n; ++i) PathTo(pts[at + i], i == 0);
    cairo_close_path(cr_);
    at += n;
  }
  // The rings form one path under the even-odd rule, so a ring inside another becomes a hole.
  FillAndStroke(true);
}

// Runs through the polygon code to get the same pen and brush handling.
void CairoDC::DoRectangle(const Rect& r) {
  const Point pts[] = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
  const int n = 4;
  DoPolyPolygon(pts, std::span<const int>(&n, 1));
}

void CairoDC::DoFillRect(const Rect& r, const Brush& brush) {
  // A mapping with a flipped axis swaps the edges, so they are put back in order before the width
  // and height are used.
  const Rect d = LPtoDP(r).Normalized();
  if (!SetBrushSource(brush)) return;
  cairo_rectangle(cr_, d.left, d.top, d.Width(), d.Height());
  cairo_fill(cr_);
}

void CairoDC::DoEllipse(const Rect& box) {
  const Rect d = LPtoDP(box).Normalized();
  // A zero scale would put the cairo context into an error state, after which it ignores further
  // drawing.
  if (d.Width() <= 0 || d.Height() <= 0) return;
  cairo_save(cr_);
  cairo_translate(cr_, (d.left + d.right) / 2.0, (d.top + d.bottom) / 2.0);
  cairo_scale(cr_, d.Width() / 2.0, d.Height() / 2.0);
  cairo_arc(cr_, 0, 0, 1, 0, 2 * kPi);
  // The path keeps its device coordinates, while the scale is undone before stroking; otherwise
  // the pen would be stretched along with the ellipse.
  cairo_restore(cr_);
  FillAndStroke(false);
}

void CairoDC::DoArc(ArcKind kind, const Rect& box, Point start, Point end) {
  const Rect d = LPtoDP(box).Normalized();
  if (d.Width() <= 0 || d.Height() <= 0) return;
  const double cx = (d.left + d.right) / 2.0, cy = (d.top + d.bottom) / 2.0;
  const double rx = d.Width() / 2.0, ry = d.Height() / 2.0;
  double sx, sy, ex, ey;
  Mapping().LPtoDP(start.x, start.y, sx, sy);
  Mapping().LPtoDP(end.x, end.y, ex, ey);
  // Angles in cairo's frame (y down): counter-clockwise on the device is
  // decreasing angle there.
  const double a0 = std::atan2((sy - cy) / ry, (sx - cx) / rx);
  const double a1 = std::atan2((ey - cy) / ry, (ex - cx) / rx);
  cairo_save(cr_);
  cairo_translate(cr_, cx, cy);
  cairo_scale(cr_, rx, ry);
  // Starting at the centre makes cairo join it to the arc's first point, and closing the path
  // below adds the other side.
  if (kind == ArcKind::Pie) cairo_move_to(cr_, 0, 0);
  // The end angle must lie below the start for a decreasing sweep: from 0 to pi/2 becomes 0 to
  // -3pi/2, three quarters of a turn. Equal angles give a full ellipse instead of nothing.
  cairo_arc_negative(cr_, 0, 0, 1, a0, a1 >= a0 ? a1 - 2 * kPi : a1);
  if (kind != ArcKind::Arc) cairo_close_path(cr_);
  cairo_restore(cr_);
  // An open arc is stroked without a fill; new_path also discards it when the pen is null.
  if (kind == ArcKind::Arc) {
    if (ApplyPen()) cairo_stroke(cr_);
    cairo_new_path(cr_);
  } else {
    FillAndStroke(false);
  }
}

void CairoDC::DoSetPixel(Point p, Colour c) {
  const Point d = LPtoDP(p);
  SetColour(cr_, c);
  // One device unit square, whatever the mapping's scale.
  cairo_rectangle(cr_, d.x, d.y, 1, 1);
  cairo_fill(cr_);
}

void CairoDC::ApplyFont() const {
  const Font& f = GetFont();
  cairo_select_font_face(cr_, MapFaceName(f.face).c_str(),
                         f.italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                         f.weight >= 600 ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  double em;
  // Zero takes a default cell of 16 units at 96 ppi, an em of about 11.05 there and 69.06 at 600
  // ppi. A negative height is the em itself; a positive one is the cell height and is divided down
  // to the em.
  if (f.height == 0) em = 16.0 / 1.448 * GetDeviceCaps().ppiY / 96.0;
  else if (f.height < 0) em = Mapping().LengthToDeviceY(-f.height);
  else em = Mapping().LengthToDeviceY(f.height) / 1.448;  // cell height of the Noto CJK faces
  // A size of 0 would give cairo a singular font matrix and put the context into an error state.
  cairo_set_font_size(cr_, std::max(em, 0.1));
}

// Results are in device units. The width is the advance rather than the inked extent, so trailing
// blanks count. The font stays selected afterwards, which DoTextOut relies on.
CairoDC::Extents CairoDC::MeasureText(const std::string& text) const {
  ApplyFont();
  cairo_text_extents_t te;
  cairo_font_extents_t fe;
  cairo_text_extents(cr_, text.c_str(), &te);
  cairo_font_extents(cr_, &fe);
  return {te.x_advance, fe.ascent, fe.descent};
}

void CairoDC::DoTextOut(Point p, std::string_view utf8) {
  if (utf8.empty()) return;
  const std::string text(utf8);
  const Extents fe = MeasureText(text);
  const double w = fe.width;
  const double h = fe.ascent + fe.descent;

  // When exactly one axis is flipped, the sense of rotation reverses, so the angle changes sign.
  const bool mirrored = (Mapping().ScaleX() > 0) != (Mapping().ScaleY() > 0);
  // Escapement is in tenths of a degree: 900 is 90 degrees, counter-clockwise on the page when not
  // mirrored. cairo's positive angles run clockwise with y down, hence the minus in cairo_rotate.
  const double degrees = GetFont().escapement / 10.0 * (mirrored ? -1.0 : 1.0);
  const unsigned align = GetTextAlign();
  double u = 0, v = 0;  // offsets along the baseline and down to the baseline
  switch (align & kTaHorizontalMask) {
    case kTaCenter: u = -w / 2.0; break;
    case kTaRight: u = -w; break;
    default: break;
  }
  // With ascent 11 and descent 3, top alignment puts the baseline 11 below the reference point and
  // bottom alignment puts it 3 above.
  switch (align & kTaVerticalMask) {
    case kTaBaseline: v = 0; break;
    case kTaBottom: v = -fe.descent; break;
    default: v = fe.ascent; break;
  }
  double ox, oy;
  Mapping().LPtoDP(p.x, p.y, ox, oy);
  cairo_save(cr_);
  cairo_translate(cr_, ox, oy);
  cairo_rotate(cr_, -degrees * kPi / 180.0);
  // Painted before the glyphs and inside the rotated frame, so the background box turns with the
  // text.
  if (GetBkMode() == BkMode::Opaque) {
    SetColour(cr_, GetBkColor());
    cairo_rectangle(cr_, u, v - fe.ascent, w, h);
    cairo_fill(cr_);
  }
  SetColour(cr_, GetTextColor());
  cairo_move_to(cr_, u, v);
  cairo_show_text(cr_, text.c_str());
  cairo_restore(cr_);
}

Size CairoDC::DoTextExtent(std::string_view utf8) const {
  const Extents fe = MeasureText(std::string(utf8));
  return {static_cast<int>(std::lround(Mapping().LengthToLogicalX(fe.width))),
          static_cast<int>(std::lround(Mapping().LengthToLogicalY(fe.ascent + fe.descent)))};
}

TextMetrics CairoDC::DoTextMetrics() const {
  ApplyFont();
  cairo_font_extents_t fe;
  cairo_font_extents(cr_, &fe);
  cairo_text_extents_t te;
  cairo_text_extents(cr_, "x", &te);
  TextMetrics m;
  m.ascent = static_cast<int>(std::lround(Mapping().LengthToLogicalY(fe.ascent)));
  m.descent = static_cast<int>(std::lround(Mapping().LengthToLogicalY(fe.descent)));
  // Summed from the rounded parts so the three values agree. DoTextExtent rounds the sum instead
  // and can differ by one: 10.4 and 3.4 give 13 here and 14 there.
  m.height = m.ascent + m.descent;
  m.averageCharWidth = static_cast<int>(std::lround(Mapping().LengthToLogicalX(te.x_advance)));
  return m;
}

// ---- PDF ----------------------------------------------------------------------

PdfDocument::PdfDocument(const std::string& path, double ppi, ReadOnlyFile readOnly) : ppi_(ppi) {
  // A target that cannot be opened does not throw out of the constructor: the reason stays in
  // error_, surface_ stays null and IsOk reports false.
  try {
    save_ = std::make_unique<SafeSave>(path, readOnly);
  } catch (const SaveError& e) {
    error_ = e.what();
    return;
  }
  // Through a stream: cairo does not report every failed write of a file
  // it opened itself, the save does.
  surface_ = cairo_pdf_surface_create_for_stream(
      [](void* closure, const unsigned char* data, unsigned int length) {
        // cairo keeps this object's address for the stream, so the document must not move while
        // the surface exists.
        auto* self = static_cast<PdfDocument*>(closure);
        if (!self->error_.empty() || !self->save_) return CAIRO_STATUS_WRITE_ERROR;
        try {
          self->save_->Write(data, length);
        } catch (const SaveError& e) {
          // The exception ends here, as it must not travel through cairo's C code. The stored
          // reason also makes later writes fail at once.
          self->error_ = e.what();
          return CAIRO_STATUS_WRITE_ERROR;
        }
        return CAIRO_STATUS_SUCCESS;
      },
      this, 595, 842);
  // cairo returns an error surface rather than null, so the status has to be tested and the
  // surface still destroyed.
  if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface_);
    surface_ = nullptr;
    Abandon("ファイルを作成できません");
  }
}

void PdfDocument::Abandon(const std::string& reason) {
  try {
    // The reason reaches error_ through the SaveError that Fail throws.
    if (save_) save_->Fail(0, reason);
  } catch (const SaveError& e) {
    error_ = e.what();
  }
  save_.reset();
}

// Closing commits, so a document that simply goes out of scope is still saved. After an explicit
// Close this call does nothing.
PdfDocument::~PdfDocument() { Close(); }

bool PdfDocument::IsOk() const { return surface_ != nullptr; }

// The returned DC is valid until EndPage, the next BeginPage or Close.
DC& PdfDocument::BeginPage(int widthTwips, int heightTwips) {
  if (started_) EndPage();
  const double wPt = widthTwips / 20.0, hPt = heightTwips / 20.0;
  if (surface_) cairo_pdf_surface_set_size(surface_, wPt, hPt);
  // Without a PDF surface the page is drawn on a one-pixel image, so callers can draw without
  // checking IsOk; Close then reports the failure.
  cr_ = cairo_create(surface_ ? surface_ : cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1));
  // PDF units are points, so this lets the DC work in pixels at ppi_: at 600 ppi the factor is
  // 0.12, and a width of 11906 twips is 4961 pixels or 595.3 points.
  cairo_scale(cr_, 72.0 / ppi_, 72.0 / ppi_);
  DeviceCaps caps;
  caps.ppiX = caps.ppiY = ppi_;
  caps.pagePixels = {static_cast<int>(std::lround(widthTwips / kTwipsPerInch * ppi_)),
                     static_cast<int>(std::lround(heightTwips / kTwipsPerInch * ppi_))};
  dc_ = std::make_unique<CairoDC>(cr_, caps, true);
  started_ = true;
  return *dc_;
}

void PdfDocument::EndPage() {
  if (!started_) return;
  dc_.reset();
  cairo_show_page(cr_);
  // Drops the creation reference of the one-pixel image, which nothing else keeps. It must come
  // before cairo_destroy, as the image is reached through the context.
  if (!surface_) cairo_surface_destroy(cairo_get_target(cr_));
  cairo_destroy(cr_);
  cr_ = nullptr;
  started_ = false;
}

bool PdfDocument::Close() {
  EndPage();
  if (!surface_) return false;
  // Finishing makes cairo write its remaining bytes through the stream, so the status and error_
  // are conclusive only after it.
  cairo_surface_finish(surface_);
  const bool ok = cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS && error_.empty();
  cairo_surface_destroy(surface_);
  surface_ = nullptr;
  if (!ok) {
    // A failed write has put its reason in error_ already.
    if (error_.empty()) Abandon("書き込めません");
    // Released without Commit, so the incomplete output does not replace the target.
    save_.reset();
    return false;
  }
  try {
    save_->Commit();
  } catch (const SaveError& e) {
    error_ = e.what();
    save_.reset();
    return false;
  }
  save_.reset();
  return true;
}

// ---- PNG ----------------------------------------------------------------------

PngPage::PngPage(int widthTwips, int heightTwips, double ppi) {
  // At least one pixel each way, so a tiny or zero size still yields a usable image.
  width_ = std::max(1, static_cast<int>(std::lround(widthTwips / kTwipsPerInch * ppi)));
  height_ = std::max(1, static_cast<int>(std::lround(heightTwips / kTwipsPerInch * ppi)));
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width_, height_);
  cr_ = cairo_create(surface_);
  // A new RGB24 image starts out black, so the paper is painted white first.
  cairo_set_source_rgb(cr_, 1, 1, 1);
  cairo_paint(cr_);
  DeviceCaps caps;
  caps.ppiX = caps.ppiY = ppi;
  caps.pagePixels = {width_, height_};
  dc_ = std::make_unique<CairoDC>(cr_, caps, true);
}

PngPage::~PngPage() {
  // The DC is released before the context it draws on, and the context before its surface.
  dc_.reset();
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

bool PngPage::Save(const std::string& path) {
  cairo_surface_flush(surface_);
  return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

Colour PngPage::PixelAt(int x, int y) {
  cairo_surface_flush(surface_);
  // Points outside the image read as paper instead of reaching beyond the pixel buffer.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return kWhite;
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  // An RGB24 pixel is one 32-bit word in host byte order with red in bits 16 to 23, so shifting
  // works on any host. Rows are stride bytes apart, which may exceed width * 4.
  const auto px = *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4);
  return Rgb((px >> 16) & 0xff, (px >> 8) & 0xff, px & 0xff);
}

std::string PngPage::EncodeRegion(const Rect& deviceRect) {
  cairo_surface_flush(surface_);
  // Cut to the page, so the picture can be smaller than asked: a range from -10 to 50 yields 50
  // pixels. Nothing left gives an empty string.
  const Rect r = Intersect(deviceRect.Normalized(), {0, 0, width_, height_});
  std::string out;
  if (r.IsEmpty()) return out;
  cairo_surface_t* part = cairo_image_surface_create(CAIRO_FORMAT_RGB24, r.Width(), r.Height());
  cairo_t* c = cairo_create(part);
  // The negative offset brings the region's top left corner to the origin of the smaller image.
  cairo_set_source_surface(c, surface_, -r.left, -r.top);
  cairo_paint(c);
  cairo_destroy(c);
  cairo_surface_write_to_png_stream(
      part,
      [](void* closure, const unsigned char* data, unsigned int length) {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
      },
      &out);
  cairo_surface_destroy(part);
  return out;
}

}  // namespace qv
