#pragma once
// The records of the soil-removal study (countermeasure mode 0, 排土工) and
// the counterweight-fill study (mode 1, 押え盛土工), kept by the
// countermeasure object and in the data file, with the runs that fill
// their rows (bench_study.h).

#include <cstdint>
#include <string>
#include <vector>

#include "lib/planning/earthwork/bench_study.h"

class CArchive;
class CCase;
class CConditionList;

// Soil removal: a benched cut at the head of the slope.
struct CHaidoData {
  CCase* m_pCase = nullptr;
  std::string m_strCaseName;
  int m_nMethod = 0;  // 0 base height, 1 base width, 2 slope height, 3 slope gradient varies
  CBenchParam m_param[kBenchMethods];

  const CBenchParam* Param() const {
    return m_nMethod >= 0 && m_nMethod < kBenchMethods ? &m_param[m_nMethod] : nullptr;
  }
  CBenchParam* Param() { return m_nMethod >= 0 && m_nMethod < kBenchMethods ? &m_param[m_nMethod] : nullptr; }

  // The record as the data file keeps it; FromBytes throws qv::ArchiveError
  // on damaged bytes and leaves the record unchanged then.
  std::vector<std::uint8_t> ToBytes() const;
  void FromBytes(const std::vector<std::uint8_t>& bytes);
  void Io(CArchive& ar);
};

// Counterweight fill: a benched fill at the toe of the slope, of a material
// of its own; the slip surface leaves the buried toe (and head) by the
// treatments.
struct CMoridoData {
  CCase* m_pCase = nullptr;
  std::string m_strCaseName;
  int m_nMethod = 0;  // 0 crown height, 1 crown width, 2 slope height, 3 slope gradient varies
  // The fill material: the stratum's name and its second text, weights and strength.
  std::string m_strName, m_strSoilName;
  double m_dGammaT = qv::kNoValue, m_dGammaSat = qv::kNoValue, m_dPhi = qv::kNoValue, m_dC = qv::kNoValue;
  int m_nToe = 0;  // 0 extended, 1 angle from the horizontal, 2 45° − φ/2, 3 angle added to the section's
  int m_nHead = 0;  // 0 extended, 1 angle from the horizontal
  double m_dToeAngle = qv::kNoValue, m_dHeadAngle = qv::kNoValue;
  double m_dToeC = qv::kNoValue, m_dToePhi = qv::kNoValue;  // unset: the strata's values
  double m_dHeadC = qv::kNoValue, m_dHeadPhi = qv::kNoValue;
  CBenchParam m_param[kBenchMethods];

  const CBenchParam* Param() const {
    return m_nMethod >= 0 && m_nMethod < kBenchMethods ? &m_param[m_nMethod] : nullptr;
  }
  CBenchParam* Param() { return m_nMethod >= 0 && m_nMethod < kBenchMethods ? &m_param[m_nMethod] : nullptr; }

  // The strength of the slip surface at the toe (末端) and at the head (頭部)
  // of the fill: c and φ in degrees (−9e32 where the strata's values are
  // taken); 1 when either is given, else 0.
  int GetMattanKyoudo(double& c, double& phi) const;
  int GetToubuKyoudo(double& c, double& phi) const;

  qv::earthwork::FillMaterial Material() const;
  qv::earthwork::EndTreatment Toe() const;
  qv::earthwork::EndTreatment Head() const;

  std::vector<std::uint8_t> ToBytes() const;
  void FromBytes(const std::vector<std::uint8_t>& bytes);
  void Io(CArchive& ar);
};

// Runs the record's method over its range; false with the message for the
// user.  The record's case name follows its case.
bool RunHaidoStudy(CHaidoData& data, const CConditionList* list, std::string* message);
bool RunMoridoStudy(CMoridoData& data, const CConditionList* list, std::string* message);
// The geometry of computed row `row` of the record's method (see
// BenchRowOutcome); false with the message when it has none.
bool EarthworkRowOutcome(const CHaidoData& data, int row, const CConditionList* list,
                         qv::earthwork::EarthworkOutcome* outcome, std::string* message);
bool EarthworkRowOutcome(const CMoridoData& data, int row, const CConditionList* list,
                         qv::earthwork::EarthworkOutcome* outcome, std::string* message);
