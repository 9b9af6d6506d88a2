/*
 * Owns the open documents and tracks the active one through a plain pointer into the list, which
 * therefore has to be updated whenever a document leaves. Opening adopts the document first, then
 * asks the front for a view, and undoes the adoption if that fails. The front is optional: without
 * one the same steps run and window requests do nothing or give a fixed answer.
 */
#include "app/core/case_list.h"

#include <algorithm>

#include "app/core/app_info.h"
#include "app/core/globals.h"
#include "app/core/model_objects.h"
#include "calc/calc_results.h"
#include "lib/engine/arc_case.h"
#include "lib/shell/dialog_ids.h"
#include "lib/shell/globals.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/unit_filter.h"

namespace qv {

CaseList::CaseList() = default;

CaseList::~CaseList() { ReleaseAll(); }

// All cases are released before the first document is destroyed, and the active pointer is cleared
// because it would otherwise dangle.
void CaseList::ReleaseAll() {
  for (auto& doc : m_docs) doc->ReleaseCase();
  m_docs.clear();
  m_active = nullptr;
}

// Views go first because closing one removes its document through Remove; ReleaseAll then takes
// whatever had no view.
void CaseList::CloseAll() {
  if (m_front) m_front->CloseAllViews();
  ReleaseAll();
}

void CaseList::ResetSite() {
  theInteractiveClose = 0;
  CloseAll();
  theInteractiveClose = 0;
  // Runs after CloseAll, so no listed case is open while the global model objects are replaced,
  // and before the input screen is opened on the new ones.
  RecreateSiteModelObjects();
  if (m_front) {
    m_front->OnSiteRecreated();
    m_front->OpenInputScreen();
  } else {
    OpenCase(std::make_unique<CKLVwinDoc>(kInputScreenName, true), false);
  }
  theDataPath.clear();
  theInteractiveClose = 1;
  if (m_front) m_front->OnSiteReset();
  SetDataModified(0);
  // A new site always starts in SI units.
  if (CUnitFilter::m_bSIUnit == 0) ConvertAllUnits(1);
}

CCase* CaseList::OpenCase(std::unique_ptr<CKLVwinDoc> doc, bool maximised) {
  if (!doc) return nullptr;
  CKLVwinDoc* d = Adopt(std::move(doc));
  if (m_front && !m_front->OpenView(d, maximised)) {
    Remove(d);
    return nullptr;
  }
  // Just adopted: no search of the list (a load opens tens of thousands).
  m_active = d;
  return d->GetCase();
}

CCase* CaseList::GetActiveCase() const { return m_active ? m_active->GetCase() : nullptr; }

void CaseList::BeginBulkOpen() {
  if (m_front) m_front->BeginBulkOpen();
}

void CaseList::EndBulkOpen() {
  // Hands over the active document because the views opened in between were not selected one by
  // one.
  if (m_front) m_front->EndBulkOpen(m_active);
}

void CaseList::ShowInputScreen() {
  if (m_front) m_front->ShowInputScreen();
}

void CaseList::UpdateTitle() {
  if (m_front) m_front->UpdateTitle();
}

bool CaseList::IsHidden() const { return m_front ? m_front->IsHidden() : true; }

int CaseList::SaveModifiedPrompt() { return m_front ? m_front->SaveModifiedPrompt() : IDNO; }

void CaseList::EndProgram() {
  m_endRequested = true;
  if (m_front) m_front->EndProgram();
  if (m_onEnd) m_onEnd();
}

CKLVwinDoc* CaseList::Adopt(std::unique_ptr<CKLVwinDoc> doc) {
  if (!doc) return nullptr;
  m_docs.push_back(std::move(doc));
  // The pointer stays good when the vector grows, since only the owning pointers move, not the
  // documents.
  CKLVwinDoc* d = m_docs.back().get();
  if (!m_active) m_active = d;
  return d;
}

void CaseList::Remove(CKLVwinDoc* doc) {
  const int i = IndexOf(doc);
  if (i < 0) return;
  // Out of the list before it goes, so nothing finds it half-deleted.
  std::unique_ptr<CKLVwinDoc> owned = std::move(m_docs[static_cast<size_t>(i)]);
  m_docs.erase(m_docs.begin() + i);
  // Evaluated after the erase, so back() is a remaining document. With A, B, C open and B active,
  // removing B activates C; removing A leaves B active.
  if (m_active == doc) m_active = m_docs.empty() ? nullptr : m_docs.back().get();
  owned->ReleaseCase();
}

void CaseList::Activate(CKLVwinDoc* doc) {
  if (IndexOf(doc) >= 0) m_active = doc;
}

CKLVwinDoc* CaseList::GetDocument(int i) const {
  return i >= 0 && i < GetCount() ? m_docs[static_cast<size_t>(i)].get() : nullptr;
}

int CaseList::IndexOf(const CKLVwinDoc* doc) const {
  const auto it = std::find_if(m_docs.begin(), m_docs.end(), [doc](const auto& d) { return d.get() == doc; });
  return it == m_docs.end() ? -1 : static_cast<int>(it - m_docs.begin());
}

void CaseList::ConvertAllUnits(int si) {
  const int rounding = CUnitFilter::IsEnableRoundValue();
  CUnitFilter::EnableRoundValue(1);
  // Set before the conversions, which receive no target unit of their own. Rounding is forced on
  // around them and the caller's setting is put back at the end.
  CUnitFilter::m_bSIUnit = si;
  for (const auto& doc : m_docs) {
    doc->GetCase()->ConvertSiUnit();
    doc->GetArcCase()->ConvertSiUnit();
  }
  CCase::ConvertSiUnitStatic();
  if (theConditionList) theConditionList->ConvertSiUnit();
  ConvertCalcResultsToSI();
  if (m_front) m_front->OnUnitsConverted(si);
  CUnitFilter::EnableRoundValue(rounding);
}

}  // namespace qv
