/*
 * Judges search results against the key's display filters, hands its formula settings to a case,
 * turns values into colours and moves the key through an archive. One helper, Clean, puts a key's
 * fields back in range; both dialog hooks and loading go through it, so the filter tests can count
 * on a usable limit behind each switched-on filter.
 */
#include "lib/engine/repeat/repeate_key.h"

#include <algorithm>
#include <cmath>

#include "lib/base/archive.h"
#include "lib/engine/repeat/rep_mesh_point.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/doc_version.h"
#include "lib/sitemodel/section_io.h"

namespace {

// The valid ids are those CRepMeshPoint has a name for, so no second list is kept here; -1 stands
// for no value.
bool KnownKey(int id) { return id == -1 || !CRepMeshPoint::GetKeyName(id).empty(); }

void Clean(CRepeateKey& k) {
  if (!isvalids(k.m_dFsLimit)) k.m_bFsFilter = 0;
  if (!isvalids(k.m_dPrLimit)) k.m_bPrFilter = 0;
  if (!isvalids(k.m_dDepthLimit)) k.m_bDepthFilter = 0;
  if (!isvalids(k.m_dC0Limit)) k.m_bC0Filter = 0;
  if (!isvalids(k.m_dPhi0Limit)) k.m_bPhi0Filter = 0;
  if (k.m_nDispMode < 0 || k.m_nDispMode > 3) k.m_nDispMode = 0;
  for (int& g : k.m_nGraphKey)
    if (!KnownKey(g)) g = -1;
  // Written as !(step > 0) so that NaN, which fails every comparison, also falls back to 0.1.
  if (!(k.m_dContourStep > 0) || !isvalids(k.m_dContourStep)) k.m_dContourStep = 0.1;
  k.m_nContourCount = std::clamp(k.m_nContourCount, 1, 100);
}

}  // namespace

bool CRepeateKey::PassFilter(const CRepMeshPoint& p) const {
  if (m_bOverhang && p.m_nStatus == kRepArcOverhang) return false;
  // The Fs, Pr and depth limits are strict, so a value equal to the limit is filtered out; the two
  // back-analysis limits below let an equal value pass.
  if (m_bFsFilter && !(isvalids(p.m_dFs) && p.m_dFs < m_dFsLimit)) return false;
  if (m_bPrFilter && !(isvalids(p.m_dPr) && p.m_dPr > m_dPrLimit)) return false;
  if (m_bDepthFilter && !(isvalids(p.m_dDepth) && p.m_dDepth > m_dDepthLimit)) return false;
  if (m_bC0Filter && !(isvalids(p.m_dC0) && p.m_dC0 >= m_dC0Limit)) return false;
  if (m_bPhi0Filter && !(isvalids(p.m_dPhi0) && p.m_dPhi0 >= m_dPhi0Limit)) return false;
  return true;
}

void CRepeateKey::ParameterCleaning(int) { Clean(*this); }
void CRepeateKey::ParameterKeeping(int) { Clean(*this); }

void CRepeateKey::SetParamToCase(CCase* c) const {
  if (!c) return;
  if (m_nFormula >= 0) c->m_nCalcType = m_nFormula;
  c->SetEnableU(m_bPoreWater);
  if (isvalids(m_dAssumedFs)) c->m_dAssumedFs = m_dAssumedFs;
  // For formula 7 the water switch is written both ways, but with it off the case keeps its own
  // level and water state.
  if (m_nFormula == 7) {
    c->m_bTschebWater = m_bWaterLevel ? 1 : 0;
    if (m_bWaterLevel) {
      // The key's level is the reference level itself, not the start of
      // a rise or fall of the case's own reservoir.
      c->m_dWaterLevel1 = m_dWaterLevel;
      c->m_nWaterState = 0;
    }
  }
}

std::uint32_t CRepeateKey::GetColor(double v) const {
  if (!isvalids(v)) return 0x808080;
  const double span = m_dColorMax - m_dColorMin;
  // An empty or reversed colour range would divide by zero or flip the scale; every defined value
  // then takes the blue end.
  double t = span > 0 ? (v - m_dColorMin) / span : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  // Blue → cyan → green → yellow → red in four equal steps.
  const double s = t * 4.0;
  // At the upper end s is 4, and the cap keeps it in the last step with c = 255, pure red. With
  // the range 1 to 2, v = 1.375 gives s = 1.5, step 1 and c = 128: green 255, blue 127.
  const int seg = std::min(3, static_cast<int>(s));
  const auto c = static_cast<std::uint32_t>(std::lround(255.0 * (s - seg)));
  std::uint32_t r = 0, g = 0, b = 0;
  switch (seg) {
    case 0:
      r = 0;
      g = c;
      b = 255;
      break;
    case 1:
      r = 0;
      g = 255;
      b = 255 - c;
      break;
    case 2:
      r = c;
      g = 255;
      b = 0;
      break;
    default:
      r = 255;
      g = 255 - c;
      b = 0;
      break;
  }
  return r | (g << 8) | (b << 16);
}

// Layout: docs/data-file-sections.md, "Search key".
void CRepeateKey::Serialize(CArchive& ar) {
  using namespace qv::site;
  // Reading goes into a copy, so a load that throws leaves this key unchanged. The order of the
  // calls is the stored layout, for reading and writing alike.
  CRepeateKey k = *this;
  IoFlag(ar, k.m_bFsFilter, "of the Fs filter");
  IoFlag(ar, k.m_bPrFilter, "of the Pr filter");
  IoFlag(ar, k.m_bDepthFilter, "of the depth filter");
  IoDouble(ar, k.m_dFsLimit);
  IoDouble(ar, k.m_dPrLimit);
  IoDouble(ar, k.m_dDepthLimit);
  IoInt(ar, k.m_nDispMode);
  IoFlag(ar, k.m_bOverhang, "of the overhang exclusion");
  IoFlag(ar, k.m_bC0Filter, "of the C0 filter");
  IoFlag(ar, k.m_bPhi0Filter, "of the φ0 filter");
  IoDouble(ar, k.m_dC0Limit);
  IoDouble(ar, k.m_dPhi0Limit);
  IoFlag(ar, k.m_bPoreWater, "of the pore water");
  IoInt(ar, k.m_nFormula);
  IoFlag(ar, k.m_bSeismic, "of the seismic results");
  IoFlag(ar, k.m_bBackAnalysis, "of the back-analysis");
  IoDouble(ar, k.m_dAssumedFs);
  IoFlag(ar, k.m_bWaterLevel, "of the water level");
  IoDouble(ar, k.m_dWaterLevel);
  for (int& g : k.m_nGraphKey) IoInt(ar, g);
  IoInt(ar, k.m_nStyleIndex);
  IoFlag(ar, k.m_bContour, "of the contour");
  IoDouble(ar, k.m_dContourStep);
  IoInt(ar, k.m_nContourCount);
  IoDouble(ar, k.m_dColorMin);
  IoDouble(ar, k.m_dColorMax);
  if (ar.IsLoading()) {
    // Clean does not look at the formula, so a bad one is refused here instead of being replaced
    // by a default.
    if (k.m_nFormula < -1 || k.m_nFormula > 9)
      throw qv::ArchiveError("bad formula of the search key", ar.Position());
    Clean(k);
    *this = k;
  }
}
