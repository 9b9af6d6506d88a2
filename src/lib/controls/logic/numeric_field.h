#pragma once
// The numeric edit's rules without a window: what may be typed, what the
// field's value is, and what happens when the input is finished.
//
// An empty field is the no-value sentinel.  While typing, only digits, one
// point (and no more decimals than the field has) and a leading sign (minus
// only when the range allows negatives) are accepted.  Finishing the input
// (Enter, leaving the field) writes the value with the field's decimals; a
// value outside the range is refused and the last accepted text comes back.

#include <string>

#include "lib/base/sentinel.h"

namespace qv {

class NumericField {
 public:
  enum class Commit { Unchanged, Accepted, OutOfRange };

  int Decimals() const { return decimals_; }
  // Also rewrites the shown value with the new decimals.
  void SetDecimals(int decimals);
  double Min() const { return min_; }
  double Max() const { return max_; }
  void SetRange(double min, double max);

  const std::string& Text() const { return text_; }
  // The value of the text; the sentinel when the text is empty or not yet
  // a number ("-", ".").
  double Value() const;

  // Program side: the value with the field's decimals (the sentinel empties
  // the field).  Values outside the range are shown as given.  While the
  // user is typing, a value the typed text already stands for changes
  // nothing: dialogs write their fields back after every keystroke, and "1"
  // turned into "1.000" would send the next "." and "2" elsewhere; nor does
  // the echo make a value outside the range the one Finish falls back on.
  void SetValue(double v);
  // Program side: a numeric or empty text; other text is refused (false).
  bool SetText(const std::string& text);

  // User side: the whole text after a keystroke or paste.  Refused text
  // returns false and leaves the field as it was.
  bool Type(const std::string& newText);
  // Why Type refuses newText, for the user ("" when it would be taken).
  std::string RefusalReason(const std::string& newText) const;
  // What Finish says when it refuses the value for its range.
  std::string RangeText() const;
  // Whether the text has been typed since the last accepted value.
  bool IsTyping() const { return text_ != committed_; }
  // User side: input finished.
  Commit Finish();

 private:
  int decimals_ = 3;
  double min_ = -1e15;
  double max_ = 1e15;
  std::string text_;
  std::string committed_;  // the last accepted text, restored on refusal
};

}  // namespace qv
