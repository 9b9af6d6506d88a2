// The slope-face bar: faces and berms appended to the editable terrain.

#include "input/slope_face_logic.h"

#include <cmath>

#include "lib/shell/dialog_ids.h"
#include "lib/shell/prompts.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"

namespace qv {

namespace {
// A crossing this close to the start is the start itself (the face leaves
// the terrain line it starts on).
bool SamePoint(const CDPoint& a, const CDPoint& b) {
  return std::fabs(a.x - b.x) <= 1e-7 && std::fabs(a.y - b.y) <= 1e-7;
}
}  // namespace

std::string SlopeFaceLogic::CrossQuestion(const std::string& terrainName) {
  return "”" + terrainName + "”に到達しました。交点座標を採用しますか？";
}

void SlopeFaceLogic::UpdateStartPoint() {
  CConditionList* site = host_.site ? host_.site() : nullptr;
  if (!site || site->GetEditableType() != kKindTopograph) return;
  const CShape* terrain = site->GetEditableShape(kKindTopograph);
  const int k = site->GetEditablePointId();
  CDPoint current;
  if (terrain && k >= 1 && k <= terrain->GetSize()) current = terrain->Points()[k - 1];
  if (current.IsValidPoint()) {
    startX = current.x;
    startY = current.y;
    startFree_ = false;
  } else {
    startX = startY = kNoValue;
    startFree_ = true;
  }
  Show();
}

bool SlopeFaceLogic::AddSlopeFace() {
  if (!isvalids(startX) || !isvalids(startY) || !isvalids(height) || !isvalids(gradient)) return false;
  return AddFrom(CDPoint(startX + height * gradient, startY + height));
}

bool SlopeFaceLogic::AddBerm() {
  if (!isvalids(startX) || !isvalids(startY) || !isvalids(bermWidth) || !isvalids(bermFall)) return false;
  // A berm to the left falls the same way as one to the right.
  const double fall = bermWidth < 0 ? -bermFall : bermFall;
  return AddFrom(CDPoint(startX + bermWidth, startY + bermWidth * fall / 100.0));
}

void SlopeFaceLogic::Send(const CDPoint& p) {
  if (host_.addPoint) host_.addPoint(p);
  if (host_.redrawIfAuto) host_.redrawIfAuto();
}

bool SlopeFaceLogic::AddFrom(const CDPoint& computed) {
  const CDPoint start(startX, startY);
  if (startFree_) Send(start);
  CDPoint end = computed;
  Send(end);
  CConditionList* site = host_.site ? host_.site() : nullptr;
  CCase* kase = host_.activeCase ? host_.activeCase() : case_;
  if (!site || !kase) return true;  // no visible terrains to test
  const int count = site->GetShapeSize(kKindTopograph);
  for (int i = 0; i < count; ++i) {
    if (!kase->IsVisible(kKindTopograph, i)) continue;
    const CShape* t = site->GetShape(kKindTopograph, i);
    CDPoint cross;
    if (!t || !t->GetCrossPoint(start, end, &cross, 0.0) || SamePoint(cross, start)) continue;
    if (PromptYesNo(CrossQuestion(t->GetName())) != IDYES) continue;
    end = cross;
    // The face ends at the crossing: the point just added is replaced in
    // place.  Deleting it and adding the crossing again would, in the
    // middle of a terrain, let the new point overwrite the terrain's next
    // point as well.
    const int added = site->GetEditablePointId() - 1;
    if (added >= 0) site->SetEditablePointId(added);
    Send(end);
  }
  return true;
}

void SlopeFaceLogic::TakeBack() {
  CConditionList* site = host_.site ? host_.site() : nullptr;
  if (!site) return;
  const int k = site->GetEditablePointId();
  if (host_.deleteEditPoint) host_.deleteEditPoint();
  if (k > 0) site->SetEditablePointId(k - 1);
  UpdateStartPoint();
}

}  // namespace qv
