// Looking at a study's results in the running program: after a seepage run
// Ctrl+P prints the seepage report and the seepage dialog opens again with
// its steps (and prints them) while its mode keeps them; opening a study's
// dialog, previewing and closing it without a calculation leaves the file
// unchanged; a calculated fill study's dialog opened again (after a restart
// too) draws its row at once and stands where it was left.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/listctrl.h>

#include "lib/base/sentinel.h"
#include "lib/base/ui/dialog_place.h"
#include "lib/planning/step_picture.h"
#include "lib/planning/ui/sause_dlg.h"
#include "lib/planning/seepage/seepage_state.h"
#include "report/base/prn_klv.h"
#include "study_session_fixture.h"

namespace fs = std::filesystem;

namespace {

using qvtest::CloseEveryDialog;
using qvtest::StudySession;

int CtrlP() {
  for (const qv::AccelDef& a : qv::GetFrameAccelerators())
    if (a.flags == wxACCEL_CTRL && a.key == 'P') return a.id;
  return 0;
}

std::vector<std::string> Rows(wxListCtrl* list) {
  std::vector<std::string> rows;
  for (long r = 0; r < list->GetItemCount(); ++r) {
    std::string row;
    for (int c = 0; c < list->GetColumnCount(); ++c) row += list->GetItemText(r, c).utf8_string() + "|";
    rows.push_back(row);
  }
  return rows;
}

class StudyLooking : public StudySession {
 protected:
  void SetUp() override {
    // The report's page templates from the source tree.
    CPrnKLV::SetTemplateFolderOverride(std::string(QV_SOURCE_DIR) + "/src/resources/PrnFiles");
    StudySession::SetUp();
  }
  void TearDown() override {
    CKLVwinView::SetPrintDriver(CKLVwinView::MakeReportPrintDriver());
    StudySession::TearDown();
    CPrnKLV::SetTemplateFolderOverride("");
  }
  // The program ended and started again on the same profile and file.
  void Restart() {
    qvtest::ShutDownApp();
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(Open());
  }
  void OpenLevee() {
    const fs::path levee = dir_ / "seepage-levee.kw5";
    fs::copy_file(fs::path(QV_SOURCE_DIR) / "examples/seepage-levee.kw5", levee,
                  fs::copy_options::overwrite_existing);
    ASSERT_NO_FATAL_FAILURE(Open(levee));
  }
  // What `print` prints, written to a PDF; its text (empty when nothing
  // was printed), and how often the specified-slip list opened meanwhile.
  std::string PrintToPdf(const std::function<void()>& print, const std::string& name,
                         int* listShown = nullptr) {
    const fs::path reports = fs::path(QV_BINARY_DIR) / "reports";
    fs::create_directories(reports);
    const std::string pdf = (reports / name).string();
    fs::remove(pdf);
    auto printer = std::make_unique<qvtest::PdfPrinter>(pdf);
    qvtest::PdfPrinter* job = printer.get();
    CKLVwinView::SetPrintDriver(std::move(printer));
    {
      qvtest::DialogHook<CSaftyItiranDlg> list([](CSaftyItiranDlg&) {});
      print();
      if (listShown) *listShown = list.shown;
    }
    const bool written = job->written;
    CKLVwinView::SetPrintDriver(CKLVwinView::MakeReportPrintDriver());
    return written ? qvtest::PdfText(pdf) : std::string();
  }
};

TEST_F(StudyLooking, AfterASeepageRunCtrlPPrintsItAndTheDialogReopensWithIt) {
  ASSERT_NO_FATAL_FAILURE(OpenLevee());
  ASSERT_EQ(CtrlP(), qv::ID_PRINT_SPECIFIED_SLIP);
  Seepage(*theTaisakukou).m_sause.m_nPrint = {1, 1, 1, 1};  // every part of the report ticked
  std::vector<std::string> steps;
  {
    qvtest::DialogHook<CSauseDlg> hook([&](CSauseDlg& dlg) {
      ASSERT_TRUE(dlg.Calculate()) << (prompts_.Texts().empty() ? "" : prompts_.Texts().back());
      steps = Rows(dlg.GetSteps());
    });
    Command(qv::ID_SEEPAGE);
    ASSERT_EQ(hook.shown, 1);
  }
  ASSERT_EQ(theTaisakukou->GetMode(), CTaisakukou::kSeepage);
  ASSERT_FALSE(steps.empty());
  const CSauseDriver& d = Seepage(*theTaisakukou).m_sause;
  const std::string lastFs =
      qvtest::Squeeze(CPrnKLV::FormatRoundedBlank(d.m_results.back()->m_dFsN, 6, 13, qv::kNoValue, true));
  char lastTime[32];
  std::snprintf(lastTime, sizeof lastTime, "%.2f", d.m_rows.back().m_dTime);
  Command(CtrlS());
  ASSERT_EQ(theDataModified, 0);

  // Ctrl+P (the File menu's Print, the toolbar's printer) prints the
  // seepage report, not the specified-slip list.
  int listShown = 0;
  const bool pdftotext = std::system("command -v pdftotext >/dev/null 2>&1") == 0;
  auto isTheSeepageReport = [&](const std::string& text) {
    if (!pdftotext) return;
    EXPECT_NE(text.find(lastTime), std::string::npos) << lastTime;
    EXPECT_NE(text.find(lastFs), std::string::npos) << lastFs;
  };
  isTheSeepageReport(PrintToPdf([this] { Command(CtrlP()); }, "seepage_ctrl_p.pdf", &listShown));
  EXPECT_EQ(listShown, 0);

  // The dialog opens again over the same steps, and prints them; looking
  // is no new run and changes nothing.
  prompts_.shown.clear();
  std::vector<std::string> again;
  {
    qvtest::DialogHook<CSauseDlg> hook([&](CSauseDlg& dlg) {
      again = Rows(dlg.GetSteps());
      isTheSeepageReport(PrintToPdf([&dlg] { dlg.PrintReport(0); }, "seepage_reopened.pdf"));
    });
    Command(qv::ID_SEEPAGE);
    EXPECT_EQ(hook.shown, 1) << (prompts_.Texts().empty() ? "" : prompts_.Texts().back());
  }
  EXPECT_EQ(again, steps);
  EXPECT_TRUE(prompts_.Texts().empty()) << prompts_.Texts().front();
  EXPECT_EQ(theTaisakukou->GetMode(), CTaisakukou::kSeepage);
  EXPECT_EQ(d.m_rows.size(), steps.size());
  EXPECT_EQ(theDataModified, 0);

  // The simple seepage still waits for the mode to be freed.
  {
    CloseEveryDialog close;
    Command(qv::ID_SIMPLE_SEEPAGE);
    EXPECT_TRUE(close.titles.empty());
  }
  ASSERT_EQ(prompts_.Texts().size(), 1u);
  EXPECT_NE(prompts_.Texts()[0].find("の結果が印刷の対象として残っているため"), std::string::npos);
  // Another study frees the mode: Ctrl+P shows the list again.
  {
    CloseEveryDialog close;
    Command(qv::ID_SOIL_REMOVAL);
  }
  ASSERT_EQ(theTaisakukou->GetMode(), CTaisakukou::kIdle);
  PrintToPdf([this] { Command(CtrlP()); }, "seepage_ctrl_p_idle.pdf", &listShown);
  EXPECT_EQ(listShown, 1);
}

// Only a change of data marks the file changed: opening a study's dialog,
// previewing its report and closing it does not.
TEST_F(StudyLooking, OpeningPreviewingAndClosingAStudyLeavesTheFileUnchanged) {
  ASSERT_NO_FATAL_FAILURE(OpenLevee());
  // The previews go as far as the print job, which prints nothing.
  std::vector<int> previews;
  CKLVwinView::SetPrintDriver(std::make_unique<qvtest::KindRecorder>(&previews));
  auto closeAfter = [this](int id) {
    return [this, id] {
      CloseEveryDialog close;
      Command(id);
      EXPECT_EQ(close.titles.size(), 1u) << (prompts_.Texts().empty() ? "" : prompts_.Texts().back());
    };
  };
  auto previewThenClose = [this](int id) {
    return [this, id] {
      qvtest::DialogHook<wxDialog> hook([](wxDialog& dlg) {
        if (auto* study = dynamic_cast<CStudyDlg*>(&dlg)) study->PrintReport(1);
        if (auto* seepage = dynamic_cast<CSauseDlg*>(&dlg)) seepage->PrintReport(1);
      });
      Command(id);
      EXPECT_GE(hook.shown, 1);
    };
  };
  auto okAfter = [this](int id) {
    return [this, id] {
      qvtest::DialogHook<wxDialog> hook([](wxDialog& dlg) {
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        ok.SetEventObject(&dlg);
        dlg.ProcessWindowEvent(ok);
      });
      Command(id);
      EXPECT_EQ(hook.shown, 1);
    };
  };
  const struct {
    const char* name;
    std::function<void()> look;
  } routes[] = {
      {"排土工計算: 開いて閉じる", closeAfter(qv::ID_SOIL_REMOVAL)},
      {"排土工計算: プレビュー", previewThenClose(qv::ID_SOIL_REMOVAL)},
      {"押さえ盛土工計算: 開いて閉じる", closeAfter(qv::ID_COUNTERWEIGHT_FILL)},
      {"押さえ盛土工計算: プレビュー", previewThenClose(qv::ID_COUNTERWEIGHT_FILL)},
      {"道路切盛土工計算: 開いて閉じる", closeAfter(qv::ID_ROAD_CUT_FILL)},
      {"はね上げ計算: 開いて閉じる", closeAfter(qv::ID_UPLIFT)},
      {"杭範囲特定: 開いて閉じる", closeAfter(qv::ID_PILE_RANGE_RESISTANCE)},
      {"浸透流解析: 開いて閉じる", closeAfter(qv::ID_SEEPAGE)},
      {"浸透流解析: プレビュー", previewThenClose(qv::ID_SEEPAGE)},
      {"浸透流解析: OK", okAfter(qv::ID_SEEPAGE)},
  };
  for (const auto& r : routes) {
    SCOPED_TRACE(r.name);
    SetDataModified(0);
    prompts_.shown.clear();
    r.look();
    EXPECT_EQ(theDataModified, 0);
  }
  // The seepage preview without a result is refused: nothing to show.
  EXPECT_EQ(previews.size(), 2u);
}

// A calculated counterweight fill, saved: its dialog opened again, and after
// a restart, draws its shown row at once and stands where it was left.
TEST_F(StudyLooking, TheFillDialogReopensWhereItWasLeftDrawingItsRow) {
  const auto mass = qvtest::SlidingMassOf(theConditionList, frame_->GetActiveCase());
  ASSERT_TRUE(mass);
  auto num = [](double v) { return wxString::FromCDouble(std::round(v * 100) / 100).utf8_string(); };
  const std::vector<std::pair<std::string, std::string>> inputs = {{"計算方法", "0"},
                                                                   {"天端内端", "1"},
                                                                   {"盛土材", "1"},
                                                                   {"天端幅", "3"},
                                                                   {"法高", "5"},
                                                                   {"法勾配 1:n", "1.5"},
                                                                   {"小段幅", "1"},
                                                                   {"小段勾配", "0"},
                                                                   {"開始", num(mass->toeY + 0.5)},
                                                                   {"終了", num(mass->toeY + 1.5)},
                                                                   {"ピッチ", "0.5"}};
  wxPoint left(260, 120);
  {
    qvtest::StudyDialogHook hook([&](CStudyDlg& dlg) {
      for (const auto& [label, text] : inputs) qvtest::TypeIntoStudyField(dlg, label, text);
      ASSERT_TRUE(dlg.Calculate()) << (prompts_.Texts().empty() ? "" : prompts_.Texts().back());
      ASSERT_GT(dlg.GetResults()->GetItemCount(), 0);
      dlg.Move(left);
      qvtest::SettleWindow(&dlg);
      left = dlg.GetPosition();
    });
    Command(qv::ID_COUNTERWEIGHT_FILL);
    ASSERT_EQ(hook.shown, 1);
  }
  EXPECT_EQ(theTaisakukou->m_stepPicture, nullptr);  // closed: the section is the site's again
  Command(CtrlS());
  ASSERT_EQ(theDataModified, 0);
  // What the dialog shows as it opens: where it stands, whether the view
  // draws a row, and which row is selected.
  struct Opened {
    wxPoint at;
    bool drawn = false;
    long selected = -1;
  };
  auto open = [&] {
    Opened o;
    qvtest::StudyDialogHook hook([&](CStudyDlg& dlg) {
      qvtest::SettleWindow(&dlg);
      o.at = dlg.GetPosition();
      o.drawn = theTaisakukou->m_stepPicture != nullptr;
      o.selected = dlg.GetResults()->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
      const wxRect area = qv::WorkArea(&dlg);
      EXPECT_TRUE(area.Contains(dlg.GetRect().GetTopLeft()));
    });
    Command(qv::ID_COUNTERWEIGHT_FILL);
    EXPECT_EQ(hook.shown, 1);
    return o;
  };
  for (const char* when : {"opened again", "after a restart"}) {
    SCOPED_TRACE(when);
    if (std::string(when) == "after a restart") {
      ASSERT_NO_FATAL_FAILURE(Restart());
    }
    const Opened o = open();
    EXPECT_TRUE(o.drawn);
    EXPECT_EQ(o.selected, 0);
    EXPECT_EQ(o.at, left);
    EXPECT_EQ(theDataModified, 0);
  }
}

}  // namespace
