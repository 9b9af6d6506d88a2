// The spreadsheet report on the XML template: the run's filled sheets and
// the hand-over to the output host.
#include "lib/xlsreport/template_xls_report.h"

#include "lib/xlsreport/xls_draw.h"
#include "lib/xlsreport/xls_writer.h"

namespace qv {

namespace {

// The title as a head section: "&" doubled (a lone one starts a code), cut
// to keep the head within the spreadsheet's 255 characters.
std::string HeadText(const std::string& title) {
  std::string out = "&L";
  int chars = 0;
  for (std::size_t i = 0; i < title.size() && chars < 120; ++i) {
    const char c = title[i];
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++chars;
    if (chars > 120) break;
    out += c;
    if (c == '&') out += '&';
  }
  return out;
}

}  // namespace

bool WriteXlsx(const XlsBook& book, const std::string& path, std::string& error, ReadOnlyFile readOnly) {
  return WriteXlsx(book.formats, book.sheets, path, error, readOnly);
}

// Puts values into one addressed cell of the current sheet (or nowhere).
class TemplateXlsReport::CellSink : public XlsCell {
 public:
  XlsSheet* sheet = nullptr;
  std::pair<int, int> at{0, 0};
  void PutValue(const std::string& text) override {
    if (sheet) sheet->cells[at].text = text;
  }
};

TemplateXlsReport::TemplateXlsReport(XlsOutputHost* host)
    : host_(host), sink_(std::make_unique<CellSink>()) {}

TemplateXlsReport::~TemplateXlsReport() = default;

void TemplateXlsReport::Fail(const std::string& message) {
  if (error_.empty()) error_ = message;
}

void TemplateXlsReport::StartFile() {
  error_.clear();
  title_.reset();
  book_ = XlsBook{};
  current_ = nullptr;
  // The template is read at every run: an edited template is taken at once.
  std::string error;
  loaded_ = LoadXlsTemplate(path_, template_, error);
  if (!loaded_) return Fail(error);
  book_.formats = template_.formats;
}

void TemplateXlsReport::PageBegin(const std::string& sheet, const std::string&) {
  current_ = nullptr;
  if (!loaded_) return;
  const XlsSheet* s = template_.Sheet(sheet);
  if (!s) return Fail("テンプレート「" + path_ + "」にシート「" + sheet + "」がありません");
  book_.sheets.push_back(*s);
  current_ = &book_.sheets.back();
  if (title_) {
    XlsPageSetup& page = current_->page;
    if (!title_->empty()) page.header = HeadText(*title_);
    page.footer = "&C- &P -";
    // A sheet fitted to one page is one page: the sheets are numbered on
    // through the run (a sheet of several pages starts the count afresh).
    int number = 1;
    for (std::size_t i = 0; i + 1 < book_.sheets.size(); ++i)
      number = book_.sheets[i].page.fitToPage ? number + 1 : 1;
    page.firstPageNumber = number;
  }
}

XlsCell& TemplateXlsReport::Cell(const std::string& keyword, int x, int y) {
  sink_->sheet = nullptr;
  if (!current_) return *sink_;
  // The keyword is looked up in the template sheet: a value already put
  // into the copy never hides it.
  const XlsSheet* s = template_.Sheet(current_->name);
  const auto at = s ? s->Find(keyword) : std::nullopt;
  if (!at) {
    Fail("テンプレート「" + path_ + "」のシート「" + current_->name + "」にキーワード「" + keyword +
         "」のセルがありません");
    return *sink_;
  }
  sink_->sheet = current_;
  sink_->at = {at->first + y, at->second + x};
  return *sink_;
}

void TemplateXlsReport::PageEnd() {
  if (!current_) return;
  // Keyword cells that got no value are emptied, never printed as "**...".
  if (const XlsSheet* s = template_.Sheet(current_->name))
    for (const auto& [rc, cell] : s->cells)
      if (cell.text.rfind("**", 0) == 0) {
        std::string& text = current_->cells[rc].text;
        if (text == cell.text) text.clear();
      }
  // Rows grow to the wrapped texts put into them.
  FitRowHeights(book_.formats, *current_);
  current_ = nullptr;
}

int TemplateXlsReport::SetPrinter(int, int) {
  if (!error_.empty()) return 0;
  if (!host_) {
    Fail("印刷できる環境がありません");
    return 0;
  }
  return host_->ChoosePrinter() ? 1 : 0;
}

void TemplateXlsReport::DoPrint(const std::string& documentName, int, int) {
  if (!error_.empty() || !host_) return;
  std::string error;
  if (!host_->Print(book_, documentName, error)) Fail(error.empty() ? "印刷できませんでした" : error);
}

void TemplateXlsReport::PreView(int x, int y, int width, int height) {
  if (!error_.empty()) return;
  if (!host_) return Fail("プレビューを表示できる環境がありません");
  host_->Preview(book_, caption_, x, y, width, height);
}

}  // namespace qv
