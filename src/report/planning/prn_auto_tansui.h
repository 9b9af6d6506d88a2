#pragma once
// CPrnAutoTansui: the impounded-water report of the specified slip surface
// (the last section of print kind 7, countermeasure mode 5): the base
// settings, the five water levels, the strata or the residual line, the
// rising and falling result tables and the graph page, all from the
// impounded-water data of the countermeasure object.

#include "report/base/prn_klv.h"

class CTansuiData;

class CPrnAutoTansui : public CPrnKLV {
 public:
  CPrnAutoTansui();
  ~CPrnAutoTansui() override;

  // The whole report; nothing without a countermeasure object or without
  // impounded-water data in it.
  void PrintAll();
  void PrintCondition();
  void SetBaseConditionItems();
  virtual void PrintResult();
  void PrintLevelResults(int direction);

  bool IsStandardWaterMethod() const { return m_nMethod == 0 || m_nMethod == 2 || m_nMethod == 4; }
  bool IsFillDamMethod() const { return m_nMethod == 1 || m_nMethod == 3 || m_nMethod == 5; }

  int m_nMethod = 0;
  int m_nSeismic = 0;

 private:
  const CTansuiData* Data() const;
};
