// Results of the repeated-arc search: sorting, the display filters and
// modes, the typical arcs, the contour, the key's helpers and the arc
// registered as a slip surface.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include <cmath>

#include "lib/engine/arc_case.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/shape_kinds.h"

namespace {

using qv::kNoValue;

CRepMeshPoint Point(int serial, int node, double fs, double pr, double depth = 5, int status = kRepArcOk) {
  CRepMeshPoint p;
  p.m_nSerial = serial;
  p.m_nNode = node;
  p.m_dX = node;
  p.m_dY = 10;
  p.m_dR = 5 + serial;
  p.m_dFs = fs;
  p.m_dPr = pr;
  p.m_dDepth = depth;
  p.m_nStatus = status;
  return p;
}

// Two nodes, three arcs each; arc 5 could not be calculated.
std::unique_ptr<CRepMesh> SmallMesh() {
  auto m = std::make_unique<CRepMesh>();
  m->m_points = {Point(0, 0, 1.4, 10),    Point(1, 0, 1.1, 30),
                 Point(2, 0, 1.1, 20, 9), Point(3, 1, 0.9, 5),
                 Point(4, 1, 1.6, 40),    Point(5, 1, kNoValue, kNoValue, kNoValue, kRepArcNoMass)};
  m->FindExtremes();
  return m;
}

std::vector<int> Serials(const CRepResultArray& a) {
  std::vector<int> s;
  for (const CRepMeshPoint* p : a) s.push_back(p->m_nSerial);
  return s;
}

TEST(RepeatResults, SortByKeyWithUndefinedValuesLastAndTiesInTrialOrder) {
  auto m = SmallMesh();
  struct Row {
    int key;
    bool descending;
    std::vector<int> order;
  };
  const Row rows[] = {
      {4, false, {3, 1, 2, 0, 4, 5}},  // least Fs first; the tie 1, 2 in trial order
      {4, true, {4, 0, 1, 2, 3, 5}},   // the undefined Fs stays last
      {5, true, {4, 1, 2, 0, 3, 5}},  {6, true, {2, 0, 1, 3, 4, 5}}, {3, false, {0, 1, 2, 3, 4, 5}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.key);
    CRepResultArray a;
    for (int i : {5, 4, 3, 2, 1, 0}) a.push_back(m->GetAt(i));
    CRepMesh::SortSerial(&a, r.key, r.descending);
    EXPECT_EQ(Serials(a), r.order);
  }
}

TEST(RepeatResults, FiltersAndDisplayModes) {
  struct Row {
    const char* what;
    void (*set)(CRepeateKey&);
    std::vector<int> shown;
  };
  const Row rows[] = {
      {"all", [](CRepeateKey&) {}, {0, 1, 2, 3, 4, 5}},
      {"Fs below 1.2", [](CRepeateKey& k) { k.m_bFsFilter = 1, k.m_dFsLimit = 1.2; }, {1, 2, 3}},
      {"Pr above 15", [](CRepeateKey& k) { k.m_bPrFilter = 1, k.m_dPrLimit = 15; }, {1, 2, 4}},
      {"deeper than 6", [](CRepeateKey& k) { k.m_bDepthFilter = 1, k.m_dDepthLimit = 6; }, {2}},
      {"least Fs of each node", [](CRepeateKey& k) { k.m_nDispMode = 1; }, {1, 3}},
      {"largest Pr of each node", [](CRepeateKey& k) { k.m_nDispMode = 2; }, {1, 4}},
      {"both, once each", [](CRepeateKey& k) { k.m_nDispMode = 3; }, {1, 3, 4}},
      {"least Fs among the arcs with Pr above 15",
       [](CRepeateKey& k) { k.m_nDispMode = 1, k.m_bPrFilter = 1, k.m_dPrLimit = 15; },
       {1, 4}},
      {"overhang exclusion keeps other invalid arcs",
       [](CRepeateKey& k) { k.m_bOverhang = 1; },
       {0, 1, 2, 3, 4, 5}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    CArcCase arc;
    arc.SetResultMesh(SmallMesh(), CArcCase::kPlainSearch);
    r.set(arc.m_key);
    CRepResultArray out;
    EXPECT_EQ(arc.SerialResult(&out), static_cast<int>(r.shown.size()));
    EXPECT_EQ(Serials(out), r.shown);
  }
  CRepeateKey k;
  k.m_bOverhang = 1;
  EXPECT_FALSE(k.PassFilter(Point(0, 0, 1, 1, 1, kRepArcOverhang)));
  k = CRepeateKey();
  k.m_bC0Filter = 1, k.m_dC0Limit = 10;
  CRepMeshPoint p = Point(0, 0, 1, 1);
  EXPECT_FALSE(k.PassFilter(p));  // no back-analysed value
  p.m_dC0 = 10;
  EXPECT_TRUE(k.PassFilter(p));
}

TEST(RepeatResults, SummaryTypicalArcsAndClearing) {
  CArcCase arc;
  CRepMesh* m = arc.SetResultMesh(SmallMesh(), CArcCase::kPlainSearch);
  EXPECT_EQ(arc.GetMinFs(), 0.9);
  EXPECT_EQ(arc.GetMaxPr(), 40);
  EXPECT_EQ(m->GetMinFs()->m_nSerial, 3);
  EXPECT_EQ(m->GetMaxPr()->m_nSerial, 4);
  // Typical arcs follow the filters.
  arc.m_key.m_bPrFilter = 1, arc.m_key.m_dPrLimit = 15, arc.m_key.m_bFsFilter = 1, arc.m_key.m_dFsLimit = 1.5;
  m->MovTypicalFromResarray(&arc.m_key);
  EXPECT_EQ(m->m_typical, (std::vector<int>{1}));
  arc.SerialResult(&arc.m_results);
  arc.ClearOldResult();
  EXPECT_EQ(arc.GetResultMesh(), nullptr);
  EXPECT_TRUE(arc.m_results.empty());
  EXPECT_FALSE(arc.IsArcCalcExist());
  EXPECT_EQ(arc.m_key.m_dPrLimit, 15);  // the settings stay
}

// A level of the impounded-water search takes the search's mesh by a move:
// the points stay where they are, so the selection still points at its arc,
// and the mesh left behind is empty.
TEST(RepeatResults, MoveKeepsThePointsAndEmptiesTheSource) {
  auto from = SmallMesh();
  from->m_nSelect = 3;
  from->m_pSelect = from->GetAt(3);
  const CRepMeshPoint* data = from->m_points.data();
  CRepMesh to(std::move(*from));
  EXPECT_EQ(to.m_points.data(), data);
  EXPECT_EQ(to.m_pSelect, to.GetAt(3));
  EXPECT_EQ(to.GetMinFs()->m_nSerial, 3);
  EXPECT_EQ(from->GetSize(), 0);
  EXPECT_EQ(from->m_pSelect, nullptr);
  EXPECT_EQ(from->GetMinFs(), nullptr);
  CRepMesh again;
  again = std::move(to);
  EXPECT_EQ(again.m_pSelect, again.GetAt(3));
  EXPECT_EQ(to.GetSize(), 0);
}

TEST(RepeatResults, ContourLinesLieOnTheirLevel) {
  // Fs = 1 + x/10 and Pr = 300 − 20·y over a 3 × 3 grid of centres 0, 5,
  // 10; each node also holds an arc of higher Fs and lower Pr, which the
  // least Fs and the largest Pr pass over.
  CRepMesh m;
  m.m_bGrid = true;
  m.m_nCols = m.m_nRows = 3;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      m.m_nodeX.push_back(5.0 * c);
      m.m_nodeY.push_back(5.0 * r);
      const int node = r * 3 + c;
      m.m_points.push_back(Point(2 * node, node, 1 + 0.5 * c, 300 - 100 * r));
      m.m_points.push_back(Point(2 * node + 1, node, 2 + 0.5 * c, 100 - 100 * r));
    }
  CRepeateKey key;
  key.m_dContourStep = 0.25;
  m.CreateContour(&key);
  ASSERT_FALSE(m.m_contour.empty());
  EXPECT_EQ(m.ContourSegments(&key), m.m_contour);
  struct Quantity {
    CRepMesh::ContourOf of;
    std::vector<double> levels;                                           // every level drawn
    std::function<double(double)> along;                                  // where a level lies
    double CRepMesh::ContourSegment::*x0, CRepMesh::ContourSegment::*x1;  // the coordinate it fixes
  } quantities[] = {
      {CRepMesh::ContourOf::kFs,
       {1.25, 1.5, 1.75, 2},
       [](double l) { return (l - 1) * 10; },
       &CRepMesh::ContourSegment::x0,
       &CRepMesh::ContourSegment::x1},
      // Pr from 300 down to 100: a round step of 20 (a level on the lowest
      // nodes crosses no cell).
      {CRepMesh::ContourOf::kPr,
       {120, 140, 160, 180, 200, 220, 240, 260, 280, 300},
       [](double l) { return (300 - l) / 20; },
       &CRepMesh::ContourSegment::y0,
       &CRepMesh::ContourSegment::y1},
  };
  key.m_nContourCount = 12;
  for (const Quantity& q : quantities) {
    const std::vector<CRepMesh::ContourSegment> segs = m.ContourSegments(&key, q.of);
    std::set<double> levels;
    for (const auto& seg : segs) {
      levels.insert(seg.level);
      EXPECT_NEAR(seg.*q.x0, q.along(seg.level), 1e-9) << seg.level;
      EXPECT_NEAR(seg.*q.x1, q.along(seg.level), 1e-9) << seg.level;
    }
    EXPECT_EQ(std::vector<double>(levels.begin(), levels.end()), q.levels);
  }
  key.m_bContour = 0;
  m.CreateContour(&key);
  EXPECT_TRUE(m.m_contour.empty());
}

// The restraint force's interval: 1, 2 or 5 times a power of ten, the
// least that keeps the levels within the count.
TEST(RepeatResults, RestraintContourStepIsRound) {
  struct Case {
    double lo, hi;
    int levels;
    double step;
  } cases[] = {{100, 300, 12, 20}, {100, 300, 5, 50}, {-35, 480, 20, 50}, {0, 7, 20, 0.5}, {5, 5, 20, 1}};
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(CRepMesh::RoundContourStep(c.lo, c.hi, c.levels), c.step) << c.lo << ' ' << c.hi;
}

TEST(RepeatResults, RegisteredSlipSurfaceIsTheArcNamedByItsRadius) {
  CRepMeshPoint p;
  p.m_nStatus = kRepArcOk;
  p.m_dX = 30, p.m_dY = 32, p.m_dR = 12.3456;
  p.m_dXL = 20, p.m_dYL = 32 - std::sqrt(12.3456 * 12.3456 - 100);
  p.m_dXR = 38, p.m_dYR = 32 - std::sqrt(12.3456 * 12.3456 - 64);
  auto face = p.TransSpSlide();
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->GetName(), "R12.346");
  double x, y, r;
  face->GetOR(&x, &y, &r);
  EXPECT_EQ(x, 30);
  EXPECT_EQ(y, 32);
  EXPECT_EQ(r, 12.3456);
  ASSERT_EQ(face->GetSize(), 3);
  for (const CDPoint& q : face->Points()) EXPECT_NEAR(std::hypot(q.x - 30, q.y - 32), 12.3456, 1e-9);
  EXPECT_LT(face->GetAt(1)->y, 32 - 12);  // the middle point at the bottom of the arc
  EXPECT_EQ(face->GetStyle(0), 1);
  const CSlideDrawObj draw = p.GetDrawObj();
  ASSERT_EQ(draw.GetArcCount(), 1);
  EXPECT_NEAR(draw.GetArc(0)->m_dR, 12.3456, 1e-12);

