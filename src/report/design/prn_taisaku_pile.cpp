// The pile-range reports (see prn_taisaku_pile.h).

#include "report/design/prn_taisaku_pile.h"

#include "lib/planning/taisakukou.h"
#include "lib/planning/piles/piles_state.h"
#include "report/base/report_view.h"
#include "report/stable/prn_input_rows.h"

namespace {

// Lays two pile-range reports, one from the countermeasure object's m_kuiTeikou record and one
// from its m_kuihani. Each PrintAll copies the case and its seismic flag into the report, prints
// header and title, then conditions and result; without a record it prints nothing. Values go into
// numbered slots through SetItem and a template block then lays them, so slots must be filled
// before their LayBlock. The first report's pictures are not drawn here: DrawGraphFrame handles
// the graph frames when the page is drawn.
constexpr const char* kPrFile = "TaisakuPr.hfm";
constexpr const char* kHaneFile = "TaisakuHane.hfm";
constexpr double kNone = qv::kNoValue;

}  // namespace

// ---- CPrnTaisakuPr ---------------------------------------------------------

CPrnTaisakuPr::CPrnTaisakuPr() { InitUnit(); }
CPrnTaisakuPr::~CPrnTaisakuPr() = default;

// Points into the countermeasure object, which keeps ownership; null when there is no view or no
// such object.
const CKuiTeikouData* CPrnTaisakuPr::Data() const {
  CTaisakukou* t = m_pView ? m_pView->GetTaisakukou() : nullptr;
  return t ? &Piles(*t).m_kuiTeikou : nullptr;
}

void CPrnTaisakuPr::PrintAll() {
  const CKuiTeikouData* d = Data();
  if (!d) return;
  m_pCase = d->m_pCase;
  m_nOption = m_pCase ? m_pCase->m_bQuake : 0;
  PrintCaseMemo(false);
  m_strTitle = "有効抵抗力による杭範囲特定";
  PrintChapterTitle(false);
  PrintConditions();
  PrintLineGap(2);
  PrintResult();
}

void CPrnTaisakuPr::PrintConditions() {
  PrintConditionHeading();
  SetConditionItems();
  LayBlock(kPrFile, 1, "0");
}

void CPrnTaisakuPr::SetConditionItems() {
  const CKuiTeikouData* d = Data();
  if (!d) return;
  SetItem(0, m_pCase ? m_pCase->GetCaseName() : d->m_strCaseName);
  SetItem(1, FormatValueBlank(d->m_dPlanFs, 8, 14, kNone, true));
  SetItem(2, FormatValueBlank(d->m_dFs, 8, 13, kNone, true));
  SetItem(3, FormatRequiredBlank(d->m_dPr, 8, 25));
  // The positions form two start and end pairs, 0 with 1 and 2 with 3, which DrawTeikouGraph draws
  // as separate ranges.
  for (int i = 0; i < 4; ++i) SetItem(4 + i, FormatValueBlank(d->m_dX[i], 8, 33, kNone, true));
  SetItem(8, m_strUnit);
}

void CPrnTaisakuPr::PrintResult() {
  PrintResultHeading();
  LayBlock(kPrFile, 1, "1");
}

// ---- CPrnTaisakuHane -------------------------------------------------------

CPrnTaisakuHane::CPrnTaisakuHane() { InitUnit(); }
CPrnTaisakuHane::~CPrnTaisakuHane() = default;

const CKuihaniData* CPrnTaisakuHane::Data() const {
  CTaisakukou* t = m_pView ? m_pView->GetTaisakukou() : nullptr;
  return t ? &Piles(*t).m_kuihani : nullptr;
}

void CPrnTaisakuHane::PrintAll() {
  const CKuihaniData* d = Data();
  if (!d) return;
  m_pCase = d->m_pCase;
  m_nOption = m_pCase ? m_pCase->m_bQuake : 0;
  // Must be copied before the sections run: SetRangeItems picks its range and unit by it,
  // PrintResult its row list.
  m_nCalcMode = d->m_nCalcMode;
  PrintCaseMemo(false);
  m_strTitle = "杭はね上げ、杭下方すべりによる杭範囲特定";
  PrintChapterTitle(false);
  PrintConditions();
  PrintResult();
}

void CPrnTaisakuHane::PrintConditions() {
  const CKuihaniData* d = Data();
  const int v = d ? d->m_nVariant : 0;
  PrintAutoCaseHeader();
  SetRangeItems();
  LayBlock(kHaneFile, 1, "0");
  PrintLineGap(2);
  SetStrengthItems();
  // With flag and variant each 0 or 1 this selects blocks 1 to 4: seismic with variant 0 gives 1 +
  // 0 + 1 = 2, non-seismic with variant 1 gives 0 + 2 + 1 = 3.
  LayBlock(kHaneFile, 1, std::to_string(m_nOption + 2 * v + 1));
  PrintLineGap(2);
}

