/*
 * Expands a centre range into trial arcs and runs the repeated circle search for one case.
 * SetDataPtr has to supply the case, condition list and arc case first; CalcRepeat then checks the
 * settings, binds a working copy of the case into a RepeatContext, searches into a new CRepMesh
 * and hands both to the arc case. A run that stops early leaves the former mesh in place and notes
 * the outcome in m_nLastRun. TrialCount, CheckCondition, MakeTrials and Serialize all depend on
 * the way number, 0 to 4, and have to agree on it.
 */
#include "lib/engine/repeat/arc_set.h"

#include <cmath>
#include <cstdio>

#include "lib/base/archive.h"
#include "lib/engine/arc_case.h"
#include "lib/engine/calc_driver.h"
#include "lib/engine/repeat/rep_mesh.h"
#include "lib/engine/repeat/repeat_context.h"
#include "lib/engine/repeat_list.h"
#include "lib/engine/site_binding.h"
#include "lib/engine/slice_list.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/doc_version.h"
#include "lib/sitemodel/section_io.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/stratum.h"

using namespace qv::engine;

namespace {

// Added to the stored way when the search options follow the range.
constexpr int kOptionsFollow = 256;
// The first data-file version that holds the search options: the readers
// of the older versions do not know the added 256 and would take the way
// for a bad one.
constexpr int kSearchOptionsVersion = 412;

// Node counts of one axis of a range.
constexpr int kMaxAxisCount = 100000;

bool Ok(double v) { return isvalids(v); }

// Both ends are nodes, so count nodes make count − 1 intervals: from 0 to 10 with 5 nodes, i = 1
// gives 2.5. A single node sits at `from`, which also avoids dividing by zero; `to` may be below
// `from`.
double AxisAt(double from, double to, int count, int i) {
  return count <= 1 ? from : from + (to - from) * i / (count - 1);
}

// The stratum polygons of the case's active terrain (null before the strata
// are recognised).
const CShapeArray* StrataOf(const CCase* c, const CConditionList* list) {
  if (!c || !list) return nullptr;
  auto* t = dynamic_cast<const CSpTopograph*>(c->GetActiveShape(kKindTopograph, list));
  return t ? t->GetPolyArray() : nullptr;
}

}  // namespace

// The failing codes other than kCheckInNotStratum share the message that the centre range is not
// sufficiently set, so a caller that needs the exact cause has to look at the code itself.
std::string CArcSet::CheckMessage(int code, const std::string& name) {
  if (code == kCheckOk) return "";
  if (code == kCheckInNotStratum) return "円弧通過点が”不通過層”の中に設定されています。\n(" + name + ")";
  return "円弧中心範囲の設定が十分ではありません。\n(" + name + ")";
}

void CArcSet::SetDataPtr(CCase* c, const CConditionList* list, CArcCase* arcCase,
                         const CRepeatList* repeats) {
  // Plain pointers are kept and nothing is copied, so the four objects have to outlive their use
  // here.
  m_pCase = c;
  m_pList = list;
  m_pArcCase = arcCase;
  m_pRepList = repeats;
}

// ---- CArcSetRadius ----------------------------------------------------------

CArcSetRadius::CArcSetRadius(int way) : m_nWay(way >= 0 && way <= 4 ? way : 0) {}

// Compares the settings only, name and level included; the pointers from SetDataPtr, the pore
// object and the outcome of the last run take no part. The coordinates are compared exactly,
// without a tolerance.
bool operator==(const CArcSetRadius& a, const CArcSetRadius& b) {
  return a.m_strName == b.m_strName && a.m_nWay == b.m_nWay && a.m_dX1 == b.m_dX1 && a.m_dY1 == b.m_dY1 &&
         a.m_dX2 == b.m_dX2 && a.m_dY2 == b.m_dY2 && a.m_nCountX == b.m_nCountX &&
         a.m_nCountY == b.m_nCountY && a.m_dFrom == b.m_dFrom && a.m_dTo == b.m_dTo &&
         a.m_nCount == b.m_nCount && a.m_dPx1 == b.m_dPx1 && a.m_dPy1 == b.m_dPy1 && a.m_dPx2 == b.m_dPx2 &&
         a.m_dPy2 == b.m_dPy2 && a.m_nRangeCount == b.m_nRangeCount && a.m_nHalfPitch == b.m_nHalfPitch &&
         a.m_nTraceCount == b.m_nTraceCount && a.m_dLevel == b.m_dLevel;
}

