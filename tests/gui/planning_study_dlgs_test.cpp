// The dialogs of the uplift study and the two pile-range studies, each run
// from its menu command on the sample site's case: typed inputs,
// Calculate, the result list, the report of the mode in the print preview
// (screenshots of the dialog and the preview go to the build folder), a
// refused field named in the message; the rows of all three studies
// survive a save and a reopen of the data file.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/modalhook.h>
#include <wx/print.h>
#include <wx/textctrl.h>

#include "app/core/command_ids.h"
#include "app/core/data_file.h"
#include "app/core/globals.h"
#include "app/klvwin_view.h"
#include "gui_screenshot.h"
#include "lib/base/archive.h"
#include "lib/planning/taisaku_records.h"
#include "lib/planning/taisakukou.h"
#include "lib/planning/ui/study_dlgs.h"
#include "lib/shell/globals.h"
#include "lib/shell/prompt_recorder.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/doc_version.h"
#include "lib/planning/piles/piles_state.h"
#include "lib/planning/uplift/uplift_state.h"
#include "report/base/prn_klv.h"
#include "section_view_fixture.h"
#include "study_dialog_driver.h"

namespace {

class StudyDialogs : public qvtest::SectionViewTest {
 protected:
  void SetUp() override {
    CPrnKLV::SetTemplateFolderOverride(std::string(QV_SOURCE_DIR) + "/src/resources/PrnFiles");
    ASSERT_NO_FATAL_FAILURE(OpenSectionView("study dialogs"));
    ASSERT_TRUE(theTaisakukou);
  }
  void TearDown() override {
    if (theTaisakukou) theTaisakukou->SetMode(CTaisakukou::kIdle);
    CloseSectionView();
    CPrnKLV::SetTemplateFolderOverride("");
  }
  // What a study needs typed to calculate on the sample case.
  static std::vector<std::pair<std::string, std::string>> Inputs(int mode) {
    if (mode == CTaisakukou::kUplift)
      return {{"計算方法", "1"}, {"開始", "15"}, {"終了", "45"}, {"ピッチ", "5"}};
    if (mode == CTaisakukou::kPileUplift)
      return {{"開始", "15"},
              {"終了", "45"},
              {"ピッチ", "10"},
              {"はね上げ 計画安全率 常時", "1.2"},
              {"下方すべり 計画安全率 常時", "1.2"},
              {"下方すべり角度 (度)", "60"}};
    return {};
  }
  qv::RecordingPrompts prompts;
};

using qvtest::StudyDialogHook;

TEST_F(StudyDialogs, EachStudyRunsFromItsMenuCalculatesAndPreviewsItsReport) {
  struct Case {
    int mode, command;
    std::vector<std::pair<std::string, std::string>> inputs;
    std::string badField;  // typed "abc": the message names it
  };
  const std::vector<Case> cases = {
      {CTaisakukou::kUplift, qv::ID_UPLIFT, Inputs(CTaisakukou::kUplift), "ピッチ"},
      {CTaisakukou::kPileResistance, qv::ID_PILE_RANGE_RESISTANCE, {}, ""},
      {CTaisakukou::kPileUplift, qv::ID_PILE_RANGE_UPLIFT, Inputs(CTaisakukou::kPileUplift),
       "下方すべり角度 (度)"},
  };
  doc->GetCase()->m_dPlanFsN = 1.5;
  for (const Case& k : cases) {
    const std::string tag = "mode " + std::to_string(k.mode);
    bool calculated = false, previewed = false;
    StudyDialogHook hook([&](CStudyDlg& dlg) {
      for (const auto& [label, text] : k.inputs) qvtest::TypeIntoStudyField(dlg, label, text);
      SetDataModified(0);
      calculated = dlg.Calculate();
      if (!calculated) return;
      EXPECT_GT(dlg.GetResults()->GetItemCount(), 0) << tag;
      EXPECT_EQ(theDataModified, 1) << tag;
      {  // the rows go with the file
        CArchive rec(CArchive::Mode::Store);
        EXPECT_TRUE(FindTaisakuRecordKind(k.mode)->store(*theTaisakukou, rec)) << tag;
      }
      EXPECT_EQ(theTaisakukou->GetMode(), k.mode);
      wxTheApp->Yield(true);
      EXPECT_TRUE(qvtest::SaveClientPng(&dlg, "study_dlg_mode" + std::to_string(k.mode) + ".png"));
      // The report of the mode in the preview, above the dialog.
      dlg.PrintReport(1);
      wxPreviewFrame* preview = qvtest::FindPreviewFrame();
      if (!preview) return;
      previewed = true;
      preview->SetSize(900, 1000);
      for (int i = 0; i < 20; ++i) {
        wxTheApp->Yield(true);
        wxMilliSleep(20);
      }
      EXPECT_TRUE(qvtest::SaveClientPng(preview, "study_preview_mode" + std::to_string(k.mode) + ".png"));
      preview->Close(true);
      for (int i = 0; i < 5; ++i) wxTheApp->Yield(true);
      if (!k.badField.empty()) {
        const std::size_t before = prompts.Texts().size();
        qvtest::TypeIntoStudyField(dlg, k.badField, "abc");
        EXPECT_FALSE(dlg.Calculate()) << tag;
        ASSERT_GT(prompts.Texts().size(), before) << tag;
        EXPECT_NE(prompts.Texts().back().find(k.badField), std::string::npos) << prompts.Texts().back();
      }
    });
    EXPECT_TRUE(view->RunCommand(k.command)) << tag;
    EXPECT_EQ(hook.shown, 1) << tag << (prompts.Texts().empty() ? "" : prompts.Texts().back());
    EXPECT_TRUE(calculated) << tag << (prompts.Texts().empty() ? "" : prompts.Texts().back());
    EXPECT_TRUE(previewed) << tag;
    EXPECT_EQ(theTaisakukou->GetMode(), CTaisakukou::kIdle) << tag;
  }
}

// The rows of modes 4, 7 and 8 go through the countermeasure section of
// the data file and come back whole, each bound again to its case by name.
TEST_F(StudyDialogs, RowsOfTheThreeStudiesSurviveSaveAndReopen) {
  doc->GetCase()->m_dPlanFsN = 1.5;
  const std::vector<std::pair<int, int>> studies = {
      {CTaisakukou::kUplift, qv::ID_UPLIFT},
      {CTaisakukou::kPileResistance, qv::ID_PILE_RANGE_RESISTANCE},
      {CTaisakukou::kPileUplift, qv::ID_PILE_RANGE_UPLIFT}};
  for (const auto& [mode, command] : studies) {
    bool calculated = false;
    StudyDialogHook hook([&, mode = mode](CStudyDlg& dlg) {
      for (const auto& [label, text] : Inputs(mode)) qvtest::TypeIntoStudyField(dlg, label, text);
      calculated = dlg.Calculate();
    });
    ASSERT_TRUE(view->RunCommand(command)) << mode;
    ASSERT_TRUE(calculated) << mode << (prompts.Texts().empty() ? "" : " " + prompts.Texts().back());
  }
  const CTaisakukou& t = *theTaisakukou;
  ASSERT_NE(Uplift(t).m_haneage.Rows(), nullptr);
  ASSERT_FALSE(Uplift(t).m_haneage.Rows()->empty());
  ASSERT_NE(Piles(t).m_kuihani.Rows(), nullptr);
  ASSERT_FALSE(Piles(t).m_kuihani.Rows()->empty());

  qv::SiteSnapshot snap;
  snap.list = theConditionList;
  snap.repeat = theRepeatList;
  snap.taisaku = theTaisakukou;
  snap.cases.push_back({doc->GetCase(), doc->GetArcCase(), doc->GetTansuiArc()});
  CArchive file(CArchive::Mode::Load, qv::WriteDataFileBytes(kCurrentDocVersion, snap));
  qv::ReadOutcome r = qv::ReadDataFile(file, "studies.kw5");
  ASSERT_EQ(r.status, qv::ReadStatus::Loaded) << r.message;
  const CTaisakukou& back = *r.site->taisaku;
  // The bytes hold every input, result row and the case name.
  EXPECT_EQ(Uplift(back).m_haneage.ToBytes(), Uplift(t).m_haneage.ToBytes());
  EXPECT_EQ(Piles(back).m_kuiTeikou.ToBytes(), Piles(t).m_kuiTeikou.ToBytes());
  EXPECT_EQ(Piles(back).m_kuihani.ToBytes(), Piles(t).m_kuihani.ToBytes());
  ASSERT_EQ(Piles(back).m_kuihani.Rows()->size(), Piles(t).m_kuihani.Rows()->size());
  const std::string name = doc->GetCase()->GetCaseName();
  for (const CCase* c :
       {Uplift(back).m_haneage.m_pCase, Piles(back).m_kuiTeikou.m_pCase, Piles(back).m_kuihani.m_pCase}) {
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetCaseName(), name);
    EXPECT_NE(c, doc->GetCase());  // the reopened file's own case
  }
}

}  // namespace
