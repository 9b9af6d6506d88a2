/*
 * Holds the working data of one site: its shapes by kind, the stratum property records, the C-φ
 * records with their cases, and the edit selection. The list owns the shapes and records, and the
 * raw pointers it hands out stay its own. Strata name their property record by index and also
 * carry a pointer to it, which BindStrata sets again whenever records are added or loaded. Saving
 * and loading share one routine, so its order of fields is the file's layout; loading fills a
 * fresh site that is swapped in only when complete.
 */
#include "lib/sitemodel/condition_list.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <unordered_set>

#include "lib/base/archive.h"
#include "lib/base/cp932.h"
#include "lib/sitemodel/doc_version.h"
#include "lib/sitemodel/section_io.h"
#include "lib/sitemodel/unit_filter.h"

using qv::site::IoValue;
using qv::site::IoInt;
using qv::site::IoString;

CConditionList::CConditionList(bool /*newSite*/) {}
CConditionList::~CConditionList() = default;
CConditionList::CConditionList(CConditionList&& o) noexcept = default;
CConditionList& CConditionList::operator=(CConditionList&& o) noexcept = default;

// Moves the whole object three times, edit selection included. Records are held by pointer and
// keep their addresses, so the strata's property pointers stay valid on both sides.
void CConditionList::Swap(CConditionList& o) noexcept {
  CConditionList tmp(std::move(o));
  o = std::move(*this);
  *this = std::move(tmp);
}

// ---- shapes ------------------------------------------------------------------

CShapeArray* CConditionList::GetShapeArrayPtr(int kind) {
  // The range test covers callers that pass a kind from outside, such as -1; they get null, which
  // the functions below read as "no such shapes".
  return (kind >= 0 && kind < kShapeKindCount) ? &m_shapes[static_cast<std::size_t>(kind)] : nullptr;
}

const CShapeArray* CConditionList::GetShapeArrayPtr(int kind) const {
  return (kind >= 0 && kind < kShapeKindCount) ? &m_shapes[static_cast<std::size_t>(kind)] : nullptr;
}

CShape* CConditionList::GetShape(int kind, int index) const {
  const CShapeArray* a = GetShapeArrayPtr(kind);
  return a ? a->GetAt(index) : nullptr;
}

int CConditionList::GetShapeSize(int kind) const {
  const CShapeArray* a = GetShapeArrayPtr(kind);
  return a ? a->GetSize() : 0;
}

// The new shape has not been through CorrectShapeName, so naming it is left to the caller. The
// array owns it; the returned pointer is only for use.
CShape* CConditionList::CreateShape(int kind) {
  if (kind < 0 || kind >= kShapeKindCount) return nullptr;
  std::unique_ptr<CShape> s = CreateShapeOfKind(kind);
  CShape* raw = s.get();
  GetShapeArrayPtr(kind)->Add(std::move(s));
  return raw;
}

// Takes ownership in every case: when -1 comes back the shape has already been destroyed, and the
// caller must not touch or delete it.
int CConditionList::Add(CShape* shape) { return Add(std::unique_ptr<CShape>(shape)); }

int CConditionList::Add(std::unique_ptr<CShape> shape) {
  if (!shape) return -1;
  CShapeArray* a = GetShapeArrayPtr(shape->WhatKind());
  if (!a) return -1;
  return a->Add(std::move(shape));
}

// Keeps the remembered edit index of the kind on the same shape when one before it goes: with
// index 3 selected, deleting 1 makes it 2.
bool CConditionList::DeleteShape(int kind, int index) {
  CShapeArray* a = GetShapeArrayPtr(kind);
  if (!a || !a->RemoveAt(index)) return false;
  int& e = m_editIndex[static_cast<std::size_t>(kind)];
  if (e > index) {
    --e;
  } else if (e == index) {
    // The selected shape itself went, so its successor takes over, or the new last one: deleting
    // index 2 of three selects 1, and deleting the only shape gives -1. The selected points
    // belonged to the old shape and are reset.
    e = std::min(index, a->GetSize() - 1);
    m_editPoint = 0;
    m_editPoint2 = -1;
  }
  return true;
}

