#include "report/base/report_view.h"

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
  m_pArcDisplay = nullptr;
}
