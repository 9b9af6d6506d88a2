#pragma once
// Logic of "亀裂の設定" of the repeated-arc searches (CRepeateCrackDlg): the
// crack switch and the tension crack the search honours - its top x on the
// active terrain, its angle from the vertical, its length - with the
// strength kind of the crack section.  wx-free; the dialog only shows it.

#include <string>
#include <vector>

class CArcCase;
class CConditionList;
class CShape;

namespace qv {

struct RepeatCrackFields {
  int crack = 0;                 // 0 "亀裂なし", 1 "亀裂を考慮する"
  std::string x, angle, length;  // as typed
  int strengthKind = 4;          // 0-5, the slip-surface strength kinds
};

class RepeatCrackLogic {
 public:
  // mode 0: the plain and impounded-water searches (strength kinds 2-5);
  // 1: the back-analysis over arcs (kinds 0-5, 0 and 1 the back-analysed
  // value).
  void SetData(const CArcCase* arc, const CShape* terrain, const CConditionList* site, int mode);
  RepeatCrackFields& Fields() { return m_f; }
  const RepeatCrackFields& Fields() const { return m_f; }
  // The strength kinds offered, in the order of the choice.
  const std::vector<int>& StrengthKinds() const { return m_kinds; }
  static std::string StrengthName(int kind);
  // The message for the first field that cannot be taken (naming it);
  // empty when the fields can be written.
  std::string Check() const;
  // Writes the fields into the arc case after Check passed; true when
  // anything changed.  With the crack off the placed crack is kept.
  bool Apply(CArcCase* arc) const;
  // The crack's top and bottom as text for the dialog ("" when not placed).
  std::string PlacementText() const;

 private:
  bool Parse(double* x, double* angle, double* length) const;

  RepeatCrackFields m_f;
  std::vector<int> m_kinds;
  const CShape* m_pTerrain = nullptr;
  const CConditionList* m_pSite = nullptr;
};

}  // namespace qv
