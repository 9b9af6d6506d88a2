// The slice detail table ("スライス詳細集計表"): every slice split into its
// parts (a load row, one row per stratum part with its heights, area, unit
// weight and weight above or below the water line) and closed by its sum
// row.  With the Janbu crack merged, the slices of the crack range share
// one number and one sum row.  Pages hold 40 rows; a slice is kept on one
// page unless it has 40 parts or more.
#include "calc/case_sums.h"
#include "lib/engine/calc_driver.h"
#include "lib/engine/slice_list.h"
#include "lib/sitemodel/case.h"
#include "report/stable/prn_stable.h"

namespace {

constexpr const char* kTemplate = "SliceDetail.hfm";
constexpr int kRowsPerPage = 40;
// Three blanks and the full-width minus: a column without value.
constexpr const char* kDash = "   \xEF\xBC\x8D";

// One slice of the table: its number, whether its number and its sum row
// are printed, and the crack range's sums when its sum row closes the range.
struct DetailSlice {
  const CSlice& s;
  int number;
  bool showNumber, sumRow;
  const qv::CrackRangeSum* range;
};

// Lays the rows of the slices on pages of 40 rows.
class DetailRows {
 public:
  explicit DetailRows(CPrnStable& r) : m_r(r) {}
  void Header() {
    m_r.SetItem(9, m_r.m_strUnit);
    m_r.LayBlock(kTemplate, 1, "1");
  }
  void Slice(const DetailSlice& d);
  void Close() {
    m_r.LayBlock(kTemplate, 1, "6");
    if (m_loads > 0) m_r.LayBlock(kTemplate, 1, "7");
  }

 private:
  void SetLoadRow(const CSlice& s);
  void SetPartRow(const CSlice& s, int k);
  void SetSumRow(const DetailSlice& d);
  // Lays row k of a slice of p parts (m without the load), breaking the
  // page where the slice would not fit.
  void LayRow(const DetailSlice& d, int k, int p, int m, bool& numbered);

