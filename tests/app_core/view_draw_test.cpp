// The drawing pass of the section view and the print picture, on the
// sample site and the recording device.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/core/view_draw.h"
#include "lib/engine/site_fixture.h"
#include "lib/engine/slice_list.h"
#include "lib/sitemodel/shape_kinds.h"
#include "view_sample.h"

namespace {

using qv::DrawOp;
using qv::DrawRecord;

const qv::Colour kAxes = qv::Rgb(200, 200, 200);

// Index of the first record matching pred, or -1.
long IndexOf(const qv::RecordingDC& dc, const std::function<bool(const DrawRecord&)>& pred) {
  const auto& r = dc.Records();
  for (std::size_t i = 0; i < r.size(); ++i)
    if (r[i].op != DrawOp::State && pred(r[i])) return static_cast<long>(i);
  return -1;
}
long IndexOfText(const qv::RecordingDC& dc, const std::string& t) {
  return IndexOf(dc, [&](const DrawRecord& r) { return r.op == DrawOp::Text && r.text == t; });
}

// A hook that leaves a mark in the records.
qv::DrawHook Mark(const char* text) {
  return [text](qv::DC* dc, ViewInf*) { dc->TextOut(0, 0, text); };
}

class SectionDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    site = viewtest::LoadSample();
    ASSERT_TRUE(site);
    ASSERT_GE(site->cases.size(), 2u);
    scene.list = site->list.get();
    scene.kase = site->cases[1].kase.get();
    scene.axes = qv::AxesSettings{1, 5, 5, 10, 10};
    scene.slices = &show;
  }
  std::unique_ptr<qv::LoadedSite> site;
  qv::SectionScene scene;
  SHOWINFO show;
  ViewInf vi;
};

TEST_F(SectionDraw, FittedPaintDrawsStrataThenLinesThenAxesThenOverlays) {
  for (int mode : {0, 1, 2}) {
    SCOPED_TRACE(mode);
    scene.axes.mode = mode;
    scene.drawRepeatedArcs = Mark("REPEAT");
    qv::RecordingDC dc(viewtest::Screen());
    qv::PaintSection(&dc, vi, scene, {800, 600}, {});
    // Fitted: the site's range centred in the client.
    EXPECT_EQ(vi.m_dXMin, 0);
    EXPECT_EQ(vi.m_dXMax, 70);
    EXPECT_EQ(vi.m_ptRef, (qv::Point{400, 300}));
    const long strata = IndexOf(dc, [](const DrawRecord& r) {
      return r.op == DrawOp::PolyPolygon && r.brush.style == qv::BrushStyle::Solid;
    });
    const long lines = IndexOf(dc, [](const DrawRecord& r) { return r.op == DrawOp::Polyline; });
    const long axes = IndexOf(dc, [](const DrawRecord& r) {
      return (r.op == DrawOp::Line || r.op == DrawOp::Rectangle) && r.pen().colour == kAxes;
    });
    const long repeat = IndexOfText(dc, "REPEAT");
    ASSERT_GE(strata, 0);
    EXPECT_LT(strata, lines);
    EXPECT_LT(lines, repeat);
    if (mode == 0) {
      EXPECT_EQ(axes, -1);
      EXPECT_EQ(IndexOfText(dc, "   0"), -1);
    } else {
      EXPECT_LT(lines, axes);
      EXPECT_LT(axes, repeat);
      EXPECT_EQ(dc.Find(DrawOp::Rectangle).size(), mode == 2 ? 1u : 0u);
    }
    // Everything of the site lies inside the client.
    for (const auto* d : dc.Drawings()) {
      if (d->op == DrawOp::Text) continue;
      const qv::Rect b = d->DeviceBounds();
      EXPECT_GE(b.left, 0);
      EXPECT_LE(b.right, 800);
      EXPECT_GE(b.top, 0);
      EXPECT_LE(b.bottom, 600);
    }
  }
}

