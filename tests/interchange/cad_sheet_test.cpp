// The section sheet: its A3 geometry and title, preset and manual block
// positions, the results table's rows by method and earthquake, the flow
// chart, the C - tan φ diagram without a graph, and the same sheet on a
// device context, as an A3 PDF and read back from SXF.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "calc/case_calculation.h"
#include "interchange/cad_output.h"
#include "lib/base/recording_dc.h"
#include "lib/cad/drawing_compare.h"
#include "lib/engine/slice_list.h"
#include "lib/sitemodel/safty_danmen.h"
#include "lib/sitemodel/shape_kinds.h"
#include "section_fixture.h"

namespace {

using qv::cad::EntityType;

struct Sheet {
  cadfx::Section site;
  CSaftyDanmen flow;
  std::vector<std::unique_ptr<CCase>> cases;
  CH_Zv5Gen2 control;
  CCadExport ex;
  Sheet() {
    flow.m_nPaper = 3;  // A3
    flow.m_nScale = 250;
  }
  // A flow of n steps, each a copy of the fixture's case.
  void Steps(int n) {
    flow.SetSize(n);
    for (int i = 0; i < n; ++i) {
      cases.push_back(std::make_unique<CCase>(site.kase));
      cases.back()->SetCaseName("対策" + std::to_string(i));
      cases.back()->m_dFs = 1.0 + 0.1 * i;
      flow.GetAt(i)->result = cases.back().get();
      flow.GetAt(i)->comment = "工法" + std::to_string(i);
    }
  }
  void Draw(CCase* kase = nullptr) {
    qv::cadx::SetUpSheetBuilder(ex, &site.list, kase, &flow);
    ex.AttachControl(&control);
    ex.DrawSheet();
  }
  std::vector<std::string> Texts(int layer) const {
    std::vector<std::string> out;
    for (const auto& e : control.Drawing().entities)
      if (e.type == EntityType::Text && e.layer == layer) out.push_back(e.text);
    return out;
  }
};

std::filesystem::path ReportsDir() {
  const std::filesystem::path dir = std::filesystem::path(QV_BINARY_DIR) / "reports";
  std::filesystem::create_directories(dir);
  return dir;
}

// The sheet written as the A3 PDF `name`.pdf in the reports folder, and its
// text as pdftotext reads it back.
std::string SheetPdfText(Sheet& s, CCase* kase, const std::string& name) {
  const std::string pdf = (ReportsDir() / (name + ".pdf")).string();
  std::string error;
  EXPECT_TRUE(qv::cadx::SectionSheetPdf(pdf, &s.site.list, kase, &s.flow, &error)) << error;
  const std::string txt = (ReportsDir() / (name + ".txt")).string();
  EXPECT_EQ(std::system(("pdftotext -layout '" + pdf + "' '" + txt + "'").c_str()), 0);
  std::ifstream in(txt);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(CadSheet, A3FrameTitleAndScale) {
  Sheet s;
  s.Draw();
  EXPECT_DOUBLE_EQ(s.ex.m_halfWidth, 200);
  EXPECT_DOUBLE_EQ(s.ex.m_halfHeight, 138.5);
  EXPECT_DOUBLE_EQ(s.ex.m_gridUnitX, 40);
  EXPECT_DOUBLE_EQ(s.ex.m_gridUnitY, 27.7);
  const auto* title = cadfx::TextEntity(s.control, "安定解析断面図");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->layer, 12);
  EXPECT_EQ(title->align, 6u);  // centred, top edge at y
  EXPECT_NEAR(title->ty, 128.15, 1e-9);
  const auto* scale = cadfx::TextEntity(s.control, "S=1:250");
  ASSERT_NE(scale, nullptr);
  EXPECT_EQ(scale->align, 8u);  // left, bottom edge at y
  EXPECT_DOUBLE_EQ(scale->tx, 35);
  EXPECT_NEAR(scale->ty, 121.15, 1e-9);
  // The 17 sheet layers with their pens.
  EXPECT_EQ(s.control.Drawing().layers[0].name, "C-TTL");
  EXPECT_EQ(s.control.Drawing().layers[16].name, "C-MTR-TXT");
  EXPECT_EQ(s.control.Drawing().layers[0].pen, 10);
  EXPECT_EQ(s.control.Drawing().layers[8].pen, 13);
}

TEST(CadSheet, PresetPositionsNudgesAndManualMode) {
  Sheet s;
  s.Steps(4);
  sCadDanmenPos& pos = *s.flow.GetCadPos();
  pos.pattern = 2;  // C
  s.Draw();
  EXPECT_NEAR(pos.y[2], 1.7, 1e-12);
  EXPECT_NEAR(pos.y[3], 0.5, 1e-12);
  pos.move = {1, 0, 0, 1};
  const sCadDanmenPos preset = pos;
  s.ex.NudgeLayout(0);
  EXPECT_EQ(pos, preset);  // only the manual pattern moves blocks
  pos.pattern = 3;
  s.ex.NudgeLayout(3);
  s.ex.NudgeLayout(0);
  EXPECT_NEAR(pos.x[0], preset.x[0] + 0.1, 1e-12);
  EXPECT_NEAR(pos.y[3], preset.y[3] + 0.1, 1e-12);
  EXPECT_EQ(pos.x[1], preset.x[1]);
  s.Draw();  // manual positions stay
  EXPECT_NEAR(pos.x[0], preset.x[0] + 0.1, 1e-12);
  pos.pattern = 2;
  s.Draw();  // a preset overwrites them
  EXPECT_EQ(pos.x, preset.x);
  EXPECT_EQ(pos.y, preset.y);
}

TEST(CadSheet, ResultRowsByMethodAndEarthquake) {
  const std::set<std::string> kinds = {"地盤水平震度係数", "安全率",    "計画安全率", "抑止力",
                                       "すべり面長",       "面積",      "間隙水圧",   "法線力",
                                       "地すべり抵抗力",   "地すべり力"};
  struct Row {
    int method;
    bool quake;
    std::size_t rows;
  } rows[] = {{4, false, 8}, {4, true, 9}, {0, false, 9}, {0, true, 10}};
  for (const Row& r : rows) {
    Sheet s;
    CCase kase = s.site.kase;
    kase.m_nCalcType = r.method;
    kase.m_bQuake = r.quake;
    kase.m_dKh = 0.15;
    s.Draw(&kase);
    std::vector<std::string> drawn;
    for (const std::string& t : s.Texts(16))
      if (kinds.count(t)) drawn.push_back(t);
    ASSERT_EQ(drawn.size(), r.rows) << r.method << r.quake;
    if (r.method == 4) {
      const auto u = std::find(drawn.begin(), drawn.end(), "間隙水圧");
      ASSERT_NE(u, drawn.end());
      EXPECT_EQ(*(u + 1), "地すべり抵抗力");  // the normal-force row left out
    }
    if (r.method == 0 && r.quake) {
      EXPECT_EQ(s.ex.m_resultRows[0][3], "－");
      EXPECT_EQ(s.ex.m_resultRows[0][4].rfind("0.15", 0), 0u) << s.ex.m_resultRows[0][4];
    }
    EXPECT_NE(cadfx::TextEntity(s.control, "水平距離(m)"), nullptr);  // the section block
  }
}

// The sheet calculates a case on its own slip surface.  A repeated-arc
// case has none (its surface is the arc its search chose), so its table
// leaves the safety factor and the restraint force blank: it never shows a
// value beside the one the stability report prints along the chosen arc.
TEST(CadSheet, RepeatedArcCaseLeavesItsResultsBlank) {
  Sheet s;
  CCase kase = s.site.kase;
  kase.SetInActive(kKindSlideFace, 0);
  ASSERT_TRUE(kase.IsRepeatCaseSetting());
  kase.SetRepSlideFace(static_cast<const CSpSlideFace*>(s.site.list.GetShape(kKindSlideFace, 0)));
  kase.m_dPlanFsN = 1.2;
  const qv::CaseCalculation chosen(&s.site.list, kase, kase.m_nCalcType, {});
  ASSERT_TRUE(qv::isvalids(chosen.fsN));  // the report's value along the chosen arc
  s.Draw(&kase);
  EXPECT_EQ(s.ex.m_resultRows[0][0], "安全率");
  EXPECT_EQ(s.ex.m_resultRows[0][3], "");
  EXPECT_EQ(s.ex.m_resultRows[2][0], "抑止力");
  EXPECT_EQ(s.ex.m_resultRows[2][3], "");
}

TEST(CadSheet, FlowChartBoxArrowsAndRestraintForce) {
  Sheet s;
  s.Steps(3);
  s.cases[1]->m_dPlanFsN = 1.2;
  s.cases[1]->m_dPr = 150;
  s.Draw();
  const double hS = s.ex.GetSmallTextHeight();
  std::vector<const qv::cad::Entity*> frames = cadfx::OnLayer(s.control, 15);
  ASSERT_FALSE(frames.empty());
  const auto& box = *frames[0];
  const auto [lo, hi] = std::minmax_element(box.y.begin(), box.y.end());
  EXPECT_NEAR(*hi - *lo, 14 * hS, 1e-9);
  int arrows = 0;
  for (const auto* e : frames) arrows += e->x.size() == 8 ? 1 : 0;
  EXPECT_EQ(arrows, 2);
  int pr = 0;
  for (const std::string& t : s.Texts(16)) pr += t.rfind(" Pr=", 0) == 0 ? 1 : 0;
  EXPECT_EQ(pr, 1);  // the steps without a planned Fs show none
  EXPECT_NE(cadfx::TextEntity(s.control, "工法1"), nullptr);
  EXPECT_EQ(cadfx::TextEntity(s.control, "工法0"), nullptr);  // the first step has no arrow text
}

TEST(CadSheet, CTanPhiDiagramWithoutGraphDrawsCaptionsOnly) {
  Sheet s;
  s.Draw();
  const std::size_t before = s.control.Drawing().entities.size();
  s.ex.DrawCTanPhiGraph(0, 0, 35, 35, nullptr);
  std::vector<std::string> texts;
  for (std::size_t i = before; i < s.control.Drawing().entities.size(); ++i)
    texts.push_back(s.control.Drawing().entities[i].text);
  EXPECT_EQ(texts, (std::vector<std::string>{"C(kN/m2)", "tanφ"}));
}

TEST(CadSheet, SheetOnADeviceContextAndAsA3Pdf) {
  Sheet s;
  s.Steps(2);
  qv::DeviceCaps caps;
  caps.ppiX = caps.ppiY = 100;
  caps.pagePixels = {1654, 1169};  // A3 landscape at 100 ppi
  qv::RecordingDC dc(caps, true);
  dc.SetWindowOrg(3, 4);
  qv::cadx::RenderSectionSheet(dc, &s.site.list, nullptr, &s.flow);
  const qv::DrawRecord* title = dc.FindText("安定解析断面図");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->font().height, 700);  // 7 mm in 0.01 mm
  EXPECT_NE(dc.FindText("S=1:250"), nullptr);
  EXPECT_NE(dc.FindText("対策1"), nullptr);
  EXPECT_EQ(dc.GetMapMode(), qv::MapMode::Text);
  EXPECT_EQ(dc.GetWindowOrg(), (qv::Point{3, 4}));