  p.m_nStatus = kRepArcNoMass;
  EXPECT_EQ(p.TransSpSlide(), nullptr);
}

TEST(RepeatResults, KeyCleaningAndParametersToTheCase) {
  CRepeateKey k;
  k.m_bFsFilter = 1;  // limit undefined
  k.m_bPrFilter = 1, k.m_dPrLimit = 3;
  k.m_nDispMode = 7;
  k.m_nGraphKey = {4, 14, 18, 99};
  k.ParameterCleaning(0);
  EXPECT_EQ(k.m_bFsFilter, 0);
  EXPECT_EQ(k.m_bPrFilter, 1);
  EXPECT_EQ(k.m_nDispMode, 0);
  EXPECT_EQ(k.m_nGraphKey, (std::array<int, 4>{4, -1, 18, -1}));

  CCase c;
  c.m_nCalcType = 2;
  k.SetParamToCase(&c);
  EXPECT_EQ(c.m_nCalcType, 2);  // formula -1 keeps the case's
  k.m_nFormula = 7;
  k.m_bPoreWater = 0;
  k.m_bWaterLevel = 1, k.m_dWaterLevel = 12.5;
  k.m_dAssumedFs = 1.05;
  k.SetParamToCase(&c);
  EXPECT_EQ(c.m_nCalcType, 7);
  EXPECT_EQ(c.IsEnableU(), 0);
  EXPECT_EQ(c.m_bTschebWater, 1);
  EXPECT_EQ(c.m_dWaterLevel1, 12.5);
  EXPECT_EQ(c.m_dAssumedFs, 1.05);

  EXPECT_EQ(k.GetColor(kNoValue), 0x808080u);
  EXPECT_EQ(k.GetColor(0.5), 0xFF0000u);  // blue (0x00BBGGRR) at and below the range
  EXPECT_EQ(k.GetColor(3.0), 0x0000FFu);  // red above it
}

}  // namespace
