// The safety-factor flow dialog composes its steps from stored results:
// the count makes the rows, the pick list links a step to a result and OK
// keeps the comments and remarks.
#include <gtest/gtest.h>

#include "calc/ui/calc_dialog_support.h"
#include "calc/ui/safty_danmen_dlg.h"
#include "lib/controls/spread_sheet.h"
#include "lib/engine/calc_res_array.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/safty_danmen.h"

namespace {

TEST(SafetyFlowDialog, StepsPickedFromStoredResults) {
  CConditionList list;
  CCalcResArray results;
  for (const char* name : {"対策前", "対策後"}) {
    CCase c;
    c.SetCaseName(name);
    c.m_dFs = name[0] == '\0' ? 0 : 1.1;
    c.m_dPr = 10;
    c.m_dPlanFsN = 1.2;
    results.Add(&c, &list);
  }
  CSaftyDanmen flow;
  CSaftyDanmenDlg dlg(nullptr);
  dlg.SetData(&results, &flow, &list);
  dlg.Load();
  dlg.OnCountChanged(2);
  EXPECT_EQ(flow.GetSize(), 2);
  EXPECT_EQ(dlg.GetSteps()->GetMaxRows(), 2);
  qv::SetCalcModalHook([](wxDialog& d) {
    auto* pick = dynamic_cast<CSaftyDanmenResListDlg*>(&d);
    if (!pick) return wxID_CANCEL;
    pick->GetGrid()->SetActiveCell(1, 2);
    pick->OnOK();
    return wxID_OK;
  });
  dlg.OnPick(2);
  qv::SetCalcModalHook(nullptr);
  EXPECT_EQ(flow.GetAt(1)->result, results.GetAt(1));
  EXPECT_EQ(dlg.GetSteps()->GetText(3, 2), "対策後");
  dlg.GetSteps()->SetText(4, 2, "排土工");
  dlg.OnRemarks(true);
  dlg.GetRemarks()->SetText(3, 1, "備考です");
  dlg.OnOK();
  EXPECT_EQ(flow.GetAt(1)->comment, "排土工");
  EXPECT_EQ(flow.m_remarks[2], "備考です");
}

}  // namespace
