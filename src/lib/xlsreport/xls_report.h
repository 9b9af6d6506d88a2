#pragma once
// CXlsReport: the spreadsheet report as the check-sheet output uses it.
// A template workbook names its value cells by keywords ("**name"); a run
// begins copies of template sheets, addresses a keyword's cell and puts a
// text there, then prints the filled sheets or shows them in a preview.
//
//   report.Create();
//   report.PutFileName(templatePath);
//   report.StartFile();
//   report.PageBegin("照査条件表", "1-99");
//   report.Cell("**p2_syousahouhou", 0, 0).PutValue("簡易Bishop法");
//   report.PageEnd();
//   if (report.SetPrinter(1, 0)) report.DoPrint("Quenvale 盛土工検討", 0, -1);
//
// The calls never throw; what went wrong is kept as the first error
// (ErrorNo, ErrorMessage) until the next StartFile, so the caller can tell
// the user instead of reporting success.

#include <string>

namespace qv {
class XlsCell {
 public:
  virtual ~XlsCell() = default;
  // The addressed cell gets the text (UTF-8).
  virtual void PutValue(const std::string& text) = 0;
};
}  // namespace qv

class CXlsReport {
 public:
  virtual ~CXlsReport() = default;

  // Makes the report object (releasing one made before); nonzero on success.
  virtual int Create() = 0;
  // The template workbook of later runs.
  virtual void PutFileName(const std::string& path) = 0;
  // Starts one output run on the template (forgets the sheets of the last).
  virtual void StartFile() = 0;
  // Following cells go to a new copy of the named template sheet.
  virtual void PageBegin(const std::string& sheet, const std::string& pageRange) = 0;
  // Addresses the cell holding the keyword in the current sheet, moved by
  // x columns and y rows.
  virtual qv::XlsCell& Cell(const std::string& keyword, int x, int y) = 0;
  virtual void PageEnd() = 0;
  // Every sheet begun after this carries the title at the top left of its
  // page and its page number at the foot (the sheets numbered in order).
  virtual void PutPageTitle(const std::string& /*title*/) {}
  // The printer choice; 0 when the user cancels (nothing is to be printed).
  virtual int SetPrinter(int showDialog, int reserved) = 0;
  virtual void DoPrint(const std::string& documentName, int from, int to) = 0;
  virtual void PutViewCaption(const std::string& caption) = 0;
  // Shows the filled sheets in a preview window (-1: default position).
  virtual void PreView(int x, int y, int width, int height) = 0;
  virtual void Release() = 0;

  // 0 and "" while nothing went wrong in the current run.
  virtual int ErrorNo() const = 0;
  virtual std::string ErrorMessage() const = 0;
};
