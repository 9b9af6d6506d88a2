#pragma once
// A file of the program's own binary format that arrives by a path from
// outside (a data file handed to the model-exchange library, a settings
// file beside the program): read as every outside file is — regular files
// only, opened without blocking, at most `cap` bytes — into a load archive.

#include <filesystem>

#include "lib/base/archive.h"
#include "lib/base/outside_file.h"

namespace qv {

// Throws qv::FileError with a message naming the file.
CArchive LoadOutsideArchive(const std::filesystem::path& path, std::size_t cap);

}  // namespace qv
