#pragma once
// The reports of the two pile-range studies: CPrnTaisakuPr, by effective
// resistance (report kind 8: conditions and a block whose graph frames show
// the slice division, Ru with the pile range and the legend), and
// CPrnTaisakuHane, by pile uplift and downward slip (kind 9: the range of the
// positions, the strengths and factors of both checks, a row per position).

#include "report/base/prn_klv.h"

class CKuihaniData;
struct CKuiTeikouData;

class CPrnTaisakuPr : public CPrnKLV {
 public:
  CPrnTaisakuPr();
  ~CPrnTaisakuPr() override;

  void PrintAll();
  void PrintConditions();
  void SetConditionItems();
  virtual void PrintResult();

 private:
  const CKuiTeikouData* Data() const;
};

class CPrnTaisakuHane : public CPrnKLV {
 public:
  CPrnTaisakuHane();
  ~CPrnTaisakuHane() override;

  void PrintAll();
  void PrintConditions();
  void SetRangeItems();
  void SetStrengthItems();
  virtual void PrintResult();

  int m_nCalcMode = 0;

 private:
  const CKuihaniData* Data() const;
};
