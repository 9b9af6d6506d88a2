// The repeated-arc print of a seepage step: with the step's search installed
// and the repeated-arc print request on, the seepage mode prints kind 10 of
// the step's case; the list marks the step's accepted (least-Fs) arc, the
// stability sections calculate that arc, and the user's arc case and the
// step's case are as before once the print is over.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/core/view_print_state.h"
#include "calc/repeat_grid.h"
#include "lib/engine/arc_case.h"
#include "lib/engine/repeat/rep_mesh.h"
#include "lib/planning/seepage/sause_arc_print.h"
#include "lib/planning/seepage/sause_form.h"
#include "lib/planning/seepage/sause_run.h"
#include "lib/planning/seepage/seepage_fixture.h"
#include "lib/planning/taisakukou.h"
#include "lib/planning/seepage/seepage_state.h"
#include "report/driver/print_driver.h"
#include "report/repeatarc/prn_repeat_arc.h"
#include "report_view_fixture.h"

namespace {

using qv::testing::SeepageDam;

class SeepageView : public CReportView {
 public:
  CCase* GetCase() override { return &s.kase; }
  CArcCase* GetArcCase() override { return &s.arc; }
  CTansuiArc* GetTansuiArc() override { return nullptr; }
  std::vector<std::string>& GetPageItems() override { return items; }
  CConditionList* GetConditionList() override { return &s.list; }
  CRepeatList* GetRepeatList() override { return &s.repeats; }
  CTaisakukou* GetTaisakukou() override { return &t; }
  SHOWINFO& ShowInfo() override { return show; }
  void DrawSectionInRect(qv::DC*, qv::Rect) override {}
  int GetPrintKindValue() override { return kind; }
  void SetPrintKindValue(int k) override { kind = k; }
  // The section view's rule for the mode in force.
  int GetPrintKind() override { return qv::PrintKindOf(t.GetMode(), false, false, repeatPrintRequest); }
  CCase* GetPrintCase() override { return printCase; }
  void SetPrintCase(CCase* c) override { printCase = c; }
  bool GetSpecialDraw() override { return false; }
  void SetSpecialDraw(bool) override {}
  std::vector<qv::Pt>& TansuiLevels() override { return levels; }

