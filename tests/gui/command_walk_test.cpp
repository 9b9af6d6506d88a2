// Every command of the menus and bars, on the input screen, on a case of
// the sample site and on a repeated-arc case holding a search's results,
// and every "印刷" and "Word出力" of the calculations' print dialogs: each
// must lead somewhere (a dialog, a window, a message, a print job, a
// word-processor file, or the state it switches) and never to "まだ使用
// できません".  Dialogs are closed as soon as they open; print jobs go to a
// recorder in place of the printer, word-processor files to the build
// folder.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choicdlg.h>
#include <wx/modalhook.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/dialogs/new_case_dlg.h"
#include "calc/ui/arc_reverse_dlg.h"
#include "calc/ui/arc_reverse_print_dlg.h"
#include "calc/ui/calc_arc_tansui_dlg.h"
#include "calc/ui/calc_arc_tansui_info_dlg.h"
#include "calc/ui/calc_dialog_support.h"
#include "calc/ui/calc_weak_soil_dlg.h"
#include "calc/ui/print_items_dlg.h"
#include "calc/ui/repeat_arc_dlg.h"
#include "calc/ui/repeat_small_dlgs.h"
#include "calc/ui/safty_itiran_dlg.h"
#include "checksheet/sheets/moridokou_print.h"
#include "checksheet/ui/moridokou_kentou_dlg.h"
#include "checksheet/ui/moridokou_print_dlg.h"
#include "lib/controls/spread_sheet.h"
#include "lib/engine/arc_case.h"
#include "lib/engine/repeat_list.h"
#include "lib/pagelayout/docx_output.h"
#include "lib/planning/impounded_water/tansui_arc.h"
#include "report/base/prn_klv.h"
#include "print_dialog_to_file.h"
#include "section_view_fixture.h"
#include "study_session_fixture.h"

namespace {

namespace fs = std::filesystem;

// What one command or button led to.
struct Outcome {
  std::vector<std::string> dialogs;  // modal dialogs (window titles or classes)
  std::vector<std::string> messages;
  int jobs = 0;     // print jobs begun
  int pages = 0;    // pages the jobs planned
  int words = 0;    // word-processor files written
  int windows = 0;  // top-level windows opened (closed again)
  bool Any() const { return !dialogs.empty() || !messages.empty() || jobs || words || windows; }
  bool NotAvailable() const {
    return std::any_of(messages.begin(), messages.end(), [](const std::string& m) {
      return m.find("まだ使用できません") != std::string::npos;
    });
  }
};

// Print jobs: the plan is built and ended; nothing goes to a printer.
struct JobCounter : CViewPrintDriver {
  explicit JobCounter(Outcome*& o) : out(o) {}
  bool PreparePrinting(CKLVwinView& view, CPrintInfo& info) override {
    auto driver = CKLVwinView::MakeReportPrintDriver();
    qv::RecordingDC page;
    driver->BeginPrinting(view, page, info);
    if (out) ++out->jobs, out->pages += info.m_nMaxPage;
    driver->EndPrinting(view, page, info);
    return false;
  }
  void BeginPrinting(CKLVwinView&, qv::DC&, CPrintInfo&) override {}
  void PrintPage(CKLVwinView&, qv::DC&, CPrintInfo&) override {}
  void EndPrinting(CKLVwinView&, qv::DC&, CPrintInfo&) override {}
  Outcome*& out;
};

// Closes every modal dialog as its loop starts, noting its title (after
// `act`, when given, has had its way with it).
class CloseAndNote : public wxModalDialogHook {
 public:
  explicit CloseAndNote(Outcome*& o, std::function<void(wxDialog&)> a = {}) : out(o), act(std::move(a)) {
    Register();
  }
  ~CloseAndNote() override { Unregister(); }

 protected:
  int Enter(wxDialog* d) override {
    if (out) out->dialogs.push_back(d->GetTitle().utf8_string());
    d->CallAfter([this, d] {
      if (act && d->IsModal()) act(*d);
      if (d->IsModal()) d->EndModal(wxID_CANCEL);
    });
    return wxID_NONE;
  }
  void Exit(wxDialog*) override {}

