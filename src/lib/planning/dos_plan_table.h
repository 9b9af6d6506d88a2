#pragma once
// CDosPlanTable: the five-entry planning table of the countermeasure object
// that the MS-DOS edition's deluxe file carries in its general record.  The
// table only moves values between that file and the object; what the
// entries mean belongs to the countermeasure designs.

#include <array>

#include "lib/base/sentinel.h"

struct CDosPlanEntry {
  double first = qv::kNoValue;  // metres; no value: not given
  int firstCode = 0;
  double second = 0.0;  // metres
  int secondCode = 0;
  double third = 0.0;  // metres
  int setting = 50;    // whole-number setting
  friend bool operator==(const CDosPlanEntry&, const CDosPlanEntry&) = default;
};

struct CDosPlanTable {
  static constexpr int kEntries = 5;
  std::array<CDosPlanEntry, kEntries> entries{};
  friend bool operator==(const CDosPlanTable&, const CDosPlanTable&) = default;
};
