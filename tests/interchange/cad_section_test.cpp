// The case's section in the CAD drawing: its layers, strata instead of the
// terrain line, the crack, the load ticks, the boring leader, label offsets
// at two scales, the water names by slope direction, mesh values and the
// anchors of the anchor check by its current stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "lib/engine/repeat/rep_mesh.h"
#include "lib/planning/construction/anchor_data.h"
#include "lib/planning/taisakukou.h"
#include "lib/planning/impounded_water/tansui_arc.h"
#include "lib/planning/construction/construction_state.h"
#include "lib/planning/impounded_water/impounded_water_state.h"
#include "section_fixture.h"

namespace {

using cadfx::OnLayer;
using qv::cad::EntityType;

struct Drawn {
  cadfx::Section site;
  cadfx::LayerLog control;
  CCadExport ex;
  explicit Drawn(bool strata = true, int scaleIndex = 3) : site(strata) {
    ex.m_pSite = &site.list;
    ex.m_pCase = &site.kase;
    ex.m_scaleIndex = scaleIndex;
    ex.AttachControl(&control);
  }
};

TEST(CadSection, LayersInOrderAndOnlyWhenTheCaseNeedsThem) {
  const std::vector<std::string> base = {"0 TIKEI",  "1 SUBERIMEN", "2 SUII",   "3 KAJU",
                                         "4 KIRETU", "6 TEXT",      "5 BORING", "7 MEMORI"};
  struct Row {
    bool repeats, anchors;
    std::vector<std::string> extra;
  } rows[] = {{false, false, {}},
              {true, false, {"8 COUNTER"}},
              {false, true, {"9 TAISAKUKOU"}},
              {true, true, {"8 COUNTER", "9 TAISAKUKOU"}}};
  for (const Row& r : rows) {
    Drawn d;
    d.ex.DefineSectionLayers(r.repeats, r.anchors);
    std::vector<std::string> want = base;
    want.insert(want.end(), r.extra.begin(), r.extra.end());
    EXPECT_EQ(d.control.layers, want) << r.repeats << r.anchors;
  }
  // The whole drawing: a plain case outside anchor mode gets neither.
  Drawn d;
  CTaisakukou taisaku;
  taisaku.SetMode(CTaisakukou::kTansuiSpecified);
  d.ex.m_pTaisaku = &taisaku;
  d.ex.DrawSection();
  EXPECT_EQ(d.control.layers, base);
}

TEST(CadSection, StrataReplaceTheTerrainLineAndCarryTheirNames) {
  for (bool strata : {true, false}) {
    Drawn d(strata);
    d.ex.DrawSection();
    const auto terrain = OnLayer(d.control, 0);
    ASSERT_EQ(terrain.size(), strata ? 2u : 1u);
    if (strata) {
      // Closed polygons, the stratum name above the inner point.
      EXPECT_EQ(terrain[0]->x.front(), terrain[0]->x.back());
      EXPECT_NE(cadfx::TextEntity(d.control, "上層"), nullptr);
      EXPECT_NE(cadfx::TextEntity(d.control, "下層"), nullptr);
    } else {
      EXPECT_EQ(terrain[0]->x, (std::vector<double>{0, 20, 40, 70}));
    }
  }
}

TEST(CadSection, SlipArcWithRadiiAndTheCrackOfTheVerticalHead) {
  Drawn d;
  d.ex.DrawSection();
  int arcs = 0, radii = 0;
  for (const auto* e : OnLayer(d.control, 1)) {
    if (e->type == EntityType::Arc) ++arcs;
    if (e->type == EntityType::Polyline && e->pen == 6) ++radii;
  }
  EXPECT_GE(arcs, 1);
  EXPECT_EQ(radii, 2 * arcs);
  const auto crack = OnLayer(d.control, 4);
  ASSERT_EQ(crack.size(), 1u);
  EXPECT_DOUBLE_EQ(crack[0]->x[0], crack[0]->x[1]);  // vertical, at the head
}

TEST(CadSection, LoadTypedRightToLeftGetsTheTicksOfTheSwappedRange) {
  std::vector<std::vector<double>> ticksByOrder;
  for (bool reversed : {true, false}) {
    Drawn d;
    if (!reversed) std::swap(d.site.load->m_dXStart, d.site.load->m_dXEnd);
    d.site.kase.SetActive(kKindOverLoad, 0, false);
    d.ex.DrawSection();
    const auto loads = OnLayer(d.control, 3);
    ASSERT_FALSE(loads.empty());
    // The laid load: its ends on the ground, raised 1 m in between.
    EXPECT_DOUBLE_EQ(loads[0]->y[1] - loads[0]->y[0], 1.0);
    std::vector<double> xs;
    for (std::size_t i = 1; i < loads.size(); ++i) xs.push_back(loads[i]->x[0]);
    ticksByOrder.push_back(xs);
  }
  EXPECT_EQ(ticksByOrder[0], (std::vector<double>{51, 52, 53, 54, 55, 56, 57, 58, 59}));
  EXPECT_EQ(ticksByOrder[0], ticksByOrder[1]);
}

TEST(CadSection, BoringLeaderIsAsLongAsTheNameInCp932Bytes) {
  Drawn d;  // 1:250, A1: hS 5 mm, m 4 mm per metre
  d.ex.DrawSection();
  const auto boring = OnLayer(d.control, 5);
  ASSERT_EQ(boring.size(), 1u);
  const auto& e = *boring[0];
  ASSERT_EQ(e.x.size(), 3u);
  EXPECT_DOUBLE_EQ(e.y[0], 20 - 15);
  EXPECT_DOUBLE_EQ(e.y[1], 23);
  // "孔１" is 4 bytes: d = 4 * 5 / 2 / 4 = 2.5 m along 45°.
  EXPECT_NEAR(std::hypot(e.x[2] - e.x[1], e.y[2] - e.y[1]), 2.5, 1e-9);
  const auto* name = cadfx::TextEntity(d.control, "孔１");
  ASSERT_NE(name, nullptr);
  EXPECT_NEAR(name->angle, 0.7853981634, 1e-12);
}

TEST(CadSection, LabelOffsetsInMetresDoubleFrom1To1000To1To2000) {
  auto offset = [](int scaleIndex) {
    Drawn d(true, scaleIndex);
    d.ex.DrawSection();
    const auto* label = cadfx::TextEntity(d.control, "10");  // the x label at 10 m
    EXPECT_NE(label, nullptr);
    return label ? 10.0 - label->tx : 0.0;
  };
  const double at1000 = offset(1), at2000 = offset(0);
  EXPECT_DOUBLE_EQ(at1000, 5.0 / 2 / 1.0);
  EXPECT_DOUBLE_EQ(at2000, 2 * at1000);
  Drawn d;
  d.ex.DrawSection();
  const auto* caption = cadfx::TextEntity(d.control, "水平距離(m)");
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->layer, 6);
  EXPECT_DOUBLE_EQ(caption->ty, -6.0);
}

