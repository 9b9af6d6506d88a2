#pragma once
// Layout of the label control's caption mark-up (parsed in
// lib/base/text_markup.h): where each raised or lowered run stands.

#include <functional>
#include <string>
#include <vector>

#include "lib/base/text_markup.h"

namespace qv {

// Size of a piece of text in the normal or the small (script) font.
struct TextMetrics {
  int width = 0;
  int ascent = 0;
  int descent = 0;
};

struct PlacedRun {
  MarkupRun run;
  int x = 0;      // left edge from the start of the caption
  int shift = 0;  // baseline offset from the caption's baseline, down positive
  bool small = false;
};

struct LabelLayout {
  std::vector<PlacedRun> runs;
  int width = 0;
  int ascent = 0;   // above the caption's baseline, scripts included
  int descent = 0;  // below it
};

// Places the runs side by side: normal text on the baseline; a superscript
// in the small font with its top at the top of the normal text; a subscript
// in the small font, its baseline a quarter of the normal ascent lower.
LabelLayout LayoutLabel(const std::vector<MarkupRun>& runs,
                        const std::function<TextMetrics(const std::string&, bool small)>& measure);

}  // namespace qv
