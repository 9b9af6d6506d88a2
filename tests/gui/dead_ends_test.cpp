// Commands met on the sample site that once ended without a word, wrote the
// wrong thing or stayed greyed, driven as a user reaches them through the
// main frame: the impounded-water and soft-ground commands after every
// study, the seepage commands after a seepage dialog closed without a
// result, the seepage report without a result, the repeated-arc graph
// without points, new passing and non-passing lines, the Word output's save
// dialog, the soil-constant reference list and the help without a browser.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>

#include <wx/aui/auibar.h>
#include <wx/filedlg.h>
#include <wx/log.h>
#include <wx/statusbr.h>

#include "app/dialogs/new_case_dlg.h"
#include "calc/ui/repeat_arc_dlg.h"
#include "calc/ui/repeat_small_dlgs.h"
#include "input/geology_array.h"
#include "input/ui/input_geology_dlg.h"
#include "calc/repeat_graph.h"
#include "lib/base/recording_dc.h"
#include "lib/controls/spread_sheet.h"
#include "lib/engine/arc_case.h"
#include "lib/engine/repeat/arc_set.h"
#include "lib/engine/repeat/repeate_key.h"
#include "lib/engine/repeat/rep_element.h"
#include "lib/engine/repeat_list.h"
#include "lib/pagelayout/docx_output.h"
#include "lib/planning/ui/sause_dlg.h"
#include "lib/shell/messages.h"
#include "lib/sitemodel/unit_filter.h"
#include "lib/planning/seepage/seepage_state.h"
#include "study_session_fixture.h"

namespace fs = std::filesystem;

namespace {

using qvtest::CloseEveryDialog;
using qvtest::DialogHook;
using qvtest::StudySession;

// Cancels every file dialog without showing it, recording its title and
// its message.
class FileDialogTitles : public wxModalDialogHook {
 public:
  FileDialogTitles() { Register(); }
  ~FileDialogTitles() override { Unregister(); }
  std::vector<std::string> titles, messages;

