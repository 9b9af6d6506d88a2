/*
 * Binds the Newmark state to the objects it works on and drops its results. While results are
 * held, SetData keeps the old case name, so that IsNewmarkCaseChange can still tell that they
 * belong to another case.
 */
#include "lib/planning/newmark/newmark_common.h"

#include "lib/engine/arc_case.h"
#include "lib/sitemodel/case.h"

void CNewmarkCommon::ClearCurrentResult(int) {
  m_bResult = 0;
  m_strCaseName.clear();
  ClearResults();
}

const qv::engine::newmark::NewmarkArc* CNewmarkCommon::GetCurrentSelectRes(int& index) const {
  index = -1;
  if (!m_pArcCase) return nullptr;
  const auto* a = m_pArcCase->m_newmarkArcs.Selected();
  if (a) index = m_pArcCase->m_newmarkArcs.selected;
  return a;
}

void CNewmarkCommon::SetData(void* view, CConditionList* list, CCase* c, CRepeatList* repeats,
                             CArcCase* arc) {
  m_pView = view;
  m_pList = list;
  m_pCase = c;
  m_pRepeats = repeats;
  m_pArcCase = arc;
  m_nKind = arc ? kArcsKind : kSlipKind;
  if (c && !m_bResult) m_strCaseName = c->GetCaseName();
}
