/*
 * Breaks a caption into lines by measuring ever longer prefixes of it. WrapHeader splits at the
 * caption's own line breaks and passes the pieces to WrapLine, which appends the lines that fit to
 * the shared output. Positions are byte offsets kept on UTF-8 character boundaries, so no
 * character is torn apart.
 */
#include "lib/controls/logic/header_wrap.h"

#include <string_view>

namespace qv {

namespace {

// Byte length of the UTF-8 character starting at s[i].
std::size_t CharLen(std::string_view s, std::size_t i) {
  const auto b = static_cast<unsigned char>(s[i]);
  // The lead byte tells the length: 0xE3 shifted right by 4 is 0xE, so three bytes. A stray byte
  // counts as one and a character cut off by the end of the text is shortened to what is left, so
  // a scan keeps moving forward inside the text.
  std::size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
  return i + n <= s.size() ? n : s.size() - i;
}

// Characters that may not open a line.
bool NoLineStart(std::string_view s, std::size_t i) {
  static const std::string_view kClosing[] = {")", "]", "）", "】", "」", "、", "。", "，", "．"};
  for (std::string_view c : kClosing)
    if (s.substr(i, c.size()) == c) return true;
  return false;
}

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

void WrapLine(std::string_view line, int width, const std::function<int(const std::string&)>& measure,
              std::vector<std::string>& out) {
  line = TrimBlanks(line);
  while (!line.empty()) {
    if (measure(std::string(line)) <= width) {
      out.emplace_back(line);
      return;
    }
    // The longest prefix that fits, ending at a character boundary.
    std::size_t fit = 0, lastBlank = 0;
    for (std::size_t i = 0; i < line.size();) {
      const std::size_t next = i + CharLen(line, i);
      if (measure(std::string(line.substr(0, next))) > width) break;
      if (line[i] == ' ') lastBlank = i;
      i = fit = next;
    }
    std::size_t cut;
    // Zero can mean "no blank found" because the line was trimmed and cannot have a blank at index
    // 0.
    if (lastBlank > 0) {
      cut = lastBlank;  // break at the blank, which is dropped
    } else {
      // At least one character is taken even when none fits; with an empty cut the outer loop
      // would never end.
      cut = fit == 0 ? CharLen(line, 0) : fit;
      // Keep a closing mark with the character before it.
      while (cut > 0 && cut < line.size() && NoLineStart(line, cut)) {
        // Steps back over UTF-8 continuation bytes to the start of the previous character. With
        // "ab)" and room for two characters the cut moves from 2 to 1, giving "a" and "b)".
        std::size_t back = cut - 1;
        while (back > 0 && (static_cast<unsigned char>(line[back]) & 0xC0) == 0x80) --back;
        // Moving the cut to 0 would leave an empty line, so the walk stops here, even if a closing
        // mark then opens the next line.
        if (back == 0) break;
        cut = back;
      }
    }
    out.emplace_back(TrimBlanks(line.substr(0, cut)));
    line = TrimBlanks(line.substr(cut));
  }
}

}  // namespace

std::vector<std::string> WrapHeader(const std::string& text, int width,
                                    const std::function<int(const std::string&)>& measure) {
  std::vector<std::string> out;
  std::string_view rest = text;
  while (true) {
    const std::size_t nl = rest.find('\n');
    const std::string_view line = rest.substr(0, nl);
    const std::size_t before = out.size();
    WrapLine(line, width, measure, out);
    if (out.size() == before) out.emplace_back();  // an empty line stays a line
    if (nl == std::string_view::npos) break;
    rest.remove_prefix(nl + 1);
  }
  // A caption that is empty or only blanks gives no lines at all, while "a\n" keeps its empty
  // second line.
  if (out.size() == 1 && out[0].empty()) out.clear();
  return out;
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string s;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i) s += '\n';
    s += lines[i];
  }
  return s;
}

}  // namespace qv
