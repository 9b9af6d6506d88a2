/*
 * Creates, deletes and replaces the global model objects through the raw pointers that own them.
 * Creation and deletion report each object to the lifecycle trace once its step is done; the
 * replacement for a new site reports nothing.
 */
#include "app/core/model_objects.h"

#include "lib/shell/globals.h"
#include "app/core/lifecycle_trace.h"
#include "calc/calc_results.h"
#include "checksheet/moridokou_hantei.h"
#include "input/geology_array.h"
#include "lib/engine/repeat_list.h"
#include "lib/planning/taisakukou.h"
#include "lib/sitemodel/condition_list.h"

namespace qv {

namespace {

// Takes the pointer by reference so that the global itself becomes null; a second call then
// returns early and traces nothing.
template <typename T>
void Delete(T*& p, const char* step) {
  if (!p) return;
  delete p;
  p = nullptr;
  TraceLifecycle(step);
}

}  // namespace

void CreateModelObjects() {
  theConditionList = new CConditionList(true);
  TraceLifecycle("create theConditionList");
  theRepeatList = new CRepeatList;
  TraceLifecycle("create theRepeatList");
  theGeologyArray = new CGeologyArray;
  theGeologyArray->ReadData();
  TraceLifecycle("create theGeologyArray");
  theTaisakukou = new CTaisakukou;
  TraceLifecycle("create theTaisakukou");
  theMoridokouHantei = new CMoridokouHantei;
  TraceLifecycle("create theMoridokouHantei");
}

void DeleteModelObjects() {
  Delete(theConditionList, "delete theConditionList");
  Delete(theRepeatList, "delete theRepeatList");
  Delete(theTaisakukou, "delete theTaisakukou");
  if (theGeologyArray) {
    // The data must be written while the list still exists, so the null test stands here and not
    // only inside Delete.
    theGeologyArray->WriteData();
    Delete(theGeologyArray, "delete theGeologyArray");
  }
  Delete(theMoridokouHantei, "delete theMoridokouHantei");
}

void RecreateSiteModelObjects() {
  delete theConditionList;
  theConditionList = new CConditionList(true);
  delete theRepeatList;
  theRepeatList = new CRepeatList;
  delete theTaisakukou;
  theTaisakukou = new CTaisakukou;
  delete theMoridokouHantei;
  theMoridokouHantei = new CMoridokouHantei;
  // Results calculated for the old site would otherwise outlive the conditions they came from.
  ClearAllCalcResults();
}

}  // namespace qv
