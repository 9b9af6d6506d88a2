#pragma once
// CPrnAutoRoad: the report of the road cut-and-fill study (print kind 3):
// the slopes of both sides, the road-centre variation, the slip surface's
// treatment and strength at the new slopes, and a table of one row per
// computed centre position, from the countermeasure object's road record.

#include "report/base/prn_klv.h"

struct CKiriMoriData;

class CPrnAutoRoad : public CPrnKLV {
 public:
  CPrnAutoRoad();
  ~CPrnAutoRoad() override;

  void PrintAll();
  void PrintCondition();
  void PrintSideSlopes(int side);
  void PrintRoadCentre();
  virtual void PrintResult();

  int m_nMethod = 0;  // 0 centre position varied, 1 centre elevation varied

 private:
  const CKiriMoriData* Data() const;
  // Slots 59 to 66: treatments and strengths; toe treatment 3 reads
  // differently in the side blocks.
  void SetSlipItems(bool sideBlock);
};
