#pragma once
// The construction-stage reports of the cut (print kind 12, mode 10) and
// the fill (kind 13, mode 11) projects: a condition page (method, planned
// Fs, terrains, water level, slip surface, elevations) and a stage table
// (check elevation, Fs, required restraint force, volume, OK/OUT), from the
// countermeasure object's project.

#include "report/base/prn_klv.h"

class CCase;
class CProjectLineData;

// Writes the name of the case's active shape of the kind into the slot; a
// case without the shape keeps the slot as it was (the water level, kind 2,
// says "(水位なし)").  Both construction-stage reports print their shapes so.
void SetProjectShapeItem(CPrnKLV& r, int slot, const CCase* c, int kind);

class CPrnAutoProjectKirido : public CPrnKLV {
 public:
  CPrnAutoProjectKirido();
  ~CPrnAutoProjectKirido() override;
  void PrintAll();
  virtual void PrintCondition();
  virtual void PrintResult();
  virtual void PrintVariation() {}
  int m_nLineCount = 0;
};

class CPrnAutoProjectMorido : public CPrnKLV {
 public:
  CPrnAutoProjectMorido();
  ~CPrnAutoProjectMorido() override;
  void PrintAll();
  virtual void PrintCondition();
  virtual void PrintResult();
  virtual void PrintVariation() {}
  int m_nLineCount = 0;
};
