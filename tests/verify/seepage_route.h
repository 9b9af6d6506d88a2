#pragma once
// Runs a seepage verification problem through the program's seepage
// analysis (mesh and steady solver) and prints one line per quantity.

#include <string>

#include "verify/benchmark_file.h"

namespace qv::verify {

// Returns the number of failed quantities (a problem that cannot run counts one).
int RunSeepageProblem(const std::string& file, const Problem& pb);

}  // namespace qv::verify
