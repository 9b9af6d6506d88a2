#pragma once
// The two pile-range studies.
//
// By effective resistance (countermeasure mode 7, 有効抵抗力による杭範囲特定):
// the effective resistance Ru(x) of the case's slices at its safety factor
// against the required restraint force Pr; the piles belong where Ru ≥ Pr.
//
// By pile uplift and downward slip (mode 8, CKuihaniData): the pile position
// moves along the slip surface (by horizontal distance or by elevation); at
// each the surface is branched (branch_surface.h) and two masses are
// checked in the normal and the seismic state: the upslope mass over the
// branch (uplift) and the downslope mass whose head the branch replaces
// (downward slip).  The formulas are in docs/planning-studies.md.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "lib/base/geometry.h"
#include "lib/base/sentinel.h"

class CArchive;
class CCase;
class CCalcDriver;
class CConditionList;
class CSliceList;

// ---- mode 7 ----------------------------------------------------------------

struct CKuiTeikouData {
  CCase* m_pCase = nullptr;
  std::string m_strCaseName;
  double m_dPlanFs = qv::kNoValue;  // planned safety factor (normal)
  double m_dFs = qv::kNoValue;      // safety factor (normal)
  double m_dPr = qv::kNoValue;      // required restraint force (normal)
  double m_dX[4] = {qv::kNoValue, qv::kNoValue, qv::kNoValue, qv::kNoValue};  // the pile range
  std::string m_strReason;  // why there is no result (empty when computed)

  std::vector<std::uint8_t> ToBytes() const;
  void FromBytes(const std::vector<std::uint8_t>& bytes);  // throws qv::ArchiveError
  // Its fields in the order ToBytes writes them.
  void Io(CArchive& ar);
};

// Ru at the slice boundaries, x ascending: 0 at the toe, CCalcBase::GetRu
// of each slice at its uphill edge.  The slices must be calculated.
std::vector<qv::Pt> RuProfile(CCalcDriver& driver, const CSliceList& slices, double fs);
// The first and second stretch where Ru ≥ pr (x ascending, ends
// interpolated): x[0]–x[1] and x[2]–x[3], -9e32 where there is none.
void PileRange(const std::vector<qv::Pt>& ru, double pr, double x[4]);

bool RunPileResistanceStudy(CKuiTeikouData& data, const CConditionList* list, std::string* message);

// ---- mode 8 ----------------------------------------------------------------

struct CKuihaniRow {
  double m_dX = qv::kNoValue, m_dY = qv::kNoValue;  // the pile position
  // Uplift normal, seismic; downward slip normal, seismic.
  double m_dFs[4] = {qv::kNoValue, qv::kNoValue, qv::kNoValue, qv::kNoValue};
  // Required restraint force of the uplift and of the downward slip (the
  // larger of the normal and the seismic one).
  double m_dPr[2] = {qv::kNoValue, qv::kNoValue};
  std::string m_strReason;
};

class CKuihaniData {
 public:
  CCase* m_pCase = nullptr;
  std::string m_strCaseName;
  int m_nCalcMode = 0;  // 0 pile horizontal distance, 1 pile elevation
  int m_nVariant = 0;   // template variant of the report (0 or 1)
  // Per mode: from, to, step and a further single position, with its switch (1: given).
  double m_dRange[2][4] = {{qv::kNoValue, qv::kNoValue, qv::kNoValue, qv::kNoValue},
                           {qv::kNoValue, qv::kNoValue, qv::kNoValue, qv::kNoValue}};
  int m_nFourth[2] = {0, 0};
  // Uplift check.
  double m_dHanePlanFs[2] = {qv::kNoValue, qv::kNoValue};  // normal, seismic
  int m_nHaneAngleSwitch = 0;                              // 0: 45 − φ/2 of the stratum
  double m_dHaneAngle = qv::kNoValue;
  double m_dHaneC = qv::kNoValue, m_dHanePhi = qv::kNoValue;
  int m_nHaneSource = 0;  // 0 the strata's values where unset, 1 given
  // Downward-slip check.
  double m_dKahouPlanFs[2] = {qv::kNoValue, qv::kNoValue};
  double m_dKahouAngle = qv::kNoValue;
  double m_dKahouC = qv::kNoValue, m_dKahouPhi = qv::kNoValue;
  int m_nKahouSource = 2;  // 2 the strata's values, 0 given (φ may be left to the strata)
  // The case's own safety factors, normal and seismic.
  double m_dFs[2] = {qv::kNoValue, qv::kNoValue};
  std::vector<std::unique_ptr<CKuihaniRow>> m_rows[2];

  int GetHaneageKyoudo(double& c, double& phi) const {
    c = m_dHaneC, phi = m_dHanePhi;
    return m_nHaneSource;
  }
  int GetKahouKyoudo(double& c, double& phi) const {
    c = m_dKahouC, phi = m_dKahouPhi;
    return m_nKahouSource;
  }
  std::vector<std::unique_ptr<CKuihaniRow>>* Rows() {
    return m_nCalcMode == 0 || m_nCalcMode == 1 ? &m_rows[m_nCalcMode] : nullptr;
  }
  const std::vector<std::unique_ptr<CKuihaniRow>>* Rows() const {
    return m_nCalcMode == 0 || m_nCalcMode == 1 ? &m_rows[m_nCalcMode] : nullptr;
  }

  std::vector<std::uint8_t> ToBytes() const;
  void FromBytes(const std::vector<std::uint8_t>& bytes);  // throws qv::ArchiveError
  // Its fields in the order ToBytes writes them.
  void Io(CArchive& ar);
};

bool RunPileCheckStudy(CKuihaniData& data, const CConditionList* list, std::string* message);
