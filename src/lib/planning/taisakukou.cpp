#include "lib/planning/taisakukou.h"

#include <cstdint>

#include "lib/base/archive.h"

CTaisakukou::CTaisakukou() = default;
CTaisakukou::~CTaisakukou() = default;

void CTaisakukou::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << std::int32_t{0};
    return;
  }
  const std::size_t at = ar.Position();
  std::int32_t n = 0;
  ar >> n;
  if (n != 0) throw qv::ArchiveError("unsupported countermeasure projects", at);
}
