// The road cut-and-fill record in the countermeasure section of the data
// file (mode 2): its fields in a fixed order, the rows of both methods.

#include "lib/base/archive.h"
#include "lib/planning/road/road_cutfill.h"
#include "lib/planning/study_io.h"

// Converts the road record to and from bytes through shared study helpers, with Io fixing the
// layout as one sequence of calls.
std::vector<std::uint8_t> CKiriMoriData::ToBytes() const { return StudyRecordBytes(*this); }

void CKiriMoriData::FromBytes(const std::vector<std::uint8_t>& bytes) {
  StudyRecordFromBytes(*this, bytes, "道路切り盛り工計算");
}

// Moving, adding or removing a call shifts everything after it in records already saved. The case
// is stored by name only; its pointer is set again by the form.
void CKiriMoriData::Io(CArchive& ar) {
  using namespace qv::study;
  IoText(ar, m_strCaseName);
  IoWord(ar, m_nMethod, 0, 1);
  for (CKiriMoriSlope& s : m_slopes) {
    for (double* v : {&s.m_dN, &s.m_dHeight, &s.m_dWidth, &s.m_dRatio}) IoNumber(ar, *v);
    // The upper limit agrees with kMaxTiers and the form's own check.
    IoWord(ar, s.m_nCount, 0, 100);
    IoWord(ar, s.m_nDirection, 0, 1);
  }
  for (CKiriMoriCentre& c : m_centre) {
    for (int i = 0; i < 2; ++i) IoNumber(ar, c.m_dLength[i]), IoNumber(ar, c.m_dRatio[i]);
    IoNumber(ar, c.m_dFixed);
    for (double& v : c.m_dRange) IoNumber(ar, v);
  }
  IoWord(ar, m_nToe, 0, 3);
  IoWord(ar, m_nHead, 0, 1);
  // Both angles come first, then the strengths of toe and head.
  for (double* v : {&m_dToeAngle, &m_dHeadAngle, &m_dToeC, &m_dToePhi, &m_dHeadC, &m_dHeadPhi})
    IoNumber(ar, *v);
  IoText(ar, m_strFillName);
  for (double* v : {&m_dFillGammaT, &m_dFillGammaSat, &m_dFillC, &m_dFillPhi}) IoNumber(ar, *v);
  for (auto& rows : m_rows)
    IoRows(ar, rows, [](CArchive& a, CKiriMoriRow& r) {
      // Both Fs values precede both Pr values here, unlike in the result table.
      for (double* v : {&r.m_dCentreX, &r.m_dCentreY, &r.m_dX1, &r.m_dY1, &r.m_dX2, &r.m_dY2, &r.m_dFsN,
                        &r.m_dFsE, &r.m_dPrN, &r.m_dPrE, &r.m_dCut, &r.m_dFill})
        IoNumber(a, *v);
      IoText(a, r.m_strReason);
    });
}
