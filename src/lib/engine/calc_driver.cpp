/*
 * Runs one stability calculation for a bound case: slices of the sliding mass go in, and safety
 * factors, restraint forces or back-analysed strengths come out. SetDataPtr supplies the case and
 * the condition list; the Keisan methods then take their slices from Slices and their parameters
 * from MethodFor and hand both to the core functions. Results go to the output pointers and partly
 * onto the slice list, with kNoValue for a missing number. KeisanFs has to run before GetRu or
 * GetMinMaxRu on the same list, because those read the S and T it leaves on the slices.
 */
#include "lib/engine/calc_driver.h"

#include <algorithm>
#include <cmath>

#include "lib/engine/head_terms.h"
#include "lib/engine/site_binding.h"
#include "lib/engine/newmark/strength.h"
#include "lib/engine/newmark/yield.h"
#include "lib/engine/slice_list.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"

using namespace qv::engine;

namespace {

// Folds whatever isvalids rejects into kNoValue, so callers have a single marker to test for.
double Valid(double v) { return isvalids(v) ? v : qv::kNoValue; }

// A planned factor of 0 or below counts as not asked for, so no restraint force is computed for
// it.
bool PlannedOk(double p) { return isvalids(p) && p > 0; }

// Why the method found no safety factor.
std::string NoFactorReason(const FsResult& r) {
  // Only a missing driving force gets its own message; any other failure is reported as an
  // iteration that did not converge.
  if (r.noDrive)
    return "すべり力 ΣT が 0 以下です（土塊をすべらせる力がありません）。すべり面の位置と向き、"
           "地層の単位体積重量を確認してください。";
  return "安全率の繰返し計算が収束しませんでした。すべり面の形（末端の傾き）を確認してください。";
}

}  // namespace

// ---- CCalcBase -----------------------------------------------------------------

double CCalcBase::GetRu(int i, const CSliceList* slices, const void*, double fs) const {
  // A factor of 0 or less is refused because the resistance is divided by it. The sum starts again
  // at the toe on each call. With fs = 1.2, a slice with S = 60 and T = 40 adds 60 / 1.2 − 40 =
  // 10, and one with S = 30 and T = 40 takes away 15.
  if (!slices || i < 0 || i >= slices->GetSize() || !isvalids(fs) || !(fs > 0)) return qv::kNoValue;
  const auto& sl = slices->Core().slices;
  const int n = static_cast<int>(sl.size());
  // From the toe: the left end when the mass slides to the left.
  double ru = 0;
  if (slices->IsRightUpper()) {
    for (int j = 0; j <= i; ++j) ru += sl[j].s / fs - sl[j].t;
  } else {
    for (int j = n - 1; j >= i; --j) ru += sl[j].s / fs - sl[j].t;
  }
  return ru;
}

// ---- CCalcDriver ---------------------------------------------------------------

CCalcDriver::CCalcDriver() = default;
CCalcDriver::~CCalcDriver() = default;

// Leaves the condition list as it was; SetDataPtr is the call that sets it. The type numbers are
// copied, so a later change of method in the case has no effect until the case is bound again.
int CCalcDriver::CreateCalc(CCase* c) {
  if (!c) return 0;
  m_case = c;
  m_type = c->m_nCalcType;
  m_tansui = c->m_nTansuiType;
  m_janbu = c->m_nJanbuType;
  return 1;
}

// A null case keeps the previous type numbers, but the Keisan methods then return without a result
// because m_case is null.
void CCalcDriver::SetDataPtr(CCase* c, const CConditionList* list) {
  m_case = c;
  m_list = list;
  if (c) {
    m_type = c->m_nCalcType;
    m_tansui = c->m_nTansuiType;
    m_janbu = c->m_nJanbuType;
  }
}

