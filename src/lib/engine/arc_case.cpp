#include "lib/engine/arc_case.h"

#include <string>

#include "lib/base/archive.h"
#include "lib/sitemodel/doc_version.h"
#include "lib/sitemodel/section_io.h"
#include "lib/sitemodel/unit_filter.h"

namespace {

// Generous bounds: a site has at most a few hundred elements and strata.
constexpr int kMaxElements = 100000;

bool ValidKind(int kind) { return kind >= 0 && kind < CArcCase::kKindCount; }

void IoFlags(CArchive& ar, std::vector<std::uint8_t>& flags, const char* what) {
  using namespace qv::site;
  if (ar.IsStoring()) {
    WriteCount32(ar, static_cast<int>(flags.size()));
    for (std::uint8_t f : flags) ar << f;
    return;
  }
  const int n = ReadCount32(ar, kMaxElements, 1, what);
  std::vector<std::uint8_t> v(static_cast<std::size_t>(n));
  for (auto& f : v) {
    const std::size_t at = ar.Position();
    ar >> f;
    if (f > 1) throw qv::ArchiveError(std::string("bad flag in ") + what, at);
  }
  flags = std::move(v);
}

}  // namespace

void CArcCase::Add(int kind) {
  if (ValidKind(kind)) m_state[kind].push_back(0);
}

void CArcCase::Remove(int kind, int index) {
  if (!ValidKind(kind) || index < 0) return;
  auto& v = m_state[kind];
  if (static_cast<std::size_t>(index) < v.size()) v.erase(v.begin() + index);
}

bool CArcCase::IsActive(int kind, int index) const {
  if (!ValidKind(kind) || index < 0) return false;
  const auto& v = m_state[kind];
  return static_cast<std::size_t>(index) < v.size() && v[index] != 0;
}

void CArcCase::SetActive(int kind, int index, bool flag) {
  if (!ValidKind(kind) || index < 0 || index >= kMaxElements) return;
  auto& v = m_state[kind];
  if (static_cast<std::size_t>(index) >= v.size()) v.resize(index + 1, 0);
  v[index] = flag ? 1 : 0;
}

int CArcCase::GetSize(int kind) const {
  return ValidKind(kind) ? static_cast<int>(m_state[kind].size()) : 0;
}

void CArcCase::ResetStatusFlags() {
  for (auto& v : m_state) std::fill(v.begin(), v.end(), 0);
}

int CArcCase::GetGyaku(int stratum) const {
  if (stratum < 0 || static_cast<std::size_t>(stratum) >= m_gyaku.size()) return 0;
  return m_gyaku[stratum];
}

void CArcCase::SetGyaku(int stratum, int flag) {
  if (stratum < 0 || stratum >= kMaxElements) return;
  if (static_cast<std::size_t>(stratum) >= m_gyaku.size()) m_gyaku.resize(stratum + 1, 0);
  m_gyaku[stratum] = flag ? 1 : 0;
}

void CArcCase::SetResult(int kind, double minFs, double maxPr) {
  m_nResultKind = (kind >= kNoResult && kind <= kNewmark) ? kind : kNoResult;
  m_dMinFs = qv::Canonical(minFs);
  m_dMaxPr = qv::Canonical(maxPr);
}

void CArcCase::ClearOldResult() {
  m_nResultKind = kNoResult;
  m_dMinFs = qv::kNoValue;
  m_dMaxPr = qv::kNoValue;
}

void CArcCase::ConvertSiUnit() {
  m_dMaxPr = CUnitFilter::ConvertValue(m_dMaxPr, qv::quantity::kRestraintForce,
                                       CUnitFilter::m_bSIUnit);
}

// Layout (docs/data-file.md, "Arc case"): per kind 0-3 the set flags; from
// version 300 the back-analysis flags and the embankment stratum; the result
// summary.
void CArcCase::Exchange(CArchive& ar) {
  using namespace qv::site;
  const int ver = QklvGetDocVer();
  for (auto& v : m_state) IoFlags(ar, v, "arc-case element states");
  if (ver >= 300) {
    IoFlags(ar, m_gyaku, "back-analysis strata");
    const std::size_t at = ar.Position();
    IoInt(ar, m_nWeakSoil);
    if (ar.IsLoading() && (m_nWeakSoil < -1 || m_nWeakSoil >= kMaxElements))
      throw qv::ArchiveError("bad embankment stratum", at);
  }
  std::size_t at = ar.Position();
  IoInt(ar, m_nResultKind);
  if (ar.IsLoading() && (m_nResultKind < kNoResult || m_nResultKind > kNewmark))
    throw qv::ArchiveError("bad repeated-arc result kind", at);
  IoDouble(ar, m_dMinFs);
  IoDouble(ar, m_dMaxPr);
}

void CArcCase::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    Exchange(ar);
    return;
  }
  // Read into a fresh object so that a failed read leaves this one as it was.
  CArcCase tmp;
  tmp.m_pList = m_pList;
  tmp.Exchange(ar);
  *this = std::move(tmp);
}
