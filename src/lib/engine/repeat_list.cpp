#include "lib/engine/repeat_list.h"

#include <cstdint>
#include <string>

#include "lib/base/archive.h"

CRepeatList::CRepeatList() = default;
CRepeatList::~CRepeatList() = default;

void CRepeatList::Serialize(CArchive& ar) {
  static const char* const kNames[] = {"centre ranges", "non-passing lines", "passing lines"};
  for (const char* name : kNames) {
    if (ar.IsStoring()) {
      ar << std::int32_t{0};
      continue;
    }
    const std::size_t at = ar.Position();
    std::int32_t n = 0;
    ar >> n;
    if (n != 0) throw qv::ArchiveError(std::string("unsupported repeated-arc ") + name, at);
  }
}
