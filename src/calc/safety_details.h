#pragma once
// The result details of one calculated case (CCalcSafetyRateDlg): the case
// information, the set and computed values of the normal and the seismic
// state, and the slice table as tab-separated text.  The case is
// recalculated here and left unchanged.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CCase;
class CConditionList;
class CSliceList;

namespace qv {

// Case information: name, active terrain, slip surface ("なし"), water
// level ("なし") and load ("あり"/"なし").
std::array<std::string, 5> CaseInfoTexts(const CCase& c, const CConditionList* list);

// A value cell of the details: the rounded value; "########" for a safety
// factor or restraint force out of range and for a missing value; "---"
// (centred) for a missing strength.
struct DetailCell {
  std::string text;
  bool centred = false;
};
DetailCell DetailValueCell(double v, int quantity);

struct DetailRow {
  std::string desc, symbol, unit;
  int quantity = 0;
  int decimals = 0;
  DetailCell normal, seismic;
};

// How the details slice the case: empty for its own slicing; an
// impounded-water level slices through its data (CreatePeculiarData).
// 0 sliced.
using DetailSlicer = std::function<int(CSliceList& slices, const CConditionList* site, CCase& c)>;

// The twelve rows of the values grid (the case recalculated with its own
// planned factors on its own slices).
std::vector<DetailRow> BuildDetailRows(CCase* c, CConditionList* list, const DetailSlicer& slice = {});

// The slices of the case after a calculation with its planned factors, as
// the copy button puts them on the clipboard: a header line and one line
// per slice, each ending in a line feed.
std::string SliceTableText(CCase* c, CConditionList* list, const DetailSlicer& slice = {});
// The same over slices already calculated.
std::string SliceTableText(const CCase* c, const CSliceList& slices);

}  // namespace qv
