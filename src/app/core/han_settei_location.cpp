#include "app/core/han_settei_location.h"

#include <system_error>

namespace qv {

std::filesystem::path HanSetteiLocation::ReadPath() const {
  std::error_code ec;
  if (!userDataDir.empty() && std::filesystem::exists(UserFile(), ec)) return UserFile();
  return ProgramFile();
}

std::vector<std::filesystem::path> HanSetteiLocation::WriteTargets(
    const std::filesystem::path& readPath, HanFileStatus readStatus) const {
  const bool bad = readStatus == HanFileStatus::BadFormat;
  const bool haveUser = !userDataDir.empty();
  // A user-data copy in use stays the one written, or the next start would
  // read stale values; the program's file is then left alone.
  if (haveUser && readPath == UserFile()) {
    if (bad) return {};
    return {UserFile()};
  }
  std::vector<std::filesystem::path> targets;
  if (!bad) targets.push_back(ProgramFile());
  if (haveUser) targets.push_back(UserFile());
  return targets;
}

}  // namespace qv
