// Editing of stratum polygons: shared vertices moved together, cutting a
// polygon with a line, crossing points, polygons built from a shape array
// and stratum lines drawn back from polygons.

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "lib/sitemodel/stratum_recognition.h"
#include "strata_fixture.h"

namespace {

using stratatest::Line;
using stratatest::MakeStrataSite;
using stratatest::Polygons;
using stratatest::PointsOf;

CShape ShapeOf(const Line& pts) {
  CShape s;
  for (const qv::Pt& p : pts) s.Add(CDPoint(p.x, p.y, 7));
  return s;
}

bool Has(const CShape* s, qv::Pt p) {
  auto pts = PointsOf(s);
  return std::find(pts.begin(), pts.end(), p) != pts.end();
}

TEST(VertexMoves, SwappedChainedAndEmptyMovesOnOneShape) {
  const qv::Pt A{0, 0}, B{1, 1}, C{2, 2};
  struct Row {
    const char* what;
    std::vector<std::pair<qv::Pt, qv::Pt>> moves;
    Line expected;
    int moved;
  } rows[] = {
      {"one move hits every point there", {{A, C}}, {C, B, C, C}, 2},
      {"swapped", {{A, B}, {B, A}}, {B, A, C, B}, 3},
      {"chained", {{A, B}, {B, C}}, {B, C, C, B}, 3},
      {"no match", {{{5, 5}, A}}, {A, B, C, A}, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    CShape s = ShapeOf({A, B, C, A});
    std::vector<qv::PointMove> moves;
    for (auto [from, to] : r.moves) moves.push_back({CDPoint(from.x, from.y), CDPoint(to.x, to.y)});
    EXPECT_EQ(s.MoveAtSamePoint(moves), r.moved);
    EXPECT_EQ(PointsOf(&s), r.expected);
    for (const CDPoint& p : s.Points()) EXPECT_EQ(p.GetFlag(), 7);  // flags stay
  }
  // An emptied cell (no value) neither moves a vertex to 0 nor drags the
  // empty points of a shape anywhere.
  CShape s = ShapeOf({A, B});
  s.Add(CDPoint());
  EXPECT_EQ(s.MoveAtSamePoint(CDPoint(1, 1), CDPoint(qv::kNoValue, 1)), 0);
  EXPECT_EQ(s.MoveAtSamePoint(CDPoint(1, 1), CDPoint()), 0);
  EXPECT_EQ(s.MoveAtSamePoint(CDPoint(), CDPoint(3, 3)), 0);
  EXPECT_EQ(s.GetAt(1)->x, 1.0);
  EXPECT_FALSE(s.GetAt(2)->IsValidPoint());
}

TEST(VertexMoves, SharedVertexMovesInEveryPolygonTerrainAndLine) {
  auto site = MakeStrataSite({{0, 10}, {10, 10}}, {{{0, 5}, {10, 5}}}, 0.0);
  int t = 0;
  ASSERT_EQ(site->CreateTisoPoly(&t), 2);
  const CShapeArray& polys = *Polygons(*site);
  ASSERT_TRUE(Has(polys.GetAt(0), {10, 5}) && Has(polys.GetAt(1), {10, 5}));

  // Swap the line's right end with the terrain's right end in one edit.
  const qv::PointMove moves[] = {{CDPoint(10, 5), CDPoint(10, 10)}, {CDPoint(10, 10), CDPoint(10, 5)}};
  EXPECT_EQ(site->MoveAtSamePoint(moves), 5);  // 2 + 1 polygon points, line, terrain
  EXPECT_TRUE(Has(polys.GetAt(0), {10, 10}) && Has(polys.GetAt(0), {10, 5}));
  EXPECT_TRUE(Has(polys.GetAt(1), {10, 10}));
  EXPECT_FALSE(Has(polys.GetAt(1), {10, 5}));
  EXPECT_EQ(PointsOf(site->GetShape(kKindStratumLine, 0)), (Line{{0, 5}, {10, 10}}));
  EXPECT_EQ(PointsOf(site->GetShape(kKindTopograph, 0)), (Line{{0, 10}, {10, 5}}));
}

TEST(PolygonCut, PiecesOnBothSidesOrThePolygonAlone) {
  const CShape square = ShapeOf({{0, 0}, {0, 4}, {4, 4}, {4, 0}});
  struct Row {
    const char* what;
    Line line;
    std::vector<double> areas;  // top piece first
  } rows[] = {
      {"straight across", {{-1, 1}, {5, 1}}, {12, 4}},
      {"corner to corner", {{0, 0}, {4, 4}}, {8, 8}},
      {"bent, ending outside", {{-1, 2}, {2, 3}, {6, 2}}, {31.0 / 6, 65.0 / 6}},
      {"missing it", {{5, 0}, {5, 4}}, {16}},
      {"ending inside", {{-1, 2}, {2, 2}}, {16}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const CShape line = ShapeOf(r.line);
    std::unique_ptr<CShapeArray> pieces = square.CutPolyWithLine(&line);
    ASSERT_NE(pieces, nullptr);
    double total = 0;
    for (const auto& p : *pieces) total += p->GetArea();
    EXPECT_NEAR(total, 16.0, 1e-9);
    ASSERT_EQ(pieces->GetSize(), static_cast<int>(r.areas.size()));
    for (std::size_t i = 0; i < r.areas.size(); ++i)
      EXPECT_NEAR(pieces->GetAt(static_cast<int>(i))->GetArea(), r.areas[i], 1e-9);
  }
  // A degenerate polygon gives no pieces; the inner point of a piece is inside it.
  EXPECT_EQ(ShapeOf({{0, 0}, {1, 1}}).CutPolyWithLine(nullptr)->GetSize(), 0);
  const CShape across = ShapeOf({{-1, 1}, {5, 1}});
  auto pieces = square.CutPolyWithLine(&across);
  for (const auto& p : *pieces) EXPECT_TRUE(p->PolyRgn(p->CalcInnerPoint()));
}

TEST(CrossPoints, InsertedInOrderAlongTheSegment) {
  CSpStratum poly;
  for (qv::Pt p : Line{{0, 0}, {0, 4}, {4, 4}, {4, 0}}) poly.Add(CDPoint(p.x, p.y));
  struct Row {
    Line seg;
    Line expected;
  } rows[] = {
      {{{-1, 2}, {5, 2}}, {{-1, 2}, {0, 2}, {4, 2}, {5, 2}}},  // through two edges, closing one included
      {{{5, 2}, {-1, 2}}, {{5, 2}, {4, 2}, {0, 2}, {-1, 2}}},
      {{{0, 2}, {2, 2}}, {{0, 2}, {2, 2}}},  // a crossing at an end is not doubled
      {{{5, 5}, {6, 6}}, {{5, 5}, {6, 6}}},
      {{{-1, 4}, {5, 4}}, {{-1, 4}, {0, 4}, {4, 4}, {5, 4}}},  // along an edge: its ends
  };
  for (const Row& r : rows) {
    CShape s = ShapeOf(r.seg);
    s.InsCrossPoint(&poly, false);
    s.DelSamePoint(0.00001);
    EXPECT_EQ(PointsOf(&s), r.expected) << r.seg[0].x << "," << r.seg[0].y;
  }
}

TEST(PolygonsOfShapeArray, TerrainFirstThenLinesDownToTheBottom) {
  CShapeArray arr;
  auto add = [&](std::unique_ptr<CShape> s, const Line& pts) {
    for (qv::Pt p : pts) s->Add(CDPoint(p.x, p.y));
    arr.Add(std::move(s));
  };
  add(std::make_unique<CSpTopograph>(), {{0, 10}, {10, 10}});
  add(std::make_unique<CSpStratumLine>(), {{0, 5}, {10, 5}});
  auto polys = arr.CreatePolygon(0.0);
  ASSERT_NE(polys, nullptr);
  ASSERT_EQ(polys->GetSize(), 2);
  EXPECT_NEAR(polys->GetAt(0)->GetArea(), 50.0, 1e-9);
  EXPECT_EQ(static_cast<CSpStratum*>(polys->GetAt(0))->GetPropID(), -1);
  EXPECT_EQ(arr.CreatePolygon(20.0), nullptr);  // bottom above the terrain
  EXPECT_EQ(CShapeArray().CreatePolygon(0.0), nullptr);
}

TEST(StratumLinesFromPolygons, InnerBoundariesChainedBetweenJunctions) {
  const stratatest::Layered lay = stratatest::ReadLayered("b03-acads-1c.json");
  auto site = MakeStrataSite(lay.terrain, lay.tops, lay.base);
  int t = 0;
  ASSERT_EQ(site->CreateTisoPoly(&t), 3);
  auto lines = site->CreateStratumlinesFromStratumpoly(0, 0);
  ASSERT_NE(lines, nullptr);
  // The shared part 30..40, then each line on its own from 40 to 90.
  std::vector<Line> got;
  for (const auto& l : *lines) {
    got.push_back(PointsOf(l.get()));
    EXPECT_EQ(l->WhatKind(), kKindStratumLine);
  }
  std::sort(got.begin(), got.end(), [](const Line& a, const Line& b) { return a.back().y > b.back().y; });
  EXPECT_EQ(got, (std::vector<Line>{{{40, 27}, {50, 29}, {54, 31}, {90, 31}},
                                    {{30, 25}, {40, 27}},
                                    {{40, 27}, {52, 24}, {90, 24}}}));
  // What the site's lines already draw is left out.
  auto rest = site->CreateStratumlinesExcept(site->GetShape(kKindTopograph, 0));
  ASSERT_NE(rest, nullptr);
  EXPECT_EQ(rest->GetSize(), 0);
  site->DeleteShape(kKindStratumLine, 1);
  rest = site->CreateStratumlinesExcept(site->GetShape(kKindTopograph, 0));
  ASSERT_EQ(rest->GetSize(), 1);
  EXPECT_EQ(PointsOf(rest->GetAt(0)), (Line{{40, 27}, {52, 24}, {90, 24}}));
  // No polygons, no lines.
  EXPECT_EQ(MakeStrataSite(lay.terrain, {}, 0)->CreateStratumlinesFromStratumpoly(0, 0), nullptr);
  EXPECT_EQ(site->CreateStratumlinesFromStratumpoly(5, 5), nullptr);
}

}  // namespace