 private:
  Outcome*& out;
  std::function<void(wxDialog&)> act;
};

// Clicks the first enabled button of `w` (or of its children) whose label
// is one of `labels`, as the mouse does: true when one was clicked;
// `greyed` is set when such a button is there but greyed.
bool ClickButton(wxWindow& w, const std::vector<std::string>& labels, bool* greyed = nullptr) {
  for (wxWindow* c : w.GetChildren()) {
    auto* b = dynamic_cast<wxButton*>(c);
    if (b && std::find(labels.begin(), labels.end(), b->GetLabel().utf8_string()) != labels.end()) {
      if (!b->IsEnabled()) {
        if (greyed) *greyed = true;
        continue;
      }
      wxCommandEvent click(wxEVT_BUTTON, b->GetId());
      click.SetEventObject(b);
      b->ProcessWindowEvent(click);
      return true;
    }
    if (!dynamic_cast<wxTopLevelWindow*>(c) && ClickButton(*c, labels, greyed)) return true;
  }
  return false;
}

// The commands whose effect is the state they switch (a pane, a bar, the
// zoom, the slice display, the case windows' layout, the mouse input),
// with no window or message of their own.
const std::set<int> kStateCommands = {
    qv::ID_VIEW_TOOLBAR,
    qv::ID_VIEW_STATUS_BAR,
    qv::ID_WORKBOOK_MODE,
    qv::ID_VIEW_INPUT_WINDOW,
    qv::ID_VIEW_WORKSPACE,
    qv::ID_ZOOM_IN,
    qv::ID_ZOOM_OUT,
    qv::ID_SLICE_DISPLAY,
    qv::ID_STRATUM_NAMES,
    qv::ID_WINDOW_CASCADE,
    qv::ID_WINDOW_TILE_HORZ,
    qv::ID_MOUSE_INPUT,
    qv::ID_NEXT_PANE,
    qv::ID_PREV_PANE,
    qv::ID_TOGGLE_SHOW,
    qv::ID_FILE_SAVE_DATA,
    qv::ID_EDIT_COPY,
    qv::ID_EDIT_CUT,
    qv::ID_EDIT_PASTE,
    qv::ID_EDIT_UNDO,
    qv::ID_SHOW_INPUT_SCREEN,
    // A new shape of the kind becomes the one the input window edits.
    qv::ID_NEW_TERRAIN,
    qv::ID_NEW_STRATUM_LINE,
    qv::ID_NEW_WATER_LEVEL,
    qv::ID_NEW_SLIP_SURFACE,
    qv::ID_NEW_LOAD,
};

// Dead ends another change is still to mend: the walk expects them until
// then, and says when one of them leads somewhere, to be taken off this
// list.  None is left.
const std::set<int> kKnownDeadEnds = {};

// Commands the walk leaves out: they end or replace the session it walks
// (their own tests drive them).
const std::set<int> kSessionCommands = {qv::ID_APP_EXIT,       qv::ID_NEW_SITE,        qv::ID_DELETE_CASE,
                                        qv::ID_FILE_OPEN_DATA, qv::ID_COMMON_XML_LOAD, qv::ID_DOS_IMPORT,
                                        qv::ID_CAD_IMPORT};

class CommandWalk : public qvtest::StudySession {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StudySession::SetUp());
    CPrnKLV::SetTemplateFolderOverride(std::string(QV_SOURCE_DIR) + "/src/resources/PrnFiles");
    fs::create_directories(folder);
    CKLVwinView::SetPrintDriver(std::make_unique<JobCounter>(out));
    qv::layout::DocxOutput::SetPathChooser([this] {
      if (out) ++out->words;
      return (folder / "walk.docx").string();
    });
  }
  void TearDown() override {
    qv::SetCalcModalHook(nullptr);
    CKLVwinView::SetPrintDriver(CKLVwinView::MakeReportPrintDriver());
    qv::layout::DocxOutput::SetPathChooser({});
    CPrnKLV::SetTemplateFolderOverride("");
    StudySession::TearDown();
  }

  // Runs `what` with dialogs closed as they open (after `act`), and notes
  // what it led to.
  Outcome Walk(const std::function<void()>& what, const std::function<int(wxDialog&)>& calc = {},
               const std::function<void(wxDialog&)>& act = {}) {
    Outcome o;
    out = &o;
    prompts_.shown.clear();
    std::set<wxWindow*> before(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
    {
      CloseAndNote close(out, act);
      qv::SetCalcModalHook([&](wxDialog& d) -> int {
        o.dialogs.push_back(d.GetTitle().utf8_string());
        return calc ? calc(d) : wxID_CANCEL;
      });
      what();
      qvtest::Pump(2);
    }
    qv::SetCalcModalHook(nullptr);
    for (wxWindow* w : std::vector<wxWindow*>(wxTopLevelWindows.begin(), wxTopLevelWindows.end()))
      if (!before.count(w) && !w->IsBeingDeleted()) {
        ++o.windows;
        w->Destroy();
      }
    wxTheApp->ProcessIdle();
    o.messages = prompts_.Texts();
    out = nullptr;
    return o;
  }

  // Every enabled command of the menus and bars on the active case window.
  void WalkCommands(const std::string& where, std::vector<std::string>& deadEnds) {
    for (int id : CMainFrame::GetAllCommands()) {
      if (kSessionCommands.count(id) || (id >= qv::ID_FILE_MRU_FILE1 && id <= qv::ID_FILE_MRU_FILE5))
        continue;
      if (!Enabled(id)) continue;
      const Outcome o = Walk([&] { Command(id); });
      const std::string name = where + ": " + qv::CommandCaption(id) + " (" + std::to_string(id) + ")";
      const bool dead = o.NotAvailable() || (!o.Any() && !kStateCommands.count(id));
      if (dead == (kKnownDeadEnds.count(id) > 0)) continue;
      if (!dead) deadEnds.push_back(name + " leads somewhere now: take it off the known dead ends");
      else if (o.NotAvailable()) deadEnds.push_back(name + " says " + o.messages.front());
      else deadEnds.push_back(name + " leads nowhere");
      if (theTaisakukou) theTaisakukou->SetMode(CTaisakukou::kIdle);
    }
  }

  // Ticks the print dialog's report items and presses one of its buttons.
  static void Press(CPrintItemsDlg& items, bool word) {
    for (int i = 0; i < CPrintItemsDlg::kItems; ++i)
      if (wxCheckBox* box = items.Item(i)) box->SetValue(i == 1 || i == 4);
    if (word) items.OnWord();
    else items.OnPrint();
  }

  // The active case as a repeated-arc case over the sample's slope.
  CArcCase* MakeRepeatedArcCase(bool search) {
    CKLVwinView* view = frame_->GetActiveChildView();
    CArcSet* set = nullptr;
    if (search) {
      qvtest::SearchCentreRangeOf(view->GetCase(), view->GetArcCase(), set);
    } else {
      view->GetCase()->SetInActiveAll(kKindSlideFace);
      const int i = theRepeatList->AddArc(0);
      CArcCase* arc = view->GetArcCase();
      arc->Add(CArcCase::kCentreRange);
      arc->SetActive(CArcCase::kCentreRange, i, true);
      CArcSetRadius* s = theRepeatList->GetArcSet(i);
      s->m_dX1 = 25, s->m_dY1 = 32, s->m_dX2 = 45, s->m_dY2 = 48;
      s->m_nCountX = 4, s->m_nCountY = 4;
      s->m_dFrom = 15, s->m_dTo = 35, s->m_nCount = 5;
    }
    return view->GetArcCase();
  }

  const fs::path folder = fs::path(QV_BINARY_DIR) / "reports";
  Outcome* out = nullptr;
};

