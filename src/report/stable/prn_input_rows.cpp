// Rows shared by the stability report's input sections and the input-data
// report.
#include "report/stable/prn_input_rows.h"

#include <array>

#include "lib/sitemodel/case.h"
#include "lib/sitemodel/shape_kinds.h"
#include "report/base/prn_klv.h"

namespace qv::report {

// Turns loads, borings and strata into slot texts on the report passed in, so that two reports
// print the same rows. SetLoadRow, SetBoringColumns and SetStratumRow fill slots and leave the
// laying to the caller, whereas LayBoringDepthRows, LayWaterUnitWeight and CountedTable lay blocks
// themselves. No-values are formatted as blanks, and a strength code outside the table gives an
// empty text.
std::string StrengthTypeText(int code) {
  static const std::array<const char*, 6> texts = {"逆算",      "逆算C=0", "地層値",
                                                   "地層値C=0", "指定1",   "指定2"};
  return code >= 0 && code < static_cast<int>(texts.size()) ? texts[static_cast<std::size_t>(code)] : "";
}

void SetLoadRow(CPrnKLV& r, const CSpOverLoad& load, bool qThreeDecimals) {
  r.SetItem(0, load.GetName());
  r.SetItem(1, CPrnKLV::FormatRoundedBlank(load.m_dXStart, 8, 33, qv::kNoValue, true));
  r.SetItem(2, CPrnKLV::FormatRoundedBlank(load.m_dXEnd, 8, 33, qv::kNoValue, true));
  r.SetItem(3, qThreeDecimals ? CPrnKLV::FormatRoundedBlank(load.m_dLoad, 8, 3, qv::kNoValue, false)
                              : CPrnKLV::FormatRoundedBlank(load.m_dLoad, 8, 33, qv::kNoValue, true));
}

void SetBoringColumns(CPrnKLV& r, const CSpBoring& b) {
  r.SetItem(0, b.GetName());
  r.SetItem(1, CPrnKLV::FormatRoundedBlank(b.m_dX, 8, 33, qv::kNoValue, true));
  r.SetItem(2, CPrnKLV::FormatRoundedBlank(b.m_dValues[0], 8, 34, qv::kNoValue, true));
  r.SetItem(3, CPrnKLV::FormatRoundedBlank(b.m_dDepth, 8, 34, qv::kNoValue, true));
  // Empties the depth cells so that the last entry of the previous boring does not show in the row
  // of a boring without entries.
  r.SetItem(4, "");
  r.SetItem(5, "");
}

std::vector<BoringDepth> BoringDepths(const CSpBoring& b) {
  std::vector<BoringDepth> out;
  for (int i = 1; i < CSpBoring::kValueCount; ++i) {
    const double d = b.m_dValues[static_cast<std::size_t>(i)];
    if (qv::IsNoValue(d)) continue;
    // The label follows the index, not the place in the output: indexes 3 and 5 give 地層1 and 地層3
    // even when index 4 is empty and left out.
    std::string label = i == 1 ? "水位" : i == 2 ? "すべり面" : "地層" + std::to_string(i - 2);
    out.push_back({CPrnKLV::FormatRoundedBlank(d, 8, 34, qv::kNoValue, true), std::move(label)});
  }
  return out;
}

int LayBoringDepthRows(CPrnKLV& r, const CSpBoring& b, const std::function<void()>& beforeRow,
                       const std::function<void()>& afterRow) {
  SetBoringColumns(r, b);
  int k = 0;
  for (const BoringDepth& d : BoringDepths(b)) {
    r.SetItem(4, d.depth);
    r.SetItem(5, d.label);
    beforeRow();
    // The first entry takes block "1" and later ones "2", also when a page break falls between
    // them. The same counter becomes the number of rows returned.
    r.LayBlock("InpBoring.hfm", 1, k++ == 0 ? "1" : "2");
    afterRow();
  }
  return k;
}

void CountedTable::LayRow(CPrnKLV& r) {
  // With limit 35 and count starting at 0, rows go down at counts 0 to 35, which makes 36, and the
  // 37th breaks the page. The first head and the last end block are left to the caller, who may
  // also start count above 0 for a table lower on the page.
  if (count > limit) {
    r.LayBlock(file, 1, end);
    r.NewPage(false);
    r.LayBlock(file, 1, head);
    count = 0;
  }
  r.LayBlock(file, 1, row);
  ++count;
}

void SetStratumRow(CPrnKLV& r, int number, const StratumValues& v) {
  r.SetItem(0, CPrnKLV::FormatValue(number, 5, 0, false));
  r.SetItem(1, v.name);
  r.SetItem(2, v.soil);
  r.SetItem(3, CPrnKLV::FormatValueBlank(v.gammaT, 7, 16, qv::kNoValue, true));
  r.SetItem(4, CPrnKLV::FormatValueBlank(v.gammaSat, 7, 15, qv::kNoValue, true));
  r.SetItem(5, CPrnKLV::FormatValueBlank(v.c, 7, 3, qv::kNoValue, true));
  r.SetItem(6, CPrnKLV::FormatRoundedBlank(v.phi, 7, 10, qv::kNoValue, true));
  // The tangent is derived here from phi, so StratumValues does not carry it.
  r.SetItem(7, CPrnKLV::FormatValueBlank(CPrnKLV::TanDeg(v.phi), 8, 11, qv::kNoValue, true));
}

void LayWaterUnitWeight(CPrnKLV& r) {
  // The value comes from a static call on CCase, so a report without a case can print it too.
  r.SetItem(9, CPrnKLV::FormatValueBlank(CCase::GetGanmaW(), 6, 38, qv::kNoValue, true));
  r.LayBlock("InpTisou.hfm", 1, "7");
}

}  // namespace qv::report
