// The studies' journey in the running program, in a laptop-sized window:
// each from its menu on the sample sites is typed, calculated, previewed,
// closed (every command free again), saved, and shows the same inputs and
// rows once its file is opened again; the calculated dialog fits the
// laptop's screen with its rows in view (pictures in build/screenshots,
// journey_*.png).  And a calculation dialog's own Print prints its own
// report whatever study's mode File > Print follows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/print.h>

#include "calc/calc_results.h"
#include "calc/ui/calc_arc_tansui_dlg.h"
#include "calc/ui/safty_itiran_dlg.h"
#include "gui_screenshot.h"
#include "laptop_fit.h"
#include "lib/engine/arc_case.h"
#include "lib/planning/road/road_cutfill.h"
#include "lib/planning/ui/newmark_dlg.h"
#include "lib/planning/ui/sause_dlg.h"
#include "lib/planning/seepage/seepage_state.h"
#include "section_view_fixture.h"
#include "study_session_fixture.h"

namespace fs = std::filesystem;

namespace {

using qvtest::CloseEveryDialog;
using qvtest::KindRecorder;
using qvtest::StudySession;

// After a seepage run File > Print and Ctrl+P print the seepage report,
// even with a stored specified-slip result, but the impounded-water arc
// dialog's Print prints its own report.
TEST_F(StudySession, ADialogsOwnPrintPrintsItsOwnReportAfterSeepage) {
  {
    // Closed holding a result (one output step), so its mode stays.
    CloseEveryDialog close;
    qvtest::DialogHook<CSauseDlg> run(
        [](CSauseDlg&) { Seepage(*theTaisakukou).m_sause.m_rows.emplace_back(); });
    Command(qv::ID_SEEPAGE);
  }
  ASSERT_EQ(theTaisakukou->GetMode(), CTaisakukou::kSeepage);
  std::vector<int> kinds;
  CKLVwinView::SetPrintDriver(std::make_unique<KindRecorder>(&kinds));
  Command(qv::ID_FILE_PRINT);
  {
    // A stored result for the list to print.
    AddPendingCalcResult(frame_->GetActiveCase(), theConditionList);
    CommitPendingCalcResults(theConditionList, 1);
    // "印刷 › 指定すべり" (Ctrl+P, the toolbar's printer) is File > Print
    // too while the seepage mode holds results: no list, the seepage report.
    qvtest::DialogHook<CSaftyItiranDlg> press([](CSaftyItiranDlg& d) { d.PressPrint(false); });
    Command(qv::ID_PRINT_SPECIFIED_SLIP);
    EXPECT_EQ(press.shown, 0);
  }
  {
    auto* arc = new CCalcArcTansuiDlg(frame_);
    arc->OnPrint(false);
    arc->Destroy();
  }
  Command(qv::ID_FILE_PRINT);
  CKLVwinView::SetPrintDriver(CKLVwinView::MakeReportPrintDriver());
  EXPECT_EQ(kinds, (std::vector<int>{18, 18, 11, 18}));
  EXPECT_EQ(theTaisakukou->GetMode(), CTaisakukou::kSeepage);
}

// What a study dialog shows: the value of every field (of every table)
// and the result rows.
struct StudyShown {
  std::vector<std::string> fields;
  std::vector<std::vector<std::string>> rows;
};

StudyShown ShownIn(CStudyDlg& dlg, int tables) {
  StudyShown s;
  for (int t = 0; t < tables; ++t)
    for (int i = 0;; ++i) {
      if (t == 0 && i >= dlg.GetFieldCount()) break;
      if (t > 0 && i >= CKiriMoriData::kSlopes * 6) break;
      wxWindow* w = dlg.GetTableControl(t, i);
      if (auto* c = dynamic_cast<wxTextCtrl*>(w)) s.fields.push_back(c->GetValue().utf8_string());
      if (auto* c = dynamic_cast<wxChoice*>(w)) s.fields.push_back(std::to_string(c->GetSelection()));
    }
  s.rows = dlg.GetForm().Rows();
  return s;
}

// An anchor check read again shows every stage as calculated, but for the
// forces per anchor (Td and the required Td), which the file keeps for the
// last stage alone.
void ExpectSameAnchorStages(const StudyShown& again, const StudyShown& calculated,
                            const std::vector<std::string>& columns) {
  ASSERT_EQ(again.rows.size(), calculated.rows.size());
  for (std::size_t r = 0; r < again.rows.size(); ++r)
    for (std::size_t c = 0; c < columns.size() && c < again.rows[r].size(); ++c)
      if (r + 1 == again.rows.size() || columns[c].find("Td") == std::string::npos) {
        EXPECT_EQ(again.rows[r][c], calculated.rows[r][c]) << "stage " << r << " " << columns[c];
      }
}

// Opens an anchor check's window again (`run` gives its command) and
// checks that it shows what was calculated.
void ExpectAnchorCheckAgain(const std::function<void()>& run, CStudyDlg* (*open)(),
                            const StudyShown& calculated) {
  run();
  CStudyDlg* dlg = open();
  ASSERT_TRUE(dlg);
  const StudyShown again = ShownIn(*dlg, 1);
  EXPECT_EQ(again.fields, calculated.fields);
  ExpectSameAnchorStages(again, calculated, dlg->GetForm().Columns());
  dlg->Close();
  qvtest::Pump(10);
}

// The Newmark result line as one line: the dialog breaks it between its
// quantities to the window's width.
std::string ResultLine(const CNewmarkDialog& dlg) {
  wxString line = dlg.GetResultLine()->GetLabel();
  line.Replace("\n", "   ");
  return line.utf8_string();
}

// The rows of a list as text.
std::vector<std::string> ListRows(wxListCtrl* list) {
  std::vector<std::string> rows;
  for (long r = 0; r < list->GetItemCount(); ++r) {
    std::string row;
    for (int c = 0; c < list->GetColumnCount(); ++c) row += list->GetItemText(r, c).utf8_string() + "|";
    rows.push_back(row);
  }
  return rows;
}

// A calculated dialog on the laptop: it fits the work area, its result
// list has its rows in view, its picture goes to
// build/screenshots/journey_<name>.png; then its report in the preview.
void CheckCalculatedDialog(wxDialog* dlg, wxListCtrl* list, const std::string& name,
                           const std::function<void()>& preview) {
  qvtest::SettleWindow(dlg);
  qvtest::ExpectFits(dlg, list, name);
  ASSERT_GT(list->GetItemCount(), 0) << name;
  // The row at the top of the list (the list may show its last rows) is
  // whole in view.
  wxRect row;
  ASSERT_TRUE(list->GetItemRect(list->GetTopItem(), row)) << name;
  EXPECT_GE(row.y, 0) << name;
  EXPECT_LE(row.GetBottom(), list->GetClientSize().y) << name << ": no row is in view";
  EXPECT_TRUE(qvtest::SaveClientPng(dlg, qvtest::Shot("journey_" + name)));
  preview();
  wxPreviewFrame* frame = qvtest::FindPreviewFrame();
  EXPECT_NE(frame, nullptr) << name << ": no preview";
  if (frame) {
    frame->Close(true);
    qvtest::Pump(5);
  }
}

// Each study from its menu on the sample site in a laptop-sized window, as
// a user goes: typed, calculated, previewed, closed (every command free
// again), saved; then another site opened and this one again, where the
// study's dialog shows the same inputs and rows.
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
  // Numbers of two decimals at the most, as the dialog writes them back.
  auto num = [](double v) { return wxString::FromCDouble(std::round(v * 100) / 100).utf8_string(); };
  const double span = mass->xMax - mass->xMin, xm = (mass->xMin + mass->xMax) / 2;
  using Inputs = std::vector<std::pair<std::string, std::string>>;
  struct Study {
    int command;
    const char* name;
    Inputs inputs;
    int tables = 1;  // the road's slopes: a table of their own
  };
  const Study studies[] = {
      {qv::ID_SOIL_REMOVAL,
       "soil_removal",
       {{"計算方法", "1"},
        {"基面高", num(mass->headY - 1)},
        {"法高", "5"},
        {"法勾配 1:n", "1"},
        {"小段幅", "1"},
        {"小段勾配", "0"},
        {"開始", "2"},
        {"終了", "6"},
        {"ピッチ", "2"}}},
      {qv::ID_COUNTERWEIGHT_FILL,
       "counterweight_fill",
       {{"計算方法", "0"},
        {"天端内端", "1"},
        {"盛土材", "1"},
        {"天端幅", "3"},
        {"法高", "5"},
        {"法勾配 1:n", "1.5"},
        {"小段幅", "1"},
        {"小段勾配", "0"},
        {"開始", num(mass->toeY + 0.5)},
        {"終了", num(mass->toeY + 1.5)},
        {"ピッチ", "0.5"}}},
      {qv::ID_ROAD_CUT_FILL,
       "road_cut_fill",
       {{"計算方法", "0"},
        {"左側 路面 水平距離", "3"},
        {"右側 路面 水平距離", "3"},
        {"左側 路面 勾配", "0.02"},
        {"右側 路面 勾配", "0.02"},
        {"固定値 (位置変化: 標高, 標高変化: 位置)", num(mass->midY)},
        {"開始", num(xm - span / 4)},
        {"終了", num(xm + span / 4)},
        {"ピッチ", num(span / 8)},
        {"盛土材 湿潤重量 γt", "19"},
        {"盛土材 粘着力 c", "5"},
        {"盛土材 内部摩擦角 φ", "30"}},
       2},
      {qv::ID_TANSUI_SPECIFIED_SLIP,
       "tansui_specified_slip",
       {{"計画安全率 常時", "1.2"},
        {"残留率 (0～1)", "0.5"},
        {"最高水位 標高", num(static_cast<int>(y1))},
        {"最高水位 上昇時", "1"},
        {"最高水位 刻み幅", "3"},
        {"最低水位 標高", num(static_cast<int>(y0) + 1)},
        {"最低水位 上昇時", "1"},
        {"最低水位 下降時", "1"},
        {"最低水位 中間水位", "1"}}},
  };
  // Saves the file with Ctrl+S once the study's window has closed: every
  // command free again, and the file written.
  auto closedAndSaved = [&](const std::string& name) {
    EXPECT_EQ(theTaisakukou->GetMode(), CTaisakukou::kIdle) << name;
    ExpectFreeCommandStates(name + " closed");
    EXPECT_EQ(theDataModified, 1) << name;
    Command(CtrlS());
    EXPECT_EQ(theDataModified, 0) << name;
  };
  std::vector<StudyShown> calculated;
  for (const Study& s : studies) {
    SCOPED_TRACE(s.name);
    StudyShown shown;
    qvtest::StudyDialogHook hook([&](CStudyDlg& dlg) {
      for (const auto& [label, text] : s.inputs) qvtest::TypeIntoStudyField(dlg, label, text);
      // The road: every side and group one tier of 5 m at 1:1.5 (cut) or 1:1.8 (fill).
      for (int r = 0; s.tables > 1 && r < CKiriMoriData::kSlopes; ++r) {
        qvtest::TypeIntoStudyControl(dlg.GetTableControl(1, r * 6 + 0), r < 6 ? "1.5" : "1.8");
        qvtest::TypeIntoStudyControl(dlg.GetTableControl(1, r * 6 + 1), "5");
        qvtest::TypeIntoStudyControl(dlg.GetTableControl(1, r * 6 + 4), "1");
      }
      ASSERT_TRUE(dlg.Calculate()) << (prompts_.Texts().empty() ? "" : prompts_.Texts().back());
      CheckCalculatedDialog(&dlg, dlg.GetResults(), s.name, [&] { dlg.PrintReport(1); });
      shown = ShownIn(dlg, s.tables);
    });
    Command(s.command);
    ASSERT_EQ(hook.shown, 1) << (prompts_.Texts().empty() ? "" : prompts_.Texts().back());
    EXPECT_FALSE(shown.rows.empty());
    closedAndSaved(s.name);
    calculated.push_back(shown);
  }

