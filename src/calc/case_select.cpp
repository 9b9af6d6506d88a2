/*
 * Keeps one list in which the own cases come first and the cases found only in the record follow,
 * with the index of the last own case as the border. SetData fills the list, Rows derives its
 * flags from the border, and Apply shrinks the list to the ticked own cases. Ticks are matched to
 * rows by position, so they must belong to the list as it stands.
 */
#include "calc/case_select.h"

#include "lib/sitemodel/cfai.h"
#include "lib/sitemodel/unit_filter.h"

namespace qv {

int CaseSelection::FindCaseByName(const CCaseArray* cases, const CCase* c) {
  for (int i = 0; cases && c && i < cases->GetSize(); ++i)
    if (cases->GetCase(i)->GetCaseName() == c->GetCaseName()) return i;
  return -1;
}

void CaseSelection::SetData(const CCaseArray* cases, SCF* record, CConditionList* list) {
  m_list.RemoveAll();
  m_record = record;
  m_conditions = list;
  for (int i = 0; cases && i < cases->GetSize(); ++i)
    if (cases->GetCase(i)->IsIncludeRev(list)) m_list.Add(cases->GetCase(i));
  // Taken before the record's cases are appended; it is -1 when no own case was accepted, and then
  // every row is foreign.
  m_lastOwn = m_list.GetSize() - 1;
  if (!record) return;
  for (int i = 0; i < record->m_cases.GetSize(); ++i) {
    CCase* rc = record->m_cases.GetCase(i);
    // The lookup runs on the growing list, so a name already present, from either source, is not
    // added twice.
    if (FindCaseByName(&m_list, rc) < 0) m_list.Add(rc);
  }
}

std::vector<CaseSelection::Row> CaseSelection::Rows() const {
  std::vector<Row> rows;
  for (int i = 0; i < m_list.GetSize(); ++i) {
    Row r;
    r.name = m_list.GetCase(i)->GetCaseName();
    r.foreign = i > m_lastOwn;
    r.inRecord = m_record && FindCaseByName(&m_record->m_cases, m_list.GetCase(i)) >= 0;
    r.calculate = r.inRecord && !r.foreign;
    rows.push_back(r);
  }
  return rows;
}

std::string CaseSelection::NumberText() const {
  return "C,φ番号[" + std::to_string(m_record ? m_record->m_nID : 0) + "] : ";
}

std::string CaseSelection::CText() const {
  const double c = m_record ? m_record->m_dC : kNoValue;
  return "C = " +
         CUnitFilter::ValidValStr(CUnitFilter::RoundUnit(c, quantity::kCohesion), quantity::kCohesion);
}

std::string CaseSelection::PhiText() const {
  const double f = m_record ? m_record->m_dPhi : kNoValue;
  return "φ= " + CUnitFilter::ValidValStr(CUnitFilter::RoundUnit(f, quantity::kFrictionAngle),
                                          quantity::kFrictionAngle);
}

void CaseSelection::Apply(const std::vector<bool>& calculate) {
  CCaseArray kept;
  for (int i = 0; i < m_list.GetSize(); ++i) {
    // A tick vector shorter than the list leaves the remaining rows unticked.
    const bool ticked = i < static_cast<int>(calculate.size()) && calculate[static_cast<std::size_t>(i)];
    if (i > m_lastOwn || !ticked) continue;
    CCase* c = m_list.GetCase(i);
    if (m_record) {
      c->SetCFID(m_record->m_nID);
      c->m_dStrengthC = m_record->m_dC;
      c->m_dStrengthPhi = m_record->m_dPhi;
    }
    kept.Add(c);
  }
  m_list = std::move(kept);
  // Only own cases are left, so the border moves to the new end.
  m_lastOwn = m_list.GetSize() - 1;
}

}  // namespace qv
