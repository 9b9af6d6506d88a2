/*
 * Keeps the list of steps and the sheet settings, and moves both to and from an archive.
 * SetCaseParam copies values from a live result into a step, and those copies are what gets
 * compared and stored, while IsCFai works from the live link instead. Exchange walks the fields in
 * one fixed order for both directions, so changing that order changes the stored layout.
 */
#include "lib/sitemodel/safty_danmen.h"

#include <algorithm>

#include "lib/base/archive.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/section_io.h"

// A request for 12 gives 9 steps and -3 gives none. Shrinking drops steps from the end, and
// resizing can invalidate pointers obtained from GetAt.
void CSaftyDanmen::SetSize(int n) { m_steps.resize(static_cast<std::size_t>(std::clamp(n, 0, kMaxSteps))); }

sKaiseki* CSaftyDanmen::GetAt(int i) { return (i >= 0 && i < GetSize()) ? &m_steps[i] : nullptr; }

const sKaiseki* CSaftyDanmen::GetAt(int i) const { return (i >= 0 && i < GetSize()) ? &m_steps[i] : nullptr; }

void CSaftyDanmen::SetCaseParam(int i, CCase* result, const CConditionList* list) {
  sKaiseki* s = GetAt(i);
  if (!s) return;
  s->result = result;
  if (!result) {
    s->caseName.clear();
    s->calcKind = 0;
    s->cfNumber = -1;
    return;
  }
  s->caseName = result->GetCaseName();
  s->calcKind = result->m_nCalcType;
  // This number is a snapshot for the given list; it does not follow later changes until the step
  // is filled again.
  s->cfNumber = result->GetCFID(list);
}

// Unlinked steps never count, even with a positive cfNumber, so a freshly read flow gives false
// until its steps are linked.
bool CSaftyDanmen::IsCFai(const CConditionList* list) const {
  return std::any_of(m_steps.begin(), m_steps.end(),
                     [&](const sKaiseki& s) { return s.result && s.result->GetCFID(list) >= 1; });
}

void CSaftyDanmen::RemoveAll() { *this = CSaftyDanmen(); }

bool CSaftyDanmen::IsSameData(const CSaftyDanmen& o) const {
  if (m_steps.size() != o.m_steps.size()) return false;
  for (std::size_t i = 0; i < m_steps.size(); ++i) {
    const auto& a = m_steps[i];
    const auto& b = o.m_steps[i];
    if (a.caseName != b.caseName || a.calcKind != b.calcKind || a.cfNumber != b.cfNumber ||
        a.comment != b.comment)
      return false;
  }
  return m_bRemarks == o.m_bRemarks && m_remarks == o.m_remarks && m_nPaper == o.m_nPaper &&
         m_nScale == o.m_nScale && m_pos == o.m_pos;
}

// Layout (docs/data-file.md, "Safety-factor flow").
void CSaftyDanmen::Exchange(CArchive& ar) {
  using namespace qv::site;
  const bool load = ar.IsLoading();
  if (ar.IsStoring()) {
    WriteCount32(ar, GetSize());
  } else {
    // The list must have its final size here, because the loop below reads into existing steps.
    m_steps.resize(static_cast<std::size_t>(ReadCount32(ar, kMaxSteps, 10, "flow steps")));
  }
  for (auto& s : m_steps) {
    IoString(ar, s.caseName);
    // Taken before the read, so an error reports where the bad value starts.
    std::size_t at = ar.Position();
    IoInt(ar, s.calcKind);
    if (load && (s.calcKind < -1 || s.calcKind > 9)) throw qv::ArchiveError("bad calculation kind", at);
    IoInt(ar, s.cfNumber);
    IoString(ar, s.comment);
  }
  IoFlag(ar, m_bRemarks, "remarks switch");
  for (auto& r : m_remarks) IoString(ar, r);
  std::size_t at = ar.Position();
  IoInt(ar, m_nPaper);
  if (load && (m_nPaper < 0 || m_nPaper >= kPaperCount)) throw qv::ArchiveError("bad paper", at);
  at = ar.Position();
  IoInt(ar, m_nScale);
  if (load && (m_nScale < 1 || m_nScale > kMaxScale)) throw qv::ArchiveError("bad scale", at);
  at = ar.Position();
  IoInt(ar, m_pos.pattern);
  if (load && (m_pos.pattern < 0 || m_pos.pattern > 3)) throw qv::ArchiveError("bad layout pattern", at);
  for (int i = 0; i < sCadDanmenPos::kBlocks; ++i) {
    IoFlag(ar, m_pos.move[i], "move flag");
    IoDouble(ar, m_pos.x[i]);
    IoDouble(ar, m_pos.y[i]);
  }
}

void CSaftyDanmen::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    Exchange(ar);
    return;
  }
  // If Exchange throws halfway, only the temporary is half filled and this object keeps its old
  // contents and links.
  CSaftyDanmen tmp;
  tmp.Exchange(ar);
  *this = std::move(tmp);
}