namespace {
const char* KindPrefix(int kind) {
  switch (kind) {
    case kKindTopograph: return "地形";
    case kKindStratumLine: return "地層線";
    case kKindWaterLevel: return "水位";
    case kKindSlideFace: return "すべり面";
    case kKindOverLoad: return "荷重";
    case kKindBoring: return "BOR";
    default: return "形状";
  }
}

// The except shape lets a shape that is already in the array keep its own name; null compares
// against all.
bool NameTaken(const CShapeArray* a, const std::string& name, const CShape* except) {
  if (!a) return false;
  for (const auto& s : *a)
    if (s.get() != except && s->GetName() == name) return true;
  return false;
}
}  // namespace

// Starts one above the number of named shapes and goes up to the first free name, so gaps are not
// filled: with "地形1" and "地形3" present the search starts at 3, finds it taken and returns "地形4".
std::string CConditionList::GetNewName(int kind) const {
  const CShapeArray* a = GetShapeArrayPtr(kind);
  // The shape being named may already be in the array, still without a
  // name: it does not count, so the first terrain of a site is "地形1".
  int named = 0;
  if (a)
    for (const auto& s : *a)
      if (!s->GetName().empty()) ++named;
  for (int n = named + 1;; ++n) {
    std::string name = std::string(KindPrefix(kind)) + std::to_string(n);
    if (!NameTaken(a, name, nullptr)) return name;
  }
}

// Cuts the name to the byte limit, gives an empty one a default, then adds a number until no other
// shape of the kind has it: a second "A" becomes "A(2)", a third "A(3)".
void CConditionList::CorrectShapeName(CShape* shape) const {
  if (!shape) return;
  const CShapeArray* a = GetShapeArrayPtr(shape->WhatKind());
  std::string base = qv::TruncateToCp932Bytes(shape->GetName(), kMaxShapeNameBytes);
  if (base.empty()) base = GetNewName(shape->WhatKind());
  if (!NameTaken(a, base, shape)) {
    shape->SetName(base);
    return;
  }
  for (int n = 2;; ++n) {
    const std::string suffix = "(" + std::to_string(n) + ")";
    // The base is cut again to leave room for the suffix, so the whole name keeps within the limit
    // even when the suffix grows from "(9)" to "(10)". The suffix is ASCII, one byte a character
    // in CP932.
    const std::size_t room = kMaxShapeNameBytes > suffix.size() ? kMaxShapeNameBytes - suffix.size() : 0;
    std::string name = qv::TruncateToCp932Bytes(base, room) + suffix;
    if (!NameTaken(a, name, shape)) {
      shape->SetName(name);
      return;
    }
  }
}

// What the namer knows about one kind. It is filled once and then kept up by Name alone, so
// renaming shapes of that kind by other means while the namer is in use would go unnoticed.
struct CConditionList::ShapeNamer::Names {
  std::unordered_set<std::string> taken;
  int named = 0;    // shapes of the kind with a name
  int nextNew = 1;  // no default name below this is free
  // Per name asked for twice: no suffix below this is free.
  std::unordered_map<std::string, int> nextSuffix;
};

CConditionList::ShapeNamer::ShapeNamer(const CConditionList& site) : m_site(site) {}
CConditionList::ShapeNamer::~ShapeNamer() = default;