int CCalcDriver::CheckCaseParams() {
  if (!m_case || !m_list || !MethodOfCalcType(m_type, m_tansui)) return 0;
  const CCase& c = *m_case;
  switch (m_type) {
    case 1:
      return m_tansui >= 0 && m_tansui <= 5 && isvalids(c.m_dWaterLevel1) && isvalids(ReservoirLevel(c)) ? 1
                                                                                                         : 0;
    case 6:
      if (m_janbu == 0 || m_janbu == 1) return isvalids(c.m_dCrownCrack) ? 1 : 0;
      if (m_janbu == 3) return isvalids(c.m_dCollapseWall) ? 1 : 0;
      // The single slide's earth pressure needs the fill of the collapse zone.
      if (m_janbu == 2)
        return isvalids(c.m_dCollapseWall) && isvalids(c.m_dCollapseAngle) && isvalids(c.m_dCollapseGammaT) &&
                       isvalids(c.m_dCollapseGammaSat)
                   ? 1
                   : 0;
      return 0;
    case 3:
    case 4: {
      // Whether the surface has the required shape shows only once the case is bound, so a binding
      // is made for this test alone and dropped afterwards.
      auto bound = BindCase(m_list, m_case, 0.0);
      if (!bound) return 0;
      return (m_type == 4 ? bound->singleArc : bound->arcLineArc) ? 1 : 0;
    }
    default: return 1;
  }
}

bool CCalcDriver::MethodFor(const CSliceList* slices, MethodParams* p) const {
  auto m = MethodOfCalcType(m_type, m_tansui);
  if (!m) return false;
  p->method = *m;
  p->kh = m_case && isvalids(m_case->m_dKh) ? m_case->m_dKh : 0.0;
  // Reset first, since the caller may pass a structure that was used before; section factors of
  // another method would otherwise stay in force.
  p->sectionFactor = {};
  if (m_type == 3 && slices && slices->Bound()) p->sectionFactor = slices->Bound()->raFactors;
  // The site's "N − U < 0 → N − U = 0" setting, for the Fellenius family.
  p->clipNU = CCase::GetNU0() != 0 && IsFelleniusFamily(p->method);
  // The forces at the head: crack water, collapse-zone earth pressure.
  if (m_case) {
    // The head terms depend on p->kh, so the seismic coefficient must be settled before this
    // point.
    const HeadTerms h = HeadTermsOf(*m_case, CCase::GetGanmaW(), p->kh);
    p->endForce = h.Force();
    p->endForceSeismic = h.SeismicIncrease();
    p->crackZoneDepth = CrownCrackZoneDepth(*m_case);
  }
  return true;
}

CSliceList* CCalcDriver::CreateSliceList() {
  // The list object is created once and refilled, so the returned pointer stays the same while
  // each call replaces the slices behind it. Results of an earlier call must be read before the
  // next one.
  if (!m_own) m_own = std::make_unique<CSliceList>();
  // A repeated-arc case is sliced along the arc its dialog chose.
  if (m_case && m_case->IsRepeatCaseSetting()) m_own->SetRepeatArc({});
  m_own->SetSliceArray(m_list, m_case);
  return m_own.get();
}

CSliceList* CCalcDriver::Slices(CSliceList* given) { return given ? given : CreateSliceList(); }

