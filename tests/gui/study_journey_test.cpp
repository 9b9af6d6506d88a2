// The studies' journey in the running program, in a laptop-sized window:
// each from its menu on the sample sites is typed, calculated, previewed,
// closed (every command free again), saved, and shows the same inputs and
// rows once its file is opened again; the calculated dialog fits the
// laptop's screen with its rows in view (pictures in build/screenshots,
// journey_*.png).  And a calculation dialog's own Print prints its own
// report whatever study's mode File > Print follows.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <wx/choice.h>
#include <wx/print.h>

#include "calc/ui/calc_arc_tansui_dlg.h"
#include "calc/ui/safty_itiran_dlg.h"
#include "gui_screenshot.h"
#include "laptop_fit.h"
#include "study_session_fixture.h"

namespace fs = std::filesystem;

namespace {

using qvtest::CloseEveryDialog;
using qvtest::StudySession;

// Records the report kind of each print the view starts, and stops it.
struct KindRecorder : CViewPrintDriver {
  std::vector<int>* kinds;
  explicit KindRecorder(std::vector<int>* k) : kinds(k) {}
  bool PreparePrinting(CKLVwinView& v, CPrintInfo&) override {
    kinds->push_back(v.GetPrintKind());
    return false;
  }
  void BeginPrinting(CKLVwinView&, qv::DC&, CPrintInfo&) override {}
  void PrintPage(CKLVwinView&, qv::DC&, CPrintInfo&) override {}
  void EndPrinting(CKLVwinView&, qv::DC&, CPrintInfo&) override {}
};

// After a seepage run File > Print prints the seepage report, but the
// result list's Print (the specified-slip calculation's) and the
// impounded-water arc dialog's Print print their own reports.
TEST_F(StudySession, ADialogsOwnPrintPrintsItsOwnReportAfterSeepage) {
  {
    CloseEveryDialog close;
    Command(qv::ID_SEEPAGE);
  }
  ASSERT_EQ(theTaisakukou->GetMode(), CTaisakukou::kSeepage);
  std::vector<int> kinds;
  CKLVwinView::SetPrintDriver(std::make_unique<KindRecorder>(&kinds));
  Command(qv::ID_FILE_PRINT);
  {
    qvtest::DialogHook<CSaftyItiranDlg> press([](CSaftyItiranDlg& d) { d.PressPrint(false); });
    Command(qv::ID_PRINT_SPECIFIED_SLIP);
    EXPECT_EQ(press.shown, 1);
  }
  {
    auto* arc = new CCalcArcTansuiDlg(frame_);
    arc->OnPrint(false);
    arc->Destroy();
  }
  Command(qv::ID_FILE_PRINT);
  CKLVwinView::SetPrintDriver(CKLVwinView::MakeReportPrintDriver());
  EXPECT_EQ(kinds, (std::vector<int>{18, 0, 11, 18}));
  EXPECT_EQ(theTaisakukou->GetMode(), CTaisakukou::kSeepage);
}

// What a study dialog shows: the value of every field and the result rows.
struct StudyShown {
  std::vector<std::string> fields;
  std::vector<std::vector<std::string>> rows;
  bool operator==(const StudyShown&) const = default;
};

StudyShown ShownIn(CStudyDlg& dlg) {
  StudyShown s;
  for (int i = 0; i < dlg.GetFieldCount(); ++i) {
    wxWindow* w = dlg.GetFieldControl(i);
    if (auto* t = dynamic_cast<wxTextCtrl*>(w)) s.fields.push_back(t->GetValue().utf8_string());
    if (auto* c = dynamic_cast<wxChoice*>(w)) s.fields.push_back(std::to_string(c->GetSelection()));
  }
  s.rows = dlg.GetForm().Rows();
  return s;
}

// Each study from its menu on the sample site in a laptop-sized window, as
// a user goes: typed, calculated, previewed, closed (every command free
// again), saved; then another site opened and this one again, where the
// study's dialog shows the same inputs and rows.  The calculated dialog
// fits the laptop's screen with its rows in view; its picture goes to
// build/screenshots/journey_*.png.
TEST_F(StudySession, EachStudyFromItsMenuKeepsWhatItCalculated) {
  qvtest::LaptopScreen laptop;
  frame_->SetSize(qvtest::kLaptop);
  qvtest::SettleWindow(frame_);
  CKLVwinView::SetPrintDriver(CKLVwinView::MakeReportPrintDriver());
  const auto mass = qvtest::SlidingMassOf(theConditionList, frame_->GetActiveCase());
  ASSERT_TRUE(mass);
  const CShape* face = frame_->GetActiveCase()->GetActiveShape(kKindSlideFace, theConditionList);
  ASSERT_NE(face, nullptr);
  double y0 = 1e300, y1 = -1e300;
  for (const CDPoint& p : face->Points()) y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  frame_->GetActiveCase()->m_dPlanFsN = 1.5;
  // Numbers as the dialog writes them back.
  auto num = [](double v) { return wxString::FromCDouble(v).utf8_string(); };
  using Inputs = std::vector<std::pair<std::string, std::string>>;
  struct Study {
    int command;
    const char* name;
    Inputs inputs;
  };
  const Study studies[] = {
      {qv::ID_SOIL_REMOVAL, "soil_removal",
       {{"計算方法", "1"}, {"基面高", num(mass->headY - 1)}, {"法高", "5"}, {"法勾配 1:n", "1"}, {"小段幅", "1"},
        {"小段勾配", "0"}, {"開始", "2"}, {"終了", "6"}, {"ピッチ", "2"}}},
      {qv::ID_COUNTERWEIGHT_FILL, "counterweight_fill",
       {{"計算方法", "0"}, {"天端内端", "1"}, {"盛土材", "1"}, {"天端幅", "3"}, {"法高", "5"}, {"法勾配 1:n", "1.5"},
        {"小段幅", "1"}, {"小段勾配", "0"}, {"開始", num(mass->toeY + 0.5)}, {"終了", num(mass->toeY + 1.5)},
        {"ピッチ", "0.5"}}},
      {qv::ID_TANSUI_SPECIFIED_SLIP, "tansui_specified_slip",
       {{"計画安全率 常時", "1.2"}, {"残留率 (0～1)", "0.5"}, {"最高水位 標高", num(static_cast<int>(y1))},
        {"最高水位 上昇時", "1"}, {"最高水位 刻み幅", "3"}, {"最低水位 標高", num(static_cast<int>(y0) + 1)},
        {"最低水位 上昇時", "1"}, {"最低水位 下降時", "1"}, {"最低水位 中間水位", "1"}}},
  };
  std::vector<StudyShown> calculated;
  for (const Study& s : studies) {
    SCOPED_TRACE(s.name);
    StudyShown shown;
    bool previewed = false;
    qvtest::StudyDialogHook hook([&](CStudyDlg& dlg) {
      for (const auto& [label, text] : s.inputs) qvtest::TypeIntoStudyField(dlg, label, text);
      ASSERT_TRUE(dlg.Calculate()) << (prompts_.Texts().empty() ? "" : prompts_.Texts().back());
      qvtest::SettleWindow(&dlg);
      wxListCtrl* list = dlg.GetResults();
      qvtest::ExpectFits(&dlg, list, s.name);
      ASSERT_GT(list->GetItemCount(), 0);
      wxRect row;
      ASSERT_TRUE(list->GetItemRect(0, row));
      EXPECT_LE(row.GetBottom(), list->GetClientSize().y) << "the first row is out of view";
      EXPECT_GE(row.y, 0);
      EXPECT_TRUE(qvtest::SaveClientPng(&dlg, qvtest::Shot(std::string("journey_") + s.name)));
      dlg.PrintReport(1);
      if (wxPreviewFrame* preview = qvtest::FindPreviewFrame()) {
        previewed = true;
        preview->Close(true);
        qvtest::Pump(5);
      }
      shown = ShownIn(dlg);
    });
    Command(s.command);
    ASSERT_EQ(hook.shown, 1) << (prompts_.Texts().empty() ? "" : prompts_.Texts().back());
    EXPECT_TRUE(previewed);
    EXPECT_FALSE(shown.rows.empty());
    EXPECT_EQ(theTaisakukou->GetMode(), CTaisakukou::kIdle);
    ExpectFreeCommandStates(std::string(s.name) + " closed");
    EXPECT_EQ(theDataModified, 1);
    Command(CtrlS());
    EXPECT_EQ(theDataModified, 0);
    calculated.push_back(shown);
  }
  // Another site, then this one again: each study shows what it had.
  const fs::path levee = dir_ / "seepage-levee.kw5";
  fs::copy_file(fs::path(QV_SOURCE_DIR) / "examples/seepage-levee.kw5", levee);
  theDataPath = levee.string();
  theOpenWithoutDialog = 1;
  ASSERT_EQ(theApp.OnFileOpen(), 1);
  wxTheApp->ProcessIdle();
  ASSERT_NO_FATAL_FAILURE(Open());
  for (std::size_t i = 0; i < std::size(studies); ++i) {
    SCOPED_TRACE(studies[i].name);
    StudyShown again;
    qvtest::StudyDialogHook hook([&](CStudyDlg& dlg) { again = ShownIn(dlg); });
    Command(studies[i].command);
    ASSERT_EQ(hook.shown, 1);
    EXPECT_EQ(again.fields, calculated[i].fields);
    EXPECT_EQ(again.rows, calculated[i].rows);
  }
}

}  // namespace

