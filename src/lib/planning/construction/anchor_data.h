#pragma once
// CAnchorData: the ground-anchor works of a case (countermeasure mode 12,
// and the anchors of the cut-and-anchor check of mode 13).  Installation
// steps (CAnchorStepInfo) lay rows of anchors over a range of the ground;
// each row runs from its head on the ground into the slope at θ below the
// horizontal and crosses the slip surface.  The check installs the rows one
// by one (CAnchor: one stage each, "当初状態" first) and gives each stage's
// safety factor with the anchor force adopted; the design part sizes that
// force from the tendon (a tendon list: name and capacities) and the bond
// of the anchor body.  Formulas, units and defaults: docs/construction-stages.md.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "lib/base/sentinel.h"
#include "lib/sitemodel/shape.h"

class CArchive;
class CCase;
class CConditionList;
class ViewInf;
namespace qv {
class DC;
}

// A tendon of the list: its name and capacities (kN per anchor).
struct CTendon {
  std::string m_strName;
  double m_dTus = qv::kNoValue;  // tensile strength
  double m_dTys = qv::kNoValue;  // yield strength (may be unset)
  friend bool operator==(const CTendon&, const CTendon&) = default;
};

// One installation step: rows of anchors with heads from x m_dFromX to
// m_dToX (on the ground) every m_dPitch, at the horizontal spacing m_dSpacing
// along the slope and the inclination m_dTheta below the horizontal.
class CAnchorStepInfo {
 public:
  double m_dFromX = qv::kNoValue, m_dToX = qv::kNoValue;
  double m_dPitch = qv::kNoValue;    // m between rows (along x)
  double m_dSpacing = qv::kNoValue;  // m between anchors of a row
  double m_dTheta = qv::kNoValue;    // degrees below the horizontal
  // Nonzero when the step lays no row (its range is unset).
  int IsEmpty() const { return !qv::isvalids(m_dFromX) || !qv::isvalids(m_dToX) ? 1 : 0; }
  // The step's value printed beside its range: the horizontal spacing.
  double GetValue() const { return m_dSpacing; }
};

// One anchor stage of the check: the state after the row of this stage is
// installed (stage 0, "当初状態", holds no row).
class CAnchor {
 public:
  std::uint8_t m_bComputed = 0;         // 0: no result
  int m_nRowFlag = 1;                   // 0: not a printed stage
  int m_nStage = 0;                     // stage number (0 the initial state)
  int m_nStep = -1;                     // the installation step of the row
  CDPoint m_ptAnchor;                   // the head (invalid for the initial state)
  CDPoint m_ptCross;                    // where the row crosses the slip surface
  double m_dLengthFree = qv::kNoValue;  // m
  std::string m_strLabel;               // "当初状態", "切土末端" or free text
  double m_dElevation = qv::kNoValue;   // the head's elevation (the stage's level)
  double m_dFs = qv::kNoValue;          // with the rows installed so far
  double m_dFsBefore = qv::kNoValue;    // the previous stage's
  double m_dForce = qv::kNoValue;       // the row's anchor force per metre (kN/m)
  double m_dTheta = qv::kNoValue, m_dAlpha = qv::kNoValue, m_dBeta = qv::kNoValue;  // degrees
  double m_dPhi = qv::kNoValue, m_dTanPhi = qv::kNoValue;                           // at the crossing
  double m_dSpacing = qv::kNoValue;
  // N1 ΣS (kN/m) and N2 ΣT (kN/m) at the planned factor, N3 the mean slip
  // inclination α at the crossings (°), N4 the required anchor force per
  // metre (kN/m), all of the rows installed so far.
  double m_dN[4] = {qv::kNoValue, qv::kNoValue, qv::kNoValue, qv::kNoValue};
  // The force per anchor (kN) that brings this stage to the planned factor,
  // as the check found it.  Not kept in the file: a reopened study takes it
  // from the check run again (RestoreStageRequiredTd), else shows it for
  // the last stage only (the study's Td_req).
  double m_dRequiredTd = qv::kNoValue;

  double GetLengthFree() const { return m_dLengthFree; }
  // The stage installs a row: its head and its crossing are set (the
  // initial state has none).
  bool HasRow() const;
  // Where the anchor ends in the ground: from the head along the row
  // (through the crossing) the free length, then the bond length (unset:
  // the anchor ends with its free length).  Invalid without a row.
  CDPoint GetAnchorTip(double bondLength) const;
  // The outline of the anchor body, the bond length before the tip as wide
  // as the diameter: the two corners beside the tip's end of the axis and
  // the two at the body's other end, in order round the outline, starting
  // on the tip's side.  false without a row or with a length or diameter
  // unset or not positive.
  bool GetAnchorTaicyoPolygon(double bondLength, double diameter, CDPoint corners[4]) const;
};

class CAnchorData {
 public:
  CAnchorData();
  CAnchorData(const CAnchorData&) = delete;
  CAnchorData& operator=(const CAnchorData&) = delete;
  CAnchorData(CAnchorData&&) noexcept;
  CAnchorData& operator=(CAnchorData&&) noexcept;
  ~CAnchorData();