  // The anchor check: a window of its own, kept when it is closed.
  StudyShown anchor;
  {
    prompts_.answers.push_back(qv::IDOK);  // the construction-stage question
    Command(qv::ID_ANCHOR_STAGE_CHECK);
    CStudyDlg* dlg = qv::OpenAnchorDialog();
    ASSERT_TRUE(dlg) << (prompts_.Texts().empty() ? "" : prompts_.Texts().back());
    for (const auto& [label, text] : AnchorInputs(*mass)) qvtest::TypeIntoStudyField(*dlg, label, text);
    ASSERT_TRUE(dlg->Calculate()) << (prompts_.Texts().empty() ? "" : prompts_.Texts().back());
    CheckCalculatedDialog(dlg, dlg->GetResults(), "anchor_stage", [&] { dlg->PrintReport(1); });
    anchor = ShownIn(*dlg, 1);
    dlg->Close();
    qvtest::Pump(10);
    EXPECT_EQ(qv::OpenAnchorDialog(), nullptr);
    closedAndSaved("anchor_stage");
  }

  // Another site, then this one again: each study shows what it had.
  const fs::path levee = dir_ / "seepage-levee.kw5";
  fs::copy_file(fs::path(QV_SOURCE_DIR) / "examples/seepage-levee.kw5", levee);
  ASSERT_NO_FATAL_FAILURE(Open(levee));
  ASSERT_NO_FATAL_FAILURE(Open());
  for (std::size_t i = 0; i < std::size(studies); ++i) {
    SCOPED_TRACE(studies[i].name);
    StudyShown again;
    qvtest::StudyDialogHook hook([&](CStudyDlg& dlg) { again = ShownIn(dlg, studies[i].tables); });
    Command(studies[i].command);
    ASSERT_EQ(hook.shown, 1);
    EXPECT_EQ(again.fields, calculated[i].fields);
    EXPECT_EQ(again.rows, calculated[i].rows);
  }