  const std::string text = SheetPdfText(s, nullptr, "section_sheet_a3");
  EXPECT_NE(text.find("安定解析断面図"), std::string::npos) << text;
  EXPECT_NE(text.find("S=1:250"), std::string::npos);
  const std::string pdf = (ReportsDir() / "section_sheet_a3.pdf").string();
  const std::string png = (ReportsDir() / "section_sheet_a3").string();
  ASSERT_EQ(std::system(("pdftoppm -png -r 60 -singlefile '" + pdf + "' '" + png + "'").c_str()), 0);
  EXPECT_TRUE(std::filesystem::exists(png + ".png"));
}

// Every paper is printed on A3: the print carries the scale it measures,
// and says from which paper and scale it was reduced or enlarged; the CAD
// sheet itself keeps its own scale.
TEST(CadSheet, ThePrintOfAnotherPaperCarriesTheScaleItMeasures) {
  const struct {
    int paper;
    const char* printed;
    double shown;  // the scale denominator the print measures
  } cases[] = {
      {0, "S≒1:707（A0 S=1:250 を A3 に縮小）", 250 * 2 * std::sqrt(2.0)},
      {1, "S=1:500（A1 S=1:250 を A3 に縮小）", 500},
      {2, "S≒1:354（A2 S=1:250 を A3 に縮小）", 250 * std::sqrt(2.0)},
      {3, "S=1:250", 250},
      {4, "S≒1:177（A4 S=1:250 を A3 に拡大）", 250 / std::sqrt(2.0)},
  };
  for (const auto& c : cases) {
    Sheet s;
    s.flow.m_nPaper = c.paper;
    s.Draw(&s.site.kase);
    EXPECT_NE(cadfx::TextEntity(s.control, "S=1:250"), nullptr) << c.paper;

    qv::DeviceCaps caps;
    caps.ppiX = caps.ppiY = 100;
    caps.pagePixels = {1654, 1169};
    qv::RecordingDC dc(caps, true);
    qv::cadx::RenderSectionSheet(dc, &s.site.list, &s.site.kase, &s.flow);
    EXPECT_NE(dc.FindText(c.printed), nullptr) << c.printed;
    // The x-axis labels 50 and 70 lie 20 m apart; on the print (0.01 mm)
    // a metre is 100000 / N.
    const qv::DrawRecord* x50 = dc.FindText("50");
    const qv::DrawRecord* x70 = dc.FindText("70");
    ASSERT_TRUE(x50 && x70) << c.paper;
    const double perMetre = (x70->points.at(0).x - x50->points.at(0).x) / 20.0;
    EXPECT_NEAR(perMetre, 100000.0 / c.shown, 0.2) << c.printed;
  }

  // The A3 PDF of an A1 sheet, read back as text.
  Sheet s;
  s.flow.m_nPaper = 1;
  const std::string text = SheetPdfText(s, &s.site.kase, "section_sheet_a1_on_a3");
  EXPECT_NE(text.find("S=1:500（A1 S=1:250 を A3 に縮小）"), std::string::npos) << text;
}