TEST(CadSection, WaterNameAtTheDownhillEndOfTheSlope) {
  struct Row {
    bool rightUpper;
    double x, dy;
    unsigned align;
  } rows[] = {{true, 70, +5.0 / 2 / 4, 8}, {false, 0, -5.0 / 2 / 4, 10}};
  for (const Row& r : rows) {
    Drawn d;
    d.ex.DefineSectionLayers(false, false);
    d.ex.DrawWaterLevel(d.site.list.GetShape(kKindWaterLevel, 0), 12.0, 0, 70, r.rightUpper);
    const auto water = OnLayer(d.control, 2);
    ASSERT_EQ(water.size(), 2u);
    EXPECT_EQ(water[0]->pen, 7);  // the fixed level across the site
    EXPECT_EQ(water[0]->x, (std::vector<double>{0, 70}));
    EXPECT_EQ(water[1]->pen, 8);
    const auto* name = cadfx::TextEntity(d.control, "W1");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->tx, r.x);
    EXPECT_DOUBLE_EQ(name->ty, (r.rightUpper ? 16 : 8) + r.dy);
    EXPECT_EQ(name->align, r.align);
  }
}

TEST(CadSection, MeshValuesOutsideTheirRangeAreEmpty) {
  CRepMesh mesh;
  const double fs[] = {0.0, 100000.0, 1.25, -1.0};
  for (int i = 0; i < 4; ++i) {
    mesh.m_nodeX.push_back(10.0 * i);
    mesh.m_nodeY.push_back(40.0);
    CRepMeshPoint p;
    p.m_nStatus = kRepArcOk;
    p.m_nNode = i;
    p.m_dFs = fs[i];
    p.m_dPr = fs[i] * 1000;  // 0, 1e8, 1250, -1000
    mesh.m_points.push_back(p);
  }
  struct Row {
    int kind;
    std::vector<std::string> texts;
  } rows[] = {{0, {"", "", "1.250", ""}}, {1, {"0.000", "", "1250.000", "-1000.000"}}};
  for (const Row& r : rows) {
    Drawn d;
    d.ex.DefineSectionLayers(true, false);
    d.ex.DrawMesh(mesh, false, true, r.kind, 0);
    std::vector<std::string> texts;
    for (const auto& e : d.control.Drawing().entities)
      if (e.type == EntityType::Text) texts.push_back(e.text);
    EXPECT_EQ(texts, r.texts) << r.kind;
  }
}