TEST_F(CommandWalk, EveryCommandOnEveryKindOfCaseLeadsSomewhere) {
  std::vector<std::string> deadEnds;
  CChildFrame* normal = frame_->GetActiveCaseWindow();
  for (CChildFrame* w : frame_->GetCaseWindows())
    if (w->GetDocument()->IsInputScreen()) frame_->ActivateCaseWindow(w);
  wxTheApp->ProcessIdle();
  WalkCommands("入力画面", deadEnds);
  frame_->ActivateCaseWindow(normal);
  wxTheApp->ProcessIdle();
  WalkCommands("ケース", deadEnds);
  MakeRepeatedArcCase(true);
  WalkCommands("繰り返し円弧のケース", deadEnds);
  EXPECT_TRUE(deadEnds.empty()) << [&] {
    std::string s;
    for (const std::string& d : deadEnds) s += d + "\n";
    return s;
  }();
}

// The print dialogs of the calculations, each reached from its command
// (the search run first where the dialog needs a chosen arc), then its
// "印刷" and its "Word出力" pressed.
TEST_F(CommandWalk, EveryPrintAndWordButtonOfThePrintDialogsPrints) {
  prompts_.agree = true;  // a search over earlier results may clear them
  struct Button {
    const char* name;
    std::function<Outcome(bool word)> press;
  };
  // A search dialog of type Dlg from its command: the search run, the
  // first arc chosen and its print items opened, whose button is pressed.
  auto search = [this](int command, auto* tag, std::function<void()> before = {}) {
    using Dlg = std::remove_pointer_t<decltype(tag)>;
    return [this, command, before](bool word) {
      if (before) before();
      return Walk([&] { Command(command); },
                  [&](wxDialog& d) -> int {
                    if (auto* layers = dynamic_cast<wxMultiChoiceDialog*>(&d)) {
                      layers->SetSelections(wxArrayInt(1, 0));
                      layers->TransferDataFromWindow();
                      return wxID_OK;
                    }
                    if (auto* items = dynamic_cast<CPrintItemsDlg*>(&d)) {
                      Press(*items, word);
                      return wxID_OK;
                    }
                    if (auto* dlg = dynamic_cast<Dlg*>(&d)) {
                      dlg->OnStart();
                      dlg->SelectResult(0);
                      dlg->OnPrint();
                      return wxID_CANCEL;
                    }
                    for (wxWindow* w : d.GetChildren())  // the back-analysis's c – φ: φ given
                      if (auto* t = dynamic_cast<wxTextCtrl*>(w)) t->SetValue("25");
                    return wxID_OK;
                  });
    };
  };
  const std::vector<Button> buttons = {
      {"計算結果一覧と印刷",
       [this](bool word) {
         // The sample keeps no result: the list says so.
         return Walk([&] { Command(qv::ID_PRINT_SPECIFIED_SLIP); },
                     [&](wxDialog& d) -> int {
                       if (auto* list = dynamic_cast<CSaftyItiranDlg*>(&d)) list->PressPrint(word);
                       return wxID_CANCEL;
                     });
       }},
      {"繰り返し円弧計算　印刷項目",
       search(qv::ID_CALC_REPEATED_ARC, static_cast<CCalcRepeatedArcDlg*>(nullptr))},
      {"繰り返し円弧　印刷項目（Ctrl+P）",
       [this](bool word) {
         return Walk([&] { Command(qv::ID_PRINT_SPECIFIED_SLIP); },
                     [&](wxDialog& d) -> int {
                       if (auto* items = dynamic_cast<CPrintItemsDlg*>(&d)) Press(*items, word);
                       return wxID_OK;
                     });
       }},
      {"軟弱地盤における盛土亀裂　印刷項目",
       search(qv::ID_CALC_WEAK_SOIL, static_cast<CCalcWeakSoilDlg*>(nullptr),
              [this] { frame_->GetActiveArcCase()->SetWeakSoil(0); })},
      {"繰り返し円弧によるCφ逆算　印刷項目",
       search(qv::ID_CALC_ARC_REVERSE, static_cast<CCalcArcReverseDlg*>(nullptr),
              [this] { frame_->GetActiveArcCase()->m_key.m_dAssumedFs = 1.0; })},
  };
  std::vector<std::string> deadEnds;
  for (const Button& b : buttons) {
    // The result list on the sample's case, the others on a repeated-arc case.
    if (b.name != std::string("計算結果一覧と印刷") && frame_->GetActiveCase()->IsRepeatCaseSetting() == 0)
      MakeRepeatedArcCase(false);
    for (bool word : {false, true}) {
      const Outcome o = b.press(word);
      const std::string name = std::string(b.name) + (word ? " Word出力" : " 印刷");
      // Output is a report's pages (a word-processor file), or the message why there is none.
      if ((word ? o.words == 0 : o.pages == 0) && o.messages.empty())
        deadEnds.push_back(name + ": no output (" + std::to_string(o.dialogs.size()) + " dialogs, " +
                           std::to_string(o.jobs) + " jobs)");
      if (o.NotAvailable()) deadEnds.push_back(name + ": " + o.messages.front());
    }
  }
  EXPECT_TRUE(deadEnds.empty()) << [&] {
    std::string s;
    for (const std::string& d : deadEnds) s += d + "\n";
    return s;
  }();
}

