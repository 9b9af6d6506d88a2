// Flattening SXF's ellipses, splines and clothoids, and the placement
// transform of composite figures.
#include "lib/cad/sxf_geometry.h"

#include <algorithm>
#include <cmath>

namespace qv::cad::sxf {
namespace {

// Ceiling on the chords of one curve, so that a tiny tolerance or a huge radius cannot ask for
// points without limit.
constexpr int kMaxSteps = 4096;

// A zero, negative or NaN step, or a ratio that is not finite, takes the full count. A span of
// zero or less still gives 1, so callers can divide by the result.
int Steps(double span, double step) {
  if (!(step > 0.0) || !std::isfinite(span / step)) return kMaxSteps;
  return std::clamp(static_cast<int>(std::ceil(span / step)), 1, kMaxSteps);
}

// ∫ (cos, sin)(s² / 2A²) ds over [l0, l1] by 5-point Gauss-Legendre.
void FresnelPiece(double a2, double l0, double l1, double& x, double& y) {
  static const double kNodes[5] = {-0.9061798459386640, -0.5384693101056831, 0.0, 0.5384693101056831,
                                   0.9061798459386640};
  static const double kWeights[5] = {0.2369268850561891, 0.4786286704993665, 0.5688888888888889,
                                     0.4786286704993665, 0.2369268850561891};
  // h is signed: with l1 below l0 the integral runs backwards, which a clothoid starting at a
  // negative arc length relies on. The weights sum to 2, so the half length h is the right factor
  // at the end.
  const double h = (l1 - l0) / 2, m = (l1 + l0) / 2;
  x = y = 0;
  for (int k = 0; k < 5; ++k) {
    const double s = m + h * kNodes[k];
    const double phi = s * s / (2 * a2);
    x += kWeights[k] * std::cos(phi);
    y += kWeights[k] * std::sin(phi);
  }
  x *= h;
  y *= h;
}

}  // namespace

// A matrix product with `in` on the right, so the inner offset goes through this transform too:
// scaling by 2 after a move of (3, 0) gives e = 6, not 3.
Transform Transform::Then(const Transform& in) const {
  Transform t;
  t.a = a * in.a + c * in.b;
  t.b = b * in.a + d * in.b;
  t.c = a * in.c + c * in.d;
  t.d = b * in.c + d * in.d;
  t.e = a * in.e + c * in.f + e;
  t.f = b * in.e + d * in.f + f;
  return t;
}

Transform Transform::Placement(double x, double y, double angle, double sx, double sy) {
  const double cs = std::cos(angle), sn = std::sin(angle);
  Transform t;
  t.a = cs * sx;
  t.b = sn * sx;
  t.c = -sn * sy;
  t.d = cs * sy;
  t.e = x;
  t.f = y;
  return t;
}

Transform Transform::Translation(double x, double y) {
  Transform t;
  t.e = x;
  t.f = y;
  return t;
}

int Transform::Similarity() const {
  const double s = Scale();
  // The allowance grows with the scale, so rounding in a large placement does not turn circles
  // into ellipses. Factors (2, 2) give 1, (2, -2) give -1 and (2, 1) give 0.
  const double eps = 1e-12 * std::max(s, 1e-300);
  if (std::fabs(a - d) <= eps && std::fabs(b + c) <= eps) return 1;
  if (std::fabs(a + d) <= eps && std::fabs(b - c) <= eps) return -1;
  return 0;
}

double Transform::Rotation() const { return b == 0.0 && a > 0.0 ? 0.0 : std::atan2(b, a); }

double Transform::Scale() const { return std::max(std::hypot(a, b), std::hypot(c, d)); }

void FlattenEllipse(double cx, double cy, double rx, double ry, double rot, double t0, double t1, double tol,
                    std::vector<double>& xs, std::vector<double>& ys) {
  const double r = std::max(std::fabs(rx), std::fabs(ry));
  // A chord over angle s strays r (1 - cos(s/2)) from a circle; this solves that for tol. With r =
  // 100 and tol = 0.01 the step is 0.0283, so a full turn takes 223 chords. A tolerance of r or
  // more would push acos towards or past its domain, hence the fixed step of 1 radian.
  const double step = tol >= r ? 1.0 : 2.0 * std::acos(1.0 - tol / r);
  const int n = Steps(t1 - t0, step);
  const double cr = std::cos(rot), sr = std::sin(rot);
  for (int i = 0; i <= n; ++i) {
    const double t = i == n ? t1 : t0 + (t1 - t0) * i / n;
    const double u = rx * std::cos(t), v = ry * std::sin(t);
    xs.push_back(cx + u * cr - v * sr);
    ys.push_back(cy + u * sr + v * cr);
  }
}

void FlattenBezier(const std::vector<double>& px, const std::vector<double>& py, double tol,
                   std::vector<double>& xs, std::vector<double>& ys) {
  const std::size_t n = std::min(px.size(), py.size());
  if (n == 0) return;
  xs.push_back(px[0]);
  ys.push_back(py[0]);
  std::size_t i = 0;
  for (; i + 3 < n; i += 3) {
    const double x0 = px[i], x1 = px[i + 1], x2 = px[i + 2], x3 = px[i + 3];
    const double y0 = py[i], y1 = py[i + 1], y2 = py[i + 2], y3 = py[i + 3];
    // The chords of n equal steps stay within max|B''| / (8 n²) of the curve.
    const double m = std::max(std::hypot(x0 - 2 * x1 + x2, y0 - 2 * y1 + y2),
                              std::hypot(x1 - 2 * x2 + x3, y1 - 2 * y2 + y3));
    // B'' is at most 6m, so n must reach sqrt(6m/8) / sqrt(tol), which is passed to Steps as span
    // and step. With m = 10 and tol = 0.01 that is 27.4, so 28 chords; evenly spaced points on a
    // line give m = 0 and one chord.
    const int steps = std::clamp(Steps(std::sqrt(6.0 * m / 8.0), std::sqrt(std::max(tol, 1e-12))), 1, 1024);
    for (int k = 1; k <= steps; ++k) {
      const double t = static_cast<double>(k) / steps, s = 1 - t;
      const double b0 = s * s * s, b1 = 3 * s * s * t, b2 = 3 * s * t * t, b3 = t * t * t;
      xs.push_back(k == steps ? x3 : b0 * x0 + b1 * x1 + b2 * x2 + b3 * x3);
      ys.push_back(k == steps ? y3 : b0 * y0 + b1 * y1 + b2 * y2 + b3 * y3);
    }
  }
  // i stands on the last shared end, already appended, so the leftovers start one further on: of 8
  // points, 0-6 form two segments and point 7 is joined straight.
  for (++i; i < n; ++i) {
    xs.push_back(px[i]);
    ys.push_back(py[i]);
  }
  if (xs.size() == 1) {  // a single control point: a point
    xs.push_back(px[0]);
    ys.push_back(py[0]);
  }
}

void FlattenClothoid(double a, double l0, double l1, bool left, double tol, std::vector<double>& xs,
                     std::vector<double>& ys) {
  const double a2 = a * a;
  // Curvature l / A² at most; a chord of length h strays κ h² / 8.
  const double kappa = std::max(std::fabs(l0), std::fabs(l1)) / a2;
  // With A = 100, l0 = 0, l1 = 50 and tol = 0.01, kappa is 0.005 and h is 4, so 13 pieces follow.
  const double h = kappa > 0 ? std::sqrt(8.0 * std::max(tol, 1e-12) / kappa) : std::fabs(l1 - l0);
  // From the origin to the first point, in pieces short enough for the rule.
  double x = 0, y = 0;
  // The curve is defined from arc length 0, so the stretch up to l0 is summed without being
  // output; otherwise the first point would sit at the origin.
  const int lead = Steps(std::fabs(l0), std::max(h, 1e-9));
  for (int i = 0; i < lead; ++i) {
    double dx = 0, dy = 0;
    FresnelPiece(a2, l0 * i / lead, l0 * (i + 1) / lead, dx, dy);
    x += dx;
    y += dy;
  }
  const double sign = left ? 1.0 : -1.0;
  xs.push_back(x);
  ys.push_back(sign * y);
  const int n = Steps(std::fabs(l1 - l0), std::max(h, 1e-9));
  for (int i = 0; i < n; ++i) {
    double dx = 0, dy = 0;
    FresnelPiece(a2, l0 + (l1 - l0) * i / n, l0 + (l1 - l0) * (i + 1) / n, dx, dy);
    x += dx;
    y += dy;
    xs.push_back(x);
    ys.push_back(sign * y);
  }
}

}  // namespace qv::cad::sxf