void CPrnTaisakuHane::SetRangeItems() {
  const CKuihaniData* d = Data();
  if (!d) return;
  const bool horizontal = m_nCalcMode == 0;
  const int m = horizontal ? 0 : 1, unit = horizontal ? 33 : 34;
  SetItem(0, horizontal ? "杭水平距離変化" : "杭標高変化");
  for (int i = 0; i < 3; ++i) SetItem(1 + i, FormatValueBlank(d->m_dRange[m][i], 8, unit, kNone, true));
  // The fourth value counts only while its switch for this mode is 1; otherwise a dash is printed,
  // even if a number is stored.
  SetItem(4, d->m_nFourth[m] == 1 ? FormatValueBlank(d->m_dRange[m][3], 8, unit, kNone, true) : "    -");
}

void CPrnTaisakuHane::SetStrengthItems() {
  const CKuihaniData* d = Data();
  if (!d) return;
  SetItem(5, FormatValueBlank(d->m_dHanePlanFs[0], 8, 14, kNone, true));
  SetItem(6, FormatValueBlank(d->m_dHanePlanFs[1], 8, 14, kNone, true));
  SetItem(
      7, d->m_nHaneAngleSwitch == 0 ? "45-(地層φ)/2" : FormatValueBlank(d->m_dHaneAngle, 8, 10, kNone, true));
  double c = kNone, phi = kNone;
  d->GetHaneageKyoudo(c, phi);
  SetItem(8, FormatValueBlank(c, 8, 3, kNone, true));
  SetItem(9, FormatValueBlank(phi, 8, 10, kNone, true));
  // The tangent is taken only of a valid φ, so the no-value marker never enters TanDeg.
  SetItem(10, FormatValueBlank(qv::isvalids(phi) ? TanDeg(phi) : kNone, 8, 11, kNone, true));
  // Overwrites the three slots just set, so it has to follow them; one valid value of the pair is
  // enough to keep the numbers.
  if (d->m_nHaneSource == 0 && !qv::isvalids(c) && !qv::isvalids(phi))
    for (int slot : {8, 9, 10}) SetItem(slot, " 地層値");
  SetItem(11, FormatValueBlank(d->m_dKahouPlanFs[0], 8, 14, kNone, true));
  SetItem(12, FormatValueBlank(d->m_dKahouPlanFs[1], 8, 14, kNone, true));
  SetItem(13, FormatValueBlank(d->m_dKahouAngle, 8, 10, kNone, true));
  d->GetKahouKyoudo(c, phi);
  SetItem(14, FormatValueBlank(c, 8, 3, kNone, true));
  SetItem(15, FormatValueBlank(phi, 8, 10, kNone, true));
  SetItem(16, FormatValueBlank(qv::isvalids(phi) ? TanDeg(phi) : kNone, 8, 11, kNone, true));
  // Source 2 replaces all three slots when both values are missing. Source 0 replaces only φ and
  // its tangent, so c in slot 14 stays as formatted.
  if (d->m_nKahouSource == 2 && !qv::isvalids(c) && !qv::isvalids(phi)) {
    for (int slot : {14, 15, 16}) SetItem(slot, " 地層値");
  } else if (d->m_nKahouSource == 0 && !qv::isvalids(phi)) {
    for (int slot : {15, 16}) SetItem(slot, " 地層値");
  }
  SetItem(17, FormatValueBlank(d->m_dFs[0], 8, 13, kNone, true));
  SetItem(18, FormatValueBlank(d->m_dFs[1], 8, 13, kNone, true));
  SetItem(20, m_strUnit);
}

void CPrnTaisakuHane::PrintResult() {
  const CKuihaniData* d = Data();
  const int o = m_nOption, v = d ? d->m_nVariant : 0;
  // Three blocks per table (head, row, close): non-seismic starts at 5 or 8, seismic at 11 or 14
  // for variants 0 and 1.
  const int b = 6 * o + 3 * v + 5;
  const std::string head = std::to_string(b), row = std::to_string(b + 1),
                    // The seismic table of variant 1 closes with block 13,
      // which closes both seismic variants.
      close = std::to_string(b == 14 ? 13 : b + 2);
  const int limit = v != 0 ? 22 : 23;
  // Any other mode leaves no rows instead of indexing outside m_rows; head and close are still
  // laid.
  const auto* rows = d && (m_nCalcMode == 0 || m_nCalcMode == 1) ? &d->m_rows[m_nCalcMode] : nullptr;
  const int n = rows ? static_cast<int>(rows->size()) : 0;
  // limit + 1 rows on the first page, 36 on the further ones.
  qv::report::CountedTable table{kHaneFile, head, row, close, 35, 35 - limit};
  LayBlock(kHaneFile, 1, head);
  for (int i = 0; i < n; ++i) {
    const CKuihaniRow* e = (*rows)[static_cast<std::size_t>(i)].get();
    // An empty entry is skipped before LayRow, so it takes no table line.
    if (!e) continue;
    SetItem(21, FormatRoundedBlank(e->m_dX, 8, 33, kNone, true));
    SetItem(22, FormatRoundedBlank(e->m_dY, 8, 34, kNone, true));
    for (int k = 0; k < 4; ++k) SetItem(23 + k, FormatValueBlank(e->m_dFs[k], 8, 13, kNone, true));
    SetItem(27, FormatRequiredBlank(e->m_dPr[0], 8, 25));
    SetItem(28, FormatRequiredBlank(e->m_dPr[1], 8, 25));
    table.LayRow(*this);
  }
  LayBlock(kHaneFile, 1, close);
}
