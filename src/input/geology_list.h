#pragma once
// The geology reference dialog ("土質定数の設定") without its window: the
// reference records in a grid that the user edits and picks a row from.
// Spare empty rows below the records take new ones; rows left wholly empty
// are dropped when the grid is read.

#include <optional>
#include <string>
#include <vector>

#include "input/geology_array.h"

namespace qv {

class SheetCore;

class GeologyList {
 public:
  enum Column : int { kColName = 1, kColGammaT, kColGammaSat, kColPhi, kColC, kColCount = kColC };
  static constexpr int kSpareRows = 20;

  explicit GeologyList(SheetCore& core);

  // The records (SI) into the grid in the unit system in force, with its
  // captions.
  void Init(const std::vector<CGeologyData>& items, bool siUnits);
  // The grid's records in SI, empty rows left out; a row as it was shown
  // keeps its record exactly (no rounding to the decimals shown).
  std::vector<CGeologyData> Read() const;
  // The record of the cursor's row in the unit system in force (as the
  // stratum properties take it), when that row holds one.
  std::optional<CGeologyData> Chosen() const;

 private:
  CGeologyData ReadRow(int row) const;
  std::vector<std::string> RowTexts(int row) const;
  SheetCore& m_core;
  std::vector<CGeologyData> m_shown;                   // the records given to Init
  std::vector<std::vector<std::string>> m_shownTexts;  // their rows' texts as shown
};

}  // namespace qv
