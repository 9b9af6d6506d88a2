#pragma once
// CPrnAllInput: the input-data report (print kind 100): the points of every
// terrain line, stratum line, slip surface and water level of the site, one
// table per shape, then every load, boring and stratum property; independent
// of any case.  The report's line counter paces every table: a head counts
// two lines, a row one.

#include <functional>
#include <string>

#include "report/base/prn_klv.h"

class CDPoint;
class CShape;

class CPrnAllInput : public CPrnKLV {
 public:
  CPrnAllInput() { InitUnit(); }

  // The whole report.
  void Print();
  // The point table of one shape (nothing for a shape without points).
  void PrintShapeCoords(int kind, int index);
  void PrintSlideFaces();
  void PrintLoads();
  void PrintBorings();
  void PrintStrata();

 private:
  void PrintShapesOfKind(int kind);
  // Starts a table of n rows: a page break when it would pass the limit,
  // else a line gap after an earlier table.
  void PlaceTable(int rows, int limit);
  // The points of a shape in up to maxColumns columns of slotsPerColumn
  // slots (column c from slot c × slotsPerColumn + 1), filled by fill(first
  // slot, point index); blocks: caption "0", then head, row and end per
  // column count.
  void PrintPointTable(const std::string& file, const CShape& shape, int maxColumns, int slotsPerColumn,
                       const std::function<void(int, int)>& fill);
  // Slots slot to slot + 2: number j + 1, X and Y of point j.
  void SetPointCells(int slot, int j, const CDPoint& p);
  // The table's end block, a new page, its head block(s) again; counter + 2.
  void BreakTable(const std::string& file, const std::string& end, const std::string& heads);
};
