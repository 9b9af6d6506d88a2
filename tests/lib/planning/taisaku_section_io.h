#pragma once
// Writing and reading the countermeasure section of a data file in tests.
#include <cstdint>
#include <string>
#include <vector>

#include "lib/base/archive.h"
#include "lib/planning/taisakukou.h"

namespace qv {

inline std::vector<std::uint8_t> Save(CTaisakukou& t) {
  CArchive out(CArchive::Mode::Store);
  t.Serialize(out);
  return out.TakeBytes();
}

// Reads a section; "" or the refusal's message ("bytes left" when it stops short).
inline std::string Load(CTaisakukou& t, const std::vector<std::uint8_t>& bytes) {
  CArchive in(CArchive::Mode::Load, bytes);
  try {
    t.Serialize(in);
  } catch (const ArchiveError& e) {
    return e.what();
  }
  return in.AtEnd() ? "" : "bytes left";
}

}  // namespace qv