  ExpectAnchorCheckAgain(
      [&] {
        prompts_.answers.push_back(qv::IDOK);  // the construction-stage question
        Command(qv::ID_ANCHOR_STAGE_CHECK);
      },
      qv::OpenAnchorDialog, anchor);

  // Newmark over the case's arcs with an accelerogram of our own (a pulse
  // of 1 s, then rest): the case becomes a modified-Fellenius
  // repeated-arc case with one centre range searched.
  CCase* kase = frame_->GetActiveCase();
  CKLVwinDoc* doc = frame_->GetActiveCaseWindow()->GetDocument();
  kase->m_nCalcType = 2;
  CArcSet* set = nullptr;
  ASSERT_NO_FATAL_FAILURE(qvtest::SearchCentreRangeOf(kase, doc->GetArcCase(), set));
  doc->GetArcCase()->SerialResult(&doc->GetArcCase()->m_results);
  const fs::path record = dir_ / "pulse.csv";
  {
    std::ofstream f(record);
    f << "time,acc\n";
    for (int k = 0; k <= 300; ++k) f << 0.01 * k << "," << (k <= 100 ? 600.0 : 0.0) << "\n";
  }
  prompts_.agree = true;
  std::vector<std::string> newmarkRows;
  std::string newmarkLine;
  {
    qvtest::DialogHook<CNewmarkDialog> hook([&](CNewmarkDialog& dlg) {
      ASSERT_EQ(dlg.GetForm().LoadRecord(record.string()), "");
      ASSERT_TRUE(dlg.Calculate()) << (prompts_.Texts().empty() ? "" : prompts_.Texts().back());
      CheckCalculatedDialog(&dlg, dlg.GetArcList(), "newmark", [&] { dlg.PrintReport(1); });
      // The arcs and the displacement history read on the laptop.
      qvtest::ExpectRowsInView(dlg.GetArcList(), 8, "newmark");
      qvtest::ExpectInView(dlg.GetGraph(), &dlg, 2 * 120, "newmark: the kh and D graphs");
      qvtest::ExpectAllControlsInView(&dlg, &dlg, "newmark");
      newmarkRows = ListRows(dlg.GetArcList());
      newmarkLine = ResultLine(dlg);
    });
    Command(qv::ID_NEWMARK);
    ASSERT_EQ(hook.shown, 1) << (prompts_.Texts().empty() ? "" : prompts_.Texts().back());
  }
  EXPECT_NE(newmarkLine.find("D = "), std::string::npos) << newmarkLine;
  // Closed: nothing holds the site (a repeated-arc case now: the case and
  // the file commands are checked).
  EXPECT_EQ(theTaisakukou->GetMode(), CTaisakukou::kIdle);
  EXPECT_FALSE(frame_->GetCommandContext().taisakuInUse);
  for (int id :
       {qv::ID_NEWMARK, qv::ID_FILE_OPEN_DATA, qv::ID_NEW_SITE, qv::ID_FILE_SAVE_DATA, qv::ID_NEW_CASE})
    EXPECT_TRUE(Enabled(id)) << qv::CommandCaption(id);
  SetDataModified(1);
  Command(CtrlS());
  EXPECT_EQ(theDataModified, 0);
  ASSERT_NO_FATAL_FAILURE(Open(levee));
  ASSERT_NO_FATAL_FAILURE(Open());
  {
    std::vector<std::string> rows;
    std::string line;
    qvtest::DialogHook<CNewmarkDialog> hook([&](CNewmarkDialog& dlg) {
      rows = ListRows(dlg.GetArcList());
      line = ResultLine(dlg);
    });
    Command(qv::ID_NEWMARK);
    ASSERT_EQ(hook.shown, 1) << (prompts_.Texts().empty() ? "" : prompts_.Texts().back());
    EXPECT_EQ(rows, newmarkRows);
    EXPECT_EQ(line, newmarkLine);
  }
}

