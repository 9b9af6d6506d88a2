// Stratum recognition: published layered problems, line topologies that
// used to trip the region finder, degenerate sites, property keeping and
// undo.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "lib/sitemodel/stratum_recognition.h"
#include "strata_fixture.h"

namespace {

using stratatest::Holders;
using stratatest::Line;
using stratatest::MakeStrataSite;
using stratatest::Polygons;
using stratatest::PointsOf;

double YAt(const Line& l, double x) { return qv::YAtX(l, x).value(); }

// Every polygon clockwise (y up) and starting at its leftmost vertex.
void ExpectWellFormed(const CShapeArray& polys) {
  for (int i = 0; i < polys.GetSize(); ++i) {
    SCOPED_TRACE(i);
    auto pts = PointsOf(polys.GetAt(i));
    ASSERT_GE(pts.size(), 3u);
    EXPECT_LT(qv::SignedArea(pts), 0.0);
    for (const qv::Pt& p : pts) EXPECT_GE(p.x, pts.front().x);
    EXPECT_EQ(polys.GetAt(i)->WhatKind(), kKindStratum);
  }
}

// The section area between the terrain and the base.
double SectionArea(const Line& terrain, double base) {
  Line ring = terrain;
  ring.push_back({terrain.back().x, base});
  ring.push_back({terrain.front().x, base});
  return qv::Area(ring);
}

TEST(StrataOfPublishedProblems, OnePolygonPerLayerCoveringTheSection) {
  struct Row {
    const char* file;
    int polygons;
  } rows[] = {
      {"b01-acads-1a.json", 1},
      {"b03-acads-1c.json", 3},  // lines run along the terrain and overlap each other
      {"b06-acads-3b.json", 3},  // a thin weak layer
      {"b07-fredlund-krahn-dry.json", 1},
      {"b13-strip-surcharge.json", 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.file);
    const stratatest::Layered lay = stratatest::ReadLayered(r.file);
    auto site = MakeStrataSite(lay.terrain, lay.tops, lay.base);
    int t = 0;
    ASSERT_EQ(site->CreateTisoPoly(&t), r.polygons);
    const CShapeArray* polys = Polygons(*site);
    ASSERT_NE(polys, nullptr);
    ExpectWellFormed(*polys);
    EXPECT_NEAR(stratatest::TotalArea(*polys), SectionArea(lay.terrain, lay.base), 1e-6);

    // Sample every layer where it has thickness: each sample lies in exactly
    // one polygon, a layer maps to one polygon, layers to distinct ones in
    // order top to bottom.  A lower line above a higher one is cut by it.
    std::map<int, int> polygonOfLayer;
    const double x0 = lay.terrain.front().x, x1 = lay.terrain.back().x;
    for (double x = x0 + 0.37; x < x1; x += 0.5) {
      double top = YAt(lay.terrain, x);
      for (std::size_t k = 0; k <= lay.tops.size(); ++k) {
        const double below = k < lay.tops.size() ? std::min(top, YAt(lay.tops[k], x)) : lay.base;
        if (top - below > 0.05) {
          std::vector<int> h = Holders(*polys, {x, (top + below) / 2});
          ASSERT_EQ(h.size(), 1u) << "layer " << k << " at x " << x;
          auto [it, fresh] = polygonOfLayer.try_emplace(static_cast<int>(k), h[0]);
          EXPECT_EQ(it->second, h[0]) << "layer " << k << " at x " << x;
        }
        top = below;
      }
    }
    std::set<int> distinct;
    int last = -1;
    for (auto [layer, poly] : polygonOfLayer) {
      distinct.insert(poly);
      EXPECT_GT(poly, last) << "layer " << layer;
      last = poly;
    }
    EXPECT_EQ(distinct.size(), polygonOfLayer.size());
  }
}

TEST(StrataOfPublishedProblems, OverlappingLinesShareTheirVertices) {
  // ACADS 1(c): the two lines coincide from x 30 to 40; the polygons meet
  // at the very vertices of the input, so editing one moves its neighbour.
  const stratatest::Layered lay = stratatest::ReadLayered("b03-acads-1c.json");
  auto site = MakeStrataSite(lay.terrain, lay.tops, lay.base);
  int t = 0;
  ASSERT_EQ(site->CreateTisoPoly(&t), 3);
  const CShapeArray& polys = *Polygons(*site);
  auto has = [&](int i, qv::Pt p) {
    auto pts = PointsOf(polys.GetAt(i));
    return std::find(pts.begin(), pts.end(), p) != pts.end();
  };
  for (qv::Pt shared : {qv::Pt{40, 27}, qv::Pt{90, 31}})
    EXPECT_TRUE(has(0, shared) && has(1, shared)) << shared.x;
  EXPECT_TRUE(has(1, {52, 24}) && has(2, {52, 24}));
  EXPECT_TRUE(has(0, {30, 25}) && has(2, {30, 25}));
  EXPECT_FALSE(has(1, {30, 25}));  // the middle layer starts where the lines part
}

// A 10 x 10 section, terrain at 10, bottom at 0, and lines drawn into it.
TEST(StrataTopology, LinesThatTouchEndCrossRunAlongOrStickOut) {
  const Line terrain{{0, 10}, {10, 10}};
  struct Row {
    const char* what;
    std::vector<Line> lines;
    int polygons;
    // Sample points and the polygon index that must hold them.
    std::vector<std::pair<qv::Pt, int>> samples;
  } rows[] = {
      {"no line", {}, 1, {{{5, 5}, 0}}},
      {"across", {{{0, 5}, {10, 5}}}, 2, {{{5, 7}, 0}, {{5, 3}, 1}}},
      {"beyond both ends", {{{-5, 5}, {15, 5}}}, 2, {{{5, 7}, 0}, {{5, 3}, 1}}},
      {"touching the terrain", {{{0, 6}, {5, 10}, {10, 6}}}, 3, {{{1, 9}, 0}, {{9, 9}, 1}, {{5, 3}, 2}}},
      {"ending on another line",
       {{{0, 5}, {10, 5}}, {{5, 5}, {5, 0}}},
       3,
       {{{5, 7}, 0}, {{2, 2}, 1}, {{8, 2}, 2}}},
      {"along the terrain, then down", {{{0, 10}, {4, 10}, {10, 4}}}, 2, {{{9, 9}, 0}, {{2, 5}, 1}}},
      {"crossing",
       {{{0, 8}, {10, 2}}, {{0, 2}, {10, 8}}},
       4,
       {{{5, 9}, 0}, {{1, 5}, 1}, {{9, 5}, 2}, {{5, 1}, 3}}},
      {"above the ground in the middle",
       {{{0, 5}, {5, 15}, {10, 5}}},
       3,
       {{{0.5, 9}, 0}, {{9.5, 9}, 1}, {{5, 3}, 2}}},
      {"wholly above the ground", {{{0, 12}, {10, 12}}}, 1, {{{5, 5}, 0}}},
      {"below the bottom", {{{0, -2}, {10, -2}}}, 1, {{{5, 5}, 0}}},
      {"dangling", {{{0, 5}, {5, 5}}}, 1, {{{5, 5}, 0}}},
      {"ends 0.4 mm short of the side", {{{0, 5}, {9.9996, 5}}}, 2, {{{9.9, 7}, 0}, {{9.9, 3}, 1}}},
      {"ends 0.4 mm under the terrain", {{{0, 5}, {5, 9.9996}}}, 2, {{{1, 9}, 0}, {{5, 3}, 1}}},
      // The region around a lens runs around it (through a slit) and does
      // not hold the lens itself.
      {"a lens", {{{3, 5}, {7, 5}, {7, 7}, {3, 7}, {3, 5}}}, 2, {{{5, 6}, 0}, {{1, 1}, 1}, {{5, 8.5}, 1}}},
      {"twice the same line", {{{0, 5}, {10, 5}}, {{0, 5}, {10, 5}}}, 2, {{{5, 7}, 0}, {{5, 3}, 1}}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    auto site = MakeStrataSite(terrain, r.lines, 0.0);
    int t = 0;
    qv::TisoStatus why = qv::TisoStatus::NoRegion;
    ASSERT_EQ(site->CreateTisoPoly(&t, &why), r.polygons);
    EXPECT_EQ(why, qv::TisoStatus::Ok);
    const CShapeArray& polys = *Polygons(*site);
    ExpectWellFormed(polys);
    EXPECT_NEAR(stratatest::TotalArea(polys), 100.0, 1e-2);
    for (const auto& [p, want] : r.samples) {
      EXPECT_EQ(Holders(polys, p), std::vector<int>{want}) << p.x << "," << p.y;
      // The site's own query agrees.
      EXPECT_EQ(site->GetPointedStratum(CDPoint(p.x, p.y), 0), polys.GetAt(want));
    }
  }
}

TEST(StrataTopology, ManyLinesGiveTheSameResultInAnyOrder) {
  const Line terrain{{0, 20}, {10, 22}, {20, 18}, {30, 25}};
  std::vector<Line> lines;
  for (int k = 1; k <= 6; ++k) {
    Line l;
    for (int i = 0; i <= 30; ++i) l.push_back({i * 1.0, 18.0 - 2.5 * k + std::sin(i * 0.7 + k) * 2.0});
    lines.push_back(l);
  }
  auto a = MakeStrataSite(terrain, lines, -5.0);
  std::reverse(lines.begin(), lines.end());
  auto b = MakeStrataSite(terrain, lines, -5.0);
  int t = 0;
  const int n = a->CreateTisoPoly(&t);
  ASSERT_GT(n, 6);
  ASSERT_EQ(b->CreateTisoPoly(&t), n);
  for (int i = 0; i < n; ++i)
    EXPECT_NEAR(qv::Area(PointsOf(Polygons(*a)->GetAt(i))), qv::Area(PointsOf(Polygons(*b)->GetAt(i))), 1e-9);
  EXPECT_NEAR(stratatest::TotalArea(*Polygons(*a)), SectionArea(terrain, -5.0), 1e-6);
}

TEST(StrataDegenerate, RefusedWithAReasonAndNothingChanged) {
  struct Row {
    const char* what;
    Line terrain;
    double bottom;
    int terrainIndex;
    qv::TisoStatus why;
  } rows[] = {
      {"no terrain at the index", {{0, 10}, {10, 10}}, 0.0, 3, qv::TisoStatus::NoTerrain},
      {"terrain of one point", {{0, 10}}, 0.0, 0, qv::TisoStatus::TerrainTooShort},
      {"terrain of one point twice", {{0, 10}, {0, 10}}, 0.0, 0, qv::TisoStatus::TerrainTooShort},
      {"empty terrain", {}, 0.0, 0, qv::TisoStatus::TerrainTooShort},
      {"vertical terrain", {{5, 10}, {5, 2}}, 0.0, 0, qv::TisoStatus::TerrainNoWidth},
      {"bottom above the terrain", {{0, 10}, {10, 10}}, 12.0, 0, qv::TisoStatus::BottomNotBelow},
      {"bottom cuts the terrain", {{0, 10}, {5, 2}, {10, 10}}, 4.0, 0, qv::TisoStatus::BottomNotBelow},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    auto site = MakeStrataSite(r.terrain, {{{0, 5}, {10, 5}}}, r.bottom);
    int t = r.terrainIndex;
    qv::TisoStatus why = qv::TisoStatus::Ok;
    EXPECT_EQ(site->CreateTisoPoly(&t, &why), -1);
    EXPECT_EQ(why, r.why);
    EXPECT_FALSE(qv::TisoStatusText(why).empty());
    EXPECT_EQ(t, r.terrainIndex);
    EXPECT_EQ(Polygons(*site), nullptr);
    EXPECT_EQ(site->UndoTisoPoly(nullptr), -1);  // a refusal leaves nothing to undo
  }
  CConditionList empty;
  int t = -1;
  EXPECT_EQ(empty.CreateTisoPoly(&t), -1);
  EXPECT_EQ(empty.CreateTisoPoly(nullptr), -1);
}

TEST(StrataDegenerate, WithoutModelBottomTheSectionReachesBelowEveryLine) {
  auto site = MakeStrataSite({{0, 10}, {10, 10}}, {{{0, 3}, {10, -4}}}, qv::kNoValue);
  int t = 0;
  ASSERT_EQ(site->CreateTisoPoly(&t), 2);
  // Lowest point -4, height 14: 1.4 below it.
  EXPECT_NEAR(stratatest::TotalArea(*Polygons(*site)), 10.0 * 15.4, 1e-9);
}

TEST(StrataTerrainChoice, FixedNumberOrGivenIndexOrFirstTerrain) {
  auto site = MakeStrataSite({{0, 10}, {10, 10}}, {}, 0.0);
  CShape* second = site->CreateShape(kKindTopograph);
  second->Add(CDPoint(0, 20));
  second->Add(CDPoint(10, 20));
  auto polysOf = [&](int i) {
    return static_cast<CSpTopograph*>(site->GetShape(kKindTopograph, i))->GetPolyArray();
  };

  int t = -1;
  ASSERT_EQ(site->CreateTisoPoly(&t), 1);
  EXPECT_EQ(t, 0);
  CCreatePolygonDlg::SetFixedNum(1);
  t = 0;
  ASSERT_EQ(site->CreateTisoPoly(&t), 1);
  CCreatePolygonDlg::SetFixedNum(-1);
  EXPECT_EQ(t, 1);
  ASSERT_NE(polysOf(1), nullptr);
  EXPECT_NEAR(stratatest::TotalArea(*polysOf(1)), 200.0, 1e-9);
}

// Two layers with records 0 and 1 assigned.
std::unique_ptr<CConditionList> TwoAssignedLayers() {
  auto site = MakeStrataSite({{0, 10}, {10, 10}}, {{{0, 5}, {10, 5}}}, 0.0);
  int t = 0;
  EXPECT_EQ(site->CreateTisoPoly(&t), 2);
  for (int i = 0; i < 2; ++i) {
    auto p = std::make_unique<CStratumProp>();
    p->m_strName = "層" + std::to_string(i);
    site->AddNewStratumProp(std::move(p));
    static_cast<CSpStratum*>(Polygons(*site)->GetAt(i))->SetPropID(i);
  }
  site->BindStrata();
  return site;
}

int PropOf(const CConditionList& site, int i) {
  return static_cast<CSpStratum*>(Polygons(site)->GetAt(i))->GetPropID();
}

TEST(StrataReRecognition, PolygonsThatStayKeepTheirRecords) {
  {
    // The line moves a little: both layers are still there.
    auto site = TwoAssignedLayers();
    site->GetShape(kKindStratumLine, 0)->GetAt(1)->y = 6.0;
    int t = 0;
    ASSERT_EQ(site->CreateTisoPoly(&t), 2);
    EXPECT_EQ(PropOf(*site, 0), 0);
    EXPECT_EQ(PropOf(*site, 1), 1);
    EXPECT_EQ(static_cast<CSpStratum*>(Polygons(*site)->GetAt(1))->GetPropPtr(), site->GetStratumProp(1));
  }
  {
    // A new line splits the lower layer: one half keeps its record, the
    // other is new (-1, named by the view).
    auto site = TwoAssignedLayers();
    stratatest::AddLine(*site, {{0, 2}, {10, 2}});
    int t = 0;
    ASSERT_EQ(site->CreateTisoPoly(&t), 3);
    EXPECT_EQ(PropOf(*site, 0), 0);
    std::multiset<int> lower{PropOf(*site, 1), PropOf(*site, 2)};
    EXPECT_EQ(lower, (std::multiset<int>{-1, 1}));
    EXPECT_EQ(static_cast<CSpStratum*>(Polygons(*site)->GetAt(PropOf(*site, 1) == -1 ? 1 : 2))->GetPropPtr(),
              nullptr);
  }
}

TEST(StrataUndo, RestoresThePreviousPolygonsOnce) {
  auto site = TwoAssignedLayers();
  stratatest::AddLine(*site, {{0, 2}, {10, 2}});
  int t = 0;
  ASSERT_EQ(site->CreateTisoPoly(&t), 3);

  CCase c;
  c.Init(site.get());
  c.SetActive(kKindTopograph, 0, true);
  EXPECT_EQ(site->UndoTisoPoly(&c), 0);
  ASSERT_EQ(Polygons(*site)->GetSize(), 2);
  EXPECT_EQ(PropOf(*site, 0), 0);
  EXPECT_EQ(PropOf(*site, 1), 1);
  EXPECT_EQ(static_cast<CSpStratum*>(Polygons(*site)->GetAt(1))->GetPropPtr(), site->GetStratumProp(1));
  EXPECT_EQ(site->UndoTisoPoly(&c), -1);  // one level only
  EXPECT_EQ(Polygons(*site)->GetSize(), 2);
}

TEST(StrataUndo, FirstRecognitionUndoneLeavesNoPolygonsAndInputScreenUsesEditableTerrain) {
  auto site = MakeStrataSite({{0, 10}, {10, 10}}, {}, 0.0);
  CShape* second = site->CreateShape(kKindTopograph);
  second->Add(CDPoint(0, 20));
  second->Add(CDPoint(10, 20));
  int t = 1;
  ASSERT_EQ(site->CreateTisoPoly(&t), 1);
  CCase inputScreen;  // keeps every terrain inactive
  inputScreen.Init(site.get());
  site->SetEditable(kKindTopograph, 0);
  EXPECT_EQ(site->UndoTisoPoly(&inputScreen), -1);  // terrain 0 was never recognised
  site->SetEditable(kKindTopograph, 1);
  EXPECT_EQ(site->UndoTisoPoly(&inputScreen), 1);
  EXPECT_EQ(static_cast<CSpTopograph*>(second)->GetPolyArray(), nullptr);
  // A copy of a terrain does not carry its undo.
  ASSERT_EQ(site->CreateTisoPoly(&t), 1);
  CSpTopograph copy(*static_cast<CSpTopograph*>(second));
  EXPECT_FALSE(copy.HasPolyUndo());
  EXPECT_TRUE(static_cast<CSpTopograph*>(second)->HasPolyUndo());
}

}  // namespace

// Without a stored model bottom the strata reach down to the site's lower
// Y bound when it lies below every line, so deep circles the section allows
// are not refused; a bound above the lines leaves the default margin.
TEST(StrataBottom, SiteLowerBoundBelowTheLinesIsTheBottom) {
  const Line terrain = {{0, 35}, {20, 35}, {50, 50}, {90, 50}};
  const Line line = {{0, 28}, {90, 28}};
  struct Row {
    double stored, siteYMin, bottom;
  } rows[] = {
      {-9e32, 20.0, 20.0},   // the site's bound, below the lowest line
      {18.0, 20.0, 18.0},    // a stored bottom wins
      {-9e32, 30.0, 25.8},   // a bound above the line: the default, 28 - 0.1 * (50 - 28)
      {-9e32, -9e32, 25.8},  // no bound at all: the default
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.siteYMin);
    auto site = MakeStrataSite(terrain, {line}, r.stored);
    site->m_dYMin = r.siteYMin;
    EXPECT_NEAR(site->StrataBottomFor(r.siteYMin), r.bottom, 1e-9);
    int t = 0;
    ASSERT_EQ(site->CreateTisoPoly(&t), 2);
    double lowest = 1e9;
    const CShapeArray* polys = Polygons(*site);
    for (int i = 0; i < polys->GetSize(); ++i)
      for (const qv::Pt& p : PointsOf(polys->GetAt(i))) lowest = std::min(lowest, p.y);
    EXPECT_NEAR(lowest, r.bottom, 1e-9);
  }
}
