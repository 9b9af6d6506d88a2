#pragma once
// The section-sheet dialog without its window: the papers offered, the
// layout it loads from and saves into the flow data, the block positions
// each layout pattern gives, and the manual nudging of the blocks.  The
// sheet itself (its drawing, CAD file and print) is the section-sheet
// builder's.

#include <array>
#include <string>

#include "lib/base/dc_types.h"

class CSaftyDanmen;
struct sCadDanmenPos;

namespace qv {
class DC;

// The papers of the paper combo (A0 to A4): "%s   %d × %d" with the name
// and the size in mm.
inline constexpr int kSheetPapers = 5;
std::array<std::string, kSheetPapers> SheetPaperLabels();

// What the dialog's controls hold of the layout.
struct SheetLayout {
  int paper = 1;                        // 0 A0 .. 4 A4
  int scale = 250;                      // denominator 1..5000
  int pattern = 0;                      // 0 A, 1 B, 2 C, 3 manual
  std::array<int, 4> move{0, 0, 0, 0};  // section, flow, table, C-φ diagram
  friend bool operator==(const SheetLayout&, const SheetLayout&) = default;
};
SheetLayout LoadSheetLayout(const CSaftyDanmen& flow);
// Out-of-range paper, scale or pattern are refused: the message names the
// field, and nothing is written.
std::string SaveSheetLayout(const SheetLayout& layout, CSaftyDanmen* flow);
// The arrows and the move check boxes work only in the manual pattern.
inline bool ManualControlsEnabled(int pattern) { return pattern == 3; }

// The block positions of a pattern (0-2; the manual pattern keeps the
// stored ones), in fifths of the frame's half width and height from the
// sheet's centre.  withCase: a single result's sheet, whose C-φ diagram is
// placed when caseHasCF; otherwise the flow sheet, whose diagram is placed
// when flowHasCF, with steps of the flow (pattern C).
void ApplySheetPattern(sCadDanmenPos* pos, bool withCase, bool caseHasCF, bool flowHasCF, int steps);
// Manual pattern only, direction 0 up, 1 down, 2 left, 3 right: every
// block whose move flag is set moves by 0.1; returns whether any moved.
bool NudgeSheetLayout(sCadDanmenPos* pos, int direction);

// A preview of the layout in place of the drawing: the paper's frame (its
// proportions) in the rectangle and a labelled box at the position of
// every block the sheet shows (the flow chart only without a case, the
// C-φ diagram only when showCF), highlighted when its move flag is set.
void DrawSheetLayoutPreview(DC* dc, const Rect& area, const sCadDanmenPos& pos, int paper, bool withCase,
                            bool showCF);

}  // namespace qv
