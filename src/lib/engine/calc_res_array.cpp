/*
 * Keeps copies of calculated cases in a vector, with the calculation parameters serving as the
 * key. Add looks the key up through GetIndexSameParam and either replaces the match in place or
 * appends. The array owns its cases, so a pointer from GetAt dies when its entry is replaced,
 * deleted or reloaded.
 */
#include "lib/engine/calc_res_array.h"

#include "lib/base/archive.h"
#include "lib/sitemodel/case.h"

namespace {

// A case that differs in anything not compared here, such as its seismic coefficient, still
// matches and replaces the older result.
bool SameParam(const CCase& a, const CCase& b) {
  return a.GetCaseName() == b.GetCaseName() && a.m_nCalcType == b.m_nCalcType &&
         a.m_nTansuiType == b.m_nTansuiType && a.m_nJanbuType == b.m_nJanbuType && a.m_bQuake == b.m_bQuake &&
         a.GetIsBunbo() == b.GetIsBunbo();
}

// More results than this in one file is a corrupt count, not a store.
constexpr int kMaxResults = 100000;

}  // namespace

CCalcResArray::CCalcResArray() = default;
CCalcResArray::~CCalcResArray() = default;

int CCalcResArray::Add(const CCase* c, const CConditionList* list) {
  if (!c) return -1;
  auto copy = std::make_unique<CCase>(*c);
  const int i = GetIndexSameParam(c, list, nullptr);
  if (i >= 0) {
    m_items[i] = std::move(copy);
    return i;
  }
  m_items.push_back(std::move(copy));
  return GetSize() - 1;
}

void CCalcResArray::Add(const CCalcResArray* other, const CConditionList* list) {
  // The self check keeps the loop from running over the same vector that Add changes.
  if (!other || other == this) return;
  for (const auto& c : other->m_items) Add(c.get(), list);
}

CCase* CCalcResArray::GetAt(int i) const { return i >= 0 && i < GetSize() ? m_items[i].get() : nullptr; }

void CCalcResArray::DeleteAt(int i) {
  if (i >= 0 && i < GetSize()) m_items.erase(m_items.begin() + i);
}

void CCalcResArray::DeleteAll() { m_items.clear(); }

int CCalcResArray::GetIndexSameParam(const CCase* c, const CConditionList*, int* found) const {
  int idx = -1;
  if (c)
    for (int i = 0; i < GetSize() && idx < 0; ++i)
      if (SameParam(*m_items[i], *c)) idx = i;
  if (found) *found = idx >= 0 ? 1 : 0;
  return idx;
}

int CCalcResArray::DeleteCase(const std::string& name) {
  const auto n = m_items.size();
  std::erase_if(m_items, [&](const std::unique_ptr<CCase>& c) { return c->GetCaseName() == name; });
  return static_cast<int>(n - m_items.size());
}

// Entries that become alike through the new name are not merged; a lookup then finds the first of
// them.
void CCalcResArray::ChangeCasename(const std::string& oldName, const std::string& newName) {
  for (auto& c : m_items)
    if (c->GetCaseName() == oldName) c->SetCaseName(newName);
}

void CCalcResArray::ConvertSiUnit() {
  for (auto& c : m_items) c->ConvertSiUnit();
}

void CCalcResArray::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << static_cast<std::int32_t>(GetSize());
    for (auto& c : m_items) c->Serialize(ar);
    return;
  }
  std::int32_t n = 0;
  ar >> n;
  // Checked before any case is read, so a count of −1 or 100001 throws with the store untouched.
  if (n < 0 || n > kMaxResults)
    throw qv::ArchiveError("calculation result count out of range", ar.Position());
  // Read into a fresh list so that a failure leaves the stored results as they were.
  std::vector<std::unique_ptr<CCase>> items;
  for (std::int32_t i = 0; i < n; ++i) {
    auto c = std::make_unique<CCase>();
    c->Serialize(ar);
    items.push_back(std::move(c));
  }
  m_items = std::move(items);
}
