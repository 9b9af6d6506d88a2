#include "report/stable/prn_stable.h"

#include "lib/sitemodel/case.h"
#include "lib/sitemodel/shape.h"
#include "report/base/report_view.h"

CPrnStable::CPrnStable() { InitUnit(); }

CPrnStable::~CPrnStable() = default;

void CPrnStable::SetCase(CCase* c) {
  m_pCase = c;
  if (!c) return;
  m_nCalcType = c->m_nCalcType;
  m_nOption = c->m_bQuake;
  m_nJanbuType = c->m_nJanbuType;
  m_nBunbo = c->GetIsBunbo();
  m_nTansuiType = c->m_nTansuiType;
}

bool CPrnStable::HasSlipSurfacePoints() const {
  CConditionList* list = m_pView ? m_pView->GetConditionList() : nullptr;
  const CShape* slip = m_pCase && list ? m_pCase->GetActiveShape(3, list) : nullptr;
  return slip && slip->GetSize() > 0;
}

// The sections of these items come with their own tables; until then an
// item lays nothing after the page header the driver laid.
void CPrnStable::PrintSummaryTable() {}
void CPrnStable::PrintCalcCondition() {}
void CPrnStable::PrintBackCalc() {}
void CPrnStable::PrintArcBackCalc(bool) {}
void CPrnStable::PrintFsPr() {}
void CPrnStable::PrintEffectiveResistance() {}
void CPrnStable::PrintResultComparison() {}
void CPrnStable::PrintInputCoordBoring() {}
void CPrnStable::PrintLoadGeologyStrength() {}

void CPrnStable::PrintSliceSumTable() {
  if (!HasSlipSurfacePoints()) return;
  m_strTitle = "スライス集計表";
  PrintChapterTitle(true);
}

void CPrnStable::PrintSliceDetailTable() {
  if (!HasSlipSurfacePoints()) return;
  m_strTitle = "スライス詳細集計表";
  PrintChapterTitle(false);
}

void CPrnStable::PrintSliceCoordList() {
  if (!HasSlipSurfacePoints()) return;
  m_strTitle = "スライス座標一覧";
  PrintChapterTitle(false);
}
