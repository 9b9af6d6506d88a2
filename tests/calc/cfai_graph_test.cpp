// The C – tan φ graph: back-analysis of one case, the lines of the set, the
// admissible area and the drawing on the recording backend.
#include <gtest/gtest.h>

#include <cmath>

#include "calc/cfai_graph.h"
#include "calc_site.h"
#include "lib/base/recording_dc.h"
#include "lib/engine/calc_driver.h"
#include "lib/engine/slice_list.h"
#include "lib/sitemodel/cfai.h"
#include "lib/sitemodel/unit_filter.h"

namespace qv {
namespace {

// Tests the graph of C against tan φ by feeding its points back into the engine and by reading the
// drawing calls a recording device keeps. A case is first back-analysed, which leaves the two axis
// intercepts of its line in the case; building the graph then turns a set of such cases into lines
// and an admissible area. The graph must be bound to the site model by CreateFromCases before any
// back-analysis. The drawing tests reuse this fixture and set the target rectangle before they
// draw.
class CFaiGraphTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // These settings are static and outlive a test, so they are set again for each one.
    CUnitFilter::ResetDefaults();
    CUnitFilter::EnableRoundValue(0);
    site.SetCircle(30, 32, 26, 0);  // back-calculated strength on the whole surface
  }
  // Fs of the case with the back-analysed layer given (c, tan φ).
  double FsWith(CCase* c, double C, double tanPhi) {
    // Works on a copy, so trying a strength leaves the case and its intercepts as they were.
    CCase k(*c);
    k.m_dStrengthC = C;
    // The case holds φ in degrees while the graph works in tan φ: a tan φ of 1.0 becomes 45.
    k.m_dStrengthPhi = std::atan(tanPhi) * 180 / 3.1415926536;
    CCalcDriver d;
    d.CreateCalc(&k);
    d.SetDataPtr(&k, &site.list);
    double fs, fse, pr, pre;
    d.KeisanFsPr(&fs, &fse, &pr, &pre, NO_VALUE, NO_VALUE, nullptr);
    return fs;
  }
  // A choice of 0 admits the side below the line, 1 the side above it. The graph must already be
  // bound to the site.
  CCase* BackAnalysed(const std::string& name, int type, double fs, int choice = 0) {
    CCase* c = site.AddCase(name, type);
    c->m_dAssumedFs = fs;
    c->m_nFsRelation = choice;
    EXPECT_TRUE(graph.BackCalcCase(c));
    return c;
  }
  void Build(std::initializer_list<CCase*> set) {
    CCaseArray arr;
    for (CCase* c : set) arr.Add(c);
    graph.CreateFromCases(&arr, &site.list);
  }

  calctest::Sites site;
  CCFaiGraph graph;
};

TEST_F(CFaiGraphTest, EveryPointOfAFelleniusLineGivesTheAssumedSafetyFactor) {
  graph.CreateFromCases(nullptr, &site.list);  // binds the site model
  CCase* c = BackAnalysed("F", 0, 1.0);
  ASSERT_GT(c->m_dRevC, 0);
  ASSERT_GT(c->m_dRevTanPhi, 0);
  // Walks the line from end to end: share 0 is the full C with no friction, 0.3 leaves 70 % of C,
  // and 1 is friction alone.
  for (double share : {0.0, 0.3, 0.75, 1.0}) {
    int ok = 0;
    const double C = c->m_dRevC * (1 - share);
    const double t = graph.CalcTanPhiFromC(c, 1.0, C, &ok);
    EXPECT_EQ(ok, 1);
    EXPECT_NEAR(FsWith(c, C, t), 1.0, 1e-6) << share;
  }
  int ok = 1;  // beyond the line's ends the value is clamped and flagged
  // Twice the C intercept would need a negative tan φ, so the result stops at 0.
  EXPECT_EQ(graph.CalcTanPhiFromC(c, 1.0, 2 * c->m_dRevC, &ok), 0);
  EXPECT_EQ(ok, 0);
  EXPECT_DOUBLE_EQ(graph.CalcCFromTanPhi(c, 1.0, -0.1, &ok), c->m_dRevC);
}

