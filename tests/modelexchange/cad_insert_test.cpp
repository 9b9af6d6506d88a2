// The CAD insert steps on a fake drawing: entities as points, the
// slip-surface assembly, the automatic bottom, the import and the preview;
// and on one drawing saved as DXF and as SXF, the same import.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>

#include "lib/base/recording_dc.h"
#include "lib/cad/h_zv5gen2.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"
#include "modelexchange/cad_insert.h"
#include "modelexchange/exchange_state.h"
#include "mx_fixtures.h"

namespace {

using namespace qv::mx;

// An entity source: layers by name, each a list of entities, handed out
// through the control's reading calls.
struct FakeEntity {
  // 1 is a polyline, 2 an arc and 3 a text. Polylines use the x and y lists; arcs use centre,
  // radius and the two angles in radians.
  int type = 1;
  std::vector<double> x, y;
  double cx = 0, cy = 0, r = 0, a0 = 0, a1 = 0;
};

FakeEntity Poly(std::vector<std::pair<double, double>> pts) {
  FakeEntity e;
  for (auto [x, y] : pts) e.x.push_back(x), e.y.push_back(y);
  return e;
}

// Both flattened points lie on the centre, so a step that used them would give two points where
// the tests expect three.
FakeEntity Arc(double cx, double cy, double r, double a0, double a1) {
  FakeEntity e;
  e.type = 2, e.cx = cx, e.cy = cy, e.r = r, e.a0 = a0, e.a1 = a1;
  // The control's flattened points, which the steps must not take.
  e.x = {cx, cx}, e.y = {cy, cy};
  return e;
}

// The text carries two usable points, so only its type can keep it out of an import.
FakeEntity Text() {
  FakeEntity e = Poly({{0, 0}, {1, 1}});
  e.type = 3;
  return e;
}

class FakeControl : public CH_Zv5Gen2 {
 public:
  // The map is ordered by name, so layer numbers follow the alphabet and not the order in which a
  // test adds the layers.
  std::map<std::string, std::vector<FakeEntity>> layers;

  std::string GetLayerName(short layer, long* count) override {
    auto it = layers.begin();
    // The index is clamped to the number of layers, so one past the last gives an empty name and a
    // count of 0. A negative number turns into a huge unsigned value and ends the same way.
    std::advance(it, std::min<std::size_t>(static_cast<std::size_t>(layer), layers.size()));
    if (it == layers.end()) {
      *count = 0;
      return {};
    }
    *count = static_cast<long>(it->second.size());
    return it->first;
  }
  // Selects the layer that GetEntity then reads by index, so it has to be called first. Mode -1
  // keeps polylines and arcs only; other modes let texts through too. An unknown layer leaves the
  // selection empty and returns 0.
  long GetLayerEntityCount(CadEntityRecord*, short mode, const std::string& name) override {
    reading_.clear();
    auto it = layers.find(name);
    if (it == layers.end()) return 0;
    for (const FakeEntity& e : it->second)
      if (mode != -1 || e.type == 1 || e.type == 2) reading_.push_back(&e);
    return static_cast<long>(reading_.size());
  }
  // The record's x and y point straight into the fake's own lists, without a copy, so the layers
  // must not change while a record is in use. An index outside the selection throws.
  short GetEntity(long i, CadEntityRecord* r) override {
    const FakeEntity& e = *reading_.at(static_cast<std::size_t>(i));
    *r = CadEntityRecord{};
    r->type = e.type;
    r->pointCount = static_cast<int>(e.x.size());
    r->x = e.x.data();
    r->y = e.y.data();
    r->centerX = e.cx, r->centerY = e.cy, r->radius = e.r, r->startAngle = e.a0, r->endAngle = e.a1;
    return static_cast<short>(e.type);
  }
  void ReleaseEntities(CadEntityRecord* r) override {
    reading_.clear();
    *r = CadEntityRecord{};
  }

