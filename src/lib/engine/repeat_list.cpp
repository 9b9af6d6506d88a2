/*
 * Keeps three owned element arrays behind a kind number and answers queries on which of them an
 * arc case has set. Array() maps the kind to its array, and the lookups, renaming, deletion and
 * file section go through it. An arc case stores only set flags by position, so the Active
 * functions first turn "the i-th set element" into a real index and then fetch the element. Adding
 * an element makes it current, and mouse clicks then edit the current one.
 */
#include "lib/engine/repeat_list.h"

#include <algorithm>
#include <string>

#include "lib/base/archive.h"
#include "lib/engine/arc_case.h"
#include "lib/sitemodel/shape.h"
#include "lib/sitemodel/stratum.h"
#include "lib/sitemodel/section_io.h"

namespace {

// Upper limit for centre ranges added by AddArc and for each count read from a data file.
constexpr int kMaxElements = 100000;

// A function-local static is built on first use, so a hook can be installed during static
// initialisation too. It is shared by every list.
CRepeatList::SettingsDialog& ShowHook() {
  static CRepeatList::SettingsDialog hook;
  return hook;
}
std::function<void()>& CloseHook() {
  static std::function<void()> hook;
  return hook;
}

}  // namespace

CRepeatList::CRepeatList() = default;
CRepeatList::~CRepeatList() = default;

CRepeatList::Elements* CRepeatList::Array(int kind) {
  return const_cast<Elements*>(static_cast<const CRepeatList*>(this)->Array(kind));
}

// Layers get null because they are held in m_pStrata, not here. Callers that take a kind from
// outside must test the result.
const CRepeatList::Elements* CRepeatList::Array(int kind) const {
  switch (kind) {
    case CArcCase::kCentreRange: return &m_arcSets;
    case CArcCase::kNotLine: return &m_notLines;
    case CArcCase::kPassLine: return &m_passLines;
    default: return nullptr;
  }
}

// Numbering starts at size + 1 and goes up past names in use. With three lines and the first
// deleted, 2 and 3 remain: the size gives 3, which is taken, so the new one gets 4. The kind must
// be one with an array, since the pointer is dereferenced untested.
std::string CRepeatList::DefaultName(int kind) const {
  const char* stem = kind == CArcCase::kCentreRange ? "中心範囲"
                     : kind == CArcCase::kNotLine   ? "不通過線"
                                                    : "通過線";
  const Elements& a = *Array(kind);
  for (int n = static_cast<int>(a.size()) + 1;; ++n) {
    const std::string name = stem + std::to_string(n);
    if (std::none_of(a.begin(), a.end(), [&](const auto& e) { return e->GetName() == name; })) return name;
  }
}

int CRepeatList::AddArc(int way) {
  if (way < 0 || way > 4 || m_arcSets.size() >= kMaxElements) return -1;
  auto s = std::make_unique<CArcSetRadius>(way);
  s->SetName(DefaultName(CArcCase::kCentreRange));
  m_arcSets.push_back(std::move(s));
  m_nCurKind = CArcCase::kCentreRange;
  m_nCurIndex = static_cast<int>(m_arcSets.size()) - 1;
  // A new range starts with its first corner, even if the previous one was left after a single
  // click.
  m_bSecondCorner = false;
  return m_nCurIndex;
}

int CRepeatList::AddPassLine() {
  auto l = std::make_unique<CRepLine>();
  l->SetName(DefaultName(CArcCase::kPassLine));
  m_passLines.push_back(std::move(l));
  m_nCurKind = CArcCase::kPassLine;
  m_nCurIndex = static_cast<int>(m_passLines.size()) - 1;
  return m_nCurIndex;
}

int CRepeatList::AddNotLine() {
  auto l = std::make_unique<CRepLine>();
  l->SetName(DefaultName(CArcCase::kNotLine));
  m_notLines.push_back(std::move(l));
  m_nCurKind = CArcCase::kNotLine;
  m_nCurIndex = static_cast<int>(m_notLines.size()) - 1;
  return m_nCurIndex;
}

int CRepeatList::GetRepeatSize(int kind) const {
  const Elements* a = Array(kind);
  return a ? static_cast<int>(a->size()) : 0;
}

