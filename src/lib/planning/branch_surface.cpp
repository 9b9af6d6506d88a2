// The branch of a slip surface at a point (see branch_surface.h).

#include "lib/planning/branch_surface.h"

#include <algorithm>
#include <cmath>

#include "lib/engine/core/slicer.h"

using qv::Pt;
using namespace qv::engine;

namespace {

// Cuts a slip surface at a point and leads it from there to the ground along a straight line.
// MakeBranchBase first records the extent, sliding direction and friction angles of the uncut
// mass; BranchSurface uses them to choose the side to cut, the angle of the line and its exit.
// RunBranchStep puts that cut into a CStepRunner calculation. The base must come from the uncut
// surface, since the ends of the mass and its direction are judged by it. Quantities that cannot
// be found travel as kNoValue, and the public steps turn them into a reason.
constexpr double kPi = 3.14159265358979323846;
constexpr double kEps = 1e-9;

double PieceSlope(const SurfacePiece& p, double x) {
  if (!p.isArc) return p.slope;
  const double dx = x - p.cx;
  // The floor keeps the divisor above zero at the ends of an arc, where the tangent is vertical.
  // For the lower half (side -1) with r = 10 and dx = 6 the slope is 6 / 8 = 0.75.
  const double d = std::sqrt(std::max(p.r * p.r - dx * dx, 1e-18));
  return -p.side * dx / d;
}

const SurfacePiece* PieceAt(const std::vector<SurfacePiece>& ps, double x) {
  // At a joint both pieces match and the first in the list is taken, so a slope read there belongs
  // to that piece.
  for (const auto& p : ps)
    if (x >= p.x0 - kEps && x <= p.x1 + kEps) return &p;
  return nullptr;
}

// The ground of the section's terrain line at x (its ends continue level).
double GroundAt(const std::vector<Pt>& t, double x) {
  if (t.empty()) return qv::kNoValue;
  if (x <= t.front().x) return t.front().y;
  // Needs the points in order of x. At a vertical step the first of its points decides: with
  // (0,0), (10,5), (10,8) the ground at x = 10 is 5.
  for (std::size_t i = 1; i < t.size(); ++i)
    if (x <= t[i].x) {
      const double w = t[i].x - t[i - 1].x;
      return w > 0 ? t[i - 1].y + (t[i].y - t[i - 1].y) * (x - t[i - 1].x) / w : t[i].y;
    }
  return t.back().y;
}

// The first x from xb in the direction sgn where the ray y = yb + k·|x − xb|
// meets the ground; kNoValue when it leaves the terrain line first.
double RayExit(const std::vector<Pt>& terrain, double xb, double yb, double k, double sgn) {
  std::vector<double> xs;
  for (const Pt& p : terrain)
    if ((p.x - xb) * sgn > kEps) xs.push_back(p.x);
  // Ordered by distance travelled from xb, so the walk meets the nearest terrain point first in
  // either direction.
  std::sort(xs.begin(), xs.end(), [&](double a, double b) { return (a - xb) * sgn < (b - xb) * sgn; });
  auto f = [&](double x) { return yb + k * std::fabs(x - xb) - GroundAt(terrain, x); };
  double xa = xb, fa = f(xb);
  for (double x : xs) {
    const double fx = f(x);
    // f is the height of the ray above the ground, and the start must lie below it. Ray and ground
    // are both straight between terrain points, so the crossing follows by proportion. From (0,
    // -2) at k = 1 under level ground at 0, with a point at x = 5, f goes from -2 to 3 and the
    // exit is x = 2.
    if (fx >= 0) return xa + (x - xa) * (-fa) / (fx - fa);
    xa = x, fa = fx;
  }
  return qv::kNoValue;
}

void Renumber(std::vector<SurfacePiece>& ps) {
  int last = -1, next = -1;
  for (auto& p : ps) {
    // Neighbouring pieces with the same number stay one section and the rest count up from 0: -1,
    // 2, 2, 3 becomes 0, 1, 1, 2. The test on next is needed because a first piece numbered -1
    // equals the starting value of last.
    if (p.section != last || next < 0) {
      last = p.section;
      ++next;
    }
    p.section = next;
  }
}

}  // namespace

double RayGroundExit(const std::vector<Pt>& terrain, double xb, double yb, double k, double sgn) {
  return RayExit(terrain, xb, yb, k, sgn);
}

double BranchBase::PhiAt(double x) const {
  if (spans.empty() || x < spans.front().x0 - kEps || x > spans.back().x1 + kEps) return qv::kNoValue;
  // On a boundary between spans the left one gives the angle.
  for (const Span& s : spans)
    if (x <= s.x1 + kEps) return s.phiDeg;
  return spans.back().phiDeg;
}

