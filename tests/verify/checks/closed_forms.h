#pragma once
// Closed forms the verification cases take their reference values from,
// written out independently of the program's solvers.

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace qv::verify::closed {

// A circular segment under flat ground of a φ = 0 soil of cohesion c and
// unit weight γ, the circle's centre a height d above the ground, radius R
// (half-angle β = acos(d/R)).  Moments about the centre per metre:
//   Mdk = γ ∫(yc − y) dA = γ (2/3) R³ sin³β
//   J   = (γ/g) ∫ r² dA  = (γ/g) [β R⁴/2 − (d⁴/2)(tan β + tan³β/3)]
//   ky  = c R (2βR) / Mdk   (no driving moment without an earthquake)
struct Segment {
  double ky, mdk, j;
};
inline Segment CohesiveSegment(double c, double gamma, double d, double r, double g) {
  const double b = std::acos(d / r), t = std::tan(b);
  const double mdk = gamma * 2.0 / 3.0 * r * r * r * std::pow(std::sin(b), 3);
  const double j = gamma / g * (b * r * r * r * r / 2.0 - d * d * d * d / 2.0 * (t + t * t * t / 3.0));
  return {c * r * 2.0 * b * r / mdk, mdk, j};
}

// Newmark's rectangular pulse of amplitude A (in g) and length t0 on a
// block of gain C = θ̈ / (kh − ky): θ = C t0² A (A − ky) / (2 ky).
inline double RectangularPulse(double c, double t0, double a, double ky) {
  return c * t0 * t0 * a * (a - ky) / (2 * ky);
}

// One cycle a(t) = A sin(2π t / T) for 0 ≤ t ≤ T, then rest: the block
// starts at ts = asin(ky/A)/ω and slides while
//   θ̇(t) = C [ (A/ω)(cos ω ts − cos ω t) − ky (t − ts) ]   (t ≤ T)
// (after T the acceleration is −C ky); θ is the integral of θ̇ to the
// first zero of θ̇, found by bisection on the closed-form velocity.
inline double SineCycle(double c, double period, double a, double ky) {
  const double w = 2 * std::numbers::pi / period, ts = std::asin(ky / a) / w;
  auto velAt = [&](double t) {
    if (t <= period) return c * ((a / w) * (std::cos(w * ts) - std::cos(w * t)) - ky * (t - ts));
    return c * ((a / w) * (std::cos(w * ts) - 1.0) - ky * (t - ts));
  };
  auto rotAt = [&](double t) {
    const double u = std::min(t, period);
    double th = c * ((a / w) * std::cos(w * ts) * (u - ts) -
                     (a / (w * w)) * (std::sin(w * u) - std::sin(w * ts)) - ky * (u - ts) * (u - ts) / 2);
    if (t > period) {
      const double v = velAt(period), s = t - period;
      th += v * s - c * ky * s * s / 2;
    }
    return th;
  };
  // The velocity rises, then falls to its zero: bracket it past its peak
  // (the peak is where a(t) = ky again, at π/ω − ts).
  double lo = std::numbers::pi / w - ts, hi = lo;
  while (velAt(hi) > 0) hi += 0.01 * period;
  for (int i = 0; i < 200; ++i) {
    const double m = 0.5 * (lo + hi);
    (velAt(m) > 0 ? lo : hi) = m;
  }
  return rotAt(0.5 * (lo + hi));
}

// A planar block on a plane of inclination α (Fellenius: every slice on the
// same α) with one anchor row of spacing s at angle θ below the horizontal:
// ΣS = c L + W cos α tan φ, ΣT = W sin α, β = α + θ,
// Fs(T) = (ΣS + (T/s)(cos β + sin β tan φ)) / ΣT   (numerator form, both effects)
// T_req = (Fp ΣT − ΣS) / ((cos β + sin β tan φ)/s).
struct PlanarBlock {
  double w, alphaDeg, length, c, phiDeg;
  double SumS() const { return c * length + w * std::cos(Rad(alphaDeg)) * std::tan(Rad(phiDeg)); }
  double SumT() const { return w * std::sin(Rad(alphaDeg)); }
  double Fs() const { return SumS() / SumT(); }
  double PerForce(double thetaDeg, double s) const {
    const double beta = Rad(alphaDeg + thetaDeg);
    return (std::cos(beta) + std::sin(beta) * std::tan(Rad(phiDeg))) / s;
  }
  double FsWith(double t, double thetaDeg, double s) const {
    return (SumS() + t * PerForce(thetaDeg, s)) / SumT();
  }
  double Required(double fp, double thetaDeg, double s) const {
    return (fp * SumT() - SumS()) / PerForce(thetaDeg, s);
  }
  static double Rad(double d) { return d * std::numbers::pi / 180; }
};

// Srivastava & Yeh (1991), one-dimensional infiltration into a column of
// height L over a water table, Gardner soil K = Ks exp(α ψ): steady under
// the flux qA (in Ks) until t = 0, then under qB.  In z* = α z,
// t* = α Ks t / (θs − θr), L* = α L:
//   K/Ks = qB − (qB − 1) e^{−z*} − 4 (qB − qA) e^{(L*−z*)/2} e^{−t*/4}
//          Σ sin(λn z*) sin(λn L*) e^{−λn² t*} / (1 + L*/2 + 2 λn² L*)
// with λn the positive roots of tan(λ L*) + 2λ = 0;  ψ = ln(K/Ks)/α.
class SrivastavaYeh {
 public:
  SrivastavaYeh(double lStar, double qA, double qB, int terms = 400) : l_(lStar), qa_(qA), qb_(qB) {
    auto f = [this](double x) { return std::sin(x * l_) + 2 * x * std::cos(x * l_); };
    for (int k = 1; k <= terms; ++k) {
      // One root in each ((k − ½)π/L*, kπ/L*).
      double a = (k - 0.5) * std::numbers::pi / l_ + 1e-12, b = k * std::numbers::pi / l_ - 1e-12, fa = f(a);
      for (int i = 0; i < 100; ++i) {
        const double m = 0.5 * (a + b), fm = f(m);
        if ((fa < 0) == (fm < 0)) a = m, fa = fm;
        else b = m;
      }
      lambda_.push_back(0.5 * (a + b));
    }
  }
  double RelativeK(double z, double t) const {
    double s = 0;
    for (double l : lambda_)
      s += std::sin(l * z) * std::sin(l * l_) * std::exp(-l * l * t) / (1 + l_ / 2 + 2 * l * l * l_);
    return qb_ - (qb_ - 1) * std::exp(-z) - 4 * (qb_ - qa_) * std::exp((l_ - z) / 2) * std::exp(-t / 4) * s;
  }
  // At t* = 0 the series converges slowly: the steady profile under qA.
  double RelativeKAt(double z, double t) const {
    return t > 0 ? RelativeK(z, t) : qa_ + (1 - qa_) * std::exp(-z);
  }

 private:
  double l_, qa_, qb_;
  std::vector<double> lambda_;
};

// ∫₀^L f by Simpson's rule on n (even) intervals.
inline double Simpson(const std::function<double(double)>& f, double l, int n) {
  const double h = l / n;
  double s = f(0) + f(l);
  for (int i = 1; i < n; ++i) s += (i % 2 ? 4 : 2) * f(i * h);
  return s * h / 3;
}

}  // namespace qv::verify::closed
