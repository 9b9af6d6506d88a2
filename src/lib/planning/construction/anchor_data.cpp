// CAnchorData: the anchor stages' queries and the design quantities of the
// tendon and the bond (see anchor_data.h; formulas in
// docs/construction-stages.md).

#include "lib/planning/construction/anchor_data.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "lib/planning/construction/anchor_force.h"

using qv::isvalids;
using qv::kNoValue;

namespace {

// The smaller of two values, either of which may be unset.
double MinValid(double a, double b) {
  // When both are unset the result is unset too, so calls can be nested, as Get_Td does with two
  // results that are themselves minima.
  if (!isvalids(a)) return b;
  if (!isvalids(b)) return a;
  return std::min(a, b);
}

// False for an unset value as well, so one test guards both the factors and the divisors of the
// bond formulas.
bool Positive(double v) { return isvalids(v) && v > 0; }

// A floor for the length derived in GetA(9); a length given by the user is not raised to it.
constexpr double kMinBondLength = 3.0;  // m, the least bond length adopted

}  // namespace

bool CAnchor::HasRow() const { return m_ptAnchor.IsValidPoint() && m_ptCross.IsValidPoint(); }

namespace {

// The unit vector of the row from its head towards its crossing; false
// for a row of no length.
bool RowDirection(const CAnchor& a, double& ux, double& uy) {
  // A head at (0, 10) and a crossing at (3, 6) give a length of 5 and the direction (0.6, −0.8).
  // Testing the length first avoids a division by zero, and ux and uy are left as they were on
  // false.
  const double dx = a.m_ptCross.x - a.m_ptAnchor.x, dy = a.m_ptCross.y - a.m_ptAnchor.y;
  const double len = std::hypot(dx, dy);
  if (!(len > 0)) return false;
  ux = dx / len, uy = dy / len;
  return true;
}

}  // namespace

CDPoint CAnchor::GetAnchorTip(double bondLength) const {
  double ux = 0, uy = 0;
  if (!HasRow() || !RowDirection(*this, ux, uy)) return {};
  // The free length is measured from the head, so a value above the distance to the crossing
  // carries the tip past the slip surface. Unset, it falls back on that distance. With the
  // direction (0.6, −0.8) from (0, 10), 7 m free and 3 m bond end at (6, 2).
  const double free = isvalids(m_dLengthFree)
                          ? m_dLengthFree
                          : std::hypot(m_ptCross.x - m_ptAnchor.x, m_ptCross.y - m_ptAnchor.y);
  const double length = free + (Positive(bondLength) ? bondLength : 0.0);
  return CDPoint(m_ptAnchor.x + ux * length, m_ptAnchor.y + uy * length);
}

bool CAnchor::GetAnchorTaicyoPolygon(double bondLength, double diameter, CDPoint corners[4]) const {
  double ux = 0, uy = 0;
  // corners is written only once all these tests pass. GetAnchorTip ignores a bond length that is
  // not positive, so it has to be refused here.
  if (!Positive(bondLength) || !Positive(diameter) || !HasRow() || !RowDirection(*this, ux, uy)) return false;
  const CDPoint tip = GetAnchorTip(bondLength);
  // Stepping back from the tip keeps the body in line with whichever free length GetAnchorTip
  // used: from (6, 2) along (0.6, −0.8), 3 m back is (4.2, 4.4).
  const double bx = tip.x - ux * bondLength, by = tip.y - uy * bondLength;  // where the body begins
  // The direction turned by a quarter, scaled to half the diameter: (0.6, −0.8) with a diameter of
  // 0.2 gives (0.08, 0.06).
  const double nx = -uy * diameter / 2, ny = ux * diameter / 2;             // half the width across
  corners[0] = CDPoint(tip.x + nx, tip.y + ny);
  corners[1] = CDPoint(bx + nx, by + ny);
  corners[2] = CDPoint(bx - nx, by - ny);
  corners[3] = CDPoint(tip.x - nx, tip.y - ny);
  return true;
}

// As m_nTendon starts at 0, a new record already points at the single-strand tendon of this list.
CAnchorData::CAnchorData() : m_tendons(DefaultTendons()) {}
CAnchorData::CAnchorData(CAnchorData&&) noexcept = default;
CAnchorData& CAnchorData::operator=(CAnchorData&&) noexcept = default;
CAnchorData::~CAnchorData() = default;

