// CPrnAutoRoad: the road cut-and-fill report (see prn_auto_road.h).

#include "report/design/prn_auto_road.h"

#include "lib/planning/taisakukou.h"
#include "lib/planning/road/road_state.h"
#include "report/base/report_view.h"
#include "report/stable/prn_input_rows.h"

namespace {

constexpr const char* kFile = "RoadCut.hfm";
constexpr double kNone = qv::kNoValue;

}  // namespace

CPrnAutoRoad::CPrnAutoRoad() { InitUnit(); }
CPrnAutoRoad::~CPrnAutoRoad() = default;

const CKiriMoriData* CPrnAutoRoad::Data() const {
  CTaisakukou* t = m_pView ? m_pView->GetTaisakukou() : nullptr;
  return t ? &Road(*t).m_kiriMori : nullptr;
}

// NewPage gives the result table a page of its own, so PrintResult passes CountedTable no value
// for a shortened first page.
void CPrnAutoRoad::PrintAll() {
  const CKiriMoriData* d = Data();
  if (!d) return;
  m_pCase = d->m_pCase;
  m_nOption = m_pCase ? m_pCase->m_bQuake : 0;
  m_nMethod = d->m_nMethod;
  PrintCaseMemo(false);
  m_strTitle = "道路切り盛り工計算";
  PrintChapterTitle(false);
  PrintCondition();
  NewPage(false);
  PrintResult();
}

// Slots are filled right before the block that prints them, because LayBlock copies them at once.
// Block "0" is laid twice from the same slots, left side first; filling both sides before laying
// would print the right side twice.
void CPrnAutoRoad::PrintCondition() {
  PrintConditionHeading();
  PrintAutoCaseHeader();
  LayBlock(kFile, 1, "9");
  for (int side = 0; side < 2; ++side) {
    PrintSideSlopes(side);
    LayBlock(kFile, 1, "0");
  }
  PrintLineGap(2);
  PrintRoadCentre();
  LayBlock(kFile, 1, "1");
  PrintLineGap(2);
  // Sets the slip texts again after the side blocks, since the wording for toe code 3 differs
  // here, and adds the unit label.
  SetSlipItems(false);
  LayBlock(kFile, 1, "8");
}

void CPrnAutoRoad::SetSlipItems(bool sideBlock) {
  const CKiriMoriData* d = Data();
  if (!sideBlock) SetItem(56, m_strUnit);
  if (!d) return;
  static const char* const kToe[4] = {"末端すべり面を延長", "水平からの角度指定", "水平からの角度",
                                      "すべり面からの角度"};
  static const char* const kHead[2] = {"頭部すべり面を延長", "水平からの角度指定"};
  if (d->m_nToe >= 0 && d->m_nToe <= 3)
    SetItem(59, sideBlock && d->m_nToe == 3 ? "すべり面末端からの角度" : kToe[d->m_nToe]);
  // A code outside the table leaves the slot as it was instead of indexing past the array.
  if (d->m_nHead == 0 || d->m_nHead == 1) SetItem(60, kHead[d->m_nHead]);
  double c = kNone, phi = kNone;
  d->GetMattanKyoudo(c, phi);
  SetItem(61, FormatValueBlank(phi, 8, 10, kNone, true));
  SetItem(62, FormatValueBlank(TanDeg(phi), 8, 11, kNone, true));
  SetItem(63, FormatValueBlank(c, 8, 3, kNone, true));
  // Reuses c and phi, so slots 61 to 63 must be filled before this call.
  d->GetToubuKyoudo(c, phi);
  SetItem(64, FormatValueBlank(phi, 8, 10, kNone, true));
  SetItem(65, FormatValueBlank(TanDeg(phi), 8, 11, kNone, true));
  SetItem(66, FormatValueBlank(c, 8, 3, kNone, true));
}

void CPrnAutoRoad::PrintSideSlopes(int side) {
  const CKiriMoriData* d = Data();
  SetItem(0, side == 0 ? "左側" : "右側");
  if (!d) return;
  for (int j = 0; j < 6; ++j) {
    // The left side reads records 0 to 2 and 6 to 8, the right side 3 to 5 and 9 to 11. Example:
    // side 1 with j = 4 reads record 6 + 3 + 4 - 3 = 10 and fills slots 25 to 30.
    const int record = j < 3 ? side * 3 + j : 6 + side * 3 + j - 3;
    const CKiriMoriSlope& s = d->m_slopes[record];
    SetItem(6 * j + 1, "1:" + FormatValueBlank(s.m_dN, 6, 4, kNone, false));
    SetItem(6 * j + 2, FormatValueBlank(s.m_dHeight, 8, 34, kNone, true));
    SetItem(6 * j + 3, FormatValueBlank(s.m_dWidth, 8, 33, kNone, true));
    SetItem(6 * j + 4, FormatValueBlank(s.m_dRatio, 8, 4, kNone, false));
    SetItem(6 * j + 5, FormatValueBlank(s.m_nCount, 4, 0, kNone, false));
    SetItem(6 * j + 6, s.m_nDirection == 0 ? "上方向" : "下方向");
  }
  SetSlipItems(true);
}