std::optional<BranchBase> MakeBranchBase(const CaseInput& in, std::string* reason) {
  std::string err;
  auto bound = BuildCase(in, &err);
  if (!bound) {
    if (reason) *reason = BindErrorText(err);
    return std::nullopt;
  }
  SliceSet set;
  if (MakeSlices(bound->section, bound->surface, bound->slicing, set) != SliceStatus::kOk) {
    if (reason) *reason = "すべり面でスライスを作成できませんでした。";
    return std::nullopt;
  }
  BranchBase b;
  b.slidesLeft = set.slidesLeft;
  b.xL = set.xL;
  b.xR = set.xR;
  const auto& mats = bound->section.Materials();
  // A slice whose material index lies outside the table gets no friction angle. That matters later
  // only where BranchSurface has to derive the branch angle from it.
  for (const Slice& s : set.slices)
    b.spans.push_back({s.x0, s.x1,
                       s.material >= 0 && s.material < static_cast<int>(mats.size()) ? mats[s.material].phiDeg
                                                                                     : qv::kNoValue});
  return b;
}

std::vector<SurfacePiece> SurfacePieces(const SlipSurface& s) {
  if (!s.isCircle) return s.pieces;
  SurfacePiece arc;
  arc.isArc = true;
  arc.cx = s.circle.c.x;
  arc.cy = s.circle.c.y;
  arc.r = s.circle.r;
  // A circle becomes one arc over its lower half, from cx - r to cx + r. That is wider than the
  // sliding mass, so callers limit x themselves.
  arc.side = -1;
  arc.x0 = arc.cx - arc.r;
  arc.x1 = arc.cx + arc.r;
  arc.strengthType = s.circleStrengthType;
  return {arc};
}

double SurfaceY(const SlipSurface& s, double x) {
  const auto ps = SurfacePieces(s);
  const SurfacePiece* p = PieceAt(ps, x);
  return p ? p->YAt(x) : qv::kNoValue;
}

double SurfaceXAtElevation(const SlipSurface& s, const BranchBase& base, double y) {
  // Walk from the toe to the head in fine steps and refine the first
  // crossing by bisection: the surface is continuous between the ends.
  const auto ps = SurfacePieces(s);
  const double x0 = base.ToeX(), x1 = base.HeadX();
  auto f = [&](double x) {
    const SurfacePiece* p = PieceAt(ps, x);
    return p ? p->YAt(x) - y : qv::kNoValue;
  };
  // The step is signed, since the head may lie left or right of the toe. A mass 40 m wide is
  // searched every 0.02 m.
  const int n = 2000;
  double xa = x0, fa = f(x0);
  if (qv::isvalids(fa) && std::fabs(fa) <= 1e-9) return x0;
  for (int i = 1; i <= n; ++i) {
    double xb = x0 + (x1 - x0) * i / n;
    const double fb = f(xb);
    // Both ends need a value, so a stretch where the surface is undefined is never taken for a
    // crossing.
    if (qv::isvalids(fa) && qv::isvalids(fb) && (fa <= 0) != (fb <= 0)) {
      for (int k = 0; k < 60; ++k) {
        const double xm = 0.5 * (xa + xb), fm = f(xm);
        // xa moves only to points on its own side of the elevation, which keeps the crossing
        // between xa and xb.
        if ((fm <= 0) == (fa <= 0)) xa = xm, fa = fm;
        else xb = xm;
      }
      return 0.5 * (xa + xb);
    }
    xa = xb, fa = fb;
  }
  return qv::kNoValue;
}

