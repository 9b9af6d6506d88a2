// The groundwater-by-observation-date study: gauges, surveys, the CSV
// reader and the run over the surveys (see perdate_data.h).
#include "lib/planning/observation_dates/perdate_data.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "lib/base/cp932.h"
#include "lib/planning/step_runner.h"
#include "lib/sitemodel/case.h"

namespace {

// One UTF-8 character's length from its lead byte (1 for a stray byte).
std::size_t CharLen(unsigned char c) {
  if (c >= 0xF0 && c <= 0xF4) return 4;
  if (c >= 0xE0) return 3;
  // 0xC0 and 0xC1 could begin only overlong forms, so they count as stray bytes, as do the
  // continuation bytes 0x80 to 0xBF.
  if (c >= 0xC2 && c < 0xE0) return 2;
  return 1;
}

// The caller must see to it that at + len stays inside s. The mask keeps the payload bits of the
// lead byte, and each further byte adds six bits: E3 81 82 gives 3, then 1, then 2, which makes
// 0x3042.
std::size_t CodePoint(const std::string& s, std::size_t at, std::size_t len) {
  const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[at + i]); };
  if (len == 1) return b(0);
  std::size_t cp = b(0) & (0xFF >> (len + 1));
  for (std::size_t i = 1; i < len; ++i) cp = (cp << 6) | (b(i) & 0x3F);
  return cp;
}

// A simple two-way split, not the full Unicode width table: code points from 0x1100 up count 2
// unless they are half-width katakana. U+0041 and U+FF71 give 1, U+3042 gives 2.
int DisplayWidth(std::size_t cp) {
  if (cp < 0x1100) return 1;
  if (cp >= 0xFF61 && cp <= 0xFF9F) return 1;  // half-width katakana
  return 2;
}

// Decides for ReadSurveysCsv whether the text needs converting. Plain ASCII and an empty text
// pass, and one malformed sequence anywhere fails the whole text.
bool IsUtf8(const std::string& s) {
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t n = CharLen(static_cast<unsigned char>(s[i]));
    if (n == 1 && static_cast<unsigned char>(s[i]) >= 0x80) return false;
    // A sequence cut off by the end of the text fails here, before the loop below would read past
    // it.
    if (i + n > s.size()) return false;
    for (std::size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += n;
  }
  return true;
}

// Lines are split at '\n' alone, so the '\r' of a CRLF ending is removed here. Full-width spaces
// are not in the set and stay.
std::string Trim(const std::string& s) {
  const auto a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

// Blank: the sentinel; a finite number within the file's range; else false.
bool Number(const std::string& text, double* v) {
  const std::string s = Trim(text);
  if (s.empty()) {
    *v = qv::kNoValue;
    return true;
  }
  // strtod reports its stopping point through end, so “12m” is refused because the m is left over.
  // errno must be cleared first, since strtod sets it on a range error but does not reset it on
  // success. The 1e30 bound keeps a typed −9e32 from passing as the sentinel. On a refusal *v is
  // left as it was.
  char* end = nullptr;
  errno = 0;
  const double x = std::strtod(s.c_str(), &end);
  if (end != s.c_str() + s.size() || errno == ERANGE || !std::isfinite(x) || std::fabs(x) >= 1e30)
    return false;
  *v = x;
  return true;
}

}  // namespace

// With head 100 and pipe length 10, a depth of 3.5 gives level 96.5 and a depth of 12 gives the
// sentinel. A depth equal to the pipe length still counts, and a gauge without a pipe length has
// no lower limit.
double CPerDateGroundWaterGauge::LevelOf(double depth) const {
  if (!isvalids(depth) || !isvalids(m_dHead) || depth < 0) return qv::kNoValue;
  if (isvalids(m_dPipe) && depth > m_dPipe) return qv::kNoValue;
  return m_dHead - depth;
}

std::string CPerDateGroundWaterData::GetGaugeName(long i) const {
  const auto* g = GetGaugePointer(i);
  return g ? g->m_strName : std::string();
}

// The pointer goes into m_gauges, so it must not be kept across a call that replaces the gauges,
// such as ReadGaugeCells.
const CPerDateGroundWaterGauge* CPerDateGroundWaterData::GetGaugePointer(long i) const {
  return i >= 0 && i < GetGaugeCount() ? &m_gauges[static_cast<std::size_t>(i)] : nullptr;
}