// Takes over the settings but keeps this range's own name and level. A null source, one of another
// class or the object itself changes nothing.
void CArcSetRadius::CopyCondition(const CArcSet* src) {
  auto* s = dynamic_cast<const CArcSetRadius*>(src);
  if (!s || s == this) return;
  const std::string name = m_strName;
  const double level = m_dLevel;
  m_nWay = s->m_nWay;
  m_dX1 = s->m_dX1, m_dY1 = s->m_dY1, m_dX2 = s->m_dX2, m_dY2 = s->m_dY2;
  m_nCountX = s->m_nCountX, m_nCountY = s->m_nCountY;
  m_dFrom = s->m_dFrom, m_dTo = s->m_dTo, m_nCount = s->m_nCount;
  m_dPx1 = s->m_dPx1, m_dPy1 = s->m_dPy1, m_dPx2 = s->m_dPx2, m_dPy2 = s->m_dPy2;
  m_nRangeCount = s->m_nRangeCount;
  m_nHalfPitch = s->m_nHalfPitch;
  m_nTraceCount = s->m_nTraceCount;
  m_strName = name;
  m_dLevel = level;
}

// The number of arcs MakeTrials would build, or 0 while a setting the count depends on is missing
// or out of range. Way 3 has no centre grid: its centres follow from the radii, so the count is
// the number of radii.
long CArcSetRadius::TrialCount() const {
  const bool grid = m_nWay != 3;
  auto countOk = [](int n) { return n >= 1 && n <= kMaxAxisCount; };
  if (grid &&
      (!Ok(m_dX1) || !Ok(m_dY1) || !Ok(m_dX2) || !Ok(m_dY2) || !countOk(m_nCountX) || !countOk(m_nCountY)))
    return 0;
  long perNode = 1;
  switch (m_nWay) {
    case 0:
    case 1:
    case 3:
      if (!Ok(m_dFrom) || !Ok(m_dTo) || !countOk(m_nCount)) return 0;
      perNode = m_nCount;
      break;
    case 2:
      // The single pass point fixes the radius at each centre, so perNode stays 1.
      if (!Ok(m_dPx1) || !Ok(m_dPy1)) return 0;
      break;
    case 4:
      if (!Ok(m_dPx1) || !Ok(m_dPy1) || !Ok(m_dPx2) || !Ok(m_dPy2) || !countOk(m_nRangeCount)) return 0;
      perNode = m_nRangeCount;
      break;
  }
  if (!grid) return perNode;
  // Multiplied as double because three counts of 100000 give 1e15, too much for a 32-bit long.
  // Anything above the limit is returned as kMaxTrialArcs + 1, which is enough for CheckCondition
  // to report kCheckTooMany.
  const double n = static_cast<double>(m_nCountX) * m_nCountY * perNode;
  return n > static_cast<double>(kMaxTrialArcs) ? kMaxTrialArcs + 1 : static_cast<long>(n);
}

// Returns the first failure found, in the order centre range, radius, pass points, number of arcs,
// forbidden strata. The stratum test comes last because MakeTrials accepts that one failure and
// relies on the others having passed by then.
int CArcSetRadius::CheckCondition() const {
  auto countOk = [](int n) { return n >= 1 && n <= kMaxAxisCount; };
  if (m_nWay != 3 &&
      (!Ok(m_dX1) || !Ok(m_dY1) || !Ok(m_dX2) || !Ok(m_dY2) || !countOk(m_nCountX) || !countOk(m_nCountY)))
    return kCheckCentreRange;
  switch (m_nWay) {
    case 0:
    case 3:
      // Ways 0 and 3 use the two limits as radii, which have to be positive. Way 1 uses them as
      // levels the arcs reach down to, so zero and negative values are allowed there.
      if (!Ok(m_dFrom) || !Ok(m_dTo) || !countOk(m_nCount) || !(m_dFrom > 0) || !(m_dTo > 0))
        return kCheckRadius;
      break;
    case 1:
      if (!Ok(m_dFrom) || !Ok(m_dTo) || !countOk(m_nCount)) return kCheckRadius;
      break;
    default: break;
  }
  if (m_nWay == 2 && (!Ok(m_dPx1) || !Ok(m_dPy1))) return kCheckPassPoint;
  // Two equal points have no perpendicular bisector, and MakeTrials would divide by their distance
  // of zero.
  if (m_nWay == 3 &&
      (!Ok(m_dPx1) || !Ok(m_dPy1) || !Ok(m_dPx2) || !Ok(m_dPy2) || (m_dPx1 == m_dPx2 && m_dPy1 == m_dPy2)))
    return kCheckPassPoint;
  if (m_nWay == 4 && (!Ok(m_dPx1) || !Ok(m_dPy1) || !Ok(m_dPx2) || !Ok(m_dPy2) || !countOk(m_nRangeCount)))
    return kCheckPassRange;
  if (TrialCount() > kMaxTrialArcs) return kCheckTooMany;
  // Pass points inside a stratum the arcs must not enter.
  if (m_nWay >= 2 && m_pArcCase) {
    // Before the strata are recognised there are no polygons and the test is skipped.
    if (const CShapeArray* polys = StrataOf(m_pCase, m_pList)) {
      std::vector<qv::Pt> pts{{m_dPx1, m_dPy1}};
      // Way 2 has one point to test. Way 3 has the two points of its chord, way 4 the two ends of
      // its pass range.
      if (m_nWay >= 3) pts.push_back({m_dPx2, m_dPy2});
      for (int i = 0; i < polys->GetSize(); ++i) {
        // The index is the polygon's place in the terrain's array, not a material index of the
        // bound section.
        if (!m_pArcCase->IsActive(CArcCase::kNotStratum, i)) continue;
        const std::vector<qv::Pt> poly = polys->GetAt(i)->ValidPts();
        for (const qv::Pt& p : pts)
          if (qv::PointInPolygon(p, poly) == qv::Containment::Inside) return kCheckInNotStratum;
      }
    }
  }
  return kCheckOk;
}

