/*
 * Turns one trial arc's record into what its users need: a number or label looked up by key id, a
 * drawing object, a registrable slip surface and an archive record. Both geometry conversions
 * first ask IsValid, then rebuild the arc from the stored centre, radius and ground ends, so those
 * must be set before the status says the arc has a result. Serialize uses one field order for both
 * directions.
 */
#include "lib/engine/repeat/rep_mesh_point.h"

#include <cmath>
#include <cstdio>

#include "lib/base/archive.h"
#include "lib/engine/core/slicer.h"
#include "lib/sitemodel/section_io.h"
#include "lib/sitemodel/shape_kinds.h"

// Id 14 is not assigned, so it takes the default branch like any unknown id. A key added here
// needs its label in GetKeyName too.
double CRepMeshPoint::GetKeyValue(int id) const {
  switch (id) {
    case kKeyShow: return m_nShow;
    case kKeyX: return m_dX;
    case kKeyY: return m_dY;
    case kKeyR: return m_dR;
    case kKeyFs: return m_dFs;
    case kKeyPr: return m_dPr;
    case kKeyDepth: return m_dDepth;
    case kKeyFsE: return m_dFsE;
    case kKeyPrE: return m_dPrE;
    case kKeyC0: return m_dC0;
    case kKeyPhi0: return m_dPhi0;
    case kKeyTanPhi0: return m_dTanPhi0;
    case kKeyC: return m_dC;
    case kKeyPhi: return m_dPhi;
    case kKeyFsBack: return m_dFsBack;
    case kKeyKh: return m_dKh;
    case kKeyLength: return m_dLength;
    case kKeyGradient: return m_dGradient;
    default: return qv::kNoValue;
  }
}

std::string CRepMeshPoint::GetKeyName(int id) {
  switch (id) {
    case kKeyShow: return "表示";
    case kKeyX: return "中心X";
    case kKeyY: return "中心Y";
    case kKeyR: return "半径";
    case kKeyFs: return "安全率 Fs";
    case kKeyPr: return "必要抑止力 Pr";
    case kKeyDepth: return "深度";
    case kKeyFsE: return "地震時安全率";
    case kKeyPrE: return "地震時抑止力";
    case kKeyC0: return "φ=0 時 C";
    case kKeyPhi0: return "C=0 時 φ";
    case kKeyTanPhi0: return "C=0 時 tanφ";
    case kKeyC: return "粘着力 C";
    case kKeyPhi: return "内部摩擦角 φ";
    case kKeyFsBack: return "常時安全率";
    case kKeyKh: return "水平震度逆算値";
    case kKeyLength: return "すべり面長";
    case kKeyGradient: return "平均勾配";
    default: return "";
  }
}

CSlideDrawObj CRepMeshPoint::GetDrawObj() const {
  if (!IsValid()) return CSlideDrawObj();
  using namespace qv::engine;
  const SlipSurface s = SlipSurface::MakeCircle(m_dX, m_dY, m_dR);
  // One slice spanning the whole arc carries the ground ends as its base corners; no real slicing
  // is done.
  SliceSet ends;
  ends.isCircle = true;
  ends.circle = s.circle;
  ends.xL = m_dXL;
  ends.xR = m_dXR;
  Slice one;
  one.x0 = m_dXL;
  one.x1 = m_dXR;
  one.yb0 = m_dYL;
  one.yb1 = m_dYR;
  ends.slices.push_back(one);
  return CSlideDrawObj(s, ends);
}

std::unique_ptr<CSpSlideFace> CRepMeshPoint::TransSpSlide() const {
  if (!IsValid()) return nullptr;
  auto face = std::make_unique<CSpSlideFace>();
  // Ends on the ground and the lowest point between them (the arc's
  // middle), one arc section through the three.
  double a0 = std::atan2(m_dYL - m_dY, m_dXL - m_dX);
  double a1 = std::atan2(m_dYR - m_dY, m_dXR - m_dX);
  // With centre (0, 0), radius 10 and ends (-10, 0) and (10, 0), the angles read π and 0. The
  // shift makes them -π and 0, whose mean -π/2 gives the bottom point (0, -10); unshifted, the
  // mean π/2 would give the top of the circle.
  if (a0 > 0) a0 -= 2 * M_PI;  // an end level with the centre reads +π
  if (a1 > 0) a1 -= 2 * M_PI;
  // Both angles lie in the lower half (or at its rim): their mean is the
  // arc's middle.
  const double am = 0.5 * (a0 + a1);
  const CDPoint mid(m_dX + m_dR * std::cos(am), m_dY + m_dR * std::sin(am));
  face->InsertPoint(0, CDPoint(m_dXL, m_dYL), 1, 2, 0);
  face->InsertPoint(1, mid, 1, 2, 0);
  face->InsertPoint(2, CDPoint(m_dXR, m_dYR), 0, 2, 0);
  face->SetOR(m_dX, m_dY, m_dR);
  char name[64];
  // A radius of 12.5 gives "R12.500"; radii that agree to three decimals share a name.
  std::snprintf(name, sizeof name, "R%.3lf", m_dR);
  face->SetName(name);
  return face;
}

void CRepMeshPoint::Serialize(CArchive& ar) {
  using namespace qv::site;
  IoInt(ar, m_nShow);
  // This order is the stored layout, so moving an entry would misread existing data.
  for (double* v : {&m_dX,     &m_dY,   &m_dR,      &m_dFs,       &m_dPr, &m_dFsE,  &m_dPrE,
                    &m_dDepth, &m_dKh,  &m_dLength, &m_dGradient, &m_dC0, &m_dPhi0, &m_dTanPhi0,
                    &m_dC,     &m_dPhi, &m_dFsBack, &m_dXL,       &m_dYL, &m_dXR,   &m_dYR})
    IoDouble(ar, *v);
  // Taken before the three integers, so a rejected record reports where they start.
  const std::size_t at = ar.Position();
  IoInt(ar, m_nStatus);
  IoInt(ar, m_nNode);
  IoInt(ar, m_nSerial);
  // Checked only on loading, after the members have been overwritten: a throw leaves the object
  // holding the rejected values.
  if (ar.IsLoading() && (m_nStatus < kRepArcOk || m_nStatus > kRepArcNoFs || m_nNode < 0 || m_nSerial < 0))
    throw qv::ArchiveError("bad repeated-arc result", at);
  // Any nonzero mark loads as 1, so sorting by kKeyShow does not split loaded marked arcs.
  if (ar.IsLoading() && m_nShow != 0) m_nShow = 1;
}
