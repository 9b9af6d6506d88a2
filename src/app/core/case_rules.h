#pragma once
// Rules of the case and shape commands that need no window: case names,
// the questions they ask, the site settings and the names proposed for new
// elements.  The dialogs and commands of the application call these, and
// tests check them without showing anything.

#include <string>
#include <vector>

class CCase;
class CCaseArray;
class CConditionList;

namespace qv {

// Name of the input screen's case.
inline constexpr char kInputScreenCaseName[] = "入力画面";

// "ケース%d" with the number of existing cases (the input screen counts).
std::string DefaultCaseName(int existingCases);

// The message refusing a name for a new or recomposed case, or empty when
// the name is taken.  `edited` is the case being recomposed (null for a new
// case); its own name does not count as a duplicate.
std::string CheckNewCaseName(const std::string& name, const CCaseArray& cases, const CCase* edited);
// The same for the rename dialog, where the input screen's name is also
// reserved.
std::string CheckRenamedCaseName(const std::string& name, const CCaseArray& cases, const CCase* renamed);

// The question before deleting a terrain or slip surface that cases use:
// names the shape and every case in `caseNames`.
std::string DeleteShapeQuestion(const std::string& shapeName, const std::vector<std::string>& caseNames);
// "[ %s ]を削除してもよいですか？"
std::string DeleteCaseQuestion(const std::string& caseName);

// 1 for an MS-DOS edition file (".klv" in any case), else 0.
int DroppedFileKind(const std::string& path);

// Proposed name of a new element in the data-name dialog: group 0 shapes
// (kinds 0 to 5), group 1 repeated-arc elements (kinds 0 and 1); empty for
// anything else.
std::string TreeDataDefaultName(int group, int kind);
// "中心範囲 %d" with the list's entry count + 1.
std::string CentreRangeDefaultName(int entries);

// The fields of the site settings dialog.
struct SiteSettingsForm {
  double xFrom = 0.0, xTo = 100.0, yFrom = 0.0, yTo = 100.0;
  std::string siteName, lineName, remarks;
  // 0 automatic, 1 rising to the right, 2 rising to the left.
  int direction = 0;

  // The site's values, or the defaults without a site.
  static SiteSettingsForm FromSite(const CConditionList* list);
  // "%.1lf" of |to - from|, empty when either is undefined.
  static std::string Width(double from, double to);
  // Puts the fields into the site: ranges ordered, the texts, the slope
  // direction.  Returns the refusal message (nothing changed) or empty;
  // *modified is set when a range, a text or the direction differs from the
  // site's: the direction is saved with the site, so a change of it alone
  // must still be offered for saving.
  std::string ApplyTo(CConditionList* list, bool* modified) const;
};

}  // namespace qv
