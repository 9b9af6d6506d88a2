// What the section view shows of a study's chosen row: the outlines of the
// row's bodies (their areas are the row's volumes), the slip surface
// carried to the new ground, drawn over the site while shown and gone once
// hidden.

#include <gtest/gtest.h>

#include <cmath>

#include "lib/base/recording_dc.h"
#include "lib/engine/slice_list.h"
#include "lib/planning/earthwork/earthwork_step.h"
#include "lib/planning/earthwork/soil_site.h"
#include "lib/planning/earthwork/earthwork_designs.h"
#include "lib/planning/road/road_cutfill.h"
#include "lib/planning/road/road_form.h"
#include "lib/planning/step_picture.h"
#include "lib/planning/study_forms.h"
#include "lib/planning/taisakukou.h"
#include "lib/sitemodel/view_inf.h"
#include "lib/planning/earthwork/earthwork_state.h"
#include "lib/planning/road/road_state.h"

namespace {

using qv::DrawOp;
using qv::StepPicture;
using qv::earthwork::testing::kSlip;
using qv::earthwork::testing::kSlope;
using qv::earthwork::testing::SoilSite;

double Area(const std::vector<StepPicture::Polyline>& outlines) {
  double sum = 0;
  for (const auto& l : outlines) {
    double a = 0;
    for (std::size_t i = 0; i < l.size(); ++i) {
      const qv::Pt& p = l[i];
      const qv::Pt& q = l[(i + 1) % l.size()];
      a += p.x * q.y - q.x * p.y;
    }
    sum += std::abs(a) / 2;
  }
  return sum;
}

class StepPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CSliceList::m_bEnRegDist = 0;
    CCase::SetGanmaW(9.81);
    site.SetPolyline(kSlip);
    t.m_pCase = &site.kase;
    vi.m_szArea = {800, 600};
    vi.m_ptRef = {400, 300};
    vi.SetExtents(0, 0, 40, 30);
    vi.CalcScale();
  }
  void TearDown() override {
    CSliceList::m_bEnRegDist = savedOn;
    CSliceList::m_regDist = savedWidth;
  }
  const int savedOn = CSliceList::m_bEnRegDist;
  const double savedWidth = CSliceList::m_regDist;
  SoilSite site{kSlope};
  CTaisakukou t;
  ViewInf vi;
};

void SetParam(CBenchParam& p, double start, double end, double step) {
  p.m_dStart = start, p.m_dEnd = end, p.m_dStep = step;
  p.m_dN = 1, p.m_dHeight = 2, p.m_dLevel = 17, p.m_dWidth = 3;
  p.m_dBermLength = 0, p.m_dBermRatio = 0;
  p.m_dPointX = 34, p.m_dPointY = 20;
}

// Each row shows its own body (the outline's area is that row's volume) and
// the slip surface; the picture is drawn over the view while shown and
// nothing is drawn once hidden.
TEST_F(StepPictureTest, ChosenRowOfTheSoilRemovalIsDrawnUntilHidden) {
  t.SetMode(CTaisakukou::kSoilRemoval);
  auto form = qv::MakeStudyForm(CTaisakukou::kSoilRemoval, t, &site.list);
  Earthwork(t).m_haido.m_nMethod = 0;
  SetParam(Earthwork(t).m_haido.m_param[0], 17, 18.5, 0.75);
  std::string why;
  ASSERT_TRUE(form->Calculate(&why)) << why;
  const auto& rows = Earthwork(t).m_haido.m_param[0].m_rows;
  ASSERT_EQ(rows.size(), 3u);
  for (int i : {0, 2}) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(qv::ShowStudyRow(t, *form, i));
    EXPECT_EQ(t.m_bDrawing, 1);
    EXPECT_TRUE(t.DrawsOverSite());
    const StepPicture& p = *t.m_stepPicture;
    EXPECT_TRUE(p.fills.empty());
    EXPECT_NEAR(Area(p.cuts), rows[static_cast<std::size_t>(i)]->m_dVolume, 1e-9);
    // A cut leaves the surface as it was: it still starts at the toe.
    ASSERT_EQ(p.slip.size(), 1u);
    EXPECT_NEAR(p.slip[0].front().x, 4, 1e-9);
    EXPECT_NEAR(p.slip[0].front().y, 10, 1e-9);

    qv::RecordingDC dc;
    t.Draw(&dc, &vi);
    const auto lines = dc.Find(DrawOp::Polyline);
    ASSERT_EQ(lines.size(), p.cuts.size() + p.slip.size());
    // The cut outline, closed, in the view's transform.
    const auto& outline = lines.front()->points;
    ASSERT_EQ(outline.size(), p.cuts[0].size() + 1);
    EXPECT_EQ(outline.front(), vi.LPtoDP(p.cuts[0].front()));
    EXPECT_EQ(outline.back(), outline.front());
    EXPECT_EQ(lines.back()->points.back(), vi.LPtoDP(p.slip[0].back()));
  }
  qv::HideStudyRow(t);
  EXPECT_EQ(t.m_bDrawing, 0);
  EXPECT_FALSE(t.DrawsOverSite());
  qv::RecordingDC after;
  t.Draw(&after, &vi);
  EXPECT_TRUE(after.Drawings().empty());
  // A row that does not exist shows nothing.
  EXPECT_FALSE(qv::ShowStudyRow(t, *form, 7));
  EXPECT_EQ(t.m_bDrawing, 0);
}