// The seepage and the simple seepage on the levee from their menus, as a
// user goes: calculated, previewed, closed (the mode stays for File >
// Print, every other command free), saved, and there again once the file
// is opened again.
TEST_F(StudySession, EachStudyFromItsMenuOnTheLeveeKeepsWhatItCalculated) {
  qvtest::LaptopScreen laptop;
  frame_->SetSize(qvtest::kLaptop);
  qvtest::SettleWindow(frame_);
  CKLVwinView::SetPrintDriver(CKLVwinView::MakeReportPrintDriver());
  const fs::path levee = dir_ / "seepage-levee.kw5";
  fs::copy_file(fs::path(QV_SOURCE_DIR) / "examples/seepage-levee.kw5", levee);
  ASSERT_NO_FATAL_FAILURE(Open(levee));
  std::vector<std::string> steps;
  {
    qvtest::DialogHook<CSauseDlg> hook([&](CSauseDlg& dlg) {
      ASSERT_TRUE(dlg.Calculate()) << (prompts_.Texts().empty() ? "" : prompts_.Texts().back());
      CheckCalculatedDialog(&dlg, dlg.GetSteps(), "seepage", [&] { dlg.PrintReport(1); });
      // The factors and the first observation point's head in view on a
      // laptop without scrolling sideways (columns no wider than their
      // captions and values).
      wxListCtrl* list = dlg.GetSteps();
      int through = 0;
      for (int c = 0; c < list->GetColumnCount(); ++c) {
        through += list->GetColumnWidth(c);
        wxListItem head;
        head.SetMask(wxLIST_MASK_TEXT);
        list->GetColumn(c, head);
        if (head.GetText().StartsWith(wxString::FromUTF8("観測点1"))) break;
      }
      EXPECT_LE(through, list->GetClientSize().x);
      steps = ListRows(dlg.GetSteps());
    });
    Command(qv::ID_SEEPAGE);
    ASSERT_EQ(hook.shown, 1) << (prompts_.Texts().empty() ? "" : prompts_.Texts().back());
  }
  EXPECT_EQ(theTaisakukou->GetMode(), CTaisakukou::kSeepage);
  ExpectFreeCommandStates("seepage closed");
  EXPECT_EQ(theDataModified, 1);
  Command(CtrlS());
  EXPECT_EQ(theDataModified, 0);

  // The file again: the steps are there (and the mode idle again).
  ASSERT_NO_FATAL_FAILURE(Open(levee));
  EXPECT_EQ(theTaisakukou->GetMode(), CTaisakukou::kIdle);
  {
    std::vector<std::string> again;
    qvtest::DialogHook<CSauseDlg> hook([&](CSauseDlg& dlg) { again = ListRows(dlg.GetSteps()); });
    Command(qv::ID_SEEPAGE);
    ASSERT_EQ(hook.shown, 1);
    EXPECT_EQ(again, steps);
  }

  // The simple seepage adds the phreatic line as a water line.
  ASSERT_NO_FATAL_FAILURE(Open(levee));
  const int lines = theConditionList->GetShapeSize(kKindWaterLevel);
  {
    qvtest::DialogHook<wxDialog> hook([&](wxDialog& dlg) {
      if (dlg.GetTitle() != wxString::FromUTF8("浸透流の簡易設定法")) return;
      qvtest::SettleWindow(&dlg);
      qvtest::ExpectFits(&dlg, nullptr, "simple seepage");
      EXPECT_TRUE(qvtest::SaveClientPng(&dlg, qvtest::Shot("journey_simple_seepage")));
      dlg.EndModal(wxID_OK);
    });
    prompts_.shown.clear();
    Command(qv::ID_SIMPLE_SEEPAGE);
    ASSERT_GE(hook.shown, 1);
  }
  ASSERT_FALSE(prompts_.Texts().empty());
  EXPECT_NE(prompts_.Texts().back().find("“浸透流水位” として追加しました"), std::string::npos)
      << prompts_.Texts().back();
  ASSERT_EQ(theConditionList->GetShapeSize(kKindWaterLevel), lines + 1);
  EXPECT_EQ(theConditionList->GetShape(kKindWaterLevel, lines)->GetName(), "浸透流水位");
  // Its outcome is the water line: nothing is held for a print.
  EXPECT_EQ(theTaisakukou->GetMode(), CTaisakukou::kIdle);
  ExpectFreeCommandStates("simple seepage closed");
  EXPECT_EQ(theDataModified, 1);
  Command(CtrlS());
  EXPECT_EQ(theDataModified, 0);
  ASSERT_NO_FATAL_FAILURE(Open(levee));
  ASSERT_EQ(theConditionList->GetShapeSize(kKindWaterLevel), lines + 1);
  EXPECT_EQ(theConditionList->GetShape(kKindWaterLevel, lines)->GetName(), "浸透流水位");
}

