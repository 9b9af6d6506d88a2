// The construction-stage checks in the list of studies (see
// construction_state.h).

#include "lib/planning/construction/construction_state.h"

namespace qv::planning {

namespace {

// The projects show their current stage and the anchors installed so far.
void DrawConstruction(CTaisakukou& t, qv::DC* dc, ViewInf* vi) {
  if (const CProjectLineData* p = ProjectInForce(t)) DrawProjectStage(*p, dc, vi);
  if (const CAnchorData* a = AnchorsInForce(t))
    DrawAnchorWorks(*a, dc, vi, t.GetMode() == CTaisakukou::kAnchorStage);
}

// The anchor checks stay set while their window stays open beside the view.
bool KeptWhileOpen(const CTaisakukou& t) { return t.IsUseTaisaku(); }

}  // namespace

PlanningStudy ConstructionStudy() {
  PlanningStudy s = StudyWithState<ConstructionState>();
  s.records = {StudyRecordKind(CTaisakukou::kAnchorStage, &ConstructionState::m_anchor),
               CutProjectRecordKind(), FillProjectRecordKind(), CutAnchorRecordKind()};
  s.modes = {
      {.mode = CTaisakukou::kCutStage, .draw = DrawConstruction},
      {.mode = CTaisakukou::kFillStage, .draw = DrawConstruction},
      {.mode = CTaisakukou::kAnchorStage,
       .form = MakeAnchorForm,
       .draw = DrawConstruction,
       .keepsMode = KeptWhileOpen},
      {.mode = CTaisakukou::kCutAnchorStage,
       .form = MakeCutAnchorForm,
       .draw = DrawConstruction,
       .keepsMode = KeptWhileOpen},
  };
  return s;
}

}  // namespace qv::planning

CProjectLineData* ProjectInForce(const CTaisakukou& t) {
  const auto& c = Construction(t);
  switch (t.GetMode()) {
    case CTaisakukou::kCutStage: return c.m_pProjectKirido.get();
    case CTaisakukou::kFillStage: return c.m_pProjectMorido.get();
    case CTaisakukou::kCutAnchorStage: return c.m_pCutAnchor ? &c.m_pCutAnchor->m_project : nullptr;
    default: return nullptr;
  }
}

CAnchorData* AnchorsInForce(const CTaisakukou& t) {
  const auto& c = Construction(t);
  if (t.GetMode() == CTaisakukou::kAnchorStage) return const_cast<CAnchorData*>(&c.m_anchor);
  return t.GetMode() == CTaisakukou::kCutAnchorStage && c.m_pCutAnchor ? &c.m_pCutAnchor->m_anchor : nullptr;
}
