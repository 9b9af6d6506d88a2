#pragma once
// CPrnAutoPerDateWater: the report of the groundwater-by-observation-date
// study (print kind 16, countermeasure mode 14): the case header, the
// gauge table with the surveys' levels, and when results exist the summary
// of extreme safety factors and a row per survey; laid with the blocks of
// "PerDateWater.hfm".

#include "report/base/prn_klv.h"

class CPerDateGroundWaterData;

class CPrnAutoPerDateWater : public CPrnKLV {
 public:
  CPrnAutoPerDateWater();
  ~CPrnAutoPerDateWater() override;

  void PrintAll();
  void PrintConditions();
  void PrintGaugeTable();
  void PrintResultSummary();
  virtual void PrintResult();

 private:
  // The second data object when it holds results, else the first (null
  // without a countermeasure object).
  const CPerDateGroundWaterData* Data() const;
};