// Builds the arcs row by row, x running fastest, with the arcs of one node next to each other: on
// a grid, arc k of node n is at n·perNode + k. Bad settings give an empty result, but a pass point
// in a forbidden stratum does not, since the geometry is still defined.
CArcSetRadius::Trials CArcSetRadius::MakeTrials() const {
  Trials t;
  if (const int check = CheckCondition(); check != kCheckOk && check != kCheckInNotStratum) return t;
  if (m_nWay == 3) {
    // Centres on the perpendicular bisector of the two points, above
    // their chord, one per radius.
    const double mx = 0.5 * (m_dPx1 + m_dPx2), my = 0.5 * (m_dPy1 + m_dPy2);
    const double dx = m_dPx2 - m_dPx1, dy = m_dPy2 - m_dPy1, d = std::hypot(dx, dy);
    // Unit normal of the chord, turned to point upwards. For a vertical chord neither side is
    // above, and the side of greater x is taken.
    double nx = -dy / d, ny = dx / d;
    if (ny < 0 || (ny == 0 && nx < 0)) nx = -nx, ny = -ny;
    for (int k = 0; k < m_nCount; ++k) {
      const double r = AxisAt(m_dFrom, m_dTo, m_nCount, k);
      // Square of the distance from chord to centre. For points (0, 0) and (6, 0) with r = 5 it is
      // 25 − 9 = 16, so the centre is (3, 4). A radius below half the chord makes it negative: the
      // arc is marked as not possible and its centre put at the chord's midpoint, which keeps one
      // node per radius.
      const double h2 = r * r - 0.25 * d * d;
      TrialArc a;
      a.r = r;
      a.node = k;
      a.geometryOk = h2 >= 0;
      const double h = a.geometryOk ? std::sqrt(h2) : 0.0;
      a.xc = mx + nx * h;
      a.yc = my + ny * h;
      t.arcs.push_back(a);
      t.nodeX.push_back(a.xc);
      t.nodeY.push_back(a.yc);
    }
    return t;
  }
  t.cols = m_nCountX;
  t.rows = m_nCountY;
  // Has to match the perNode of TrialCount, which sizes the reservation below.
  const long perNode = m_nWay == 2 ? 1 : (m_nWay == 4 ? m_nRangeCount : m_nCount);
  t.arcs.reserve(static_cast<std::size_t>(TrialCount()));
  t.nodeX.reserve(static_cast<std::size_t>(t.cols) * t.rows);
  t.nodeY.reserve(static_cast<std::size_t>(t.cols) * t.rows);
  int node = 0;
  for (int iy = 0; iy < m_nCountY; ++iy) {
    const double yc = AxisAt(m_dY1, m_dY2, m_nCountY, iy);
    for (int ix = 0; ix < m_nCountX; ++ix, ++node) {
      const double xc = AxisAt(m_dX1, m_dX2, m_nCountX, ix);
      t.nodeX.push_back(xc);
      t.nodeY.push_back(yc);
      for (long k = 0; k < perNode; ++k) {
        TrialArc a;
        a.xc = xc;
        a.yc = yc;
        a.node = node;
        switch (m_nWay) {
          case 0: a.r = AxisAt(m_dFrom, m_dTo, m_nCount, static_cast<int>(k)); break;
          // The arc's lowest point lies on the given level: a centre at y = 20 and a level of 5
          // give r = 15. A level above the centre gives a negative radius, caught by geometryOk.
          case 1: a.r = yc - AxisAt(m_dFrom, m_dTo, m_nCount, static_cast<int>(k)); break;
          case 2: a.r = std::hypot(m_dPx1 - xc, m_dPy1 - yc); break;
          // Way 4: the radius reaches from the centre to one of the points spaced evenly between
          // the two pass points.
          default: {
            const double px = AxisAt(m_dPx1, m_dPx2, m_nRangeCount, static_cast<int>(k));
            const double py = AxisAt(m_dPy1, m_dPy2, m_nRangeCount, static_cast<int>(k));
            a.r = std::hypot(px - xc, py - yc);
          }
        }
        // An arc without a positive radius is marked, not dropped, so that each node keeps its
        // perNode entries.
        a.geometryOk = a.r > 0;
        t.arcs.push_back(a);
      }
    }
  }
  return t;
}

