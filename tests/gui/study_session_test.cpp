// The countermeasure studies in the running program on the sample site, as
// a user meets them through the main frame: after the seepage dialog is
// closed holding results its mode stays set (Print prints the seepage
// report) but every other command is enabled as the update rules give it,
// Ctrl+S saves, the seepage dialog opens again over its results, and the
// simple seepage (and the Newmark command over the specified slip) says
// what holds it and what frees it; the anchor
// check greys the site's commands while its window is open, keeps its
// inputs and stages when it is closed, they come back from the saved file,
// and leaving the program asks about values typed into it first.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "lib/planning/ui/sause_dlg.h"
#include "lib/planning/construction/construction_state.h"
#include "lib/planning/seepage/seepage_state.h"
#include "study_session_fixture.h"

namespace fs = std::filesystem;

namespace {

using qvtest::CloseEveryDialog;
using qvtest::StudySession;

TEST_F(StudySession, AfterEachSeepageRunEveryOtherCommandRunsAndCtrlSSaves) {
  ASSERT_EQ(CtrlS(), qv::ID_FILE_SAVE_DATA);
  ExpectFreeCommandStates("opened");
  for (bool reopen : {false, true}) {
    const int mode = CTaisakukou::kSeepage;
    SCOPED_TRACE(reopen);
    ASSERT_EQ(theTaisakukou->GetMode(), CTaisakukou::kIdle);
    prompts_.shown.clear();
    {
      // The dialog is closed holding a result (one output step).
      CloseEveryDialog close;
      qvtest::DialogHook<CSauseDlg> run(
          [](CSauseDlg&) { Seepage(*theTaisakukou).m_sause.m_rows.emplace_back(); });
      Command(qv::ID_SEEPAGE);
      ASSERT_EQ(run.shown, 1) << (prompts_.Texts().empty() ? "" : prompts_.Texts().back());
    }
    wxTheApp->ProcessIdle();
    // The mode stays (the File menu prints the seepage report) ...
    EXPECT_EQ(theTaisakukou->GetMode(), mode);
    EXPECT_FALSE(theTaisakukou->IsUseTaisaku());
    // ... and nothing else is held by it.
    ExpectFreeCommandStates("after the dialog closed");
    // Ctrl+S saves.
    SetDataModified(1);
    const auto before = fs::last_write_time(File());
    fs::last_write_time(File(), before - std::chrono::seconds(10));
    Command(CtrlS());
    EXPECT_EQ(theDataModified, 0);
    EXPECT_GT(fs::last_write_time(File()), before - std::chrono::seconds(10));
    // The seepage dialog opens again over its results ...
    prompts_.shown.clear();
    {
      qvtest::DialogHook<CSauseDlg> again([](CSauseDlg&) {});
      Command(qv::ID_SEEPAGE);
      EXPECT_EQ(again.shown, 1);
    }
    EXPECT_TRUE(prompts_.Texts().empty());
    EXPECT_EQ(theTaisakukou->GetMode(), mode);
    // ... but the simple seepage does nothing while the mode is set, and says so.
    {
      CloseEveryDialog close;
      Command(qv::ID_SIMPLE_SEEPAGE);
      EXPECT_TRUE(close.titles.empty());
    }
    ASSERT_EQ(prompts_.Texts().size(), 1u);
    EXPECT_NE(prompts_.Texts()[0].find("の結果が印刷の対象として残っているため"), std::string::npos)
        << prompts_.Texts()[0];
    EXPECT_NE(prompts_.Texts()[0].find("「排土工計算」"), std::string::npos);
    // The Newmark command over the specified slip waits the same way.
    {
      CloseEveryDialog close;
      Command(qv::ID_NEWMARK);
      EXPECT_TRUE(close.titles.empty());
    }
    ASSERT_EQ(prompts_.Texts().size(), 2u);
    EXPECT_EQ(prompts_.Texts()[1], prompts_.Texts()[0]);
    // Another study sets the mode and back to idle, freeing the seepage;
    // so does opening the file again.
    if (!reopen) {
      CloseEveryDialog close;
      Command(qv::ID_SOIL_REMOVAL);
      EXPECT_EQ(close.titles.size(), 1u);
    } else {
      ASSERT_NO_FATAL_FAILURE(Open());
    }
    EXPECT_EQ(theTaisakukou->GetMode(), CTaisakukou::kIdle);
  }
}

TEST_F(StudySession, AnchorCheckIsKeptSavedAndReopened) {
  const auto mass = qvtest::SlidingMassOf(theConditionList, frame_->GetActiveCase());
  ASSERT_TRUE(mass);

  prompts_.answers.push_back(qv::IDOK);  // the construction-stage question
  Command(qv::ID_ANCHOR_STAGE_CHECK);
  CStudyDlg* dlg = qv::OpenAnchorDialog();
  ASSERT_TRUE(dlg) << (prompts_.Texts().empty() ? "" : prompts_.Texts().back());
  // While its window is open the site must not change under it.
  EXPECT_TRUE(theTaisakukou->IsUseTaisaku());
  for (int id : {qv::ID_FILE_OPEN_DATA, qv::ID_NEW_SITE, qv::ID_SOIL_REMOVAL, qv::ID_NEWMARK})
    EXPECT_FALSE(Enabled(id)) << id;
  const auto inputs = AnchorInputs(*mass);
  for (const auto& [label, text] : inputs) qvtest::TypeIntoStudyField(*dlg, label, text);
  ASSERT_TRUE(dlg->Calculate()) << prompts_.Texts().back();
  const long stages = Construction(*theTaisakukou).m_anchor.GetSizeAllAnchor();
  ASSERT_GT(stages, 1);
  const double lastFs = Construction(*theTaisakukou).m_anchor.GetArrayAnchor(stages - 1)->m_dFs;
  const double required = Construction(*theTaisakukou).m_anchor.m_dRequiredTd;
  // The stage list shows the force adopted and the force required.
  const std::vector<std::string> columns = dlg->GetForm().Columns();
  const auto needed = std::find(columns.begin(), columns.end(), "必要Td (kN)") - columns.begin();
  ASSERT_LT(static_cast<std::size_t>(needed), columns.size());
  EXPECT_EQ(dlg->GetResults()->GetItemText(stages - 1, static_cast<int>(needed)).utf8_string(),
            required <= 0 ? "不要" : qv::StudyFixedText(required, 1));
  std::vector<std::string> neededShown;
  for (long i = 0; i < stages; ++i)
    neededShown.push_back(dlg->GetResults()->GetItemText(i, static_cast<int>(needed)).utf8_string());

  dlg->Close();
  qvtest::Pump(10);
  EXPECT_EQ(qv::OpenAnchorDialog(), nullptr);
  EXPECT_EQ(theTaisakukou->GetMode(), CTaisakukou::kIdle);
  EXPECT_TRUE(Enabled(qv::ID_FILE_SAVE_DATA));
  EXPECT_EQ(theDataModified, 1);
  Command(CtrlS());
  EXPECT_EQ(theDataModified, 0);

  // The file read again: the inputs and the stages are there, and the
  // dialog shows them.
  Construction(*theTaisakukou).m_anchor = CAnchorData();
  ASSERT_NO_FATAL_FAILURE(Open());
  const CAnchorData& d = Construction(*theTaisakukou).m_anchor;
  ASSERT_EQ(d.GetSizeAllAnchor(), stages);
  EXPECT_EQ(d.m_dPlanFs, 1.5);
  EXPECT_EQ(d.m_dDesignTd, 400);
  ASSERT_GE(d.GetSizeStep(), 1);
  EXPECT_EQ(d.GetAtStep(0)->m_dTheta, 20);
  EXPECT_EQ(d.GetArrayAnchor(stages - 1)->m_dFs, lastFs);
  EXPECT_EQ(d.m_dRequiredTd, required);
  prompts_.answers.push_back(qv::IDOK);
  Command(qv::ID_ANCHOR_STAGE_CHECK);
  dlg = qv::OpenAnchorDialog();
  ASSERT_TRUE(dlg);
  EXPECT_EQ(dlg->GetResults()->GetItemCount(), stages);
  EXPECT_FALSE(dlg->HasUncalculatedInput());
  // Every stage's required force as before, though the file keeps the last one's only.
  for (long i = 0; i < stages; ++i)
    EXPECT_EQ(dlg->GetResults()->GetItemText(i, static_cast<int>(needed)).utf8_string(),
              neededShown[static_cast<std::size_t>(i)])
        << "stage " << i;

  // Leaving the program with a value typed but not calculated: the check
  // asks first (Yes: calculated), then the save question (Cancel: stays).
  qvtest::TypeIntoStudyField(*dlg, "範囲 1 打設角 θ", "25");
  prompts_.shown.clear();
  prompts_.answers = {qv::IDYES, qv::IDCANCEL};
  frame_->Close();
  qvtest::Pump(10);
  ASSERT_EQ(theApp.GetMainFrame(), frame_);
  ASSERT_EQ(prompts_.Texts().size(), 2u);
  EXPECT_NE(prompts_.Texts()[0].find("まだ計算されていません"), std::string::npos) << prompts_.Texts()[0];
  EXPECT_EQ(qv::OpenAnchorDialog(), nullptr);
  EXPECT_EQ(d.GetAtStep(0)->m_dTheta, 25);
  EXPECT_NE(d.GetArrayAnchor(d.GetSizeAllAnchor() - 1)->m_dFs, lastFs);
  EXPECT_EQ(theTaisakukou->GetMode(), CTaisakukou::kIdle);
}

}  // namespace
