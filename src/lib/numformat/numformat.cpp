#include "lib/numformat/numformat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "lib/base/sentinel.h"

namespace qv {
namespace {

// Significant digits kept of a double before decimal rounding: enough for
// every value typed or computed here, few enough to drop the binary noise
// (0.29 is 0.28999999999999998 in binary, 1.005 is 1.00499999999999989).
constexpr int kSignificant = 15;

// The magnitude of v as 15 significant digits and the power of ten of the
// first digit: a = 0.d0d1d2... scaled so that d0 has place 10^exp.
struct Decimal {
  char digits[kSignificant];
  int exp;
};

// Reports format hundreds of thousands of numbers: to_chars with a precision
// writes the same digits as printf's "%.14e" without the locale and stream
// machinery.
Decimal ToDecimal(double a) {
  char buf[40];
  const auto res =
      std::to_chars(buf, buf + sizeof buf - 1, a, std::chars_format::scientific, kSignificant - 1);
  *res.ptr = '\0';
  Decimal d{};
  int n = 0;
  const char* p = buf;
  for (; *p && *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9' && n < kSignificant) d.digits[n++] = *p;
  }
  d.exp = 0;
  if (*p == 'e') {
    // from_chars takes a minus sign but not the plus to_chars writes.
    const char* q = p + 1;
    if (*q == '+') ++q;
    std::from_chars(q, res.ptr, d.exp);
  }
  return d;
}

// kept × 10^-decimals as the nearest double, as strtod reads "<kept>e<-decimals>".
// When kept and the power of ten are both exact doubles, one IEEE division or
// multiplication is correctly rounded and gives that same double.
double ScaleDecimal(long long kept, int decimals) {
  static constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                      1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  constexpr long long kExact = 1LL << 53;
  if (kept < kExact && decimals >= -22 && decimals <= 22) {
    const double k = static_cast<double>(kept);
    return decimals >= 0 ? k / kPow10[decimals] : k * kPow10[-decimals];
  }
  char text[48];
  std::snprintf(text, sizeof text, "%llde%d", kept, -decimals);
  return std::strtod(text, nullptr);
}

}  // namespace

RoundMode RoundModeFromInt(int mode) {
  switch (mode) {
    case 0: return RoundMode::Up;
    case 1: return RoundMode::Down;
    default: return RoundMode::HalfUp;
  }
}

double RoundToDecimals(double v, int decimals, RoundMode mode) {
  if (!std::isfinite(v) || !isvalids(v) || v == 0.0) return v;
  const double a = std::fabs(v);
  const Decimal d = ToDecimal(a);
  // Index of the last digit kept: digit k has place 10^(exp - k).
  const int last = d.exp + decimals;
  if (last >= kSignificant - 1) return v;  // nothing below the kept places
  long long kept = 0;
  for (int k = 0; k <= last; ++k) kept = kept * 10 + (d.digits[k] - '0');
  bool bump = false;
  const int firstDropped = last + 1;  // may be negative: implied leading zeros
  switch (mode) {
    case RoundMode::Down: break;
    case RoundMode::Up:
      for (int k = std::max(firstDropped, 0); k < kSignificant && !bump; ++k) bump = d.digits[k] != '0';
      break;
    case RoundMode::HalfUp: bump = firstDropped >= 0 && d.digits[firstDropped] >= '5'; break;
  }
  if (bump) ++kept;
  if (kept == 0) return 0.0;
  const double r = ScaleDecimal(kept, decimals);
  return v < 0 ? -r : r;
}

int DecimalsOfStep(double step) {
  if (!std::isfinite(step) || step <= 0.0) return 0;
  const Decimal d = ToDecimal(step);
  int lastNonZero = 0;
  for (int k = 0; k < kSignificant; ++k)
    if (d.digits[k] != '0') lastNonZero = k;
  // The last significant digit has place 10^(exp - lastNonZero).
  return std::clamp(lastNonZero - d.exp, 0, 15);
}

double RoundToStep(double v, double step, RoundMode mode) {
  if (!std::isfinite(v) || !isvalids(v) || !std::isfinite(step) || step <= 0.0) return v;
  const double q = RoundToDecimals(v / step, 0, mode);
  // q * step carries binary noise (1235 * 0.001 = 1.2350000000000001);
  // the result has no more decimals than the step itself.
  return RoundToDecimals(q * step, DecimalsOfStep(step), RoundMode::HalfUp);
}

namespace {

// Any finite value with the given decimals, rounded half away from zero.
std::string FormatNumber(double v, int decimals) {
  decimals = std::clamp(decimals, 0, 15);
  const double r = RoundToDecimals(v, decimals, RoundMode::HalfUp);
  // Same text as printf's "%.*f"; the buffer holds any finite double.
  char buf[352];
  const auto res = std::to_chars(buf, buf + sizeof buf, r, std::chars_format::fixed, decimals);
  std::string s(buf, res.ptr);
  if (!s.empty() && s[0] == '-' && s.find_first_of("123456789") == std::string::npos)
    s.erase(0, 1);  // "-0.00" reads as a sign error on a report
  return s;
}

std::string PadLeft(std::string s, int width) {
  if (width > 0 && s.size() < static_cast<std::size_t>(width))
    s.insert(0, static_cast<std::size_t>(width) - s.size(), ' ');
  return s;
}

std::string Blank(int width) { return std::string(static_cast<std::size_t>(std::max(width, 0)), ' '); }

}  // namespace

std::string FormatFixed(double v, int decimals) {
  if (!std::isfinite(v) || !isvalids(v)) return {};
  return FormatNumber(v, decimals);
}

}  // namespace qv

double f8_45(double value, double step) { return qv::RoundToStep(value, step, qv::RoundMode::HalfUp); }

std::string AdjustPointNum(double value, int width, int decimals) {
  if (!std::isfinite(value)) return qv::Blank(width);
  return qv::PadLeft(qv::FormatNumber(value, decimals), width);
}

std::string AdjustPointNumBlank(double value, int width, int decimals, double blank) {
  if (value == blank) return qv::Blank(width);
  if (!qv::isvalids(blank) && !qv::isvalids(value)) return qv::Blank(width);
  return AdjustPointNum(value, width, decimals);
}
