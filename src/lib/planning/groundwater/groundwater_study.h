#pragma once
// The groundwater-level study (countermeasure mode 3): the case's water
// line is lowered step by step, uniformly (calculation mode 0) or capped by
// a line brought to each level (mode 1), and the safety factor and required
// restraint force are computed for every level.  The formulas are in
// docs/planning-studies.md.

#include <memory>
#include <string>
#include <vector>

#include "lib/base/geometry.h"
#include "lib/base/sentinel.h"

class CCase;
class CConditionList;

// One computed level.
struct CGroundWaterRow {
  double m_dLevel = qv::kNoValue;  // mode 0: the lowering Δh; mode 1: the level
  double m_dFsN = qv::kNoValue, m_dFsE = qv::kNoValue;
  double m_dPrN = qv::kNoValue, m_dPrE = qv::kNoValue;
  std::string m_strReason;  // why the factor is missing (empty when computed)
};

// The study's inputs and rows, as the countermeasure object keeps them.
struct CGroundWaterData {
  enum Shift : int { kParallel = 0, kExtend = 1 };  // "平行", "延長"
  static constexpr int kMaxSteps = 1000;

  CCase* m_pCase = nullptr;
  std::string m_strCaseName;
  int m_nCalcMode = 0;
  // Mode 0: lowering Δh from, to, step.
  double m_dLower[3] = {qv::kNoValue, qv::kNoValue, qv::kNoValue};
  // Mode 1: the line P1–P2, the levels from, to, step and the shift method.
  double m_dX1 = qv::kNoValue, m_dY1 = qv::kNoValue, m_dX2 = qv::kNoValue, m_dY2 = qv::kNoValue;
  double m_dLevel[3] = {qv::kNoValue, qv::kNoValue, qv::kNoValue};
  int m_nShift = kParallel;
  // Rows of mode 0 and of mode 1 (a null entry is a row not computed).
  std::vector<std::unique_ptr<CGroundWaterRow>> m_rows0, m_rows1;

  std::vector<std::unique_ptr<CGroundWaterRow>>& Rows() { return m_nCalcMode == 1 ? m_rows1 : m_rows0; }
};

// The caption of each input field, as messages name it.
extern const char* const kGroundWaterLowerNames[3];  // Δh from, to, step
extern const char* const kGroundWaterLineNames[4];   // P1 x, P1 y, P2 x, P2 y
extern const char* const kGroundWaterLevelNames[3];  // level from, to, step

// The steps from, from + step, … up to to (within a rounding tolerance);
// empty with a message naming the field when a value is missing, from >
// to, step ≤ 0 or there would be more than CGroundWaterData::kMaxSteps.
std::vector<double> StudySteps(const double range[3], const char* const names[3], std::string* message);

// The water line lowered by dh everywhere.
std::vector<qv::Pt> LoweredWater(const std::vector<qv::Pt>& water, double dh);

// The cap line of mode 1 for a level: parallel: P1–P2 shifted vertically so
// that it passes (P1.x, level); extend: through (P1.x, level) and P2.  The
// slope of the line; false when P1.x = P2.x.
bool CapLine(qv::Pt p1, qv::Pt p2, double level, int shift, double* slope);

// The water line capped by the line through (x0, y0) with the slope:
// new(x) = min(old(x), line(x)) over the water line's own x range, with a
// vertex where the two cross.
std::vector<qv::Pt> CappedWater(const std::vector<qv::Pt>& water, double x0, double y0, double slope);

// Runs the study of data's case and mode: fills the mode's rows.  false
// with the message for the user (a field, the case or the method at
// fault); a refused step is a row with -9e32 and its reason.
bool RunGroundWaterStudy(CGroundWaterData& data, const CConditionList* list, std::string* message);
