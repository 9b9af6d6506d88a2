// The check-sheet dialog on screen: it opens on the site page with its
// help page, every page can be shown (a picture of each), typed site texts
// survive a page switch, the editor and the output dialog run, the preview
// opens, and command 33061 marks the site modified only when the data
// differ.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/textctrl.h>
#include <wx/html/htmlwin.h>
#include <wx/print.h>

#include "app/core/command_ids.h"
#include "app/main_frame.h"
#include "checksheet/moridokou_hantei.h"
#include "checksheet/ui/edit_comboitem_dlg.h"
#include "checksheet/ui/fow_button.h"
#include "checksheet/ui/kentou_sheets.h"
#include "checksheet/ui/moridokou_kentou_dlg.h"
#include "checksheet/ui/moridokou_print_dlg.h"
#include "gui/cases_fixture.h"
#include "gui/gui_screenshot.h"
#include "gui/gui_typing.h"
#include "gui/print_dialog_to_file.h"
#include "gui/print_output_helpers.h"
#include "lib/controls/spread_sheet.h"
#include "lib/shell/dialog_ids.h"
#include "lib/shell/globals.h"
#include "lib/shell/prompt_recorder.h"

namespace fs = std::filesystem;

namespace {

// PrnFiles (help pages, template) are copied beside the program by the build.
const fs::path kProgramDir = fs::path(QV_BINARY_DIR) / "src" / "app";

struct TempDir {
  fs::path path = fs::temp_directory_path() / ("qv_checksheet_gui_" + std::to_string(::getpid()));
  TempDir() { fs::create_directories(path); }
  ~TempDir() { fs::remove_all(path); }
};

// The dialog initialised on fresh data, its lists file in a folder of its own.
struct OpenDialog {
  TempDir user;
  CMoridokouHantei data;
  CMoridokouKentouDlg dlg;
  explicit OpenDialog(const fs::path& programDir = kProgramDir) : dlg(nullptr, programDir, user.path) {
    dlg.SetHanteiData(&data);
    dlg.OnInitDialog();
  }
};

}  // namespace

TEST(CheckSheetDialog, OpensOnTheSitePageAndShowsEveryPage) {
  OpenDialog d;
  CMoridokouKentouDlg& dlg = d.dlg;
  CMoridokouHantei& data = d.data;
  dlg.Show();
  qvtest::PumpEvents();
  EXPECT_EQ(dlg.CurrentPage(), 5);
  EXPECT_TRUE(dlg.FlowButton(5)->IsSelected());
  EXPECT_FALSE(dlg.FlowButton(6)->IsSelected());
  EXPECT_EQ(dlg.HelpFile(), "md6.htm");
  EXPECT_TRUE(dlg.Sheet(5)->IsShown());
  EXPECT_NE(dlg.HelpPane()->ToText().Find(wxString::FromUTF8("現場名")), wxNOT_FOUND)
      << dlg.HelpPane()->ToText().utf8_string();
  // The width stays between 610 and 1210 pixels; the height follows the
  // window (the sheets scroll when it is lower than they are).
  // A fixed height: under a busy window manager the first size read can
  // come before the window is mapped.
  const int height = 720;
  for (auto [asked, got] : {std::pair{400, 610}, {800, 800}, {1500, 1210}}) {
    dlg.SetSize(asked, height);
    qvtest::PumpEventsUntil([&] { return dlg.GetSize() == wxSize(got, height); });
    EXPECT_EQ(dlg.GetSize(), wxSize(got, height)) << asked;
  }

  dlg.Sheet(5)->QuestionGrid()->Core().UserEdit(2, 2, "A地区");
  for (int page : {0, 1, 2, 3, 4, 5}) {
    dlg.SelectPage(page);
    qvtest::PumpEvents();
    EXPECT_TRUE(dlg.Sheet(page)->IsShown()) << page;
    EXPECT_EQ(dlg.HelpFile(), qv::checksheet::KentouDlgLogic::HelpPage(page));
    EXPECT_EQ(dlg.HelpPane()->ToText().Find(wxString::FromUTF8("見つかりません")), wxNOT_FOUND) << page;
    EXPECT_TRUE(qvtest::SaveClientPng(&dlg, "checksheet_page" + std::to_string(page) + ".png"));
  }
  EXPECT_EQ(data.m_strSiteName, "A地区");
  EXPECT_EQ(dlg.Sheet(5)->QuestionGrid()->GetText(2, 2), "A地区");
  dlg.Hide();
}

