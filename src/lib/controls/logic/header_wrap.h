#pragma once
// Column headers of the grid broken into lines that fit their column, as a
// spreadsheet header wraps its caption: at the caption's own line breaks,
// then at blanks, and inside a word (between characters, as Japanese text
// breaks) only where no blank helps.  No line starts with a closing bracket
// or a Japanese comma or full stop.

#include <functional>
#include <string>
#include <vector>

namespace qv {

// `width` in the unit of `measure` (pixels); a width too small for even one
// character still puts one character on each line.
std::vector<std::string> WrapHeader(const std::string& text, int width,
                                    const std::function<int(const std::string&)>& measure);

// The lines joined with "\n".
std::string JoinLines(const std::vector<std::string>& lines);

}  // namespace qv
