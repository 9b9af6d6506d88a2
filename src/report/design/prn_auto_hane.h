#pragma once
// CPrnAutoHane: the report of the uplift study (report kind 5): the case
// header, the mode's settings and a result table of one row per step, from
// the countermeasure object's uplift record.

#include "report/base/prn_klv.h"

struct CHaneageData;

class CPrnAutoHane : public CPrnKLV {
 public:
  CPrnAutoHane();
  ~CPrnAutoHane() override;

  void PrintAll();
  void PrintConditions();
  void SetConditionItems();
  virtual void PrintResult();

  int m_nCalcMode = 0;

 private:
  const CHaneageData* Data() const;
};
