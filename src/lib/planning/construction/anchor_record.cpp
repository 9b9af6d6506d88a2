// The anchor data as the countermeasure section of the data file keeps it
// (mode 12): inputs, tendon list, steps and the stages of the last check.

#include "lib/base/archive.h"
#include "lib/planning/construction/anchor_data.h"
#include "lib/planning/study_io.h"

namespace {

// Stores and loads the anchor data through one routine, Io, which names the fields once for both
// directions. The order of its calls is the file format, so adding, dropping or moving one makes
// existing records read wrongly. The case and list pointers are not kept and must be set again
// after loading.
void IoPoint(CArchive& ar, CDPoint& p) {
  qv::study::IoNumber(ar, p.x);
  qv::study::IoNumber(ar, p.y);
}

}  // namespace

std::vector<std::uint8_t> CAnchorData::ToBytes() const { return StudyRecordBytes(*this); }

void CAnchorData::FromBytes(const std::vector<std::uint8_t>& bytes) {
  StudyRecordFromBytes(*this, bytes, "アンカー工施工時");
}

void CAnchorData::Io(CArchive& ar) {
  using namespace qv::study;
  IoText(ar, m_strCaseName);
  IoNumber(ar, m_dPlanFs);
  // The limits are the codes each switch can hold, so a further choice in the form needs its upper
  // limit raised here too.
  IoWord(ar, m_nForceKind, 0, 1);
  IoWord(ar, m_nEffectKind, 0, 2);
  IoWord(ar, m_nFormSwitch, 0, 1);
  IoWord(ar, m_nInstallOrder, 0, 1);
  IoWord(ar, m_nStageCheck, 0, 1);
  IoWord(ar, m_nDesign, 0, 1);
  IoWord(ar, m_nAnchorType, 0, 1);
  for (double* v : {&m_dFreeMargin, &m_dMinFree, &m_dDesignTd, &m_dBondDiameter, &m_dBondStress, &m_dBondFs,
                    &m_dTendonDiameter, &m_dTendonBond, &m_dBondLength, &m_dTusFactor, &m_dTysFactor})
    IoNumber(ar, *v);
  for (auto& t : m_strText) IoText(ar, t);
  // The tendon list: a count, then name and capacities.
  std::vector<std::unique_ptr<CTendon>> tendons;
  // IoRows works on vectors of pointers, but m_tendons holds values. Storing therefore fills a
  // temporary list first, and loading starts from an empty one and copies back below.
  if (ar.IsStoring())
    for (const auto& t : m_tendons) tendons.push_back(std::make_unique<CTendon>(t));
  IoRows(ar, tendons, [](CArchive& a, CTendon& t) {
    IoText(a, t.m_strName);
    IoNumber(a, t.m_dTus);
    IoNumber(a, t.m_dTys);
  });
  if (ar.IsLoading()) {
    m_tendons.clear();
    for (auto& t : tendons)
      if (t) m_tendons.push_back(*t);
  }
  IoWord(ar, m_nTendon, -1, 100000);
  IoRows(ar, m_steps, [](CArchive& a, CAnchorStepInfo& s) {
    for (double* v : {&s.m_dFromX, &s.m_dToX, &s.m_dPitch, &s.m_dSpacing, &s.m_dTheta}) IoNumber(a, *v);
  });
  IoRows(ar, m_anchors, [](CArchive& a, CAnchor& r) {
    // IoWord works on an int, so the flag passes through a local; when storing, the same value is
    // written back.
    int computed = r.m_bComputed;
    IoWord(a, computed, 0, 1);
    r.m_bComputed = static_cast<std::uint8_t>(computed);
    IoWord(a, r.m_nRowFlag, 0, 1);
    IoWord(a, r.m_nStage, 0, 100000);
    IoWord(a, r.m_nStep, -1, 100000);
    IoPoint(a, r.m_ptAnchor);
    IoPoint(a, r.m_ptCross);
    IoText(a, r.m_strLabel);
    for (double* v : {&r.m_dLengthFree, &r.m_dElevation, &r.m_dFs, &r.m_dFsBefore, &r.m_dForce, &r.m_dTheta,
                      &r.m_dAlpha, &r.m_dBeta, &r.m_dPhi, &r.m_dTanPhi, &r.m_dSpacing})
      IoNumber(a, *v);
    for (double& v : r.m_dN) IoNumber(a, v);
  });
  // Passes through an int like the computed flag; -1 means no current stage.
  int cur = static_cast<int>(m_nCurIndex);
  IoWord(ar, cur, -1, 100000);
  m_nCurIndex = cur;
  IoNumber(ar, m_dRequiredTd);
  IoText(ar, m_strReason);
}
