// The slice detail table ("スライス詳細集計表"): every slice split into its
// parts (a load row, one row per stratum part with its heights, area, unit
// weight and weight above or below the water line) and closed by its sum
// row.  With the Janbu crack merged, the slices of the crack range share
// one number and one sum row.  Pages hold 40 rows; a slice is kept on one
// page unless it has 40 parts or more.
#include "lib/engine/calc_driver.h"
#include "lib/engine/slice_list.h"
#include "lib/sitemodel/case.h"
#include "report/stable/prn_stable.h"

namespace {

constexpr const char* kTemplate = "SliceDetail.hfm";
constexpr int kRowsPerPage = 40;
// Three blanks and the full-width minus: a column without value.
constexpr const char* kDash = "   \xEF\xBC\x8D";

}  // namespace

void CPrnStable::PrintSliceDetailRows() {
  if (const qv::CaseCalculation* calc = Calculation()) LaySliceDetailRows(calc->Slices());
}

void CPrnStable::LaySliceDetailRows(const CSliceList& slices) {
  const bool merge = (m_nCalcType == 5 || m_nCalcType == 6) && slices.m_bCrack;
  const int crackFirst = slices.m_nCrackFirst, crackLast = slices.m_nCrackLast;
  int rows = 0, loads = 0;
  auto header = [&] {
    SetItem(9, m_strUnit);
    LayBlock(kTemplate, 1, "1");
  };
  header();
  // The sums of the crack range's one sum row.
  double rangeLeft = 0, rangeRight = 0, rangeWidth = 0, rangeArea = 0, rangeWeight = 0;
  for (int i = 0; i < slices.GetSize(); ++i) {
    const CSlice& s = *slices.GetSlicePtr(i);
    const bool inRange = merge && crackFirst <= i && i <= crackLast;
    const int number = inRange ? crackFirst + 1 : merge && i > crackFirst ? i + 1 - (crackLast - crackFirst) : i + 1;
    if (merge) {
      if (i == crackFirst) {
        rangeLeft = s.GetDepthLeft();
        rangeWidth = rangeArea = rangeWeight = 0.0;
      }
      if (i == crackLast) rangeRight = s.GetDepthRight();
      rangeWidth += s.GetWidth();
      rangeArea += s.GetArea(-1);
      rangeWeight += s.GetWeight(-1);
    }
    // The slice's engine has chord bases: no arc part below the strata.
    const int p = s.GetPartCount();
    const bool load = s.GetWeightExtract() > 0.0;
    const int m = p - (load ? 1 : 0);
    // The middle row of the slice's rows with its sum row (the upper of the
    // two middle rows for an even count); parts count from -1, the load.
    const int numberPart = m % 2 == 0 ? m / 2 : (m - 1) / 2;
    const bool showNumber = !inRange || i == crackFirst;
    const bool sumRow = !inRange || i == crackLast;
    bool numbered = false;
    for (int k = load ? -1 : 0; k <= p; ++k) {
      const bool isSum = k == p;
      if (isSum && !sumRow) break;
      const bool firstRow = k == (load ? -1 : 0);
      if (k == -1) {
        SetItemPair(1, 2, "荷重", kDash);
        SetItemPair(3, 4, kDash, kDash);
        SetItem(5, kDash);
        SetItem(6, FormatValueBlank(s.GetLoad(), 8, 3, qv::kNoValue, false));
        SetItem(7, FormatValue(s.GetWeightExtract(), 8, 32, true));
        SetItemPair(8, 10, "", "");
      } else if (!isSum) {
        const CSlice::Part& part = *s.GetPart(k);
        SetItem(1, s.IsHang(k) ? "ｵｰﾊﾞｰﾊﾝｸﾞ" : part.name);
        SetItem(2, FormatValue(part.heightLeft, 8, 19, true));
        SetItem(3, FormatValue(part.heightRight, 8, 20, true));
        SetItem(4, FormatValue(part.area, 9, 1, true));
        SetItem(5, kDash);
        SetItem(6, FormatValueBlank(part.gamma, 8, 15, qv::kNoValue, true));
        SetItem(7, FormatValueBlank(part.weight, 8, 32, qv::kNoValue, true));
        if (s.IsHang(k))
          SetItemPair(8, 10, "", "");
        else
          SetItemPair(8, 10, part.moist ? "水位線より上" : "水位線より下", part.soilName);
      } else {
        const bool range = inRange;
        SetItem(1, "集計");
        SetItem(2, FormatValue(range ? rangeLeft : s.GetDepthLeft(), 8, 19, true));
        SetItem(3, FormatValue(range ? rangeRight : s.GetDepthRight(), 8, 20, true));
        SetItem(4, FormatValue(range ? rangeArea : s.GetArea(-1), 9, 1, true));
        SetItem(5, FormatValue(range ? rangeWidth : s.GetWidth(), 8, 5, true));
        SetItem(6, kDash);
        SetItem(7, FormatValue(range ? rangeWeight : s.GetWeight(-1), 8, 32, true));
        SetItemPair(8, 10, "", "");
      }
      const bool numberRow = k == numberPart && showNumber && !numbered;
      SetItem(0, numberRow ? FormatValue(number, 3, 0, false) : std::string());
      numbered = numbered || numberRow;

      if (rows > kRowsPerPage || (p < kRowsPerPage && firstRow && rows + p > kRowsPerPage)) {
        LayBlock(kTemplate, 1, "6");
        if (loads > 0) LayBlock(kTemplate, 1, "7");
        NewPage(false);
        header();
        rows = loads = 0;
      }
      if (m % 2 != 0 && rows < kRowsPerPage) {
        LayBlock(kTemplate, 0, "3");
        SetItem(0, "");
      }
      if (isSum) LayBlock(kTemplate, 1, "5");
      if (rows == kRowsPerPage && !numbered && showNumber) {
        SetItem(0, FormatValue(number, 3, 0, false));
        numbered = true;
      }
      LayBlock(kTemplate, 1, "2");
      ++rows;
      if (k == -1) ++loads;
      if (isSum) {
        LayBlock(kTemplate, 1, "4");
        ++rows;
      }
    }
  }
  LayBlock(kTemplate, 1, "6");
  if (loads > 0) LayBlock(kTemplate, 1, "7");
}
