#pragma once
// CPrnAutoTika: the report of the groundwater-level study (print kind 4,
// countermeasure mode 3).  The case header and the parameters of the
// study's calculation mode, then one table row per computed level, from
// the study data the countermeasure object keeps; laid with the blocks of
// "UnderWater.hfm".

#include "report/base/prn_klv.h"

class CPrnAutoTika : public CPrnKLV {
 public:
  CPrnAutoTika();
  ~CPrnAutoTika() override;

  // The whole report (nothing without a countermeasure object).
  void PrintAll();
  void PrintConditions();
  // Slots 0-10: the parameters of the calculation mode.
  void SetConditionItems();
  virtual void PrintResult();

  int m_nCalcMode = 0;
};
