#pragma once
// Earthquake acceleration records for the sliding-displacement analysis:
// one "time, acceleration" pair per line (acceleration in gal), read from
// the text files engineers get from observation networks.  A refused file
// changes nothing and is reported as "file: line n: reason".

#include <string>
#include <string_view>
#include <vector>

namespace qv::engine::newmark {

struct Accelerogram {
  std::string name;       // the record's name (the file's stem when read)
  std::vector<double> t;  // seconds, strictly increasing
  std::vector<double> a;  // gal; a positive value drives the mass downslope
  bool empty() const { return t.empty(); }
};

inline constexpr std::size_t kMaxAccelerogramLines = 1'000'000;

// Parses the text of a record.  Separators: comma, blanks or tabs; "#"
// starts a comment; one header line before the first pair is skipped;
// blank lines are ignored; the text may be UTF-8 or CP932 (only the
// numbers are read).  On failure returns "label: line n: reason" and
// leaves `out` unchanged; on success returns "" and replaces `out`'s
// points (the name is left to the caller).
std::string ParseAccelerogram(std::string_view text, const std::string& label, Accelerogram& out);

// Reads a file; the record is named after the file's stem.
std::string ReadAccelerogramFile(const std::string& path, Accelerogram& out);

}  // namespace qv::engine::newmark