  SeepageDam s;
  CTaisakukou t;
  std::vector<std::string> items;
  SHOWINFO show;
  int kind = 0;
  bool repeatPrintRequest = false;
  CCase* printCase = nullptr;
  std::vector<qv::Pt> levels;
};

// The laid blocks' "file:block[slot=text,...]" and the texts of one slot.
std::string FieldOf(const std::string& block, int slot) {
  const std::string key = std::to_string(slot) + "=";
  for (std::size_t at = block.find('['); at != std::string::npos; at = block.find(',', at + 1)) {
    if (block.compare(at + 1, key.size(), key) != 0) continue;
    const std::size_t end = block.find_first_of(",]", at + 1 + key.size());
    return block.substr(at + 1 + key.size(), end - at - 1 - key.size());
  }
  return {};
}

TEST(SeepageArcPrint, KindTenPrintsTheStepsLeastFsArcAndPutsEverythingBack) {
  reporttest::UseSourceTemplates();
  std::array<int, qv::RepeatPrintItems::kItems> switches{};
  switches[2] = 1;  // safety factor and restraint force
  switches[4] = 1;  // the repeated-arc result list
  qv::RepeatPrintItems::Store(switches);

  SeepageView view;
  SeepageDam& s = view.s;
  s.kase.SetInActiveAll(kKindSlideFace);  // repeated-arc settings
  CArcSetRadius* set = qv::testing::AddCentreRange(s.repeats, s.arc);
  set->m_dX1 = 12, set->m_dX2 = 16, set->m_nCountX = 3;
  set->m_dY1 = 14, set->m_dY2 = 18, set->m_nCountY = 2;
  set->m_dFrom = 6, set->m_dTo = 10, set->m_nCount = 3;
  s.UseMildCurves();
  CTaisakukou& t = view.t;
  Seepage(t).m_sause = s.d;
  Seepage(t).m_sause.m_nKind = 0;
  Seepage(t).m_sause.m_dMeshSize = 1.0;
  Seepage(t).m_sause.m_stages = {{0, 3600, 1800, 10, SeepageDam::kH1, SeepageDam::kH2}};
  t.m_pCase = &s.kase;
  t.SetMode(CTaisakukou::kSeepage);
  const SauseArcs arcs{&s.arc, &s.repeats};
  qv::SauseForm form(t, &s.list, arcs);
  std::string msg;
  ASSERT_TRUE(form.Calculate({}, &msg)) << msg;
  form.SelectStep(1);
  ASSERT_TRUE(form.PrepareRepeatPrint(&msg)) << msg;
  ASSERT_NE(Seepage(t).m_sause.SelectedResult()->GetAcceptData(), nullptr);
  const CRepMeshPoint accept = *Seepage(t).m_sause.SelectedResult()->GetAcceptData();
  const CArcCase arcBefore(s.arc);
  ASSERT_EQ(Seepage(t).m_pSeepageCase->GetRepSlideFace(), nullptr);

  {
    qv::SauseArcPrintScope scope(t);
    ASSERT_TRUE(scope.IsReady());
    view.PrintState().m_pArcPrintCase = scope.PrintCase();
    view.repeatPrintRequest = true;
    qv::report::PrintJobInfo info;
    qv::report::BeginPrinting(view, info);
    EXPECT_EQ(view.GetPrintKindValue(), 10);
    ASSERT_NE(view.PrintState().m_pInsAll, nullptr);
    const std::vector<std::string> trace = reporttest::BlockTrace(*view.PrintState().m_pInsAll);
    // The least-Fs mark stands before the accepted arc's row.
    std::string marked;
    for (std::size_t i = 0; i + 1 < trace.size(); ++i)
      if (trace[i] == "EnkoKekka.hfm:10") {
        for (std::size_t j = i + 1; j < trace.size() && marked.empty(); ++j)
          if (trace[j].rfind("EnkoKekka.hfm:4[", 0) == 0) marked = trace[j];
        break;
      }
    ASSERT_FALSE(marked.empty()) << "no least-Fs row in the list";
    EXPECT_EQ(FieldOf(marked, 18), CPrnRepeatArc::FsText(accept.m_dFs)) << marked;
    // The stability sections calculate the accepted arc (a case without a
    // slip surface prints a blank): the same arc, here under the step's
    // phreatic line in place of its pore-pressure field.
    EXPECT_EQ(scope.Arc()->GetResultMesh()->m_pSelect->m_dFs, accept.m_dFs);
    std::string factor;
    for (const auto& b : trace)
      if (b.rfind("FelleRevise.hfm:0[", 0) == 0) factor = FieldOf(b, 2);
    ASSERT_FALSE(factor.empty());
    // On this flat dam the arcs barely drive (factors near 1e16): the
    // printed value is then only checked to be as unbounded as the stored
    // one, since its digits are rounding noise of a vanishing moment.
    const double printed = std::strtod(factor.c_str(), nullptr);
    if (accept.m_dFs < 1e6) EXPECT_NEAR(printed / accept.m_dFs, 1.0, 0.01) << factor;
    else EXPECT_GT(printed, 1e6) << factor;
    qv::report::EndPrinting(view);
    view.PrintState().m_pArcPrintCase = nullptr;
  }
  EXPECT_TRUE(s.arc == arcBefore);
  EXPECT_EQ(Seepage(t).m_pSeepageCase->GetRepSlideFace(), nullptr);
  qv::RepeatPrintItems::Reset();
}

// Without a search mesh for the selected step nothing is changed.
TEST(SeepageArcPrint, StepWithoutSearchIsNotReady) {
  CTaisakukou t;
  CArcCase arc;
  CCase kase;
  Seepage(t).m_pSeepageArc = &arc;
  Seepage(t).m_pSeepageCase = &kase;
  qv::SauseArcPrintScope scope(t);
  EXPECT_FALSE(scope.IsReady());
  EXPECT_EQ(arc.GetResultMesh(), nullptr);
}

}  // namespace
