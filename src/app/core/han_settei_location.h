#pragma once
// Where the slope-frame settings file "klvHan.sti" is read and written.
// It belongs beside the program, but the program's folder is often not
// writable on this system, so a copy in the user's data folder takes its
// place: it is read first when it exists, and written when the program's
// folder cannot take the file.  A file that could not be read is never
// overwritten.

#include <filesystem>
#include <vector>

#include "input/han_settei.h"

namespace qv {

struct HanSetteiLocation {
  std::filesystem::path programDir;
  std::filesystem::path userDataDir;

  std::filesystem::path ProgramFile() const { return programDir / CHanSettei::kFileName; }
  std::filesystem::path UserFile() const { return userDataDir / CHanSettei::kFileName; }

  // The user-data copy when it exists, else the file beside the program.
  std::filesystem::path ReadPath() const;

  // Where exit writes, best first (try the next when one fails), given the
  // path read at start-up and how that went.  Empty when nothing may be
  // written.
  std::vector<std::filesystem::path> WriteTargets(const std::filesystem::path& readPath,
                                                  HanFileStatus readStatus) const;
};

}  // namespace qv