  // ---- inputs ----
  CConditionList* m_pList = nullptr;
  CCase* m_pCase = nullptr;
  std::string m_strCaseName;
  double m_dPlanFs = 1.2;
  int m_nForceKind = 0;               // 1 design anchor force (given), 0 limit anchor force
  int m_nEffectKind = 2;              // 0 restraining, 1 tightening, 2 both
  int m_nFormSwitch = 0;              // 0 numerator form, 1 denominator form
  int m_nInstallOrder = 0;            // 0 from the upper row down, otherwise up
  int m_nStageCheck = 1;              // nonzero: the stage check is printed
  int m_nDesign = 1;                  // nonzero: the anchor-force pages are printed
  int m_nAnchorType = 0;              // 0 permanent, 1 temporary
  double m_dFreeMargin = 1.5;         // beyond the slip surface (m): anchor condition value 1
  double m_dMinFree = 4.0;            // the least free length (m): anchor condition value 2
  double m_dDesignTd = qv::kNoValue;  // force kind 1: the design force per anchor (kN)
  std::vector<CTendon> m_tendons;
  int m_nTendon = 0;                        // the tendon used (index in the list)
  double m_dBondDiameter = qv::kNoValue;    // dA, m
  double m_dBondStress = qv::kNoValue;      // τ, ground to grout, ultimate (kN/m²)
  double m_dBondFs = 2.5;                   // its safety factor
  double m_dTendonDiameter = qv::kNoValue;  // ds, m
  double m_dTendonBond = qv::kNoValue;      // τba, tendon to grout, allowable (kN/m²)
  double m_dBondLength = qv::kNoValue;      // La adopted (m); unset: from the required lengths
  double m_dTusFactor = 0.65, m_dTysFactor = 0.80;
  std::string m_strText[3];  // T1 tendon, T2 grout, T3 note
  std::vector<std::unique_ptr<CAnchorStepInfo>> m_steps;

  // ---- results ----
  long m_nCurIndex = -1;  // the current anchor stage (negative: none)
  std::vector<std::unique_ptr<CAnchor>> m_anchors;
  double m_dRequiredTd = qv::kNoValue;  // force per anchor bringing every row to the planned Fs
  std::string m_strReason;              // why there is no result

  // ---- queries ----
  long GetSizeStep() const { return static_cast<long>(m_steps.size()); }
  CAnchorStepInfo* GetAtStep(long i) const;
  long GetSizeAllAnchor() const { return static_cast<long>(m_anchors.size()); }
  CAnchor* GetArrayAnchor(long i) const;
  // The rows a step lays (after a calculation): the first and last head,
  // the pitch and the number of rows; false for an empty step.
  bool GetValidAnchorRange(long step, CDPoint& from, CDPoint& to, double& value, int& count) const;
  double Get_ThetaAngle(int i) const;
  double Get_BetaAngle(int i) const;
  // θ averaged over the rows installed up to stage i.
  double Get_AveTheta(int i) const;
  // α averaged over the rows installed up to the current stage.
  double GetAlphaAngle() const;
  // 1 when every row up to stage i has the same horizontal spacing.
  int IsSameHorizonSpace(long i) const;
  // φ (°) and tan φ at the current stage's crossing.
  double GetPhi() const;
  double GetTanPhi() const;
  // β and tan φ of the one row acting like the rows installed up to stage
  // i, each anchor carrying Get_Td() (qv::anchor::Equivalent): the values
  // the anchor-force pages print in the safety factor's formula.
  double Get_EquivalentBeta(int i) const;
  double Get_EquivalentTanPhi(int i) const;

  // The design quantities (docs/construction-stages.md): the tendon's
  // allowable force, the bond's allowable force for the adopted length,
  // the force adopted, its ratio to the tendon's allowable force, and
  // A1–A16 (k = 1..16; kNoValue outside).
  double Get_MinTendon() const;
  double Get_MinTdForLa() const;
  double Get_Td() const;
  // Td_req of stage i: the force per anchor that brings the stage, with
  // the rows installed up to it, to the planned Fs (its N4 over the
  // anchors per metre of those rows; negative: no anchor force needed);
  // kNoValue for a stage without rows or result.
  double StageRequiredTd(long i) const;
  double GetRatio() const;
  double GetA(int k) const;
  const CTendon* Tendon() const;

  std::string GetTextYokusi() const;
  std::string GetTextKakudo() const;
  std::string GetTextAncType() const;

  // The record as the data file keeps it; FromBytes throws
  // qv::ArchiveError on damaged bytes and leaves the record unchanged.
  std::vector<std::uint8_t> ToBytes() const;
  void FromBytes(const std::vector<std::uint8_t>& bytes);
  void Io(CArchive& ar);

  // The common tendon list a new record starts with.
  static std::vector<CTendon> DefaultTendons();
};

// The rows the installation steps lay on the case's ground, as anchors
// not yet installed: step, head, crossing with the case's slip surface,
// free length and angles, no force or stage result; in step order.  A row
// that misses the slip surface is left out, and none are given when the
// case cannot be sliced or a range lies off the ground.
std::vector<CAnchor> LaidAnchors(const CAnchorData& d, const CConditionList* list, CCase* c);

// Checks the inputs; the message names the field at fault.
bool CheckAnchorInput(const CAnchorData& d, std::string* message);

// Runs the check of the data's case: lays the rows, sizes the force and
// fills the anchor stages.  false with the message (a field, the case or
// the method at fault); the stages are then empty.
bool RunAnchorCheck(CAnchorData& d, const CConditionList* list, std::string* message);

// A study read from a file keeps the required force per anchor of its last
// stage only.  The others' are taken from the check run again on a copy,
// when that run gives every kept stage and the kept force bit for bit (a
// study whose site or inputs changed since keeps its blanks).
void RestoreStageRequiredTd(CAnchorData& d, const CConditionList* list);

// Draws the case's section with the rows installed up to the current anchor
// stage (the drawing of mode 12 while its check is open).
void DrawAnchorWorks(const CAnchorData& d, qv::DC* dc, ViewInf* vi, bool withSection = true);