// Layout: docs/data-file-sections.md, "Centre range".
void CArcSetRadius::Serialize(CArchive& ar) {
  using namespace qv::site;
  // Loading fills a copy, and this object changes only after the checks at the end; a bad way or
  // trace count throws and leaves the range as it was.
  CArcSetRadius s = *this;
  IoString(ar, s.m_strName);
  const std::size_t at = ar.Position();
  // The options follow only when one is set (256 added to the way), so a
  // range without them keeps the bytes it always had; an older version
  // leaves them out (the save lists them among what it cannot hold).
  const bool writeOptions =
      ar.IsStoring() && s.HasSearchOptions() && QklvGetDocVer() >= kSearchOptionsVersion;
  // Way 2 with options is stored as 258. On loading, the 256 bit says that the options follow and
  // is masked off, which gives way 2 again before the range check.
  int way = s.m_nWay + (writeOptions ? kOptionsFollow : 0);
  IoInt(ar, way);
  const bool options = (way & kOptionsFollow) != 0;
  s.m_nWay = way & ~kOptionsFollow;
  for (double* v : {&s.m_dX1, &s.m_dY1, &s.m_dX2, &s.m_dY2}) IoValue(ar, *v, "centre range");
  IoInt(ar, s.m_nCountX);
  IoInt(ar, s.m_nCountY);
  IoValue(ar, s.m_dFrom, "radius range");
  IoValue(ar, s.m_dTo, "radius range");
  IoInt(ar, s.m_nCount);
  for (double* v : {&s.m_dPx1, &s.m_dPy1, &s.m_dPx2, &s.m_dPy2}) IoValue(ar, *v, "centre range");
  IoInt(ar, s.m_nRangeCount);
  IoValue(ar, s.m_dLevel, "centre range");
  if (options) {
    IoFlag(ar, s.m_nHalfPitch, "of the half-pitch mesh");
    IoInt(ar, s.m_nTraceCount);
  } else if (ar.IsLoading()) {
    // Data without options means none are set, whatever this object held before loading.
    s.m_nHalfPitch = 0, s.m_nTraceCount = 0;
  }
  if (ar.IsLoading()) {
    if (s.m_nWay < 0 || s.m_nWay > 4) throw qv::ArchiveError("bad way of a centre range", at);
    if (s.m_nTraceCount < -1) throw qv::ArchiveError("bad perimeter-trace count of a centre range", at);
    // Counts are settings, not sizes: out-of-range ones are refused by the
    // settings check, not here.
    m_strName = s.m_strName;
    // CopyCondition leaves out name and level, so these two are assigned separately.
    CopyCondition(&s);
    m_dLevel = s.m_dLevel;
  }
}

