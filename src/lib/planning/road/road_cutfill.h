#pragma once
// The road cut-and-fill study (countermeasure mode 2, 道路切り盛り工): a
// road section (road_geometry.h) is laid on the working case's ground at a
// series of centre positions (method 0, the centre elevation fixed) or
// centre elevations (method 1, the centre position fixed); at each the
// ground is cut and filled, the slip surface is carried to the new ground
// by the toe and head treatments, and the safety factor and the required
// restraint force are computed in the normal and the seismic state.  The
// geometry and formulas are in docs/planning-designs.md.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "lib/base/sentinel.h"
#include "lib/planning/earthwork/body.h"

class CArchive;
class CCase;
class CConditionList;
namespace qv::earthwork {
struct EarthworkOutcome;
}

// One slope segment: the face 1:n of the given height, then a berm of
// the width at the ratio, laid `count` times.
struct CKiriMoriSlope {
  double m_dN = qv::kNoValue;       // gradient 1:n
  double m_dHeight = qv::kNoValue;  // face height of one tier
  double m_dWidth = qv::kNoValue;   // berm width
  double m_dRatio = qv::kNoValue;   // berm gradient
  int m_nCount = 0;                 // tiers
  int m_nDirection = 0;             // 0 the berm rises outward (上方向), otherwise falls (下方向)
};

// The road-centre values of one method.
struct CKiriMoriCentre {
  double m_dLength[2] = {qv::kNoValue, qv::kNoValue};  // formation half-widths, left and right
  double m_dRatio[2] = {qv::kNoValue, qv::kNoValue};   // their cross-falls (positive falls outward)
  double m_dFixed = qv::kNoValue;  // method 0: the centre elevation; method 1: the centre position
  double m_dRange[3] = {qv::kNoValue, qv::kNoValue, qv::kNoValue};  // start, end, step of the varied value
};

// One computed centre position.
struct CKiriMoriRow {
  double m_dCentreX = qv::kNoValue, m_dCentreY = qv::kNoValue;
  double m_dX1 = qv::kNoValue, m_dY1 = qv::kNoValue;  // left daylight point
  double m_dX2 = qv::kNoValue, m_dY2 = qv::kNoValue;  // right daylight point
  double m_dFsN = qv::kNoValue, m_dFsE = qv::kNoValue;
  double m_dPrN = qv::kNoValue, m_dPrE = qv::kNoValue;
  double m_dCut = qv::kNoValue, m_dFill = qv::kNoValue;  // volumes per metre of road (m³)
  std::string m_strReason;                               // why the factor is missing (empty when computed)
};

struct CKiriMoriData {
  // Slope segment records: group 1 (cut) left 0-2, right 3-5; group 2
  // (fill) left 6-8, right 9-11.
  static constexpr int kSlopes = 12;
  static int SlopeIndex(int group, int side, int j) { return group * 6 + side * 3 + j; }

  CCase* m_pCase = nullptr;
  std::string m_strCaseName;
  int m_nMethod = 0;  // 0 centre position varied, 1 centre elevation varied
  CKiriMoriSlope m_slopes[kSlopes];
  CKiriMoriCentre m_centre[2];  // per method
  // Where the slip surface meets the new slopes.
  int m_nToe = 0;  // 0 extended, 1 angle from horizontal, 2 45° − φ/2, 3 angle added to the end section's
  int m_nHead = 0;                                                 // 0 extended, 1 angle from horizontal
  double m_dToeAngle = qv::kNoValue, m_dHeadAngle = qv::kNoValue;  // degrees
  double m_dToeC = qv::kNoValue, m_dToePhi = qv::kNoValue;         // unset: the stratum's values
  double m_dHeadC = qv::kNoValue, m_dHeadPhi = qv::kNoValue;
  // The fill material (typed, or taken from the geology records).
  std::string m_strFillName;
  double m_dFillGammaT = qv::kNoValue, m_dFillGammaSat = qv::kNoValue;
  double m_dFillC = qv::kNoValue, m_dFillPhi = qv::kNoValue;
  std::vector<std::unique_ptr<CKiriMoriRow>> m_rows[2];  // per method

  // The strength of new sections at the toe (末端) and the head (頭部):
  // 1 when both values are set, else 0 (the strata's values apply).
  int GetMattanKyoudo(double& c, double& phi) const {
    c = m_dToeC, phi = m_dToePhi;
    return qv::isvalids(c) && qv::isvalids(phi) ? 1 : 0;
  }
  int GetToubuKyoudo(double& c, double& phi) const {
    c = m_dHeadC, phi = m_dHeadPhi;
    return qv::isvalids(c) && qv::isvalids(phi) ? 1 : 0;
  }
  const std::vector<std::unique_ptr<CKiriMoriRow>>* Rows() const {
    return m_nMethod == 0 || m_nMethod == 1 ? &m_rows[m_nMethod] : nullptr;
  }

  // The record as the data file keeps it (the countermeasure section's
  // bytes of mode 2); FromBytes throws qv::ArchiveError on damaged bytes
  // and leaves the record unchanged then.  The case comes back by name.
  std::vector<std::uint8_t> ToBytes() const;
  void FromBytes(const std::vector<std::uint8_t>& bytes);
  void Io(CArchive& ar);
};

// Runs the study of the data's case and method: fills the method's rows.
// false with the message for the user (a field, the case or the method at
// fault); a refused position is a row with -9e32 and its reason.
bool RunRoadStudy(CKiriMoriData& data, const CConditionList* list, std::string* message);

// The fill material of the record ("盛土" when it has no name).
qv::earthwork::FillMaterial RoadFillMaterial(const CKiriMoriData& d);

// The geometry of computed row `row` of the record's method laid again on
// its case (no factors), for the view: the outlines and, when it could be
// carried, the slip surface (otherwise message says why).  false with the
// message when the row has no road.
bool RoadRowOutcome(const CKiriMoriData& data, int row, const CConditionList* list,
                    qv::earthwork::EarthworkOutcome* outcome, std::string* message);