// The method indexes m_centre, so a value other than 0 or 1 returns first and leaves slots 37 to
// 46 unchanged.
void CPrnAutoRoad::PrintRoadCentre() {
  const CKiriMoriData* d = Data();
  if (!d || (m_nMethod != 0 && m_nMethod != 1)) return;
  const CKiriMoriCentre& c = d->m_centre[m_nMethod];
  SetItem(37, FormatValueBlank(c.m_dLength[0], 8, 33, kNone, true));
  SetItem(38, FormatValueBlank(c.m_dRatio[0], 8, 4, kNone, false));
  SetItem(39, FormatValueBlank(c.m_dLength[1], 8, 33, kNone, true));
  SetItem(40, FormatValueBlank(c.m_dRatio[1], 8, 4, kNone, false));
  SetItem(41, FormatValueBlank(c.m_dFixed, 8, 34, kNone, true));
  // Method 0 varies the position of the road centre and method 1 its elevation, so the unit kind
  // of the range follows the method.
  const int kind = m_nMethod == 0 ? 33 : 34;
  for (int i = 0; i < 3; ++i) SetItem(42 + i, FormatValueBlank(c.m_dRange[i], 8, kind, kNone, true));
  // Slot 45 names the quantity held fixed and slot 46 the one varied, so the two swap with the
  // method.
  SetItem(45, m_nMethod == 0 ? "標高" : "位置");
  SetItem(46, m_nMethod == 0 ? "道路センター位置変化" : "道路センター標高変化");
}

void CPrnAutoRoad::PrintResult() {
  PrintResultHeading();
  const int s = m_nOption;
  // Option 0 gives blocks 2, 3, 4 and option 1 gives 5, 6, 7. The option has to stay 0 or 1: a 2
  // would start at 8, the slip block of the conditions.
  const std::string head = std::to_string(3 * s + 2), row = std::to_string(3 * s + 3),
                    foot = std::to_string(3 * s + 4);
  const CKiriMoriData* d = Data();
  if (!d || (m_nMethod != 0 && m_nMethod != 1)) return;
  const auto& rows = d->m_rows[m_nMethod];
  SetItem(55, m_nMethod == 0 ? "センター距離" : "センター標高");
  // Without rows only the heading is printed, unlike the uplift report, which still lays its head
  // and closing blocks.
  if (rows.empty()) return;
  // The rows write slots 47 to 54, 57, 58, 81 and 82, so the heading texts in 55 and 56 last
  // through the loop.
  SetItem(56, m_strUnit);
  LayBlock(kFile, 1, head);
  qv::report::CountedTable table{kFile, head, row, foot, 35};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SetItem(47, FormatValue(static_cast<double>(i + 1), 4, 0, false));
    const CKiriMoriRow* r = rows[i].get();
    // A null record lays no row, yet the next row still shows its own index plus one.
    if (!r) continue;
    SetItem(48, m_nMethod == 0 ? FormatRoundedBlank(r->m_dCentreX, 8, 33, kNone, true)
                               : FormatRoundedBlank(r->m_dCentreY, 8, 34, kNone, true));
    SetItem(49, FormatRoundedBlank(r->m_dX1, 8, 33, kNone, true));
    SetItem(50, FormatRoundedBlank(r->m_dY1, 8, 34, kNone, true));
    SetItem(51, FormatRoundedBlank(r->m_dX2, 8, 33, kNone, true));
    SetItem(52, FormatRoundedBlank(r->m_dY2, 8, 34, kNone, true));
    SetItem(53, FormatValueBlank(r->m_dFsN, 8, 13, kNone, true));
    SetItem(54, FormatRequiredBlank(r->m_dPrN, 9, 25));
    SetItem(57, FormatValueBlank(r->m_dFsE, 8, 13, kNone, true));
    SetItem(58, FormatRequiredBlank(r->m_dPrE, 9, 25));
    SetItem(81, FormatValueBlank(r->m_dCut, 10, 33, kNone, true));
    SetItem(82, FormatValueBlank(r->m_dFill, 10, 33, kNone, true));
    table.LayRow(*this);
  }
  LayBlock(kFile, 1, foot);
}