// Null has two meanings here: an index out of range, or a survey slot that exists but is empty.
// Callers have to check for it even when they loop within GetSurveyCount.
const CPerDateGroundWater* CPerDateGroundWaterData::GetSurveyDataPointer(long i) const {
  return i >= 0 && i < GetSurveyCount() ? m_surveys[static_cast<std::size_t>(i)].get() : nullptr;
}

std::string CPerDateGroundWaterData::GetSurveyTimeText(long i) const {
  const auto* s = GetSurveyDataPointer(i);
  return s ? s->m_strTime : std::string();
}

double CPerDateGroundWaterData::GetWaterLevel(long survey, long gauge) const {
  const auto* s = GetSurveyDataPointer(survey);
  const auto* g = GetGaugePointer(gauge);
  // Depths match gauges by position, and a survey may hold fewer depths than there are gauges; the
  // missing ones count as not read.
  if (!s || !g || gauge >= static_cast<long>(s->m_dDepth.size())) return qv::kNoValue;
  return g->LevelOf(s->m_dDepth[static_cast<std::size_t>(gauge)]);
}

std::vector<qv::Pt> CPerDateGroundWaterData::SurveyWater(long survey) const {
  std::vector<qv::Pt> pts;
  const auto* s = GetSurveyDataPointer(survey);
  if (!s) return pts;
  auto add = [&](qv::Pt p) {
    // An end or gauge lacking either coordinate is dropped, so the line may come back with fewer
    // than two points; Run checks for that.
    if (isvalids(p.x) && isvalids(p.y)) pts.push_back(p);
  };
  add(s->m_left);
  for (long g = 0; g < GetGaugeCount(); ++g)
    add({m_gauges[static_cast<std::size_t>(g)].m_dX, GetWaterLevel(survey, g)});
  add(s->m_right);
  // The sort has to be stable. Points were added as left end, gauges in list order, right end, and
  // equal X values keep that order. The left end therefore wins over a gauge at its X, while a
  // gauge wins over the right end.
  std::stable_sort(pts.begin(), pts.end(), [](const qv::Pt& a, const qv::Pt& b) { return a.x < b.x; });
  // Two points at one X (a gauge on an end) keep the first.
  pts.erase(std::unique(pts.begin(), pts.end(), [](const qv::Pt& a, const qv::Pt& b) { return a.x == b.x; }),
            pts.end());
  return pts;
}

// With limit 5, “観測孔1” splits into “観測” (width 4) and “孔1”, because 孔 would bring the width to 6.
// A limit of zero or less puts the whole name in second.
void CPerDateGroundWaterData::StringDivision(const std::string& name, std::string& first, std::string& second,
                                             long limit) {
  long width = 0;
  std::size_t i = 0;
  while (i < name.size()) {
    // The length is cut to the bytes left, so a name ending in a broken character is not read past
    // its end.
    const std::size_t n = std::min(CharLen(static_cast<unsigned char>(name[i])), name.size() - i);
    const int w = DisplayWidth(CodePoint(name, i, n));
    if (width + w > limit) break;
    width += w;
    i += n;
  }
  // first is written before second is cut from name, so the caller must not pass the same string
  // as name and first.
  first = name.substr(0, i);
  second = name.substr(i);
}

void CPerDateGroundWaterData::GetMinMaxFsRating(long kind, long& index, double& value) const {
  index = -1;
  value = qv::kNoValue;
  for (long i = 0; i < GetSurveyCount(); ++i) {
    const auto* s = GetSurveyDataPointer(i);
    if (!s) continue;
    const double fs = kind < 2 ? s->m_dFsN : s->m_dFsE;
    if (!isvalids(fs)) continue;
    const bool least = kind % 2 == 0;
    // The index test takes the first valid factor without comparing it with the sentinel, which
    // would beat every real value in a search for the least. The strict comparisons then leave the
    // earlier survey in place on a tie.
    if (index < 0 || (least ? fs < value : fs > value)) {
      index = i;
      value = fs;
    }
  }
}

