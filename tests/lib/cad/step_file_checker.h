/*
 * Parses an exchange file by recursive descent over one string, with all methods sharing the
 * cursor i_. Each parsing method consumes what it accepts and returns false at the first mismatch,
 * and Check turns that into a message with the byte offset. Instance collects the defined numbers
 * and Parameter the referenced ones; the two sets are compared only once the whole text has been
 * parsed, so forward references pass. Two flags switch the scanner for feature comments:
 * inFeature_ stops comment skipping, and allowBytes_ admits bytes above ASCII in strings.
 */
#pragma once
// A syntax checker of ISO 10303-21 exchange files for the tests: the
// sections in order, every entity record and parameter well formed, strings
// properly escaped, every instance defined once and every #N reference
// resolved.  With `featureComments` the DATA section holds SXF feature
// comments ("/*SXF\n#N = name(...)\nSXF*/"), which are checked the same way.

#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace cadtest {

class StepFileChecker {
 public:
  // Empty when the file is well formed, else the first problem.
  std::string Check(const std::string& text, bool featureComments) {
    s_ = text;
    i_ = 0;
    defined_.clear();
    used_.clear();
    if (!Word("ISO-10303-21") || !Char(';')) return Err("no ISO-10303-21; at the start");
    if (!Word("HEADER") || !Char(';')) return Err("no HEADER;");
    int headerRecords = 0;
    // Peek leaves ENDSEC unread, so the Word call after the loop is what consumes it.
    while (!Peek("ENDSEC")) {
      if (!Record()) return Err("bad header record");
      ++headerRecords;
    }
    if (headerRecords != 3) return Err("the header needs FILE_DESCRIPTION, FILE_NAME, FILE_SCHEMA");
    Word("ENDSEC");
    if (!Char(';') || !Word("DATA") || !Char(';')) return Err("no DATA;");
    if (featureComments) {
      // Every false return of FeatureComments has already set error_, so no fallback message is
      // needed here.
      if (!FeatureComments()) return error_;
    } else {
      while (!Peek("ENDSEC")) {
        if (!Instance(true)) return error_.empty() ? Err("bad instance") : error_;
      }
    }
    Word("ENDSEC");
    if (!Char(';') || !Word("END-ISO-10303-21") || !Char(';')) return Err("no END-ISO-10303-21;");
    Skip();
    if (i_ != s_.size()) return Err("text after the end");
    for (long r : used_) {
      if (!defined_.count(r)) return "#" + std::to_string(r) + " is referred to but not defined";
    }
    return {};
  }
  std::size_t Instances() const { return defined_.size(); }

