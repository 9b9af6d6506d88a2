// The stability report of an impounded-water arc (report kind 11): the
// driver calculates the arc under its water level as the search did, so
// the printed safety factors are the ones the search stored for that arc,
// and the dialog's case is left as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "calc/repeat_grid.h"
#include "lib/planning/impounded_water/reservoir_fixture.h"
#include "lib/sitemodel/unit_filter.h"
#include "report/base/prn_klv.h"
#include "report/driver/print_driver.h"
#include "report_view_fixture.h"

namespace {

class ReservoirView : public CReportView {
 public:
  CCase* GetCase() override { return &r.kase; }
  CArcCase* GetArcCase() override { return &r.arc; }
  CTansuiArc* GetTansuiArc() override { return &r.tansui; }
  std::vector<std::string>& GetPageItems() override { return items; }
  CInsAll3* Engine() { return PrintState().m_pInsAll.get(); }
  CConditionList* GetConditionList() override { return &r.list; }
  CRepeatList* GetRepeatList() override { return &r.repeats; }
  CTaisakukou* GetTaisakukou() override { return nullptr; }
  SHOWINFO& ShowInfo() override { return show; }
  void DrawSectionInRect(qv::DC*, qv::Rect) override {}
  int GetPrintKindValue() override { return kind; }
  void SetPrintKindValue(int k) override { kind = k; }
  int GetPrintKind() override { return 11; }
  CCase* GetPrintCase() override { return printCase; }
  void SetPrintCase(CCase* c) override { printCase = c; }
  bool GetSpecialDraw() override { return false; }
  void SetSpecialDraw(bool) override {}
  std::vector<qv::Pt>& TansuiLevels() override { return levels; }

  qv::testing::Reservoir r;
  std::vector<std::string> items;
  SHOWINFO show;
  int kind = 0;
  CCase* printCase = nullptr;
  std::vector<qv::Pt> levels;
};

// The text in slot `slot` of the first laid block of `file` that shows it.
std::string Shown(const CInsAll3& e, const std::string& file, int slot) {
  for (const qv::layout::TraceEntry& t : e.Trace()) {
    if (t.kind != qv::layout::TraceEntry::Kind::Block || t.file != file) continue;
    for (const auto& [s, text] : t.fields)
      if (s == slot && !text.empty()) return text;
  }
  return {};
}

// The printed safety factor is the value rounded as the reports round it.
::testing::AssertionResult PrintedAs(const std::string& text, double value) {
  const double printed = std::strtod(text.c_str(), nullptr);
  if (!text.empty() && std::fabs(printed - CPrnKLV::RoundValue(value, 13, true)) < 1e-9)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "\"" << text << "\" is not " << value;
}

class TansuiArcReport : public ::testing::Test {
 protected:
  void SetUp() override {
    reporttest::UseSourceTemplates();
    std::array<int, qv::RepeatPrintItems::kItems> items{};
    items[2] = 1;  // safety factor and restraint force
    qv::RepeatPrintItems::Store(items);
  }
  void TearDown() override { qv::RepeatPrintItems::Reset(); }
};

TEST_F(TansuiArcReport, PrintedFsIsTheSearchResultOfTheArcAtItsLevel) {
  ReservoirView view;
  CCase copy;
  ASSERT_TRUE(view.r.Calculate(copy));
  view.PrintState().m_pArcPrintCase = &copy;
  const CCase before(copy);
  for (int dir : {0, 1}) {
    auto& levels = view.r.tansui.GetData().GetArray(dir);
    for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
      SCOPED_TRACE(::testing::Message() << (dir ? "falling " : "rising ") << levels[i].m_dLevel);
      const CTansui& level = levels[static_cast<std::size_t>(i)];
      view.r.tansui.SetDrawWaterLevel(i, -1, dir);  // the deciding arc of least normal Fs
      const CRepMeshPoint* arc = level.GetResultMesh()->GetAt(level.m_nMinFs);
      ASSERT_NE(arc, nullptr);
      qv::report::PrintJobInfo info;
      qv::report::BeginPrinting(view, info);
      ASSERT_NE(view.PrintState().m_pTansuiArcCase, nullptr);
      // The pages' pictures show the level's case, not the dialog's.
      EXPECT_EQ(view.GetPrintCase(), view.PrintState().m_pTansuiArcCase.get());
      EXPECT_EQ(view.GetPrintCase()->m_nWaterState, dir == 1 ? 2 : 1);
      const CInsAll3& e = *view.Engine();
      // Normal time (the method's formula block) and the seismic one.
      const std::string t = "FelleKijun.hfm";
      EXPECT_TRUE(PrintedAs(Shown(e, t, 2), arc->m_dFs));
      EXPECT_TRUE(PrintedAs(Shown(e, t, 7), arc->m_dFsE));
      qv::report::EndPrinting(view);
      EXPECT_EQ(view.PrintState().m_pTansuiArcCase, nullptr);
    }
  }
  // The dialog's case keeps its own settings.
  EXPECT_EQ(copy.m_nWaterState, before.m_nWaterState);
  EXPECT_EQ(copy.GetRepSlideFace() != nullptr, before.GetRepSlideFace() != nullptr);
  EXPECT_EQ(copy.GetCalcWaterLevel(), before.GetCalcWaterLevel());
}

TEST_F(TansuiArcReport, TheArcChosenInTheListIsPrintedBeforeTheDecidingOne) {
  ReservoirView view;
  CCase copy;
  ASSERT_TRUE(view.r.Calculate(copy));
  view.PrintState().m_pArcPrintCase = &copy;
  CTansui& level = view.r.tansui.GetData().GetArrayDown()[1];
  view.r.tansui.SetDrawWaterLevel(1, -1, 1);
  CRepMesh* mesh = level.GetResultMesh();
  CRepMeshPoint* chosen = nullptr;
  for (CRepMeshPoint& p : mesh->m_points)
    if (p.IsValid() && &p != mesh->GetAt(level.m_nMinFs) && p.m_dFs < 5) chosen = &p;
  ASSERT_NE(chosen, nullptr);
  mesh->m_pSelect = chosen;
  CCase printed;
  ASSERT_TRUE(view.r.tansui.MakeArcPrintCase(copy, &view.r.list, &printed));
  ASSERT_NE(printed.GetRepSlideFace(), nullptr);
  EXPECT_NE(printed.GetCalcWaterLevel(), nullptr);  // the residual water line of the fall
  qv::report::PrintJobInfo info;
  qv::report::BeginPrinting(view, info);
  EXPECT_TRUE(PrintedAs(Shown(*view.Engine(), "FelleKijun.hfm", 2), chosen->m_dFs));
  qv::report::EndPrinting(view);
  mesh->m_pSelect = nullptr;
}

}  // namespace