namespace {

// Both numbers are shown to the user as given, so callers pass them counted from 1.
std::string Where(std::size_t line, std::size_t column, const std::string& what) {
  return std::to_string(line) + " 行目 " + std::to_string(column) + " 列目: " + what;
}

bool Blank(const std::vector<std::string>& cells) {
  for (const auto& c : cells)
    if (!Trim(c).empty()) return false;
  return true;
}

// Six significant digits without trailing zeros: 12.50 becomes 12.5 and 1234.567 becomes 1234.57.
// A missing value becomes an empty cell, which Number reads back as the sentinel.
std::string NumText(double v) {
  if (!isvalids(v)) return {};
  char b[64];
  std::snprintf(b, sizeof b, "%.6g", v);
  return b;
}

}  // namespace

bool CPerDateGroundWaterData::ReadSurveysCsv(const std::string& raw, std::string* message) {
  const std::string text = IsUtf8(raw) ? raw : qv::Cp932ToUtf8(raw, nullptr);
  std::vector<CellRow> rows;
  std::size_t lineNo = 0;
  // The condition includes at == size, so a last line without a newline is handled like the
  // others; after a final newline it yields one empty line, which is skipped.
  for (std::size_t at = 0; at <= text.size();) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(at, end - at);
    at = end + 1;
    // Counted before the skip below, so blank and '#' lines are included and the message matches
    // the line in the user's file.
    ++lineNo;
    const std::string trimmed = Trim(line);
    if (trimmed.empty() || trimmed[0] == '#') continue;
    CellRow r{lineNo, {}};
    // Splits at each comma, with no quoting. Empty cells are kept so that the columns hold their
    // positions: “a,,b” gives three cells, and a trailing comma gives an empty last one.
    for (std::size_t p = 0;;) {
      const std::size_t c = line.find(',', p);
      r.cells.push_back(line.substr(p, c == std::string::npos ? std::string::npos : c - p));
      if (c == std::string::npos) break;
      p = c + 1;
    }
    rows.push_back(std::move(r));
  }
  return ReadSurveyCells(rows, message);
}

bool CPerDateGroundWaterData::ReadSurveyCells(const std::vector<CellRow>& rows, std::string* message) {
  // The number of depth columns comes from the gauges already held, so the gauges must be loaded
  // before the surveys.
  const std::size_t gauges = m_gauges.size();
  std::vector<std::unique_ptr<CPerDateGroundWater>> read;
  auto fail = [&](std::size_t line, std::size_t column, const std::string& what) {
    if (message) *message = Where(line, column, what);
    return false;
  };
  static const char* const kEnds[4] = {"左端 X", "左端 水位", "右端 X", "右端 水位"};
  for (const CellRow& row : rows) {
    const auto& cols = row.cells;
    if (Blank(cols)) continue;
    // Trailing empty cells are not counted, so padded rows pass. With 2 gauges 7 columns are
    // allowed, and a value further right is reported at column 8.
    std::size_t used = cols.size();
    while (used > 0 && Trim(cols[used - 1]).empty()) --used;
    if (used > 5 + gauges)
      return fail(row.line, 6 + gauges, "列が多すぎます（観測孔は " + std::to_string(gauges) + " 本です）。");
    auto s = std::make_unique<CPerDateGroundWater>();
    s->m_strTime = Trim(cols[0]);
    if (s->m_strTime.empty()) return fail(row.line, 1, "観測日時がありません。");
    double ends[4];
    for (std::size_t k = 0; k < 4; ++k) {
      if (k + 1 >= cols.size())
        return fail(row.line, k + 2, std::string("“") + kEnds[k] + "” がありません。");
      // Number accepts a blank as the sentinel, so the second test is what makes the four end
      // values mandatory. k + 2 is the column counted from 1, after the time.
      if (!Number(cols[k + 1], &ends[k]) || !isvalids(ends[k]))
        return fail(row.line, k + 2, std::string("“") + kEnds[k] + "” は数値で入力してください。");
    }
    s->m_left = {ends[0], ends[1]};
    s->m_right = {ends[2], ends[3]};
    // Starts all depths as not read, so a row that stops early is accepted and still has one depth
    // per gauge.
    s->m_dDepth.assign(gauges, qv::kNoValue);
    for (std::size_t g = 0; g < gauges && 5 + g < cols.size(); ++g)
      if (!Number(cols[5 + g], &s->m_dDepth[g]))
        return fail(row.line, 6 + g, "“" + m_gauges[g].m_strName + "” の読み値は数値で入力してください。");
    read.push_back(std::move(s));
  }
  if (read.empty()) {
    if (message) *message = "観測データがありません。";
    return false;
  }
  // The new surveys replace the old ones only after every row has passed. Pointers from
  // GetSurveyDataPointer are invalid from here on.
  m_surveys = std::move(read);
  m_bCalc = 0;
  return true;
}

