// The stepping rules of the section drawing and the section sheet.
#include "interchange/cad_steps.h"

#include <cmath>

namespace qv::cadx {

std::vector<double> SteppedPositions(double from, double to, double step, bool inclusive) {
  std::vector<double> out;
  if (!std::isfinite(from) || !std::isfinite(to) || !std::isfinite(step) || !(step > 0.0)) return out;
  const double span = to - from;
  if (!std::isfinite(span) || span / step > kMaxSteps) return out;
  const double eps = inclusive ? 1e-9 : 0.0;
  // Positions from an index, not by repeated adding: no drift over a long axis.
  for (int k = 0; k <= kMaxSteps; ++k) {
    const double v = from + k * step;
    if (inclusive ? !(v <= to + eps) : !(v < to)) break;
    out.push_back(v);
  }
  return out;
}

double CTanPhiStep(double r5) {
  if (!std::isfinite(r5) || !(r5 > 0.0)) return 0.0;
  if (r5 >= 50.0) return 50.0;
  static const double kMantissas[3] = {5.0, 2.0, 1.0};
  // Decades from 10 (50, 20, 10) down until a candidate fits.
  for (int exp = 1; exp > -300; --exp) {
    const double decade = std::pow(10.0, exp);
    for (double m : kMantissas) {
      const double c = m * decade;
      // Candidates compare at the precision they are written with.
      if (c <= r5 * (1.0 + 1e-12)) return c;
    }
  }
  return 0.0;
}

int ContourPen(int key, double v, int current) {
  double a, b, c;
  if (key == 0) {
    a = 1.0 - 3.0 * std::fabs(1.0 - v);
    b = 3.0 * (1.0 - v);
    c = 3.0 * (v - 1.0);
  } else {
    a = 1.0 - std::fabs(v);
    b = v;
    c = -v;
  }
  if (b > a && b > c) return 5;
  if (a > b && a > c) return 9;
  if (c > a && c > b) return 7;
  return current;
}

}  // namespace qv::cadx
