#pragma once
// Small text helpers shared by the drawing file readers and writers: exact
// number formatting, strict number parsing and a line cursor that counts
// lines for error messages.

#include <string>
#include <string_view>

namespace qv::cad {

// Shortest text that reads back as exactly the same double.
void AppendNumber(std::string& out, double v);
void AppendNumber(std::string& out, long v);
// The whole field as a finite double or an integer; false otherwise.
bool ParseDouble(std::string_view s, double& v);
bool ParseLong(std::string_view s, long& v);
// Without leading and trailing spaces, tabs and carriage returns.
std::string_view Trim(std::string_view s);
// The UTF-8 bytes of one code point.
void AppendUtf8(std::string& out, char32_t cp);

// Hands out the lines of a text (without "\r\n" or "\n"), counting them.
class LineCursor {
 public:
  explicit LineCursor(std::string_view text) : text_(text) {}
  bool Next(std::string_view& line);
  long LineNumber() const { return line_; }
  bool AtEnd() const { return pos_ >= text_.size(); }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
  long line_ = 0;
};

}  // namespace qv::cad
