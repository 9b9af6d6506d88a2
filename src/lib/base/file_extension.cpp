#include "lib/base/file_extension.h"

#include <algorithm>
#include <cctype>

namespace qv {

std::string WithExtension(const std::string& path, const std::string& ext) {
  if (path.empty() || ext.empty()) return path;
  const std::string tail = "." + ext;
  // A name that is only the extension (".docx") is still a name without one.
  const std::size_t slash = path.find_last_of('/');
  const std::size_t nameLength = slash == std::string::npos ? path.size() : path.size() - slash - 1;
  if (nameLength > tail.size() && std::equal(tail.rbegin(), tail.rend(), path.rbegin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
      }))
    return path;
  return path + tail;
}

}  // namespace qv