// The results table and the section read one calculation of a case: a
// one-case sheet slices its case once, a flow sheet each step's case once.
TEST(CadSheet, SlicesEachCaseOnce) {
  Sheet single;
  long before = CSliceList::SlicingCount();
  single.Draw(&single.site.kase);
  EXPECT_EQ(CSliceList::SlicingCount() - before, 1);
  Sheet flow;
  flow.Steps(3);
  before = CSliceList::SlicingCount();
  flow.Draw();
  EXPECT_EQ(CSliceList::SlicingCount() - before, 3);
}

// The sheet written as .p21 and as .sfc reads back entity for entity: the
// same layers, pens, sheet millimetres and Japanese texts.
TEST(CadSheet, SxfOfTheSheetReadsBackTheSameEntities) {
  Sheet s;
  s.Steps(2);
  s.Draw(s.cases[1].get());
  for (bool comments : {false, true}) {
    SCOPED_TRACE(comments ? ".sfc" : ".p21");
    qv::cad::Drawing back;
    const qv::cad::FileResult r =
        qv::cad::ReadSxf(qv::cad::WriteSxf(s.control.Drawing(), "sheet", comments), "sheet", back);
    ASSERT_TRUE(r.ok) << r.Message();
    EXPECT_EQ(r.note, "");
    cadtest::ExpectSameEntities(s.control.Drawing(), back, 1e-6, cadtest::SxfAlign);
  }
}

}  // namespace