// The same names as CorrectShapeName (and GetNewName for an empty one).
// Names only ever join the set, so the smallest free default number and
// the smallest free suffix of a name never go down: each search goes on
// from where the last one ended.
void CConditionList::ShapeNamer::Name(CShape* shape, const std::string& wanted) {
  if (!shape) return;
  const int kind = shape->WhatKind();
  const CShapeArray* a = m_site.GetShapeArrayPtr(kind);
  shape->SetName(wanted);
  // A kind outside the range has no slot in m_names, so it must leave before the index below;
  // CorrectShapeName then has no other names to compare with.
  if (!a) {
    m_site.CorrectShapeName(shape);
    return;
  }
  std::unique_ptr<Names>& slot = m_names[static_cast<std::size_t>(kind)];
  // The first shape of a kind pays for one pass over the array; later ones only look up the set.
  // The shape being named is left out, as it may already be in the array.
  if (!slot) {
    slot = std::make_unique<Names>();
    for (const auto& other : *a) {
      if (other.get() == shape) continue;
      slot->taken.insert(other->GetName());
      if (!other->GetName().empty()) ++slot->named;
    }
  }
  Names& n = *slot;
  std::string base = qv::TruncateToCp932Bytes(wanted, kMaxShapeNameBytes);
  if (base.empty()) {
    // Both bounds are needed: the count gives the same starting point as GetNewName, and nextNew
    // skips the numbers already tried.
    int i = std::max(n.named + 1, n.nextNew);
    while (n.taken.count(std::string(KindPrefix(kind)) + std::to_string(i))) ++i;
    n.nextNew = i + 1;
    base = std::string(KindPrefix(kind)) + std::to_string(i);
  }
  std::string name = base;
  if (n.taken.count(base)) {
    // The key is the name after cutting, so two long names that are cut to the same text share one
    // counter. After "A", "A(2)" and "A(3)" the counter of "A" stands at 4.
    int& i = n.nextSuffix[base];
    for (i = std::max(i, 2);; ++i) {
      const std::string suffix = "(" + std::to_string(i) + ")";
      const std::size_t room = kMaxShapeNameBytes > suffix.size() ? kMaxShapeNameBytes - suffix.size() : 0;
      name = qv::TruncateToCp932Bytes(base, room) + suffix;
      if (!n.taken.count(name)) break;
    }
    ++i;
  }
  shape->SetName(name);
  n.taken.insert(name);
  ++n.named;
}

// Finds the first other shape of the kind with equal points in the same order; the same line drawn
// backwards does not match. Two shapes without points count as equal.
int CConditionList::FindSameCoord(int kind, const CShape* shape) const {
  const CShapeArray* a = GetShapeArrayPtr(kind);
  if (!a || !shape) return -1;
  for (int i = 0; i < a->GetSize(); ++i) {
    const CShape* s = a->GetAt(i);
    if (s == shape || s->GetSize() != shape->GetSize()) continue;
    bool same = true;
    for (int j = 0; same && j < s->GetSize(); ++j) same = *s->GetAt(j) == *shape->GetAt(j);
    if (same) return i;
  }
  return -1;
}

// ---- editable shape ------------------------------------------------------------

CShape* CConditionList::GetEditableShape(int kind) const {
  if (kind == -1) kind = m_editKind;
  if (kind < 0 || kind >= kShapeKindCount) return nullptr;
  return GetShape(kind, m_editIndex[static_cast<std::size_t>(kind)]);
}

// Unlike the stored index, the answer is sure to be a valid position or -1.
int CConditionList::GetEditableIndex(int kind) const {
  if (kind == -1) kind = m_editKind;
  if (kind < 0 || kind >= kShapeKindCount) return -1;
  const int i = m_editIndex[static_cast<std::size_t>(kind)];
  return (i >= 0 && i < GetShapeSize(kind)) ? i : -1;
}

// Goes back to the shape last selected in this kind, since each kind remembers its own index;
// without one it takes the first shape, or -1 when the kind is empty.
bool CConditionList::SetEditable(int kind) {
  if (kind < 0 || kind >= kShapeKindCount) return false;
  int i = GetEditableIndex(kind);
  if (i < 0 && GetShapeSize(kind) > 0) i = 0;
  return SetEditable(kind, i);
}

bool CConditionList::SetEditable(int kind, int index) {
  if (kind < 0 || kind >= kShapeKindCount) return false;
  // An index out of range is not refused but falls back to the first shape, or to -1 when there is
  // none. An explicit -1 is kept and means that nothing is selected.
  if (index < -1 || index >= GetShapeSize(kind)) index = GetShapeSize(kind) > 0 ? 0 : -1;
  const bool changed = kind != m_editKind || index != m_editIndex[static_cast<std::size_t>(kind)];
  m_editKind = kind;
  m_editIndex[static_cast<std::size_t>(kind)] = index;
  // Selecting the same shape again must not lose the points the user has picked on it.
  if (changed) {
    m_editPoint = 0;
    m_editPoint2 = -1;
  }
  return true;
}

