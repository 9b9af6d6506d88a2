#pragma once
// CPrnAllInput: the input-data report (print kind 100): the points of every
// terrain line, stratum line and water level of the site, one table per
// shape, independent of any case.

#include "report/base/prn_klv.h"

class CPrnAllInput : public CPrnKLV {
 public:
  CPrnAllInput() { InitUnit(); }

  // The whole report.
  void Print();
  // The point table of one shape (nothing for a shape without points).
  void PrintShapeCoords(int kind, int index);

 private:
  void PrintShapesOfKind(int kind);
  // Starts a table of n rows: a page break when it would pass the limit,
  // else a line gap after an earlier table.
  void PlaceTable(int rows, int limit);
};
