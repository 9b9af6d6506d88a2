#pragma once
// The boring dialog's grid without its window: one row per boring of the
// site (hole number, drilling depth, X, collar elevation, water-level and
// slip-surface depths, ten stratum depths), rows added and deleted by the
// dialog's buttons, and the site's whole boring list replaced by the rows
// on OK.

#include <optional>
#include <vector>

#include "lib/sitemodel/shape_kinds.h"

class CShapeArray;

namespace qv {

class SheetCore;

inline constexpr int kBoringCols = 16;

class BoringGrid {
 public:
  explicit BoringGrid(SheetCore& core);
  BoringGrid(const BoringGrid&) = delete;
  BoringGrid& operator=(const BoringGrid&) = delete;

  // One row per boring of the array (one empty row when it has none).
  void Load(const CShapeArray* borings);
  int Rows() const { return static_cast<int>(loaded_.size()); }
  // "追加": an empty row after the active row, which becomes active (column 1).
  void AddRow();
  // "削除": deletes the active row when there is one.
  void DeleteRow();
  // OK: the array gets one boring per row, in order (an empty row too).
  void Store(CShapeArray* borings) const;

 private:
  void Format();
  double Value(int col, int row, double shown) const;
  SheetCore& core_;
  // The boring each row was loaded from (none for an added row): a value
  // left as shown keeps all its digits, not only the three on screen.
  std::vector<std::optional<CSpBoring>> loaded_;
};

}  // namespace qv