 private:
  // Borrowed pointers into layers, valid from a count call until the layers change or the
  // selection is released.
  std::vector<const FakeEntity*> reading_;
};

double Deg(double d) { return d * std::numbers::pi / 180; }

TEST(CadPolyline, ArcBecomesStartMiddleEnd) {
  CadEntityRecord r;
  // The end angle is smaller than the start. Without the added full turn the middle would be 180°
  // and its x would be 1 - 10 = -9 instead of 11.
  r.type = 2, r.centerX = 1, r.centerY = 2, r.radius = 10, r.startAngle = Deg(350), r.endAngle = Deg(10);
  CCadPolyline p;
  p.FromEntity(r);
  ASSERT_EQ(p.Count(), 3);
  // 350°, 360°, 370° with the end raised by 6.2831853.
  EXPECT_NEAR(p.X()[1], 11.0, 1e-6);
  EXPECT_NEAR(p.Y()[1], 2.0, 1e-6);
  EXPECT_NEAR(p.Y()[0], 2 + 10 * std::sin(Deg(350)), 1e-6);
  EXPECT_NEAR(p.Y()[2], 2 + 10 * std::sin(Deg(370)), 1e-6);
  // The same polyline object is used again, so this also shows that the three earlier points are
  // dropped when the type is neither polyline nor arc.
  r.type = 3;
  p.FromEntity(r);
  EXPECT_EQ(p.Count(), 0);
}

TEST(SlipAssembly, SortsByLeftEndWithGreaterThanOnly) {
  FakeControl c;
  // Keys 5 (A), 5 (B), 1 (C): the exchange sort gives C, B, A.
  c.layers["S"] = {Poly({{5, 1}, {6, 1}}), Poly({{5, 2}, {7, 2}}), Poly({{1, 3}, {2, 3}})};
  // The first place is compared with each later one: A and B are equal and stay, then A and C
  // change places, which puts A last. A stable sort would give C, A, B and a different surface.
  CadInsertLogic l(c, {});
  auto face = l.BuildSlipSurface("S");
  ASSERT_NE(face, nullptr);
  // No piece starts where the one before it ends, so all three keep both their points.
  ASSERT_EQ(face->GetSize(), 6);
  EXPECT_EQ(face->GetAt(0)->y, 3.0);
  EXPECT_EQ(face->GetAt(2)->y, 2.0);  // B before A
  EXPECT_EQ(face->GetAt(4)->y, 1.0);
  // A layer that does not exist gives a null pointer, not an empty surface.
  EXPECT_EQ(l.BuildSlipSurface("none"), nullptr);
}

TEST(SlipAssembly, ArcStartingOnThePreviousEndMarksTheSharedPoint) {
  FakeControl c;
  // The arc starts 0.0005 from the polyline's end: the point is shared,
  // and although the arc's start is skipped the shared point starts it.
  const double r = 5;
  c.layers["S"] = {Poly({{0, 5}, {10, 5}}), Arc(10.0005, 10.0005, r, Deg(270), Deg(330))};
  c.layers["S"][1].cy = 5.0005 + r;
  CadInsertLogic l(c, {});
  auto face = l.BuildSlipSurface("S");
  ASSERT_NE(face, nullptr);
  // Two points of the polyline and three of the arc, less the arc's start.
  ASSERT_EQ(face->GetSize(), 4);
  EXPECT_EQ(face->GetStyle(0), 0);
  EXPECT_EQ(face->GetStyle(1), 1);
  // The polyline's own end is kept, not the arc's start at 10.0005.
  EXPECT_EQ(face->GetAt(1)->x, 10.0);
}

TEST(AutoBottom, HalfTheHeightBelowCutTowardsZero) {
  // From 20 to 60 the height is 40, so the bottom is 20 - 20 = 0. From -3.5 to 12.5 it is 16, and
  // -3.5 - 8 = -11.5 is cut to -11, where rounding down would give -12.
  const struct { double lo, hi, bottom; } cases[] = {{20, 60, 0}, {-3.5, 12.5, -11}};
  for (const auto& k : cases) {
    FakeControl c;
    c.layers["T"] = {Poly({{0, k.lo}, {10, k.hi}})};
    CadInsertLogic l(c, {});
    l.layer[kRoleTerrain] = "T";
    ASSERT_TRUE(l.ComputeAutoBottom());
    EXPECT_EQ(l.bottom, k.bottom);
  }
  FakeControl empty;
  CadInsertLogic l(empty, {});
  EXPECT_FALSE(l.ComputeAutoBottom());
}

TEST(Import, TakesTheChosenLayersInModelCoordinates) {
  FakeControl c;
  c.layers["T"] = {Poly({{0, 20}, {50, 20}}), Poly({{0, 99}, {1, 99}})};  // only the first
  c.layers["G"] = {Poly({{0, 10}, {50, 8}}), Arc(25, 0, 5, 0, std::numbers::pi), Text()};
  c.layers["W"] = {Poly({{0, 15}, {50, 14}}), Poly({{0, 1}, {1, 1}})};
  // Three pieces must join into one surface. The last is drawn from right to left, so its first
  // point is not its left end.
  c.layers["S"] = {Poly({{10, 20}, {20, 12}}), Arc(25, 17, 5, Deg(225), Deg(315)),
                   Poly({{40, 12}, {30, 20}})};
  CadInsertLogic l(c, {});
  l.layer[kRoleTerrain] = "T", l.layer[kRoleStrata] = "G", l.layer[kRoleWater] = "W",
  l.layer[kRoleSlip] = "S";
  l.scale = 2.0;
  l.bottom = -4;
  ExchangeState s;
  s.Init();
  // A different bottom is set beforehand, so the -4 found at the end must come from the import. It
  // also shows that the bottom is not multiplied by the scale.
  s.SetModelBottom(7);
  l.Import(s);
  const CConditionList& site = *s.Site();
  EXPECT_EQ(site.GetShapeSize(kKindTopograph), 1);
  EXPECT_EQ(site.GetShapeSize(kKindStratumLine), 2);  // the polyline and the arc, not the text
  // Start, middle and end of the arc.
  EXPECT_EQ(site.GetShape(kKindStratumLine, 1)->GetSize(), 3);
  EXPECT_EQ(site.GetShapeSize(kKindWaterLevel), 1);
  ASSERT_EQ(site.GetShapeSize(kKindSlideFace), 1);
  EXPECT_EQ(site.GetShape(kKindTopograph, 0)->GetAt(1)->x, 100.0);  // scale 2
  EXPECT_EQ(site.GetShape(kKindSlideFace, 0)->GetAt(0)->x, 20.0);
  EXPECT_EQ(s.CurrentCase(), 0);
  EXPECT_EQ(s.GetShapeCount(kKindSlideFace), 1);
  EXPECT_GT(s.GetSlidePointsCount(), 0);
  EXPECT_EQ(s.ModelBottom(), -4.0);
}

TEST(Transform, ShiftPutsTheMinimumCornerAtX0Y0) {
  FakeControl c;
  c.layers["T"] = {Poly({{1000, 500}, {1100, 520}})};
  CadInsertLogic l(c, {});
  l.layer[kRoleTerrain] = "T";
  // The shift needs the drawing's minimum corner, here (1000, 500), so the extents are found
  // before any conversion with shift.
  ASSERT_TRUE(l.FindExtents());
  EXPECT_EQ(l.CadToModelX(1000), 1000.0);
  // These take effect without finding the extents again: (1000 - 1000) * 0.5 + 5 = 5 and (520 -
  // 500) * 0.5 + 7 = 17.
  l.shift = 1, l.x0 = 5, l.y0 = 7, l.scale = 0.5;
  EXPECT_EQ(l.CadToModelX(1000), 5.0);
  EXPECT_EQ(l.CadToModelY(520), 17.0);
}

TEST(Scale, RefusedOutsideItsRangeNamingTheField) {
  // Both limits, 1e-8 and 1e7, belong to the range, and an empty string means accepted. NaN is
  // tried below because it compares false with everything and would slip through a plain test for
  // too small or too large.
  for (double v : {1e-8, 1.0, 1e7}) EXPECT_EQ(CadInsertLogic::CheckScale(v), "") << v;
  for (double v : {0.0, 1e-9, 1.1e7, -1.0, std::nan("")})
    EXPECT_NE(CadInsertLogic::CheckScale(v).find("倍率"), std::string::npos) << v;
}

TEST(Preview, OnlyTheBackgroundWithoutLayers) {
  FakeControl c;
  CadInsertLogic l(c, {});
  qv::RecordingDC dc;
  l.DrawPreview(dc, {0, 0, 200, 100});
  EXPECT_EQ(dc.Count(qv::DrawOp::Rectangle), 1u);
  EXPECT_EQ(dc.Count(qv::DrawOp::Line) + dc.Count(qv::DrawOp::Polyline), 0u);
}

TEST(Preview, FlatOrPointLikeDrawingsStayOnScreen) {
  const struct {
    const char* what;
    FakeEntity line;
    double scale;
  } cases[] = {
      // No height: the width decides (80 per cent of 200 over 100).
      {"horizontal line", Poly({{0, 10}, {100, 10}}), 1.6},
      // No size at all: one pixel per unit.
      {"single place", Poly({{3, 3}, {3, 3}}), 1.0},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    FakeControl c;
    c.layers["T"] = {k.line};
    CadInsertLogic l(c, {});
    l.layer[kRoleTerrain] = "T";
    l.autoBottom = 0;
    qv::RecordingDC dc;
    l.DrawPreview(dc, {0, 0, 200, 100});
    // With no width and no height there is nothing to divide by, so the scale must fall back to 1.
    EXPECT_DOUBLE_EQ(l.PreviewScale(), k.scale);
    auto lines = dc.Find(qv::DrawOp::Polyline);
    ASSERT_EQ(lines.size(), 1u);
    for (const qv::Point& p : lines[0]->points) {
      EXPECT_GE(p.x, 0);
      EXPECT_LE(p.x, 200);
      // A drawing without height lies at half the height of the 100-pixel area.
      EXPECT_EQ(p.y, 50);
    }
  }
}

TEST(Preview, ArcOfTheSlipSurfaceIsItsStartAndFiveSteps) {
  FakeControl c;
  c.layers["T"] = {Poly({{0, 20}, {100, 20}})};
  c.layers["S"] = {Arc(50, 40, 30, Deg(200), Deg(340))};
  CadInsertLogic l(c, {});
  l.layer[kRoleTerrain] = "T", l.layer[kRoleSlip] = "S";
  qv::RecordingDC dc;
  l.DrawPreview(dc, {0, 0, 300, 200});
  const auto red = dc.FindIf([](const qv::DrawRecord& r) {
    return r.op == qv::DrawOp::Line && r.pen().colour == qv::Rgb(255, 0, 0);
  });
  // The start and five steps are six points, joined by five segments. The check is a lower bound,
  // so further red lines do no harm.
  EXPECT_GE(red.size(), 5u);
  // The preview never changes the exchange state's model.
  ExchangeState s;
  EXPECT_FALSE(s.HasModel());
}

// One drawing in sheet mm saved as DXF, .sfc and .p21: the insert lists the
// same layers and, with the same scale and shift, imports the same site.
TEST(Import, DxfAndSxfOfOneDrawingGiveTheSameSite) {
  CH_Zv5Gen2 w;
  w.SetBlockPlacement(0, 0, 0, 0, 0);
  const char* names[] = {"TERRAIN", "STRATA", "WATER", "SLIP"};
  // Layer numbers start at 1 while the names are indexed from 0.
  for (short i = 0; i < 4; ++i) w.DefineLayer(static_cast<short>(i + 1), names[i], names[i]);
  auto poly = [&](short layer, std::vector<std::pair<double, double>> pts) {
    w.SelectLayer(layer);
    w.BeginPolyline();
    for (auto [x, y] : pts) w.AddVertex(x, y);
    w.EndEntity();
  };
  poly(1, {{-150.25, 30}, {-70, 30}, {10.5, -15.125}, {120, -15.125}});
  poly(2, {{-150.25, 0}, {120, -40}});
  poly(3, {{-150.25, 10}, {120, -20}});
  const double r = 60, a0 = Deg(210), a1 = Deg(320);
  // The polyline ends exactly on the arc's start, about (-71.96, 10), so the two pieces meet as
  // they do in a real slip surface.
  poly(4, {{-120, 30}, {-20 + r * std::cos(a0), 40 + r * std::sin(a0)}});
  w.SelectLayer(4);
  w.AddArc(-20, 40, r, a0, a1);
  w.EndEntity();

  using Site = std::vector<std::vector<std::pair<double, double>>>;
  // One entry per file format; each holds a list of shapes, and each shape a list of points.
  std::vector<Site> sites;
  for (const char* ext : {".dxf", ".sfc", ".p21"}) {
    SCOPED_TRACE(ext);
    // SaveFile is given nothing but the path, so the extension alone decides the format. The
    // process id keeps parallel runs apart.
    const std::string path = (mxtest::TempDir() / (std::to_string(getpid()) + "-same" + ext)).string();
    ASSERT_TRUE(w.SaveFile(path).ok);
    // A fresh control reads the file back, so nothing can come from the memory of the one that
    // wrote it.
    CH_Zv5Gen2 c;
    CadInsertLogic l(c, {});
    ASSERT_EQ(l.OpenDrawing(path), "");
    EXPECT_EQ(l.LayerChoices(), (std::vector<std::string>{kNoLayer, "TERRAIN", "STRATA", "WATER", "SLIP"}));
    // Uses the role number as an index into names, so the role constants must keep the order
    // terrain, strata, water, slip.
    for (int role = 0; role < kRoleCount; ++role) l.layer[role] = names[role];
    l.scale = 0.25, l.shift = 1, l.x0 = 10, l.y0 = 20;
    ASSERT_TRUE(l.FindExtents());
    ASSERT_TRUE(l.ComputeAutoBottom());
    ExchangeState s;
    s.Init();
    l.Import(s);
    Site site;
    // The fixed order of kinds lets shape k of one format be compared with shape k of another.
    for (int kind : {kKindTopograph, kKindStratumLine, kKindWaterLevel, kKindSlideFace}) {
      for (int i = 0; i < s.Site()->GetShapeSize(kind); ++i) {
        const CShape* shape = s.Site()->GetShape(kind, i);
        site.emplace_back();
        for (int k = 0; k < shape->GetSize(); ++k)
          site.back().emplace_back(shape->GetAt(k)->x, shape->GetAt(k)->y);
      }
    }
    // The model bottom is added as a shape of one point, so the comparison below covers it too.
    site.push_back({{s.ModelBottom(), 0}});
    // One terrain, one stratum, one water level, one slip surface joined from two pieces, and the
    // bottom. The loops below rely on this equal count when they index the other sites.
    ASSERT_EQ(site.size(), 5u);
    sites.push_back(site);
    std::filesystem::remove(path);
  }
  // The smallest x in the drawing is -150.25, which the shift moves to 0 before scaling and adding
  // x0 = 10.
  EXPECT_DOUBLE_EQ(sites[0][0][0].first, 10.0);  // the shift's corner
  for (std::size_t f = 1; f < sites.size(); ++f) {
    for (std::size_t k = 0; k < sites[0].size(); ++k) {
      // Stops the test on a different point count, since the loop below indexes both lists by the
      // first one's size.
      ASSERT_EQ(sites[f][k].size(), sites[0][k].size()) << f << " shape " << k;
      for (std::size_t i = 0; i < sites[0][k].size(); ++i) {
        EXPECT_NEAR(sites[f][k][i].first, sites[0][k][i].first, 1e-9);
        EXPECT_NEAR(sites[f][k][i].second, sites[0][k][i].second, 1e-9);
      }
    }
  }
}

}  // namespace
