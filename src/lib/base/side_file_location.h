#pragma once
// Where a settings file that belongs beside the program is read and
// written.  The program's folder is often not writable on this system, so
// a copy in the user's data folder takes its place: it is read first when
// it exists, and written when the program's folder cannot take the file.

#include <filesystem>
#include <string>
#include <vector>

namespace qv {

struct SideFileLocation {
  std::filesystem::path programDir;
  std::filesystem::path userDataDir;
  std::string fileName;

  std::filesystem::path ProgramFile() const { return programDir / fileName; }
  std::filesystem::path UserFile() const { return userDataDir / fileName; }

  // The user-data copy when it exists, else the file beside the program.
  std::filesystem::path ReadPath() const;

  // Where to write, best first (try the next when one fails), given the
  // path that was read and whether it was unreadable (a damaged file beside
  // the program is never overwritten).  A user-data copy in use stays the
  // one written, or the next start would read stale values.  Empty when
  // nothing may be written.
  std::vector<std::filesystem::path> WriteTargets(const std::filesystem::path& readPath,
                                                  bool readWasBad) const;
};

}  // namespace qv