 protected:
  int Enter(wxDialog* d) override {
    auto* f = dynamic_cast<wxFileDialog*>(d);
    if (!f) return wxID_NONE;
    titles.push_back(f->GetTitle().utf8_string());
    messages.push_back(f->GetMessage().utf8_string());
    return wxID_CANCEL;
  }
  void Exit(wxDialog*) override {}
};

class DeadEnds : public StudySession {
 protected:
  // A repeated-arc case (no slip surface) in a window of its own, made
  // active, with one centre range over the sample's sliding mass.
  CChildFrame* AddRepeatedArcCase() {
    CNewCaseDlg::Driver::Set([](CNewCaseDlg& dlg) {
      dlg.SetNameText("円弧");
      dlg.SelectTerrainItem(0);
      dlg.SelectSlideItem(0);
      dlg.SelectWaterItem(0);
      return dlg.TakeOK() ? qv::IDOK : qv::IDCANCEL;
    });
    CCase* c = theApp.NewCase();
    CNewCaseDlg::Driver::Set(nullptr);
    CChildFrame* arcs = nullptr;
    for (CChildFrame* w : frame_->GetCaseWindows())
      if (c && w->GetDocument()->GetCase() == c) arcs = w;
    if (!arcs) return nullptr;
    frame_->ActivateCaseWindow(arcs);
    wxTheApp->ProcessIdle();
    const int i = static_cast<int>(frame_->HandleMessage(qv::UM_ADDREPEATELEMENT, 0, 0));
    if (CArcSetRadius* set = theRepeatList->GetArcSet(i)) {
      set->m_dX1 = mass_.xMin, set->m_dY1 = 60, set->m_dX2 = mass_.xMax, set->m_dY2 = 80;
      set->m_nCountX = 3, set->m_nCountY = 3;
      set->m_dFrom = 20, set->m_dTo = 40, set->m_nCount = 3;
    }
    return arcs;
  }
  CChildFrame* FirstNormalWindow() {
    for (CChildFrame* w : frame_->GetCaseWindows())
      if (!w->GetDocument()->IsInputScreen() && !w->GetDocument()->GetCase()->IsRepeatCaseSetting()) return w;
    return nullptr;
  }
  void SetUp() override {
    StudySession::SetUp();
    const auto mass = qvtest::SlidingMassOf(theConditionList, frame_->GetActiveCase());
    ASSERT_TRUE(mass);
    mass_ = *mass;
  }
  bool Prompted(const std::string& part) {
    for (const std::string& t : prompts_.Texts())
      if (t.find(part) != std::string::npos) return true;
    return false;
  }
  qvtest::SlidingMass mass_;
};

// Every study of the menus run on a normal case, and every arc dialog run
// on the repeated-arc case, leaves the two arc variants enabled there.
TEST_F(DeadEnds, ArcVariantsStayEnabledAfterEveryStudyAndArcDialog) {
  CChildFrame* normal = FirstNormalWindow();
  ASSERT_NE(normal, nullptr);
  CChildFrame* arcs = AddRepeatedArcCase();
  ASSERT_NE(arcs, nullptr);
  auto expectEnabled = [&](int after) {
    frame_->ActivateCaseWindow(arcs);
    wxTheApp->ProcessIdle();
    EXPECT_TRUE(Enabled(qv::ID_CALC_TANSUI_ARC)) << qv::CommandCaption(after);
    EXPECT_TRUE(Enabled(qv::ID_CALC_WEAK_SOIL)) << qv::CommandCaption(after);
  };
  expectEnabled(0);
  for (int study :
       {qv::ID_SOIL_REMOVAL, qv::ID_ROAD_CUT_FILL, qv::ID_GROUNDWATER_LEVEL, qv::ID_CUT_STAGE_CHECK,
        qv::ID_ANCHOR_STAGE_CHECK, qv::ID_SEEPAGE, qv::ID_SIMPLE_SEEPAGE}) {
    frame_->ActivateCaseWindow(normal);
    wxTheApp->ProcessIdle();
    for (int i = 0; i < 3; ++i) prompts_.answers.push_back(qv::IDOK);
    {
      CloseEveryDialog close;
      Command(study);
    }
    if (CStudyDlg* d = qv::OpenAnchorDialog()) d->Close();
    qvtest::Pump(2);
    expectEnabled(study);
  }
  for (int arcDialog :
       {qv::ID_CALC_REPEATED_ARC, qv::ID_CALC_TANSUI_ARC, qv::ID_CALC_WEAK_SOIL, qv::ID_SEEPAGE}) {
    frame_->ActivateCaseWindow(arcs);
    wxTheApp->ProcessIdle();
    for (int i = 0; i < 3; ++i) prompts_.answers.push_back(qv::IDOK);
    {
      CloseEveryDialog close;
      Command(arcDialog);
    }
    expectEnabled(arcDialog);
  }
}

// Closes every modal dialog as a user does, with its "閉じる" (or
// "キャンセル") button once its loop runs, after `steps` (a study
// calculated first); a dialog without such a button ends as cancelled.
class CloseWithItsButton : public wxModalDialogHook {
 public:
  explicit CloseWithItsButton(std::function<void(wxDialog&)> steps = {}) : steps_(std::move(steps)) {
    Register();
  }
  ~CloseWithItsButton() override { Unregister(); }
  static void Press(wxDialog& d) {
    if (wxWindow* b = d.FindWindow(wxID_CANCEL)) {
      wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
      click.SetEventObject(b);
      b->ProcessWindowEvent(click);
    }
    if (d.IsModal()) d.EndModal(wxID_CANCEL);
  }

 protected:
  int Enter(wxDialog* d) override {
    d->CallAfter([this, d] {
      if (steps_) steps_(*d);
      if (d->IsModal()) Press(*d);
    });
    return wxID_NONE;
  }
  void Exit(wxDialog*) override {}