// A counterweight fill shows the fill's outline, and the slip surface leaves
// the buried toe for the new ground (treatment 1: 30° from the horizontal).
TEST_F(StepPictureTest, CounterweightFillShowsTheFillAndTheCarriedSurface) {
  CMoridoData& d = Earthwork(t).m_morido;
  d.m_pCase = &site.kase;
  d.m_nMethod = 0;
  d.m_dGammaT = 19, d.m_dC = 5, d.m_dPhi = 30;
  d.m_nToe = 1, d.m_dToeAngle = 30;
  CBenchParam& p = d.m_param[0];
  p.m_dStart = 11, p.m_dEnd = 12, p.m_dStep = 1;
  p.m_dN = 1.5, p.m_dHeight = 5, p.m_dWidth = 3, p.m_dBermLength = 0, p.m_dBermRatio = 0;
  p.m_dPointX = 2, p.m_dPointY = 10;
  std::string why;
  ASSERT_TRUE(RunMoridoStudy(d, &site.list, &why)) << why;
  ASSERT_EQ(p.m_rows.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    qv::earthwork::EarthworkOutcome o;
    ASSERT_TRUE(EarthworkRowOutcome(d, i, &site.list, &o, &why)) << why;
    const StepPicture pic = qv::PictureOf(o);
    EXPECT_TRUE(pic.cuts.empty());
    EXPECT_NEAR(Area(pic.fills), p.m_rows[static_cast<std::size_t>(i)]->m_dVolume, 1e-9);
    ASSERT_FALSE(pic.slip.empty());
    // The surface now reaches the fill's top, above the old toe at 10.
    const qv::Pt start = pic.slip.front().front();
    EXPECT_NEAR(start.y, qv::earthwork::LineY(o.newGround, start.x), 1e-6);
    EXPECT_GT(start.y, 10 + 1e-6);
  }
}

// The road's picture: both bodies of a road half in cut, half in fill, their
// areas the row's volumes; a row without a road has no picture.
TEST_F(StepPictureTest, RoadRowShowsItsCutAndFill) {
  CKiriMoriData& d = Road(t).m_kiriMori;
  d.m_pCase = &site.kase;
  for (int side = 0; side < 2; ++side) {
    d.m_slopes[CKiriMoriData::SlopeIndex(0, side, 0)] = {1, 10, 0, 0, 1, 0};
    d.m_slopes[CKiriMoriData::SlopeIndex(1, side, 0)] = {1.5, 10, 0, 0, 1, 0};
    for (auto& c : d.m_centre) c.m_dLength[side] = 3, c.m_dRatio[side] = 0;
  }
  d.m_dFillGammaT = 19, d.m_dFillC = 5, d.m_dFillPhi = 30;
  d.m_nMethod = 0;
  d.m_centre[0].m_dFixed = 15;  // across the 1:1 slope from 10 to 20
  d.m_centre[0].m_dRange[0] = 15, d.m_centre[0].m_dRange[1] = 15, d.m_centre[0].m_dRange[2] = 1;
  qv::RoadForm form(t, &site.list, {});
  std::string why;
  ASSERT_TRUE(form.Calculate(&why)) << why;
  const CKiriMoriRow& row = *d.m_rows[0].at(0);
  ASSERT_GT(row.m_dCut, 0);
  ASSERT_GT(row.m_dFill, 0);
  StepPicture pic;
  ASSERT_TRUE(form.RowPicture(0, &pic, &why)) << why;
  EXPECT_NEAR(Area(pic.cuts), row.m_dCut, 1e-9);
  EXPECT_NEAR(Area(pic.fills), row.m_dFill, 1e-9);
  EXPECT_FALSE(pic.slip.empty());
  EXPECT_FALSE(form.RowPicture(1, &pic, &why));
}

}  // namespace
