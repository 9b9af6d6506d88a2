#pragma once
// What the older data-file versions cannot hold.  A save in an older
// format says so before it writes, so that nothing is dropped without a
// word: the site in memory keeps everything, the file written does not.

#include <string>
#include <vector>

namespace qv {

// What a file of this version leaves out, in the order the versions added
// them (user terms, one line each).  Empty for the current version.
std::vector<std::string> OldVersionLosses(int version);

// The notice of the older-version save n = 1 to 4 ("Version1 形式" ...):
// the format, each line of OldVersionLosses, and the question whether to
// save all the same.  Empty for another n.
std::string OldVersionLossNotice(int n);

}  // namespace qv
