// The anchor check of a case (see anchor_data.h): the input checks, the
// rows laid over the installation steps, their crossings with the slip
// surface, the required force and the stages in installation order.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "lib/base/geometry.h"
#include "lib/engine/calc_driver.h"
#include "lib/engine/slice_list.h"
#include "lib/planning/anchor_data.h"
#include "lib/planning/anchor_force.h"
#include "lib/planning/branch_surface.h"
#include "lib/planning/step_runner.h"
#include "lib/planning/study_forms.h"

using namespace qv::engine;
using qv::isvalids;
using qv::kNoValue;
using qv::Pt;
using qv::StudyFixedText;

namespace {

// Works out how the safety factor of a case changes as rows of anchors are installed.
// CheckAnchorInput refuses bad values before any row is laid; RunAnchorCheck calls it first,
// builds the slices of the case and lays the rows of each step along the terrain line. RayCross
// finds where an anchor meets the slip surface and SliceAt finds the slice whose strength counts
// there. The rows are sorted before the forces are worked out, because stage j stands for the
// first j rows. Results go into the CAnchorData itself; a failure empties them and leaves its
// reason there.
constexpr double kDeg = std::numbers::pi / 180.0;
constexpr int kMaxRows = 500;

std::string StepName(std::size_t k) { return "範囲 " + std::to_string(k + 1) + " の"; }

// The rows a step lays: from the start of its range every pitch.
int RowCount(const CAnchorStepInfo& s) {
  // Both ends of the range count, so 0 to 10 at pitch 2.5 gives 5 rows and a range of no length
  // gives 1. The 1e-9 saves the last row from rounding: 0.3 / 0.1 comes out just under 3 and would
  // otherwise lose the fourth row. The pitch must be above 0, which CheckAnchorInput tests first.
  return static_cast<int>(std::floor((s.m_dToX - s.m_dFromX) / s.m_dPitch + 1e-9)) + 1;
}

// One row where it was laid.
struct Row {
  int step = 0;
  Pt head, cross;
  double theta = 0, alpha = 0, phi = 0, tanPhi = 0, spacing = 1, free = 0;
};

// The first crossing of the ray head + t·dir (t > 0) with the surface.
std::optional<std::pair<Pt, double>> RayCross(const std::vector<SurfacePiece>& pieces, Pt head, Pt dir) {
  // dir must have length 1: the arc formula leaves out the t² factor, and t is used as a distance.
  // The slope returned with the point is that of the surface there, dy/dx in model axes.
  double best = 1e300, slope = 0;
  auto take = [&](double t, double x, double dydx, const SurfacePiece& p) {
    // A crossing counts only ahead of the head, within the x range of its piece and nearer than
    // the best so far, so the order of the pieces does not matter.
    if (t > 1e-9 && t < best && x >= p.x0 - 1e-9 && x <= p.x1 + 1e-9) best = t, slope = dydx;
  };
  for (const auto& p : pieces) {
    if (!p.isArc) {
      const double den = dir.y - p.slope * dir.x;
      // The ray runs parallel to this piece, so there is no single crossing to divide out.
      if (std::fabs(den) < 1e-14) continue;
      const double t = (p.y0 + p.slope * (head.x - p.x0) - head.y) / den;
      take(t, head.x + t * dir.x, p.slope, p);
      continue;
    }
    // |head + t·dir − c|² = r²
    const double ox = head.x - p.cx, oy = head.y - p.cy;
    const double b = ox * dir.x + oy * dir.y, c = ox * ox + oy * oy - p.r * p.r;
    const double disc = b * b - c;
    if (disc < 0) continue;
    for (double t : {-b - std::sqrt(disc), -b + std::sqrt(disc)}) {
      const double x = head.x + t * dir.x, y = head.y + t * dir.y;
      // The circle has two halves and the piece is the one on its side, so a root on the other
      // half is dropped. So is a point level with the centre, where the tangent is vertical and
      // the slope below would divide by zero.
      if ((y - p.cy) * p.side < 0 || std::fabs(y - p.cy) < 1e-12) continue;
      take(t, x, -(x - p.cx) / (y - p.cy), p);
    }
  }
  if (best == 1e300) return std::nullopt;
  return std::make_pair(head + dir * best, slope);
}

const Slice* SliceAt(const SliceSet& set, double x) {
  // On a boundary shared by two slices the earlier one in the list wins.
  for (const auto& s : set.slices)
    if (x >= s.x0 - 1e-9 && x <= s.x1 + 1e-9) return &s;
  return nullptr;
}

}  // namespace

