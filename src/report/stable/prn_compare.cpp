// The result comparison list of the stability report: a row for every
// stored calculation result of the site (with the seismic columns when any
// result was computed with an earthquake), then the C-φ records those
// results refer to.  It reads the result store, never the report's case.
#include <vector>

#include "calc/calc_results.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/cfai.h"
#include "lib/sitemodel/condition_list.h"
#include "report/stable/prn_input_rows.h"
#include "report/stable/prn_stable.h"

namespace {
constexpr const char* kTable = "CaseItiran.hfm";
constexpr int kNormalRowLimit = 35;   // 36 rows a page
constexpr int kSeismicRowLimit = 25;  // 26 rows a page
constexpr int kRecordRowLimit = 35;
}  // namespace

void CPrnStable::PrintResultComparison() {
  m_strTitle = "計算結果一覧表";
  PrintChapterTitle(false);
  PrintResultComparisonTable();
}

void CPrnStable::PrintResultComparisonTable() {
  const int n = GetCalcResultCount();
  if (n < 1) return;
  CConditionList* list = Site();
  std::vector<unsigned> used(static_cast<std::size_t>((list ? list->GetCFSize() : 0) + 1), 0u);
  int seismic = 0;
  for (int i = 0; i < n && !seismic; ++i)
    if (const CCase* r = GetCalcResult(i); r && r->m_bQuake == 1) seismic = 1;
  const std::string head = Num(seismic * 3), row = Num(seismic * 3 + 1), end = Num(seismic * 3 + 2);
  // The normal layout breaks its pages too: a list longer than a page would
  // otherwise run over the page's end.
  const int limit = seismic ? kSeismicRowLimit : kNormalRowLimit;

  qv::report::CountedTable results{kTable, head, row, end, limit};
  SetItem(9, m_strUnit);
  LayBlock(kTable, 1, head);
  for (int i = 0; i < n; ++i) {
    const CCase* r = GetCalcResult(i);
    if (!r) continue;
    // The stored number, also when its record has left the list since.
    const int id = r->GetCFID();
    SetItem(0, r->GetCaseName());
    SetItem(1, FormatValueBlank(id, 4, 0, -1, false));
    SetItem(2, GetMethodName(r->m_nCalcType, r->m_nTansuiType, r->m_nJanbuType));
    SetItem(3, FormatValueBlank(r->m_dFs, 8, 13, qv::kNoValue, true));
    SetItem(4, FormatValueBlank(r->m_dPlanFsN, 8, 14, qv::kNoValue, true));
    SetItem(5, FormatRequiredBlank(r->m_dPr, 8, 25));
    if (seismic) {
      SetItem(6, FormatValueBlank(r->m_dFsE, 8, 13, qv::kNoValue, true));
      SetItem(7, FormatValueBlank(r->m_dPlanFsE, 8, 14, qv::kNoValue, true));
      SetItem(8, FormatRequiredBlank(r->m_dPrE, 8, 25));
    }
    results.LayRow(*this);
    if (id >= static_cast<int>(used.size())) used.resize(static_cast<std::size_t>(id) + 1, 0u);
    if (id >= 0) used[static_cast<std::size_t>(id)] = 1;
  }
  LayBlock(kTable, 1, end);

  bool any = false;
  for (unsigned f : used) any = any || f;
  if (!any) return;
  qv::report::CountedTable records{kTable, "6", "7", "8", kRecordRowLimit, results.count};
  if (seismic) records.count = records.count * 3 / 2;  // a seismic row counts one and a half lines
  if (records.count > 30) {
    NewPage(false);
    records.count = 0;
  } else {
    PrintLineGap(2);
    records.count += 4;
  }
  SetItem(9, m_strUnit);
  LayBlock(kTable, 1, "6");
  for (std::size_t j = 1; j < used.size(); ++j) {
    if (!used[j]) continue;
    const SCF* rec = list ? list->GetCF(static_cast<int>(j)) : nullptr;
    SetItem(10, FormatValue(static_cast<double>(j), 4, 0, false));
    if (rec) {
      SetItem(11, GetMethodName(rec->m_nCalcType, rec->m_nTansuiType, rec->m_nJanbuType));
      SetItem(12, FormatValueBlank(rec->m_dC, 8, 3, qv::kNoValue, true));
      SetItem(13, FormatRoundedBlank(rec->m_dPhi, 8, 10, qv::kNoValue, true));
      SetItem(14, FormatValueBlank(TanDeg(rec->m_dPhi), 8, 11, qv::kNoValue, true));
    } else {
      SetItem(11, "リストから削除されています");
      for (int s = 12; s <= 14; ++s) SetItem(s, "  -");
    }
    records.LayRow(*this);
  }
  LayBlock(kTable, 1, "8");
}
