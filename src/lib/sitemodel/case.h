#pragma once
// CCase: one calculation case, a view on the site model: per shape kind
// which shapes are active (take part in the calculation) and visible, the
// calculation settings and the results.  CCaseArray: a set of cases.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "lib/base/sentinel.h"
#include "lib/sitemodel/shape.h"
#include "lib/sitemodel/shape_states.h"

class CArchive;
class CConditionList;
class CSpSlideFace;
class CSpWaterLevel;
namespace qv {
struct CommonTerrainApp;
}

class CCase {
 public:
  CCase();
  ~CCase();
  CCase(const CCase& o);
  CCase& operator=(const CCase& o);
  CCase(CCase&&) noexcept;
  CCase& operator=(CCase&&) noexcept;

  // Sizes the per-kind state to the site's shapes (all inactive, hidden).
  void Init(const CConditionList* list);

  const std::string& GetCaseName() const { return m_strName; }
  void SetCaseName(const std::string& name) { m_strName = name; }

  // ---- shape state, per kind 0 to 5 ----
  // Index of the first active shape of the kind, -1 none.
  int GetActive(int kind) const;
  // Makes the shape active; exclusive deactivates the kind's others first
  // (loads take several active shapes and pass false).  false when the
  // kind or index is out of range.
  bool SetActive(int kind, int index, bool exclusive);
  void SetInActive(int kind, int index);
  void SetInActiveAll(int kind);
  // index -1: every shape of the kind.
  void SetVisible(bool flag, int kind, int index);
  bool IsActive(int kind, int index) const;
  bool IsVisible(int kind, int index) const;
  // The active shape of the kind in the site, or null.  For a case with
  // repeated-arc settings the slip surface is the repeated one, if set.
  CShape* GetActiveShape(int kind, const CConditionList* list) const;
  // The visible (GetShapeList) or active (GetShapeActiveList) shapes of the
  // kind, in site order, appended to out; returns their number.
  int GetShapeList(int kind, const CConditionList* list, std::vector<CShape*>& out) const;
  int GetShapeActiveList(int kind, const CConditionList* list, std::vector<CShape*>& out) const;
  // A state entry for a shape appended to the site (inactive, hidden).
  void Add(int kind);
  // Drops the state entry of a deleted shape (later indices move down).
  void RemoveShapeState(int kind, int index);
  // Pads or cuts the state lists to the site's shape counts.
  void AdjustDatasize(const CConditionList* list);
  // Number of state entries of the kind.
  int GetStateSize(int kind) const;
  // Every shape of kinds 0 to 4 inactive and hidden; borings keep their
  // visibility (they are shown alike in every case).
  void ResetStatusFlags();
  // Takes over the boring visibility of another case.
  void SetBoringStatus(const CCase* src);

  // ---- repeated-arc state ----
  // 1 when the case has no specified slip surface (the repeated-arc
  // calculation chooses it), else 0.  The input screen gives 0.
  int IsRepeatCaseSetting() const;
  // The slip surface chosen by a repeated-arc calculation (copied; null clears).
  void SetRepSlideFace(const CSpSlideFace* face);
  CSpSlideFace* GetRepSlideFace() const { return m_repSlide.get(); }
  // A water level that stands in for the case's active one in the
  // calculation (the residual water line of a falling reservoir): held by
  // calculation copies of the case only, shared with their copies and never
  // written to the data file.  Null clears it.
  void SetCalcWaterLevel(std::shared_ptr<CSpWaterLevel> water) { m_calcWater = std::move(water); }
  const CSpWaterLevel* GetCalcWaterLevel() const { return m_calcWater.get(); }

  // ---- shapes entered for the case ----
  // Derived from the active shapes when the case is composed or read
  // (CConditionList::EntryCutSlide, EntryFitWater): the active slip surface
  // cut to the part under the active terrain, and the active water level
  // fitted to the terrain.  Null when not entered.  They are not written
  // to the data file and nothing calculates from them.
  const CSpSlideFace* GetCutSlideFace() const { return m_cutSlide.get(); }
  const CSpWaterLevel* GetFitWaterLevel() const { return m_fitWater.get(); }
  void SetCutSlideFace(std::unique_ptr<CSpSlideFace> face);
  void SetFitWaterLevel(std::unique_ptr<CSpWaterLevel> water);