bool CheckAnchorInput(const CAnchorData& d, std::string* message) {
  auto fail = [&](const std::string& m) {
    if (message) *message = m;
    return false;
  };
  if (!isvalids(d.m_dPlanFs) || !(d.m_dPlanFs > 0)) return fail("計画安全率は 0 より大きい値を入力してください。");
  if (d.m_nEffectKind < 0 || d.m_nEffectKind > 2) return fail("抑止効果の種類が正しくありません。");
  if (d.m_nFormSwitch < 0 || d.m_nFormSwitch > 1) return fail("安全率の式の種類が正しくありません。");
  if (!isvalids(d.m_dFreeMargin) || d.m_dFreeMargin < 0) return fail("すべり面からの余裕長は 0 以上を入力してください。");
  if (!isvalids(d.m_dMinFree) || d.m_dMinFree < 0) return fail("最小自由長は 0 以上を入力してください。");
  int laid = 0;
  for (std::size_t k = 0; k < d.m_steps.size(); ++k) {
    const CAnchorStepInfo* s = d.m_steps[k].get();
    // An empty step is skipped, not refused, so a form may offer more steps than are used. The
    // test after the loop catches the case where none is filled in.
    if (!s || s->IsEmpty()) continue;
    if (s->m_dToX < s->m_dFromX) return fail(StepName(k) + "終点 x は始点 x 以上を入力してください。");
    if (!isvalids(s->m_dPitch) || !(s->m_dPitch > 0)) return fail(StepName(k) + "ピッチは 0 より大きい値を入力してください。");
    if (!isvalids(s->m_dSpacing) || !(s->m_dSpacing > 0))
      return fail(StepName(k) + "水平間隔は 0 より大きい値を入力してください。");
    if (!isvalids(s->m_dTheta) || s->m_dTheta < 0 || s->m_dTheta > 90)
      return fail(StepName(k) + "打設角 θ は 0〜90° で入力してください。");
    // The rows are counted over all steps together, so several modest ranges can also pass the
    // limit. Counting here stops the input before RunAnchorCheck creates a row.
    laid += RowCount(*s);
    if (laid > kMaxRows) return fail("アンカーの段数が " + std::to_string(kMaxRows) + " を超えます。範囲かピッチを見直してください。");
  }
  if (laid == 0) return fail("アンカーの打設範囲を入力してください。");
  // Only the inputs of the chosen kind of force are tested: the design force for kind 1, the
  // tendon and bond values for any other.
  if (d.m_nForceKind == 1) {
    if (!isvalids(d.m_dDesignTd) || !(d.m_dDesignTd > 0)) return fail("設計アンカー力は 0 より大きい値を入力してください。");
  } else {
    const CTendon* t = d.Tendon();
    if (!t || !isvalids(t->m_dTus) || !(t->m_dTus > 0)) return fail("テンドンを選んでください（引張強さ Tus が必要です）。");
    if (!isvalids(d.m_dBondDiameter) || !(d.m_dBondDiameter > 0)) return fail("アンカー体径 dA は 0 より大きい値を入力してください。");
    if (!isvalids(d.m_dBondStress) || !(d.m_dBondStress > 0))
      return fail("周面摩擦抵抗 τ は 0 より大きい値を入力してください。");
    if (!isvalids(d.m_dBondFs) || !(d.m_dBondFs > 0)) return fail("定着の安全率 fs は 0 より大きい値を入力してください。");
  }
  return true;
}

