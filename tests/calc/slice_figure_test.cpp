// The slice-division and effective-resistance diagram on the recording DC.
#include <gtest/gtest.h>

#include <memory>

#include "calc/case_calculation.h"
#include "calc/slice_figure.h"
#include "calc_site.h"
#include "lib/base/recording_dc.h"
#include "lib/engine/slice_list.h"
#include "lib/sitemodel/unit_filter.h"

namespace {

TEST(SliceFigureScale, StepsAndDecimals) {
  struct Row {
    double range;
    int div;
    double step;
  };
  const Row rows[] = {{25.74, 8, 2}, {8.14, 8, 1},    {0.1, 8, 0.01},  {0.3, 5, 0.05},   {0.5, 5, 0.05},
                      {1.0, 5, 0.1}, {1e5, 5, 10000}, {2e5, 5, 20000}, {5e5, 5, 100000}, {2e6, 2, 1e6}};
  for (const Row& r : rows) EXPECT_DOUBLE_EQ(CSliceFigure::StepFor(r.range, r.div), r.step) << r.range;
  EXPECT_EQ(CSliceFigure::DecimalsOf(2), 0);
  EXPECT_EQ(CSliceFigure::DecimalsOf(0.02), 2);
  EXPECT_EQ(CSliceFigure::DecimalsOf(0.5), 1);
  EXPECT_EQ(CSliceFigure::DecimalsOf(1e-30), 0);
}

TEST(SliceFigureScale, RuAxisStartsAtZeroUnlessRuIsClearlyNegative) {
  struct Row {
    double min, max, top, bottom;
  };
  const Row rows[] = {{-0.00005, 10, 11.000005, 0},
                      {-0.01, 10, 11.001, -0.01 - 1.001},
                      {0, 50, 55, 0},
                      {-20, -5, -3.5, -21.5}};
  for (const Row& r : rows) {
    double top = 0, bottom = 0;
    CSliceFigure::RuLimits(r.min, r.max, &top, &bottom);
    EXPECT_NEAR(top, r.top, 1e-9) << r.min;
    EXPECT_NEAR(bottom, r.bottom, 1e-9) << r.min;
  }
}

class SliceFigureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CUnitFilter::ResetDefaults();
    kase = site.AddCase("A");
    kase->m_dPlanFsN = 1.2;
  }
  calctest::Sites site;
  CCase* kase = nullptr;
};

TEST_F(SliceFigureTest, ScreenDrawingHasBothDiagramsAndOneRuMarkerPerSliceEdge) {
  const qv::CaseCalculation calc(&site.list, *kase, qv::CaseCalculation::OwnSurface{});
  qv::RecordingDC dc;
  CSliceFigure fig;
  fig.SetTarget(qv::Rect{10, 20, 610, 820}, &dc);
  ASSERT_TRUE(fig.Draw(calc));
  const CSliceList& slices = calc.Slices();

  for (const char* t : {"スライス分割図", "有効抵抗力図", "X(m)", "Y(m)", "Ru(kN/m)"})
    EXPECT_NE(dc.FindText(t), nullptr) << t;
  // The target frame, then one marker per slice and the start point.
  const auto rects = dc.Find(qv::DrawOp::Rectangle);
  ASSERT_EQ(static_cast<int>(rects.size()), 1 + slices.GetSize() + 1);
  EXPECT_EQ(rects[0]->points[0], (qv::Point{10, 20}));
  for (std::size_t i = 1; i < rects.size(); ++i) {
    EXPECT_EQ(rects[i]->Bounds().Width(), 4);
    EXPECT_GT(rects[i]->points[0].y, 20 + 800 / 2 - 10) << "markers are in the lower half";
  }
  // The fixture's surface is one arc: drawn as an arc, not as chords.
  EXPECT_EQ(dc.Count(qv::DrawOp::Arc), 1u);
  // Nothing leaves the target.
  for (const auto* r : dc.Drawings())
    if (r->op == qv::DrawOp::Line) {
      EXPECT_GE(r->Bounds().left, 10 - 1);
      EXPECT_LE(r->Bounds().right, 610);
    }
  EXPECT_TRUE(isvalids(fig.GetPr()));
  EXPECT_LT(fig.GetRuBottom(), fig.GetRuTop());
  // The seismic flag of the case is put back.
  EXPECT_EQ(kase->m_bQuake, 0);
}