TEST_F(CFaiGraphTest, BishopLineIsCurvedAndItsInnerPointsKeepTheAssumedFactor) {
  graph.CreateFromCases(nullptr, &site.list);
  CCase* b = BackAnalysed("B", 4, 1.05);
  // Counted after the back-analysis, so that only the slicing done by Build is measured.
  const long slicings = CSliceList::SlicingCount();
  Build({b});
  EXPECT_EQ(CSliceList::SlicingCount() - slicings, 1);  // the five inner points read one slicing
  ASSERT_EQ(graph.GetLines()->GetSize(), 1);
  const CShape& line = *graph.GetLines()->GetAt(0);
  // Two end points on the axes plus the five inner points.
  ASSERT_EQ(line.GetSize(), 7);
  double offLine = 0;
  for (int i = 1; i < 6; ++i) {
    const CDPoint& p = *line.GetAt(i);
    EXPECT_NEAR(FsWith(b, p.y, p.x), 1.05, 1e-4) << i;
    // Compares C with the straight line between the intercepts at the same tan φ; x is tan φ and y
    // is C.
    offLine = std::max(offLine, std::fabs(p.y - b->m_dRevC * (1 - p.x / b->m_dRevTanPhi)));
  }
  EXPECT_GT(offLine, 1e-3 * b->m_dRevC);  // not the straight Fellenius line
}

TEST_F(CFaiGraphTest, AdmissibleAreaLiesOnTheChosenSideOfEveryLine) {
  graph.CreateFromCases(nullptr, &site.list);
  CCase* low = BackAnalysed("lower", 0, 1.0, 0);   // Fs ≦ 1.0: below its line
  CCase* high = BackAnalysed("upper", 0, 0.9, 1);  // Fs > 0.9: above its line
  Build({low, high});
  ASSERT_NE(graph.GetArea(), nullptr);
  const CDPoint in = graph.GetArea()->CalcInnerPoint();
  // The straight line through both intercepts is exact here, as both cases are of type 0.
  auto lineC = [](const CCase* c, double t) { return c->m_dRevC * (1 - t / c->m_dRevTanPhi); };
  EXPECT_LT(in.y, lineC(low, in.x));
  EXPECT_GT(in.y, lineC(high, in.x));

  high->m_dAssumedFs = 1.1;  // Fs > 1.1 and Fs ≦ 1.0 leave nothing
  // The intercepts belong to the old factor until the case is back-analysed again, so this must
  // come before Build.
  graph.BackCalcCase(high);
  Build({low, high});
  EXPECT_EQ(graph.GetArea(), nullptr);
  EXPECT_EQ(graph.GetLines()->GetSize(), 2);
}

// The step depends on the axis as well as the target: 50 gives 50 on the C axis but 1.0 on the
// other. It can also exceed the target, as 0.1 on the C axis gives 1.0.
TEST(CFaiGraphStep, TickStepsFollowTheTable) {
  const struct {
    double target;
    bool cAxis;
    double step;
  } cases[] = {{0.088, true, 0.05}, {0.1, true, 1.0}, {0.3, false, 0.2}, {7, true, 5},
               {50, true, 50},      {50, false, 1.0}, {60, false, 50}};
  for (auto& k : cases) EXPECT_DOUBLE_EQ(CCFaiGraph::TickStep(k.target, k.cAxis), k.step) << k.target;
}

// Drawing: a graph with two lines, an area and an adopted point.
class CFaiGraphDrawTest : public CFaiGraphTest {
 protected:
  void Prepare() {
    graph.CreateFromCases(nullptr, &site.list);
    // A braced list is evaluated from left to right, so "a" is added to the site before "b".
    Build({BackAnalysed("a", 0, 1.0, 0), BackAnalysed("b", 0, 0.9, 1)});
  }
  static bool Inside(const Rect& plot, Point p) {
    // With y pointing up, top is the larger number, -20000 against -26000, and the comparisons
    // below would fail without normalising.
    const Rect n = plot.Normalized();
    return p.x >= n.left && p.x <= n.right && p.y >= n.top && p.y <= n.bottom;
  }
};

