// The check sheets' output dialog and the printing and preview of the
// filled workbook.
#include "checksheet/ui/moridokou_print_dlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/print.h>
#include <wx/printdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include "checksheet/sheets/moridokou_print.h"
#include "lib/base/ui/file_dialogs.h"
#include "lib/base/ui/wx_dc.h"
#include "lib/base/ui/wx_string.h"
#include "lib/shell/dialog_ids.h"
#include "lib/shell/prompts.h"
#include "lib/shell/save_question.h"
#include "lib/xlsreport/xls_draw.h"

namespace {

using qv::ToWx;

// One page per filled sheet, each on its own paper.
class XlsPrintout : public wxPrintout {
 public:
  XlsPrintout(const qv::XlsBook& book, const std::string& title) : wxPrintout(ToWx(title)), m_book(book) {}
  // Pages count from 1 and sheets from 0. A book without sheets has no page at all.
  bool HasPage(int page) override { return page >= 1 && page <= static_cast<int>(m_book.sheets.size()); }
  void GetPageInfo(int* minPage, int* maxPage, int* from, int* to) override {
    *minPage = *from = 1;
    *maxPage = *to = static_cast<int>(m_book.sheets.size());
  }
  bool OnPrintPage(int page) override {
    if (!HasPage(page)) return false;
    qv::PrintoutPage paper(*this);
    qv::DC* dc = paper.Dc();
    if (!dc) return false;
    int w = 0, h = 0;
    GetPageSizePixels(&w, &h);
    // The whole page is painted white before the sheet is drawn over the same rectangle.
    dc->FillSolidRect({0, 0, w, h}, qv::kWhite);
    qv::DrawXlsSheet(m_book.formats, m_book.sheets[static_cast<std::size_t>(page - 1)], *dc, {0, 0, w, h});
    return true;
  }

 private:
  qv::XlsBook m_book;  // a copy: the preview outlives the output run
};

// The preview's bar: the usual buttons and "Excel出力…".
class XlsPreviewBar : public wxPreviewControlBar {
 public:
  XlsPreviewBar(wxPrintPreviewBase* preview, wxWindow* parent, qv::XlsBook book)
      : wxPreviewControlBar(preview, wxPREVIEW_DEFAULT | wxPREVIEW_PRINT, parent), m_book(std::move(book)) {}
  void CreateButtons() override {
    // The base call comes first: it makes the sizer that the extra button is added to.
    wxPreviewControlBar::CreateButtons();
    auto* save = new wxButton(this, wxID_ANY, ToWx("Excel出力…"));
    GetSizer()->Add(save, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    save->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { SaveXlsx(); });
    GetSizer()->Layout();
  }
  // Asks for a path, then about replacing an existing file, then writes. An empty path or an empty
  // answer ends it without a message; a failed write is reported.
  void SaveXlsx() {
    std::string path;
    if (auto& test = WxXlsOutputHost::SavePathForTests()) {
      path = test();
    } else {
      path =
          qv::AskSavePath(this, {"Excel出力", "", "盛土工検討.xlsx", "Excel ブック (*.xlsx)|*.xlsx"}, "xlsx");
    }
    if (path.empty()) return;
    const std::optional<qv::ReadOnlyFile> readOnly = qv::AskBeforeReplacing(path);
    if (!readOnly) return;
    std::string error;
    // The answer about a read-only file is passed on, so the writing follows what was agreed to.
    if (!qv::WriteXlsx(m_book, path, error, *readOnly)) qv::PromptError(error);
  }

 private:
  qv::XlsBook m_book;
};

// Keeps its own copy of the book because the control bar, which needs it, is made after
// construction, when Initialize calls CreateControlBar.
class XlsPreviewFrame : public wxPreviewFrame {
 public:
  XlsPreviewFrame(wxPrintPreview* preview, wxWindow* parent, const wxString& title, const wxPoint& pos,
                  const wxSize& size, const qv::XlsBook& book)
      : wxPreviewFrame(preview, parent, title, pos, size), m_book(book) {}
  void CreateControlBar() override {
    m_controlBar = new XlsPreviewBar(m_printPreview, this, m_book);
    // Creating the bar does not create its buttons; this separate call does.
    m_controlBar->CreateButtons();
  }

 private:
  qv::XlsBook m_book;
};

}  // namespace

// Returned by reference so that a test can assign its own function. While it is empty,
// ChoosePrinter leaves the choice to the print job.
std::function<bool()>& WxXlsOutputHost::PrinterChoiceForTests() {
  static std::function<bool()> f;
  return f;
}

// One set of settings shared by all hosts until the program ends: Print starts from it and updates
// it, and Preview uses it too.
wxPrintData& WxXlsOutputHost::PrintSettings() {
  static wxPrintData data;
  return data;
}

std::function<std::string()>& WxXlsOutputHost::SavePathForTests() {
  static std::function<std::string()> f;
  return f;
}

// The printer is chosen in the print job's own dialog: a dialog shown on
// its own gives GTK settings that a later job without a dialog does not
// carry out ("Print to File" then wrote nothing and said nothing), so the
// choice and the job are one.
bool WxXlsOutputHost::ChoosePrinter() {
  if (auto& test = PrinterChoiceForTests()) {
    // Tells Print that the choice has been made, so that it shows no dialog.
    m_asked = true;
    return test();
  }
  m_asked = false;
  return true;
}

