#pragma once
// The safety-factor flow dialogs without their windows: linking the
// flow's steps to stored results, the rows of the step grid and of the
// pick list of stored results, and storing what the flow dialog edits.

#include <array>
#include <string>
#include <vector>

class CCalcResArray;
class CCase;
class CConditionList;
class CSaftyDanmen;

namespace qv {

// Clears every step's link, then links each step to the first stored
// result with the step's case name, calculation type and C-φ number.
void LinkFlowSteps(CSaftyDanmen& flow, const CCalcResArray& results, const CConditionList* list);

// The values of a stored result as the grids show them: C-φ number, case
// name, normal and seismic Fs, normal and seismic required force ("---   "
// where there is none).
struct FlowResultCells {
  std::string cf, name, fs, fsE, pr, prE;
};
FlowResultCells FlowCells(const CCase& result, const CConditionList* list);

// Step grid: columns 2-8 of each step's row (C-φ number, case name,
// comment, Fs, seismic Fs, Pr, seismic Pr); an unlinked step is empty.
using FlowStepRow = std::array<std::string, 7>;
std::vector<FlowStepRow> FlowStepRows(const CSaftyDanmen& flow, const CConditionList* list);

// Pick list: columns 1-6 of each stored result's row (C-φ number, case
// name, Fs, seismic Fs, Pr, seismic Pr).
using FlowPickRow = std::array<std::string, 6>;
std::vector<FlowPickRow> FlowPickRows(const CCalcResArray& results, const CConditionList* list);

// A count edit change or OK: the step count (0-9) and the comments of the
// rows (missing ones empty).
void StoreFlowSteps(CSaftyDanmen& flow, int count, const std::vector<std::string>& comments);

}  // namespace qv
