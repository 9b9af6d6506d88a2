#include "app/core/case_list.h"

#include "app/core/app_info.h"
#include "app/core/globals.h"
#include "app/core/model_objects.h"
#include "lib/shell/dialog_ids.h"
#include "lib/shell/globals.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"

namespace qv {

CaseList::CaseList() = default;

CaseList::~CaseList() { CloseAll(); }

void CaseList::CloseAll() {
  for (auto& doc : m_docs) doc->ReleaseCase();
  m_docs.clear();
}

void CaseList::ResetSite() {
  CloseAll();
  RecreateSiteModelObjects();
  OpenCase(std::make_unique<CKLVwinDoc>(kInputScreenName, true), false);
  theDataPath.clear();
  SetDataModified(0);
}

CCase* CaseList::OpenCase(std::unique_ptr<CKLVwinDoc> doc, bool) {
  if (!doc) return nullptr;
  m_docs.push_back(std::move(doc));
  return m_docs.back()->GetCase();
}

CCase* CaseList::GetActiveCase() const {
  return m_docs.empty() ? nullptr : m_docs.back()->GetCase();
}

CKLVwinDoc* CaseList::GetDocument(int i) const {
  return i >= 0 && i < GetCount() ? m_docs[static_cast<size_t>(i)].get() : nullptr;
}

int CaseList::SaveModifiedPrompt() { return IDNO; }

void CaseList::EndProgram() {
  m_endRequested = true;
  if (m_onEnd) m_onEnd();
}

}  // namespace qv
