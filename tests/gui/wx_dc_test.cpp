// The wx backend of the drawing interface: one scene drawn in every mapping
// mode into a bitmap, checked at the pixels that show mapping, rotation,
// arcs, hatching and clipping went right.  The bitmaps are written as PNG to
// the build folder (dc_scene_<mode>.png) for a person to look at.
#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <cmath>
#include <string>

#include "lib/base/ui/wx_dc.h"

namespace {

constexpr int kW = 800, kH = 600;
constexpr double kPpi = 96.0;
constexpr double kPxPerMM = kPpi / 25.4;

const qv::Colour kRed = qv::Rgb(220, 0, 0);
const qv::Colour kBlue = qv::Rgb(0, 0, 255);
const qv::Colour kYellow = qv::Rgb(255, 255, 160);
const qv::Colour kGreen = qv::Rgb(0, 160, 0);
const qv::Colour kMagenta = qv::Rgb(200, 0, 200);

struct ModeCase {
  const char* name;
  qv::MapMode mode;
  double unitsPerMM;  // logical units per millimetre of the page
  int ySign;          // +1 when logical y runs down the page
  void (*setup)(qv::DC&);
};

// Page position in millimetres (from the top-left, y down) -> logical units.
struct PageUnits {
  const ModeCase& m;
  qv::Point operator()(double xmm, double ymm) const {
    return {int(std::lround(xmm * m.unitsPerMM)), int(std::lround(ymm * m.unitsPerMM * m.ySign))};
  }
  int len(double mm) const { return int(std::lround(mm * m.unitsPerMM)); }
};

wxPoint Px(double xmm, double ymm) {
  return wxPoint(int(std::lround(xmm * kPxPerMM)), int(std::lround(ymm * kPxPerMM)));
}

void DrawScene(qv::DC& dc, const ModeCase& m) {
  PageUnits u{m};
  // A thick red line along y = 10 mm.
  dc.SelectPen(qv::SolidPen(u.len(1.0), kRed));
  dc.MoveTo(u(10, 10));
  dc.LineTo(u(100, 10));

  // A cross-hatched square with a black outline on a yellow background.
  dc.SelectPen(qv::SolidPen(0, qv::kBlack));
  dc.SelectBrush(qv::HatchBrush(qv::Hatch::Cross, kBlue));
  dc.SetBkMode(qv::BkMode::Opaque);
  dc.SetBkColor(kYellow);
  const qv::Point square[] = {u(10, 20), u(60, 20), u(60, 70), u(10, 70)};
  dc.Polygon(square);

  // Japanese text reading upwards from (80, 70) mm, on its baseline.
  qv::Font font;
  font.face = "MS Gothic";
  font.height = u.len(5.0);
  font.fixedPitch = true;
  font.escapement = m.ySign > 0 ? 900 : 2700;  // y-up mappings turn the sense round
  dc.SelectFont(font);
  dc.SetBkMode(qv::BkMode::Transparent);
  dc.SetTextColor(qv::kBlack);
  dc.SetTextAlign(qv::kTaLeft | qv::kTaBaseline);
  dc.TextOut(u(80, 70), "安全率 Fs=1.20");

  // Upper half of a circle: counter-clockwise from east to west.
  dc.SelectPen(qv::SolidPen(u.len(1.0), kGreen));
  dc.SelectBrush(qv::NullBrush());
  const qv::Point tl = u(125, 15), br = u(175, 65);
  dc.Arc({tl.x, tl.y, br.x, br.y}, u(175, 40), u(125, 40));

  // A quarter pie, upper right, filled magenta.
  dc.SelectPen(qv::NullPen());
  dc.SelectBrush(qv::SolidBrush(kMagenta));
  const qv::Point ptl = u(135, 85), pbr = u(165, 115);
  dc.Pie({ptl.x, ptl.y, pbr.x, pbr.y}, u(165, 100), u(150, 85));

  // A filled rectangle clipped to its left half.
  dc.SaveDC();
  const qv::Point ctl = u(10, 90), cbr = u(35, 130);
  dc.IntersectClipRect(ctl.x, ctl.y, cbr.x, cbr.y);
  const qv::Point ftl = u(10, 90), fbr = u(60, 130);
  dc.FillSolidRect({ftl.x, ftl.y, fbr.x, fbr.y}, kBlue);
  dc.RestoreDC(-1);
}

bool Near(const wxImage& img, wxPoint p, qv::Colour c, int tol = 60) {
  int dr = img.GetRed(p.x, p.y) - c.r, dg = img.GetGreen(p.x, p.y) - c.g, db = img.GetBlue(p.x, p.y) - c.b;
  return std::abs(dr) + std::abs(dg) + std::abs(db) <= tol;
}

bool IsWhite(const wxImage& img, wxPoint p) { return Near(img, p, qv::kWhite, 30); }

// Dark pixels in a page-millimetre box.
int DarkPixels(const wxImage& img, double x0, double y0, double x1, double y1) {
  wxPoint a = Px(x0, y0), b = Px(x1, y1);
  int n = 0;
  for (int y = std::max(0, a.y); y < std::min(kH, b.y); ++y)
    for (int x = std::max(0, a.x); x < std::min(kW, b.x); ++x)
      if (img.GetRed(x, y) + img.GetGreen(x, y) + img.GetBlue(x, y) < 200) ++n;
  return n;
}

void SetupAnisotropic(qv::DC& dc) {
  dc.SetMapMode(qv::MapMode::Anisotropic);  // 0.1 mm, y down
  dc.SetWindowExt(2540, 2540);
  dc.SetViewportExt(960, 960);
}

void SetupIsotropic(qv::DC& dc) {
  dc.SetMapMode(qv::MapMode::Isotropic);  // 0.1 mm, y up: the smaller scale wins
  dc.SetWindowExt(2540, 2540);
  dc.SetViewportExt(960, -1500);
}

const ModeCase kModes[] = {
    {"text", qv::MapMode::Text, kPxPerMM, 1, [](qv::DC&) {}},
    {"lometric", qv::MapMode::LoMetric, 10.0, -1, [](qv::DC& dc) { dc.SetMapMode(qv::MapMode::LoMetric); }},
    {"himetric", qv::MapMode::HiMetric, 100.0, -1, [](qv::DC& dc) { dc.SetMapMode(qv::MapMode::HiMetric); }},
    {"twips", qv::MapMode::Twips, 1440.0 / 25.4, -1, [](qv::DC& dc) { dc.SetMapMode(qv::MapMode::Twips); }},
    {"anisotropic", qv::MapMode::Anisotropic, 10.0, 1, SetupAnisotropic},
    {"isotropic", qv::MapMode::Isotropic, 10.0, -1, SetupIsotropic},
};

TEST(WxDC, SceneComesOutTheSameInEveryMappingMode) {
  wxImage::AddHandler(new wxPNGHandler);
  for (const ModeCase& m : kModes) {
    SCOPED_TRACE(m.name);
    wxBitmap bmp(kW, kH, 24);
    {
      wxMemoryDC mem(bmp);
      mem.SetBackground(*wxWHITE_BRUSH);
      mem.Clear();
      qv::WxDC dc(mem, qv::DeviceCaps{kPpi, kPpi, qv::Size{kW, kH}}, false);
      m.setup(dc);
      EXPECT_EQ(dc.GetMapMode(), m.mode);
      DrawScene(dc, m);
    }
    wxImage img = bmp.ConvertToImage();
    const std::string file = std::string(QV_BINARY_DIR) + "/dc_scene_" + m.name + ".png";
    EXPECT_TRUE(img.SaveFile(wxString::FromUTF8(file), wxBITMAP_TYPE_PNG));

    // Mapping: the thick line lies 10 mm down the page.
    EXPECT_TRUE(Near(img, Px(55, 10), kRed));
    EXPECT_TRUE(IsWhite(img, Px(55, 14)));
    // Hatching with an opaque background: nothing inside stays white, and
    // both the hatch colour and the background colour show.
    int blue = 0, yellow = 0, white = 0;
    for (double x = 12; x < 58; x += 0.5)
      for (double y = 22; y < 68; y += 0.5) {
        wxPoint p = Px(x, y);
        blue += img.GetBlue(p.x, p.y) > img.GetRed(p.x, p.y) + 60;  // hatch lines, anti-aliased
        yellow += Near(img, p, kYellow, 40);
        white += IsWhite(img, p);
      }
    EXPECT_GT(blue, 100);
    EXPECT_GT(yellow, 1000);
    EXPECT_EQ(white, 0);
    EXPECT_TRUE(Near(img, Px(10, 45), qv::kBlack, 150));  // outline
    // Rotated text: glyphs stand left of the baseline x = 80 mm and run
    // upwards from y = 70 mm; nothing right of the baseline's descent or
    // below the start point.
    EXPECT_GT(DarkPixels(img, 75, 30, 80, 70), 60);
    EXPECT_EQ(DarkPixels(img, 82, 20, 110, 75), 0);
    EXPECT_EQ(DarkPixels(img, 74, 72, 82, 80), 0);
    // Arc: counter-clockwise from east to west is the upper half.
    EXPECT_TRUE(Near(img, Px(150, 15), kGreen, 120));
    EXPECT_TRUE(IsWhite(img, Px(150, 65)));
    EXPECT_TRUE(IsWhite(img, Px(150, 40)));
    // Pie: the upper-right quarter only.
    EXPECT_TRUE(Near(img, Px(155, 95), kMagenta));
    EXPECT_TRUE(IsWhite(img, Px(145, 105)));
    EXPECT_TRUE(IsWhite(img, Px(145, 95)));
    // Clipping: the fill stops at 35 mm.
    EXPECT_TRUE(Near(img, Px(20, 110), kBlue));
    EXPECT_TRUE(IsWhite(img, Px(45, 110)));
  }
}

TEST(WxDC, PositiveFontHeightIsTheCharacterCell) {
  wxBitmap bmp(200, 100, 24);
  wxMemoryDC mem(bmp);
  struct Case {
    qv::MapMode mode;
    int height;  // logical
    int pixels;  // expected cell in pixels
  } cases[] = {{qv::MapMode::Text, 40, 40}, {qv::MapMode::LoMetric, 100, 38}, {qv::MapMode::Text, 12, 12}};
  for (const Case& c : cases) {
    qv::WxDC dc(mem, qv::DeviceCaps{kPpi, kPpi, qv::Size{200, 100}}, false);
    dc.SetMapMode(c.mode);
    qv::Font f;
    f.face = "MS Gothic";
    f.height = c.height;
    dc.SelectFont(f);
    qv::Size ext = dc.GetTextExtent("安全率Ag");
    EXPECT_NEAR(dc.Mapping().LengthToDeviceY(ext.cy), c.pixels, 2) << c.height;
    qv::TextMetrics tm = dc.GetTextMetrics();
    EXPECT_EQ(tm.ascent + tm.descent, tm.height);
    EXPECT_GT(tm.ascent, tm.descent);
  }
}

}  // namespace