TEST_F(SectionDraw, SlicesFollowTheAxesOnlyWhenSwitchedOn) {
  const qv::RecordingDC* last = nullptr;
  qv::RecordingDC off(viewtest::Screen()), on(viewtest::Screen());
  qv::PaintSection(&off, vi, scene, {800, 600}, {});
  show[0] = 1;
  qv::PaintSection(&on, vi, scene, {800, 600}, {});
  last = &on;
  EXPECT_GT(on.Drawings().size(), off.Drawings().size());
  // Slice numbers (the default display) come after the axis labels.
  const long lastLabel = IndexOfText(*last, "  40");
  const long sliceNumber = IndexOfText(*last, "1");
  ASSERT_GE(sliceNumber, 0);
  EXPECT_LT(lastLabel, sliceNumber);
}

TEST_F(SectionDraw, CountermeasureDrawingReplacesTheSiteAndEndsAfterTheAxes) {
  scene.countermeasureDrawing = true;
  scene.drawCountermeasure = Mark("PLAN");
  scene.drawRepeatedArcs = Mark("REPEAT");
  show[0] = 1;
  qv::RecordingDC dc(viewtest::Screen());
  qv::PaintSection(&dc, vi, scene, {800, 600}, {});
  EXPECT_EQ(dc.Count(DrawOp::PolyPolygon), 0u);
  EXPECT_EQ(IndexOfText(dc, "PLAN"), IndexOf(dc, [](const DrawRecord&) { return true; }));
  EXPECT_EQ(IndexOfText(dc, "REPEAT"), -1);
  EXPECT_EQ(dc.Texts().back(), "  40");
  // In the Newmark state the site model draws as usual.
  scene.newmark = true;
  qv::RecordingDC newmark(viewtest::Screen());
  qv::PaintSection(&newmark, vi, scene, {800, 600}, {});
  EXPECT_EQ(IndexOfText(newmark, "PLAN"), -1);
  EXPECT_GE(IndexOfText(newmark, "REPEAT"), 0);
}

// A study's chosen row goes over the site: the site and its settings are
// drawn as usual and the row's picture comes last.
TEST_F(SectionDraw, CountermeasureOverlayAddsToTheSite) {
  scene.countermeasureOverlay = true;
  scene.drawCountermeasure = Mark("PLAN");
  scene.drawRepeatedArcs = Mark("REPEAT");
  qv::RecordingDC dc(viewtest::Screen());
  qv::PaintSection(&dc, vi, scene, {800, 600}, {});
  EXPECT_GT(dc.Count(DrawOp::PolyPolygon), 0u);
  EXPECT_GE(IndexOfText(dc, "REPEAT"), 0);
  EXPECT_EQ(dc.Texts().back(), "PLAN");
}

TEST_F(SectionDraw, ZoomedPaintKeepsTheTransform) {
  qv::RecordingDC first(viewtest::Screen());
  qv::PaintSection(&first, vi, scene, {800, 600}, {});
  vi.m_bZoomed = true;
  vi.m_dScale *= 2;
  const ViewInf before = vi;
  qv::RecordingDC dc(viewtest::Screen());
  qv::PaintSection(&dc, vi, scene, {400, 300}, {50, 60});
  EXPECT_EQ(vi.m_dScale, before.m_dScale);
  EXPECT_EQ(vi.m_szArea, before.m_szArea);
  EXPECT_EQ(vi.m_ptScroll, (qv::Point{}));  // the DC carries the scroll
}

// Point input draws a rubber band from the editable point to the mouse in
// the not-xor mode: each move erases the band it drew before.  A paint
// wipes the band, so the move after it has nothing to erase.
TEST_F(SectionDraw, PaintForgetsTheRubberBandOfTheEditableShape) {
  qv::RecordingDC paint(viewtest::Screen());
  qv::PaintSection(&paint, vi, scene, {800, 600}, {});
  CShape* shape = site->list->GetShape(0, 0);
  ASSERT_NE(shape, nullptr);
  auto linesOfMove = [&](double x) {
    qv::RecordingDC dc(viewtest::Screen());
    shape->OnMouseMove(&dc, &vi, -1, CDPoint(x, 20));
    return dc.Count(DrawOp::Line);
  };
  EXPECT_EQ(linesOfMove(10), 1u);
  EXPECT_EQ(linesOfMove(11), 2u) << "the previous band is erased";
  qv::RecordingDC again(viewtest::Screen());
  qv::PaintSection(&again, vi, scene, {800, 600}, {});
  EXPECT_EQ(linesOfMove(12), 1u) << "the painted-over band is not drawn back";
  EXPECT_EQ(linesOfMove(13), 2u);
}