bool CPerDateGroundWaterData::ReadGaugeCells(const std::vector<CellRow>& rows, std::string* message) {
  std::vector<CPerDateGroundWaterGauge> read;
  static const char* const kCols[3] = {"孔口標高", "管長", "X"};
  for (const CellRow& row : rows) {
    if (Blank(row.cells)) continue;
    CPerDateGroundWaterGauge g;
    g.m_strName = row.cells.empty() ? std::string() : Trim(row.cells[0]);
    if (g.m_strName.empty()) {
      if (message) *message = Where(row.line, 1, "観測孔名がありません。");
      return false;
    }
    // The targets stand in the same order as kCols and the grid columns, so the three must change
    // together.
    double* v[3] = {&g.m_dHead, &g.m_dPipe, &g.m_dX};
    for (std::size_t k = 0; k < 3; ++k) {
      const std::string cell = k + 1 < row.cells.size() ? row.cells[k + 1] : std::string();
      if (!Number(cell, v[k]) || !isvalids(*v[k])) {
        if (message)
          *message = Where(row.line, k + 2, std::string("“") + kCols[k] + "” は数値で入力してください。");
        return false;
      }
    }
    read.push_back(std::move(g));
  }
  // Unlike the surveys, an empty list is accepted: rows that are all blank clear the gauges.
  m_gauges = std::move(read);
  // Keeps one depth per gauge in each survey. Going from 3 gauges to 2 drops the third depth, and
  // going from 2 to 3 adds a blank one.
  for (auto& s : m_surveys)
    if (s) s->m_dDepth.resize(m_gauges.size(), qv::kNoValue);
  m_bCalc = 0;
  return true;
}

// The column order is the one ReadGaugeCells expects.
std::vector<std::vector<std::string>> CPerDateGroundWaterData::GaugeCells() const {
  std::vector<std::vector<std::string>> out;
  for (const auto& g : m_gauges)
    out.push_back({g.m_strName, NumText(g.m_dHead), NumText(g.m_dPipe), NumText(g.m_dX)});
  return out;
}

std::vector<std::vector<std::string>> CPerDateGroundWaterData::SurveyCells() const {
  std::vector<std::vector<std::string>> out;
  for (const auto& s : m_surveys) {
    std::vector<std::string> r;
    if (s) {
      r = {s->m_strTime, NumText(s->m_left.x), NumText(s->m_left.y), NumText(s->m_right.x),
           NumText(s->m_right.y)};
      for (double d : s->m_dDepth) r.push_back(NumText(d));
    }
    // A missing survey gives an empty row, so row numbers still equal survey indexes.
    out.push_back(std::move(r));
  }
  return out;
}

bool CPerDateGroundWaterData::Run(const CConditionList* list, std::string* message) {
  auto fail = [&](const std::string& text) {
    if (message) *message = text;
    return false;
  };
  if (m_surveys.empty()) return fail("観測データがありません。");
  CStepRunner runner;
  std::string why;
  // A refusal returns before anything is stored, so earlier results and their flag stay as they
  // were.
  if (!runner.SetCase(list, m_pCase, &why)) return fail(why);
  m_strCaseName = m_pCase->GetCaseName();
  for (long i = 0; i < GetSurveyCount(); ++i) {
    CPerDateGroundWater* s = m_surveys[static_cast<std::size_t>(i)].get();
    if (!s) continue;
    const std::vector<qv::Pt> water = SurveyWater(i);
    // The case is set once, and each survey then changes just the water line of the input before
    // the calculation.
    const StepValues v = runner.Run([&](qv::engine::CaseInput& in, std::string* reason) {
      // A line needs two points. Returning false with a reason refuses this survey alone, and the
      // loop goes on to the next.
      if (water.size() < 2) {
        if (reason) *reason = "水位線を作る点が 2 点未満です。";
        return false;
      }
      in.section.water = water;
      return true;
    });
    s->m_dFsN = v.fsN, s->m_dFsE = v.fsE, s->m_dPrN = v.prN, s->m_dPrE = v.prE;
    s->m_strReason = v.reason;
  }
  // Set even when some surveys were refused; their m_strReason tells which ones and why.
  m_bCalc = 1;
  return true;
}
