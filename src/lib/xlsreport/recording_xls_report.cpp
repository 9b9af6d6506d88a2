// The recording fake's summaries of its call log.
#include "lib/xlsreport/recording_xls_report.h"

namespace qv {

namespace {
// Leaves *rest untouched when the prefix does not match.
bool Starts(const std::string& s, const char* p, std::string* rest) {
  const std::string prefix(p);
  if (s.compare(0, prefix.size(), prefix) != 0) return false;
  *rest = s.substr(prefix.size());
  return true;
}
}  // namespace

std::vector<std::pair<std::string, std::string>> RecordingXlsReport::Values() const {
  std::vector<std::pair<std::string, std::string>> out;
  std::string keyword, rest;
  for (const std::string& c : calls) {
    if (Starts(c, "Cell ", &rest)) {
      // Remembered until the next "Cell " line, so several values after one cell share its
      // keyword.
      keyword = rest.substr(0, rest.find(' '));
    } else if (Starts(c, "Value ", &rest)) {
      out.emplace_back(keyword, rest);
    }
  }
  return out;
}

// Cuts at the last blank because a sheet name may hold blanks itself: "PageBegin My Sheet 1-99"
// gives "My Sheet".
std::vector<std::string> RecordingXlsReport::Sheets() const {
  std::vector<std::string> out;
  std::string rest;
  for (const std::string& c : calls)
    if (Starts(c, "PageBegin ", &rest)) out.push_back(rest.substr(0, rest.rfind(' ')));
  return out;
}

}  // namespace qv