// ---- strata ------------------------------------------------------------------

CStratumProp* CConditionList::GetStratumProp(int i) const {
  return (i >= 0 && i < GetStratumPropSize()) ? m_props[static_cast<std::size_t>(i)].get() : nullptr;
}

int CConditionList::AddNewStratumProp(std::unique_ptr<CStratumProp> p) {
  if (!p) return -1;
  m_props.push_back(std::move(p));
  BindStrata();  // the array may have moved the records' owners, not the records
  return GetStratumPropSize() - 1;
}

// Sets every stratum's pointer from its record number. A number without a record gives null, so
// code that follows the pointer must allow for that. The casts rely on the terrain array holding
// terrains only and their polygon arrays strata only.
void CConditionList::BindStrata() {
  for (const auto& t : m_shapes[kKindTopograph]) {
    auto* topo = static_cast<CSpTopograph*>(t.get());
    if (!topo->GetPolyArray()) continue;
    for (const auto& s : *topo->GetPolyArray()) {
      auto* st = static_cast<CSpStratum*>(s.get());
      st->SetPropPtr(GetStratumProp(st->GetPropID()));
    }
  }
}

CSpStratum* CConditionList::GetPointedStratum(const CDPoint& p, int terrain) const {
  auto* t = dynamic_cast<CSpTopograph*>(GetShape(kKindTopograph, terrain));
  if (!t || !t->GetPolyArray()) return nullptr;
  return dynamic_cast<CSpStratum*>(t->GetPolyArray()->Activate(p));
}

// ---- C-φ records -------------------------------------------------------------

SCF* CConditionList::GetCFAt(int i) const {
  return (i >= 0 && i < GetCFSize()) ? m_cf[static_cast<std::size_t>(i)].get() : nullptr;
}

SCF* CConditionList::GetCF(int id) const {
  for (const auto& r : m_cf)
    if (r->m_nID == id) return r.get();
  return nullptr;
}

namespace {
// The record's place, from 1, among those of the same method, the number GetCFbyCalcType takes.
// With methods A, B, A the third record is in row 2.
int RowOf(const std::vector<std::unique_ptr<SCF>>& recs, const SCF* rec) {
  int row = 0;
  for (const auto& r : recs) {
    if (r->SameMethod(rec->m_nCalcType, rec->m_nTansuiType, rec->m_nJanbuType)) ++row;
    if (r.get() == rec) return row;
  }
  return -1;
}
}  // namespace

// With number -1 a copy is added under a new number; otherwise the record of that number is
// overwritten. The result is a row among records of the same method, not the record's number, and
// -1 means failure.
int CConditionList::AddCF(const SCF* rec, int /*mode*/, int number) {
  if (!rec) return -1;
  SCF* target = nullptr;
  if (number == -1) {
    auto r = std::make_unique<SCF>(*rec);
    // The counter only goes up while records exist, so the number of a removed record is not given
    // to another one that old references would then reach.
    r->m_nID = ++m_cfCounter;
    target = r.get();
    m_cf.push_back(std::move(r));
  } else {
    target = GetCF(number);
    if (!target) return -1;
    *target = *rec;
    // The copy brought rec's own number along; the old one is put back so that references to the
    // record still find it.
    target->m_nID = number;
  }
  return RowOf(m_cf, target);
}

SCF* CConditionList::AddCF(double c, double phi) {
  auto r = std::make_unique<SCF>();
  r->m_nID = ++m_cfCounter;
  r->m_dC = c;
  r->m_dPhi = phi;
  m_cf.push_back(std::move(r));
  return m_cf.back().get();
}

std::unique_ptr<SCF> CConditionList::RemoveCF(int id) {
  for (auto it = m_cf.begin(); it != m_cf.end(); ++it) {
    if ((*it)->m_nID == id) {
      // The record is moved out before the erase, which would otherwise destroy it; the caller
      // owns it from here on.
      std::unique_ptr<SCF> r = std::move(*it);
      m_cf.erase(it);
      return r;
    }
  }
  return nullptr;
}

