#pragma once
// The print items of a back-analysis result over repeated arcs, saved for
// the whole run of the program (one set), and the texts of the selected arc
// that the print-item dialog shows.
#include <array>
#include <string>

#include "lib/engine/repeat/rep_mesh.h"

namespace qv {

class ArcReversePrintItems {
 public:
  static constexpr int kItems = 12;
  // The saved flag; 0 for an index outside 0-11 and for 10, which has no
  // item.
  static int Get(int index);
  // Stores the twelve flags (index 10 is always 0); false when none of the
  // items 0-9 and 11 is chosen (the print is refused, the flags are kept).
  static bool Store(const std::array<int, kItems>& flags);
  static std::array<int, kItems> Current();
  // Back to the values at program start (tests).
  static void Reset();
};

// Radius, centre X and centre Y of the result at index, rounded for the
// units in force; empty texts for an index outside the array.
std::array<std::string, 3> ArcReversePrintTexts(const CRepResultArray* results, int index);

}  // namespace qv
