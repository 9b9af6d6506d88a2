#pragma once
// The repeated-arc search dialog without its window: the run check, the
// contents of the ten-column result grid (values, red extremes,
// "########"), the sort key and direction of each column, the condition
// texts, the display filter and the saved print items.
#include <array>
#include <string>
#include <vector>
#include "lib/engine/repeat/rep_mesh.h"
class CArcCase;
class CCase;
class CConditionList;
class CRepeatList;
class CRepeateKey;

namespace qv {

// ---- checks ----
// The first reason the search cannot start, "" when it can (binds the
// active arc set to the case, site and arc case as the search will).
std::string RepeatRunCheck(CCase* c, const CConditionList* site, CArcCase* arc, const CRepeatList* repeats);
// Formula 7 (Tschebotarioff) with its impounded-water switch on and no
// water level given: the refusal at the search's start, else "".
std::string FormulaWaterCheck(const CRepeateKey& key);
// The warning on the unit weight of water under SI units (0 < γw < 2), or "".
std::string WaterWeightWarning(bool siUnits, double ganmaW);
// With specified strength 1 or 2 chosen but undefined, the arc case falls
// back to the stratum values (kind 2); returns true when it did.
bool FixStrengthSetting(CArcCase* arc, const CConditionList* site);
// The question asked before a case holding results of another kind of
// arc calculation is switched to the plain search; "" when none is asked.
std::string ClearKindQuestion(const CArcCase& arc);

// ---- the result grid ----
inline constexpr int kRepeatGridCols = 10;
inline constexpr char kOutOfRange[] = "########";
struct RepeatCell {
  std::string text;
  bool red = false;
  int decimals = 3;
  friend bool operator==(const RepeatCell&, const RepeatCell&) = default;
};
using RepeatRow = std::array<RepeatCell, kRepeatGridCols>;
// Headers of the ten columns (restraint-force units by the SI flag).
std::array<std::string, kRepeatGridCols> RepeatGridHeaders(bool si);
// One row per result; columns 8-10 stay empty without seismic results.
std::vector<RepeatRow> BuildRepeatGrid(const CRepResultArray& results, bool seismic);

// Sort key of a grid column (1-10): column - 1, column 10 the seismic
// coefficient (16); -1 for any other column.
int RepeatSortKey(int col);
// Each column remembers its own direction; the first click sorts with
// flag 1, the next with 0, and so on.
class RepeatSortState {
 public:
  // Toggles the column's flag and returns it.
  bool Toggle(int col);
  bool Flag(int col) const {
    return col >= 1 && col <= kRepeatGridCols && m_flags[static_cast<size_t>(col - 1)];
  }

 private:
  std::array<bool, kRepeatGridCols> m_flags{};
};
// The index of a result in the array, -1 when it is not there (a result
// kept across a sort or a reload of the array).
int IndexOfResult(const CRepResultArray& results, const CRepMeshPoint* result);
// The index a dialog opening over the mesh's results selects: the place of
// the mesh's selected arc (the results come back in the order of the
// trials, not in the order they were shown), else the mesh's selected
// index.
int SelectedIndexOnOpening(const CRepResultArray& results, const CRepMesh& mesh);
// Sorts by a column, keeping the selected result: returns its new index
// (-1 when it is not in the array).
int SortResultsByColumn(CRepResultArray* results, RepeatSortState& state, int col,
                        const CRepMeshPoint* selected);

// ---- condition texts ----
// A formula of -1 (the case's own) is named by the case's calculation type.
std::string FormulaText(const CRepeateKey& key, int caseType = -1);
std::string CrackText(int crackKind);
std::string StrengthText(int strengthKind, const CConditionList* site);
// The active filters, then the shown and total counts when there are
// results (total < 0: no counts).
std::string DisplayConditionText(const CRepeateKey& key, int shown, int total);
// The filter parts joined by ", " on the first line, then the shown and
// total counts (total < 0: no counts); shared by the search dialogs.
std::string JoinConditionText(const std::vector<std::string>& parts, int shown, int total);
// The number of results with every filter off.
int CountAllResults(const CArcCase& arc);

// ---- filters ----
struct RepeatFilterFields {
  int fs = 0, pr = 0, depth = 0, overhang = 0;
  double fsLimit = 0, prLimit = 0, depthLimit = 0;
  int dispMode = 0;
};
RepeatFilterFields ReadFilter(const CRepeateKey& key);
void WriteFilter(const RepeatFilterFields& f, CRepeateKey* key);

// ---- print items ----
// The print items of a repeated-arc result, two saved sets (mode 0 the
// search dialogs, 1 the impounded-water level list); they live while the
// program runs.
class RepeatPrintItems {
 public:
  static constexpr int kItems = 12;
  static void SetMode(int mode);
  static int GetMode();
  // The saved flag of the current mode; 0 for an index outside 0-11 and
  // for 10.
  static int Get(int index);
  // Stores the twelve flags (index 10 is always 0); false when none of the
  // items 0-9 and 11 is chosen (the print is refused, the flags are kept).
  static bool Store(const std::array<int, kItems>& flags);
  static std::array<int, kItems> Current();
  // Back to the values at program start (tests).
  static void Reset();
};
}  // namespace qv
