/*
 * Moves one C-phi record to or from an archive through a single run of calls for both directions,
 * so the order of the calls is the file layout.
 */
#include "lib/sitemodel/cfai.h"

#include "lib/base/archive.h"
#include "lib/sitemodel/section_io.h"

using qv::site::IoDouble;
using qv::site::IoInt;

SCF::SCF(const SCF& o) = default;
SCF& SCF::operator=(const SCF& o) = default;

namespace {
constexpr int kMaxRecordCases = 10000;
}

// Layout: see docs/data-file-sections.md, "C-phi record".
void SCF::Serialize(CArchive& ar) {
  std::size_t at = ar.Position();
  IoInt(ar, m_nID);
  if (ar.IsLoading() && m_nID < 1) throw qv::ArchiveError("bad C-phi number", at);
  qv::site::IoValue(ar, m_dC, "C-phi record");
  qv::site::IoValue(ar, m_dPhi, "C-phi record");
  qv::site::IoFlag(ar, m_nMode, "C-phi mode");
  IoDouble(ar, m_dRevC);
  IoDouble(ar, m_dRevPhi);
  qv::site::IoFlag(ar, m_bCGiven, "C given");
  IoInt(ar, m_nCalcType);
  IoInt(ar, m_nTansuiType);
  IoInt(ar, m_nJanbuType);
  qv::site::IoString(ar, m_strMemo);
  if (ar.IsStoring()) {
    qv::site::WriteCount32(ar, m_cases.GetSize());
    for (int i = 0; i < m_cases.GetSize(); ++i) m_cases.GetCase(i)->Serialize(ar);
  } else {
    const int n = qv::site::ReadCount32(ar, kMaxRecordCases, 8, "C-phi cases");
    // The cases collect in a local array that replaces m_cases only after the last one is read, so
    // an exception on the way leaves the old cases, though the fields above are already
    // overwritten.
    CCaseArray cases;
    for (int i = 0; i < n; ++i) {
      CCase c;
      c.Serialize(ar);
      cases.AddCopy(c);
    }
    m_cases = std::move(cases);
  }
}
