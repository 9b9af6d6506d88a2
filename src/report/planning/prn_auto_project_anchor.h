#pragma once
// CPrnAutoProjectAnchor: the report of the stability check during ground-
// anchor works (print kind 14, mode 12) and during cutting with anchors
// (kind 15, mode 13): the condition part (section, cases and shapes, anchor
// conditions, installation ranges), a landscape table of the anchor
// stages, and the anchor-force pages of the current stage (the tendon,
// the bond and the total-force check), from the countermeasure object's
// anchor data.

#include "report/base/prn_klv.h"

class CAnchor;
class CAnchorData;
class CProjectLineData;

class CPrnAutoProjectAnchor : public CPrnKLV {
 public:
  CPrnAutoProjectAnchor();
  ~CPrnAutoProjectAnchor() override;

  void PrintAll();
  virtual void PrintCondition();
  virtual void PrintResult();
  virtual void PrintVariation() {}
  void PrintSectionDrawing(bool inCondition);
  void PrintAnchorForce();
  void PrintTotalForceCheck();

  // Set when the check prints the state after the works; nothing in the
  // program sets it, so the captions carry no "(施工後)".
  int m_bAfterWork = 0;

 private:
  void PrintFormulaValues(const CAnchorData& d, const CAnchor* cur, double beta, double tanPhi);
  int Mode() const;
  const CAnchorData* Anchor() const;
  const CProjectLineData* CutProject() const;
};
