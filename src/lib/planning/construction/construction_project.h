#pragma once
// The construction-stage projects of the countermeasure object: the cut
// project (modes 10 and 13) and the fill project (mode 11) check the slope
// at stage grounds between an upper and a lower elevation; the cut-and-
// anchor object of mode 13 pairs a cut project with anchor works.  The
// stage grounds and their formulas: docs/construction-stages.md.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "lib/base/geometry.h"
#include "lib/base/sentinel.h"
#include "lib/planning/construction/anchor_data.h"

class CArchive;
class CCase;
class CConditionList;

// One stage: the ground at a check elevation.
struct CProjectStage {
  std::uint8_t m_bComputed = 0;        // 0: no result
  double m_dElevation = qv::kNoValue;  // check elevation
  double m_dFs = qv::kNoValue;
  double m_dPr = qv::kNoValue;          // required restraint force per metre
  double m_dCutVolume = qv::kNoValue;   // cumulative, m³ per metre
  double m_dFillVolume = qv::kNoValue;  // cumulative, m³ per metre
  std::string m_strReason;              // why there is no result
};

// The base data of a project.
class CProjectLineBase {
 public:
  CCase* m_pBaseCase = nullptr;  // the ground before the works
  std::string m_strBaseCase;
  CCase* m_pPlanCase = nullptr;  // the planned terrain (may be none)
  std::string m_strPlanCase;
  double m_dPlanFs = 1.2;
  double m_dUpper = qv::kNoValue, m_dLower = qv::kNoValue;  // elevations
  double m_dStep = 1.0;                                     // between check elevations
  std::vector<std::unique_ptr<CProjectStage>> m_stages;     // in construction order
  int m_nCurStage = -1;                                     // the stage the view shows (negative: none)
  CDPoint m_ptRef;  // the reference point: its y is the elevation shown
  // The fill material (fill projects): name, γt, γsat (unset: γt), c, φ.
  std::string m_strFillName = "盛土";
  double m_dFillGammaT = qv::kNoValue, m_dFillGammaSat = qv::kNoValue;
  double m_dFillC = qv::kNoValue, m_dFillPhi = qv::kNoValue;
  // The stage grounds of the last check, for the drawing (not kept in the file).
  std::vector<std::vector<qv::Pt>> m_grounds;

  int GetSize() const { return static_cast<int>(m_stages.size()); }
  CProjectStage* GetAt(int i) const;
  // The stage whose check elevation is nearest to the reference point's
  // elevation (stages without one are passed over); -1 when none.
  int StageNearestReference() const;
  void Io(CArchive& ar);
};

class CProjectLineData {
 public:
  static constexpr int kCut = 0, kFill = 1;
  explicit CProjectLineData(int kind = kCut) : m_nKind(kind) {}
  CConditionList* m_pList = nullptr;
  CCase* m_pCase =
      nullptr;  // the case the report's header names (the planned-terrain case, else the base case)
  std::string m_strCaseName;
  int m_nKind = kCut;

  CProjectLineBase* GetBase() { return &m_base; }
  const CProjectLineBase* GetBase() const { return &m_base; }

  std::vector<std::uint8_t> ToBytes() const;
  void FromBytes(const std::vector<std::uint8_t>& bytes);  // throws qv::ArchiveError
  void Io(CArchive& ar);

 private:
  CProjectLineBase m_base;
};

// Runs the stage check of the project: the stage grounds at the check
// elevations from where the works start, each computed as the calculation
// command would, and the cumulative volumes.  false with the message (a
// field, a case or the method at fault); the stages are then empty.
bool RunProjectCheck(CProjectLineData& p, const CConditionList* list, std::string* message);

// Draws the base case's section with the ground of the current stage.
void DrawProjectStage(const CProjectLineData& p, qv::DC* dc, ViewInf* vi);

// Mode 13: cutting combined with anchors.
struct CCutAnchorData {
  CProjectLineData m_project{CProjectLineData::kCut};  // its planned-terrain case is the working case
  CAnchorData m_anchor;                                // its case is the project's base case
};

// Runs the check of cutting with anchors: "当初状態" (the old ground), then
// for each row from the top down the ground excavated to its head (Fs
// before) and the row installed (Fs), and "切土末端" (the cut ended, every
// row in place); the force per anchor is sized on "切土末端".  Fills the
// anchor stages and one project stage (ground, Fs, volume) for each.  false
// with the message naming the field, case or stage at fault; both are then
// empty.
bool RunCutAnchorCheck(CCutAnchorData& c, const CConditionList* list, std::string* message);

// RestoreStageRequiredTd (anchor_data.h) of cutting with anchors.
void RestoreStageRequiredTd(CCutAnchorData& c, const CConditionList* list);