TEST(CheckSheetDialog, AnswerClickOnScreenJudgesAndLocks) {
  OpenDialog d;
  CMoridokouKentouDlg& dlg = d.dlg;
  CMoridokouHantei& data = d.data;
  dlg.SelectPage(1);
  CKentouSheetBase* s = dlg.Sheet(1);
  // A click on "用いない" of the drainage question, as the grid reports it.
  s->QuestionGrid()->Core().UserClick(4, 3);
  EXPECT_EQ(data.m_nStabilityJudge, 2);
  EXPECT_EQ(s->JudgeGrid()->GetText(1, 2), "安定照査を行う");
  EXPECT_FALSE(s->SecondGrid()->Model().LockedAt(2, 4));
  s->CheckBox()->SetValue(true);
  wxCommandEvent tick(wxEVT_CHECKBOX, s->CheckBox()->GetId());
  tick.SetEventObject(s->CheckBox());
  s->CheckBox()->ProcessWindowEvent(tick);
  EXPECT_EQ(data.GetManualFlag(1), 1);
  EXPECT_FALSE(s->JudgeGrid()->Model().LockedAt(1, 2));
}

TEST(CheckSheetDialog, MissingHelpPageIsNamed) {
  TempDir prog;
  OpenDialog d(prog.path);
  const wxString text = d.dlg.HelpPane()->ToText();
  EXPECT_NE(text.Find("md6.htm"), wxNOT_FOUND) << text;
  EXPECT_NE(text.Find(wxString::FromUTF8("見つかりません")), wxNOT_FOUND) << text;
}

// A help page that is no readable file (a folder, a FIFO, a device, a link
// that cannot be followed) is refused in the pane with its name; the
// dialog neither stalls nor stops.
TEST(CheckSheetDialog, HelpPageThatIsNoFileIsRefusedWithItsName) {
  const fs::path root = fs::temp_directory_path() / ("qv_checksheet_help_" + std::to_string(::getpid()));
  for (const char* kind : {"folder", "fifo", "device", "loop"}) {
    const fs::path prog = root / kind;
    fs::create_directories(prog / "PrnFiles");
    const fs::path page = prog / "PrnFiles" / "md6.htm";
    if (std::string(kind) == "folder") fs::create_directories(page);
    if (std::string(kind) == "fifo") {
      ASSERT_EQ(::mkfifo(page.c_str(), 0600), 0);
    }
    if (std::string(kind) == "device") fs::create_symlink("/dev/zero", page);
    if (std::string(kind) == "loop") fs::create_symlink("md6.htm", page);
    OpenDialog d(prog);
    const wxString text = d.dlg.HelpPane()->ToText();
    EXPECT_NE(text.Find(wxString::FromUTF8(page.string())), wxNOT_FOUND) << kind << ": " << text;
    EXPECT_EQ(text.Find(wxString::FromUTF8("見つかりません")), wxNOT_FOUND) << kind << ": " << text;
  }
  fs::remove_all(root);
}

TEST(CheckSheetDialog, EditorOpensOnTheActiveCellsListAndRefusesHeaders) {
  qv::RecordingPrompts prompts;
  OpenDialog d;
  CMoridokouKentouDlg& dlg = d.dlg;
  CMoridokouHantei& data = d.data;
  dlg.SelectPage(4);
  dlg.Sheet(4)->SecondGrid()->SetActiveCell(3, 3);
  int category = -1;
  bool refused = false;
  CMoridokouKentouEditComboitemDlg::Driver::Set([&](CMoridokouKentouEditComboitemDlg& ed) {
    category = ed.Names()->GetSelection();
    ed.Edit()->SetValue(wxString::FromUTF8("ニューマーク法\n[item9]\n"));
    refused = !ed.TakeOK();
    ed.Edit()->SetValue(wxString::FromUTF8("ニューマーク法\n独自の解析\n"));
    return ed.TakeOK() ? qv::IDOK : qv::IDCANCEL;
  });
  dlg.OnEditItems();
  CMoridokouKentouEditComboitemDlg::Driver::Set(nullptr);
  EXPECT_EQ(category, 5);
  EXPECT_TRUE(refused);
  EXPECT_EQ(data.GetItemList(5), (std::vector<std::string>{"ニューマーク法", "独自の解析"}));
  // The sheet shows the edited list at once.
  EXPECT_EQ(dlg.Sheet(4)->SecondGrid()->Model().List(3, 3), data.GetItemList(5));
}

