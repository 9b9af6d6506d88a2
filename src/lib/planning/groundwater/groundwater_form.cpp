/*
 * Moves the groundwater study's values between stored numbers and dialog texts, and runs the study
 * from those texts. Calculation first parses and stores the form, then binds the working case and
 * computes the rows, which the grid function turns back into text. A blank text and the no-value
 * sentinel stand for each other in both directions. Storing also decides which computed rows still
 * belong to the inputs.
 */
#include "lib/planning/groundwater/groundwater_form.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "lib/planning/taisakukou.h"
#include "lib/shell/globals.h"
#include "lib/sitemodel/case.h"
#include "lib/planning/groundwater/groundwater_state.h"

namespace {

std::string Text(double v) {
  if (!isvalids(v)) return {};
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.6g", v);
  return buf;
}

// Blank: the sentinel; a number; else false.
bool Parse(const std::string& text, double* v) {
  const auto first = text.find_first_not_of(" \t\u3000");
  // Blank is accepted here; a missing value is a matter for the run, not for the parsing.
  if (first == std::string::npos) {
    *v = qv::kNoValue;
    return true;
  }
  const auto last = text.find_last_not_of(" \t");
  const std::string s = text.substr(first, last - first + 1);
  char* end = nullptr;
  errno = 0;
  const double x = std::strtod(s.c_str(), &end);
  // strtod stops at the first character it cannot use, so for "12m" the end pointer falls short
  // and the text is refused. The limit of 1e30 keeps a typed number away from the sentinel's
  // magnitude of 9e32.
  if (end != s.c_str() + s.size() || errno == ERANGE || !std::isfinite(x) || std::fabs(x) >= 1e30)
    return false;
  *v = x;
  return true;
}

std::string Value(double v, int decimals) {
  if (!isvalids(v)) return {};
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

}  // namespace

GroundWaterForm GroundWaterFormOf(const CGroundWaterData& d) {
  GroundWaterForm f;
  f.mode = d.m_nCalcMode;
  f.shift = d.m_nShift;
  for (int i = 0; i < 3; ++i) {
    f.lower[i] = Text(d.m_dLower[i]);
    f.level[i] = Text(d.m_dLevel[i]);
  }
  f.line = {Text(d.m_dX1), Text(d.m_dY1), Text(d.m_dX2), Text(d.m_dY2)};
  return f;
}

bool StoreGroundWaterForm(const GroundWaterForm& f, CGroundWaterData& d, std::string* message,
                          bool* changed) {
  // Everything is parsed into locals first, so one bad field leaves d wholly unchanged. The first
  // field at fault gives the message.
  double lower[3], line[4], level[3];
  auto read = [&](const std::string& text, const char* name, double* v) {
    if (Parse(text, v)) return true;
    if (message) *message = std::string("“") + name + "” は数値で入力してください。";
    return false;
  };
  for (int i = 0; i < 3; ++i)
    if (!read(f.lower[i], kGroundWaterLowerNames[i], &lower[i])) return false;
  for (int i = 0; i < 4; ++i)
    if (!read(f.line[i], kGroundWaterLineNames[i], &line[i])) return false;
  for (int i = 0; i < 3; ++i)
    if (!read(f.level[i], kGroundWaterLevelNames[i], &level[i])) return false;
  // Rows computed from other inputs would print beside these: they go.
  bool lowerChanged = false, lineChanged = d.m_nShift != f.shift;
  // Must run before the assignments below, which overwrite the old values. A field blank before
  // and after compares equal, as both sides hold the same sentinel.
  for (int i = 0; i < 3; ++i) {
    lowerChanged = lowerChanged || d.m_dLower[i] != lower[i];
    lineChanged = lineChanged || d.m_dLevel[i] != level[i];
  }
  lineChanged =
      lineChanged || d.m_dX1 != line[0] || d.m_dY1 != line[1] || d.m_dX2 != line[2] || d.m_dY2 != line[3];
  // The lowering inputs belong to the rows of mode 0, the line, levels and shift to those of mode
  // 1. Changing one set keeps the other's rows.
  if (lowerChanged) d.m_rows0.clear();
  if (lineChanged) d.m_rows1.clear();
  // Switching the mode alone counts as a change to the stored data but drops no rows.
  const bool diff = lowerChanged || lineChanged || d.m_nCalcMode != f.mode;
  d.m_nCalcMode = f.mode;
  d.m_nShift = f.shift;
  for (int i = 0; i < 3; ++i) {
    d.m_dLower[i] = lower[i];
    d.m_dLevel[i] = level[i];
  }
  d.m_dX1 = line[0], d.m_dY1 = line[1], d.m_dX2 = line[2], d.m_dY2 = line[3];
  if (changed) *changed = diff;
  return true;
}

bool CalculateGroundWater(CTaisakukou& t, const CConditionList* list, const GroundWaterForm& f,
                          std::string* message) {
  CGroundWaterData& d = Groundwater(t).m_groundWater;
  bool changed = false;
  if (!StoreGroundWaterForm(f, d, message, &changed)) return false;
  // Marked before the case is checked, because the inputs are already stored even if the
  // calculation then stops.
  if (changed) SetDataModified(1);
  if (!t.m_pCase) {
    if (message) *message = "計算するケースがありません。ケースウィンドウを開いてから実行してください。";
    return false;
  }
  d.m_pCase = t.m_pCase;
  d.m_strCaseName = t.m_pCase->GetCaseName();
  if (!RunGroundWaterStudy(d, list, message)) return false;
  SetDataModified(1);  // new rows are stored data
  return true;
}

std::vector<std::array<std::string, 7>> GroundWaterGridRows(const CGroundWaterData& d, int mode) {
  // A mode other than 0 and 1 has no rows and gives an empty grid.
  const auto* rows = mode == 0 ? &d.m_rows0 : mode == 1 ? &d.m_rows1 : nullptr;
  std::vector<std::array<std::string, 7>> out;
  if (!rows) return out;
  for (std::size_t i = 0; i < rows->size(); ++i) {
    std::array<std::string, 7> r;
    r[0] = std::to_string(i + 1);
    // For a null row the other six cells stay empty strings, so the numbering still follows the
    // steps.
    if (const CGroundWaterRow* e = (*rows)[i].get()) {
      r[1] = Value(e->m_dLevel, 3);
      r[2] = Value(e->m_dFsN, 3);
      r[3] = Value(e->m_dPrN, 2);
      r[4] = Value(e->m_dFsE, 3);
      r[5] = Value(e->m_dPrE, 2);
      r[6] = e->m_strReason;
    }
    out.push_back(r);
  }
  return out;
}