void CCalcDriver::FillRaSums(CSliceList* s, const MethodParams& p) {
  if (m_type != 3 || !s->Bound() || !s->Bound()->arcLineArc) return;
  s->m_dRaS = s->m_dRaSe = s->m_dRaT = s->m_dRaTe = {};
  for (const Slice& sl : s->Core().slices) {
    // The clamp keeps a piece number outside 0 to 2 from indexing past the three sums; such a
    // slice counts toward the nearest end section.
    const int k = std::clamp(sl.piece, 0, 2);
    s->m_dRaS[k] += sl.s;
    s->m_dRaSe[k] += sl.se;
    s->m_dRaT[k] += sl.t;
    s->m_dRaTe[k] += sl.te;
  }
  // The arc centres and the feet of their perpendiculars on the line.
  const auto& pieces = s->Bound()->surface.pieces;
  if (pieces.size() != 3) return;
  const SurfacePiece& line = pieces[1];
  // The line is the point (ax, ay) plus t times (1, slope), and t is the projection of the arc
  // centre on that direction divided by dd, its squared length. For a line through (0, 0) with
  // slope 1 and a centre at (0, 10), dd = 2, t = 10 / 2 = 5 and the foot is (5, 5).
  const double ax = line.x0, ay = line.y0, dx = 1.0, dy = line.slope, dd = dx * dx + dy * dy;
  for (int k : {0, 1}) {
    const SurfacePiece& arc = pieces[k == 0 ? 0 : 2];
    s->m_dRaX[k] = arc.cx;
    s->m_dRaY[k] = arc.cy;
    const double t = ((arc.cx - ax) * dx + (arc.cy - ay) * dy) / dd;
    (k == 0 ? s->m_ptRa1 : s->m_ptRa2) = CDPoint(ax + t * dx, ay + t * dy);
  }
  (void)p;
}

double CCalcDriver::KeisanKhReverse(CSliceList* slices, double fs, int strength) {
  CSliceList* s = Slices(slices);
  MethodParams p;
  if (!m_case || !s || s->GetSize() == 0 || !MethodFor(s, &p)) return qv::kNoValue;
  // Works on a copy, because ApplyStrength puts peak or residual strengths into the set and the
  // list must keep those of the ordinary calculation. Without a binding the slices' own strengths
  // are used.
  SliceSet set = s->Core();
  if (s->Bound())
    qv::engine::newmark::ApplyStrength(set, qv::engine::newmark::MaterialProps(m_list, m_case, *s->Bound()),
                                       strength == 1);
  return qv::engine::newmark::KhReverse(set, p, fs);
}

int CCalcDriver::KeisanFs(double* fsN, double* fsE, CSliceList* slices) {
  if (fsN) *fsN = qv::kNoValue;
  if (fsE) *fsE = qv::kNoValue;
  CSliceList* s = Slices(slices);
  MethodParams p;
  if (!m_case || !s || s->GetSize() == 0 || !MethodFor(s, &p)) return 0;
  // A factor from a negative weight or cohesion would look like a result.
  s->m_strReason = s->BadValueReason();
  if (!s->m_strReason.empty()) return 0;
  const bool quake = m_case->m_bQuake != 0;
  // The normal state writes N, U, T, S; the seismic state Ne, Te, Se.
  const FsResult n = ComputeFs(s->Core(), p, State::kNormal);
  const FsResult fe = quake ? ComputeFs(s->Core(), p, State::kSeismic) : FsResult{};
  const double e = quake ? Valid(fe.fs) : qv::kNoValue;
  // A failure in the normal state takes precedence; the seismic reason is given only when the
  // normal factor exists.
  if (!isvalids(n.fs)) s->m_strReason = NoFactorReason(n);
  else if (quake && !isvalids(e)) s->m_strReason = "地震時：" + NoFactorReason(fe);
  s->m_dF0 = n.f0;
  const HeadTerms h = HeadTermsOf(*m_case, CCase::GetGanmaW(), p.kh);
  // A crack range of a Janbu method without water in its crack has a head
  // force of 0, not none: the crack interval's sums add it.
  const bool janbuCrack = s->m_bCrack && (m_type == 5 || m_type == 6);
  s->m_dEndTerm1 = h.crack ? h.term1 : (janbuCrack ? 0.0 : qv::kNoValue);
  s->m_dEndTerm2 = h.term2;
  s->m_dEndTerm3 = quake ? h.term3 : 0.0;
  s->m_dEndCoef = h.coef;
  FillRaSums(s, p);
  // Lumping comes after ComputeFs, so the factors rest on the separate slices, and before
  // UpdateResults, so that it sees the lumped ones.
  LumpCrackRange(s);
  s->UpdateResults();
  if (fsN) *fsN = Valid(n.fs);
  if (fsE) *fsE = e;
  // Only the normal state decides the return value; a failed seismic state shows as kNoValue in
  // fsE and as a reason on the list.
  return isvalids(n.fs) ? 1 : 0;
}

