#pragma once
// CPrnStable: the stability-calculation report of one case.  The print
// driver builds it, gives it the case and the impounded-water settings and
// calls one method per switched-on print item; every item method expects
// the page header of its first page to be laid already.
//
// The item methods put their sections together; sections whose content is
// not built yet lay nothing.

#include <memory>
#include <vector>

#include "report/base/print_records.h"
#include "report/base/prn_klv.h"

class CTansuiData;

class CPrnStable : public CPrnKLV {
 public:
  CPrnStable();
  ~CPrnStable() override;

  // Takes the case and its method codes and seismic option.
  void SetCase(CCase* c);
  void SetTansuiMode(int mode) { m_nTansuiMode = mode; }
  void SetTansuiCondition(bool rising, std::vector<void*>* data) {
    m_bTansuiRising = rising ? 1 : 0;
    m_pTansuiArray = data;
  }

  // ---- print items ----
  void PrintSummaryTable();
  void PrintCalcCondition();
  void PrintBackCalc();
  void PrintArcBackCalc(bool leastFs);
  void PrintFsPr();
  void PrintEffectiveResistance();
  void PrintResultComparison();
  void PrintInputCoordBoring();
  void PrintLoadGeologyStrength();
  void PrintSliceSumTable();
  void PrintSliceDetailTable();
  void PrintSliceCoordList();

  int m_nCalcType = -1;
  int m_nTansuiType = -1;
  int m_nBunbo = -1;
  int m_nJanbuType = -1;
  CPrnInpZahyo m_InpZahyo;
  std::vector<std::unique_ptr<CPrnCFai>> m_aKnownCFai;
  int m_nTansuiMode = -1;
  int m_bTansuiRising = 0;
  std::vector<void*>* m_pTansuiArray = nullptr;
  CTansuiData* m_pTansuiData = nullptr;

 private:
  // True when the case has an active slip surface with points.
  bool HasSlipSurfacePoints() const;
};
