#pragma once
// Number formatting and decimal rounding shared by the screens and the
// printed reports.
//
// Rounding works on the decimal value the user sees, not on the binary
// double: 1.005 rounded to two decimals gives 1.01 and 0.29 truncated to two
// decimals stays 0.29, although neither number is exact in binary.  Negative
// values round symmetrically (the magnitude is rounded, the sign kept).
//
// Values that are not numbers to show (the no-value sentinel -9e32 or
// +9e32, NaN, infinities) pass every rounding function unchanged.

#include <string>

namespace qv {

// How the last kept decimal is decided.  The numbers are those stored in the
// data file and used by the unit settings.
enum class RoundMode : int {
  Up = 0,      // away from zero as soon as anything is dropped
  Down = 1,    // toward zero: the dropped decimals are cut off
  HalfUp = 2,  // to the nearest, halves away from zero
};

// The RoundMode for a stored number; anything unknown reads as HalfUp.
RoundMode RoundModeFromInt(int mode);

// v rounded to `decimals` decimals (a negative count rounds to tens,
// hundreds, ...).
double RoundToDecimals(double v, int decimals, RoundMode mode = RoundMode::HalfUp);

// v rounded to a multiple of step (step > 0; any other step returns v).
double RoundToStep(double v, double step, RoundMode mode = RoundMode::HalfUp);

// The value with exactly `decimals` decimals (0 to 15; clamped), rounded
// half away from zero, without padding; never "-0.00".  Values that are not
// numbers to show give an empty text.
std::string FormatFixed(double v, int decimals);

// Number of decimals of a decimal step (0.001 -> 3, 0.5 -> 1, 2 -> 0);
// at most 15.
int DecimalsOfStep(double step);

}  // namespace qv

// The value rounded to a multiple of step, halves away from zero: the
// rounding of coordinates taken over from drawings and of printed values.
// A step of 0 or less returns the value unchanged.
double f8_45(double value, double step);

// The value with `decimals` decimals, right-aligned in a field of `width`
// characters (blank-padded on the left).  The value is first rounded half
// away from zero to those decimals.  A number longer than the field is
// written whole, wider than the field, rather than cut: a report must never
// show a truncated figure.  NaN and infinities give a blank field.
std::string AdjustPointNum(double value, int width, int decimals);

// As AdjustPointNum, but a blank field (width blanks) for the value `blank`.
// When `blank` is a no-value sentinel (-9e32 or +9e32), every value that is
// not a number to show is blank as well.
std::string AdjustPointNumBlank(double value, int width, int decimals, double blank);