void CCalcDriver::LumpCrackRange(CSliceList* s) const {
  // SHIN-Janbu initial slide: the crack range shows as one crack slice,
  // the first of the range, carrying the range's resisting and sliding
  // forces (the totals and the factor are those of the slices).
  if (m_type != 6 || m_janbu != 0 || !s->m_bCrack || !HasShinJanbuCrack(*m_case)) return;
  auto& sl = s->Core().slices;
  const int a = s->m_nCrackFirst, b = s->m_nCrackLast;
  // A surface of one section has its whole mass as crack range; lumping it
  // would flatten the effective resistance along the whole surface.
  if (a < 0 || b >= static_cast<int>(sl.size()) || a >= b) return;
  if (a == 0 && b == static_cast<int>(sl.size()) - 1) return;
  Slice& head = sl[a];
  // Forces are moved, not duplicated, so the totals over the surface do not change. With S of 10,
  // 8 and 6 on slices 4 to 6, slice 4 ends with 24 and the other two with 0.
  for (int i = a + 1; i <= b; ++i) {
    Slice& x = sl[i];
    head.s += x.s;
    head.se += x.se;
    head.t += x.t;
    head.te += x.te;
    x.s = x.se = x.t = x.te = 0.0;
  }
}

int CCalcDriver::KeisanPr(double* prN, double* prE, double plannedFsN, double plannedFsE,
                          CSliceList* slices) {
  if (prN) *prN = qv::kNoValue;
  if (prE) *prE = qv::kNoValue;
  CSliceList* s = Slices(slices);
  MethodParams p;
  if (!m_case || !s || s->GetSize() == 0 || !MethodFor(s, &p)) return 0;
  const bool denom = m_case->GetIsBunbo() != 0;
  if (prN && PlannedOk(plannedFsN))
    *prN = Valid(RequiredForce(s->Core(), p, State::kNormal, plannedFsN, denom));
  if (prE && m_case->m_bQuake && PlannedOk(plannedFsE))
    *prE = Valid(RequiredForce(s->Core(), p, State::kSeismic, plannedFsE, denom));
  // A return of 1 says that the inputs were usable, not that a force was found; the caller has to
  // test *prN and *prE.
  return 1;
}

int CCalcDriver::KeisanFsPr(double* fsN, double* fsE, double* prN, double* prE, double plannedFsN,
                            double plannedFsE, CSliceList* slices) {
  // Resolved once so that both steps share one list. Passing a null on would make KeisanPr rebuild
  // the driver's slices and lose what KeisanFs stored.
  CSliceList* s = Slices(slices);
  const int ok = KeisanFs(fsN, fsE, s);
  KeisanPr(prN, prE, plannedFsN, plannedFsE, s);
  // A restraint force needs a safety factor of the same state.
  if (fsN && prN && !isvalids(*fsN)) *prN = qv::kNoValue;
  if (fsE && prE && !isvalids(*fsE)) *prE = qv::kNoValue;
  // True when a force was asked for and the factor of its state exists, yet the force has no
  // value. A reason already on the list is not overwritten.
  const bool prMissing = (fsN && prN && isvalids(*fsN) && PlannedOk(plannedFsN) && !isvalids(*prN)) ||
                         (m_case && m_case->m_bQuake && fsE && prE && isvalids(*fsE) &&
                          PlannedOk(plannedFsE) && !isvalids(*prE));
  if (s && prMissing && s->m_strReason.empty())
    s->m_strReason = "計画安全率に対する必要抑止力を求められませんでした。";
  return ok;
}

