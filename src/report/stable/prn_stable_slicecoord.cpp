// Print item "スライス座標一覧": one group of rows per boundary between two
// slices (x, ground, water and slip-surface elevation, the shape and
// strength of the section beginning there, its boring and centre of
// gravity), then one row per stratum boundary further down that side.
// Pages are portrait and hold at most 36 rows under their header.
#include "lib/engine/calc_driver.h"
#include "lib/engine/slice_list.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape.h"
#include "report/stable/prn_stable.h"

namespace {

// Block "0" opens a page. Blocks "4" and "1" carry the first row of a boundary and "2" its further
// rows. Block "3" closes the table, or "5" when a break falls before a boundary's first row.
constexpr const char* kTemplate = "SliceZahyo.hfm";
constexpr double kBlankHigh = 9e32;
// The single-row test is rows > 35 before laying, so a page takes 36 rows.
constexpr int kRowLimit = 35;

// Returns null outside 0 to 5, so test the result before building a string from it.
const char* StrengthText(int type) {
  switch (type) {
    case 0: return "逆算";
    case 1: return "逆算C=0";
    case 2: return "地層値";
    case 3: return "地層値C=0";
    case 4: return "指定1";
    case 5: return "指定2";
    default: return nullptr;
  }
}

// The side read for one boundary of the table.
struct Side {
  // Borrowed from the slice list; it must be set before PointCount or Point is called.
  const CSlice* slice = nullptr;
  bool right = false;

  int PointCount() const { return right ? slice->GetPointCountRight() : slice->GetPointCountLeft(); }
  CDPoint Point(int j) const { return right ? slice->GetPointRight(j) : slice->GetPointLeft(j); }
};

}  // namespace

// Also runs after a page break inside LaySliceCoordRows. It writes slots 12 to 14, so row slots
// filled before the break keep their values.
void CPrnStable::PrintSliceCoordHeader(const std::string& slipName) {
  CConditionList* list = Site();
  const CShape* terrain = m_pCase && list ? m_pCase->GetActiveShape(kKindTopograph, list) : nullptr;
  const CShape* water = m_pCase && list ? m_pCase->GetActiveShape(kKindWaterLevel, list) : nullptr;
  SetItem(12, terrain ? terrain->GetName() : std::string());
  if (m_nCalcType == 1 && m_nTansuiMode == 1) SetItem(13, "湛水標高");
  else SetItem(13, water ? water->GetName() : std::string());
  SetItem(14, slipName);
  LayBlock(kTemplate, 1, "0");
}

// The caller lays the first header, because LaySliceCoordRows lays one itself just after a page
// break.
void CPrnStable::PrintSliceCoordRows() {
  const qv::CaseCalculation* calc = Calculation();
  if (!calc) return;
  const CSliceList& slices = calc->Slices();
  const CShape* slip = SlipSurface();
  PrintSliceCoordHeader(slip ? slip->GetName() : std::string());
  std::vector<unsigned> heads;
  for (int i = 0; i < slices.GetSize(); ++i) heads.push_back(slices.IsGroupHead(i) ? 1u : 0u);
  LaySliceCoordRows(slices, heads, slip ? slip->GetName() : std::string());
}

