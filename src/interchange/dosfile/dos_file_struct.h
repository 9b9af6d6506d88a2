#pragma once
// CDosfileStruct: one case's active lines as the x-sorted point records of
// the MS-DOS edition's file: terrain, the upper boundary of the chosen
// lower stratum, the water level and the slip surface share one column of
// x values (millimetres), one record per distinct x.

#include <cstdint>
#include <vector>

#include "interchange/dosfile/dos_records.h"

class CCase;
class CConditionList;
class CDPoint;

namespace qv::dos {

// The strength code of a slip-surface section's method for the file, and
// the method a code reads as (codes outside 0 to 4 are refused by the reader).
std::int16_t StrengthCodeOfMethod(int method);
int MethodOfStrengthCode(int code);

class CDosfileStruct {
 public:
  enum Column : int { kStratum = 1, kWater = 2, kSlip = 3 };

  CDosfileStruct() = default;
  virtual ~CDosfileStruct() = default;

  // The records of the case's active terrain, the upper boundary of the
  // polygon of that terrain bound to stratum property lowerProp (-1 none),
  // its active water level and slip surface.  A case without an active
  // terrain (or an input-screen case) gives no records and is marked empty.
  void Build(const CConditionList* list, const CCase* c, int lowerProp);
  // Puts the point into the column (1 stratum, 2 water, 3 slip with its
  // kind and code); returns the index of the record that holds it.
  int MergePoint(const CDPoint& p, int column, int kind = 0, int code = 0);
  // Copies the records in order into the buffer; returns their count.
  int CopyToRecords(std::vector<PointRecord>* buffer) const;
  void Clear();

  bool IsEmptyCase() const { return m_empty; }
  int GetSize() const { return static_cast<int>(m_records.size()); }
  const std::vector<PointRecord>& Records() const { return m_records; }

 private:
  std::vector<PointRecord> m_records;
  const CConditionList* m_list = nullptr;
  const CCase* m_case = nullptr;
  int m_lowerProp = -1;
  bool m_empty = false;
};

}  // namespace qv::dos
