/*
 * Keeps the deciding arc of a case and moves it to and from an archive, with one Exchange routine
 * for both directions so that the written and read field order stay the same.
 */
#include "lib/planning/tansui_arc.h"

#include "lib/base/archive.h"
#include "lib/sitemodel/section_io.h"

void CTansuiArc::SetResult(double minFs, double centreX, double centreY, double radius) {
  m_bResult = 1;
  m_dMinFs = qv::Canonical(minFs);
  m_dCentreX = qv::Canonical(centreX);
  m_dCentreY = qv::Canonical(centreY);
  m_dRadius = qv::Canonical(radius);
}

void CTansuiArc::ClearResult() {
  m_bResult = 0;
  m_dMinFs = m_dCentreX = m_dCentreY = m_dRadius = qv::kNoValue;
}

// Layout (docs/data-file.md, "Impounded-water arc").
void CTansuiArc::Exchange(CArchive& ar) {
  using namespace qv::site;
  IoDouble(ar, m_dHighWater);
  IoDouble(ar, m_dLowWater);
  // The position is noted before the read, so the error points at the step count itself and not
  // past it.
  const std::size_t at = ar.Position();
  IoInt(ar, m_nSteps);
  if (ar.IsLoading() && (m_nSteps < 1 || m_nSteps > kMaxSteps))
    throw qv::ArchiveError("bad number of drawdown steps", at);
  IoFlag(ar, m_bResult, "impounded-water result");
  if (m_bResult) {
    IoDouble(ar, m_dMinFs);
    IoDouble(ar, m_dCentreX);
    IoDouble(ar, m_dCentreY);
    IoDouble(ar, m_dRadius);
  }
}

void CTansuiArc::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    Exchange(ar);
    return;
  }
  // Loading fills a scratch object first; an exception from Exchange then leaves this object as it
  // was.
  CTansuiArc tmp;
  tmp.Exchange(ar);
  *this = tmp;
}