// n slices have n + 1 boundaries: 0 to n - 1 are read on the left of slice i, the last on the
// right of slice n - 1.
void CPrnStable::LaySliceCoordRows(const CSliceList& slices, const std::vector<unsigned>& heads,
                                   const std::string& slipName) {
  const int n = slices.GetSize();
  const bool merge = (m_nCalcType == 5 || m_nCalcType == 6) && slices.m_bCrack;
  const int crackFirst = slices.m_nCrackFirst, crackLast = slices.m_nCrackLast;
  int rows = 0;
  auto pageBreak = [&](const char* closing) {
    LayBlock(kTemplate, 1, closing);
    NewPage(false);
    PrintSliceCoordHeader(slipName);
    rows = 0;
  };
  // A slice list without slices prints its header and an empty table.
  for (int i = 0; n > 0 && i <= n; ++i) {
    // With crack slices 2 to 4, boundaries 3 and 4 are passed over and the table goes from 2
    // straight to 5.
    if (merge && crackFirst < i && i <= crackLast) continue;
    Side side{slices.GetSlicePtr(i < n ? i : n - 1), i == n};
    if (i > 0 && i < n) {
      const CSlice* prev = slices.GetSlicePtr(i - 1);
      // The elevations then come from the previous slice's right side, while number, shape,
      // strength and boring still come from slice i.
      if (RoundValue(prev->GetTisoHtRight(prev->GetTisoCount() - 1), 3, false) == 0.0) side = {prev, true};
    }
    const CSlice& s = *side.slice;
    double waterL = qv::kNoValue, waterR = qv::kNoValue;
    s.GetWaterLev(&waterL, &waterR);
    double water = side.right ? waterR : waterL;
    const double base = side.right ? s.GetRightBottomY() : s.GetLeftBottomY();
    // Water at 4.0 with bottoms at 5.0 and 6.0 is dropped; with a bottom at 3.0 it stays.
    if (side.right && m_nCalcType == 1 && water < s.GetLeftBottomY() && water < s.GetRightBottomY())
      water = qv::kNoValue;
    SetItem(1, FormatRoundedBlank(side.right ? s.GetRightX() : s.GetLeftX(), 8, 33, kBlankHigh, true));
    SetItem(2, FormatRoundedBlank(side.Point(0).y, 8, 34, kBlankHigh, true));
    SetItem(3, FormatRoundedBlank(water, 8, 34, qv::kNoValue, true));
    SetItem(4, FormatRoundedBlank(base, 8, 34, kBlankHigh, true));
    if (i < n) {
      const CSlice& own = *slices.GetSlicePtr(i);
      // The crack slices share one number: with crack slices 2 to 4, slice 2 is number 3 and slice
      // 5 gets 5 + 1 - 2 = 4.
      const int number = merge && i > crackFirst ? i + 1 - (crackLast - crackFirst) : i + 1;
      const bool head = static_cast<std::size_t>(i) < heads.size() && heads[static_cast<std::size_t>(i)] != 0;
      SetItem(0, FormatValue(number, 4, 0, false));
      SetItem(5, head ? (own.m_bArc ? "円弧" : "直線") : " 〃 ");
      if (!head) SetItem(6, "  〃   ");
      else if (const char* text = StrengthText(own.m_nStrengthType)) SetItem(6, text);
      SetItem(8, own.GetBoringName());
      const CDPoint g = own.TotalJuushin(m_pCase, 0);
      SetItem(10, FormatRoundedBlank(g.x, 8, 33, kBlankHigh, true));
      SetItem(11, FormatRoundedBlank(g.y, 8, 34, kBlankHigh, true));
    } else {
      // No section begins at the last boundary; without clearing, its row would repeat the last
      // slice's data.
      for (int slot : {0, 5, 6, 8, 10, 11}) SetItem(slot, std::string());
    }
    // The stratum boundaries of this side: one row each, the first at the
    // water elevation passed over (the water row is slot 3's).
    const int points = side.PointCount();
    // A boundary without stratum rows would otherwise show the previous boundary's elevation.
    SetItem(7, std::string());
    // Keeps a boundary's rows together: with 5 points, 30 rows used still fit, but 31 start a new
    // page.
    if (rows + points > kRowLimit) pageBreak("5");
    int r = 0;
    bool waterSkipped = false;
    // Point 0 is the ground, already in slot 2.
    for (int j = 1; j < points; ++j) {
      const double y = side.Point(j).y;
      if (!waterSkipped && y == water) {
        waterSkipped = true;
        continue;
      }
      ++r;
      if (rows > kRowLimit) pageBreak(r == 1 ? "5" : "3");
      SetItem(7, FormatRoundedBlank(y, 8, 34, kBlankHigh, true));
      if (r == 1) {
        LayBlock(kTemplate, 0, "4");
        LayBlock(kTemplate, 1, "1");
      } else {
        LayBlock(kTemplate, 1, "2");
      }
      ++rows;
    }
    // The boundary still needs one row for its x and elevations, with slot 7 empty.
    if (r == 0) {
      if (rows > kRowLimit) pageBreak("5");
      LayBlock(kTemplate, 0, "4");
      LayBlock(kTemplate, 1, "1");
      ++rows;
    }
  }
  LayBlock(kTemplate, 1, "3");
}
