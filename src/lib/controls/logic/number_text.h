#pragma once
// Numbers as the controls show and read them: fixed decimals, the no-value
// sentinel as an empty text, and strict parsing (a text is a number only
// when all of it is one; "12abc" is not 12).

#include <optional>
#include <string>
#include <string_view>

namespace qv {

// Full-width digits, signs, point and the minus sign (typed through the
// input method) turned into their ASCII forms; other text unchanged.
std::string NormalizeNumberText(std::string_view text);

// The number the whole text stands for (surrounding blanks allowed, an
// exponent allowed), or nothing for an empty or non-numeric text.  "inf" and
// "nan" are not numbers.
std::optional<double> ParseNumber(std::string_view text);

// "%.*f" with decimals clamped to 0..15; the sentinel (any invalid value)
// gives an empty text, and a negative zero is written without its sign.
std::string FormatDecimals(double value, int decimals);

// Whether text may stand in a numeric field while it is being typed: empty,
// a lone sign or point, or digits with at most `decimals` decimals (no point
// at all when decimals is 0).  A minus sign only when allowNegative.
bool IsNumericPrefix(std::string_view text, int decimals, bool allowNegative);

// Why IsNumericPrefix refuses the text, in words for the user: a minus sign
// where negatives are not allowed, more decimals than the field has, or
// anything that is no number; "" when the text is acceptable.
std::string NumberTypingRefusal(std::string_view text, int decimals, bool allowNegative);

// What a number cell or field says about text that is no number.
inline constexpr const char* kNotANumber = "数値を入力してください。";

}  // namespace qv
