#pragma once
// Writing the check-sheet data into the sheets of the template workbook
// ("KLV帳票関連.xml" in PrnFiles) and the two output commands of the output
// dialog ("印刷", "プレビューとExcel出力").  Each value goes to the cell
// that holds its keyword in the template.

#include <string>

class CMoridokouHantei;
class CXlsReport;

namespace qv::checksheet {

inline constexpr const char* kTemplateFile = "KLV帳票関連.xml";
inline constexpr const char* kSummarySheet = "盛土工指針検討総括表";
inline constexpr const char* kConditionSheet = "照査条件表";
inline constexpr const char* kImportanceSheet = "重要度判定チェックリスト";
inline constexpr const char* kCheckListSheet = "検討チェックリスト";
inline constexpr const char* kNothingTicked = "印刷する項目をオンにしてください";

// One sheet each: PageBegin, every keyword and its value, PageEnd.  The
// check-list sheets re-judge stability, deformation and rainfall (stored
// unless set by hand).
void WriteSummarySheet(CXlsReport& report, CMoridokouHantei& data);
void WriteConditionSheet(CXlsReport& report, CMoridokouHantei& data);
void WriteImportanceSheet(CXlsReport& report, CMoridokouHantei& data);
void WriteCheckListSheet(CXlsReport& report, CMoridokouHantei& data);

// "印刷": the ticked sheets, then the printer choice and the print.
// "プレビューとExcel出力": the ticked sheets, then the preview.  Nothing
// ticked, or a failure of the report (template, sheet, keyword, printer):
// a message, and false.
bool PrintCheckSheets(CXlsReport& report, CMoridokouHantei& data, bool summary, bool checkLists);
bool PreviewCheckSheets(CXlsReport& report, CMoridokouHantei& data, bool summary, bool checkLists);

}  // namespace qv::checksheet
