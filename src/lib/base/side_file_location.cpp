// The read and write places of settings files kept beside the program.
#include "lib/base/side_file_location.h"

#include <system_error>

namespace qv {

// The error_code overload keeps a failed lookup from throwing. Such a failure counts as no user
// copy, so the program's file is read.
std::filesystem::path SideFileLocation::ReadPath() const {
  std::error_code ec;
  if (!userDataDir.empty() && std::filesystem::exists(UserFile(), ec)) return UserFile();
  return ProgramFile();
}

std::vector<std::filesystem::path> SideFileLocation::WriteTargets(const std::filesystem::path& readPath,
                                                                  bool readWasBad) const {
  const bool haveUser = !userDataDir.empty();
  if (haveUser && readPath == UserFile()) {
    // An unreadable user copy gives no target at all, not even the program's folder.
    if (readWasBad) return {};
    return {UserFile()};
  }
  std::vector<std::filesystem::path> targets;
  // After a bad read beside the program, only the user folder remains.
  if (!readWasBad && !programDir.empty()) targets.push_back(ProgramFile());
  if (haveUser) targets.push_back(UserFile());
  return targets;
}

}  // namespace qv
