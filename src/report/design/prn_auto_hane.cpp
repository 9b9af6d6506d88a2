// CPrnAutoHane: the uplift report (see prn_auto_hane.h).

#include "report/design/prn_auto_hane.h"

#include "lib/planning/taisakukou.h"
#include "lib/planning/uplift/uplift_state.h"
#include "report/base/report_view.h"
#include "report/stable/prn_input_rows.h"

namespace {

constexpr const char* kFile = "Haneage.hfm";
constexpr double kNone = qv::kNoValue;

}  // namespace

CPrnAutoHane::CPrnAutoHane() { InitUnit(); }
CPrnAutoHane::~CPrnAutoHane() = default;

// Points into the countermeasure object's own record; null without a view or that object, which
// each caller tests.
const CHaneageData* CPrnAutoHane::Data() const {
  CTaisakukou* t = m_pView ? m_pView->GetTaisakukou() : nullptr;
  return t ? &Uplift(*t).m_haneage : nullptr;
}

// m_nCalcMode is copied before printing starts, since the later steps choose their block, slots
// and rows by the member.
void CPrnAutoHane::PrintAll() {
  const CHaneageData* d = Data();
  if (!d) return;
  m_pCase = d->m_pCase;
  m_nOption = m_pCase ? m_pCase->m_bQuake : 0;
  m_nCalcMode = d->m_nCalcMode;
  PrintCaseMemo(false);
  m_strTitle = "はね上げ計算";
  PrintChapterTitle(false);
  PrintConditions();
  PrintLineGap(2);
  PrintResult();
}

void CPrnAutoHane::PrintConditions() {
  PrintConditionHeading();
  PrintAutoCaseHeader();
  SetConditionItems();
  LayBlock(kFile, 1, m_nCalcMode == 2 ? "7" : "0");
}

void CPrnAutoHane::SetConditionItems() {
  const CHaneageData* d = Data();
  SetItem(9, m_strUnit);
  // The mode indexes kModes and the record's arrays below, so a mode outside 0 to 2 ends here with
  // just the unit label set.
  if (!d || m_nCalcMode < 0 || m_nCalcMode > 2) return;
  const int mode = m_nCalcMode;
  static const char* const kModes[3] = {"標高変化", "水平距離変化", "はね上げ角度変化"};
  SetItem(0, kModes[mode]);
  // Mode 2 has a setting of its own; m_nDirection is read only for modes 0 and 1.
  const int word = mode == 2 ? d->m_nAngleWord : d->m_nDirection[mode];
  if (mode < 2) SetItem(1, CHaneageData::IsTangent(word) ? "接線" : "水平");
  // The angle of the first row when the angle is given (from the horizontal
  // or from the tangent), else the formula.
  if (CHaneageData::IsAngleGiven(word)) {
    const auto& rows = d->m_rows[mode];
    const double a = !rows.empty() && rows.front() ? rows.front()->m_dAngle : kNone;
    SetItem(2, FormatRoundedBlank(a, 8, 3, kNone, false));
  } else {
    SetItem(2, "45-(地層φ/2)");
  }
  double c = kNone, phi = kNone;
  if (mode == 0) d->GetStrength0(c, phi);
  else d->GetStrength12(c, phi);
  SetItem(3, FormatRoundedBlank(c, 8, 3, kNone, true));
  SetItem(4, FormatRoundedBlank(phi, 8, 10, kNone, true));
  // A missing phi is passed on as the sentinel in place of a tangent, so slots 4 and 5 are both
  // treated as blank.
  SetItem(5, FormatRoundedBlank(qv::isvalids(phi) ? TanDeg(phi) : kNone, 8, 11, kNone, true));
  // Has to follow the three SetItem calls, as it overwrites their slots. Both c and phi must be
  // missing; with one of them given, the formatted values stay.
  if (d->m_nStrengthSource[mode] == 0 && !qv::isvalids(c) && !qv::isvalids(phi))
    for (int slot : {3, 4, 5}) SetItem(slot, "  地層値");
  for (int i = 0; i < 3; ++i) {
    const double v = d->m_dRange[mode][i];
    // For the angles of mode 2 the 3 is a number of decimals, whereas the 3 used for c in slot 3
    // is a unit kind.
    SetItem(6 + i, mode == 2 ? FormatRoundedBlank(v, 8, 3, kNone, false)
                             : FormatRoundedBlank(v, 8, mode == 0 ? 34 : 33, kNone, true));
  }
  if (mode == 2) {
    SetItem(18, FormatRoundedBlank(d->m_dPointX, 8, 33, kNone, true));
    SetItem(19, FormatRoundedBlank(d->m_dPointY, 8, 34, kNone, true));
  }
}

void CPrnAutoHane::PrintResult() {
  PrintResultHeading();
  const int o = m_nOption;
  // Option 0 gives blocks 1, 2, 3 and option 1 gives 4, 5, 6. The option has to stay 0 or 1: a 2
  // would reach block 7, the conditions of mode 2.
  const std::string head = std::to_string(3 * o + 1), row = std::to_string(3 * o + 2),
                    close = std::to_string(3 * o + 3);
  const CHaneageData* d = Data();
  // Without a record or with an unknown mode the pointer is null and n is 0; the head and closing
  // blocks are still laid.
  const auto* rows = d && m_nCalcMode >= 0 && m_nCalcMode <= 2 ? &d->m_rows[m_nCalcMode] : nullptr;
  const int n = rows ? static_cast<int>(rows->size()) : 0;
  // 24 rows on the first page, 36 on the further ones.
  qv::report::CountedTable table{kFile, head, row, close, 35, 35 - 23};
  SetItem(9, m_strUnit);
  LayBlock(kFile, 1, head);
  for (int i = 0; i < n; ++i) {
    SetItem(10, FormatValue(i + 1, 4, 0, false));
    const CHaneageRow* e = (*rows)[static_cast<std::size_t>(i)].get();
    // A null record is left out, but the rows after it keep the number of their own index.
    if (!e) continue;
    SetItem(11, FormatRoundedBlank(e->m_dX, 8, 33, kNone, true));
    SetItem(14, FormatRoundedBlank(e->m_dY, 8, 34, kNone, true));
    SetItem(15, FormatRoundedBlank(e->m_dAngle, 8, 3, kNone, false));
    SetItem(12, FormatValueBlank(e->m_dFsN, 8, 13, kNone, true));
    SetItem(13, FormatRequiredBlank(e->m_dPrN, 9, 25));
    SetItem(16, FormatValueBlank(e->m_dFsE, 8, 13, kNone, true));
    SetItem(17, FormatRequiredBlank(e->m_dPrE, 9, 25));
    table.LayRow(*this);
  }
  LayBlock(kFile, 1, close);
}
