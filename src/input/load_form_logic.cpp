// The load page: the editable load's name, q and action range.

#include "input/load_form_logic.h"

#include "lib/shell/prompts.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/unit_filter.h"

namespace qv {

namespace {
// Two undefined values count as equal, so a field that was empty and stays empty does not mark the
// data modified.
bool SameValue(double a, double b) { return a == b || (!isvalids(a) && !isvalids(b)); }
}  // namespace

// Looked up again at each call, so no load pointer is kept between calls; null without a site or
// an editable load.
CSpOverLoad* LoadFormLogic::Load() const {
  CConditionList* site = host_.Site();
  return site ? dynamic_cast<CSpOverLoad*>(site->GetEditableShape(kKindOverLoad)) : nullptr;
}

int LoadFormLogic::LoadDecimals() const { return CUnitFilter::ValidDigit(kLoadQuantity); }

int LoadFormLogic::AddPoint(const CDPoint& p) {
  if (!Load()) return 0;
  if (nextPick_ == 1) xFrom = p.x;
  else xTo = p.x;
  nextPick_ = nextPick_ == 1 ? 0 : 1;
  Show();
  Apply();
  return 0;
}

// Takes the fields from the editable load, whatever index is passed, and drops a name edit not yet
// committed.
void LoadFormLogic::ReloadGrid(int /*index*/) {
  if (const CSpOverLoad* load = Load()) {
    name = load->GetName();
    xFrom = load->m_dXStart;
    xTo = load->m_dXEnd;
    q = load->m_dLoad;
  } else {
    name.clear();
    xFrom = xTo = q = kNoValue;
  }
  nameChanged_ = false;
  Show();
}

void LoadFormLogic::SetShapeName(const std::string& n, int /*kind*/, int index) {
  name = n;
  nameChanged_ = false;
  if (index != -1) index_ = index;
  Show();
}

void LoadFormLogic::EnableInput(bool enable) {
  enabled_ = enable;
  if (onEnable) onEnable(enable);
}

// Typing a range end also aims the next pick at that same end: after X to is typed, one pick
// overwrites X to and the following one X from.
void LoadFormLogic::FieldEdited(int field, double value) {
  switch (field) {
    case 0:
      xFrom = value;
      nextPick_ = 1;
      break;
    case 1:
      xTo = value;
      nextPick_ = 0;
      break;
    case 2: q = value; break;
    default: return;
  }
  Apply();
}

// The length is zeroed first, so Length() gives 0 when there is no load or no terrain to lay it
// on.
void LoadFormLogic::Apply() {
  length_ = 0.0;
  CSpOverLoad* load = Load();
  if (!load) return;
  // Must be worked out before the assignments below, which make the load equal to the fields.
  const bool changed = load->GetName() != name || !SameValue(load->m_dXStart, xFrom) ||
                       !SameValue(load->m_dXEnd, xTo) || !SameValue(load->m_dLoad, q);
  if (!name.empty()) load->SetName(name);
  load->m_dXStart = xFrom;
  load->m_dXEnd = xTo;
  load->m_dLoad = q;
  // On a calculation case the load lies on that case's active terrain;
  // on the input screen on the terrain being edited.
  CConditionList* site = host_.Site();
  const CShape* terrain = host_.Case() == ActiveCaseState::NormalCase
                              ? (host_.activeCaseTerrain ? host_.activeCaseTerrain() : nullptr)
                              : site->GetEditableShape(kKindTopograph);
  if (terrain) {
    load->SetDrawingData(terrain, 0.0);
    length_ = load->GetTotalLenght();
  }
  host_.RedrawIfAuto();
  if (changed) host_.SetModified();
}

void LoadFormLogic::NameEdited(const std::string& text) {
  if (text == name && !nameChanged_) return;
  name = text;
  nameChanged_ = true;
}

void LoadFormLogic::CommitName() {
  CConditionList* site = host_.Site();
  CSpOverLoad* load = Load();
  if (!site || !load || !nameChanged_) return;
  // The edit stays pending after this message, so the next commit asks again until a name is
  // typed.
  if (name.empty()) {
    PromptInfo("荷重名を入力してください");
    return;
  }
  load->SetName(name);
  site->CorrectShapeName(load);
  // CorrectShapeName may have altered the name, so the field takes it back from the load before it
  // is shown.
  name = load->GetName();
  Show();
  host_.ShapeRenamed(kKindOverLoad, index_);
  nameChanged_ = false;
  host_.SetModified();
}

void LoadFormLogic::SetUnitLabels(bool siUnits) {
  caption_ = siUnits ? "(kN/m{^2})" : "(tf/m{^2})";
  ReloadGrid(index_);
}

}  // namespace qv