std::vector<CTendon> CAnchorData::DefaultTendons() {
  // Common multi-strand tendons of 12.7 mm strand (SWPR7BL): n strands of
  // Tus 183 kN and Tys 156 kN each.
  std::vector<CTendon> t;
  // Capacities grow in proportion to the strands: n = 4 gives Tus 732 kN and Tys 624 kN.
  for (int n = 1; n <= 7; ++n) t.push_back({"12.7mm×" + std::to_string(n), 183.0 * n, 156.0 * n});
  return t;
}

CAnchorStepInfo* CAnchorData::GetAtStep(long i) const {
  return i >= 0 && i < GetSizeStep() ? m_steps[static_cast<std::size_t>(i)].get() : nullptr;
}

// Null for an index outside the list, including the −1 of m_nCurIndex when there is no current
// stage; the queries below turn that into kNoValue.
CAnchor* CAnchorData::GetArrayAnchor(long i) const {
  return i >= 0 && i < GetSizeAllAnchor() ? m_anchors[static_cast<std::size_t>(i)].get() : nullptr;
}

bool CAnchorData::GetValidAnchorRange(long step, CDPoint& from, CDPoint& to, double& value,
                                      int& count) const {
  const CAnchorStepInfo* s = GetAtStep(step);
  // The outputs are reset before the first return, so a caller never sees old values after false.
  from = to = CDPoint();
  value = kNoValue;
  count = 0;
  if (!s || s->IsEmpty()) return false;
  value = s->m_dPitch;
  double x0 = 0, x1 = 0;
  // Stages stand in installation order, not by x, so both ends are searched for. The first match
  // sets both: heads at x = 8, 4 and 6 give from at 4, to at 8 and a count of 3.
  for (const auto& a : m_anchors) {
    if (!a || a->m_nStep != step || !a->m_ptAnchor.IsValidPoint()) continue;
    if (count == 0 || a->m_ptAnchor.x < x0) x0 = a->m_ptAnchor.x, from = a->m_ptAnchor;
    if (count == 0 || a->m_ptAnchor.x > x1) x1 = a->m_ptAnchor.x, to = a->m_ptAnchor;
    ++count;
  }
  // Also true when the step has a range but no stage holds its rows, as before a calculation;
  // count is then 0 and both points stay invalid.
  return true;
}

double CAnchorData::Get_ThetaAngle(int i) const {
  const CAnchor* a = GetArrayAnchor(i);
  return a ? a->m_dTheta : kNoValue;
}

double CAnchorData::Get_BetaAngle(int i) const {
  const CAnchor* a = GetArrayAnchor(i);
  return a ? a->m_dBeta : kNoValue;
}

// Stages without a θ are neither summed nor counted, so the initial state does not pull the mean
// down. An i beyond the last stage averages all of them.
double CAnchorData::Get_AveTheta(int i) const {
  double sum = 0;
  int n = 0;
  for (long k = 0; k <= i && k < GetSizeAllAnchor(); ++k)
    if (const CAnchor* a = GetArrayAnchor(k); a && isvalids(a->m_dTheta)) sum += a->m_dTheta, ++n;
  return n ? sum / n : kNoValue;
}

double CAnchorData::GetAlphaAngle() const {
  // Read from the stage's N3, which was filled when the stage was computed, rather than averaged
  // again here.
  const CAnchor* a = GetArrayAnchor(m_nCurIndex);
  return a ? a->m_dN[2] : kNoValue;
}

// Each spacing is compared with the first one that is set, within 1e-9. With no spacing at all the
// answer is 1.
int CAnchorData::IsSameHorizonSpace(long i) const {
  double first = kNoValue;
  for (long k = 0; k <= i && k < GetSizeAllAnchor(); ++k) {
    const CAnchor* a = GetArrayAnchor(k);
    if (!a || !isvalids(a->m_dSpacing)) continue;
    if (!isvalids(first)) first = a->m_dSpacing;
    else if (std::fabs(a->m_dSpacing - first) > 1e-9) return 0;
  }
  return 1;
}