TEST(CadSection, ScaleStepsThatWouldLoopDrawNoTicksOnThatAxis) {
  const double rows[] = {0.0, -5.0, std::nan(""), 1e-9};
  for (double step : rows) {
    Drawn d;
    d.site.list.m_dGridPitchX = step;
    d.site.list.m_dLabelPitchX = step;
    d.ex.DrawSection();
    int xTicks = 0, yTicks = 0, labels = 0;
    for (const auto* e : OnLayer(d.control, 7)) {
      if (e->type == EntityType::Text) ++labels;
      if (e->type == EntityType::Polyline && e->x.size() == 2) (e->y[0] == e->y[1] ? yTicks : xTicks) += 1;
    }
    EXPECT_EQ(xTicks, 0) << step;
    EXPECT_EQ(yTicks, 7) << step;  // 0 to 30 every 5 m
    EXPECT_EQ(labels, 4) << step;  // the y labels alone
  }
}

TEST(CadSection, ViewWithoutACaseDrawsAnEmptySheet) {
  Drawn d;
  d.ex.m_pCase = nullptr;
  d.ex.DrawSection();
  EXPECT_TRUE(d.control.Drawing().entities.empty());
}

// A falling level's water in the drawing is the water its calculation
// takes (the level applied to the case), for the impounded-water arc and
// for the specified slip of mode 5, by residual ratio and by drawn line.
TEST(CadSection, FallingLevelWaterIsTheCalculationsWater) {
  struct Row {
    bool arc;
    int residualMode;
  } rows[] = {{true, 0}, {true, 1}, {false, 0}, {false, 1}};
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << (r.arc ? "arc" : "mode 5") << ", residual mode " << r.residualMode);
    Drawn d;
    CTansuiArc arc;
    CTaisakukou taisaku;
    CTansuiData& data = arc.GetData();
    data.m_nResidualMode = r.residualMode;
    data.m_dRatio[0] = 0.8;
    data.m_residual[0] = {"残留", {CDPoint(0, 10), CDPoint(30, 17), CDPoint(70, 18)}};
    CTansui level;
    level.m_dLevel = 12, level.m_dLevel2 = 19, level.m_dRatio = 50;
    data.GetArrayDown().push_back(level);
    CCase expected(d.site.kase);
    if (r.arc) {
      arc.SetDrawWaterLevel(0, 0, 1);
      d.ex.m_pTansuiArc = &arc;
      arc.ApplyLevel(level, true, &d.site.list, &expected);
    } else {
      taisaku.SetMode(CTaisakukou::kTansuiSpecified);
      ImpoundedWater(taisaku).m_pTansuiData = &data;
      ImpoundedWater(taisaku).m_nTansuiDirection = 1;
      ImpoundedWater(taisaku).m_nTansuiLevel = 0;
      d.ex.m_pTaisaku = &taisaku;
      data.m_pList = &d.site.list;
      data.ApplyLevel(level, true, &expected);
    }
    const CShape* water = expected.GetCalcWaterLevel();
    ASSERT_NE(water, nullptr);
    std::vector<double> wantX, wantY;
    for (int k = 0; k < water->GetSize(); ++k)
      wantX.push_back(water->GetAt(k)->x), wantY.push_back(water->GetAt(k)->y);
    d.ex.DefineSectionLayers(true, false);
    if (r.arc) d.ex.DrawTansuiArc();
    else d.ex.DrawTansuiLevels();
    std::vector<const qv::cad::Entity*> lines;
    for (const auto* e : OnLayer(d.control, 2))
      if (e->type == EntityType::Polyline && e->pen == 8) lines.push_back(e);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->x, wantX);
    EXPECT_EQ(lines[0]->y, wantY);
  }
}