const std::vector<std::unique_ptr<CRepeatElement>>* CRepeatList::GetRepeatArray(int kind) const {
  return Array(kind);
}

// The bounds check the other lookups rely on; a negative index such as m_nCurIndex = -1 gives
// null.
CRepeatElement* CRepeatList::GetSettingObjectPtr(int kind, int index) const {
  const Elements* a = Array(kind);
  if (!a || index < 0 || index >= static_cast<int>(a->size())) return nullptr;
  return (*a)[index].get();
}

CArcSetRadius* CRepeatList::GetArcSet(int index) const {
  return dynamic_cast<CArcSetRadius*>(GetSettingObjectPtr(CArcCase::kCentreRange, index));
}

// The name is taken as given: duplicates are not refused, as only DefaultName looks for a free
// one.
bool CRepeatList::RenameRepSet(int kind, int index, const std::string& name) {
  CRepeatElement* e = GetSettingObjectPtr(kind, index);
  if (!e) return false;
  e->SetName(name);
  return true;
}

bool CRepeatList::DeleteRepSet(int kind, int index) {
  Elements* a = Array(kind);
  if (!a || index < 0 || index >= static_cast<int>(a->size())) return false;
  // Destroys the element, so pointers to it obtained earlier dangle; later elements move down one
  // index.
  a->erase(a->begin() + index);
  if (m_nCurKind == kind) {
    // Keeps the current element the same one after the shift: with 3 current, deleting 1 makes it
    // 2, and deleting 3 leaves none current.
    if (m_nCurIndex == index) m_nCurKind = m_nCurIndex = -1;
    else if (m_nCurIndex > index) --m_nCurIndex;
  }
  return true;
}

// Unlike the other queries, a null arc case gives null here and does not fall back to the active
// one.
CArcSetRadius* CRepeatList::GetActiveArcset(const CArcCase* arcCase) const {
  if (!arcCase) return nullptr;
  for (int i = 0; i < static_cast<int>(m_arcSets.size()); ++i)
    if (arcCase->IsActive(CArcCase::kCentreRange, i)) return GetArcSet(i);
  return nullptr;
}

int CRepeatList::ActiveIndex(int kind, int i, const CArcCase* arcCase) const {
  const CArcCase* a = arcCase ? arcCase : m_pActiveArcCase;
  if (!a || i < 0) return -1;
  // i counts down only on set elements, because && skips the decrement for the rest. With 0, 2 and
  // 5 set and i = 1, element 0 lowers i to 0 and element 2 is returned.
  for (int k = 0, n = a->GetSize(kind); k < n; ++k)
    if (a->IsActive(kind, k) && i-- == 0) return k;
  return -1;
}

int CRepeatList::ActiveCount(int kind, const CArcCase* arcCase) const {
  const CArcCase* a = arcCase ? arcCase : m_pActiveArcCase;
  int count = 0;
  if (a)
    for (int k = 0, n = a->GetSize(kind); k < n; ++k) count += a->IsActive(kind, k) ? 1 : 0;
  return count;
}

int CRepeatList::GetActiveNotStratumSize(const CArcCase* arcCase) const {
  return ActiveCount(CArcCase::kNotStratum, arcCase);
}

const CSpStratum* CRepeatList::GetActiveNotStratum(int i, const CArcCase* arcCase) const {
  const int at = ActiveIndex(CArcCase::kNotStratum, i, arcCase);
  if (at < 0 || !m_pStrata) return nullptr;
  // The case's flags may reach beyond the current stratum list, so the index is checked against
  // its size before the access.
  return at < m_pStrata->GetSize() ? dynamic_cast<const CSpStratum*>(m_pStrata->GetAt(at)) : nullptr;
}

int CRepeatList::GetActivePassLineSize(const CArcCase* arcCase) const {
  return ActiveCount(CArcCase::kPassLine, arcCase);
}

const CRepLine* CRepeatList::GetActivePassLine(int i, const CArcCase* arcCase) const {
  return ActiveLine(CArcCase::kPassLine, i, arcCase);
}

int CRepeatList::GetActiveNotLineSize(const CArcCase* arcCase) const {
  return ActiveCount(CArcCase::kNotLine, arcCase);
}