TEST_F(CFaiGraphDrawTest, ScreenDrawsAreaLinesAndAdoptedPointInTheirStyles) {
  Prepare();
  RecordingDC dc;
  graph.SetTarget(&dc, Rect{0, 0, 400, 300}, 1);
  // Half of each maximum puts the adopted point well inside the plot.
  graph.SetAdoptedPoint(graph.GetMaxC() / 2, graph.GetMaxTanPhi() / 2);
  graph.Draw();
  const auto area = dc.Find(DrawOp::PolyPolygon);
  ASSERT_EQ(area.size(), 1u);
  EXPECT_EQ(area[0]->brush.colour, Rgb(255, 255, 0));
  EXPECT_EQ(dc.Count(DrawOp::Polyline), 2u);
  // The pen width tells the adopted lines from the axes and ticks: 2 on the screen, 10 on the
  // printed page.
  const auto adopted =
      dc.FindIf([](const DrawRecord& r) { return r.op == DrawOp::Line && r.pen().width == 2; });
  ASSERT_EQ(adopted.size(), 2u);
  EXPECT_EQ(adopted[0]->pen().colour, Rgb(0, 0, 255));
  // The second line drops from the adopted point to the lower edge of the plot.
  EXPECT_EQ(adopted[1]->points[1].y, graph.GetPlotRect().bottom);
  EXPECT_NE(dc.FindText("C(kN/m2)"), nullptr);
  EXPECT_NE(dc.FindText("tanφ"), nullptr);
  EXPECT_EQ(dc.FindText("ができません"), nullptr);
  EXPECT_EQ(dc.State().pen, Pen{});  // everything selected is put back
}

TEST_F(CFaiGraphDrawTest, PrintedPageUsesGreyAreaAndWideBlackAdoptedLines) {
  Prepare();
  RecordingDC dc(DeviceCaps{}, true);
  dc.SetMapMode(MapMode::LoMetric);
  graph.SetTarget(&dc, Rect{1000, -20000, 9000, -26000}, 1);
  graph.SetAdoptedPoint(graph.GetMaxC() / 2, graph.GetMaxTanPhi() / 2);
  graph.Draw();
  const auto area = dc.Find(DrawOp::PolyPolygon);
  ASSERT_EQ(area.size(), 1u);
  EXPECT_EQ(area[0]->brush.colour, Rgb(210, 210, 210));
  const auto adopted =
      dc.FindIf([](const DrawRecord& r) { return r.op == DrawOp::Line && r.pen().width == 10; });
  ASSERT_EQ(adopted.size(), 2u);
  EXPECT_EQ(adopted[0]->pen().colour, kBlack);
  EXPECT_EQ(dc.FindText("C(kN/m2)")->font().height, 200);
}

TEST_F(CFaiGraphDrawTest, CannotBackAnalyseNoteStaysInsideThePlotInEveryMapping) {
  Prepare();
  for (MapMode mode : {MapMode::Text, MapMode::LoMetric}) {
    RecordingDC dc;
    dc.SetMapMode(mode);
    // A rectangle away from the origin, as on a printed page (y up in LoMetric).
    const Rect r = mode == MapMode::Text ? Rect{1000, 1000, 1400, 1300} : Rect{1000, -20000, 9000, -26000};
    graph.SetTarget(&dc, r, 0);
    // Negative values mark the pair as invalid, which brings up the note that the other drawing
    // test expects to be absent.
    graph.SetValid(-1, -1);
    graph.Draw();
    for (const char* text : {" C,φ逆計算 ", "ができません"}) {
      const DrawRecord* rec = dc.FindText(text);
      ASSERT_NE(rec, nullptr) << text;
      // Only the point where the text is placed is checked, not the extent of the text.
      EXPECT_TRUE(Inside(graph.GetPlotRect(), rec->points[0])) << text << " mode " << int(mode);
    }
    if (mode == MapMode::LoMetric) {
      const auto lines =
          dc.FindIf([](const DrawRecord& r) { return r.op == DrawOp::Line && r.pen().width == 10; });
      EXPECT_TRUE(lines.empty());                          // no adopted pair set
      EXPECT_EQ(dc.Find(DrawOp::PolyPolygon).size(), 0u);  // area option 0
    }
  }
}

TEST_F(CFaiGraphDrawTest, ZeroMaximaDrawOnlyTheAxes) {
  CCase* flat = site.AddCase("flat", 0);
  // Zero intercepts are written directly, without a back-analysis. Both maxima are then 0, which
  // leaves no range to scale by, and drawing must still finish with the frame.
  flat->m_dRevC = 0;
  flat->m_dRevTanPhi = 0;
  graph.CreateFromCases(nullptr, &site.list);
  Build({flat});
  RecordingDC dc;
  graph.SetTarget(&dc, Rect{0, 0, 400, 300}, 1);
  graph.SetAdoptedPoint(0, 0);
  graph.Draw();
  EXPECT_EQ(dc.Count(DrawOp::Polyline), 0u);
  EXPECT_EQ(dc.Count(DrawOp::PolyPolygon), 0u);
  EXPECT_EQ(dc.Count(DrawOp::Rectangle), 1u);  // the axes' frame only
}

}  // namespace
}  // namespace qv
