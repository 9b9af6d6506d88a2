#pragma once
// CPrnAutoTansuiEnko: the report of the impounded-water calculation over
// repeated arcs (the list of water levels).  It belongs to the planning
// reports, which are not built yet: for now it lays nothing, so the print
// driver's kind-11 path that reaches it prints an empty job rather than
// another report in its place.

#include "report/base/prn_klv.h"

class CTansuiArc;

class CPrnAutoTansuiEnko : public CPrnKLV {
 public:
  void SetTansuiArc(CTansuiArc* arc) { m_pTansuiArc = arc; }
  // Lays nothing yet.
  void PrintAll() {}

  CTansuiArc* m_pTansuiArc = nullptr;
};