// Needs the case, condition list and arc case to be set, as both callers check. Returns null when
// the case cannot be bound, the method is unknown or a soil value is unusable; the reason goes to
// `error` when that is given.
std::shared_ptr<RepeatContext> CArcSetRadius::MakeSearchContext(std::string* error) const {
  // The case as the key's formula makes it, bound once for the whole
  // search; the stand-in slip surface only lets the binding through.
  CCase work(*m_pCase);
  m_pArcCase->m_key.SetParamToCase(&work);
  SetStandInSlideFace(work);
  std::string err;
  auto bound = BindCase(m_pList, &work, CSliceList::m_bEnRegDist ? CSliceList::m_regDist : 0.0, &err);
  CCalcDriver driver;
  driver.SetDataPtr(&work, m_pList);
  MethodParams method;
  if (!bound || !driver.MethodFor(nullptr, &method)) {
    if (error) *error = bound ? "unknown calculation method" : BindErrorText(err);
    return nullptr;
  }
  auto ctx = std::make_shared<RepeatContext>(RepeatContext{std::move(*bound), {}});
  RepeatSearchInput& in = ctx->input;
  in.method = method;
  // Points into the context itself, so it is taken only after the bound case has moved to its
  // final place. The context is then passed on by shared pointer; a copy of it would still point
  // to the section of the first.
  in.section = &ctx->bound.section;
  in.slicing = ctx->bound.slicing;
  if (m_pore) {
    // The context holds the pore object as well, because the slicing options keep only a plain
    // pointer to it.
    ctx->pore = m_pore;
    in.slicing.pore = ctx->pore.get();
  }
  const int sk = m_pArcCase->m_nStrengthKind;
  // A strength kind outside the known range falls back to the stratum's own strength.
  in.strengthType = sk >= kStrengthStratum && sk <= kStrengthSpec2 ? sk : kStrengthStratum;
  in.seismic = work.m_bQuake != 0;
  in.plannedFsN = work.m_dPlanFsN;
  in.plannedFsE = work.m_dPlanFsE;
  in.denominator = work.GetIsBunbo() != 0;
  in.kyMinusTo0 = CCase::GetKyMinusTo0() != 0;
  // Only lines that are active in the arc case and have at least two valid points reach the
  // search.
  if (m_pRepList) {
    for (int i = 0; i < m_pRepList->GetRepeatSize(CArcCase::kPassLine); ++i)
      if (m_pArcCase->IsActive(CArcCase::kPassLine, i))
        if (auto* l = dynamic_cast<const CRepLine*>(m_pRepList->GetSettingObjectPtr(CArcCase::kPassLine, i)))
          if (auto pts = l->ValidPts(); pts.size() >= 2) in.passLines.push_back(std::move(pts));
    for (int i = 0; i < m_pRepList->GetRepeatSize(CArcCase::kNotLine); ++i)
      if (m_pArcCase->IsActive(CArcCase::kNotLine, i))
        if (auto* l = dynamic_cast<const CRepLine*>(m_pRepList->GetSettingObjectPtr(CArcCase::kNotLine, i)))
          if (auto pts = l->ValidPts(); pts.size() >= 2) in.notLines.push_back(std::move(pts));
  }
  // Materials of the section follow the usable stratum polygons in order.
  const bool back = m_pArcCase->m_bBackAnalysis != 0;
  if (const CShapeArray* polys = StrataOf(&work, m_pList)) {
    for (int i = 0; i < polys->GetSize(); ++i) {
      auto* st = dynamic_cast<const CSpStratum*>(polys->GetAt(i));
      // The skipped polygons have to be those without a material, or the flags shift. If polygon 1
      // of 0, 1, 2 has only two valid points, material 1 is polygon 2, and its flags are read with
      // i = 2.
      if (!st || st->ValidPts().size() < 3) continue;
      in.notMaterial.push_back(m_pArcCase->IsActive(CArcCase::kNotStratum, i) ? 1 : 0);
      in.backMaterial.push_back(back && m_pArcCase->GetGyaku(i) ? 1 : 0);
    }
  }
  if (back) in.assumedFs = m_pArcCase->AssumedFs(&work);
  in.backStrengthGiven = isvalids(work.m_dStrengthC) && isvalids(work.m_dStrengthPhi);
  // Values no soil has would give every arc a factor that looks like one.
  {
    const std::size_t n = ctx->bound.section.Materials().size();
    std::vector<char> all(n, 1), cohesion(n, 0), friction(n, 0);
    for (std::size_t m = 0; m < n && m < in.backMaterial.size(); ++m) {
      // A back-analysed material is excused from the cohesion and friction checks. For the others
      // the strength type decides: kStrengthStratumC0 has only its friction checked, the specified
      // strengths neither.
      if (in.backMaterial[m]) continue;
      cohesion[m] = in.strengthType == kStrengthStratum;
      friction[m] = in.strengthType == kStrengthStratum || in.strengthType == kStrengthStratumC0;
    }
    if (std::string why = UnusableValueReason(ctx->bound, all, cohesion, friction); !why.empty()) {
      if (error) *error = "ケース “" + m_pCase->GetCaseName() + "”：" + why;
      return nullptr;
    }
  }
  // Soft-ground crack: the strata from the top down to the embankment
  // stratum form the embankment.
  const int weak = m_pArcCase->GetWeakSoil();
  if (m_pArcCase->m_bSoftCrack && m_pArcCase->m_nCrackKind && weak >= 0 &&
      isvalids(m_pArcCase->m_dCrackDepth)) {
    in.embankMaterial = EmbankmentMaterials(ctx->bound.materialStrata, weak);
    in.crackDepth = m_pArcCase->m_dCrackDepth;
  }
  // Tension crack of the search, on the active terrain of the case.
  if (!m_pArcCase->m_bSoftCrack && m_pArcCase->HasTensionCrack()) {
    const CShape* terrain = work.GetActiveShape(0, m_pList);
    const bool rising = work.IsRightUpper(m_pList) != 0;
    const CDPoint top = m_pArcCase->GetCrackTop(terrain),
                  bottom = m_pArcCase->GetCrackBottom(terrain, rising);
    // Without both ends of the crack the search runs with no tension crack.
    if (top.IsValidPoint() && bottom.IsValidPoint()) {
      in.tensionCrack = true;
      in.crackTop = top.ToPt();
      in.crackBottom = bottom.ToPt();
      const int ck = m_pArcCase->m_nCrackStrengthKind;
      in.crackStrengthType = ck >= kStrengthBack && ck <= kStrengthSpec2 ? ck : kStrengthStratum;
      in.crackKeepsLeft = rising;
    }
  }
  return ctx;
}

