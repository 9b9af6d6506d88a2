// The site drawn as a case sees it, recorded on a RecordingDC.

#include <gtest/gtest.h>

#include <algorithm>

#include "lib/base/recording_dc.h"
#include "lib/sitemodel/view_inf.h"
#include "site_fixture.h"

namespace {

ViewInf MakeView() {
  ViewInf vi;
  vi.SetExtents(-5, -10, 60, 40);
  vi.m_dScale = 10;
  return vi;
}

bool HasText(const qv::RecordingDC& dc, const std::string& t) {
  auto texts = dc.Texts();
  return std::find(texts.begin(), texts.end(), t) != texts.end();
}

TEST(SiteDraw, CaseShowsOnlyItsVisibleShapesActiveOnesWider) {
  auto site = sitetest::MakeSite();
  CCase c = sitetest::MakeCase(*site);  // terrain visible and active
  ViewInf vi = MakeView();
  qv::RecordingDC dc;
  site->Draw(&dc, &vi, &c);
  // The stratum of the active terrain is filled with its colour and named.
  auto fills = dc.FindIf([](const qv::DrawRecord& r) {
    return r.op == qv::DrawOp::PolyPolygon && r.brush.colour == qv::Rgb(0x99, 0x66, 0x33);
  });
  EXPECT_EQ(fills.size(), 1u);
  EXPECT_TRUE(HasText(dc, "粘性土"));
  // Only the terrain line is visible in the case, drawn with the active pen.
  auto lines = dc.Find(qv::DrawOp::Polyline);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]->pen().width, 2);
  EXPECT_EQ(lines[0]->points.size(), 4u);
  EXPECT_FALSE(HasText(dc, "B-1"));
}

TEST(SiteDraw, InputScreenDrawsWhatItsBoxesSayAndHighlightsTheEditableShape) {
  auto site = sitetest::MakeSite();
  site->SetEditable(kKindWaterLevel, 0);
  site->SetHilight(true);
  // Points 0, 1 and 2 make one arc.
  static_cast<CSpSlideFace*>(site->GetShape(kKindSlideFace, 0))->SetStyle(0, 1);
  CCase input;
  input.Init(site.get());
  input.m_nInputScreen = 1;
  ViewInf vi = MakeView();
  {
    // Every box unticked: only the stratum lines, which have no box there.
    qv::RecordingDC none;
    site->Draw(&none, &vi, &input);
    EXPECT_FALSE(HasText(none, "B-1"));
    EXPECT_EQ(none.Find(qv::DrawOp::Polyline).size(), 1u);
  }
  for (int k = 0; k < kShapeKindCount; ++k) input.SetVisible(true, k, -1);
  qv::RecordingDC dc;
  site->Draw(&dc, &vi, &input);
  EXPECT_TRUE(HasText(dc, "B-1"));
  auto red = dc.FindIf([](const qv::DrawRecord& r) {
    return r.op == qv::DrawOp::Polyline && r.pen().colour == qv::Rgb(255, 0, 0);
  });
  ASSERT_EQ(red.size(), 1u);
  EXPECT_EQ(red[0]->points.size(), 2u);  // the water level
  // The slip surface's arc section is drawn as a fine polyline.
  auto many =
      dc.FindIf([](const qv::DrawRecord& r) { return r.op == qv::DrawOp::Polyline && r.points.size() > 10; });
  EXPECT_EQ(many.size(), 1u);
  // Nothing is drawn without a DC or view.
  site->Draw(nullptr, &vi, &input);
  site->Draw(&dc, nullptr, &input);
}

TEST(SiteDraw, ABoringShowsItsHoleLayersSlipSurfaceWaterAndName) {
  auto site = sitetest::MakeSite();
  auto* boring = static_cast<CSpBoring*>(site->GetShape(kKindBoring, 0));
  boring->m_dValues[1] = 3.0;   // water level depth
  boring->m_dValues[2] = 12.0;  // slip-surface depth
  boring->m_dValues[4] = 9.0;   // a second stratum boundary
  ViewInf vi = MakeView();
  qv::RecordingDC dc;
  boring->Draw(&dc, &vi, false, false);
  // The hole from the collar (10) down the drilled depth (25).
  auto holes = dc.Find(qv::DrawOp::Rectangle);
  ASSERT_EQ(holes.size(), 1u);
  const qv::Rect hole =
      qv::Rect{holes[0]->points[0].x, holes[0]->points[0].y, holes[0]->points[1].x, holes[0]->points[1].y}
          .Normalized();
  EXPECT_NEAR(hole.top, vi.LPtoDP(30, 10).y, 1);
  EXPECT_NEAR(hole.bottom, vi.LPtoDP(30, -15).y, 1);
  // Two boundary ticks and the slip-surface bar (red, with two heads).
  auto atDepth = [&](double d) {
    const int y = vi.LPtoDP(30, 10 - d).y;
    return dc.FindIf([y](const qv::DrawRecord& r) {
      return r.op == qv::DrawOp::Line && r.points.size() == 2 && r.points[0].y == y && r.points[1].y == y;
    });
  };
  EXPECT_EQ(atDepth(4.5).size(), 1u);
  EXPECT_EQ(atDepth(9.0).size(), 1u);
  auto slip = atDepth(12.0);
  ASSERT_EQ(slip.size(), 1u);
  EXPECT_EQ(slip[0]->pen().colour, qv::Rgb(220, 0, 0));
  // The water mark: a blue filled triangle at the water depth.
  auto water = dc.FindIf([](const qv::DrawRecord& r) {
    return r.op == qv::DrawOp::PolyPolygon && r.brush.colour == qv::Rgb(0, 64, 255);
  });
  ASSERT_EQ(water.size(), 1u);
  EXPECT_EQ(water[0]->points[0].y, vi.LPtoDP(30, 7).y);
  EXPECT_TRUE(HasText(dc, "B-1"));
  // Without a collar elevation nothing is drawn.
  boring->m_dValues[0] = qv::kNoValue;
  qv::RecordingDC none;
  boring->Draw(&none, &vi, false, false);
  EXPECT_TRUE(none.Drawings().empty());
}

}  // namespace
