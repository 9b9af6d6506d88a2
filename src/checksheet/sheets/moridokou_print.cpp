// The keywords and values of the check-sheet workbook, in the order written.
#include "checksheet/sheets/moridokou_print.h"

#include <utility>
#include <vector>

#include "checksheet/moridokou_hantei.h"
#include "lib/shell/prompts.h"
#include "lib/xlsreport/xls_report.h"

namespace qv::checksheet {

namespace {

using Values = std::vector<std::pair<std::string, std::string>>;

// Writes the pairs in the order they were added, each value to the cell found by its keyword. The
// writes must stay between PageBegin and PageEnd, which open and close the one sheet named here.
void WriteSheet(CXlsReport& report, const char* sheet, const Values& values) {
  report.PageBegin(sheet, "1-99");
  for (const auto& [keyword, value] : values) report.Cell(keyword, 0, 0).PutValue(value);
  report.PageEnd();
}

void Add(Values& v, const std::string& keyword, const std::string& value) { v.emplace_back(keyword, value); }

void StabilityValues(Values& v, const CMoridokouHantei& h) {
  Add(v, "**p2_syousahouhou", h.m_strStabilityFormula);
  Add(v, "**p2_fs_str0", h.m_strStabilityFs[0]);
  Add(v, "**p2_fs_str1", h.m_strStabilityFs[1]);
  Add(v, "**p2_kajuu0", h.m_strStabilityLoad[0]);
  Add(v, "**p2_kajuu1", h.m_strStabilityLoad[1]);
}

void DeformationValues(Values& v, const CMoridokouHantei& h) {
  // Side displacement is printed only when its choice is 1. Any other choice puts a dash in both
  // cells, so values still held in the data do not show as if they had been checked.
  const bool side = h.m_nSideDisplacementChoice == 1;
  Add(v, "**p3_syousahouhou", h.m_strDeformationFormula);
  Add(v, "**p3_tinkaryou_str0", h.m_strSettlement[0]);
  Add(v, "**p3_tinkaryou_str1", h.m_strSettlement[1]);
  Add(v, "**p3_sokuhou_henni0", side ? h.m_strSideDisplacement[0] : "―");
  Add(v, "**p3_sokuhou_henni1", side ? h.m_strSideDisplacement[1] : "―");
  Add(v, "**p3_kajuu0", h.m_strDeformationLoad[0]);
  Add(v, "**p3_kajuu1", h.m_strDeformationLoad[1]);
}

void RainfallValues(Values& v, const CMoridokouHantei& h) {
  Add(v, "**p4_syousahouhou", h.m_strRainfallFormula);
  Add(v, "**p4_fs_str", h.m_strRainfallFs);
  Add(v, "**p4_suiatu_str", h.m_strPoreMethod);
}

// The block of one seismic level.  Keywords left unwritten (a check kind
// outside 0 and 1) are emptied by the report at the end of the sheet.
void SeismicValues(Values& v, const CMoridokouHantei& h, int level) {
  const auto l = static_cast<std::size_t>(level);
  const std::string n = std::to_string(level);
  // Only judgement 1 prints this level's data. Otherwise the formula cell says that no check is
  // made, and the other four keywords get empty text, so formulas and factors left in the data
  // stay off the sheet. The level is the keyword's suffix: level 0 writes "**p5_fs_str0".
  if (h.m_nSeismicJudge[l] != 1) {
    Add(v, "**p5_syousahouhou" + n, "検討を行わない");
    for (const char* k : {"**p5_fs_str", "**p5_suihei_sindo", "**anzen_or_henkei", "**sindo_or_hakei"})
      Add(v, k + n, "");
    return;
  }
  Add(v, "**p5_syousahouhou" + n, h.m_strSeismicFormula[l]);
  // Both kinds share the same two value cells, and the last two keywords carry the matching
  // labels. Kind 0 prints a safety factor and a horizontal coefficient, kind 1 an allowable
  // deformation and a waveform. Value and label must change together, or a number would stand
  // under the wrong heading.
  const int kind = h.m_nSeismicCheckKind[l];
  if (kind == 0) {
    Add(v, "**p5_fs_str" + n, h.m_strSeismicFs[l]);
    Add(v, "**p5_suihei_sindo" + n, h.m_strSeismicCoefficient[l]);
    Add(v, "**anzen_or_henkei" + n, "安全率");
    Add(v, "**sindo_or_hakei" + n, "設計水平震度");
  } else if (kind == 1) {
    Add(v, "**p5_fs_str" + n, h.m_strSeismicAllowable[l]);
    Add(v, "**p5_suihei_sindo" + n, h.m_strSeismicWaveform[l]);
    Add(v, "**anzen_or_henkei" + n, "許容変形量");
    Add(v, "**sindo_or_hakei" + n, "地震波形");
  }
}

// Here 1 selects the "no" text and 2 the "yes" text, while any other judgement leaves the cell
// empty. The seismic flags count the other way, 1 meaning that the check is made, so they must not
// be passed through this function.
std::string CheckText(int judgement, const char* yes, const char* no) {
  return judgement == 1 ? no : judgement == 2 ? yes : "";
}

bool WriteTicked(CXlsReport& report, CMoridokouHantei& data, bool summary, bool checkLists) {
  // Tested before StartFile, so a call with nothing ticked leaves the report untouched.
  if (!summary && !checkLists) {
    PromptInfo(kNothingTicked);
    return false;
  }
  report.StartFile();
  report.PutPageTitle(data.m_strSiteName);
  if (summary) WriteSummarySheet(report, data);
  if (checkLists) {
    WriteConditionSheet(report, data);
    WriteImportanceSheet(report, data);
    WriteCheckListSheet(report, data);
  }
  return true;
}

bool ReportFailed(const CXlsReport& report) {
  // Either an error number or a message counts as a failure. A number without a message gets the
  // general text, so the user is told something in both cases. Each call on a failed report
  // prompts again, so callers ask once per step.
  if (report.ErrorNo() == 0 && report.ErrorMessage().empty()) return false;
  PromptError(report.ErrorMessage().empty() ? "出力できませんでした。" : report.ErrorMessage());
  return true;
}

}  // namespace

void WriteSummarySheet(CXlsReport& report, CMoridokouHantei& h) {
  Values v;
  Add(v, "**genbamei", h.m_strSiteName);
  Add(v, "**rosenmei", h.m_strRouteName);
  Add(v, "**bikou", h.m_strRemarks);
  Add(v, "**juuyoudohantei_str", h.GetImportanceText());
  // The four performance entries go with the normal, rainfall, level 1 and level 2 actions, in
  // that order. Hence entry 0 covers stability and deformation together, and entry 3 belongs to
  // seismic level index 1.
  Add(v, "**ninniseinou0", h.m_strPerformance[0]);
  StabilityValues(v, h);
  DeformationValues(v, h);
  Add(v, "**ninniseinou1", h.m_strPerformance[1]);
  RainfallValues(v, h);
  Add(v, "**ninniseinou2", h.m_strPerformance[2]);
  SeismicValues(v, h, 0);
  Add(v, "**ninniseinou3", h.m_strPerformance[3]);
  SeismicValues(v, h, 1);
  WriteSheet(report, kSummarySheet, v);
}

void WriteConditionSheet(CXlsReport& report, CMoridokouHantei& h) {
  Values v;
  StabilityValues(v, h);
  DeformationValues(v, h);
  RainfallValues(v, h);
  SeismicValues(v, h, 0);
  SeismicValues(v, h, 1);
  WriteSheet(report, kConditionSheet, v);
}

void WriteImportanceSheet(CXlsReport& report, CMoridokouHantei& h) {
  Values v;
  // Item rows 0 to 4 belong to this sheet and rows 5 to 26 to the check list. The keyword number
  // is the row index itself, so moving or inserting an item row also shifts the template cell its
  // answer lands in. The pointer is used unchecked, so every one of these rows must exist.
  for (int i = 0; i <= 4; ++i) Add(v, "**check" + std::to_string(i), h.GetItemRow(i)->GetAnswerText());
  Add(v, "**juuyoudohantei_str", h.GetImportanceText());
  for (int i = 0; i < 4; ++i)
    Add(v, "**ninniseinou" + std::to_string(i), h.m_strPerformance[static_cast<std::size_t>(i)]);
  WriteSheet(report, kImportanceSheet, v);
}

void WriteCheckListSheet(CXlsReport& report, CMoridokouHantei& h) {
  Values v;
  for (int i = 5; i <= 26; ++i) Add(v, "**check" + std::to_string(i), h.GetItemRow(i)->GetAnswerText());
  // These three calls judge afresh instead of reading a stored result, which is why the data is
  // taken as non-const. The two seismic lines below read their stored flags directly.
  Add(v, "**antei1", CheckText(h.JudgeStability(), "安定照査を行う", "安定照査を行わない"));
  Add(v, "**henkei", CheckText(h.JudgeDeformation(), "変形照査を行う", "変形照査を行わない"));
  Add(v, "**antei2", CheckText(h.JudgeRainfallStability(), "安定照査を行う", "安定照査を行わない"));
  Add(v, "**lev1", h.m_nSeismicJudge[0] == 1 ? "レベル１の検討を行う" : "レベル１の検討を行わない");
  Add(v, "**lev2", h.m_nSeismicJudge[1] == 1 ? "レベル２の検討を行う" : "レベル２の検討を行わない");
  WriteSheet(report, kCheckListSheet, v);
}

bool PrintCheckSheets(CXlsReport& report, CMoridokouHantei& data, bool summary, bool checkLists) {
  // The order matters: when WriteTicked refuses, it has already shown its message and ReportFailed
  // is skipped, so the user sees one prompt. When the sheets were written, ReportFailed catches
  // errors recorded on the way before a printer is asked for.
  if (!WriteTicked(report, data, summary, checkLists) || ReportFailed(report)) return false;
  if (!report.SetPrinter(1, 0)) {
    ReportFailed(report);  // cancelled: nothing printed, nothing to tell
    return false;
  }
  report.DoPrint("Quenvale 盛土工検討", 0, -1);
  return !ReportFailed(report);
}

bool PreviewCheckSheets(CXlsReport& report, CMoridokouHantei& data, bool summary, bool checkLists) {
  if (!WriteTicked(report, data, summary, checkLists) || ReportFailed(report)) return false;
  report.PutViewCaption("盛土工検討");
  report.PreView(-1, -1, 1024, 768);
  // Errors recorded during the preview are reported here, after PreView has returned.
  return !ReportFailed(report);
}

}  // namespace qv::checksheet
