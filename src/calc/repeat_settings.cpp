/*
 * Converts the settings of a repeated-arc element between engine objects and the texts a dialog
 * edits, in both directions. The arc set's way number decides which fields apply: an empty caption
 * marks a field as unused, and the writer consults that same table while parsing. The writers for
 * fields and points check the whole input before touching the target, so a returned message means
 * the object is as it was. The trace options split this into a check and an apply step, and
 * applying depends on the check having passed.
 */
#include "calc/repeat_settings.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "lib/engine/repeat/arc_set.h"
#include "lib/engine/repeat/rep_element.h"

namespace qv {
namespace {
std::string Trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r\n　");
  if (b == std::string::npos) return {};
  const auto e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

// Blank text succeeds and yields kNoValue, so a caller that needs a number must test IsNoValue
// itself. Otherwise strtod has to consume the whole trimmed text: "12a" stops at the a and fails.
// errno, cleared beforehand, catches numbers outside the range of a double.
bool ParseDouble(const std::string& text, double* out) {
  const std::string t = Trim(text);
  if (t.empty()) {
    *out = kNoValue;
    return true;
  }
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(t.c_str(), &end);
  if (errno != 0 || end != t.c_str() + t.size()) return false;
  *out = v;
  return true;
}

// The fields given as divisions of a range (the set stores points).
bool IsDivisionField(int i) { return i == 4 || i == 5 || i == 13; }
// Larger counts are refused by the set's own check; this only keeps the
// conversion to points inside an int.
constexpr double kMaxDivisions = 1e9;

std::string Num(double v) {
  if (IsNoValue(v)) return {};
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.3f", v);
  return buf;
}
}  // namespace

std::array<std::string, kArcSetFieldCount> ArcSetFieldCaptions(int way) {
  std::array<std::string, kArcSetFieldCount> c{};
  if (way != 3) {
    c[0] = "中心範囲 X1", c[1] = "中心範囲 Y1", c[2] = "中心範囲 X2", c[3] = "中心範囲 Y2";
    c[4] = "X方向の分割数", c[5] = "Y方向の分割数";
  }
  if (way == 0 || way == 3) c[6] = "半径（開始）", c[7] = "半径（終了）", c[8] = "半径の数";
  if (way == 1) c[6] = "最下点標高（開始）", c[7] = "最下点標高（終了）", c[8] = "標高の数";
  if (way >= 2) c[9] = "通過点1 X", c[10] = "通過点1 Y";
  if (way >= 3) c[11] = "通過点2 X", c[12] = "通過点2 Y";
  if (way == 4) c[13] = "通過範囲の分割数";
  return c;
}

ArcSetFields ReadArcSetFields(const CArcSetRadius& s) {
  // The set keeps point counts; the dialog shows divisions (one fewer).
  const auto divisions = [](int points) { return std::to_string(points > 1 ? points - 1 : 0); };
  // A stored count of 5 points reads as "4" divisions. Counts of 1 or less read as "0", which
  // WriteArcSetFields turns back into 1 point.
  return {Num(s.m_dX1),
          Num(s.m_dY1),
          Num(s.m_dX2),
          Num(s.m_dY2),
          divisions(s.m_nCountX),
          divisions(s.m_nCountY),
          Num(s.m_dFrom),
          Num(s.m_dTo),
          std::to_string(s.m_nCount),
          Num(s.m_dPx1),
          Num(s.m_dPy1),
          Num(s.m_dPx2),
          Num(s.m_dPy2),
          divisions(s.m_nRangeCount)};
}

std::string WriteArcSetFields(const ArcSetFields& f, CArcSetRadius* set) {
  const auto captions = ArcSetFieldCaptions(set->m_nWay);
  std::array<double, kArcSetFieldCount> v{};
  for (int i = 0; i < kArcSetFieldCount; ++i) {
    const size_t k = static_cast<size_t>(i);
    if (captions[k].empty()) {
      v[k] = kNoValue;
      continue;
    }
    const bool division = IsDivisionField(i);
    const bool count = division || i == 8;
    const double least = division ? 0 : 1;
    // The range test precedes the cast because converting a double beyond int range is undefined.
    // Comparing with the cast value then rejects fractions: 2.5 becomes 2 and differs. Coordinates
    // may be blank, counts may not.
    if (!ParseDouble(f[k], &v[k]) || (count && (IsNoValue(v[k]) || v[k] < least || v[k] > kMaxDivisions ||
                                                v[k] != static_cast<int>(v[k]))))
      return "「" + captions[k] + "」に" + (count ? (division ? "0 以上の整数" : "1 以上の整数") : "数値") +
             "を入力してください。";
  }
  // Divisions give one point more than they have parts.
  const auto points = [&](int i) { return static_cast<int>(v[static_cast<size_t>(i)]) + 1; };
  const bool grid = set->m_nWay != 3;
  if (grid) {
    set->m_dX1 = v[0], set->m_dY1 = v[1], set->m_dX2 = v[2], set->m_dY2 = v[3];
    set->m_nCountX = points(4), set->m_nCountY = points(5);
  }
  // Ways 2 and 4 have no such fields, so the from, to and count already stored in the set stay
  // untouched.
  if (set->m_nWay <= 1 || set->m_nWay == 3) {
    set->m_dFrom = v[6], set->m_dTo = v[7], set->m_nCount = static_cast<int>(v[8]);
  }
  if (set->m_nWay >= 2) set->m_dPx1 = v[9], set->m_dPy1 = v[10];
  if (set->m_nWay >= 3) set->m_dPx2 = v[11], set->m_dPy2 = v[12];
  if (set->m_nWay == 4) set->m_nRangeCount = points(13);
  return {};
}

ArcSetOptionFields ReadArcSetOptions(const CArcSetRadius& set) {
  ArcSetOptionFields f;
  f.halfPitch = set.m_nHalfPitch != 0;
  f.trace = set.m_nTraceCount != 0;
  if (set.m_nTraceCount > 0) f.traceCount = std::to_string(set.m_nTraceCount);
  return f;
}

std::string CheckArcSetOptions(const ArcSetOptionFields& f) {
  if (!f.trace) return {};
  double v = 0;
  if (!ParseDouble(f.traceCount, &v) ||
      (!IsNoValue(v) && (v < 1 || v > kMaxTraceMoves || v != static_cast<int>(v))))
    return "「外周追跡の回数」に 1 から " + std::to_string(kMaxTraceMoves) +
           " までの整数を入力してください（空欄：回数制限なし）。";
  return {};
}

void ApplyArcSetOptions(const ArcSetOptionFields& f, CArcSetRadius* set) {
  if (set->m_nWay == 3) {
    set->m_nHalfPitch = 0, set->m_nTraceCount = 0;
    return;
  }
  set->m_nHalfPitch = f.halfPitch ? 1 : 0;
  double v = kNoValue;
  ParseDouble(f.traceCount, &v);
  // Stored meaning: 0 is tracing off, -1 no limit, a positive number the limit. The trace flag is
  // tested first because CheckArcSetOptions skips the count text when tracing is off, so that text
  // may hold a number unfit for the cast.
  set->m_nTraceCount = !f.trace ? 0 : IsNoValue(v) ? -1 : static_cast<int>(v);
}

std::string LinePointsText(const CRepLine& line) {
  std::string s;
  for (const CDPoint& p : line.m_points) s += Num(p.x) + ", " + Num(p.y) + "\n";
  return s;
}

std::string WriteLinePoints(const std::string& text, CRepLine* line) {
  std::vector<CDPoint> pts;
  std::istringstream in(text);
  std::string row;
  int n = 0;
  while (std::getline(in, row)) {
    // Blank rows are counted although they are skipped, so the number in the message matches the
    // row in the edited text.
    ++n;
    if (Trim(row).empty()) continue;
    const auto comma = row.find_first_of(",\t ");
    double x = 0, y = 0;
    if (comma == std::string::npos || !ParseDouble(row.substr(0, comma), &x) ||
        !ParseDouble(row.substr(comma + 1), &y) || IsNoValue(x) || IsNoValue(y))
      return std::to_string(n) + " 行目：「X, Y」の形で座標を入力してください。";
    pts.emplace_back(x, y);
  }
  // Text without any points is accepted and empties the line.
  line->m_points = std::move(pts);
  return {};
}
}  // namespace qv