std::optional<BranchResult> BranchSurface(const CaseInput& in, const BranchBase& base,
                                          const BranchSettings& settings, std::string* reason) {
  auto fail = [&](const std::string& text) -> std::optional<BranchResult> {
    if (reason) *reason = text;
    return std::nullopt;
  };
  const double xb = settings.x;
  if (!qv::isvalids(xb) || xb < base.xL - 1e-6 || xb > base.xR + 1e-6)
    return fail("分岐点がすべり土塊の範囲外です。");
  std::vector<SurfacePiece> ps = SurfacePieces(in.surface);
  const SurfacePiece* at = PieceAt(ps, xb);
  if (!at) return fail("分岐点がすべり面上にありません。");
  BranchResult r;
  r.point = {xb, at->YAt(xb)};
  // The cut side: uplift cuts the toe off, the downward slip the head.
  const bool cutLeft = settings.keep == BranchSettings::kUpslope ? base.slidesLeft : !base.slidesLeft;
  // The way the branch line runs from the point: towards the side that is cut off.
  const double sgn = cutLeft ? -1.0 : 1.0;
  // The angle: given, or the passive wedge's 45° − φ/2 of the stratum there.
  double theta = settings.angleDeg;
  if (!qv::isvalids(theta)) {
    const double phi = base.PhiAt(xb);
    if (!qv::isvalids(phi)) return fail("分岐点の地層の内部摩擦角が求められません。");
    // With φ = 30° this gives 30°.
    theta = 45.0 - phi / 2.0;
  }
  r.angleDeg = theta;
  double rise = theta;
  // Measured from the tangent, the angle adds to the slope of the surface as seen along the branch
  // line. Cutting to the left where the slope is 0.5 gives -26.57°, so θ = 30° leaves a rise of
  // 3.43°.
  if (settings.from == BranchSettings::kTangent) rise += std::atan(PieceSlope(*at, xb) * sgn) * 180.0 / kPi;
  // Keeps the tangent of the rise finite; both vertical directions are refused.
  if (!(rise > -90.0 + 1e-6 && rise < 90.0 - 1e-6)) return fail("分岐線の角度が鉛直以上になります。");

  // Nothing is cut at the end of the mass on the cut side.
  if ((cutLeft && xb <= base.xL + 1e-9) || (!cutLeft && xb >= base.xR - 1e-9)) {
    r.surface = in.surface;
    r.exit = r.point;
    return r;
  }
  const double ground = GroundAt(in.section.terrain, xb);
  std::vector<SurfacePiece> kept;
  // Works on copies of the pieces, because at still points into ps.
  for (SurfacePiece p : ps) {
    if (cutLeft) {
      if (p.x1 <= xb + kEps) continue;
      if (p.x0 < xb) {
        // y0 is the height at x0, so it is taken with the old x0 before that moves. An arc is
        // given by its centre and needs a new range only.
        if (!p.isArc) p.y0 = p.YAt(xb);
        p.x0 = xb;
      }
    } else {
      if (p.x0 >= xb - kEps) continue;
      if (p.x1 > xb) p.x1 = xb;
    }
    kept.push_back(p);
  }
  SlipSurface out;
  // A tension crack at the cut end goes with the part removed; the one at the other end stays.
  out.crackLeft = in.surface.crackLeft && !cutLeft;
  out.crackLeftTop = in.surface.crackLeftTop;
  out.crackRight = in.surface.crackRight && cutLeft;
  out.crackRightTop = in.surface.crackRightTop;
  r.exit = r.point;
  // A branch point already at the ground needs no line: the cut surface ends there.
  if (r.point.y < ground - 1e-9) {
    const double k = std::tan(rise * kPi / 180.0);
    const double xe = RayExit(in.section.terrain, xb, r.point.y, k, sgn);
    if (!qv::isvalids(xe)) return fail("分岐線が地表に達しません。");
    r.exit = {xe, r.point.y + k * std::fabs(xe - xb)};
    SurfacePiece seg;
    // Pieces run from left to right, so the ends swap when the cut is on the left. From the point
    // (10, 2) to an exit at (6, 5) the slope is -3 / 4 = -0.75.
    const Pt a = cutLeft ? r.exit : r.point, b = cutLeft ? r.point : r.exit;
    seg.x0 = a.x;
    seg.x1 = b.x;
    seg.y0 = a.y;
    seg.slope = (b.y - a.y) / (b.x - a.x);
    // One given value is enough to leave the stratum's strength behind. The other may then be
    // without a value, which SegmentStrength can rule out beforehand.
    const bool given = qv::isvalids(settings.c) || qv::isvalids(settings.phiDeg);
    seg.strengthType = given ? kStrengthGiven : kStrengthStratum;
    seg.givenC = qv::Canonical(settings.c);
    seg.givenPhiDeg = qv::Canonical(settings.phiDeg);
    // Numbers chosen to differ from the neighbouring piece; Renumber turns them into ordinary
    // ones.
    seg.section = cutLeft ? -1 : 1 << 20;  // its own interval
    if (cutLeft) kept.insert(kept.begin(), seg);
    else kept.push_back(seg);
  }
  Renumber(kept);
  out.pieces = std::move(kept);
  r.surface = std::move(out);
  return r;
}

StepValues RunBranchStep(const CStepRunner& runner, const BranchBase& base, const BranchSettings& settings,
                         BranchResult* used, double plannedN, double plannedE) {
  return runner.Run(
      [&](CaseInput& in, std::string* why) {
        auto br = BranchSurface(in, base, settings, why);
        if (!br) return false;
        in.surface = br->surface;
        // The direction is taken from the uncut mass, so the cut shape cannot turn the slide
        // round.
        in.slicing.direction = base.slidesLeft ? -1 : 1;
        // Filled as soon as the branch is made, so it may hold a surface even when the calculation
        // after it gives no result.
        if (used) *used = *br;
        return true;
      },
      plannedN, plannedE);
}

// A blank value passes unless it is marked as needed, but a value that is there must be in range
// either way. settings changes only when both pass, so a refusal leaves the former strength.
bool SegmentStrength(double c, double phi, bool needC, bool needPhi, BranchSettings* settings,
                     std::string* message) {
  auto fail = [&](const char* text) {
    if (message) *message = text;
    return false;
  };
  if (needC && !qv::isvalids(c)) return fail("“粘着力 c” が入力されていません。");
  if (needPhi && !qv::isvalids(phi)) return fail("“内部摩擦角 φ” が入力されていません。");
  if (qv::isvalids(c) && c < 0) return fail("“粘着力 c” には 0 以上の値を入力してください。");
  if (qv::isvalids(phi) && !(phi >= 0 && phi < 90))
    return fail("“内部摩擦角 φ” には 0 以上 90 未満の値を入力してください。");
  settings->c = qv::Canonical(c);
  settings->phiDeg = qv::Canonical(phi);
  return true;
}