bool SameTransform(const ViewInf& a, const ViewInf& b) {
  return a.m_dXMin == b.m_dXMin && a.m_dXMax == b.m_dXMax && a.m_dYMin == b.m_dYMin &&
         a.m_dYMax == b.m_dYMax && a.m_dScale == b.m_dScale && a.m_bZoomed == b.m_bZoomed &&
         a.m_ptScroll == b.m_ptScroll && a.m_ptRef == b.m_ptRef && a.m_szArea == b.m_szArea &&
         a.m_szMargin == b.m_szMargin && a.m_bPrint == b.m_bPrint;
}

TEST_F(SectionDraw, PictureInRectLeavesTheTransformAndDrawsInsideTheRect) {
  qv::RecordingDC screen(viewtest::Screen());
  qv::PaintSection(&screen, vi, scene, {800, 600}, {});
  vi.m_bZoomed = true;
  vi.m_ptScroll = {7, 9};
  const ViewInf before = vi;
  struct Case {
    bool own;
    int kind;
  };
  // The ordinary picture and the countermeasure pictures that return early.
  for (const Case& c : {Case{false, 0}, Case{true, 12}, Case{true, 15}, Case{false, 11}}) {
    SCOPED_TRACE(c.kind);
    scene.countermeasureDrawing = c.own;
    scene.drawCountermeasure = Mark("PLAN");
    qv::PrintPictureState ps;
    ps.printKind = c.kind;
    ps.printCase = scene.kase;
    qv::DeviceCaps printer;
    printer.ppiX = printer.ppiY = 600;
    printer.pagePixels = {4960, 7016};
    qv::RecordingDC dc(printer, true);
    const qv::Rect page{500, 600, 4500, 3600};  // device pixels (the DC is in MM_TEXT)
    qv::DrawSectionInRect(&dc, page, vi, scene, ps);
    EXPECT_TRUE(SameTransform(vi, before));
    EXPECT_EQ(dc.GetMapMode(), qv::MapMode::LoMetric);
    ASSERT_TRUE(dc.GetClipDevice());
    const qv::Rect clip = *dc.GetClipDevice();  // the page through LoMetric and back
    EXPECT_NEAR(clip.left, page.left, 1);
    EXPECT_NEAR(clip.top, page.top, 1);
    EXPECT_NEAR(clip.right, page.right, 1);
    EXPECT_NEAR(clip.bottom, page.bottom, 1);
    ASSERT_FALSE(dc.Drawings().empty());
    for (const auto* d : dc.Drawings()) {
      if (d->op == DrawOp::Text) continue;
      const qv::Rect b = d->DeviceBounds();
      EXPECT_TRUE(b.left >= page.left - 2 && b.right <= page.right + 2 && b.top >= page.top - 2 &&
                  b.bottom <= page.bottom + 2)
          << static_cast<int>(d->op);
    }
    // The print picture's axes are the darker grey.
    EXPECT_GT(dc.CountIf([](const DrawRecord& r) { return r.pen().colour == qv::Rgb(64, 64, 64); }), 0u);
    EXPECT_EQ(IndexOfText(dc, "PLAN") >= 0, c.own);
  }
}