namespace {

// Ink bounding box of everything not white, in pixels.
wxRect InkBox(const wxImage& img) {
  int x0 = img.GetWidth(), y0 = img.GetHeight(), x1 = -1, y1 = -1;
  for (int y = 0; y < img.GetHeight(); ++y)
    for (int x = 0; x < img.GetWidth(); ++x)
      if (img.GetRed(x, y) + img.GetGreen(x, y) + img.GetBlue(x, y) < 600) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      }
  return x1 < 0 ? wxRect() : wxRect(wxPoint(x0, y0), wxPoint(x1, y1));
}

TEST(WxDC, TextAlignmentFollowsTheRotation) {
  // Reference point at the centre; where the ink lies around it tells the
  // alignment.  Visual sense: screen 900 and LoMetric 2700 both read upwards.
  struct Case {
    const char* name;
    qv::MapMode mode;
    int escapement;
    unsigned align;
    int left, right, above, below;  // ink relative to the point: 1 yes, 0 no
  } cases[] = {
      {"screen right|top", qv::MapMode::Text, 0, qv::kTaRight | qv::kTaTop, 1, 0, 0, 1},
      {"screen left|bottom", qv::MapMode::Text, 0, qv::kTaLeft | qv::kTaBottom, 0, 1, 1, 0},
      // Upwards, right|top: the text ends at the point and hangs right of it.
      {"screen up right|top", qv::MapMode::Text, 900, qv::kTaRight | qv::kTaTop, 0, 1, 0, 1},
      {"print up right|top", qv::MapMode::LoMetric, 2700, qv::kTaRight | qv::kTaTop, 0, 1, 0, 1},
      // Upwards on its baseline, starting at the point: ink left and above.
      {"print up left|baseline", qv::MapMode::LoMetric, 2700, qv::kTaLeft | qv::kTaBaseline, 1, 0, 1, 0},
      // Centred on its baseline: ink on both sides, above only.
      {"print centre|baseline", qv::MapMode::LoMetric, 0, qv::kTaCenter | qv::kTaBaseline, 1, 1, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    wxBitmap bmp(300, 300, 24);
    wxMemoryDC mem(bmp);
    mem.SetBackground(*wxWHITE_BRUSH);
    mem.Clear();
    {
      qv::WxDC dc(mem, qv::DeviceCaps{254.0, 254.0, qv::Size{300, 300}}, false);
      dc.SetMapMode(c.mode);  // LoMetric at 254 ppi: one unit per pixel, y up
      qv::Font f;
      f.face = "MS Gothic";
      f.height = 24;
      f.escapement = c.escapement;
      dc.SelectFont(f);
      dc.SetBkMode(qv::BkMode::Transparent);
      dc.SetTextAlign(c.align);
      const qv::Point at = c.mode == qv::MapMode::Text ? qv::Point{150, 150} : qv::Point{150, -150};
      dc.TextOut(at, "安全率Fs");
    }
    wxRect ink = InkBox(bmp.ConvertToImage());
    ASSERT_FALSE(ink.IsEmpty());
    const int slack = 5;  // side bearings and descent
    EXPECT_EQ(ink.GetLeft() < 150 - slack, bool(c.left)) << ink.GetLeft();
    EXPECT_EQ(ink.GetRight() > 150 + slack, bool(c.right)) << ink.GetRight();
    EXPECT_EQ(ink.GetTop() < 150 - slack, bool(c.above)) << ink.GetTop();
    EXPECT_EQ(ink.GetBottom() > 150 + slack, bool(c.below)) << ink.GetBottom();
  }
}

TEST(WxDC, NotXorRubberBandErasesItself) {
  // The rubber band of the zoom: the default black pen and white brush with
  // NotXor invert the outline and leave the inside; drawn again it is gone.
  wxBitmap bmp(100, 100, 24);
  auto draw = [&](int times) {
    wxMemoryDC mem(bmp);
    qv::WxDC dc(mem, qv::DeviceCaps{96.0, 96.0, qv::Size{100, 100}}, false);
    dc.SetROP2(qv::RasterOp::NotXorPen);
    for (int i = 0; i < times; ++i) dc.Rectangle(10, 10, 60, 60);
  };
  {
    wxMemoryDC mem(bmp);
    mem.SetBackground(wxBrush(wxColour(255, 255, 0)));
    mem.Clear();
  }
  draw(1);
  wxImage once = bmp.ConvertToImage();
  EXPECT_TRUE(Near(once, wxPoint(10, 30), qv::Rgb(0, 0, 255)));    // yellow inverted
  EXPECT_TRUE(Near(once, wxPoint(30, 30), qv::Rgb(255, 255, 0)));  // inside untouched
  draw(1);
  wxImage twice = bmp.ConvertToImage();
  EXPECT_TRUE(Near(twice, wxPoint(10, 30), qv::Rgb(255, 255, 0)));
}

}  // namespace
