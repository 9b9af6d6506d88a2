/*
 * Answers both path questions through a SideFileLocation built anew from the two folders on each
 * call.
 */
#include "app/core/han_settei_location.h"

#include "lib/base/side_file_location.h"

namespace qv {

namespace {
SideFileLocation Side(const HanSetteiLocation& l) {
  return {l.programDir, l.userDataDir, CHanSettei::kFileName};
}
}  // namespace

std::filesystem::path HanSetteiLocation::ReadPath() const { return Side(*this).ReadPath(); }

std::vector<std::filesystem::path> HanSetteiLocation::WriteTargets(const std::filesystem::path& readPath,
                                                                   HanFileStatus readStatus) const {
  // Only BadFormat is passed on as true; every other status counts as false here.
  return Side(*this).WriteTargets(readPath, readStatus == HanFileStatus::BadFormat);
}

}  // namespace qv
