/*
 * Keeps a repeated-arc case's display settings over a print job, and gives a page picture its
 * calculation: the job's shared one or a temporary one.
 */
#include "report/base/report_view.h"

#include "calc/case_calculation.h"
#include "lib/engine/arc_case.h"
#include "lib/pagelayout/ins_all3.h"

CReportPrintState::CReportPrintState() = default;
CReportPrintState::~CReportPrintState() = default;

void CReportPrintState::SaveArcDisplay(CArcCase* arc) {
  if (!arc || m_pArcDisplay) return;
  m_pArcDisplay = arc;
  m_nResultShownSaved = arc->m_nResultShown;
  m_bContourSaved = arc->m_key.m_bContour;
}

void CReportPrintState::RestoreArcDisplay() {
  if (!m_pArcDisplay) return;
  m_pArcDisplay->m_nResultShown = m_nResultShownSaved;
  m_pArcDisplay->m_key.m_bContour = m_bContourSaved;
  // Clearing the pointer makes a second restore do nothing and lets SaveArcDisplay keep a new
  // case.
  m_pArcDisplay = nullptr;
}

// The returned reference points into m_pCalcs or into own, so own must outlive its use.
const qv::CaseCalculation& CReportView::PictureCalculation(const CCase& c,
                                                           std::unique_ptr<qv::CaseCalculation>& own) {
  if (m_state.m_pCalcs) return m_state.m_pCalcs->Of(c, c.m_nCalcType);
  own = std::make_unique<qv::CaseCalculation>(GetConditionList(), c, c.m_nCalcType, std::vector<int>{});
  return *own;
}