// Every study dialog's print and Word buttons, clicked as the mouse does
// on the dialog its command opens with a case of its kind in front (the
// dialogs as they open, without a calculation: a report, or the reason
// why there is none), and the check sheets' "出力" with its "印刷" (the
// print job's own dialog answered with "Print to File") and its preview
// with the Excel output.
TEST_F(CommandWalk, EveryPrintAndWordButtonOfTheStudyDialogsAndCheckSheetsLeadsSomewhere) {
  prompts_.agree = true;
  const std::vector<std::string> print = {"印刷", "結果表印刷"}, word = {"Word出力"};
  struct Study {
    int command;
    bool arcs;  // on the repeated-arc case
  };
  const Study studies[] = {
      {qv::ID_SOIL_REMOVAL, false},
      {qv::ID_COUNTERWEIGHT_FILL, false},
      {qv::ID_ROAD_CUT_FILL, false},
      {qv::ID_GROUNDWATER_LEVEL, false},
      {qv::ID_GROUNDWATER_OBSERVED, false},
      {qv::ID_UPLIFT, false},
      {qv::ID_TANSUI_SPECIFIED_SLIP, false},
      {qv::ID_PILE_RANGE_RESISTANCE, false},
      {qv::ID_PILE_RANGE_UPLIFT, false},
      {qv::ID_CUT_STAGE_CHECK, false},
      {qv::ID_FILL_STAGE_CHECK, false},
      {qv::ID_ANCHOR_STAGE_CHECK, false},
      {qv::ID_CUT_ANCHOR_STAGE_CHECK, false},
      {qv::ID_NEWMARK, false},
      {qv::ID_SEEPAGE, false},
      {qv::ID_NEWMARK, true},
      {qv::ID_SEEPAGE, true},
      {qv::ID_CALC_TANSUI_ARC, true},
      {qv::ID_CALC_WEAK_SOIL, true},
      {qv::ID_CALC_ARC_REVERSE, true},
      {qv::ID_CALC_REPEATED_ARC, true},
  };
  CChildFrame* normal = frame_->GetActiveCaseWindow();
  CChildFrame* arcs = nullptr;
  std::vector<std::string> deadEnds;
  for (const Study& st : studies) {
    if (st.arcs && !arcs) {
      // A second case of the sample, made a repeated-arc case.
      CNewCaseDlg::Driver::Set([](CNewCaseDlg& dlg) {
        dlg.SetNameText("円弧");
        dlg.SelectTerrainItem(0);
        dlg.SelectSlideItem(0);
        dlg.SelectWaterItem(0);
        return dlg.TakeOK() ? qv::IDOK : qv::IDCANCEL;
      });
      CCase* c = theApp.NewCase();
      CNewCaseDlg::Driver::Set(nullptr);
      for (CChildFrame* w : frame_->GetCaseWindows())
        if (c && w->GetDocument()->GetCase() == c) arcs = w;
      ASSERT_NE(arcs, nullptr);
      frame_->ActivateCaseWindow(arcs);
      wxTheApp->ProcessIdle();
      MakeRepeatedArcCase(false);
      arcs->GetDocument()->GetCase()->m_nCalcType = 2;  // modified Fellenius: Newmark over its arcs
    }
    frame_->ActivateCaseWindow(st.arcs ? arcs : normal);
    wxTheApp->ProcessIdle();
    for (const bool w : {false, true}) {
      const std::string name = qv::CommandCaption(st.command) + (st.arcs ? "（繰り返し円弧のケース）" : "") +
                               (w ? " Word出力" : " 印刷");
      // The study's own dialog gets the click (a search dialog reaches Word
      // through its print items); the print items it may open are pressed
      // in turn; a dialog before it (a method, the layers) is answered OK.
      int clicked = 0;
      bool greyed = false;  // a print button there, greyed until a search ran
      auto click = [&](wxWindow& d) {
        if (auto* items = dynamic_cast<CPrintItemsDlg*>(&d)) {
          Press(*items, w);
          return true;
        }
        if (clicked == 0 && ((w && ClickButton(d, word, &greyed)) || ClickButton(d, print, &greyed))) {
          ++clicked;
          return true;
        }
        return false;
      };
      const Outcome o = Walk(
          [&] {
            prompts_.answers = {qv::IDOK, qv::IDOK};  // the construction-stage question
            Command(st.command);
            // The anchor checks stay open beside the view.
            for (CStudyDlg* open : {qv::OpenAnchorDialog(), qv::OpenCutAnchorDialog()}) {
              if (!open) continue;
              click(*open);
              open->Close();
            }
          },
          [&](wxDialog& d) -> int {
            if (auto* layers = dynamic_cast<wxMultiChoiceDialog*>(&d)) {
              layers->SetSelections(wxArrayInt(1, 0));
              layers->TransferDataFromWindow();
              return wxID_OK;
            }
            const bool before = clicked == 0;
            if (!click(d)) return before ? wxID_OK : wxID_CANCEL;
            return dynamic_cast<CPrintItemsDlg*>(&d) ? wxID_OK : wxID_CANCEL;
          },
          [&](wxDialog& d) {
            const bool before = clicked == 0;
            if (!click(d) && before && d.IsModal()) d.EndModal(wxID_OK);
          });
      if (theTaisakukou) theTaisakukou->SetMode(CTaisakukou::kIdle);
      // A command that refuses the case says why: no dialog to walk.
      if (clicked == 0 && o.dialogs.empty() && !o.messages.empty() && !o.NotAvailable()) continue;
      // A greyed button leads nowhere, but the user sees why (the search
      // dialogs' print buttons are walked with a search by the test above).
      if (clicked == 0 && greyed) continue;
      if (clicked == 0) {
        deadEnds.push_back(name + ": no such button in " +
                           (o.dialogs.empty() ? std::string("no dialog") : o.dialogs.front()));
        continue;
      }
      if ((w ? o.words == 0 : o.pages == 0) && o.messages.empty())
        deadEnds.push_back(name + ": no output (" + std::to_string(o.dialogs.size()) + " dialogs, " +
                           std::to_string(o.jobs) + " jobs)");
      if (o.NotAvailable()) deadEnds.push_back(name + ": " + o.messages.front());
    }
  }
  // The check sheets: "出力", then "印刷" to a PDF through the print job's
  // own dialog, and the preview that also writes the workbook (its
  // template beside the program).
  fs::create_directories(location_.programDir / "PrnFiles");
  fs::copy_file(fs::path(QV_SOURCE_DIR) / "src/resources/PrnFiles" / qv::checksheet::kTemplateFile,
                location_.programDir / "PrnFiles" / qv::checksheet::kTemplateFile,
                fs::copy_options::overwrite_existing);
  const fs::path pdf = folder / "walk-checksheet.pdf";
  fs::remove(pdf);
  for (const std::vector<std::string>& button :
       {std::vector<std::string>{"印刷"}, {"プレビューとExcel出力"}}) {
    int pressed = 0;
    const Outcome o = Walk(
        [&] {
          qvtest::PrintDialogToFile dialog(WxXlsOutputHost::PrintSettings(), pdf.string());
          Command(qv::ID_CHECK_SHEET);
        },
        {},
        [&](wxDialog& d) {
          if (auto* sheets = dynamic_cast<CMoridokouKentouDlg*>(&d)) sheets->OnOutput();
          else if (auto* out = dynamic_cast<CMoridokouPrintDlg*>(&d)) {
            out->SetChecks(true, true);
            pressed += ClickButton(d, button);
          }
        });
    const std::string name = "盛土工検討チェックリスト 出力 " + button.front();
    if (pressed != 1) deadEnds.push_back(name + ": not reached");
    else if (button.front() == "印刷" ? !fs::exists(pdf) : o.windows == 0)
      deadEnds.push_back(name + ": no output" + (o.messages.empty() ? "" : " (" + o.messages.front() + ")"));
  }
  EXPECT_TRUE(deadEnds.empty()) << [&] {
    std::string s;
    for (const std::string& d : deadEnds) s += d + "\n";
    return s;
  }();
}

}  // namespace
