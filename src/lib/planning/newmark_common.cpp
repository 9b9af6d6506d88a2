/*
 * Drops the analysis results and points the state at its working objects.
 */
#include "lib/planning/newmark_common.h"

#include "lib/sitemodel/case.h"

void CNewmarkCommon::ClearCurrentResult(int) {
  m_bResult = 0;
  m_strCaseName.clear();
}

void CNewmarkCommon::SetData(void* view, CConditionList* list, CCase* c, CRepeatList* repeats, CArcCase* arc) {
  m_pView = view;
  m_pList = list;
  m_pCase = c;
  m_pRepeats = repeats;
  m_pArcCase = arc;
  // Held results keep their own case's name, which IsNewmarkCaseChange compares.
  if (c && !m_bResult) m_strCaseName = c->GetCaseName();
}