 private:
  std::function<void(wxDialog&)> steps_;
};

// The two arc variants on the repeated-arc case as its menu shows them
// (the menu's own update when it opens), after each study's dialog was
// opened and closed with its button, from a normal case and from the
// repeated-arc case, without and with a result: a study closed leaves
// nothing that greys them.
TEST_F(DeadEnds, ArcVariantsOnTheMenuAfterEachStudyClosedWithAndWithoutAResult) {
  CChildFrame* normal = FirstNormalWindow();
  ASSERT_NE(normal, nullptr);
  CChildFrame* arcs = AddRepeatedArcCase();
  ASSERT_NE(arcs, nullptr);
  // The state of a command's item after the frame updated the menu that holds it.
  auto onMenu = [&](int id) {
    wxMenu* menu = nullptr;
    wxMenuItem* item = frame_->GetMenuBar()->FindItem(qv::MenuItemIdOf(id), &menu);
    if (!item || !menu) return false;
    frame_->DoMenuUpdates(menu);
    return item->IsEnabled();
  };
  // The state of a command's tool after the idle time updated the bars.
  std::function<wxAuiToolBar*(wxWindow*, int)> barOf = [&](wxWindow* w, int id) -> wxAuiToolBar* {
    for (wxWindow* c : w->GetChildren()) {
      if (auto* bar = dynamic_cast<wxAuiToolBar*>(c); bar && bar->FindTool(id)) return bar;
      if (wxAuiToolBar* bar = barOf(c, id)) return bar;
    }
    return nullptr;
  };
  auto onBar = [&](int id) {
    wxAuiToolBar* bar = barOf(frame_, id);
    return bar && bar->GetToolEnabled(id);
  };
  auto expectEnabled = [&](const std::string& after) {
    frame_->ActivateCaseWindow(arcs);
    wxTheApp->ProcessIdle();
    EXPECT_TRUE(onMenu(qv::ID_CALC_TANSUI_ARC)) << after;
    EXPECT_TRUE(onMenu(qv::ID_CALC_WEAK_SOIL)) << after;
    EXPECT_TRUE(onBar(qv::ID_CALC_TANSUI_ARC)) << after;
    EXPECT_TRUE(onBar(qv::ID_CALC_WEAK_SOIL)) << after;
    EXPECT_FALSE(frame_->GetCommandContext().taisakuInUse) << after;
  };
  expectEnabled("the start");
  using Inputs = std::vector<std::pair<std::string, std::string>>;
  auto num = [](double v) { return wxString::FromCDouble(std::round(v * 100) / 100).utf8_string(); };
  const CShape* face = normal->GetDocument()->GetCase()->GetActiveShape(kKindSlideFace, theConditionList);
  ASSERT_NE(face, nullptr);
  double y0 = 1e300, y1 = -1e300;
  for (const CDPoint& p : face->Points()) y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  struct Study {
    int command;
    Inputs result;  // typed and calculated for the run with a result (none: no such run)
  };
  const Study studies[] = {
      {qv::ID_SOIL_REMOVAL,
       {{"計算方法", "1"},
        {"基面高", num(mass_.headY - 1)},
        {"法高", "5"},
        {"法勾配 1:n", "1"},
        {"小段幅", "1"},
        {"小段勾配", "0"},
        {"開始", "2"},
        {"終了", "6"},
        {"ピッチ", "2"}}},
      {qv::ID_COUNTERWEIGHT_FILL,
       {{"計算方法", "0"},
        {"天端内端", "1"},
        {"盛土材", "1"},
        {"天端幅", "3"},
        {"法高", "5"},
        {"法勾配 1:n", "1.5"},
        {"小段幅", "1"},
        {"小段勾配", "0"},
        {"開始", num(mass_.toeY + 0.5)},
        {"終了", num(mass_.toeY + 1.5)},
        {"ピッチ", "0.5"}}},
      {qv::ID_ROAD_CUT_FILL, {}},
      {qv::ID_GROUNDWATER_LEVEL, {}},
      {qv::ID_GROUNDWATER_OBSERVED, {}},
      {qv::ID_UPLIFT, {}},
      {qv::ID_TANSUI_SPECIFIED_SLIP,
       {{"計画安全率 常時", "1.2"},
        {"残留率 (0～1)", "0.5"},
        {"最高水位 標高", num(static_cast<int>(y1))},
        {"最高水位 上昇時", "1"},
        {"最高水位 刻み幅", "3"},
        {"最低水位 標高", num(static_cast<int>(y0) + 1)},
        {"最低水位 上昇時", "1"},
        {"最低水位 下降時", "1"},
        {"最低水位 中間水位", "1"}}},
      {qv::ID_PILE_RANGE_RESISTANCE, {}},
      {qv::ID_PILE_RANGE_UPLIFT, {}},
      {qv::ID_CUT_STAGE_CHECK, {}},
      {qv::ID_FILL_STAGE_CHECK, {}},
      {qv::ID_ANCHOR_STAGE_CHECK, StudySession::AnchorInputs(mass_)},
      {qv::ID_CUT_ANCHOR_STAGE_CHECK, {}},
      {qv::ID_NEWMARK, {}},
      {qv::ID_SEEPAGE, {}},
      {qv::ID_SIMPLE_SEEPAGE, {}},
      {qv::ID_CALC_REPEATED_ARC, {}},
      {qv::ID_CALC_ARC_REVERSE, {}},
      {qv::ID_CALC_TANSUI_ARC, {}},
      {qv::ID_CALC_WEAK_SOIL, {}},
  };
  for (const Study& s : studies) {
    for (CChildFrame* where : {normal, arcs}) {
      for (bool withResult : {false, true}) {
        if (withResult && (s.result.empty() || where != normal)) continue;
        const std::string after = qv::CommandCaption(s.command) +
                                  (where == arcs ? " (繰り返し円弧のケース)" : "") +
                                  (withResult ? " 計算後" : "");
        frame_->ActivateCaseWindow(where);
        wxTheApp->ProcessIdle();
        for (int i = 0; i < 3; ++i) prompts_.answers.push_back(qv::IDOK);
        bool calculated = false;
        auto calculate = [&](wxDialog& d) {
          auto* study = dynamic_cast<CStudyDlg*>(&d);
          if (!study || !withResult) return;
          for (const auto& [label, text] : s.result) qvtest::TypeIntoStudyField(*study, label, text);
          calculated = study->Calculate();
        };
        {
          CloseWithItsButton close(calculate);
          Command(s.command);
          // The anchor checks stay open beside the view until closed.
          for (CStudyDlg* open : {qv::OpenAnchorDialog(), qv::OpenCutAnchorDialog()}) {
            if (!open) continue;
            calculate(*open);
            CloseWithItsButton::Press(*open);
          }
          qvtest::Pump(2);
        }
        if (withResult) {
          EXPECT_TRUE(calculated) << after;
        }
        expectEnabled(after);
      }
    }
  }
}

// A seepage dialog closed without a result holds nothing: the seepage
// commands run again at once, without the refusal about printed results.
TEST_F(DeadEnds, SeepageClosedWithoutAResultHoldsNothing) {
  ASSERT_FALSE(Seepage(*theTaisakukou).m_sause.HasResult());
  for (int first : {qv::ID_SEEPAGE, qv::ID_SIMPLE_SEEPAGE}) {
    SCOPED_TRACE(first);
    {
      CloseEveryDialog close;
      Command(first);
      EXPECT_EQ(close.titles.size(), 1u);
    }
    EXPECT_EQ(theTaisakukou->GetMode(), CTaisakukou::kIdle);
    prompts_.shown.clear();
    for (int next : {qv::ID_SIMPLE_SEEPAGE, qv::ID_SEEPAGE}) {
      CloseEveryDialog close;
      Command(next);
      EXPECT_EQ(close.titles.size(), 1u) << next;
    }
    EXPECT_FALSE(Prompted("印刷の対象として残っている"));
  }
}

// The seepage report without a result: every output refuses with the
// reason, and no document is asked for.
TEST_F(DeadEnds, SeepageReportWithoutAResultIsRefused) {
  bool asked = false;
  qv::layout::DocxOutput::SetPathChooser([&] {
    asked = true;
    return std::string();
  });
  DialogHook<CSauseDlg> hook([](CSauseDlg& dlg) {
    for (int how : {2, 0, 1}) dlg.PrintReport(how);
  });
  Command(qv::ID_SEEPAGE);
  qv::layout::DocxOutput::SetPathChooser({});
  EXPECT_EQ(hook.shown, 1);
  EXPECT_FALSE(asked);
  int refusals = 0;
  for (const std::string& t : prompts_.Texts())
    refusals += t.find("浸透流解析の計算結果がありません") != std::string::npos;
  EXPECT_EQ(refusals, 3);
  EXPECT_EQ(qvtest::FindPreview(), nullptr);
}

// The repeated-arc graph before a search says why it is empty.
TEST_F(DeadEnds, RepeatedArcGraphSaysWhyItIsEmpty) {
  ASSERT_NE(AddRepeatedArcCase(), nullptr);
  std::string reason;
  DialogHook<CDlgRepeateGraph1> graph([&](CDlgRepeateGraph1& g) { reason = g.GetGraph()->EmptyReason(); });
  DialogHook<CCalcRepeatedArcDlg> arcs([](CCalcRepeatedArcDlg& d) { d.OnGraph(); });
  Command(qv::ID_CALC_REPEATED_ARC);
  ASSERT_EQ(arcs.shown, 1);
  EXPECT_EQ(graph.shown, 1);
  EXPECT_NE(reason.find("表示する計算結果がありません"), std::string::npos) << reason;
  // Drawn where the points would be, without axes.
  qv::RecordingDC dc;
  CRepResultArray none;
  CRepeateKey key;
  qv::DrawRepeatGraph(dc, none, key, qv::Rect{0, 0, 400, 300});
  EXPECT_NE(dc.FindText("表示する計算結果がありません。"), nullptr);
  EXPECT_EQ(dc.Count(qv::DrawOp::Line), 0u);
}

// "円弧通過線の設定..." and "円弧不通過線の設定...": the new line's points
// are asked for, the line is set in the case and drawn, and the status bar
// says what was made; a line left without points says so.
TEST_F(DeadEnds, NewPassingAndNonPassingLinesAreShown) {
  ASSERT_NE(AddRepeatedArcCase(), nullptr);
  struct Row {
    int command;
    int kind;
    const char* points;  // typed into the coordinates dialog ("" cancels)
    const char* status;
  } rows[] = {
      {qv::ID_NEW_PASS_LINE, CArcCase::kPassLine, "10, 50\n40, 30\n", "青の実線"},
      {qv::ID_NEW_NOT_PASS_LINE, CArcCase::kNotLine, "10, 40\n40, 20\n", "赤の破線"},
      {qv::ID_NEW_PASS_LINE, CArcCase::kPassLine, "", "座標がないため断面には描かれません"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.status);
    const int before = theRepeatList->GetRepeatSize(r.kind);
    DialogHook<wxDialog> coordinates([&](wxDialog& d) {
      if (!*r.points) return;
      for (wxWindow* w : d.GetChildren())
        if (auto* t = dynamic_cast<wxTextCtrl*>(w)) t->SetValue(r.points);
      wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
      d.ProcessWindowEvent(ok);
    });
    Command(r.command);
    EXPECT_EQ(coordinates.shown, 1);
    ASSERT_EQ(theRepeatList->GetRepeatSize(r.kind), before + 1);
    const auto* line = dynamic_cast<const CRepLine*>(theRepeatList->GetSettingObjectPtr(r.kind, before));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->ValidPts().size(), *r.points ? 2u : 0u);
    EXPECT_TRUE(frame_->GetActiveArcCase()->IsActive(r.kind, before));
    const std::string status = frame_->GetStatusBar()->GetStatusText(0).utf8_string();
    EXPECT_NE(status.find("「" + line->GetName() + "」を追加しました"), std::string::npos) << status;
    EXPECT_NE(status.find(r.status), std::string::npos) << status;
  }
}

