#pragma once
// The result store: the calculated cases the user keeps for the whole run
// of the program, the results of the calculation sequence in progress, and
// the site's safety-factor flow.  Free functions over three file-scope
// objects; nothing else holds a pointer to them except for the length of
// one call.

#include <memory>
#include <string>

#include "lib/engine/calc_res_array.h"
#include "lib/sitemodel/safty_danmen.h"

class CArchive;
class CCase;
class CConditionList;

// Adds a copy of the calculated case to the pending results; returns the
// array's index (callers may ignore it).
int AddPendingCalcResult(CCase* c, CConditionList* list);
// Adds the pending results to the stored ones; clearPending empties the
// pending array afterwards.
void CommitPendingCalcResults(CConditionList* list, int clearPending);
int GetCalcResultCount();
// The stored result at the index (0 <= index < count).
CCase* GetCalcResult(int index);
// The stored results, to be handed to the planning library for one call.
CCalcResArray* GetCalcResultArray();
// The pending results (the result list reads and empties them).
CCalcResArray* GetPendingCalcResultArray();
// The safety-factor flow data.
CSaftyDanmen* GetSafetyFlow();
// The stored result chosen for printing, or null when none is chosen or the
// index no longer names a result.
CCase* GetCurrentCalcResult();
void SetCurrentCalcResultIndex(int index);
int GetCurrentCalcResultIndex();
// Empties the stored and the pending results and the flow data.
void ClearAllCalcResults();
// Reads or writes the data-file block: the stored results and, from version
// 370, the flow data.  Reading replaces the stored results; a file below
// 370 carries no flow, and reading one empties the flow data rather than
// leaving the previous site's flow in place.  The pending results are not
// touched.  A failed read (qv::ArchiveError) changes nothing.
void SerializeCalcResults(CArchive& ar);
void ConvertCalcResultsToSI();
void RenameCaseInCalcResults(const std::string& oldName, const std::string& newName);
void DeleteCaseFromCalcResults(const std::string& name);
// In every stored result, drops the state entry of the shape (kind, index)
// when its list of that kind is long enough.
void RemoveIndexFromCalcResults(int kind, int index);
void AdjustCalcResultsDatasize(CConditionList* list);

namespace qv {

// The block of SerializeCalcResults on objects of the caller's: the data-file
// reader fills fresh objects and installs them only when the whole file was
// read.  On loading, the flow is emptied for versions below 370.
void SerializeResultBlock(CArchive& ar, CCalcResArray& results, CSaftyDanmen& flow);

// Puts read objects in place of the stored results and the flow data (the
// pending results stay).
void InstallCalcResults(std::unique_ptr<CCalcResArray> results, CSaftyDanmen&& flow);

}  // namespace qv
