// Exact number text, strict parsing and the counting line cursor.
#include "lib/cad/text_fields.h"

#include <charconv>
#include <cmath>

namespace qv::cad {

void AppendNumber(std::string& out, double v) {
  // The longest shortest-form double takes 24 characters, so the conversion cannot run out of room
  // and its error code needs no check.
  char buf[40];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, r.ptr);
}

void AppendNumber(std::string& out, long v) {
  // Room for a 64-bit value: 19 digits and a sign.
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, r.ptr);
}

// Picks one to four bytes by the size of the code point; U+56F3 takes three, E5 9B B3.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

bool ParseDouble(std::string_view s, double& v) {
  s = Trim(s);
  // from_chars does not accept a leading plus, so it is removed first.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  double d = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), d);
  // The number must use up the whole field, so "12mm" fails. from_chars also reads "inf" and
  // "nan", which the finite check refuses. On failure v keeps its old value.
  if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(d)) return false;
  v = d;
  return true;
}

bool ParseLong(std::string_view s, long& v) {
  s = Trim(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  long l = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), l);
  // "12.5" stops at the point and fails, and a value too large for long is reported through the
  // error code.
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return false;
  v = l;
  return true;
}

bool LineCursor::Next(std::string_view& line) {
  if (pos_ >= text_.size()) return false;
  std::size_t end = text_.find('\n', pos_);
  if (end == std::string_view::npos) end = text_.size();
  line = text_.substr(pos_, end - pos_);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  // Steps over the newline. Text ending in one gives no extra empty line: "a\nb\n" yields two
  // lines.
  pos_ = end + 1;
  ++line_;
  return true;
}

}  // namespace qv::cad
