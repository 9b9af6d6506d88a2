#pragma once
// The result list of the stored calculation results: what it shows, how it
// brings the stored results up to date with the site when it opens, its
// deletions, and the twelve print switches the stability report reads.

#include <array>
#include <string>
#include <vector>

class CCase;
class CConditionList;

// Print switch n (0 to 11) of the stability-calculation report; 0 for any
// other n.  The switches keep the user's last choice for the whole run.
int GetResultPrintSwitch(int n);

namespace qv {

inline constexpr int kResultPrintSwitchCount = 12;
using PrintSwitches = std::array<int, kResultPrintSwitchCount>;

void SetResultPrintSwitch(int n, int value);
PrintSwitches GetResultPrintSwitches();
void SetResultPrintSwitches(const PrintSwitches& s);
// The values the program starts with (the page-number flag off too).
void ResetResultPrintSwitches();

// Check box and caption of each switch, in switch order.
struct PrintSwitchItem {
  int id;
  const char* caption;
};
const std::array<PrintSwitchItem, kResultPrintSwitchCount>& ResultPrintSwitchItems();

// The message to show before printing, or "" when at least one item of the
// report (switches 0 to 10; the case-name switch does not count) is chosen.
std::string CheckPrintItems(const PrintSwitches& s);

// A stored result that could not be recalculated and was taken out.
struct DroppedResult {
  std::string caseName;
  std::string method;
  std::string reason;
};

// Removes the pending back-analysis results without a C-φ record, then
// recalculates every stored result that was not just calculated and takes
// out those that can no longer be calculated; returns what was taken out,
// in list order.
std::vector<DroppedResult> RefreshStoredResults(CConditionList* list);
// The message that tells the user which results went and why ("" for none).
std::string DroppedResultsMessage(const std::vector<DroppedResult>& dropped);

// One row of the list: columns 1 to 9 (C-φ number, case, method, normal
// Fs, p.Fs, Pr, seismic Fs, p.Fs, Pr).
struct ResultRow {
  std::array<std::string, 9> cells;
  std::array<bool, 9> centred{};
  bool latest = false;  // just calculated: shown in blue
};

// Headers of columns 4 to 9 for the units in force.
std::array<std::string, 6> ResultColumnHeaders();
// A value cell: "Error!" without a value, else rounded and formatted for
// the quantity kind.
std::string ResultValueText(double v, int kind);
// The rows of the stored results; with markLatest the stored counterparts
// of the pending results are marked.
std::vector<ResultRow> BuildResultRows(CConditionList* list, bool markLatest);

// What the list does when it opens and on its deletions.
class ResultListSession {
 public:
  // Refreshes and commits the results, builds the rows (marking the latest
  // unless listOnly) and empties the pending results.
  void Open(CConditionList* list, bool listOnly);
  const std::vector<ResultRow>& Rows() const { return m_rows; }
  const std::vector<DroppedResult>& Dropped() const { return m_dropped; }
  bool HasResults() const { return !m_rows.empty(); }
  // Opening took results of a calculation into the store: the site's data
  // file no longer holds what the store does.
  bool CommittedNewResults() const { return m_committed; }
  // Deletes the result of row (1-based); false when row names none.
  bool DeleteRow(int row);
  // Deletes every result and the flow data, and the C-φ records when asked.
  void DeleteAll(bool withCPhiRecords);
  void Refill();

 private:
  CConditionList* m_list = nullptr;
  std::vector<ResultRow> m_rows;
  std::vector<DroppedResult> m_dropped;
  bool m_committed = false;
};

}  // namespace qv
