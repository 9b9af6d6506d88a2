#pragma once
// The uplift study (countermeasure mode 4, はね上げ計算): the case's slip
// surface is branched at a point and the upslope mass slides out through a
// straight segment to the ground (branch_surface.h); the point moves by
// elevation (calculation mode 0) or by horizontal position (mode 1), or the
// segment's angle changes at a fixed point (mode 2), and every step gets the
// safety factor and the required restraint force in the normal and the
// seismic state.  The formulas are in docs/planning-studies.md.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "lib/base/sentinel.h"

class CArchive;
class CCase;
class CConditionList;

// One step of the uplift study.
struct CHaneageRow {
  double m_dX = qv::kNoValue, m_dY = qv::kNoValue;  // the uplift point
  double m_dAngle = qv::kNoValue;                   // the segment's angle (degrees, from its reference)
  double m_dFsN = qv::kNoValue, m_dFsE = qv::kNoValue;
  double m_dPrN = qv::kNoValue, m_dPrE = qv::kNoValue;
  std::string m_strReason;  // why the factor is missing (empty when computed)
};

struct CHaneageData {
  static constexpr int kLayout = 1;
  // The direction word of modes 0 and 1 and the angle word of mode 2:
  // above 1 the angle is measured from the surface's tangent, else from the
  // horizontal; odd: the angle is given, even: 45° − φ/2 of the stratum at
  // the point (mode 2 always takes its angles from the range).
  static bool IsTangent(int word) { return word > 1; }
  static bool IsAngleGiven(int word) { return word % 2 == 1; }

  CCase* m_pCase = nullptr;
  std::string m_strCaseName;
  int m_nCalcMode = 0;                                // 0 elevation, 1 horizontal distance, 2 uplift angle
  int m_nDirection[2] = {0, 0};                       // direction word of modes 0 and 1
  double m_dAngle[2] = {qv::kNoValue, qv::kNoValue};  // the given angle of modes 0 and 1
  int m_nAngleWord = 1;                               // angle word of mode 2
  int m_nStrengthSource[3] = {0, 0, 0};  // per mode: 0 the strata's values ("地層値"), 1 given
  double m_dC0 = qv::kNoValue, m_dPhi0 = qv::kNoValue;    // the strength of mode 0
  double m_dC12 = qv::kNoValue, m_dPhi12 = qv::kNoValue;  // the strength of modes 1 and 2
  double m_dRange[3][3] = {{qv::kNoValue, qv::kNoValue, qv::kNoValue},
                           {qv::kNoValue, qv::kNoValue, qv::kNoValue},
                           {qv::kNoValue, qv::kNoValue, qv::kNoValue}};  // from, to, step per mode
  double m_dPointX = qv::kNoValue, m_dPointY = qv::kNoValue;             // the uplift point of mode 2
  std::vector<std::unique_ptr<CHaneageRow>> m_rows[3];

  // The strength the mode's segment takes (the report's two queries).
  void GetStrength0(double& c, double& phi) const { c = m_dC0, phi = m_dPhi0; }
  void GetStrength12(double& c, double& phi) const { c = m_dC12, phi = m_dPhi12; }
  std::vector<std::unique_ptr<CHaneageRow>>* Rows() {
    return m_nCalcMode >= 0 && m_nCalcMode <= 2 ? &m_rows[m_nCalcMode] : nullptr;
  }
  const std::vector<std::unique_ptr<CHaneageRow>>* Rows() const {
    return m_nCalcMode >= 0 && m_nCalcMode <= 2 ? &m_rows[m_nCalcMode] : nullptr;
  }

  // The record as the data file keeps it (the countermeasure section's
  // bytes of mode 4); FromBytes throws qv::ArchiveError on damaged bytes
  // and leaves the record unchanged then.  The case comes back by name.
  std::vector<std::uint8_t> ToBytes() const;
  void FromBytes(const std::vector<std::uint8_t>& bytes);
  // Its fields in the order ToBytes writes them.
  void Io(CArchive& ar);
};

// Runs the study of the data's case and mode: fills the mode's rows.  false
// with the message for the user (a field, the case or the method at fault);
// a refused step is a row with -9e32 and its reason.
bool RunUpliftStudy(CHaneageData& data, const CConditionList* list, std::string* message);
