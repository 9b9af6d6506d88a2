// Reader of acceleration records (see accelerogram.h).

#include "lib/engine/newmark/accelerogram.h"

#include <charconv>
#include <cmath>
#include <filesystem>

#include "lib/base/outside_file.h"

namespace qv::engine::newmark {
namespace {

bool IsSeparator(char c) { return c == ',' || c == ' ' || c == '\t' || c == '\r'; }

// Splits a line (comment removed) into its fields.
std::vector<std::string_view> Fields(std::string_view line) {
  // The comment is cut before splitting, so a line holding only a remark yields no fields and is
  // skipped like a blank one.
  if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsSeparator(line[i])) ++i;
    std::size_t j = i;
    while (j < line.size() && !IsSeparator(line[j])) ++j;
    if (j > i) out.push_back(line.substr(i, j - i));
    i = j;
  }
  return out;
}

// A leading plus is dropped because from_chars does not accept one. The whole field must be
// consumed, so "1.5g" fails, and so do "inf" and "nan", which from_chars itself would parse.
bool ToDouble(std::string_view s, double& v) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(v);
}

}  // namespace

// Collects the points in local vectors and moves them into out only after the last check, which is
// what keeps out intact on every error return.
std::string ParseAccelerogram(std::string_view text, const std::string& label, Accelerogram& out) {
  std::vector<double> t, a;
  std::size_t lineNo = 0;
  bool headerSeen = false;
  std::size_t pos = 0;
  auto fail = [&](const std::string& why) { return label + ": line " + std::to_string(lineNo) + ": " + why; };
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    // On a last line without a newline this lands past the text's end, which ends the loop.
    pos = end + 1;
    ++lineNo;
    if (lineNo > kMaxAccelerogramLines) return fail("more than 1000000 lines");
    auto f = Fields(line);
    if (f.empty()) continue;
    double tv = 0.0, av = 0.0;
    const bool numbers = f.size() >= 2 && ToDouble(f[0], tv) && ToDouble(f[1], av);
    if (!numbers) {
      // One line of column captions may stand before the first pair.
      if (t.empty() && !headerSeen) {
        double probe = 0.0;
        // Only a line whose first field is not a number counts as captions; "0.01 abc" is reported
        // as an error even before the first pair.
        if (!ToDouble(f[0], probe)) {
          headerSeen = true;
          continue;
        }
      }
      if (f.size() < 2) return fail("a time and an acceleration are expected");
      // Quotes the field at fault: the second when the first parses, otherwise the first.
      return fail("\"" + std::string(ToDouble(f[0], tv) ? f[1] : f[0]) + "\" is not a number");
    }
    if (f.size() > 2) return fail("more than two values");
    // Equal times are refused too, so every time step of an accepted record is greater than zero.
    if (!t.empty() && !(tv > t.back())) return fail("the time does not increase");
    t.push_back(tv);
    a.push_back(av);
  }
  if (t.size() < 2) return label + ": fewer than two points";
  out.t = std::move(t);
  out.a = std::move(a);
  return {};
}

std::string ReadAccelerogramFile(const std::string& path, Accelerogram& out) {
  // Only a regular file of bounded size: a FIFO or device chosen here would
  // stall the dialog or never end.
  std::string text;
  try {
    text = qv::ReadOutsideFile(path, qv::kOutsideFileCapLarge);
  } catch (const qv::FileError& e) {
    return e.what();
  }
  // Parsed into a fresh record so that neither the points nor the name of out change on failure.
  Accelerogram read;
  if (auto e = ParseAccelerogram(text, path, read); !e.empty()) return e;
  read.name = std::filesystem::path(path).stem().string();
  out = std::move(read);
  return {};
}

}  // namespace qv::engine::newmark
