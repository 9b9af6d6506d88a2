#pragma once
// CMoridokouPrintDlg ("印刷設定"): writes the check sheets into the template
// workbook and prints them ("印刷") or shows them in a preview that can
// also save the workbook as .xlsx ("プレビューとExcel出力").  The sheets
// and their values are checksheet/sheets/moridokou_print's.

#include <filesystem>
#include <functional>

#include <wx/dialog.h>

#include "lib/shell/modal_driver.h"
#include "lib/xlsreport/template_xls_report.h"

class CMoridokouHantei;
class wxCheckBox;
class wxPrintData;

// Prints and previews filled workbooks with wx's printing framework.
class WxXlsOutputHost : public qv::XlsOutputHost {
 public:
  explicit WxXlsOutputHost(wxWindow* parent) : m_parent(parent) {}
  bool ChoosePrinter() override;
  bool Print(const qv::XlsBook& book, const std::string& documentName, std::string& error) override;
  void Preview(const qv::XlsBook& book, const std::string& caption, int x, int y, int width,
               int height) override;

  // Tests answer the printer choice and the save dialog of the preview
  // here (unset: the print job's own dialog, the real save dialog).  A
  // choice answered here prints without the job's dialog.
  static std::function<bool()>& PrinterChoiceForTests();
  static std::function<std::string()>& SavePathForTests();
  // The printer and paper the jobs start from (the last job's, kept for
  // the next one).
  static wxPrintData& PrintSettings();

 private:
  wxWindow* m_parent;
  bool m_asked = false;  // the printer was chosen already (tests)
};

class CMoridokouPrintDlg : public wxDialog {
 public:
  CMoridokouPrintDlg(wxWindow* parent, const std::filesystem::path& programDir);
  ~CMoridokouPrintDlg() override;
  void SetHanteiData(CMoridokouHantei* data) { m_data = data; }
  int DoModal();
  using Driver = qv::ModalDriver<CMoridokouPrintDlg>;

  // ---- what tests drive ---------------------------------------------------
  void SetChecks(bool summary, bool checkLists);
  bool OnPrint();    // "印刷"
  bool OnPreview();  // "プレビューとExcel出力"
  qv::TemplateXlsReport& Report() { return m_report; }

 private:
  CMoridokouHantei* m_data = nullptr;
  WxXlsOutputHost m_host;
  qv::TemplateXlsReport m_report;
  wxCheckBox* m_summary = nullptr;
  wxCheckBox* m_checkLists = nullptr;
};
