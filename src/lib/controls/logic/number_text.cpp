/*
 * Reads, checks and writes the numbers that controls show as text. Full-width input is first
 * turned into ASCII, both for ParseNumber, which wants a complete number, and for IsNumericPrefix,
 * which also takes unfinished ones such as "-". NumberTypingRefusal repeats the prefix check with
 * looser limits to find out which rule the text broke.
 */
#include "lib/controls/logic/number_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "lib/base/sentinel.h"

namespace qv {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace

std::string NormalizeNumberText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    // Reads the byte k places after i; the conditions below test the remaining length first, so it
    // stays inside the text.
    auto b = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
    if (i + 3 <= text.size() && b(0) == 0xEF) {
      // U+FF0B '＋', U+FF0D '－', U+FF0E '．', U+FF10..U+FF19 '０'..'９'.
      if (b(1) == 0xBC && b(2) >= 0x90 && b(2) <= 0x99) {
        // The last byte runs in step with the digits: '５' ends in 0x95, and 0x95 - 0x90 gives 5.
        out += static_cast<char>('0' + (b(2) - 0x90));
        i += 3;
        continue;
      }
      if (b(1) == 0xBC && (b(2) == 0x8B || b(2) == 0x8D || b(2) == 0x8E)) {
        out += b(2) == 0x8B ? '+' : b(2) == 0x8D ? '-' : '.';
        i += 3;
        continue;
      }
    }
    if (i + 3 <= text.size() && b(0) == 0xE2 && b(1) == 0x88 && b(2) == 0x92) {  // U+2212
      out += '-';
      i += 3;
      continue;
    }
    out += text[i];
    ++i;
  }
  return out;
}

std::optional<double> ParseNumber(std::string_view raw) {
  std::string norm = NormalizeNumberText(raw);
  std::string_view s = Trim(norm);
  if (s.empty()) return std::nullopt;
  // Validate the shape first: strtod alone would accept "inf", hex and a
  // trailing remainder.
  std::size_t i = 0;
  if (s[i] == '+' || s[i] == '-') ++i;
  // Digits on both sides of the point are counted together, so "5." and ".5" are numbers, but "."
  // and "-" are not.
  std::size_t digits = 0;
  while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return std::nullopt;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t exp = 0;
    while (i < s.size() && IsDigit(s[i])) ++i, ++exp;
    // An exponent mark needs digits of its own: "1e" and "1e+" are refused.
    if (exp == 0) return std::nullopt;
  }
  if (i != s.size()) return std::nullopt;
  // strtod needs a terminated string, which a string_view does not promise.
  std::string copy(s);
  double v = std::strtod(copy.c_str(), nullptr);
  // A well-formed text can still be too large: "1e999" becomes infinity and is refused.
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

std::string FormatDecimals(double value, int decimals) {
  if (!isvalids(value)) return {};
  if (decimals < 0) decimals = 0;
  if (decimals > 15) decimals = 15;
  // The largest double has 309 digits before the point; with a sign, the point and 15 decimals
  // that is 326 characters, so the buffer holds any value.
  char buf[512];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
  std::string s(buf);
  // "-0.000" reads as a negative value that is not there.
  if (!s.empty() && s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
  return s;
}

// Stricter than ParseNumber in two ways: blanks and exponents are refused, so "1e5" can be parsed
// but not typed.
bool IsNumericPrefix(std::string_view raw, int decimals, bool allowNegative) {
  std::string norm = NormalizeNumberText(raw);
  std::string_view s = norm;
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
    if (s[i] == '-' && !allowNegative) return false;
    ++i;
  }
  while (i < s.size() && IsDigit(s[i])) ++i;
  if (i < s.size() && s[i] == '.') {
    if (decimals <= 0) return false;
    ++i;
    int d = 0;
    while (i < s.size() && IsDigit(s[i])) ++i, ++d;
    if (d > decimals) return false;
  }
  return i == s.size();
}

std::string NumberTypingRefusal(std::string_view raw, int decimals, bool allowNegative) {
  if (IsNumericPrefix(raw, decimals, allowNegative)) return {};
  // Judge the text as it would be without the refused detail, so that the
  // reason names what is actually wrong.
  std::string norm = NormalizeNumberText(raw);
  // The loosest form of the check, with 15 decimals and a minus sign allowed. "12a" fails even
  // this and is no number; "1.23" in a field with one decimal passes, so the decimals are to
  // blame. The sign is judged first: "-1.5" in a non-negative whole-number field is refused as
  // negative.
  if (IsNumericPrefix(norm, 15, true)) {
    if (!allowNegative && norm.find('-') != std::string::npos) return "負の値は入力できません。";
    if (decimals <= 0) return "整数を入力してください。";
    return "小数点以下は " + std::to_string(decimals) + " 桁までです。";
  }
  return kNotANumber;
}

}  // namespace qv
