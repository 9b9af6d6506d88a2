// The back-analysis of the calculation dialog on the sample site, the
// result list it opens and the reference standards; screenshots of the
// dialog with its graph and of the list.
#include <gtest/gtest.h>

#include "gui/gui_screenshot.h"

#include <filesystem>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/stattext.h>

#include "app/core/data_file.h"
#include "lib/shell/globals.h"
#include "calc/calc_results.h"
#include "calc/result_list.h"
#include "calc/ui/calc_dialog_support.h"
#include "calc/ui/calc_reverse_dlg.h"
#include "calc/ui/safty_itiran_dlg.h"
#include "calc/ui/select_bunken_dlg.h"
#include "lib/controls/h_edit.h"
#include "lib/controls/h_label.h"
#include "lib/controls/spread_sheet.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/cfai.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/shell/prompt_recorder.h"

namespace {

// The window is shown modeless, and the repeated yields let pending size and paint events run
// before the client area is captured. It is hidden again so the caller can go on driving it.
void Screenshot(wxWindow* w, const std::string& name) {
  w->Show();
  for (int i = 0; i < 20; ++i) wxTheApp->Yield(true);
  w->Update();
  EXPECT_TRUE(qvtest::SaveClientPng(w, std::string(QV_BINARY_DIR) + "/" + name));
  w->Hide();
}

// Each test gets a freshly loaded sample site whose cases have no strength record, plus prompts
// that are recorded. The dialogs also work on process-wide state (file statics, stored results,
// print switches, hooks), so SetUp and TearDown must keep it from leaking between tests.
class BackAnalysisDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Captured before the site's own statics are applied below, because those overwrite the
    // process-wide values that TearDown puts back.
    saved_ = qv::FileStatics::Capture();
    auto outcome = qv::ReadDataFile(std::filesystem::path(QV_SOURCE_DIR) / "examples/sample-site.kw5");
    ASSERT_EQ(outcome.status, qv::ReadStatus::Loaded) << outcome.message;
    site_ = std::move(outcome.site);
    site_->statics.Apply();
    for (auto& r : site_->cases)
      if (r.kase->m_nInputScreen != 1) cases_.Add(r.kase.get());
    // Every section of the cases' slip surfaces is back-analysed.
    for (int i = 0; i < cases_.GetSize(); ++i) {
      auto* face =
          dynamic_cast<CSpSlideFace*>(cases_.GetAt(i)->GetActiveShape(kKindSlideFace, site_->list.get()));
      // A fatal failure here leaves SetUp and skips the test body, but TearDown still runs, so it
      // must cope with a half-prepared fixture.
      ASSERT_NE(face, nullptr);
      for (int p = 0; p < face->GetSize(); ++p) face->SetStrengthType(p, 0);
      // With no C-φ record assigned, the first case starts out uncalculated, and the test can tell
      // that registering a record is what gave it one.
      cases_.GetAt(i)->SetCFID(-1);
      cases_.GetAt(i)->m_nCalcType = 0;
      cases_.GetAt(i)->m_nTansuiType = cases_.GetAt(i)->m_nJanbuType = -1;
    }
    prompts.agree = true;
    ClearAllCalcResults();
  }
  void TearDown() override {
    // The hooks are lambdas that capture the test's locals by reference, so they must be gone
    // before anything else could call them.
    qv::SetCalcModalHook(nullptr);
    qv::SetResultListOutput(nullptr);
    qv::ResetResultPrintSwitches();
    ClearAllCalcResults();
    saved_.Apply();
    SetDataModified(0);
  }

  qv::FileStatics saved_;
  // Owns the cases. cases_ only borrows their pointers and is declared later, so it is destroyed
  // first.
  std::unique_ptr<qv::LoadedSite> site_;
  CCaseArray cases_;
  qv::RecordingPrompts prompts;
};

TEST_F(BackAnalysisDialogTest, OneCaseBackAnalysisRegistersARecordAndCalculatesTheCase) {
  // The hook takes the place of user interaction: RunModal hands it the dialog, and its return
  // value serves as the modal result.
  qv::SetCalcModalHook([&](wxDialog& d) {
    auto* dlg = dynamic_cast<CCalcReverseDlg*>(&d);
    EXPECT_NE(dlg, nullptr);
    if (!dlg) return wxID_CANCEL;
    CSpreadSheet7& g = *dlg->CaseGrid();
    EXPECT_EQ(g.GetText(4, 1), "      ");  // waits for its strength
    // Assumed Fs 1.0 for the first case, then its use box.
    g.Core().SetActiveCell(CCalcReverseDlg::kColAssumedFs, 1);
    g.Core().UserEdit(CCalcReverseDlg::kColAssumedFs, 1, "1.0");
    dlg->TickUse(1, true);
    // Grid rows count from 1 and use flags from 0, so ticking row 1 sets flag 0.
    EXPECT_EQ(dlg->Back().UseFlag(0), 1);
    EXPECT_TRUE(dlg->CFromDepthButton()->IsEnabled());
    EXPECT_TRUE(isvalids(dlg->FieldCtrl(CCalcReverseDlg::kRevC)->GetValue()));  // C = h
    // Typing C fixes one half of the strength pair, and the dialog derives tan φ for the assumed
    // safety factor of 1.0. The typed 5.0 must also reach the kAdC field.
    dlg->TypeField(CCalcReverseDlg::kRevC, "5.0");
    EXPECT_TRUE(isvalids(dlg->FieldCtrl(CCalcReverseDlg::kRevTanPhi)->GetValue()));
    EXPECT_EQ(dlg->FieldCtrl(CCalcReverseDlg::kAdC)->GetValue(), 5.0);
    dlg->PressRegister();
    EXPECT_EQ(dlg->CPhiList()->GetMaxRows(), 1);
    EXPECT_EQ(dlg->CPhiList()->GetText(1, 1), "5.0");
    // Only the disappearance of the blank placeholder is checked, so the test does not pin the
    // safety factor itself.
    EXPECT_NE(g.GetText(4, 1), "      ");  // calculated with the record
    Screenshot(dlg, "quenva5_back_analysis.png");
    dlg->PressBack();
    return wxID_OK;
  });
  CCalcReverseDlg dlg(nullptr);
  dlg.SetData(&cases_, site_->list.get());
  dlg.RunModal();
  // The streamed front() is evaluated only when the expectation fails, that is, when there is at
  // least one text.
  EXPECT_TRUE(prompts.Texts().empty()) << prompts.Texts().front();
  ASSERT_EQ(site_->list->GetCFSize(), 1);
  EXPECT_EQ(site_->list->GetCFAt(0)->m_dC, 5.0);
  // Record ids count from 1: the record at index 0 has id 1.
  EXPECT_EQ(cases_.GetAt(0)->GetCFID(), 1);
  EXPECT_GE(GetCalcResultCount(), 1);
}

