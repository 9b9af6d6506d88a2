// Writes the check-sheet workbook of a filled-in site through the real
// report on the template:  write_checksheet_xlsx <template.xml> <out.xlsx>
// Prints each keyword and its value ("keyword<TAB>value") for the checker.
#include <cstdio>
#include <iostream>

#include "checksheet/moridokou_hantei.h"
#include "checksheet/sheets/moridokou_print.h"
#include "lib/xlsreport/recording_xls_report.h"
#include "lib/xlsreport/template_xls_report.h"

// Returns 2 for a wrong argument count, 1 when the template or the output fails, and 0 on success.
// Messages go to stderr, which leaves stdout to the lines for the checker.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: write_checksheet_xlsx <template.xml> <out.xlsx>\n";
    return 2;
  }
  CMoridokouHantei h;
  h.m_strSiteName = "〇〇地区盛土";
  h.m_strRouteName = "国道１２３号";
  h.m_strRemarks = "試験出力";
  // Answers alternate, 1 for even rows and 2 for odd ones, and are filled in before the importance
  // is judged.
  for (int i = 0; i < h.GetItemRowCount(); ++i) h.GetItemRow(i)->answer = 1 + i % 2;
  h.JudgeImportance();
  h.m_strStabilityFormula = "簡易Bishop法";
  h.m_strStabilityFs = {"1.20", "1.10"};
  h.m_strStabilityLoad = {"自重", "自重＋載荷重"};
  h.m_nSideDisplacementChoice = 0;
  h.m_strSettlement = {"10cm", "30cm"};
  h.m_strRainfallFormula = "修正Fellenius法";
  h.m_strRainfallFs = "1.20";
  h.m_strPoreMethod = "浸透流解析による推定";
  h.m_nSeismicJudge = {1, 1};
  h.m_nSeismicCheckKind = {0, 1};
  h.m_strSeismicFormula = {"修正Fellenius法", "ニューマーク法"};
  // The two seismic entries are complementary: the first has a factor and a coefficient, the
  // second an allowable value and a waveform, so blanks occur in both.
  h.m_strSeismicFs = {"1.00", ""};
  h.m_strSeismicCoefficient = {"0.12", ""};
  h.m_strSeismicAllowable = {"", "50cm"};
  h.m_strSeismicWaveform = {"", "L2タイプⅠ"};

  qv::TemplateXlsReport report;
  report.Create();
  report.PutFileName(argv[1]);
  report.StartFile();
  report.PutPageTitle(h.m_strSiteName);
  qv::RecordingXlsReport rec;
  // Both reports get the same calls in the same order, so the recording lists what was sent to the
  // workbook.
  for (CXlsReport* r : {static_cast<CXlsReport*>(&report), static_cast<CXlsReport*>(&rec)}) {
    qv::checksheet::WriteSummarySheet(*r, h);
    qv::checksheet::WriteConditionSheet(*r, h);
    qv::checksheet::WriteImportanceSheet(*r, h);
    qv::checksheet::WriteCheckListSheet(*r, h);
  }
  // Checked once after all sheets, and before WriteXlsx, so a template error writes no workbook.
  if (report.ErrorNo()) {
    std::cerr << report.ErrorMessage() << "\n";
    return 1;
  }
  std::string error;
  if (!qv::WriteXlsx(report.Book(), argv[2], error)) {
    std::cerr << error << "\n";
    return 1;
  }
  // Sheet by sheet, as written.
  std::size_t s = 0;
  std::vector<std::string> sheets = rec.Sheets();
  std::string current;
  std::string keyword;
  // A Value call belongs to the latest Cell call, whose keyword ends at the next space: "Cell abc
  // 1" gives "abc". Lines carry sheet, keyword and value.
  for (const std::string& c : rec.calls) {
    if (c.rfind("PageBegin ", 0) == 0) current = sheets[s++];
    if (c.rfind("Cell ", 0) == 0) keyword = c.substr(5, c.find(' ', 5) - 5);
    if (c.rfind("Value ", 0) == 0) std::cout << current << '\t' << keyword << '\t' << c.substr(6) << '\n';
  }
  return 0;
}
