// Values typed into a study dialog but not calculated: Print / Preview ask
// to calculate first (Cancel prints nothing, OK calculates and prints what
// the fields show), and "閉じる" asks before they are lost (Cancel stays,
// Yes calculates and closes, No puts the calculated values back), on the
// counterweight-fill and soil-removal dialogs run from their menu commands
// on the sample site.  (The anchor check's modeless dialog:
// anchor_stage_dlg_test.cpp.)
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/button.h>

#include "app/core/command_ids.h"
#include "app/core/globals.h"
#include "app/klvwin_view.h"
#include "lib/planning/taisakukou.h"
#include "lib/planning/ui/study_dlgs.h"
#include "lib/shell/dialog_ids.h"
#include "lib/shell/globals.h"
#include "lib/shell/prompt_recorder.h"
#include "lib/sitemodel/case.h"
#include "lib/planning/earthwork/earthwork_state.h"
#include "report/base/prn_klv.h"
#include "section_view_fixture.h"
#include "sliding_mass.h"
#include "study_dialog_driver.h"

namespace {

class StudyTypedValues : public qvtest::SectionViewTest {
 protected:
  void SetUp() override {
    CPrnKLV::SetTemplateFolderOverride(std::string(QV_SOURCE_DIR) + "/src/resources/PrnFiles");
    ASSERT_NO_FATAL_FAILURE(OpenSectionView("typed values"));
    ASSERT_TRUE(theTaisakukou);
    const auto mass = qvtest::SlidingMassOf(theConditionList, doc->GetCase());
    ASSERT_TRUE(mass);
    toe = mass->toeY;
  }
  void TearDown() override {
    if (theTaisakukou) theTaisakukou->SetMode(CTaisakukou::kIdle);
    CloseSectionView();
    CPrnKLV::SetTemplateFolderOverride("");
  }
  // "閉じる" as the user presses it.
  static void PressClose(CStudyDlg& dlg) {
    auto* close = dynamic_cast<wxButton*>(dlg.FindWindow(wxID_CANCEL));
    ASSERT_NE(close, nullptr);
    wxCommandEvent e(wxEVT_BUTTON, wxID_CANCEL);
    e.SetEventObject(close);
    close->ProcessWindowEvent(e);
  }
  static std::string Num(double v) { return std::to_string(v); }
  void FillInputs(CStudyDlg& dlg) {
    for (const auto& [label, text] :
         std::vector<std::pair<std::string, std::string>>{{"計算方法", "0"},
                                                          {"天端内端", "1"},
                                                          {"盛土材", "1"},
                                                          {"天端幅", "3"},
                                                          {"法高", "5"},
                                                          {"法勾配 1:n", "1.5"},
                                                          {"小段幅", "1"},
                                                          {"小段勾配", "0"},
                                                          {"開始", Num(toe + 0.5)},
                                                          {"終了", Num(toe + 1.5)},
                                                          {"ピッチ", "0.5"}})
      qvtest::TypeIntoStudyField(dlg, label, text);
  }
  double toe = 0;  // the ground at the sliding mass's toe
  qv::RecordingPrompts prompts;
};

TEST_F(StudyTypedValues, PrintAsksToCalculateWhatTheFieldsShow) {
  const CMoridoData& d = Earthwork(*theTaisakukou).m_morido;
  bool checked = false;
  qvtest::StudyDialogHook hook([&](CStudyDlg& dlg) {
    FillInputs(dlg);
    EXPECT_TRUE(dlg.HasUncalculatedInput());
    ASSERT_TRUE(dlg.Calculate()) << prompts.Texts().back();
    EXPECT_FALSE(dlg.HasUncalculatedInput());
    const double gamma = d.m_dGammaT, fs = d.m_param[0].m_rows.at(0)->m_dFsN;
    ASSERT_NE(gamma, 25);
    qvtest::TypeIntoStudyField(dlg, "湿潤重量 γt", "25");
    EXPECT_TRUE(dlg.HasUncalculatedInput());
    // Cancel: nothing printed, nothing calculated.
    prompts.answers.push_back(qv::IDCANCEL);
    dlg.PrintReport(1);
    EXPECT_EQ(qvtest::FindPreviewFrame(), nullptr);
    EXPECT_NE(prompts.Texts().back().find("まだ計算されていません"), std::string::npos)
        << prompts.Texts().back();
    EXPECT_EQ(d.m_dGammaT, gamma);
    // OK: the shown value is calculated, then printed.
    prompts.answers.push_back(qv::IDOK);
    dlg.PrintReport(1);
    EXPECT_EQ(d.m_dGammaT, 25);
    EXPECT_NE(d.m_param[0].m_rows.at(0)->m_dFsN, fs);
    EXPECT_FALSE(dlg.HasUncalculatedInput());
    wxPreviewFrame* preview = qvtest::FindPreviewFrame();
    ASSERT_NE(preview, nullptr);
    preview->Close(true);
    for (int i = 0; i < 5; ++i) wxTheApp->Yield(true);
    // Printing what was calculated asks nothing.
    const std::size_t asked = prompts.Texts().size();
    dlg.PrintReport(1);
    EXPECT_EQ(prompts.Texts().size(), asked);
    if (wxPreviewFrame* again = qvtest::FindPreviewFrame()) again->Close(true);
    for (int i = 0; i < 5; ++i) wxTheApp->Yield(true);
    checked = true;
  });
  ASSERT_TRUE(view->RunCommand(qv::ID_COUNTERWEIGHT_FILL));
  EXPECT_EQ(hook.shown, 1);
  EXPECT_TRUE(checked);
}

TEST_F(StudyTypedValues, CloseAsksBeforeTypedValuesAreLost) {
  const CMoridoData& d = Earthwork(*theTaisakukou).m_morido;
  double gamma = 0, pitch = 0;
  bool closed = false;
  // No: the calculated values come back, in the fields and the record
  // (choices had already stored the typed numbers, one of them under
  // another method).
  {
    qvtest::StudyDialogHook no([&](CStudyDlg& dlg) {
      FillInputs(dlg);
      ASSERT_TRUE(dlg.Calculate()) << prompts.Texts().back();
      gamma = d.m_dGammaT;
      pitch = d.m_param[0].m_dStep;
      qvtest::TypeIntoStudyField(dlg, "湿潤重量 γt", "25");
      qvtest::TypeIntoStudyField(dlg, "ピッチ", "0.25");
      qvtest::TypeIntoStudyField(dlg, "末端処理", "1");  // a choice stores the typed numbers
      EXPECT_EQ(d.m_dGammaT, 25);
      // The method's choice stores this method's pitch, then shows another's.
      qvtest::TypeIntoStudyField(dlg, "計算方法", "1");
      EXPECT_EQ(d.m_param[0].m_dStep, 0.25);
      prompts.answers.push_back(qv::IDCANCEL);
      PressClose(dlg);
      EXPECT_TRUE(dlg.IsModal());  // Cancel: stays
      prompts.answers.push_back(qv::IDNO);
      PressClose(dlg);
      closed = !dlg.IsModal();
    });
    ASSERT_TRUE(view->RunCommand(qv::ID_COUNTERWEIGHT_FILL));
  }
  EXPECT_TRUE(closed);
  EXPECT_EQ(d.m_dGammaT, gamma);
  EXPECT_EQ(d.m_param[0].m_dStep, pitch);
  EXPECT_EQ(d.m_nToe, 0);
  EXPECT_EQ(d.m_nMethod, 0);
  EXPECT_EQ(theTaisakukou->GetMode(), CTaisakukou::kIdle);

  // Yes: calculated with the typed value, then closed.
  closed = false;
  std::size_t rows = 0;
  {
    qvtest::StudyDialogHook yes([&](CStudyDlg& dlg) {
      EXPECT_FALSE(dlg.HasUncalculatedInput());  // opened on what was calculated
      rows = d.m_param[0].m_rows.size();
      qvtest::TypeIntoStudyField(dlg, "ピッチ", "0.25");
      prompts.answers.push_back(qv::IDYES);
      SetDataModified(0);
      PressClose(dlg);
      closed = !dlg.IsModal();
    });
    ASSERT_TRUE(view->RunCommand(qv::ID_COUNTERWEIGHT_FILL));
  }
  EXPECT_TRUE(closed);
  EXPECT_EQ(d.m_param[0].m_dStep, 0.25);
  EXPECT_EQ(d.m_param[0].m_rows.size(), 2 * rows - 1);
  EXPECT_EQ(theDataModified, 1);

  // Closing without typed values asks nothing.
  const std::size_t asked = prompts.Texts().size();
  closed = false;
  qvtest::StudyDialogHook quiet([&](CStudyDlg& dlg) {
    PressClose(dlg);
    closed = !dlg.IsModal();
  });
  ASSERT_TRUE(view->RunCommand(qv::ID_SOIL_REMOVAL));
  EXPECT_TRUE(closed);
  EXPECT_EQ(prompts.Texts().size(), asked);
}

}  // namespace