int CCalcDriver::KeisanReverse(CSliceList* slices, double* c, double* tanPhi, double assumedFs) {
  if (c) *c = qv::kNoValue;
  if (tanPhi) *tanPhi = qv::kNoValue;
  CSliceList* s = Slices(slices);
  MethodParams p;
  if (!m_case || !s || s->GetSize() == 0 || !MethodFor(s, &p)) return 0;
  const BackLine bl = BackAnalyse(s->Core(), p, assumedFs);
  if (c) *c = Valid(bl.cAtZero);
  if (tanPhi) *tanPhi = Valid(bl.tAtZero);
  // The assumed factor and the two sums go onto the list, while the two ends of the line go only
  // to the caller.
  s->m_dBackValue = Valid(assumedFs);
  s->m_dBackSum1 = bl.required;
  s->m_dBackSum2 = bl.knownS;
  s->UpdateResults();
  return bl.ok ? 1 : 0;
}

// Solves for one point of the line and, unlike KeisanReverse, writes no back-analysis values to
// the list.
double CCalcDriver::KeisanTFFromC(CSliceList* slices, double c, double assumedFs) {
  CSliceList* s = Slices(slices);
  MethodParams p;
  if (!m_case || !s || s->GetSize() == 0 || !MethodFor(s, &p)) return qv::kNoValue;
  return Valid(TanPhiFromC(s->Core(), p, assumedFs, c));
}

double CCalcDriver::KeisanCFromTF(CSliceList* slices, double tanPhi, double assumedFs) {
  CSliceList* s = Slices(slices);
  MethodParams p;
  if (!m_case || !s || s->GetSize() == 0 || !MethodFor(s, &p)) return qv::kNoValue;
  return Valid(CFromTanPhi(s->Core(), p, assumedFs, tanPhi));
}

void CCalcDriver::GetMinMaxRu(CSliceList* slices, double fs, double* minRu, double* maxRu) {
  *minRu = *maxRu = 0.0;
  CSliceList* s = Slices(slices);
  if (!s) return;
  // Both results start at 0, so the minimum is never above 0 and the maximum never below it:
  // values of 5, 12 and 3 give 0 and 12. GetRu sums from the toe for each i, so the work grows
  // with the square of the slice count.
  for (int i = 0; i < s->GetSize(); ++i) {
    const double r = m_base.GetRu(i, s, nullptr, fs);
    if (!isvalids(r)) continue;
    *minRu = std::min(*minRu, r);
    *maxRu = std::max(*maxRu, r);
  }
}

std::string CCalcDriver::CalcNameFromID(int type, int tansui, int janbu) {
  // Indexed by the impounded-water type 0 to 5, so the order of the names must follow those
  // numbers.
  static const char* const kTansui[] = {"Fellenius法(基準水面法)",
                                        "Fellenius法(フィルダム法)",
                                        "修正Fellenius法(基準水面法)",
                                        "修正Fellenius法(フィルダム法)",
                                        "修正Fellenius法(道路土工式・基準水面法)",
                                        "修正Fellenius法(道路土工式・フィルダム法)"};
  static const char* const kJanbu[] = {"SHIN-Janbu法(初動すべり)", "SHIN-Janbu法(変則すべり)",
                                       "SHIN-Janbu法(単独すべり)", "SHIN-Janbu法(一体すべり)"};
  switch (type) {
    case 0: return "Fellenius法";
    case 1: return tansui >= 0 && tansui <= 5 ? kTansui[tansui] : "";
    case 2: return "修正Fellenius法";
    case 3: return "Fellenius法(R/a補正)";
    case 4: return "簡易Bishop法";
    case 5: return "簡易Janbu法";
    // Without an analysis type (the repeated-arc search's formula list)
    // the method is named alone.
    case 6: return janbu >= 0 && janbu <= 3 ? kJanbu[janbu] : "SHIN-Janbu法";
    case 7: return "チェボタリオフ法";
    case 8: return "修正Fellenius法(道路土工式)";
    case 9: return "Fellenius法(土地改良基準)";
    default: return "";
  }
}

std::string CCalcDriver::CalcNameFromCase(const CCase* c) {
  return c ? CalcNameFromID(c->m_nCalcType, c->m_nTansuiType, c->m_nJanbuType) : std::string();
}