  CPrnStable& m_r;
  int m_rows = 0, m_loads = 0;
};

void DetailRows::Slice(const DetailSlice& d) {
  // The slice's engine has chord bases: no arc part below the strata.
  const int p = d.s.GetPartCount();
  const bool load = d.s.GetWeightExtract() > 0.0;
  const int m = p - (load ? 1 : 0);
  // The middle row of the slice's rows with its sum row (the upper of the
  // two middle rows for an even count); parts count from -1, the load.
  const int numberPart = m % 2 == 0 ? m / 2 : (m - 1) / 2;
  bool numbered = false;
  for (int k = load ? -1 : 0; k <= p; ++k) {
    const bool isSum = k == p;
    if (isSum && !d.sumRow) break;
    if (k == -1) SetLoadRow(d.s);
    else if (!isSum) SetPartRow(d.s, k);
    else SetSumRow(d);
    const bool numberRow = k == numberPart && d.showNumber && !numbered;
    m_r.SetItem(0, numberRow ? CPrnKLV::FormatValue(d.number, 3, 0, false) : std::string());
    numbered = numbered || numberRow;
    LayRow(d, k, p, m, numbered);
  }
}

void DetailRows::SetLoadRow(const CSlice& s) {
  m_r.SetItemPair(1, 2, "荷重", kDash);
  m_r.SetItemPair(3, 4, kDash, kDash);
  m_r.SetItem(5, kDash);
  m_r.SetItem(6, CPrnKLV::FormatValueBlank(s.GetLoad(), 8, 3, qv::kNoValue, false));
  m_r.SetItem(7, CPrnKLV::FormatValue(s.GetWeightExtract(), 8, 32, true));
  m_r.SetItemPair(8, 10, "", "");
}

void DetailRows::SetPartRow(const CSlice& s, int k) {
  const CSlice::Part& part = *s.GetPart(k);
  m_r.SetItem(1, s.IsHang(k) ? "ｵｰﾊﾞｰﾊﾝｸﾞ" : part.name);
  m_r.SetItem(2, CPrnKLV::FormatValue(part.heightLeft, 8, 19, true));
  m_r.SetItem(3, CPrnKLV::FormatValue(part.heightRight, 8, 20, true));
  m_r.SetItem(4, CPrnKLV::FormatValue(part.area, 9, 1, true));
  m_r.SetItem(5, kDash);
  m_r.SetItem(6, CPrnKLV::FormatValueBlank(part.gamma, 8, 15, qv::kNoValue, true));
  m_r.SetItem(7, CPrnKLV::FormatValueBlank(part.weight, 8, 32, qv::kNoValue, true));
  if (s.IsHang(k)) m_r.SetItemPair(8, 10, "", "");
  else m_r.SetItemPair(8, 10, part.moist ? "水位線より上" : "水位線より下", part.soilName);
}

void DetailRows::SetSumRow(const DetailSlice& d) {
  const CSlice& s = d.s;
  const qv::CrackRangeSum* range = d.range;
  m_r.SetItem(1, "集計");
  m_r.SetItem(2, CPrnKLV::FormatValue(range ? range->left : s.GetDepthLeft(), 8, 19, true));
  m_r.SetItem(3, CPrnKLV::FormatValue(range ? range->right : s.GetDepthRight(), 8, 20, true));
  m_r.SetItem(4, CPrnKLV::FormatValue(range ? range->area : s.GetArea(-1), 9, 1, true));
  m_r.SetItem(5, CPrnKLV::FormatValue(range ? range->width : s.GetWidth(), 8, 5, true));
  m_r.SetItem(6, kDash);
  m_r.SetItem(7, CPrnKLV::FormatValue(range ? range->weight : s.GetWeight(-1), 8, 32, true));
  m_r.SetItemPair(8, 10, "", "");
}

void DetailRows::LayRow(const DetailSlice& d, int k, int p, int m, bool& numbered) {
  const bool isSum = k == p;
  const bool firstRow = k == (d.s.GetWeightExtract() > 0.0 ? -1 : 0);
  if (m_rows > kRowsPerPage || (p < kRowsPerPage && firstRow && m_rows + p > kRowsPerPage)) {
    Close();
    m_r.NewPage(false);
    Header();
    m_rows = m_loads = 0;
  }
  if (m % 2 != 0 && m_rows < kRowsPerPage) {
    m_r.LayBlock(kTemplate, 0, "3");
    m_r.SetItem(0, "");
  }
  if (isSum) m_r.LayBlock(kTemplate, 1, "5");
  if (m_rows == kRowsPerPage && !numbered && d.showNumber) {
    m_r.SetItem(0, CPrnKLV::FormatValue(d.number, 3, 0, false));
    numbered = true;
  }
  m_r.LayBlock(kTemplate, 1, "2");
  ++m_rows;
  if (k == -1) ++m_loads;
  if (isSum) {
    m_r.LayBlock(kTemplate, 1, "4");
    ++m_rows;
  }
}

}  // namespace

void CPrnStable::PrintSliceDetailRows() {
  if (const qv::CaseCalculation* calc = Calculation()) LaySliceDetailRows(calc->Slices(), calc->Sums().crack);
}

void CPrnStable::LaySliceDetailRows(const CSliceList& slices, const qv::CrackRangeSum& crack) {
  const bool merge = (m_nCalcType == 5 || m_nCalcType == 6) && slices.m_bCrack;
  const int crackFirst = slices.m_nCrackFirst, crackLast = slices.m_nCrackLast;
  DetailRows rows(*this);
  rows.Header();
  for (int i = 0; i < slices.GetSize(); ++i) {
    const bool inRange = merge && crackFirst <= i && i <= crackLast;
    const int number = inRange                   ? crackFirst + 1
                       : merge && i > crackFirst ? i + 1 - (crackLast - crackFirst)
                                                 : i + 1;
    const bool showNumber = !inRange || i == crackFirst;
    const bool sumRow = !inRange || i == crackLast;
    rows.Slice({*slices.GetSlicePtr(i), number, showNumber, sumRow, inRange ? &crack : nullptr});
  }
  rows.Close();
}
