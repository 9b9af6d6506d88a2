#pragma once
// The geology reference dialog ("土質定数の設定") without its window: the
// reference records in a grid that the user edits and picks a row from.
// Spare empty rows below the records take new ones; rows left wholly empty
// are dropped when the grid is read.

#include <optional>
#include <vector>

#include "input/geology_array.h"

namespace qv {

class SheetCore;

class GeologyList {
 public:
  enum Column : int { kColName = 1, kColGammaT, kColGammaSat, kColPhi, kColC, kColCount = kColC };
  static constexpr int kSpareRows = 20;

  explicit GeologyList(SheetCore& core);

  // The records into the grid, with the captions of the unit system.
  void Init(const std::vector<CGeologyData>& items, bool siUnits);
  // The grid's records, empty rows left out.
  std::vector<CGeologyData> Read() const;
  // The record of the cursor's row, when that row holds one.
  std::optional<CGeologyData> Chosen() const;

 private:
  CGeologyData ReadRow(int row) const;
  SheetCore& m_core;
};

}  // namespace qv