  // ---- queries on the site ----
  // 1 when the slope rises to the right: as the site's slope direction
  // says when it is set by hand, else when the active terrain's right end
  // is higher than its left end.
  int IsRightUpper(const CConditionList* list) const;
  // true when a section of the active slip surface is back-calculated
  // (strength type 0 or 1).
  bool IsIncludeRev(const CConditionList* list) const;
  // 1 when fs is acceptable to the stability choice against the assumed Fs.
  int IsValidFsArea(double fs) const;
  // 0 ready for a repeated-arc calculation, else 2 no active terrain,
  // 3 strata not recognised, 4 a stratum without property, 5 unit weights
  // missing, 6 c or φ missing.
  int CheckValidDataSetting2(const CConditionList* list) const;

  // ---- C-φ record ----
  // The record number, -1 none; with a list, -1 also when that record no
  // longer exists.
  int GetCFID(const CConditionList* list = nullptr) const;
  void SetCFID(int id) { m_nCFID = id; }

  int GetIsBunbo() const { return m_nIsBunbo; }
  void SetIsBunbo(int v) { m_nIsBunbo = v ? 1 : 0; }
  int IsEnableU() const { return m_bEnableU; }
  void SetEnableU(int v) { m_bEnableU = v ? 1 : 0; }
  // Page numbers at the top left of printed pages: one setting for the
  // whole program, which every print-item dialog edits.
  static int GetPrintPageNum() { return s_nPrintPageNum; }
  static void SetPrintPageNum(int v) { s_nPrintPageNum = v ? 1 : 0; }

  void Copy(const CCase* src) { *this = *src; }
  void Serialize(CArchive& ar);
  // Converts the case's values between the older and the SI units (the
  // direction of CUnitFilter::m_bSIUnit in force).
  void ConvertSiUnit();

  // Draws the case's own settings (impounded-water levels) over the site.
  void DrawSpecialSettings(qv::DC* dc, ViewInf* vi, const CConditionList* list) const;

  // Writes the case as the common terrain-data XML file of the
  // deformation-analysis hand-over ("Hemlo_common.xml"): the case's data
  // with each stratum polygon's fill-layer flag.  False and the reason in
  // *error when the file cannot be written.
  bool DataExportForHemloCommon(const std::string& path, const CConditionList* site,
                                const qv::CommonTerrainApp& app, std::string* error) const;

  // ---- case-wide statics ----
  static double GetGanmaW() { return s_ganmaW; }
  static void SetGanmaW(double v) { s_ganmaW = v; }
  static int GetNU0() { return s_nu0; }
  static void SetNU0(int v) { s_nu0 = v; }
  static int GetQuakeKaju() { return s_quakeKaju; }
  static void SetQuakeKaju(int v) { s_quakeKaju = v; }
  static double GetAnchorCondition(int i);
  static void SetAnchorCondition(int i, double v);
  static double GetGalUnit() { return s_galUnit; }
  static void SetGalUnit(double v) { s_galUnit = v; }
  static int GetKyMinusTo0() { return s_kyMinusTo0; }
  static void SetKyMinusTo0(int v) { s_kyMinusTo0 = v; }
  // Reference standards cited for the assumed and the planned Fs (0 none).
  static int GetBunkenFs() { return s_bunkenFs; }
  static void SetBunkenFs(int v) { s_bunkenFs = v; }
  static int GetBunkenPFs() { return s_bunkenPFs; }
  static void SetBunkenPFs(int v) { s_bunkenPFs = v; }
  // Back to the values of a new site (unit weight of water for the units in force).
  static void ResetStatics();
  // The reference standards section of the data file.
  static void SerializeStatic(CArchive& ar);
  // Converts the unit weight of water between the unit systems.
  static void ConvertSiUnitStatic();

  // ---- public fields ----
  int m_nInputScreen = 0;  // 1: the input-screen case

