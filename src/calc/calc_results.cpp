/*
 * Keeps calculated cases in two arrays: new results gather in the pending one and join the stored
 * ones on commit. The safety-factor flow lies beside them and is saved in the same block. Loading
 * fills fresh objects and puts them in place last, so a read that throws leaves the old data
 * standing. The result chosen for printing is a bare index, checked against the count at each
 * lookup.
 */
#include "calc/calc_results.h"

#include <memory>

#include "lib/base/archive.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/doc_version.h"

namespace {

// Held through a pointer so that a data file read into a fresh array can be
// put in place whole.
std::unique_ptr<CCalcResArray> s_calcResults = std::make_unique<CCalcResArray>();
CCalcResArray s_pendingCalcResults;
CSaftyDanmen s_safetyFlow;
int s_currentCalcResult = -1;

// The flow data is part of the block from this version on.
constexpr int kFlowVersion = 370;

}  // namespace

int AddPendingCalcResult(CCase* c, CConditionList* list) { return s_pendingCalcResults.Add(c, list); }

void CommitPendingCalcResults(CConditionList* list, int clearPending) {
  s_calcResults->Add(&s_pendingCalcResults, list);
  if (clearPending) s_pendingCalcResults.DeleteAll();
}

int GetCalcResultCount() { return s_calcResults->GetSize(); }
CCase* GetCalcResult(int index) { return s_calcResults->GetAt(index); }
// Fetch this anew for each use: loading a file replaces the array, and an older pointer would then
// dangle.
CCalcResArray* GetCalcResultArray() { return s_calcResults.get(); }
CCalcResArray* GetPendingCalcResultArray() { return &s_pendingCalcResults; }
CSaftyDanmen* GetSafetyFlow() { return &s_safetyFlow; }

CCase* GetCurrentCalcResult() {
  if (s_currentCalcResult < 0 || s_currentCalcResult >= s_calcResults->GetSize()) return nullptr;
  return s_calcResults->GetAt(s_currentCalcResult);
}

void SetCurrentCalcResultIndex(int index) { s_currentCalcResult = index; }
int GetCurrentCalcResultIndex() { return s_currentCalcResult; }

// The chosen index is not reset, but with no results left GetCurrentCalcResult returns null.
void ClearAllCalcResults() {
  s_calcResults->DeleteAll();
  s_pendingCalcResults.DeleteAll();
  s_safetyFlow.RemoveAll();
}

void SerializeCalcResults(CArchive& ar) {
  if (ar.IsStoring()) {
    qv::SerializeResultBlock(ar, *s_calcResults, s_safetyFlow);
    return;
  }
  auto results = std::make_unique<CCalcResArray>();
  CSaftyDanmen flow;
  qv::SerializeResultBlock(ar, *results, flow);
  qv::InstallCalcResults(std::move(results), std::move(flow));
}

void ConvertCalcResultsToSI() { s_calcResults->ConvertSiUnit(); }

void RenameCaseInCalcResults(const std::string& oldName, const std::string& newName) {
  s_calcResults->ChangeCasename(oldName, newName);
}

void DeleteCaseFromCalcResults(const std::string& name) { s_calcResults->DeleteCase(name); }

void RemoveIndexFromCalcResults(int kind, int index) {
  for (int i = 0; i < s_calcResults->GetSize(); ++i) {
    CCase* c = s_calcResults->GetAt(i);
    // The list must be longer than the index: with three entries, 2 is removed and 3 is ignored.
    if (index >= 0 && c->GetStateSize(kind) > index) c->RemoveShapeState(kind, index);
  }
}

void AdjustCalcResultsDatasize(CConditionList* list) {
  for (int i = 0; i < s_calcResults->GetSize(); ++i) s_calcResults->GetAt(i)->AdjustDatasize(list);
}

namespace qv {

void SerializeResultBlock(CArchive& ar, CCalcResArray& results, CSaftyDanmen& flow) {
  results.Serialize(ar);
  // The same test governs writing, so a block stored at version 369 leaves the flow out and keeps
  // it in memory.
  if (QklvGetDocVer() >= kFlowVersion) {
    flow.Serialize(ar);
  } else if (ar.IsLoading()) {
    flow.RemoveAll();
  }
}

void InstallCalcResults(std::unique_ptr<CCalcResArray> results, CSaftyDanmen&& flow) {
  // A null array keeps the stored results, while the flow is replaced either way.
  if (results) s_calcResults = std::move(results);
  s_safetyFlow = std::move(flow);
}

}  // namespace qv