double CAnchorData::GetPhi() const {
  const CAnchor* a = GetArrayAnchor(m_nCurIndex);
  return a ? a->m_dPhi : kNoValue;
}

double CAnchorData::GetTanPhi() const {
  const CAnchor* a = GetArrayAnchor(m_nCurIndex);
  return a ? a->m_dTanPhi : kNoValue;
}

namespace {

qv::anchor::EquivalentRow EquivalentUpTo(const CAnchorData& d, int i) {
  std::vector<qv::anchor::RowGeometry> rows;
  for (long k = 0; k <= i && k < d.GetSizeAllAnchor(); ++k) {
    const CAnchor* a = d.GetArrayAnchor(k);
    // The initial state drops out here because it has no β, tan φ or spacing. The positive spacing
    // matters because the rows' forces are per anchor and have to be spread along the slope.
    if (a && isvalids(a->m_dBeta) && isvalids(a->m_dTanPhi) && Positive(a->m_dSpacing))
      rows.push_back({a->m_dBeta, a->m_dTanPhi, a->m_dSpacing});
  }
  return qv::anchor::Equivalent(rows, d.Get_Td());
}

}  // namespace

double CAnchorData::Get_EquivalentBeta(int i) const { return EquivalentUpTo(*this, i).betaDeg; }
double CAnchorData::Get_EquivalentTanPhi(int i) const { return EquivalentUpTo(*this, i).tanPhi; }

const CTendon* CAnchorData::Tendon() const {
  // Null when the list is empty or the index lies outside it, which leaves the quantities that
  // depend on Tus and Tys unset.
  return m_nTendon >= 0 && m_nTendon < static_cast<int>(m_tendons.size()) ? &m_tendons[m_nTendon] : nullptr;
}

// The smaller of the two factored capacities: with Tus 183 kN, Tys 156 kN and the default factors,
// min(118.95, 124.8) = 118.95 kN.
double CAnchorData::Get_MinTendon() const { return MinValid(GetA(13), GetA(14)); }

double CAnchorData::Get_MinTdForLa() const {
  // A limit counts only when all its inputs are set, and the smaller one governs. For La = 3 m, dA
  // = 0.135 m, τ = 200 kN/m² and fs = 2.5 the ground side gives about 101.8 kN. The tendon side
  // has no fs because τba is already an allowable stress.
  const double la = GetA(9);
  if (!Positive(la)) return kNoValue;
  double ground = kNoValue, tendon = kNoValue;
  if (Positive(m_dBondDiameter) && Positive(m_dBondStress) && Positive(m_dBondFs))
    ground = std::numbers::pi * m_dBondDiameter * la * m_dBondStress / m_dBondFs;
  if (Positive(m_dTendonDiameter) && Positive(m_dTendonBond))
    tendon = std::numbers::pi * m_dTendonDiameter * la * m_dTendonBond;
  return MinValid(ground, tendon);
}

double CAnchorData::Get_Td() const {
  // A given design force is returned as it stands, even unset or above the tendon's capacity.
  // Otherwise the result depends on m_dRequiredTd through the bond length, but not the other way
  // round, so the calls do not loop.
  if (m_nForceKind == 1) return m_dDesignTd;
  return MinValid(Get_MinTendon(), Get_MinTdForLa());
}

double CAnchorData::StageRequiredTd(long i) const {
  const CAnchor* stage = GetArrayAnchor(i);
  if (!stage || !stage->m_bComputed) return kNoValue;
  // A negative force is a valid result and is passed on unclamped.
  if (isvalids(stage->m_dRequiredTd)) return stage->m_dRequiredTd;
  // A study read from a file keeps only the last stage's force.
  return i == GetSizeAllAnchor() - 1 && i > 0 ? m_dRequiredTd : kNoValue;
}

// Above 1 the adopted force exceeds the tendon's allowable force. That can happen only with a
// given design force, since the limit force is never larger than Get_MinTendon.
double CAnchorData::GetRatio() const {
  const double td = Get_Td(), ta = Get_MinTendon();
  return isvalids(td) && Positive(ta) ? td / ta : kNoValue;
}