void CConditionList::DeleteAllCF() {
  m_cf.clear();
  // With no record left, numbers may start again: the next one added gets 1.
  m_cfCounter = 0;
}

int CConditionList::GetCountSameCalcInCFList(int type, int tansui, int janbu) const {
  int n = 0;
  for (const auto& r : m_cf) n += r->SameMethod(type, tansui, janbu) ? 1 : 0;
  return n;
}

SCF* CConditionList::GetCFbyCalcType(int type, int tansui, int janbu, int row) const {
  int n = 0;
  for (const auto& r : m_cf)
    if (r->SameMethod(type, tansui, janbu) && ++n == row) return r.get();
  return nullptr;
}

// Looks for another record, numbered fromNumber or higher, with the same method and the same case
// names in whatever order. The C and φ values take no part in the comparison.
SCF* CConditionList::GetSameParamCF(const SCF* rec, int fromNumber) const {
  if (!rec) return nullptr;
  for (const auto& r : m_cf) {
    if (r->m_nID < fromNumber || r.get() == rec) continue;
    if (!r->SameMethod(rec->m_nCalcType, rec->m_nTansuiType, rec->m_nJanbuType)) continue;
    if (r->m_cases.GetSize() != rec->m_cases.GetSize()) continue;
    bool same = true;
    for (int i = 0; same && i < rec->m_cases.GetSize(); ++i)
      same = r->m_cases.CaseNameToPtr(rec->m_cases.GetCase(i)->GetCaseName()) != nullptr;
    if (same) return r.get();
  }
  return nullptr;
}

int CConditionList::GetRevCaseCount(int id) const {
  const SCF* r = GetCF(id);
  return r ? r->m_cases.GetSize() : 0;
}

std::string CConditionList::GetRevCaseName(int id, int i) const {
  const CCase* c = GetRevCasePtr(id, i);
  return c ? c->GetCaseName() : std::string();
}

CCase* CConditionList::GetRevCasePtr(int id, int i) const {
  const SCF* r = GetCF(id);
  return r ? r->m_cases.GetCase(i) : nullptr;
}

double CConditionList::GetC(int id) const {
  const SCF* r = GetCF(id);
  // A missing record gives the "no value" sentinel, which callers must test for before calculating
  // with it.
  return r ? r->m_dC : qv::kNoValue;
}

double CConditionList::GetF(int id) const {
  const SCF* r = GetCF(id);
  return r ? r->m_dPhi : qv::kNoValue;
}

void CConditionList::AdjustScfCaseParam() {
  for (const auto& r : m_cf)
    for (int i = 0; i < r->m_cases.GetSize(); ++i) r->m_cases.GetCase(i)->AdjustDatasize(this);
}

// ---- cases -------------------------------------------------------------------

void CConditionList::ChangeCasename(const std::string& oldName, const std::string& newName) {
  // Nothing to do, and it saves a walk through the cases of every record.
  if (oldName == newName) return;
  for (const auto& r : m_cf)
    for (int i = 0; i < r->m_cases.GetSize(); ++i) {
      CCase* c = r->m_cases.GetCase(i);
      if (c->GetCaseName() == oldName) c->SetCaseName(newName);
    }
}

void CConditionList::RevInfoCasename(const std::string& oldName, const std::string& newName) {
  ChangeCasename(oldName, newName);
}

void CConditionList::DeleteCase(const std::string& name) {
  // The cases are walked from the end, because a removal shifts those behind it and a forward walk
  // would skip the next one.
  for (const auto& r : m_cf)
    for (int i = r->m_cases.GetSize() - 1; i >= 0; --i)
      if (r->m_cases.GetCase(i)->GetCaseName() == name) r->m_cases.RemoveAt(i);
}

// ---- mouse services ------------------------------------------------------------

