// File-dialog filters in the toolkit's syntax.
#include "lib/base/file_filter.h"

#include <vector>

namespace qv {
namespace {

std::string Lower(std::string s) {
  // Only ASCII letters change, whatever the locale; other bytes pass through.
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}
std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

}  // namespace

std::string ToolkitFilter(const std::string& platformFilter) {
  std::vector<std::string> parts;
  std::string cur;
  for (char c : platformFilter) {
    if (c == '|') {
      parts.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  // The text after the last bar is a part too; the closing bars leave empty parts, which are
  // popped next.
  parts.push_back(cur);
  while (!parts.empty() && parts.back().empty()) parts.pop_back();
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    std::string part = parts[i];
    // Names sit at even positions and patterns at odd ones. A pattern without letters, such as
    // "*.*", is the same in both cases and is written once.
    if (i % 2 == 1) {
      const std::string lower = Lower(part), upper = Upper(part);
      part = upper;
      if (lower != upper) part += ";" + lower;
    }
    if (i > 0) out += "|";
    out += part;
  }
  return out;
}

}  // namespace qv
