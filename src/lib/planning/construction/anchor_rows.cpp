// The anchor rows shared by the two anchor checks (see anchor_rows.h).

#include "lib/planning/construction/anchor_rows.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "lib/planning/branch_surface.h"
#include "lib/planning/study_forms.h"

using namespace qv::engine;
using qv::StudyFixedText;

namespace qv::anchor {

namespace {

// Turns the installation steps into anchor rows and prepares the sliced mass they hold. LayHeads
// sets the heads on the ground line and SliceState cuts the mass and lists its surface pieces.
// CrossRow needs the results of both to find where a row meets the slip surface. Only then do
// Geometries and SetStageRow have complete rows to pass to the force formulas and the stage list.
constexpr double kDeg = std::numbers::pi / 180.0;

// The rows a step lays: from the start of its range every pitch.
int RowCount(const CAnchorStepInfo& s) {
  // Both ends count: 10 to 20 at pitch 2.5 gives floor(4.000000001) + 1 = 5. The small addend
  // keeps a quotient rounded to just under 4 from losing the last row. The pitch is a divisor and
  // must be above 0.
  return static_cast<int>(std::floor((s.m_dToX - s.m_dFromX) / s.m_dPitch + 1e-9)) + 1;
}

// The first crossing of the ray head + t·dir (t > 0) with the surface.
std::optional<std::pair<Pt, double>> RayCross(const std::vector<SurfacePiece>& pieces, Pt head, Pt dir) {
  double best = 1e300, slope = 0;
  auto take = [&](double t, double x, double dydx, const SurfacePiece& p) {
    // Keeps the nearest crossing ahead of the head and within the piece's own span. The tolerance
    // in x stops a crossing at a joint from being missed by both pieces.
    if (t > 1e-9 && t < best && x >= p.x0 - 1e-9 && x <= p.x1 + 1e-9) best = t, slope = dydx;
  };
  for (const auto& p : pieces) {
    if (!p.isArc) {
      // Zero when the ray is parallel to the piece. From head (0, 10) along (0.8, -0.6) to a level
      // piece at y = 4, den = -0.6 and t = -6 / -0.6 = 10, so x = 8.
      const double den = dir.y - p.slope * dir.x;
      if (std::fabs(den) < 1e-14) continue;
      const double t = (p.y0 + p.slope * (head.x - p.x0) - head.y) / den;
      take(t, head.x + t * dir.x, p.slope, p);
      continue;
    }
    // |head + t·dir − c|² = r²
    const double ox = head.x - p.cx, oy = head.y - p.cy;
    // dir must have length 1, as CrossRow builds it; the equation is then t² + 2bt + c = 0 with
    // roots -b ± √(b² - c).
    const double b = ox * dir.x + oy * dir.y, c = ox * ox + oy * oy - p.r * p.r;
    const double disc = b * b - c;
    if (disc < 0) continue;
    for (double t : {-b - std::sqrt(disc), -b + std::sqrt(disc)}) {
      const double x = head.x + t * dir.x, y = head.y + t * dir.y;
      // Only the half of the circle on the piece's side is slip surface. Level with the centre the
      // tangent is vertical, and the slope below would divide by zero.
      if ((y - p.cy) * p.side < 0 || std::fabs(y - p.cy) < 1e-12) continue;
      // Slope of the circle at the hit: 3 right of and 4 below the centre it is -3 / -4 = 0.75.
      take(t, x, -(x - p.cx) / (y - p.cy), p);
    }
  }
  if (best == 1e300) return std::nullopt;
  return std::make_pair(head + dir * best, slope);
}

// On a boundary shared by two slices the first in the list is taken.
const Slice* SliceAt(const SliceSet& set, double x) {
  for (const auto& s : set.slices)
    if (x >= s.x0 - 1e-9 && x <= s.x1 + 1e-9) return &s;
  return nullptr;
}

}  // namespace

std::string StepName(std::size_t k) { return "範囲 " + std::to_string(k + 1) + " の"; }

int LaidRowCount(const CAnchorStepInfo& s) { return RowCount(s); }

// The ground must run in increasing x. On failure rows may still hold those of earlier steps, so
// it is usable only after true.
bool LayHeads(const CAnchorData& d, const std::vector<Pt>& ground, std::vector<Row>* rows,
              std::string* message) {
  rows->clear();
  if (ground.size() < 2) {
    if (message) *message = "地形線がありません。";
    return false;
  }
  for (std::size_t k = 0; k < d.m_steps.size(); ++k) {
    const CAnchorStepInfo* s = d.m_steps[k].get();
    if (!s || s->IsEmpty()) continue;
    // Must come before the heads are laid, because the result of YAtX is dereferenced without a
    // test.
    if (s->m_dFromX < ground.front().x - 1e-9 || s->m_dToX > ground.back().x + 1e-9) {
      if (message)
        *message = StepName(k) + "範囲（x = " + StudyFixedText(s->m_dFromX, 3) + "〜" +
                   StudyFixedText(s->m_dToX, 3) + "）が地形線の外にあります。";
      return false;
    }
    const int n = RowCount(*s);
    for (int i = 0; i < n; ++i) {
      Row r;
      r.step = static_cast<int>(k);
      const double x = s->m_dFromX + i * s->m_dPitch;
      r.head = {x, *qv::YAtX(ground, x)};
      r.theta = s->m_dTheta;
      r.spacing = s->m_dSpacing;
      rows->push_back(r);
    }
  }
  return true;
}

bool CrossRow(Row& r, const SliceSet& set, const std::vector<SurfacePiece>& pieces, double freeMargin,
              double minFree, std::string* message) {
  // The anchors point into the slope (uphill) and down.
  const double into = set.slidesLeft ? 1.0 : -1.0;
  // A mass sliding left has its uphill side at larger x. There θ = 30° gives (0.866, -0.5).
  const Pt dir{into * std::cos(r.theta * kDeg), -std::sin(r.theta * kDeg)};
  const std::string name = StepName(static_cast<std::size_t>(r.step)) + "x = " + StudyFixedText(r.head.x, 3);
  auto hit = RayCross(pieces, r.head, dir);
  // A hit beyond the ends of the mass does not count, even if a surface piece reaches that far.
  if (!hit || hit->first.x < set.xL - 1e-9 || hit->first.x > set.xR + 1e-9) {
    if (message) *message = name + " のアンカーがすべり面と交わりません。";
    return false;
  }
  const Slice* sl = SliceAt(set, hit->first.x);
  if (!sl) {
    if (message) *message = name + " のアンカーがすべり土塊の外ですべり面と交わります。";
    return false;
  }
  r.cross = hit->first;
  // α is positive where the surface rises uphill, whichever way the mass slides: slope 0.5 sliding
  // left and -0.5 sliding right both give 26.57°.
  r.alpha = std::atan(set.slidesLeft ? hit->second : -hit->second) / kDeg;
  r.phi = sl->phiDeg;
  r.tanPhi = sl->tanPhi;
  // With margin 1 and minimum 4, a distance of 6.2 gives 7.2, and a distance of 2 gives 4 rather
  // than 3.
  r.free = std::max(qv::Distance(r.head, r.cross) + freeMargin, minFree);
  return true;
}

bool SliceState(const CConditionList* list, CCase* c, CaseInput in, SlicedState* out, std::string* message) {
  auto fail = [&](const std::string& m) {
    if (message) *message = m;
    return false;
  };
  std::string err;
  auto bound = BuildCase(in, &err);
  if (!bound) return fail(BindErrorText(err));
  // The bound case is moved into the slices and must not be used afterwards. MethodFor below takes
  // these slices, so they are made first.
  if (out->slices.SetSliceArrayBound(c, std::move(*bound)) != 0)
    return fail(out->slices.GetReason().empty() ? "スライスを作成できませんでした。"
                                                : out->slices.GetReason());
  CCalcDriver driver;
  driver.SetDataPtr(c, list);
  if (!driver.MethodFor(&out->slices, &out->params)) return fail("計算方法が分かりません。");
  out->pieces = SurfacePieces(in.surface);
  return true;
}

void ClearResults(CAnchorData& d, const std::string& reason) {
  d.m_anchors.clear();
  // The index must go with the stages, or it would name one that no longer exists. Inputs and
  // steps are kept.
  d.m_nCurIndex = -1;
  d.m_dRequiredTd = kNoValue;
  d.m_strReason = reason;
}

std::vector<RowGeometry> Geometries(const std::vector<Row>& rows) {
  std::vector<RowGeometry> out;
  for (const Row& r : rows) out.push_back(r.Geometry());
  return out;
}

void SetStageRow(CAnchor& a, const Row& r, double td) {
  a.m_nStep = r.step;
  a.m_ptAnchor = CDPoint(r.head.x, r.head.y);
  a.m_ptCross = CDPoint(r.cross.x, r.cross.y);
  a.m_dElevation = r.head.y;
  a.m_dLengthFree = r.free;
  a.m_dTheta = r.theta;
  a.m_dAlpha = r.alpha;
  a.m_dBeta = r.alpha + r.theta;
  a.m_dPhi = r.phi;
  a.m_dTanPhi = r.tanPhi;
  a.m_dSpacing = r.spacing;
  // td is the force of one anchor, while the stage keeps force per metre as RowSums does: 300 kN
  // at 2.5 m spacing is 120 kN/m.
  a.m_dForce = td / r.spacing;
}

}  // namespace qv::anchor
