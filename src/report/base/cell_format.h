#pragma once
// The number cells most report tables print: a value with the decimals of
// its quantity kind (CUnitFilter), right-aligned in width characters, and
// the no-value sentinel as an empty cell.  RB rounds the value to those
// decimals first (FormatRoundedBlank), VB writes it as it is
// (FormatValueBlank), RQ rounds a required quantity up.

#include <string>

#include "lib/base/sentinel.h"
#include "report/base/prn_klv.h"

namespace qv::report {

inline std::string RB(double v, int width, int kind) {
  return CPrnKLV::FormatRoundedBlank(v, width, kind, qv::kNoValue, true);
}
inline std::string VB(double v, int width, int kind) {
  return CPrnKLV::FormatValueBlank(v, width, kind, qv::kNoValue, true);
}
// A required force or length: rounded up at the digits printed.
inline std::string RQ(double v, int width, int kind) { return CPrnKLV::FormatRequiredBlank(v, width, kind); }

}  // namespace qv::report
