#pragma once
// The no-value sentinel: a double of -9e32 marks an undefined coordinate,
// input value or result.  Engine results may also carry +9e32, which is read
// as "no value" as well.  NaN and infinities are never valid values either.

namespace qv {

inline constexpr double kNoValue = -9e32;
// Magnitude at or beyond which a value counts as missing.
inline constexpr double kNoValueLimit = 9e32;

// True for an ordinary value: strictly between -9e32 and +9e32 (so false for
// both sentinels, for NaN and for infinities).
constexpr bool isvalids(double v) { return v > -kNoValueLimit && v < kNoValueLimit; }

constexpr bool IsNoValue(double v) { return !isvalids(v); }

// v when it is valid, otherwise the fallback.
constexpr double ValueOr(double v, double fallback) { return isvalids(v) ? v : fallback; }

// Any invalid value (+9e32, NaN, ...) folded onto the canonical -9e32.
constexpr double Canonical(double v) { return isvalids(v) ? v : kNoValue; }

}  // namespace qv

inline constexpr double NO_VALUE = qv::kNoValue;
using qv::isvalids;
