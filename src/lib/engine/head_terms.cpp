#include "lib/engine/head_terms.h"

#include <algorithm>
#include <cmath>

#include "lib/base/sentinel.h"
#include "lib/sitemodel/case.h"

namespace qv::engine {
namespace {

constexpr double kDeg = 3.14159265358979323846 / 180.0;

bool Given(double v) { return isvalids(v); }

// The crack depth or wall height of a SHIN-Janbu case, 0 when not set.
double ShinJanbuHeight(const CCase& c) {
  if (c.m_nCalcType != 6) return 0.0;
  double h = qv::kNoValue;
  if (c.m_nJanbuType == 0 || c.m_nJanbuType == 1) h = c.m_dCrownCrack;
  if (c.m_nJanbuType == 2 || c.m_nJanbuType == 3) h = c.m_dCollapseWall;
  return Given(h) && h > 0 ? h : 0.0;
}

// Water depth in the crack: the value given, held to the crack's depth; a
// crack whose water depth is not given is taken as full (the unfavourable
// side).
double WaterDepth(double given, double height) {
  if (!Given(given)) return height;
  return std::clamp(given, 0.0, height);
}

}  // namespace

double ActiveCoefficient(double phiDeg) {
  const double t = std::tan((45.0 - 0.5 * phiDeg) * kDeg);
  return t * t;
}

double SeismicActiveCoefficient(double phiDeg, double kh) {
  const double phi = phiDeg * kDeg, psi = std::atan(kh);
  // When the seismic angle exceeds φ the fill has no equilibrium; the
  // square-root term is then taken as 0, the usual limit.
  const double root = std::sqrt(std::max(0.0, std::sin(phi) * std::sin(phi - psi) / std::cos(psi)));
  const double c = std::cos(phi - psi);
  return c * c / (std::cos(psi) * std::cos(psi) * (1.0 + root) * (1.0 + root));
}

double CrownCrackZoneDepth(const CCase& c) {
  return c.m_nCalcType == 6 && (c.m_nJanbuType == 0 || c.m_nJanbuType == 1) ? ShinJanbuHeight(c) : 0.0;
}

bool HasShinJanbuCrack(const CCase& c) { return ShinJanbuHeight(c) > 0; }

HeadTerms HeadTermsOf(const CCase& c, double gammaW, double kh) {
  HeadTerms h;
  if (c.m_nCalcType == 5) {
    // Simplified Janbu: a head crack filled with water to the given depth.
    if (c.m_bHeadCrack && Given(c.m_dHeadCrack) && c.m_dHeadCrack > 0) {
      h.crack = true;
      h.height = h.water = c.m_dHeadCrack;
      h.term1 = 0.5 * gammaW * h.water * h.water;
    }
    return h;
  }
  h.height = ShinJanbuHeight(c);
  if (!(h.height > 0)) return h;
  h.crack = true;
  const bool wall = c.m_nJanbuType == 2 || c.m_nJanbuType == 3;
  h.water = WaterDepth(wall ? c.m_dCollapseWall2 : c.m_dCrownCrack2, h.height);
  h.term1 = 0.5 * gammaW * h.water * h.water;
  if (c.m_nJanbuType != 2) return h;
  // Single slide: the fill of the collapse zone presses on the wall with
  // its active earth pressure, from its effective vertical stress (moist
  // above the water, buoyant below).
  const double phi = Given(c.m_dCollapseAngle) ? c.m_dCollapseAngle : 0.0;
  const double gt = Given(c.m_dCollapseGammaT) ? c.m_dCollapseGammaT : 0.0;
  const double gs = Given(c.m_dCollapseGammaSat) ? c.m_dCollapseGammaSat : gt;
  const double dry = h.height - h.water;
  const double stress =
      0.5 * gt * dry * dry + gt * dry * h.water + 0.5 * std::max(0.0, gs - gammaW) * h.water * h.water;
  h.coef = ActiveCoefficient(phi);
  h.term2 = h.coef * stress;
  const double kae = kh > 0 ? SeismicActiveCoefficient(phi, kh) : h.coef;
  h.term3 = std::max(0.0, kae - h.coef) * stress;
  return h;
}

}  // namespace qv::engine
