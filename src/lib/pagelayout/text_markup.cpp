/*
 * Splits a report text into normal, subscript and superscript runs in one left-to-right scan, and
 * rebuilds the plain text by joining those runs.
 */
#include "lib/pagelayout/text_markup.h"

namespace qv::layout {

std::vector<TextRun> SplitMarkup(std::string_view text, bool markup) {
  std::vector<TextRun> runs;
  auto add = [&](std::string_view s, Script sc) {
    if (s.empty()) return;
    // Neighbouring pieces of the same script are merged, so a literal brace does not break up a
    // normal run.
    if (!runs.empty() && runs.back().script == sc)
      runs.back().text += s;
    else
      runs.push_back({std::string(s), sc});
  };
  if (!markup) {
    add(text, Script::Normal);
    return runs;
  }
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t open = text.find('{', i);
    if (open == std::string_view::npos || open + 1 >= text.size()) {
      add(text.substr(i), Script::Normal);
      break;
    }
    const char mark = text[open + 1];
    const std::size_t close = text.find('}', open);
    if ((mark != '^' && mark != '_') || close == std::string_view::npos) {
      add(text.substr(i, open + 1 - i), Script::Normal);
      i = open + 1;
      continue;
    }
    add(text.substr(i, open - i), Script::Normal);
    // In "m{^2}" open is 1 and close is 4, giving "m" as normal and one character, "2", as
    // superscript.
    add(text.substr(open + 2, close - open - 2), mark == '^' ? Script::Super : Script::Sub);
    i = close + 1;
  }
  return runs;
}

std::string PlainText(std::string_view text, bool markup) {
  std::string out;
  for (const TextRun& r : SplitMarkup(text, markup)) out += r.text;
  return out;
}

}  // namespace qv::layout
