#pragma once
// The runners of the analyses besides the stability methods and steady
// seepage: each reads its block and its expectations from the problem
// (throwing FieldError, which names the field, for a fault of the file),
// runs the program's analysis and prints one line per quantity.  Each
// returns the number of failed lines.  Formats: docs/verification.md.

#include <string>

#include "verify/benchmark_file.h"

namespace qv::verify {

int RunNewmarkProblem(const std::string& file, const Problem& pb);
int RunAnchorProblem(const std::string& file, const Problem& pb);
int RunEarthworkProblem(const std::string& file, const Problem& pb);
int RunImpoundedWaterProblem(const std::string& file, const Problem& pb);

}  // namespace qv::verify
