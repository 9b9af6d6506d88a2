#pragma once
// The sub- and superscript mark-up of captions and report texts: "{^2}"
// raises "2" as a superscript, "{_max}" lowers "max" as a subscript;
// everything else is plain text.  A brace that does not open a complete
// "{^...}" or "{_...}" group is plain text too.  The label control and the
// printed reports read the same mark-up through this one parser.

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

}  // namespace qv