  // Calculation method (0 to 9), impounded type (0 to 5, -1 none), SHIN-Janbu
  // type (0 to 3, -1 none).
  int m_nCalcType = 0;
  int m_nTansuiType = -1;
  int m_nJanbuType = -1;
  int m_bQuake = 0;             // seismic case considered
  double m_dKh = qv::kNoValue;  // horizontal seismic coefficient
  double m_dPlanFsN = qv::kNoValue;
  double m_dPlanFsE = qv::kNoValue;
  int m_nFsRelation = 0;  // stability choice 0 "Fs≦", 1 "Fs＞"
  double m_dAssumedFs = qv::kNoValue;
  double m_dStrengthC = qv::kNoValue;    // strength of the back-analysed layer
  double m_dStrengthPhi = qv::kNoValue;  // degrees
  double m_dRevC = qv::kNoValue;         // back-analysed C
  double m_dRevTanPhi = qv::kNoValue;    // back-analysed tan φ

  // Method-specific conditions.
  int m_bTschebWater = 0;
  double m_dWaterLevel1 = qv::kNoValue;
  double m_dWaterLevel2 = qv::kNoValue;
  int m_nWaterState = 0;  // 0 none, 1 rising, 2 falling
  double m_dCrownCrack = qv::kNoValue;
  double m_dCrownCrack2 = qv::kNoValue;
  double m_dCollapseWall = qv::kNoValue;
  double m_dCollapseWall2 = qv::kNoValue;
  double m_dCollapseAngle = qv::kNoValue;
  double m_dCollapseGammaT = qv::kNoValue;
  double m_dCollapseGammaSat = qv::kNoValue;
  int m_bHeadCrack = 0;
  double m_dHeadCrack = qv::kNoValue;
  double m_dFillAngle = qv::kNoValue;

  // Results: -9e32 until calculated.
  double m_dFs = qv::kNoValue;   // normal safety factor
  double m_dFsE = qv::kNoValue;  // seismic safety factor
  double m_dPr = qv::kNoValue;   // normal required restraint force
  double m_dPrE = qv::kNoValue;  // seismic required restraint force

 private:
  using ShapeStates = qv::site::ShapeStates;
  ShapeStates* States(int kind);
  void Exchange(CArchive& ar);
  const ShapeStates* States(int kind) const;

  std::string m_strName;
  std::array<ShapeStates, kShapeKindCount> m_state;
  std::unique_ptr<CSpSlideFace> m_repSlide;
  std::unique_ptr<CSpSlideFace> m_cutSlide;
  std::unique_ptr<CSpWaterLevel> m_fitWater;
  std::shared_ptr<CSpWaterLevel> m_calcWater;
  int m_nCFID = -1;
  int m_nIsBunbo = 0;
  int m_bEnableU = 1;
  static inline int s_nPrintPageNum = 0;

  static double s_ganmaW;
  static int s_nu0;
  static int s_quakeKaju;
  static std::array<double, 6> s_anchor;
  static double s_galUnit;
  static int s_kyMinusTo0;
  static int s_bunkenFs;
  static int s_bunkenPFs;
};

// An array of cases.  Add keeps a pointer the caller owns; AddCopy stores
// a copy the array owns (copies go with the array when it is copied).
class CCaseArray {
 public:
  CCaseArray() = default;
  CCaseArray(const CCaseArray& o);
  CCaseArray& operator=(const CCaseArray& o);
  CCaseArray(CCaseArray&&) noexcept = default;
  CCaseArray& operator=(CCaseArray&&) noexcept = default;

  int GetSize() const { return static_cast<int>(m_items.size()); }
  CCase* GetCase(int i) const;
  CCase* GetAt(int i) const { return GetCase(i); }
  int Add(CCase* notOwned);
  int AddCopy(const CCase& c);
  void RemoveAt(int i);
  void RemoveAll();
  // The first case with the name, or null.
  CCase* CaseNameToPtr(const std::string& name) const;

 private:
  struct Item {
    CCase* ptr = nullptr;
    std::unique_ptr<CCase> owned;
  };
  std::vector<Item> m_items;
};