TEST_F(BackAnalysisDialogTest, ResultListPrintsWithTheSwitchesAndTellsWhatItDropped) {
  // Two stored results; the second loses its C-φ record.
  site_->list->AddCF(5.0, 20.0);
  for (int i = 0; i < cases_.GetSize(); ++i) {
    // The list holds one record, id 1. The first case refers to it, while id 9 has no record, so
    // that result has to be dropped when the list opens.
    cases_.GetAt(i)->SetCFID(i == 0 ? 1 : 9);
    AddPendingCalcResult(cases_.GetAt(i), site_->list.get());
  }
  CommitPendingCalcResults(site_->list.get(), 1);
  std::vector<std::string> printedWith;
  // Records the output kind, the value of switch 10 and the current result index at the moment of
  // output. "word10" therefore reads as word output, switch on, index 0, not as item number ten.
  qv::SetResultListOutput([&](bool word) {
    printedWith.push_back(std::string(word ? "word" : "print") + std::to_string(GetResultPrintSwitch(10)) +
                          std::to_string(GetCurrentCalcResultIndex()));
  });
  CSaftyItiranDlg dlg(nullptr);
  dlg.SetConditionList(site_->list.get());
  dlg.Initialise();
  ASSERT_EQ(prompts.Texts().size(), 1u);
  EXPECT_NE(prompts.Texts()[0].find(cases_.GetAt(1)->GetCaseName()), std::string::npos);
  EXPECT_EQ(dlg.Grid()->GetMaxRows(), 1);
  EXPECT_EQ(dlg.Grid()->GetText(1, 1), "1");
  EXPECT_FALSE(dlg.LatestLabel()->IsShown());

  for (int n = 0; n < 11; ++n) dlg.PrintItem(n)->SetValue(false);
  // Item 11 alone does not count as something to print: with items 0 to 10 off, the request is
  // still refused.
  dlg.PrintItem(11)->SetValue(true);
  // Drops the message about the lost record, so that the next comparison sees only the refusal.
  prompts.shown.clear();
  dlg.PressPrint(false);
  EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"印刷項目を1つ以上選択してください。"});
  EXPECT_TRUE(printedWith.empty());
  dlg.PrintItem(10)->SetValue(true);
  dlg.Grid()->SetActiveCell(1, 1);
  dlg.PressPrint(true);
  EXPECT_EQ(printedWith, std::vector<std::string>{"word10"});
  // The current index is set only for the duration of the output, which is why the hook has to
  // read it.
  EXPECT_EQ(GetCurrentCalcResultIndex(), -1);
  Screenshot(&dlg, "quenva5_result_list.png");
  dlg.PressClose();
  EXPECT_EQ(GetResultPrintSwitch(0), 0);  // the choice outlives the dialog
  EXPECT_EQ(GetResultPrintSwitch(11), 1);
}

TEST_F(BackAnalysisDialogTest, ReferenceStandardsStoreOnlyOnOk) {
  CCase::SetBunkenFs(0);
  CCase::SetBunkenPFs(0);
  CSelectBunkenDlg dlg(nullptr);
  dlg.Initialise();
  EXPECT_EQ(dlg.AssumedText()->GetLabel().utf8_string(), "基準なし");
  dlg.SelectAssumed(8);
  EXPECT_EQ(dlg.AssumedText()->GetLabel().utf8_string(), CSelectBunkenDlg::GetAssumedFsText(8));
  // Selecting updates the text at once, but the class-wide value stays 0 until OK is pressed.
  EXPECT_EQ(CCase::GetBunkenFs(), 0);
  dlg.SelectPlanned(2);
  Screenshot(&dlg, "quenva5_reference_standards.png");
  dlg.PressOk();
  EXPECT_EQ(CCase::GetBunkenFs(), 8);
  EXPECT_EQ(CCase::GetBunkenPFs(), 2);
  // Storing the standards does not mark the data as modified.
  EXPECT_EQ(theDataModified, 0);
  CCase::SetBunkenFs(0);
  CCase::SetBunkenPFs(0);
}

}  // namespace