const CRepLine* CRepeatList::GetActiveNotLine(int i, const CArcCase* arcCase) const {
  return ActiveLine(CArcCase::kNotLine, i, arcCase);
}

const CRepLine* CRepeatList::ActiveLine(int kind, int i, const CArcCase* arcCase) const {
  const int at = ActiveIndex(kind, i, arcCase);
  return at < 0 ? nullptr : dynamic_cast<const CRepLine*>(GetSettingObjectPtr(kind, at));
}

int CRepeatList::GetActiveResult(const CArcCase* arcCase, std::vector<const CRepMeshPoint*>& out) const {
  out.clear();
  const CArcCase* a = arcCase ? arcCase : m_pActiveArcCase;
  if (!a) return 0;
  // Copies pointers only, so the output must not be used after the arc case's mesh drops its
  // points.
  out.assign(a->m_results.begin(), a->m_results.end());
  return static_cast<int>(out.size());
}

void CRepeatList::SetSettingsDialog(SettingsDialog show, std::function<void()> close) {
  ShowHook() = std::move(show);
  CloseHook() = std::move(close);
}

int CRepeatList::ShowSetDlg(int kind, int index) {
  // The element is checked before the hook runs, so the dialog is not opened for a layer or a
  // deleted element.
  if (!GetSettingObjectPtr(kind, index) || !ShowHook()) return 0;
  return ShowHook()(this, kind, index);
}

void CRepeatList::CloseSetDlg() {
  if (CloseHook()) CloseHook()();
}

// Layout: docs/data-file-sections.md, "Repeated-arc settings".
void CRepeatList::Serialize(CArchive& ar) {
  using namespace qv::site;
  // This order is the file order; the reading loop below uses the same one by position, so both
  // must change together.
  static constexpr int kKinds[] = {CArcCase::kCentreRange, CArcCase::kNotLine, CArcCase::kPassLine};
  if (ar.IsStoring()) {
    for (int kind : kKinds) {
      const Elements& a = *Array(kind);
      WriteCount32(ar, static_cast<int>(a.size()));
      for (const auto& e : a) e->Serialize(ar);
    }
    return;
  }
  // Everything is read into local arrays first. If reading throws midway, the members have not
  // been touched and the partly read elements are freed.
  Elements read[3];
  for (int k = 0; k < 3; ++k) {
    const int n = ReadCount32(ar, kMaxElements, 1,
                              k == 0   ? "centre ranges"
                              : k == 1 ? "non-passing lines"
                                       : "passing lines");
    for (int i = 0; i < n; ++i) {
      std::unique_ptr<CRepeatElement> e;
      if (k == 0) e = std::make_unique<CArcSetRadius>();
      else e = std::make_unique<CRepLine>();
      e->Serialize(ar);
      read[k].push_back(std::move(e));
    }
  }
  m_arcSets = std::move(read[0]);
  m_notLines = std::move(read[1]);
  m_passLines = std::move(read[2]);
  // The old indices refer to elements that were just replaced.
  m_nCurKind = m_nCurIndex = -1;
}

// The cast decides what a click means: a line gains a point, a centre range gets one corner. With
// no current element both casts give null and the click is left unhandled.
bool CRepeatList::OnLButtonDown(qv::DC*, ViewInf*, const CDPoint& p) {
  if (!m_bMouseMode || !p.IsValidPoint()) return false;
  CRepeatElement* e = GetSettingObjectPtr(m_nCurKind, m_nCurIndex);
  if (auto* line = dynamic_cast<CRepLine*>(e)) {
    line->m_points.push_back(CDPoint(p.x, p.y));
    return true;
  }
  if (auto* set = dynamic_cast<CArcSetRadius*>(e)) {
    if (m_bSecondCorner) set->m_dX2 = p.x, set->m_dY2 = p.y;
    else set->m_dX1 = p.x, set->m_dY1 = p.y;
    // Alternates the corners, so a third click sets the first corner again and leaves the second
    // as it was.
    m_bSecondCorner = !m_bSecondCorner;
    return true;
  }
  return false;
}

void CRepeatList::OnMouseMove(qv::DC*, ViewInf*, const CDPoint&) {
  // The view redraws the elements after each click; no rubber band here.
}
