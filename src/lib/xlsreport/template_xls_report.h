#pragma once
// The spreadsheet report on our XML template workbook: StartFile reads the
// template, PageBegin copies a template sheet, Cell(keyword) addresses the
// cell that holds the keyword in that copy, PageEnd clears the keyword
// cells that got no value (so no "**name" is ever printed).  Printing and
// the preview go through an output host (the window layer provides one);
// the filled workbook can be written as .xlsx.
//
// Failures (template missing or broken, an unknown sheet or keyword, a
// failed write) are kept as the run's first error and make the output
// calls do nothing: the caller shows ErrorMessage instead of success.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lib/base/safe_save.h"
#include "lib/xlsreport/xls_report.h"
#include "lib/xlsreport/xls_template.h"

namespace qv {

// The filled sheets of one run.
struct XlsBook {
  std::vector<XlsFormat> formats;
  std::vector<XlsSheet> sheets;
};

// See xls_writer.h.
bool WriteXlsx(const XlsBook& book, const std::string& path, std::string& error,
               ReadOnlyFile readOnly = ReadOnlyFile::Refuse);

// Prints and previews filled workbooks (provided by the window layer).
class XlsOutputHost {
 public:
  virtual ~XlsOutputHost() = default;
  // The printer dialog; false when the user cancels it.
  virtual bool ChoosePrinter() = 0;
  // Prints one page per sheet under the document name; false with a
  // message on failure.
  virtual bool Print(const XlsBook& book, const std::string& documentName, std::string& error) = 0;
  // Shows the preview window (x, y -1: default place), which also offers
  // to save the workbook as .xlsx.
  virtual void Preview(const XlsBook& book, const std::string& caption, int x, int y, int width,
                       int height) = 0;
};

class TemplateXlsReport : public CXlsReport {
 public:
  explicit TemplateXlsReport(XlsOutputHost* host = nullptr);
  ~TemplateXlsReport() override;

  // Holds nothing outside the run's own members: there is nothing to make
  // or release.
  int Create() override { return 1; }
  void PutFileName(const std::string& path) override { path_ = path; }
  void StartFile() override;
  void PageBegin(const std::string& sheet, const std::string& pageRange) override;
  XlsCell& Cell(const std::string& keyword, int x, int y) override;
  void PageEnd() override;
  void PutPageTitle(const std::string& title) override { title_ = title; }
  int SetPrinter(int showDialog, int reserved) override;
  void DoPrint(const std::string& documentName, int from, int to) override;
  void PutViewCaption(const std::string& caption) override { caption_ = caption; }
  void PreView(int x, int y, int width, int height) override;
  void Release() override {}
  int ErrorNo() const override { return error_.empty() ? 0 : 1; }
  std::string ErrorMessage() const override { return error_; }

  // The sheets filled so far in this run.
  const XlsBook& Book() const { return book_; }

 private:
  class CellSink;
  void Fail(const std::string& message);

  XlsOutputHost* host_;
  std::string path_;
  std::string caption_;
  std::optional<std::string> title_;  // set: the sheets carry head and foot
  XlsTemplate template_;
  bool loaded_ = false;
  XlsBook book_;
  XlsSheet* current_ = nullptr;
  std::unique_ptr<CellSink> sink_;
  std::string error_;
};

}  // namespace qv