TEST(CheckSheetDialog, OutputKeepsThePageAndThePreviewOpens) {
  qv::RecordingPrompts prompts;
  OpenDialog d;
  CMoridokouKentouDlg& dlg = d.dlg;
  d.data.m_strSiteName = "A地区";
  dlg.SelectPage(2);
  bool previewed = false, printed = true;
  CMoridokouPrintDlg::Driver::Set([&](CMoridokouPrintDlg& out) {
    // The printer dialog cancelled: nothing printed, no message.
    WxXlsOutputHost::PrinterChoiceForTests() = [] { return false; };
    out.SetChecks(true, true);
    printed = out.OnPrint();
    WxXlsOutputHost::PrinterChoiceForTests() = nullptr;
    previewed = out.OnPreview();
    return qv::IDCANCEL;
  });
  dlg.OnOutput();
  CMoridokouPrintDlg::Driver::Set(nullptr);
  EXPECT_FALSE(printed);
  EXPECT_TRUE(previewed);
  EXPECT_TRUE(prompts.shown.empty()) << (prompts.shown.empty() ? "" : prompts.shown[0].text);
  EXPECT_EQ(dlg.CurrentPage(), 2);
  EXPECT_TRUE(dlg.FlowButton(2)->IsSelected());
  qvtest::PumpEvents();
  wxPreviewFrame* preview = nullptr;
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* f = dynamic_cast<wxPreviewFrame*>(w); f && f->GetTitle() == wxString::FromUTF8("盛土工検討"))
      preview = f;
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->GetSize(), wxSize(1024, 768));
  // "Excel出力…" saves the workbook where the user chooses.
  const fs::path xlsx = d.user.path / "out.xlsx";
  WxXlsOutputHost::SavePathForTests() = [&] { return xlsx.string(); };
  auto saveExcel = [&] {
    for (wxWindow* c : preview->GetChildren())
      if (auto* bar = dynamic_cast<wxPreviewControlBar*>(c))
        for (wxWindow* b : bar->GetChildren())
          if (b->GetLabel() == wxString::FromUTF8("Excel出力…")) {
            wxCommandEvent click(wxEVT_BUTTON, b->GetId());
            click.SetEventObject(b);
            b->ProcessWindowEvent(click);
          }
  };
  saveExcel();
  EXPECT_TRUE(fs::exists(xlsx));
  // A read-only workbook is replaced only after OK, and stays read-only.
  std::ofstream(xlsx) << "old";
  fs::permissions(xlsx, fs::perms::owner_read);
  prompts.answers = {qv::IDCANCEL};
  saveExcel();
  EXPECT_EQ(prompts.Count(qv::PromptKind::OkCancel), 1);
  EXPECT_EQ(fs::file_size(xlsx), 3u);
  prompts.answers = {qv::IDOK};
  saveExcel();
  EXPECT_GT(fs::file_size(xlsx), 3u);
  EXPECT_EQ(fs::status(xlsx).permissions() & fs::perms::all, fs::perms::owner_read);
  WxXlsOutputHost::SavePathForTests() = nullptr;
  EXPECT_TRUE(qvtest::SaveClientPng(preview, "checksheet_preview.png"));
  preview->Close(true);
  qvtest::PumpEvents();
}

// One page of a PDF: its text, squeezed (pdftotext), and its share of
// dark ink at 20 pixels per inch (pdftoppm).
struct PdfPage {
  std::string text;
  double ink = 0;
};
PdfPage ReadPdfPage(const std::string& pdf, int page) {
  PdfPage out;
  const std::string n = std::to_string(page), stem = pdf + "-page" + n;
  fs::remove(stem + ".txt");
  fs::remove(stem + ".pgm");
  if (std::system(
          ("pdftotext -enc UTF-8 -f " + n + " -l " + n + " '" + pdf + "' '" + stem + ".txt'").c_str()) == 0)
    out.text = qvtest::Squeeze(qvtest::ReadTextFile(stem + ".txt"));
  if (std::system(("pdftoppm -gray -r 20 -singlefile -f " + n + " -l " + n + " '" + pdf + "' '" + stem + "'")
                      .c_str()) != 0)
    return out;
  std::ifstream in(stem + ".pgm", std::ios::binary);
  std::string magic;
  int w = 0, h = 0, max = 0;
  in >> magic >> w >> h >> max;
  in.get();
  std::string px(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), '\0');
  in.read(px.data(), static_cast<std::streamsize>(px.size()));
  std::size_t dark = 0;
  for (char c : px) dark += static_cast<unsigned char>(c) < 128;
  out.ink = px.empty() ? 0 : static_cast<double>(dark) / static_cast<double>(px.size());
  return out;
}