// Some cases call GetA again for values they build on: 9 uses 15 and 16, which use only stored
// fields. Lengths in those formulas are taken from the fields in m, never from the mm values of 4
// and 7.
double CAnchorData::GetA(int k) const {
  const CTendon* t = Tendon();
  const double tus = t ? t->m_dTus : kNoValue, tys = t ? t->m_dTys : kNoValue;
  // The force the bond must carry: the required force, never below 0.
  const double treq = isvalids(m_dRequiredTd) ? std::max(0.0, m_dRequiredTd) : kNoValue;
  switch (k) {
    case 1: {  // the current row's horizontal spacing, else the first step's
      // With the initial state current there is no spacing on the stage, so the steps decide.
      if (const CAnchor* a = GetArrayAnchor(m_nCurIndex); a && isvalids(a->m_dSpacing)) return a->m_dSpacing;
      for (const auto& s : m_steps)
        if (s && !s->IsEmpty()) return s->m_dSpacing;
      return kNoValue;
    }
    case 2: return tus;
    case 3: return tys;
    // Diameters in mm and the factors in %: the report prints these kinds
    // with one decimal, which would show 0.135 m as 0.1 and 0.65 as 0.7.
    case 4: return isvalids(m_dBondDiameter) ? m_dBondDiameter * 1000.0 : kNoValue;
    case 5: return m_dBondStress;
    case 6: return m_dBondFs;
    case 7: return isvalids(m_dTendonDiameter) ? m_dTendonDiameter * 1000.0 : kNoValue;
    case 8: return m_dTendonBond;
    case 9: {  // the adopted bond length
      // A given length is taken as it is, neither rounded nor raised to the minimum.
      if (isvalids(m_dBondLength)) return m_dBondLength;
      const double a15 = GetA(15), a16 = GetA(16);
      // With neither need known the length stays unset, instead of passing the minimum off as a
      // result.
      if (!isvalids(a15) && !isvalids(a16)) return kNoValue;
      // An unset need counts as 0 here, so the other one decides alone.
      const double need = std::max(isvalids(a15) ? a15 : 0.0, isvalids(a16) ? a16 : 0.0);
      // Rounded up to whole metres, then held to the minimum: 4.2 gives 5 and 1.2 gives 3. The
      // small deduction keeps a value like 5.0000000001, off only by rounding, from becoming 6.
      return std::max(kMinBondLength, std::ceil(need - 1e-9));
    }
    // Keeps its sign, unlike treq: a negative value means that no anchor force is needed.
    case 10: return m_dRequiredTd;
    case 11: return isvalids(m_dTusFactor) ? m_dTusFactor * 100.0 : kNoValue;
    case 12: return isvalids(m_dTysFactor) ? m_dTysFactor * 100.0 : kNoValue;
    case 13: return isvalids(tus) && isvalids(m_dTusFactor) ? m_dTusFactor * tus : kNoValue;
    case 14: return isvalids(tys) && isvalids(m_dTysFactor) ? m_dTysFactor * tys : kNoValue;
    case 15:  // bond length the ground needs: T·fs / (π·dA·τ)
      // For T = 100 kN, fs = 2.5, dA = 0.135 m and τ = 200 kN/m² this is 250 / 84.8, about 2.95 m,
      // which case 9 turns into 3 m.
      return isvalids(treq) && Positive(m_dBondDiameter) && Positive(m_dBondStress) && Positive(m_dBondFs)
                 ? treq * m_dBondFs / (std::numbers::pi * m_dBondDiameter * m_dBondStress)
                 : kNoValue;
    case 16:  // bond length the tendon needs: T / (π·ds·τba)
      return isvalids(treq) && Positive(m_dTendonDiameter) && Positive(m_dTendonBond)
                 ? treq / (std::numbers::pi * m_dTendonDiameter * m_dTendonBond)
                 : kNoValue;
    default: return kNoValue;
  }
}

std::string CAnchorData::GetTextYokusi() const {
  // Values other than 0 and 1 read as both effects.
  switch (m_nEffectKind) {
    case 0: return "引止め";
    case 1: return "締付け";
    default: return "引止め・締付け";
  }
}

std::string CAnchorData::GetTextKakudo() const { return "水平から下向き"; }

std::string CAnchorData::GetTextAncType() const {
  return m_nAnchorType == 0 ? "永久アンカー" : "仮設アンカー";
}
