#pragma once
// A CXlsReport that only records its calls, for tests of what the output
// writes: one line per call ("PageBegin 照査条件表 1-99",
// "Cell **genbamei 0 0", "Value 現場A", ...), and the printer answer the
// test chooses.

#include <string>
#include <vector>

#include "lib/xlsreport/xls_report.h"

namespace qv {

class RecordingXlsReport : public CXlsReport, private XlsCell {
 public:
  std::vector<std::string> calls;
  int printerAnswer = 1;  // what SetPrinter returns
  int errorNo = 0;        // what ErrorNo returns (tests of the failure path)
  std::string errorMessage;

  int Create() override { return Log("Create"), 1; }
  void PutFileName(const std::string& path) override { Log("FileName " + path); }
  void StartFile() override { Log("StartFile"); }
  void PageBegin(const std::string& sheet, const std::string& range) override {
    Log("PageBegin " + sheet + " " + range);
  }
  XlsCell& Cell(const std::string& keyword, int x, int y) override {
    Log("Cell " + keyword + " " + std::to_string(x) + " " + std::to_string(y));
    return *this;
  }
  void PageEnd() override { Log("PageEnd"); }
  int SetPrinter(int a, int b) override {
    Log("SetPrinter " + std::to_string(a) + " " + std::to_string(b));
    return printerAnswer;
  }
  void DoPrint(const std::string& doc, int a, int b) override {
    Log("DoPrint " + doc + " " + std::to_string(a) + " " + std::to_string(b));
  }
  void PutViewCaption(const std::string& c) override { Log("ViewCaption " + c); }
  void PreView(int x, int y, int w, int h) override {
    Log("PreView " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(w) + " " +
        std::to_string(h));
  }
  void Release() override { Log("Release"); }
  int ErrorNo() const override { return errorNo; }
  std::string ErrorMessage() const override { return errorMessage; }

  // The (keyword, value) pairs in the order written, and the sheets begun.
  std::vector<std::pair<std::string, std::string>> Values() const;
  std::vector<std::string> Sheets() const;

 private:
  void PutValue(const std::string& text) override { Log("Value " + text); }
  void Log(const std::string& s) { calls.push_back(s); }
};

}  // namespace qv
