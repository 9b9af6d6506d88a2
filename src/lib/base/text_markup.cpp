/*
 * Splits a caption into runs in one pass from left to right, without ever failing: text that forms
 * no complete group comes out as typed. The plain text is built from the same runs, so both
 * readings agree.
 */
#include "lib/base/text_markup.h"

namespace qv {

std::vector<MarkupRun> ParseLabelMarkup(std::string_view s) {
  std::vector<MarkupRun> runs;
  auto add = [&](std::string_view text, RunKind kind) {
    if (text.empty()) return;
    if (!runs.empty() && runs.back().kind == kind) runs.back().text += text;
    else runs.push_back({std::string(text), kind});
  };
  std::size_t i = 0;
  while (i < s.size()) {
    if (s[i] == '{' && i + 1 < s.size() && (s[i + 1] == '^' || s[i + 1] == '_')) {
      std::size_t close = s.find('}', i + 2);
      std::size_t nested = s.find('{', i + 2);
      // A second '{' before the '}' voids the group: "{^a{b}" comes out whole as one Normal run.
      if (close != std::string_view::npos && (nested == std::string_view::npos || nested > close)) {
        add(s.substr(i + 2, close - i - 2), s[i + 1] == '^' ? RunKind::Super : RunKind::Sub);
        i = close + 1;
        continue;
      }
    }
    // Searching from i + 1 steps past a rejected '{', so the loop always advances.
    std::size_t next = s.find('{', i + 1);
    if (next == std::string_view::npos) next = s.size();
    add(s.substr(i, next - i), RunKind::Normal);
    i = next;
  }
  return runs;
}

std::string PlainLabelText(std::string_view caption) {
  std::string out;
  for (const MarkupRun& r : ParseLabelMarkup(caption)) out += r.text;
  return out;
}

}  // namespace qv
