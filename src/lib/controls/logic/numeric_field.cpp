/*
 * Holds two texts: the one shown and the last accepted one, and the user counts as typing while
 * they differ. Type changes the shown text alone; Finish then either accepts it or, when it is out
 * of range, puts the accepted one back. Values set by the program replace both, except when
 * SetValue merely echoes what is being typed.
 */
#include "lib/controls/logic/numeric_field.h"

#include <algorithm>

#include "lib/controls/logic/number_text.h"

namespace qv {

void NumericField::SetDecimals(int decimals) {
  decimals_ = std::clamp(decimals, 0, 15);
  // Unfinished text such as "-" does not parse and is left as it stands.
  if (auto v = ParseNumber(text_)) text_ = FormatDecimals(*v, decimals_);
  if (auto v = ParseNumber(committed_)) committed_ = FormatDecimals(*v, decimals_);
}

void NumericField::SetRange(double min, double max) {
  if (min > max) std::swap(min, max);
  min_ = min;
  max_ = max;
}

double NumericField::Value() const {
  auto v = ParseNumber(text_);
  return v ? *v : kNoValue;
}

void NumericField::SetValue(double v) {
  std::string shown = FormatDecimals(v, decimals_);
  auto now = ParseNumber(text_);
  auto next = ParseNumber(shown);
  // The values are compared, not the texts, so a typed "1." matches "1.000". Two texts that are no
  // number also match, which keeps a lone "-" when the program echoes the no-value sentinel.
  const bool same = now ? (next && *now == *next) : !next;
  // The program only echoes what is being typed: keep the text, and keep
  // the last accepted value for Finish to fall back on.
  if (IsTyping() && same) return;
  text_ = shown;
  committed_ = shown;
}

bool NumericField::SetText(const std::string& text) {
  if (text.find_first_not_of(" \t") == std::string::npos) {
    text_.clear();
  } else if (auto v = ParseNumber(text)) {
    text_ = FormatDecimals(*v, decimals_);
  } else {
    return false;
  }
  committed_ = text_;
  return true;
}

bool NumericField::Type(const std::string& newText) {
  std::string norm = NormalizeNumberText(newText);
  // The sign rule follows from the range: a minimum of 0 or more refuses the minus sign.
  if (!IsNumericPrefix(norm, decimals_, min_ < 0)) return false;
  text_ = norm;
  return true;
}

std::string NumericField::RefusalReason(const std::string& newText) const {
  return NumberTypingRefusal(newText, decimals_, min_ < 0);
}

std::string NumericField::RangeText() const {
  return "入力範囲は " + FormatDecimals(min_, decimals_) + " ～ " + FormatDecimals(max_, decimals_) +
         " です。";
}

NumericField::Commit NumericField::Finish() {
  auto v = ParseNumber(text_);
  std::string next;
  if (v) {
    // Compare what will be shown, so that 9999.9995 with 3 decimals is
    // judged as the 10000.000 the field would hold.
    double shown = *ParseNumber(FormatDecimals(*v, decimals_));
    if (shown < min_ || shown > max_) {
      text_ = committed_;
      return Commit::OutOfRange;
    }
    next = FormatDecimals(shown, decimals_);
  }
  // Text that is no number leaves next empty, so finishing on a lone "-" clears the field. With
  // "1.000" accepted before, finishing on "1" restores the decimals and reports Unchanged.
  text_ = next;
  if (next == committed_) return Commit::Unchanged;
  committed_ = next;
  return Commit::Accepted;
}

}  // namespace qv