// Every save dialog says in Japanese what the file is for (the name typed
// gets its extension once: qv::WithExtension, tested with the base
// library).
TEST_F(DeadEnds, SaveDialogsHaveJapaneseTitles) {
  struct Row {
    int command;
    const char* title;
  } rows[] = {
      {qv::ID_WORD_INPUT_DATA, "Word出力"},
      {qv::ID_FILE_SAVE_DATA_AS, "名前を付けて保存"},
      {qv::ID_SAVE_VERSION4, "Version4 形式で保存"},
      {qv::ID_DOS_EXPORT, "KLV(MS-DOS版)ファイルの保存"},
  };
  for (const Row& r : rows) {
    prompts_.answers.push_back(qv::IDOK);  // what an older format cannot hold
    FileDialogTitles dialogs;
    Command(r.command);
    ASSERT_EQ(dialogs.titles.size(), 1u) << r.title;
    EXPECT_EQ(dialogs.titles[0], r.title);
    EXPECT_EQ(dialogs.messages[0], r.title);
  }
}

// "土質定数の設定" offers the shipped soil constants; a site in tf sees them
// converted, and OK without an edit keeps them exactly.
TEST_F(DeadEnds, SoilConstantsOfferTheShippedTableInTheSiteUnits) {
  CGeologyArray shipped;
  shipped.SetData(CGeologyArray::FactoryRecords());
  CGeologyArray* saved = theGeologyArray;
  theGeologyArray = &shipped;
  const std::vector<CGeologyData> factory = CGeologyArray::FactoryRecords();
  ASSERT_EQ(factory.size(), 21u);
  for (int si : {1, 0}) {
    SCOPED_TRACE(si);
    CUnitFilter::EnableSIUnit(si);
    std::string name, gamma;
    CInputGeologyDlg::Driver::Set([&](CInputGeologyDlg& g) {
      name = g.Grid().GetText(1, 1);
      gamma = g.Grid().GetText(2, 1);
      g.TakeOK();
      return qv::IDOK;
    });
    Command(qv::ID_SOIL_CONSTANTS);
    CInputGeologyDlg::Driver::Set(nullptr);
    EXPECT_EQ(name, factory[0].m_strName);
    EXPECT_EQ(std::stod(gamma), si ? 20.0 : CUnitFilter::RoundUnit2(20.0 / CUnitFilter::GetCoefValue(), 16));
    EXPECT_EQ(shipped.GetData(), factory);
  }
  CUnitFilter::EnableSIUnit(1);
  theGeologyArray = saved;
}

