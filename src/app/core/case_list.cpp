#include "app/core/case_list.h"

#include "app/core/app_info.h"
#include "app/core/globals.h"
#include "calc/calc_results.h"
#include "checksheet/moridokou_hantei.h"
#include "lib/engine/repeat_list.h"
#include "lib/planning/taisakukou.h"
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
  m_active = -1;
}

void CaseList::ResetSite() {
  CloseAll();
  delete theConditionList;
  theConditionList = new CConditionList(true);
  delete theRepeatList;
  theRepeatList = new CRepeatList;
  delete theTaisakukou;
  theTaisakukou = new CTaisakukou;
  delete theMoridokouHantei;
  theMoridokouHantei = new CMoridokouHantei;
  ClearAllCalcResults();
  OpenCase(std::make_unique<CKLVwinDoc>(kInputScreenName, true), false);
  theDataPath.clear();
  SetDataModified(0);
}

CCase* CaseList::OpenCase(std::unique_ptr<CKLVwinDoc> doc, bool) {
  if (!doc) return nullptr;
  m_docs.push_back(std::move(doc));
  m_active = static_cast<int>(m_docs.size()) - 1;
  return m_docs.back()->GetCase();
}

CCase* CaseList::GetActiveCase() const {
  return m_active >= 0 ? m_docs[static_cast<size_t>(m_active)]->GetCase() : nullptr;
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
