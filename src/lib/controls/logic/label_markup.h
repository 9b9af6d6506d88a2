#pragma once
// The caption mark-up of the label control: "{^2}" raises "2" as a
// superscript, "{_max}" lowers "max" as a subscript; everything else is
// plain text.  A brace that does not open a complete "{^...}" or "{_...}"
// group is plain text too.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

enum class RunKind { Normal, Super, Sub };

struct MarkupRun {
  std::string text;
  RunKind kind = RunKind::Normal;
  friend bool operator==(const MarkupRun&, const MarkupRun&) = default;
};

// Runs in order; neighbours of one kind are merged and empty runs dropped.
std::vector<MarkupRun> ParseLabelMarkup(std::string_view caption);

// The caption without mark-up ("(kN/m{^2})" -> "(kN/m2)").
std::string PlainLabelText(std::string_view caption);

// Size of a piece of text in the normal or the small (script) font.
struct TextMetrics {
  int width = 0;
  int ascent = 0;
  int descent = 0;
};

struct PlacedRun {
  MarkupRun run;
  int x = 0;       // left edge from the start of the caption
  int shift = 0;   // baseline offset from the caption's baseline, down positive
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