CDPoint CConditionList::FindNearPoint(const CDPoint& p, const CCase* c, double* distance) const {
  CDPoint best;
  double bestD = std::numeric_limits<double>::infinity();
  if (p.IsValidPoint()) {
    for (int k = 0; k < kShapeKindCount; ++k) {
      for (int i = 0; i < GetShapeSize(k); ++i) {
        // A case limits the search to the shapes visible in it, unless its input-screen flag is
        // set; without a case all shapes take part.
        if (c && !c->m_nInputScreen && !c->IsVisible(k, i)) continue;
        for (const CDPoint& q : GetShape(k, i)->Points()) {
          if (!q.IsValidPoint()) continue;
          const double d = std::hypot(q.x - p.x, q.y - p.y);
          // Strictly less, so of points equally far away the first one met wins.
          if (d < bestD) {
            bestD = d;
            best = q;
          }
        }
      }
    }
  }
  if (distance) *distance = best.IsValidPoint() ? bestD : qv::kNoValue;
  return best;
}

bool CConditionList::Activate(const CDPoint& p, const CCase* c) {
  if (!p.IsValidPoint()) return false;
  // Within one hundredth of the site's larger extent of a shape's line.
  const double tol = std::max(std::fabs(GetWidth()), std::fabs(GetHight())) / 100.0;
  int bestKind = -1, bestIndex = -1;
  double bestD = tol;
  for (int k = 0; k < kShapeKindCount; ++k) {
    for (int i = 0; i < GetShapeSize(k); ++i) {
      if (c && !c->m_nInputScreen && !c->IsVisible(k, i)) continue;
      std::vector<qv::Pt> pts = GetShape(k, i)->ValidPts();
      for (std::size_t j = 0; j < pts.size(); ++j) {
        // The last point is paired with itself, so that a shape of a single point can be hit too.
        const qv::Pt b = j + 1 < pts.size() ? pts[j + 1] : pts[j];
        const double d = qv::DistanceToSegment(p.ToPt(), pts[j], b);
        // Equal distances count, so a point just at the limit still hits, and of shapes equally
        // near the last one met is chosen.
        if (d <= bestD) {
          bestD = d;
          bestKind = k;
          bestIndex = i;
        }
      }
    }
  }
  // A click away from all shapes keeps the present selection.
  if (bestKind < 0) return false;
  SetEditable(bestKind, bestIndex);
  return true;
}

// ---- file --------------------------------------------------------------------
// Layout: see docs/data-file-sections.md, "Site model".

namespace {
constexpr int kMaxProps = 10000;
constexpr int kMaxRecords = 100000;
}  // namespace

void CConditionList::Serialize(CArchive& ar) {
  if (ar.IsLoading()) {
    // Read into a fresh site so that a failed read leaves this one intact.
    CConditionList fresh(false);
    fresh.Exchange(ar);
    Swap(fresh);
    return;
  }
  Exchange(ar);
}