 private:
  std::string Err(const std::string& what) {
    error_ = what + " at byte " + std::to_string(i_);
    return error_;
  }
  // Loops because blanks and comments may alternate. An unterminated comment runs to the end of
  // the text, so the next expected token fails there.
  void Skip(bool comments = true) {
    for (;;) {
      while (i_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[i_]))) ++i_;
      if (comments && s_.compare(i_, 2, "/*") == 0) {
        const auto end = s_.find("*/", i_ + 2);
        i_ = end == std::string::npos ? s_.size() : end + 2;
        continue;
      }
      return;
    }
  }
  // Tests for a prefix at the next token. The cursor moves past blanks even when the answer is
  // false, but never past the word itself.
  bool Peek(const char* w) {
    Skip(!inFeature_);
    return s_.compare(i_, std::string(w).size(), w) == 0;
  }
  bool Word(const char* w) {
    if (!Peek(w)) return false;
    i_ += std::string(w).size();
    return true;
  }
  bool Char(char c) {
    Skip(!inFeature_);
    if (i_ < s_.size() && s_[i_] == c) {
      ++i_;
      return true;
    }
    return false;
  }
  // A name must start with a letter; digits, underscores and hyphens may follow. Enumeration
  // values between points use it too.
  bool Keyword() {
    Skip(!inFeature_);
    const std::size_t start = i_;
    while (i_ < s_.size() &&
           (std::isalnum(static_cast<unsigned char>(s_[i_])) || s_[i_] == '_' || s_[i_] == '-'))
      ++i_;
    return i_ > start && std::isalpha(static_cast<unsigned char>(s_[start]));
  }
  // Skips no blanks first, so the digits must directly follow the # sign.
  bool Number(long& v) {
    const std::size_t start = i_;
    while (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_]))) ++i_;
    if (i_ == start) return false;
    v = std::stol(s_.substr(start, i_ - start));
    return true;
  }
  bool String() {
    ++i_;  // opening quote
    while (i_ < s_.size()) {
      const char c = s_[i_];
      if (c == '\'') {
        // A doubled quote is a literal one: in 'O''Neil' the scan steps over both and ends at the
        // last quote.
        if (i_ + 1 < s_.size() && s_[i_ + 1] == '\'') {
          i_ += 2;
          continue;
        }
        ++i_;
        return true;
      }
      if (c == '\\') {
        if (s_.compare(i_, 2, "\\\\") == 0) {
          i_ += 2;
        } else if (s_.compare(i_, 4, "\\X2\\") == 0) {
          i_ += 4;
          std::size_t n = 0;
          while (i_ < s_.size() && std::isxdigit(static_cast<unsigned char>(s_[i_]))) ++i_, ++n;
          // Each character takes four hex digits: 5730 passes as one character, while six digits
          // or none fail.
          if (n == 0 || n % 4 != 0 || s_.compare(i_, 4, "\\X0\\") != 0) return false;
          i_ += 4;
        } else {
          return false;
        }
        continue;
      }
      if (!allowBytes_ && (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7e))
        return false;
      if (static_cast<unsigned char>(c) < 0x20) return false;
      // A CP932 double-byte character may end in a backslash byte.
      if (allowBytes_ && static_cast<unsigned char>(c) >= 0x81) {
        // Steps over both bytes at once: for 83 5C, the 5C is never taken for the start of an
        // escape.
        i_ += 2;
        continue;
      }
      ++i_;
    }
    return false;
  }
  bool Parameter() {
    Skip(!inFeature_);
    if (i_ >= s_.size()) return false;
    const char c = s_[i_];
    if (c == '(') return List();
    if (c == '\'') return String();
    if (c == '$' || c == '*') return ++i_, true;
    if (c == '#') {
      ++i_;
      long r = 0;
      if (!Number(r)) return false;
      used_.insert(r);
      return true;
    }
    if (c == '.') {  // enumeration
      ++i_;
      if (!Keyword() || !Char('.')) return false;
      return true;
    }
    if (c == '-' || c == '+' || std::isdigit(static_cast<unsigned char>(c))) {
      ++i_;
      while (i_ < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[i_])) || s_[i_] == '.' ||
                                s_[i_] == 'E' || s_[i_] == 'e' || s_[i_] == '-' || s_[i_] == '+')) {
        ++i_;
      }
      return true;
    }
    // A typed parameter: NAME(...).
    return Keyword() && Peek("(") && List();
  }
  // An empty list passes, but a comma must be followed by a parameter, so (1,) fails. Nested lists
  // come back here through Parameter.
  bool List() {
    if (!Char('(')) return false;
    if (Char(')')) return true;
    do {
      if (!Parameter()) return false;
    } while (Char(','));
    return Char(')');
  }
  bool Record() { return Keyword() && List() && Char(';'); }
  bool Instance(bool semicolon) {
    Skip(!inFeature_);
    long n = 0;
    if (!Char('#') || !Number(n)) return false;
    // The insert fails when the number is already in the set, which is how a second definition is
    // caught.
    if (!defined_.insert(n).second) {
      Err("#" + std::to_string(n) + " defined twice");
      return false;
    }
    if (!Char('=') || !Keyword() || !List()) return false;
    return !semicolon || Char(';');
  }
  bool FeatureComments() {
    allowBytes_ = true;
    // Blanks are skipped by hand here because Skip would swallow the whole feature as an ordinary
    // comment.
    for (;;) {
      while (i_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[i_]))) ++i_;
      if (s_.compare(i_, 6, "ENDSEC") == 0) return true;
      if (s_.compare(i_, 6, "/*SXF\n") != 0) {
        Err("a feature comment must open with /*SXF");
        return false;
      }
      i_ += 6;
      inFeature_ = true;
      // No semicolon is looked for: Char would skip the newline that the closing marker below must
      // start with.
      const bool ok = Instance(false);
      inFeature_ = false;
      if (!ok) {
        // Keeps a more specific message, such as a number defined twice.
        if (error_.empty()) Err("bad feature");
        return false;
      }
      if (s_.compare(i_, 6, "\nSXF*/") != 0) {
        Err("a feature comment must close with SXF*/");
        return false;
      }
      i_ += 6;
    }
  }

  std::string s_;
  std::size_t i_ = 0;
  bool inFeature_ = false;
  bool allowBytes_ = false;
  std::string error_;
  std::set<long> defined_;
  std::set<long> used_;
};

}  // namespace cadtest
