/*
 * Holds the decisions and texts behind case, shape and site dialogs, so that a caller only shows
 * the result. The checks return a refusal message, with an empty string meaning accepted, and they
 * share one duplicate search. The site form is a detached copy: FromSite fills it, the user edits
 * it, and ApplyTo validates everything before it writes to the site.
 */
#include "app/core/case_rules.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "lib/base/sentinel.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"

namespace qv {

namespace {

// Replaces the first "%s" only and inserts the value literally, so a percent sign inside a case
// name has no effect.
std::string Fill(const std::string& pattern, const std::string& value) {
  std::string s = pattern;
  const auto pos = s.find("%s");
  if (pos != std::string::npos) s.replace(pos, 2, value);
  return s;
}

// Another case than `self` with the name.
bool NameTaken(const std::string& name, const CCaseArray& cases, const CCase* self) {
  // The comparison is exact, so names differing only in letter case are distinct. A null self
  // excludes no case.
  for (int i = 0; i < cases.GetSize(); ++i) {
    const CCase* c = cases.GetCase(i);
    if (c && c != self && c->GetCaseName() == name) return true;
  }
  return false;
}

}  // namespace

// The number is not checked against names in use; a clash, possible after deletions, is caught by
// CheckNewCaseName.
std::string DefaultCaseName(int existingCases) { return "ケース" + std::to_string(existingCases); }

std::string CheckNewCaseName(const std::string& name, const CCaseArray& cases, const CCase* edited) {
  if (name.empty()) return "ケース名は必ず入力してください。";
  if (NameTaken(name, cases, edited)) {
    return Fill("”%s” はすでに使われています。\n違うケース名を入力してください", name);
  }
  return {};
}

std::string CheckRenamedCaseName(const std::string& name, const CCaseArray& cases, const CCase* renamed) {
  // A case without a name could not be told apart from a window still
  // being set up, nor found by its results.
  if (name.empty()) return "ケース名は必ず入力してください。";
  // Tested before the duplicate search, so the reserved name gets its own message even when the
  // input screen is among the cases.
  if (name == kInputScreenCaseName) {
    return "\"入力画面\"は予約されています。\n違うケース名を入力してください";
  }
  if (NameTaken(name, cases, renamed)) {
    return Fill("\"%s\" はすでに使われています。\n違うケース名を入力してください", name);
  }
  return {};
}

std::string DeleteShapeQuestion(const std::string& shapeName, const std::vector<std::string>& caseNames) {
  std::string text = Fill("”%s”がアクティブになっているケース\n  ", shapeName);
  for (size_t i = 0; i < caseNames.size(); ++i) {
    if (i > 0) text += ",";
    text += "”" + caseNames[i] + "”";
  }
  return text + "\nも削除されます。よろしいですか？";
}

std::string DeleteCaseQuestion(const std::string& caseName) {
  return Fill("[ %s ]を削除してもよいですか？", caseName);
}

int DroppedFileKind(const std::string& path) {
  // Keeps the substr start from wrapping below zero. A path of exactly ".klv" passes and yields 1.
  if (path.size() < 4) return 0;
  std::string ext = path.substr(path.size() - 4);
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".klv" ? 1 : 0;
}

std::string TreeDataDefaultName(int group, int kind) {
  static const char* const kShapes[] = {"新規地形データ",     "新規地層線データ", "新規水位データ",
                                        "新規すべり面データ", "新規荷重データ",   "新規ボーリングデータ"};
  static const char* const kArcs[] = {"中心範囲データ", "不通過線データ"};
  // The limits 6 and 2 repeat the lengths of the tables above and must change along with them.
  if (group == 0 && kind >= 0 && kind < 6) return kShapes[kind];
  if (group == 1 && kind >= 0 && kind < 2) return kArcs[kind];
  return {};
}

std::string CentreRangeDefaultName(int entries) { return "中心範囲 " + std::to_string(entries + 1); }

SiteSettingsForm SiteSettingsForm::FromSite(const CConditionList* list) {
  SiteSettingsForm f;
  if (!list) return f;
  f.xFrom = list->m_dXMin;
  f.xTo = list->m_dXMax;
  f.yFrom = list->m_dYMin;
  f.yTo = list->m_dYMax;
  f.siteName = list->m_strSiteName;
  f.lineName = list->m_strLineName;
  f.remarks = list->m_strRemarks;
  f.direction = list->GetNorimenProperty();
  return f;
}

std::string SiteSettingsForm::Width(double from, double to) {
  if (!isvalids(from) || !isvalids(to)) return {};
  char buf[64];
  // The absolute difference makes the order irrelevant: 120 to 20 gives "100.0".
  std::snprintf(buf, sizeof buf, "%.1lf", std::fabs(to - from));
  return buf;
}

std::string SiteSettingsForm::ApplyTo(CConditionList* list, bool* modified) const {
  // Comes before the null test, so an undefined range is reported even without a site. With a null
  // list, *modified is left untouched.
  if (!isvalids(xFrom) || !isvalids(xTo) || !isvalids(yFrom) || !isvalids(yTo)) {
    return "座標範囲を入力してください";
  }
  if (!list) return {};
  // Has to be worked out before the assignments below, which would make both sides equal. It
  // compares the fields as typed, before ordering, so 100 to 0 entered over a site range of 0 to
  // 100 counts as a change.
  const bool changed = xFrom != list->m_dXMin || xTo != list->m_dXMax || yFrom != list->m_dYMin ||
                       yTo != list->m_dYMax || siteName != list->m_strSiteName ||
                       lineName != list->m_strLineName || remarks != list->m_strRemarks ||
                       direction != list->GetNorimenProperty();
  if (modified) *modified = changed;
  // Orders each pair, so a range entered as 100 to 0 is stored with minimum 0 and maximum 100.
  list->m_dXMin = std::min(xFrom, xTo);
  list->m_dXMax = std::max(xFrom, xTo);
  list->m_dYMin = std::min(yFrom, yTo);
  list->m_dYMax = std::max(yFrom, yTo);
  list->m_strSiteName = siteName;
  list->m_strLineName = lineName;
  list->m_strRemarks = remarks;
  list->SetNorimenProperty(direction);
  return {};
}

}  // namespace qv
