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

TEST(SiteDraw, InputScreenShowsEverythingAndHighlightsTheEditableShape) {
  auto site = sitetest::MakeSite();
  site->SetEditable(kKindWaterLevel, 0);
  site->SetHilight(true);
  // Points 0, 1 and 2 make one arc.
  static_cast<CSpSlideFace*>(site->GetShape(kKindSlideFace, 0))->SetStyle(0, 1);
  CCase input;
  input.Init(site.get());
  input.m_nInputScreen = 1;
  ViewInf vi = MakeView();
  qv::RecordingDC dc;
  site->Draw(&dc, &vi, &input);
  EXPECT_TRUE(HasText(dc, "B-1"));
  auto red = dc.FindIf([](const qv::DrawRecord& r) {
    return r.op == qv::DrawOp::Polyline && r.pen().colour == qv::Rgb(255, 0, 0);
  });
  ASSERT_EQ(red.size(), 1u);
  EXPECT_EQ(red[0]->points.size(), 2u);  // the water level
  // The slip surface's arc section is drawn as a fine polyline.
  auto many = dc.FindIf([](const qv::DrawRecord& r) {
    return r.op == qv::DrawOp::Polyline && r.points.size() > 10;
  });
  EXPECT_EQ(many.size(), 1u);
  // Nothing is drawn without a DC or view.
  site->Draw(nullptr, &vi, &input);
  site->Draw(&dc, nullptr, &input);
}

}  // namespace