// The anchor check's rows on the countermeasure layer: a line from the
// head to the tip (free length, then bond length) and the closed outline of
// the body, by stage: no stage chosen draws the rows the steps lay, stage 0
// (nothing installed) every row dotted, a middle stage the installed rows
// solid and the rest dotted, the last stage every row solid.
TEST(CadSection, AnchorsByTheCurrentStage) {
  Drawn d;
  CTaisakukou taisaku;
  taisaku.SetMode(CTaisakukou::kAnchorStage);
  CAnchorData& a = Construction(taisaku).m_anchor;
  a.m_pCase = &d.site.kase;
  a.m_pList = &d.site.list;
  a.m_strCaseName = d.site.kase.GetCaseName();
  a.m_nForceKind = 1;
  a.m_dDesignTd = 300;
  a.m_dBondLength = 6;
  a.m_dBondDiameter = 0.135;
  auto step = std::make_unique<CAnchorStepInfo>();
  step->m_dFromX = 26, step->m_dToX = 36, step->m_dPitch = 2, step->m_dSpacing = 2.5, step->m_dTheta = 20;
  a.m_steps.push_back(std::move(step));
  std::string why;
  ASSERT_TRUE(RunAnchorCheck(a, &d.site.list, &why)) << why;
  const long rows = a.GetSizeAllAnchor() - 1;  // stage 0 installs none
  ASSERT_EQ(rows, 6);
  d.ex.m_pTaisaku = &taisaku;

  struct Drawing {
    std::vector<int> pens;  // of the lines, one per row
    std::vector<std::pair<double, double>> heads;
    int outlines = 0;
  };
  auto draw = [&](long index) {
    a.m_nCurIndex = index;
    Drawn out;
    out.ex.m_pSite = &d.site.list;
    out.ex.m_pCase = &d.site.kase;
    out.ex.m_pTaisaku = &taisaku;
    out.ex.DrawSection();
    Drawing r;
    for (const auto* e : OnLayer(out.control, 9)) {
      EXPECT_EQ(e->type, EntityType::Polyline);
      if (e->x.size() == 2) {
        r.pens.push_back(e->pen);
        r.heads.emplace_back(e->x[0], e->y[0]);
        // Head to tip: the free length and the 6 m bond.
        const CAnchor* row = nullptr;
        for (long i = 1; i < a.GetSizeAllAnchor(); ++i)
          if (a.GetArrayAnchor(i)->m_ptAnchor.x == e->x[0]) row = a.GetArrayAnchor(i);
        if (row) {
          EXPECT_NEAR(std::hypot(e->x[1] - e->x[0], e->y[1] - e->y[0]), row->m_dLengthFree + 6, 1e-9);
        }
        continue;
      }
      // The body: from the tip round its four corners back to the tip,
      // 6 m long and 0.135 m wide.
      ++r.outlines;
      EXPECT_EQ(e->x.size(), 6u);
      EXPECT_EQ(e->x.front(), e->x.back());
      EXPECT_EQ(e->y.front(), e->y.back());
      EXPECT_NEAR(std::hypot(e->x[4] - e->x[1], e->y[4] - e->y[1]), 0.135, 1e-9);
      EXPECT_NEAR(std::hypot(e->x[2] - e->x[1], e->y[2] - e->y[1]), 6, 1e-9);
      EXPECT_EQ(e->pen, r.pens.back());
    }
    std::sort(r.heads.begin(), r.heads.end());
    return r;
  };
  const Drawing last = draw(rows);
  EXPECT_EQ(last.pens, std::vector<int>(6, 1));
  EXPECT_EQ(last.outlines, 6);
  const Drawing none = draw(0);
  EXPECT_EQ(none.pens, std::vector<int>(6, 3));
  EXPECT_EQ(none.heads, last.heads);
  // Stage 2: the first two rows installed (the upper ones, installed first).
  const Drawing two = draw(2);
  EXPECT_EQ(std::count(two.pens.begin(), two.pens.end(), 1), 2);
  EXPECT_EQ(std::count(two.pens.begin(), two.pens.end(), 3), 4);
  // No stage: the check's stages dropped (another case was chosen, or the
  // check refused), the rows of the step are drawn where they would lie.
  a.m_anchors.clear();
  const Drawing planned = draw(-1);
  EXPECT_EQ(planned.pens, std::vector<int>(6, 1));
  EXPECT_EQ(planned.outlines, 6);
  EXPECT_EQ(planned.heads, last.heads);
}

}  // namespace
