// The Newmark analyses in the list of studies (see newmark_state.h).

#include "lib/planning/newmark/newmark_state.h"

namespace qv::planning {

PlanningStudy NewmarkStudy() {
  PlanningStudy s = StudyWithState<NewmarkState>();
  s.records = {NewmarkArcsRecordKind(), NewmarkSlipRecordKind()};
  return s;
}

}  // namespace qv::planning

const CNewmarkCommon* PrintedNewmark(const CTaisakukou& t) {
  const auto& n = Newmark(t);
  if (n.m_pNewmark) return n.m_pNewmark;
  if (n.m_newmark.HasResult()) return &n.m_newmark;
  if (n.m_newmarkRa.HasResult()) return &n.m_newmarkRa;
  return nullptr;
}