// "出力 › 印刷" answered in the print job's own dialog with "Print to File"
// (PDF): each kind of sheets is printed, one page a sheet, with its texts
// and its ink, and nothing is said (build/reports/checksheet-print-*.pdf).
TEST(CheckSheetDialog, PrintToFileInThePrintDialogWritesEverySheet) {
  if (std::system("command -v pdftotext >/dev/null 2>&1 && command -v pdftoppm >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "poppler-utils is not installed";
  qv::RecordingPrompts prompts;
  OpenDialog d;
  d.dlg.Sheet(5)->QuestionGrid()->Core().UserEdit(2, 2, "A地区");  // the site's name, typed
  const fs::path reports = fs::path(QV_BINARY_DIR) / "reports";
  fs::create_directories(reports);
  const struct {
    const char* name;
    bool summary, checkLists;
    std::vector<std::vector<std::string>> pages;  // texts of each page
  } kinds[] = {
      {"summary", true, false, {{"盛土工指針検討総括表", "A地区"}}},
      {"check-lists", false, true, {{"照査条件表"}, {"重要度判定チェックリスト"}, {"検討チェックリスト"}}},
      {"all",
       true,
       true,
       {{"盛土工指針検討総括表"}, {"照査条件表"}, {"重要度判定チェックリスト"}, {"検討チェックリスト"}}},
  };
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.name);
    const std::string pdf = (reports / ("checksheet-print-" + std::string(k.name) + ".pdf")).string();
    fs::remove(pdf);
    bool printed = false;
    int answered = 0;
    CMoridokouPrintDlg::Driver::Set([&](CMoridokouPrintDlg& out) {
      out.SetChecks(k.summary, k.checkLists);
      qvtest::PrintDialogToFile dialog(WxXlsOutputHost::PrintSettings(), pdf);
      printed = out.OnPrint();
      answered = dialog.answered;
      return qv::IDCANCEL;
    });
    d.dlg.OnOutput();
    CMoridokouPrintDlg::Driver::Set(nullptr);
    EXPECT_TRUE(printed);
    EXPECT_EQ(answered, 1);
    EXPECT_TRUE(prompts.shown.empty()) << (prompts.shown.empty() ? "" : prompts.shown[0].text);
    ASSERT_TRUE(fs::exists(pdf)) << "Print to File wrote nothing";
    for (std::size_t n = 0; n < k.pages.size(); ++n) {
      const PdfPage page = ReadPdfPage(pdf, static_cast<int>(n) + 1);
      for (const std::string& t : k.pages[n])
        EXPECT_NE(page.text.find(t), std::string::npos) << "page " << n + 1 << ": " << t;
      EXPECT_GT(page.ink, 0.002) << "page " << n + 1 << " has no ink";
    }
    EXPECT_TRUE(ReadPdfPage(pdf, static_cast<int>(k.pages.size()) + 1).text.empty()) << "one page a sheet";
  }
}

namespace casetest {

TEST_F(CasesTest, CheckSheetCommandMarksModifiedOnlyWhenDataDiffer) {
  qv::GetFrameHooks().checkSheetDialog = savedHooks_.checkSheetDialog;
  ASSERT_TRUE(qv::GetFrameHooks().checkSheetDialog);
  CMoridokouKentouDlg::Driver::Set([](CMoridokouKentouDlg& dlg) {
    EXPECT_EQ(dlg.CurrentPage(), 5);
    return qv::IDCANCEL;
  });
  SetDataModified(0);
  wxCommandEvent cmd(wxEVT_MENU, qv::ID_CHECK_SHEET);
  Frame()->ProcessWindowEvent(cmd);
  EXPECT_EQ(theDataModified, 0);
  // Typed on the site page, saved by a page switch, then the close box.
  CMoridokouKentouDlg::Driver::Set([](CMoridokouKentouDlg& dlg) {
    dlg.Sheet(5)->QuestionGrid()->Core().UserEdit(2, 4, "備考");
    dlg.SelectPage(0);
    return qv::IDCANCEL;
  });
  Frame()->ProcessWindowEvent(cmd);
  CMoridokouKentouDlg::Driver::Set(nullptr);
  EXPECT_EQ(theMoridokouHantei->m_strRemarks, "備考");
  EXPECT_EQ(theDataModified, 1);
  EXPECT_TRUE(Messages().empty());
}

}  // namespace casetest
