// The tension crack as the repeated-arc report prints it: top, angle,
// length and bottom on the case's terrain, and the crack-section strength
// of kind 3 (stratum values, c = 0) - the stratum's φ when the crack lies
// in one stratum, "地層値" when it crosses a stratum outline.
#include <gtest/gtest.h>

#include "../lib/engine/embankment_section.h"
#include "lib/pagelayout/ins_all3.h"
#include "lib/sitemodel/case.h"
#include "report/base/report_view.h"
#include "report/repeatarc/prn_repeat_arc.h"
#include "report_view_fixture.h"

namespace {

// A slope rising to the right, 表層 (φ 20) over 基盤 (φ 30) at y 8.
class CrackView : public CReportView {
 public:
  CrackView() {
    reporttest::UseSourceTemplates();
    list.m_dXMin = 0, list.m_dXMax = 60, list.m_dYMin = 0, list.m_dYMax = 40;
    auto* terrain = qv::testing::AddTerrain(
        list, "斜面", {CDPoint(0, 10), CDPoint(20, 10), CDPoint(30, 16), CDPoint(60, 16)});
    const int weak = qv::testing::AddStratumProp(list, "表層", 10, 20, 18, 19);
    const int firm = qv::testing::AddStratumProp(list, "基盤", 30, 30, 20, 21);
    qv::testing::AddStratum(terrain, {{0, 10}, {20, 10}, {30, 16}, {60, 16}, {60, 8}, {0, 8}}, weak);
    qv::testing::AddStratum(terrain, {{0, 8}, {60, 8}, {60, 0}, {0, 0}}, firm);
    list.BindStrata();
    kase.Init(&list);
    kase.SetActive(kKindTopograph, 0, true);
    arc.Init(&repeats);
    repeats.AddArc(0);
    arc.Add(CArcCase::kCentreRange);
    arc.SetActive(CArcCase::kCentreRange, 0, true);
    arc.m_nCrackKind = 1;
    arc.m_nCrackStrengthKind = 3;
  }
  CCase* GetCase() override { return &kase; }
  CArcCase* GetArcCase() override { return &arc; }
  CTansuiArc* GetTansuiArc() override { return nullptr; }
  std::vector<std::string>& GetPageItems() override { return items; }
  CConditionList* GetConditionList() override { return &list; }
  CRepeatList* GetRepeatList() override { return &repeats; }
  CTaisakukou* GetTaisakukou() override { return nullptr; }
  SHOWINFO& ShowInfo() override { return show; }
  void DrawSectionInRect(qv::DC*, qv::Rect) override {}
  int GetPrintKindValue() override { return 10; }
  void SetPrintKindValue(int) override {}
  int GetPrintKind() override { return 10; }
  CCase* GetPrintCase() override { return nullptr; }
  void SetPrintCase(CCase*) override {}
  bool GetSpecialDraw() override { return false; }
  void SetSpecialDraw(bool) override {}
  std::vector<qv::Pt>& TansuiLevels() override { return levels; }

  // The crack block's slot texts.
  std::string CrackBlock() {
    CInsAll3& e = reporttest::BeginPlan(*this, false);
    CPrnRepeatArc r;
    e.SetSpace(1200, 0);
    e.SetStart(&items, r.GetTemplatePath(""));
    r.SetView(this);
    r.SetCase(&kase);
    r.PrintAll();
    for (const std::string& b : reporttest::BlockTrace(e))
      if (b.rfind("EnkoKekka.hfm:0[", 0) == 0) return b;
    return {};
  }

  CConditionList list;
  CCase kase;
  CRepeatList repeats;
  CArcCase arc;
  std::vector<std::string> items;
  SHOWINFO show;
  std::vector<qv::Pt> levels;
};

TEST(RepeatArcCrackReport, CrackGeometryAndStrengthOfKind3) {
  CrackView v;
  const std::string phi20 = CPrnKLV::FormatRoundedBlank(20.0, 8, 10, qv::kNoValue, true);
  struct Row {
    double x, angle, length;
    std::string phi;
  };
  for (const Row& r : {Row{40, 0, 2, phi20}, Row{40, 30, 3, phi20}, Row{40, 0, 10, " 地層値 "}}) {
    v.arc.m_dCrackX = r.x, v.arc.m_dCrackAngle = r.angle, v.arc.m_dCrackLength = r.length;
    const std::string b = v.CrackBlock();
    SCOPED_TRACE(b);
    EXPECT_NE(b.find("25=" + r.phi), std::string::npos);
    EXPECT_NE(b.find("1=" + CPrnKLV::FormatRoundedBlank(16.0, 8, 34, qv::kNoValue, true)), std::string::npos);
    EXPECT_NE(b.find("24=" + CPrnKLV::FormatRoundedBlank(0.0, 8, 3, qv::kNoValue, true)), std::string::npos);
  }
  // Rising to the right: the bottom leans to the left, under the mass.
  v.arc.m_dCrackX = 40, v.arc.m_dCrackAngle = 30, v.arc.m_dCrackLength = 4;
  EXPECT_NE(v.CrackBlock().find("4=" + CPrnKLV::FormatRoundedBlank(38.0, 8, 33, qv::kNoValue, true)),
            std::string::npos);
  // Crack switched off: no crack block.
  v.arc.m_nCrackKind = 0;
  EXPECT_EQ(v.CrackBlock(), "");
}

}  // namespace
