/*
 * Copies an arc case's per-polygon non-passing flags into rows, has an installed dialog edit them,
 * and writes the differing rows back. SetNotpassStratum drives the sequence: the constructor loads
 * the rows, the hook changes them, and Apply follows only when the hook returns true. The hook is
 * one function shared by the whole program, so it has to be installed before the first call.
 */
#include "lib/engine/repeat/notpass_strata.h"

#include <functional>
#include <utility>

#include "lib/engine/arc_case.h"
#include "lib/engine/repeat/arc_set.h"
#include "lib/sitemodel/shape.h"
#include "lib/sitemodel/stratum.h"

namespace qv::engine {

NotPassStrata::NotPassStrata(CArcCase& arcCase, const CShapeArray& polygons) : m_arcCase(arcCase) {
  m_rows.reserve(static_cast<std::size_t>(polygons.GetSize()));
  for (int i = 0; i < polygons.GetSize(); ++i) {
    // A polygon of another type gives null here and gets an empty text.
    const auto* s = dynamic_cast<const CSpStratum*>(polygons.GetAt(i));
    // The index is the polygon's place in the array, so every polygon keeps
    // its row, whatever it holds.
    m_rows.push_back({s ? s->GetPropString(0) : std::string(), arcCase.IsActive(CArcCase::kNotStratum, i)});
  }
}

const std::string& NotPassStrata::GetText(int i) const {
  // Static, because the function returns a reference that must outlive the call.
  static const std::string none;
  return Valid(i) ? m_rows[static_cast<std::size_t>(i)].text : none;
}

bool NotPassStrata::IsChecked(int i) const { return Valid(i) && m_rows[static_cast<std::size_t>(i)].checked; }

void NotPassStrata::SetChecked(int i, bool on) {
  if (Valid(i)) m_rows[static_cast<std::size_t>(i)].checked = on;
}

bool NotPassStrata::Apply() {
  bool changed = false;
  for (int i = 0; i < GetCount(); ++i) {
    const bool on = IsChecked(i);
    // Compared with the arc case's present state, so a second Apply without further edits returns
    // false.
    if (on == m_arcCase.IsActive(CArcCase::kNotStratum, i)) continue;
    m_arcCase.SetActive(CArcCase::kNotStratum, i, on);
    changed = true;
  }
  return changed;
}

}  // namespace qv::engine

// ---- the dialog entry of the arc set ----------------------------------------------------

namespace {

CArcSet::NotpassDialog& NotpassHook() {
  // Created on first use, so it exists however early the dialog is installed.
  static CArcSet::NotpassDialog hook;
  return hook;
}

}  // namespace

void CArcSet::SetNotpassDialog(NotpassDialog show) { NotpassHook() = std::move(show); }

int CArcSet::SetNotpassStratum(CArcCase* arcCase, CShapeArray* polygons) {
  if (!arcCase || !polygons || !NotpassHook()) return 0;
  qv::engine::NotPassStrata strata(*arcCase, *polygons);
  if (!NotpassHook()(strata)) return 0;
  return strata.Apply() ? 1 : 0;
}
