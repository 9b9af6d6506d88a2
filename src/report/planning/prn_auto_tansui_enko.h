#pragma once
// CPrnAutoTansuiEnko: the impounded-water report of the repeated-arc
// calculation (print kind 11 with its report item): the conditions, result
// tables and graph page of the specified-slip report read from the arc's
// own impounded-water data, with the two residual lines side by side.

#include "report/base/prn_klv.h"

class CTansuiArc;

class CPrnAutoTansuiEnko : public CPrnKLV {
 public:
  CPrnAutoTansuiEnko();
  ~CPrnAutoTansuiEnko() override;

  void SetTansuiArc(CTansuiArc* arc) { m_pTansuiArc = arc; }
  // The whole report; nothing without an arc.
  void PrintAll();
  // Lays the conditions; returns the rows they took beyond their fixed
  // blocks (the estimate the result part's page rule reads).
  int PrintCondition();
  void SetBaseConditionItems();
  virtual void PrintResult();
  void PrintLevelResults(int direction);

  CTansuiArc* m_pTansuiArc = nullptr;
};