// The construction-stage checks of cut (mode 10) and fill (mode 11) from
// their menus: the sample's first case gets a planned ground drawn as a
// terrain of its own, a copy of it made before keeps the ground before the
// works.
// Each is calculated, previewed, closed, saved and there again once the
// file is opened again.
TEST_F(StudySession, EachStudyFromItsMenuOnAPlannedGroundKeepsWhatItCalculated) {
  qvtest::LaptopScreen laptop;
  frame_->SetSize(qvtest::kLaptop);
  qvtest::SettleWindow(frame_);
  CKLVwinView::SetPrintDriver(CKLVwinView::MakeReportPrintDriver());
  struct Stage {
    int command;
    const char* name;
    std::vector<CDPoint> planned;  // the sample's ground: (0,30) (20,30) (45,15) (70,15)
    std::vector<std::pair<std::string, std::string>> inputs;
  };
  const Stage stages[] = {
      {qv::ID_CUT_STAGE_CHECK,
       "cut_stage",
       {{0, 30}, {14, 30}, {26, 22}, {32, 22}, {45, 15}, {70, 15}},
       {{"切土開始標高", "30"}, {"切土終了標高", "22"}, {"照査間隔", "2"}}},
      {qv::ID_FILL_STAGE_CHECK,
       "fill_stage",
       {{0, 30}, {20, 30}, {40, 18}, {50, 18}, {54, 15}, {70, 15}},
       {{"盛土上端標高", "18"},
        {"盛土下端標高", "15"},
        {"照査間隔", "1"},
        {"盛土材 湿潤重量 γt", "19"},
        {"盛土材 粘着力 c", "5"},
        {"盛土材 内部摩擦角 φ", "30"}}},
  };
  // The ground before the works: a new case made from the active one.
  const std::string before = "現況地形";
  ASSERT_NE(frame_->HandleMessage(qv::UM_NEWCASEFROMACTIVE, reinterpret_cast<qv::WPARAM>(&before), 0), 0);
  // The dialog's choice of that case.
  auto chooseBefore = [&](CStudyDlg& dlg) {
    for (int i = 0; i < dlg.GetFieldCount(); ++i)
      if (dlg.GetForm().Fields()[static_cast<std::size_t>(i)].label == "現況地形のケース")
        if (auto* c = dynamic_cast<wxChoice*>(dlg.GetFieldControl(i)))
          qvtest::TypeIntoStudyControl(c, std::to_string(c->FindString(wxString::FromUTF8(before))));
  };
  std::vector<StudyShown> calculated;
  for (const Stage& s : stages) {
    SCOPED_TRACE(s.name);
    ASSERT_NO_FATAL_FAILURE(qvtest::PlanTerrainOf(frame_->GetActiveCase(), s.planned));
    StudyShown shown;
    qvtest::StudyDialogHook hook([&](CStudyDlg& dlg) {
      chooseBefore(dlg);  // choices first: a choice loads every field again
      for (const auto& [label, text] : s.inputs) qvtest::TypeIntoStudyField(dlg, label, text);
      ASSERT_TRUE(dlg.Calculate()) << (prompts_.Texts().empty() ? "" : prompts_.Texts().back());
      CheckCalculatedDialog(&dlg, dlg.GetResults(), s.name, [&] { dlg.PrintReport(1); });
      shown = ShownIn(dlg, 1);
    });
    prompts_.answers.push_back(qv::IDOK);  // the construction-stage question
    Command(s.command);
    ASSERT_EQ(hook.shown, 1) << (prompts_.Texts().empty() ? "" : prompts_.Texts().back());
    ASSERT_FALSE(shown.rows.empty());
    EXPECT_EQ(theTaisakukou->GetMode(), CTaisakukou::kIdle);
    ExpectFreeCommandStates(std::string(s.name) + " closed");
    SetDataModified(1);  // the new ground
    Command(CtrlS());
    EXPECT_EQ(theDataModified, 0);
    calculated.push_back(shown);
  }
  // Cut and anchors (mode 13) on the cut's planned ground: rows of anchors
  // on the cut slope, a window of its own.
  ASSERT_NO_FATAL_FAILURE(qvtest::PlanTerrainOf(frame_->GetActiveCase(), stages[0].planned));
  StudyShown cutAnchor;
  {
    prompts_.answers.push_back(qv::IDOK);
    Command(qv::ID_CUT_ANCHOR_STAGE_CHECK);
    CStudyDlg* dlg = qv::OpenCutAnchorDialog();
    ASSERT_TRUE(dlg) << (prompts_.Texts().empty() ? "" : prompts_.Texts().back());
    chooseBefore(*dlg);
    for (const auto& [label, text] :
         std::vector<std::pair<std::string, std::string>>{{"アンカー力", "1"},
                                                          {"切土開始標高", "30"},
                                                          {"切土終了標高", "22"},
                                                          {"計画安全率", "1.5"},
                                                          {"設計アンカー力 (kN)", "400"},
                                                          {"範囲 1 始点 x", "16"},
                                                          {"範囲 1 終点 x", "24"},
                                                          {"範囲 1 ピッチ", "2"},
                                                          {"範囲 1 水平間隔", "2.5"},
                                                          {"範囲 1 打設角 θ", "20"}})
      qvtest::TypeIntoStudyField(*dlg, label, text);
    ASSERT_TRUE(dlg->Calculate()) << (prompts_.Texts().empty() ? "" : prompts_.Texts().back());
    CheckCalculatedDialog(dlg, dlg->GetResults(), "cut_anchor_stage", [&] { dlg->PrintReport(1); });
    cutAnchor = ShownIn(*dlg, 1);
    dlg->Close();
    qvtest::Pump(10);
    EXPECT_EQ(qv::OpenCutAnchorDialog(), nullptr);
    EXPECT_EQ(theTaisakukou->GetMode(), CTaisakukou::kIdle);
    ExpectFreeCommandStates("cut_anchor_stage closed");
    Command(CtrlS());
    EXPECT_EQ(theDataModified, 0);
  }
  ASSERT_NO_FATAL_FAILURE(Open());
  ExpectAnchorCheckAgain(
      [&] {
        prompts_.answers.push_back(qv::IDOK);  // the construction-stage question
        Command(qv::ID_CUT_ANCHOR_STAGE_CHECK);
      },
      qv::OpenCutAnchorDialog, cutAnchor);
  for (std::size_t i = 0; i < std::size(stages); ++i) {
    SCOPED_TRACE(stages[i].name);
    StudyShown again;
    qvtest::StudyDialogHook hook([&](CStudyDlg& dlg) { again = ShownIn(dlg, 1); });
    prompts_.answers.push_back(qv::IDOK);
    Command(stages[i].command);
    ASSERT_EQ(hook.shown, 1) << (prompts_.Texts().empty() ? "" : prompts_.Texts().back());
    EXPECT_EQ(again.fields, calculated[i].fields);
    EXPECT_EQ(again.rows, calculated[i].rows);
  }
}

}  // namespace
