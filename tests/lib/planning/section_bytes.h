#pragma once
// The countermeasure section through an archive and back, for the tests of
// its records: Load gives "" for a section read to its end, the refusal's
// message, or "bytes left".

#include <string>
#include <vector>

#include "lib/base/archive.h"
#include "lib/planning/taisakukou.h"

namespace qv::testing {

inline std::vector<std::uint8_t> SaveSection(CTaisakukou& t) {
  CArchive out(CArchive::Mode::Store);
  t.Serialize(out);
  return out.TakeBytes();
}

inline std::string LoadSection(CTaisakukou& t, const std::vector<std::uint8_t>& bytes) {
  CArchive in(CArchive::Mode::Load, bytes);
  try {
    t.Serialize(in);
  } catch (const ArchiveError& e) {
    return e.what();
  }
  return in.AtEnd() ? "" : "bytes left";
}

}  // namespace qv::testing