// Rebuilds the context for a result mesh that has none, without searching again. It returns true
// when a context is already there, and false when there is no mesh, the settings fail the check or
// the case cannot be bound; the reason is not kept.
bool CArcSetRadius::RestoreSearchContext() {
  if (!m_pCase || !m_pList || !m_pArcCase || !m_pArcCase->GetResultMesh()) return false;
  if (m_pArcCase->HasSearchContext()) return true;
  if (CheckCondition() != kCheckOk) return false;
  std::shared_ptr<RepeatContext> ctx = MakeSearchContext(nullptr);
  if (!ctx) return false;
  m_pArcCase->SetSearchContext(std::move(ctx));
  return true;
}

// The returned mesh belongs to the arc case. After a run that did not finish it is the former
// mesh, possibly null, so callers have to read m_nLastRun to tell a new result from an old one.
CRepMesh* CArcSetRadius::CalcRepeat(qv::DC*, ViewInf*, int, int) {
  m_strLastError.clear();
  if (!m_pCase || !m_pList || !m_pArcCase) {
    m_nLastRun = kRunNoData;
    return m_pArcCase ? m_pArcCase->GetResultMesh() : nullptr;
  }
  CRepMesh* previous = m_pArcCase->GetResultMesh();
  if (const int check = CheckCondition(); check != kCheckOk) {
    m_nLastRun = kRunBadSettings;
    m_strLastError = CheckMessage(check, m_strName);
    return previous;
  }

  std::string err;
  std::shared_ptr<RepeatContext> ctx = MakeSearchContext(&err);
  if (!ctx) {
    m_nLastRun = kRunCannotBind;
    m_strLastError = err;
    return previous;
  }
  const RepeatSearchInput& in = ctx->input;
  auto mesh = std::make_unique<CRepMesh>();
  // On cancellation the partly filled mesh is discarded with its unique_ptr, and no error text is
  // set.
  if (!SearchWithOptions(in, mesh.get())) {
    m_nLastRun = kRunCancelled;
    return previous;
  }
  mesh->m_nSetType = m_nWay;
  mesh->FindExtremes();
  // The key has to carry the seismic state of this run before it is passed to CreateContour and
  // MovTypicalFromResarray.
  m_pArcCase->m_key.m_bSeismic = in.seismic ? 1 : 0;
  CRepMesh* result = m_pArcCase->SetResultMesh(std::move(mesh), m_pArcCase->CalcKind());
  // Handed over only after a completed search, so a cancelled run does not replace the context of
  // the mesh still held.
  m_pArcCase->SetSearchContext(std::move(ctx));
  result->CreateContour(&m_pArcCase->m_key);
  result->MovTypicalFromResarray(&m_pArcCase->m_key);
  m_nLastRun = kRunDone;
  return result;
}
