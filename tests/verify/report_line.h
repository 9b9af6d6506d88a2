#pragma once
// The result line every problem kind prints:
//   <file> <quantity> <computed> <reference> <tol> PASS|FAIL [(why)]
// A value that could not be computed is FAIL with the reason (`why`),
// never a pass.

#include <cmath>
#include <cstdio>
#include <string>

namespace qv::verify {

// Prints the line; 1 when it failed, else 0.
inline int ReportLine(const std::string& file, const std::string& what, double value, double reference,
                      double tol, const std::string& why = "") {
  const bool pass = std::isfinite(value) && std::fabs(value - reference) <= tol;
  std::printf("%s %s %.10g %.10g %.3g %s%s\n", file.c_str(), what.c_str(), value, reference, tol,
              pass ? "PASS" : "FAIL",
              pass || std::isfinite(value) || why.empty() ? "" : (" (" + why + ")").c_str());
  return pass ? 0 : 1;
}

// A problem that cannot be computed at all: one FAIL line with the reason.
inline int ReportUncomputable(const std::string& file, const std::string& kind, const std::string& why) {
  std::printf("%s %s - - - FAIL (%s)\n", file.c_str(), kind.c_str(), why.c_str());
  return 1;
}

}  // namespace qv::verify