// Reads or writes each field in turn, depending on the archive's direction. The order is the
// file's layout: a new field needs a version test of its own, or older files would be read out of
// step. Fields an older file lacks keep the values of the fresh site made in Serialize.
void CConditionList::Exchange(CArchive& ar) {
  const int ver = QklvGetDocVer();
  IoString(ar, m_strSiteName);
  IoString(ar, m_strLineName);
  IoString(ar, m_strRemarks);
  // In Y the maximum comes before the minimum, for the range as well as for the grid.
  for (double* v :
       {&m_dXMin, &m_dXMax, &m_dYMax, &m_dYMin, &m_dGridXMin, &m_dGridXMax, &m_dGridYMax, &m_dGridYMin})
    IoValue(ar, *v, "site range");
  if (ver >= 200) {
    IoValue(ar, m_dGridPitchX, "grid pitch");
    IoValue(ar, m_dGridPitchY, "grid pitch");
    for (double* v : {&m_dSpecC1, &m_dSpecPhi1, &m_dSpecC2, &m_dSpecPhi2})
      IoValue(ar, *v, "specified strength");
  }
  if (ver >= 300) IoValue(ar, m_dModelBottom, "model bottom");
  for (int k = 0; k < kShapeKindCount; ++k) {
    // Files before version 200 have no boring block, so reading one would swallow the data that
    // follows.
    if (k == kKindBoring && ver < 200) continue;
    m_shapes[static_cast<std::size_t>(k)].Serialize(ar, k);
  }
  // Stratum property records.
  if (ar.IsStoring()) {
    qv::site::WriteCount32(ar, GetStratumPropSize());
    for (const auto& p : m_props) p->Serialize(ar);
  } else {
    const int n = qv::site::ReadCount32(ar, kMaxProps, 8, "stratum properties");
    m_props.clear();
    for (int i = 0; i < n; ++i) {
      auto p = std::make_unique<CStratumProp>();
      p->Serialize(ar);
      m_props.push_back(std::move(p));
    }
  }
  // C-φ records.
  if (ver >= 200) {
    // The position is taken before each read so that an error points at the start of the bad value
    // and not behind it.
    std::size_t at = ar.Position();
    IoInt(ar, m_cfCounter);
    if (ar.IsStoring()) {
      qv::site::WriteCount32(ar, GetCFSize());
      for (const auto& r : m_cf) r->Serialize(ar);
    } else {
      if (m_cfCounter < 0) throw qv::ArchiveError("bad C-phi counter", at);
      const int n = qv::site::ReadCount32(ar, kMaxRecords, 8, "C-phi records");
      m_cf.clear();
      for (int i = 0; i < n; ++i) {
        auto r = std::make_unique<SCF>();
        at = ar.Position();
        r->Serialize(ar);
        // Numbers must be unique and not above the counter. With counter 5 and a record numbered
        // 6, the next AddCF would hand out 6 a second time. The record is not yet in m_cf, so
        // GetCF sees only those read before it.
        if (GetCF(r->m_nID) || r->m_nID > m_cfCounter) throw qv::ArchiveError("bad C-phi number", at);
        m_cf.push_back(std::move(r));
      }
    }
  }
  if (ver >= 412) {
    const std::size_t at = ar.Position();
    IoInt(ar, m_nNorimen);
    if (ar.IsLoading() && (m_nNorimen < 0 || m_nNorimen > 2))
      throw qv::ArchiveError("bad slope direction", at);
  }
  // This has to wait until here because the strata come before the property records in the file. A
  // negative number means no record and passes.
  if (ar.IsLoading()) {
    // Every stratum must name an existing record (or none).
    for (const auto& t : m_shapes[kKindTopograph]) {
      const CShapeArray* polys = static_cast<CSpTopograph*>(t.get())->GetPolyArray();
      if (!polys) continue;
      for (const auto& s : *polys)
        if (static_cast<CSpStratum*>(s.get())->GetPropID() >= GetStratumPropSize())
          throw qv::ArchiveError("stratum names a missing property record", ar.Position());
    }
    BindStrata();
  }
}

// ---- units -------------------------------------------------------------------

void CConditionList::ConvertSiUnit() {
  namespace q = qv::quantity;
  const int si = CUnitFilter::m_bSIUnit;
  auto conv = [si](double& v, int code) { v = CUnitFilter::ConvertValue(v, code, si); };
  for (const auto& p : m_props) {
    const std::pair<int, int> codes[] = {{CStratumProp::kGammaSat, q::kSaturatedWeight},
                                         {CStratumProp::kGammaT, q::kWetWeight},
                                         {CStratumProp::kC, q::kCohesion},
                                         {CStratumProp::kIncK, q::kCohesion}};
    // Properties are reached by index only, so each one is read, converted and written back; kIncK
    // is converted as a cohesion.
    for (auto [index, code] : codes) {
      double v = p->GetValue(index);
      conv(v, code);
      p->SetValue(index, v);
    }
  }
  for (const auto& s : m_shapes[kKindOverLoad]) {
    auto* l = static_cast<CSpOverLoad*>(s.get());
    conv(l->m_dLoad, q::kDistributedLoad);
    conv(l->m_dGammaC, q::kWetWeight);
    conv(l->m_dGammaE, q::kWetWeight);
  }
  conv(m_dSpecC1, q::kCohesion);
  conv(m_dSpecC2, q::kCohesion);
  for (const auto& r : m_cf) {
    conv(r->m_dC, q::kCohesion);
    conv(r->m_dRevC, q::kCohesion);
    for (int i = 0; i < r->m_cases.GetSize(); ++i) r->m_cases.GetCase(i)->ConvertSiUnit();
  }
}