// The figure shows the normal state of the calculation it is given: a
// seismic case draws what the same case draws without the earthquake, and
// drawing slices nothing and changes neither the case nor its calculation.
TEST_F(SliceFigureTest, ASeismicCaseDrawsItsNormalStateFromItsCalculation) {
  const auto draw = [&](int quake, double* fs, double* pr) {
    kase->m_bQuake = quake;
    kase->m_dKh = 0.15;
    kase->m_dPlanFsE = 1.0;
    const qv::CaseCalculation calc(&site.list, *kase, qv::CaseCalculation::OwnSurface{});
    EXPECT_EQ(isvalids(calc.fsE), quake == 1);
    const double fsE = calc.fsE, totalS = calc.Slices().GetTotalS();
    auto dc = std::make_unique<qv::RecordingDC>();
    CSliceFigure fig;
    fig.SetTarget(qv::Rect{0, 0, 800, 900}, dc.get());
    const long before = CSliceList::SlicingCount();
    EXPECT_TRUE(fig.Draw(calc));
    EXPECT_EQ(CSliceList::SlicingCount(), before);
    EXPECT_EQ(kase->m_bQuake, quake);
    EXPECT_EQ(fig.GetFs(), calc.fsN);
    EXPECT_EQ(fig.GetPr(), calc.PairedPr(false));
    EXPECT_EQ(calc.fsE, fsE);
    EXPECT_EQ(calc.Slices().GetTotalS(), totalS);
    *fs = fig.GetFs();
    *pr = fig.GetPr();
    return dc;
  };
  double fs0 = 0, pr0 = 0, fs1 = 0, pr1 = 0;
  const auto normal = draw(0, &fs0, &pr0);
  const auto seismic = draw(1, &fs1, &pr1);
  EXPECT_EQ(fs1, fs0);
  EXPECT_EQ(pr1, pr0);
  ASSERT_EQ(seismic->Drawings().size(), normal->Drawings().size());
  for (std::size_t i = 0; i < normal->Drawings().size(); ++i) {
    EXPECT_EQ(seismic->Drawings()[i]->op, normal->Drawings()[i]->op) << i;
    EXPECT_EQ(seismic->Drawings()[i]->points, normal->Drawings()[i]->points) << i;
  }
}

TEST_F(SliceFigureTest, PrintedPagesUseThePrintStyle) {
  const qv::CaseCalculation calc(&site.list, *kase, qv::CaseCalculation::OwnSurface{});
  qv::RecordingDC dc(qv::DeviceCaps{600, 600, {4800, 6800}}, true);
  dc.SetMapMode(qv::MapMode::LoMetric);
  CSliceFigure fig;
  fig.SetTarget(qv::Rect{100, -100, 1900, -2700}, &dc);
  ASSERT_TRUE(fig.Draw(calc));
  const qv::DrawRecord* title = dc.FindText("スライス分割図");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->font().height, 240);
  const auto rects = dc.Find(qv::DrawOp::Rectangle);
  ASSERT_FALSE(rects.empty());
  EXPECT_EQ(rects[0]->Bounds().Width(), 70);  // markers only, no frame
  // y up: the Ru diagram lies below the slice diagram, at smaller y.
  EXPECT_LT(dc.FindText("有効抵抗力図")->points[0].y, title->points[0].y);
}

TEST_F(SliceFigureTest, ACrackSliceDrawsItsTopAndItsOuterSideOnly) {
  const int k = 3;
  // Vertical lines at the mapped right edge of slice k (its Ru marker),
  // the crack range set by hand on a calculation's slices and calculated.
  const auto linesAtRightEdge = [&](bool crack) {
    qv::CaseCalculation calc(&site.list, *kase, qv::CaseCalculation::OwnSurface{}, true);
    CSliceList& slices = calc.MutableSlices();
    EXPECT_EQ(calc.SliceCode(), 0);
    EXPECT_TRUE(slices.IsRightUpper());
    slices.m_bCrack = crack;
    slices.m_nCrackFirst = slices.m_nCrackLast = crack ? k : -1;
    calc.Recalculate();
    qv::RecordingDC dc;
    CSliceFigure fig;
    fig.SetTarget(qv::Rect{0, 0, 800, 900}, &dc);
    EXPECT_TRUE(fig.Draw(calc));
    const auto markers = dc.Find(qv::DrawOp::Rectangle);  // frame, start, then slice by slice
    const int x = markers.at(static_cast<std::size_t>(k + 2))->Bounds().CenterPoint().x;
    return dc.CountIf([&](const qv::DrawRecord& r) {
      return r.op == qv::DrawOp::Line && r.points[0].x == x && r.points[1].x == x &&
             r.points[0].y != r.points[1].y;
    });
  };
  const std::size_t plain = linesAtRightEdge(false);
  const std::size_t cracked = linesAtRightEdge(true);
  EXPECT_EQ(plain - cracked, 1u);  // only the neighbour's left side remains
}

TEST_F(SliceFigureTest, NothingToScaleDrawsNothing) {
  qv::RecordingDC dc;
  CSliceFigure fig;
  fig.SetTarget(qv::Rect{0, 0, 400, 400}, &dc);
  const qv::CaseCalculation withoutSite(nullptr, *kase, qv::CaseCalculation::OwnSurface{});
  EXPECT_FALSE(fig.Draw(withoutSite));
  kase->SetInActiveAll(kKindSlideFace);
  const qv::CaseCalculation withoutSurface(&site.list, *kase, qv::CaseCalculation::OwnSurface{});
  EXPECT_FALSE(fig.Draw(withoutSurface));
  EXPECT_TRUE(dc.Drawings().empty());
}

}  // namespace