TEST_F(SectionDraw, ImpoundedWaterPictureTakesOneBufferEntryPerCall) {
  scene.countermeasureDrawing = true;
  qv::PrintPictureState ps;
  ps.printKind = 7;
  ps.printCase = scene.kase;
  ps.pointBuffer = {{20, 10}, {18, 9}};
  for (std::size_t left : {1u, 0u}) {
    qv::RecordingDC dc(viewtest::Screen(), true);
    qv::DrawSectionInRect(&dc, {0, 0, 800, 600}, vi, scene, ps);
    EXPECT_EQ(ps.pointBuffer.size(), left);
  }
  // An empty buffer stays empty and the data draws itself instead.
  scene.drawTansuiData = Mark("TANSUI");
  qv::RecordingDC dc(viewtest::Screen(), true);
  qv::DrawSectionInRect(&dc, {0, 0, 800, 600}, vi, scene, ps);
  EXPECT_GE(IndexOfText(dc, "TANSUI"), 0);
}

TEST(WaterSurfaceTicks, SpacingAtMostAFifthOfTheSurfaceAndDegenerateSurfaceEnds) {
  ViewInf vi;
  vi.SetExtents(0, 0, 100, 50);
  vi.m_szArea = {1000, 500};
  vi.CalcScale();
  struct Case {
    double x1, x2;
    std::size_t ticks;
  };
  // Site width 100: steps of min(100 / 30, width / 5).
  for (const Case& c : {Case{10, 20, 6}, Case{0, 100, 31}, Case{30, 30, 1}}) {
    CShape surface;
    surface.Add(CDPoint(c.x1, 20));
    surface.Add(CDPoint(c.x2, 20));
    qv::RecordingDC dc;
    qv::DrawWaterSurfaceTicks(&dc, vi, surface, 100, 50);
    const auto lines = dc.Find(DrawOp::Polyline);
    ASSERT_EQ(lines.size(), 1 + c.ticks) << c.x1 << ".." << c.x2;
    for (std::size_t i = 2; i < lines.size(); ++i) {
      const double dx = (lines[i]->points[0].x - lines[i - 1]->points[0].x) / vi.m_dScale;
      EXPECT_LE(dx, (c.x2 - c.x1) / 5 + 1.01 / vi.m_dScale);  // device units are whole
    }
  }
}

// A slip surface whose toe lies under the ground shows the part the
// extension settings add to it, dashed in its colour from its end to the
// ground; a surface on the ground at both ends shows none.
TEST(SlipExtensionDraw, TheExtensionIsDrawnDashedFromTheEndToTheGround) {
  qv::engine::testing::Site site;
  CSpSlideFace& face = *site.face;
  face.m_color = 0x0000FF;  // red
  auto draw = [&](std::initializer_list<CDPoint> pts) {
    face.RemoveAll();
    face.SetOR(qv::kNoValue, qv::kNoValue, qv::kNoValue);
    int i = 0;
    for (const CDPoint& p : pts) face.InsertPoint(i++, p, 0, 2, 0);
    site.kase.SetVisible(true, kKindSlideFace, 0);
    qv::SectionScene scene;
    scene.list = &site.list;
    scene.kase = &site.kase;
    ViewInf vi;
    qv::RecordingDC dc(viewtest::Screen());
    qv::PaintSection(&dc, vi, scene, {800, 600}, {});
    std::vector<std::vector<qv::Point>> dashed;
    for (const DrawRecord& r : dc.Records())
      if (r.op == DrawOp::Polyline && r.pen().style == qv::PenStyle::Dash &&
          r.pen().colour == qv::Rgb(255, 0, 0))
        dashed.push_back(r.points);
    return std::make_pair(dashed, vi);
  };
  CSpSlideFace::stretchTypeTail = 2;
  CSpSlideFace::stretchAngleTail = 30;
  const auto [dashed, vi] = draw({{14, 8}, {30, 5}, {48, 20}});
  ASSERT_EQ(dashed.size(), 1u);
  ASSERT_EQ(dashed[0].size(), 2u);
  EXPECT_EQ(dashed[0].front(), vi.LPtoDP(14, 8));
  EXPECT_EQ(dashed[0].back(), vi.LPtoDP(14 - 2 / std::tan(30 * qv::kPi / 180), 10));
  EXPECT_TRUE(draw({{6, 10}, {30, 5}, {48, 20}}).first.empty());
  CSpSlideFace::stretchTypeTail = 0;
  CSpSlideFace::stretchAngleTail = 0;
}

}  // namespace
