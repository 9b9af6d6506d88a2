// The construction-stage projects' records (see construction_project.h):
// stage lookup and the bytes the countermeasure section keeps.

#include "lib/planning/construction_project.h"

#include <cmath>

#include "lib/base/archive.h"
#include "lib/planning/study_io.h"

// Finds stages by index or by elevation and moves a project's record to and from bytes. The Io
// methods serve reading and writing with the same statements, so their order is the stored layout,
// and changing it would misread records already kept. GetAt gives null outside the list.
CProjectStage* CProjectLineBase::GetAt(int i) const {
  return i >= 0 && i < GetSize() ? m_stages[static_cast<std::size_t>(i)].get() : nullptr;
}

// Gives -1 without a reference elevation or a stage that has one. The strict comparison keeps the
// earlier stage on a tie: elevations 12 and 10 with reference 11 give index 0.
int CProjectLineBase::StageNearestReference() const {
  if (!qv::isvalids(m_ptRef.y)) return -1;
  int best = -1;
  double gap = 0;
  for (int i = 0; i < GetSize(); ++i) {
    const CProjectStage* s = GetAt(i);
    if (!s || !qv::isvalids(s->m_dElevation)) continue;
    const double g = std::fabs(s->m_dElevation - m_ptRef.y);
    if (best < 0 || g < gap) best = i, gap = g;
  }
  return best;
}

void CProjectLineBase::Io(CArchive& ar) {
  using namespace qv::study;
  IoText(ar, m_strBaseCase);
  IoText(ar, m_strPlanCase);
  for (double* v : {&m_dPlanFs, &m_dUpper, &m_dLower, &m_dStep, &m_ptRef.x, &m_ptRef.y}) IoNumber(ar, *v);
  IoText(ar, m_strFillName);
  for (double* v : {&m_dFillGammaT, &m_dFillGammaSat, &m_dFillC, &m_dFillPhi}) IoNumber(ar, *v);
  IoRows(ar, m_stages, [](CArchive& a, CProjectStage& s) {
    int computed = s.m_bComputed;
    IoWord(a, computed, 0, 1);
    s.m_bComputed = static_cast<std::uint8_t>(computed);
    for (double* v : {&s.m_dElevation, &s.m_dFs, &s.m_dPr, &s.m_dCutVolume, &s.m_dFillVolume}) IoNumber(a, *v);
    IoText(a, s.m_strReason);
  });
  IoWord(ar, m_nCurStage, -1, 100000);
  // The index can be checked against the list only after the rows are read; with no stages, only
  // -1 passes.
  if (ar.IsLoading() && m_nCurStage >= GetSize()) throw qv::ArchiveError("bad current stage", ar.Position());
}

std::vector<std::uint8_t> CProjectLineData::ToBytes() const { return StudyRecordBytes(*this); }

void CProjectLineData::FromBytes(const std::vector<std::uint8_t>& bytes) {
  // Io does not store the kind, so it is held across the load and put back.
  const int kind = m_nKind;
  StudyRecordFromBytes(*this, bytes, kind == kFill ? "盛土施工時" : "切土施工時");
  m_nKind = kind;
}

void CProjectLineData::Io(CArchive& ar) {
  qv::study::IoText(ar, m_strCaseName);
  m_base.Io(ar);
}