bool RunAnchorCheck(CAnchorData& d, const CConditionList* list, std::string* message) {
  auto clear = [&](const std::string& reason) {
    d.m_anchors.clear();
    d.m_nCurIndex = -1;
    d.m_dRequiredTd = kNoValue;
    d.m_strReason = reason;
  };
  auto fail = [&](const std::string& m) {
    clear(m);
    if (message) *message = m;
    return false;
  };
  // Old stages go first, so a run that fails later cannot leave the results of earlier inputs
  // behind. On success the reason stays empty.
  clear({});
  std::string why;
  if (!CheckAnchorInput(d, &why)) return fail(why);
  CStepRunner runner;
  if (!runner.SetCase(list, d.m_pCase, &why)) return fail(why);
  const CaseInput& in = runner.Input();
  std::string err;
  auto bound = BuildCase(in, &err);
  if (!bound) return fail(BindErrorText(err));
  CSliceList slices;
  if (slices.SetSliceArrayBound(d.m_pCase, std::move(*bound)) != 0)
    return fail(slices.GetReason().empty() ? "スライスを作成できませんでした。" : slices.GetReason());
  CCalcDriver driver;
  driver.SetDataPtr(d.m_pCase, list);
  MethodParams p;
  if (!driver.MethodFor(&slices, &p)) return fail("計算方法が分かりません。");
  SliceSet& set = slices.Core();
  const auto& ground = in.section.terrain;
  if (ground.size() < 2) return fail("地形線がありません。");
  const auto pieces = SurfacePieces(in.surface);

  // Lay the rows; the anchors point into the slope (uphill) and down.
  std::vector<Row> rows;
  // A mass that slides to the left has its uphill side at larger x, so its anchors run towards +x.
  // With θ = 30° the direction is then (0.866, -0.5).
  const double into = set.slidesLeft ? 1.0 : -1.0;
  for (std::size_t k = 0; k < d.m_steps.size(); ++k) {
    const CAnchorStepInfo* s = d.m_steps[k].get();
    if (!s || s->IsEmpty()) continue;
    // The heads take their height from the terrain line, so a range that passes its ends stops the
    // check instead of being shortened.
    if (s->m_dFromX < ground.front().x - 1e-9 || s->m_dToX > ground.back().x + 1e-9)
      return fail(StepName(k) + "範囲（x = " + StudyFixedText(s->m_dFromX, 3) + "〜" + StudyFixedText(s->m_dToX, 3) +
                  "）が地形線の外にあります。");
    const int n = RowCount(*s);
    const Pt dir{into * std::cos(s->m_dTheta * kDeg), -std::sin(s->m_dTheta * kDeg)};
    for (int i = 0; i < n; ++i) {
      Row r;
      r.step = static_cast<int>(k);
      const double x = s->m_dFromX + i * s->m_dPitch;
      r.head = {x, *qv::YAtX(ground, x)};
      auto hit = RayCross(pieces, r.head, dir);
      // A circle comes from SurfacePieces as its whole lower half, which reaches past the sliding
      // mass. A crossing outside xL to xR is therefore no anchorage through the mass and is
      // refused.
      if (!hit || hit->first.x < set.xL - 1e-9 || hit->first.x > set.xR + 1e-9)
        return fail(StepName(k) + "x = " + StudyFixedText(x, 3) + " のアンカーがすべり面と交わりません。");
      r.cross = hit->first;
      const Slice* sl = SliceAt(set, r.cross.x);
      if (!sl) return fail(StepName(k) + "x = " + StudyFixedText(x, 3) + " のアンカーがすべり土塊の外ですべり面と交わります。");
      r.theta = s->m_dTheta;
      // The sign is turned so that α is positive where the surface rises uphill, whichever way the
      // mass slides. A slope of 0.5 with a slide to the left gives α = 26.57°, and with θ = 30°
      // the angle β used below is 56.57°.
      r.alpha = std::atan(set.slidesLeft ? hit->second : -hit->second) / kDeg;
      r.phi = sl->phiDeg;
      r.tanPhi = sl->tanPhi;
      r.spacing = s->m_dSpacing;
      // With a margin of 1 m and a minimum of 4 m, a crossing 6.2 m from the head gives 7.2 m,
      // while one at 2.5 m gives 4 m instead of 3.5 m.
      r.free = std::max(qv::Distance(r.head, r.cross) + d.m_dFreeMargin, d.m_dMinFree);
      rows.push_back(r);
    }
  }
  // Order 0 installs from the top down, any other value from the bottom up. The sort is stable, so
  // heads at equal height keep the order in which they were laid. It must come before geo is
  // filled, since both lists are read by the same index.
  std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
    return d.m_nInstallOrder == 0 ? a.head.y > b.head.y : a.head.y < b.head.y;
  });
  std::vector<qv::anchor::RowGeometry> geo;
  for (const Row& r : rows) geo.push_back({r.alpha + r.theta, r.tanPhi, r.spacing});

  d.m_dRequiredTd = qv::anchor::RequiredAnchorForce(set, p, State::kNormal, geo, d.m_nEffectKind, d.m_nFormSwitch,
                                                   d.m_dPlanFs);
  const double td = d.Get_Td();
  if (!isvalids(td)) return fail("採用するアンカー力が求められません。テンドンと定着長の入力を確認してください。");

  // The sums at the planned factor (N1, N2) do not change with the rows.
  double sumS = 0, sumT = 0;
  SumsAt(set, p, State::kNormal, d.m_dPlanFs / F0Of(set, p), &sumS, &sumT);
  double before = kNoValue, alphaSum = 0;
  // Stage 0 is the slope without anchors, so n rows give n + 1 stages. Each stage is computed with
  // the same force td per anchor and differs in the rows it includes.
  for (std::size_t j = 0; j <= rows.size(); ++j) {
    auto a = std::make_unique<CAnchor>();
    a->m_nStage = static_cast<int>(j);
    const std::vector<qv::anchor::RowGeometry> done(geo.begin(), geo.begin() + static_cast<long>(j));
    a->m_dFs = qv::anchor::AnchorFs(set, p, State::kNormal, qv::anchor::RowSums(done, d.m_nEffectKind, td),
                                    d.m_nFormSwitch);
    a->m_bComputed = 1;
    a->m_dFsBefore = before;
    a->m_dN[0] = sumS;
    a->m_dN[1] = sumT;
    if (j == 0) {
      a->m_strLabel = "当初状態";
    } else {
      const Row& r = rows[j - 1];
      a->m_strLabel = "アンカー打設";
      a->m_nStep = r.step;
      a->m_ptAnchor = CDPoint(r.head.x, r.head.y);
      a->m_ptCross = CDPoint(r.cross.x, r.cross.y);
      a->m_dElevation = r.head.y;
      a->m_dLengthFree = r.free;
      a->m_dTheta = r.theta;
      a->m_dAlpha = r.alpha;
      a->m_dBeta = r.alpha + r.theta;
      a->m_dPhi = r.phi;
      a->m_dTanPhi = r.tanPhi;
      a->m_dSpacing = r.spacing;
      // The force of one anchor spread over its horizontal spacing: 300 kN at 2 m gives 150 kN per
      // metre of slope.
      a->m_dForce = td / r.spacing;
      alphaSum += r.alpha;
      // The mean α of the rows so far: 20° and then 30° give 25° at stage 2.
      a->m_dN[2] = alphaSum / static_cast<double>(j);
      // With every row in place it is the force sized above.
      const double req = j == rows.size()
                             ? d.m_dRequiredTd
                             : qv::anchor::RequiredAnchorForce(set, p, State::kNormal, done, d.m_nEffectKind,
                                                               d.m_nFormSwitch, d.m_dPlanFs);
      // A required force without a value stays without one, because multiplying the marker would
      // turn it into an ordinary-looking number.
      a->m_dN[3] = isvalids(req) ? req * qv::anchor::AnchorsPerMetre(done) : kNoValue;
    }
    before = a->m_dFs;
    d.m_anchors.push_back(std::move(a));
  }
  // The last stage becomes current, so the drawing, which runs up to this index, shows every row.
  d.m_nCurIndex = d.GetSizeAllAnchor() - 1;
  return true;
}
