/*
 * Reads the whole file into a string within the cap, then copies its bytes into a load-mode
 * archive.
 */
#include "lib/base/outside_archive.h"

#include <cstdint>
#include <vector>

namespace qv {

CArchive LoadOutsideArchive(const std::filesystem::path& path, std::size_t cap) {
  const std::string bytes = ReadOutsideFile(path, cap);
  return CArchive(CArchive::Mode::Load, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

}  // namespace qv
