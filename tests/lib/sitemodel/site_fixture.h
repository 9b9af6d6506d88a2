#pragma once
// A small but complete site for the site-model tests: every shape kind,
// strata with properties, a C-φ record and a case.

#include <memory>
#include <vector>

#include "lib/base/archive.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/doc_version.h"

namespace sitetest {

// Restores the version in force after a test.
struct DocVersionGuard {
  int saved = QklvGetDocVer();
  ~DocVersionGuard() { QklvSetDocVer(saved); }
};

std::unique_ptr<CConditionList> MakeSite();
CCase MakeCase(const CConditionList& site);

// Bytes of a section written at the version in force.
template <typename F>
std::vector<std::uint8_t> Store(F&& write) {
  CArchive ar(CArchive::Mode::Store);
  write(ar);
  return ar.TakeBytes();
}

}  // namespace sitetest
