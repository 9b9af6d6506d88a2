/*
 * Keeps one case together with its CArcCase and CTansuiArc, either newly made or taken over from a
 * record, and passes title changes to a listener. Both constructors leave all three parts
 * non-null, and the other methods use m_pCase without checking it.
 */
#include "app/core/klvwin_doc.h"

#include "app/core/data_file.h"
#include "lib/shell/globals.h"
#include "calc/calc_results.h"
#include "lib/engine/arc_case.h"
#include "lib/planning/taisakukou.h"
#include "lib/planning/impounded_water/tansui_arc.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"

CKLVwinDoc::CKLVwinDoc(std::string name, bool inputScreen)
    : m_pCase(std::make_unique<CCase>()),
      m_pArcCase(std::make_unique<CArcCase>()),
      m_pTansuiArc(std::make_unique<CTansuiArc>()) {
  m_pCase->Init(theConditionList);
  m_pArcCase->Init(theRepeatList);
  m_pCase->SetCaseName(name);
  if (inputScreen) SetInputScreen(1);
  // Moved from last, because SetCaseName above still needs the name.
  m_title = std::move(name);
}

CKLVwinDoc::CKLVwinDoc(qv::CaseRecord&& record)
    : m_pCase(std::move(record.kase)),
      m_pArcCase(std::move(record.arc)),
      m_pTansuiArc(std::move(record.tansui)) {
  // Only a missing part is created and initialized; parts that came with the record are kept as
  // they are.
  if (!m_pCase) {
    m_pCase = std::make_unique<CCase>();
    m_pCase->Init(theConditionList);
  }
  if (!m_pArcCase) {
    m_pArcCase = std::make_unique<CArcCase>();
    m_pArcCase->Init(theRepeatList);
  }
  if (!m_pTansuiArc) m_pTansuiArc = std::make_unique<CTansuiArc>();
  // The plain name, without the "*" mark, which only UpdateTitle adds.
  m_title = m_pCase->GetCaseName();
}

CKLVwinDoc::~CKLVwinDoc() = default;

void CKLVwinDoc::SetTitle(const std::string& title) {
  m_title = title;
  if (m_titleListener) m_titleListener(m_title);
}

void CKLVwinDoc::UpdateTitle(const std::string& name) {
  if (!IsInputScreen() && m_pCase->IsRepeatCaseSetting() == 1) {
    SetTitle("*" + name);
  } else {
    SetTitle(name);
  }
}

bool CKLVwinDoc::IsInputScreen() const { return m_pCase->m_nInputScreen == 1; }

void CKLVwinDoc::SetInputScreen(int flag) {
  m_pCase->m_nInputScreen = flag;
  if (flag == 1) {
    // Runs for flag 1 only. Another flag does not make the shapes active again.
    for (int kind = 0; kind < kShapeKindCount; ++kind) m_pCase->SetInActiveAll(kind);
  }
}

int CKLVwinDoc::IsRepeatCaseSetting() const { return m_pCase->IsRepeatCaseSetting(); }

int CKLVwinDoc::IsUseTaisaku() const { return theTaisakukou && theTaisakukou->IsUseTaisaku() ? 1 : 0; }

void CKLVwinDoc::ReleaseCase() {
  if (m_bReleased) return;
  // Set before the removals, so a second call cannot delete another case that has since taken the
  // same name.
  m_bReleased = true;
  const std::string name = m_pCase->GetCaseName();
  if (theConditionList) theConditionList->DeleteCase(name);
  DeleteCaseFromCalcResults(name);
}