bool WxXlsOutputHost::Print(const qv::XlsBook& book, const std::string& documentName, std::string& error) {
  wxPrintDialogData data(PrintSettings());
  data.SetMinPage(1);
  data.SetMaxPage(static_cast<int>(book.sheets.size()));
  wxPrinter printer(&data);
  XlsPrintout printout(book, documentName);
  // The last argument asks for the print dialog, so it is shown unless ChoosePrinter has already
  // settled the choice.
  const bool printed = printer.Print(m_parent, &printout, !m_asked);
  // Cleared whatever the outcome: one answer counts for one job.
  m_asked = false;
  if (printed) {
    // The settings are remembered after a successful job alone; a cancelled or failed one leaves
    // the earlier ones in place.
    PrintSettings() = printer.GetPrintDialogData().GetPrintData();
    return true;
  }
  // Cancelled in the print dialog: nothing printed, nothing to say.
  if (wxPrinter::GetLastError() == wxPRINTER_CANCELLED) return true;
  error = "印刷できませんでした。プリンターまたは出力先のファイルを確かめてください。";
  return false;
}

void WxXlsOutputHost::Preview(const qv::XlsBook& book, const std::string& caption, int x, int y, int width,
                              int height) {
  // Two separate printouts, one for the screen and one for printing from the preview. The preview
  // owns and deletes both, so they must not be the same object.
  auto* preview = new wxPrintPreview(new XlsPrintout(book, caption), new XlsPrintout(book, caption),
                                     &WxXlsOutputHost::PrintSettings());
  if (!preview->IsOk()) {
    // No frame has taken the preview over yet, so it is deleted here, and its printouts with it.
    // Later the frame owns it.
    delete preview;
    qv::PromptError("プレビューを表示できませんでした。");
    return;
  }
  // One negative coordinate is enough for the default place: (-1, 200) does not keep the 200.
  const wxPoint pos = (x < 0 || y < 0) ? wxDefaultPosition : wxPoint(x, y);
  // A window of its own: it stays open after the output dialog closes.
  auto* frame = new XlsPreviewFrame(preview, nullptr, ToWx(caption), pos, wxSize(width, height), book);
  // Must come before Show: it builds the preview's canvas and, through CreateControlBar, the bar
  // with the Excel button.
  frame->Initialize();
  frame->Show();
}

CMoridokouPrintDlg::CMoridokouPrintDlg(wxWindow* parent, const std::filesystem::path& programDir)
    : wxDialog(parent, 345, ToWx("印刷設定")), m_host(this), m_report(&m_host) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* box = new wxStaticBoxSizer(wxVERTICAL, this, ToWx("出力項目"));
  m_summary = new wxCheckBox(box->GetStaticBox(), 1218, ToWx("総括表"));
  m_checkLists = new wxCheckBox(box->GetStaticBox(), 1478, ToWx("チェックリスト"));
  box->Add(m_summary, 0, wxALL, 4);
  box->Add(m_checkLists, 0, wxALL, 4);
  top->Add(box, 0, wxEXPAND | wxALL, 8);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxButton(this, wxID_PRINT, ToWx("印刷")), 0, wxRIGHT, 6);
  buttons->Add(new wxButton(this, 3, ToWx("プレビューとExcel出力")), 0, wxRIGHT, 6);
  buttons->AddStretchSpacer();
  // Nothing is bound to this button: wxDialog itself handles wxID_CANCEL, and DoModal then returns
  // IDCANCEL.
  buttons->Add(new wxButton(this, wxID_CANCEL, ToWx("閉じる")), 0);
  top->Add(buttons, 0, wxEXPAND | wxALL, 8);
  SetSizerAndFit(top);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnPrint(); }, wxID_PRINT);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnPreview(); }, 3);

  // Paired with Release in the destructor.
  m_report.Create();
  m_report.PutFileName((programDir / "PrnFiles" / qv::checksheet::kTemplateFile).string());
}

CMoridokouPrintDlg::~CMoridokouPrintDlg() { m_report.Release(); }

void CMoridokouPrintDlg::SetChecks(bool summary, bool checkLists) {
  m_summary->SetValue(summary);
  m_checkLists->SetValue(checkLists);
}

bool CMoridokouPrintDlg::OnPrint() {
  // Without data nothing is printed and the result is false. The check boxes are read at each
  // call, so a change made between two outputs counts.
  return m_data &&
         qv::checksheet::PrintCheckSheets(m_report, *m_data, m_summary->GetValue(), m_checkLists->GetValue());
}

bool CMoridokouPrintDlg::OnPreview() {
  return m_data && qv::checksheet::PreviewCheckSheets(m_report, *m_data, m_summary->GetValue(),
                                                      m_checkLists->GetValue());
}

int CMoridokouPrintDlg::DoModal() {
  // A driver that has been set takes the place of the modal loop, and its result is returned as it
  // is.
  if (Driver::IsSet()) return Driver::Run(*this);
  return ShowModal() == wxID_OK ? qv::IDOK : qv::IDCANCEL;
}