// Help without a browser: only the program's own message, in Japanese.
TEST_F(DeadEnds, HelpWithoutABrowserSaysItOnlyInJapanese) {
  struct Count : wxLog {
    int errors = 0;
    void DoLogRecord(wxLogLevel level, const wxString&, const wxLogRecordInfo&) override {
      if (level <= wxLOG_Warning) ++errors;
    }
  } count;
  wxLog* before = wxLog::SetActiveTarget(&count);
  const fs::path empty = dir_ / "nothing";
  fs::create_directories(empty);
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", empty.c_str(), 1);
  ::setenv("XDG_DATA_DIRS", empty.c_str(), 1);
  ::setenv("XDG_DATA_HOME", empty.c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", empty.c_str(), 1);
  ::unsetenv("BROWSER");
  fs::copy(fs::path(QV_SOURCE_DIR) / "src/resources/help", location_.programDir / "help");
  for (int command : {qv::ID_HELP_MANUAL, qv::ID_SUPPORT_PAGE}) {
    prompts_.shown.clear();
    Command(command);
    wxTheApp->ProcessIdle();
    // Wherever a browser was found after all, nothing English came first.
    for (const std::string& t : prompts_.Texts())
      EXPECT_NE(t.find("開けませんでした"), std::string::npos) << t;
  }
  ::setenv("PATH", path.c_str(), 1);
  wxLog::SetActiveTarget(before);
  EXPECT_EQ(count.errors, 0);
}

}  // namespace
