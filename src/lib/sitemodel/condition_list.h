#pragma once
// CConditionList: the site model.  Every shape of the site by kind, the
// stratum property records, the C-φ records, the site and grid ranges and
// the one editable shape through which every editor works.
//
// The object holds no hidden global state: a reader can fill a fresh
// instance and swap it in only when the whole file was read.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "lib/base/sentinel.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/cfai.h"
#include "lib/sitemodel/shape.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/stratum.h"

class CArchive;
namespace qv {
enum class TisoStatus;
}  // namespace qv

class CConditionList {
 public:
  // newSite: a site made by the user (true) rather than for a file to be
  // read into (false); both start empty.
  explicit CConditionList(bool newSite = true);
  ~CConditionList();
  CConditionList(const CConditionList&) = delete;
  CConditionList& operator=(const CConditionList&) = delete;
  CConditionList(CConditionList&& o) noexcept;
  CConditionList& operator=(CConditionList&& o) noexcept;
  void Swap(CConditionList& o) noexcept;

  // ---- shapes ----
  // The site's array of a kind 0 to 5, or null for another kind.
  CShapeArray* GetShapeArrayPtr(int kind);
  const CShapeArray* GetShapeArrayPtr(int kind) const;
  CShape* GetShape(int kind, int index) const;
  int GetShapeSize(int kind) const;
  // A new empty shape of the kind appended to the site (unnamed); null for
  // a bad kind.
  CShape* CreateShape(int kind);
  // Appends the shape (taking ownership) to the array of its kind; returns
  // its index, or -1 (and deletes it) when it has no site kind.
  int Add(CShape* shape);
  int Add(std::unique_ptr<CShape> shape);
  // Deletes shape index of kind; the editable selection is kept valid.
  // Cases must drop the state entry themselves (CCase::RemoveShapeState).
  bool DeleteShape(int kind, int index);
  // A default name for a new shape of the kind, unique among its kind.
  std::string GetNewName(int kind) const;
  // Makes the shape's name unique among the other shapes of its kind (and
  // never empty), within kMaxShapeNameBytes CP932 bytes.
  void CorrectShapeName(CShape* shape) const;
  // Names new shapes one after another as CorrectShapeName does, each from
  // the name it is given, without comparing every name with every other
  // (a terrain-data file may bring tens of thousands): the names of each
  // kind are kept in a set while the namer lives.  No other shape of those
  // kinds may be added or renamed meanwhile.
  class ShapeNamer {
   public:
    explicit ShapeNamer(const CConditionList& site);
    ~ShapeNamer();
    ShapeNamer(const ShapeNamer&) = delete;
    ShapeNamer& operator=(const ShapeNamer&) = delete;
    // The shape, already in the site, takes `wanted` made unique.
    void Name(CShape* shape, const std::string& wanted);

   private:
    struct Names;
    const CConditionList& m_site;
    std::array<std::unique_ptr<Names>, kShapeKindCount> m_names;
  };
  // Index of a shape of the kind with the same points as shape, or -1.
  int FindSameCoord(int kind, const CShape* shape) const;

  // ---- editable shape ----
  // kind -1: the current editable shape, or null.  kind 0..5: the
  // editable shape remembered for that kind, or null.
  CShape* GetEditableShape(int kind) const;
  // Kind of the current editable shape, -1 none.
  int GetEditableType() const { return m_editKind; }
  // Index of the editable shape of the kind (-1: current kind), -1 none.
  int GetEditableIndex(int kind) const;
  // Makes the kind current with its remembered index (0 when it has none
  // and the kind has shapes).  false for a bad kind.
  bool SetEditable(int kind);
  bool SetEditable(int kind, int index);
  // Editable point (0-based) and the other end of a point range (-1 none).
  void SetEditablePointId(int i) { m_editPoint = i; }
  int GetEditablePointId() const { return m_editPoint; }
  void SetEditablePointId2(int i) { m_editPoint2 = i; }
  int GetEditablePointId2() const { return m_editPoint2; }
  // Highlighting of the editable shape while the input window is shown.
  void SetHilight(bool on) { m_bHilight = on; }
  bool IsHilight() const { return m_bHilight; }
  // A point drawn highlighted (the stratum editor's vertex); invalid: none.
  void SetSpecialPoint(const CDPoint& p) { m_specialPoint = p; }
  const CDPoint& GetSpecialPoint() const { return m_specialPoint; }

  // ---- strata ----
  int GetStratumPropSize() const { return static_cast<int>(m_props.size()); }
  CStratumProp* GetStratumProp(int i) const;
  // Appends a record; returns its index.
  int AddNewStratumProp(std::unique_ptr<CStratumProp> p);
  // Binds every stratum polygon's record pointer to its index.
  void BindStrata();
  // The stratum polygon of terrain `terrain` under p, or null.
  CSpStratum* GetPointedStratum(const CDPoint& p, int terrain) const;

  // ---- stratum recognition (stratum_recognition.cpp) ----
  // Recognises the strata of terrain *terrainIndex (CCreatePolygonDlg's
  // fixed number when set; terrain 0 for -1) from the site's stratum lines
  // and the model bottom; the terrain's previous polygons are kept for one
  // undo.  Polygons that match a previous one keep its property index,
  // others get -1.  Returns the polygon count and sets *terrainIndex to the
  // terrain used, or -1 (why says the reason) leaving the site unchanged.
  int CreateTisoPoly(int* terrainIndex, qv::TisoStatus* why = nullptr);
  // The bottom the strata of the first terrain would be recognised down to
  // with the site's lower Y bound at siteYMin; no value without a terrain.
  double StrataBottomFor(double siteYMin) const;
  // Restores the polygons of the case's active terrain (the editable
  // terrain when the case has none active, or without a case) as they were
  // before its last recognition.  Returns that terrain's index, or -1 when
  // it has nothing to undo.
  int UndoTisoPoly(const CCase* c);
  // Applies the vertex moves at once to every stratum polygon of every
  // terrain, every terrain line and every stratum line, so that shared
  // vertices stay shared.  Returns the number of points moved.
  int MoveAtSamePoint(std::span<const qv::PointMove> moves);
  // Stratum lines along the polygon boundaries of terrain `terrain` that lie
  // neither on the terrain nor on the section's outline (bottom and ends),
  // as maximal chains between junctions; `active` names the same terrain
  // (the caller's active one) and is used when `terrain` is -1.  Null when
  // the terrain has no polygons.
  std::unique_ptr<CShapeArray> CreateStratumlinesFromStratumpoly(int terrain, int active) const;
  // As above for the given terrain, leaving out what the site's stratum
  // lines already draw.
  std::unique_ptr<CShapeArray> CreateStratumlinesExcept(const CShape* terrain) const;

  // ---- C-φ records ----
  int GetCFSize() const { return static_cast<int>(m_cf.size()); }
  SCF* GetCFAt(int i) const;
  // The record with the number, or null.
  SCF* GetCF(int id) const;
  // Adds a copy of rec under a new number (number -1) or overwrites the
  // record `number`; returns the record's 1-based row among the records of
  // its method, or -1 when `number` does not exist.
  int AddCF(const SCF* rec, int mode, int number);
  // Adds a plain record; returns it.
  SCF* AddCF(double c, double phi);
  // Takes the record out and hands it to the caller (null when absent).
  std::unique_ptr<SCF> RemoveCF(int id);
  void DeleteAllCF();
  int GetCFCounter() const { return m_cfCounter; }
  void SetCFCounter(int n) { m_cfCounter = n; }
  int GetCountSameCalcInCFList(int type, int tansui, int janbu) const;
  SCF* GetCFbyCalcType(int type, int tansui, int janbu, int row) const;
  SCF* GetSameParamCF(const SCF* rec, int fromNumber) const;
  int GetRevCaseCount(int id) const;
  std::string GetRevCaseName(int id, int i) const;
  CCase* GetRevCasePtr(int id, int i) const;
  double GetC(int id) const;
  double GetF(int id) const;
  // Sizes the shape state of the records' stored cases to the site.
  void AdjustScfCaseParam();

  // ---- cases ----
  // The names of the site's cases (kept with the C-φ records).
  void ChangeCasename(const std::string& oldName, const std::string& newName);
  void RevInfoCasename(const std::string& oldName, const std::string& newName);
  // Drops the case's copies from the C-φ records.
  void DeleteCase(const std::string& name);
  // The shapes a case keeps of its composition (case_entry.cpp); called
  // when the case is composed, when its terrain, slip surface or water
  // level change, and after a data file is read.
  // EntryCutSlide: the case's active slip surface cut to the part under its
  // active terrain: from the first to the last point it shares with the
  // terrain; with a single such point, the side(s) of it under the terrain;
  // unchanged when it meets the terrain nowhere (or lies above it).
  // EntryFitWater: the case's active water level, lowered to the terrain
  // wherever it lies above it when GetFitWtoG() is 1, else a plain copy.
  // Either keeps nothing when the case lacks one of the shapes it needs (a
  // shape needs two valid points).  A null case is ignored.
  void EntryCutSlide(CCase* c) const;
  void EntryFitWater(CCase* c) const;

  // ---- site ----
  std::string m_strSiteName;
  std::string m_strLineName;  // survey line
  std::string m_strRemarks;
  // Site range: left x, right x, top y, bottom y.
  double m_dXMin = 0.0, m_dXMax = 100.0, m_dYMax = 100.0, m_dYMin = 0.0;
  // Grid range and spacing.
  double m_dGridXMin = 0.0, m_dGridXMax = 100.0, m_dGridYMax = 100.0, m_dGridYMin = 0.0;
  double m_dGridPitchX = 10.0, m_dGridPitchY = 10.0;
  // Axes of the section view (set by the grid dialog, not stored in the
  // data file): 0 none, 1 axes, 2 axes and grid; the steps of the numeric
  // labels along x and y.
  int m_nGridMode = 1;
  double m_dLabelPitchX = 10.0, m_dLabelPitchY = 10.0;
  // Elevation of the model bottom (-9e32: below the lowest point).
  double m_dModelBottom = qv::kNoValue;
  // The two specified strengths (c, φ) of slip-surface sections.
  double m_dSpecC1 = qv::kNoValue, m_dSpecPhi1 = qv::kNoValue;
  double m_dSpecC2 = qv::kNoValue, m_dSpecPhi2 = qv::kNoValue;

  double GetWidth() const { return m_dXMax - m_dXMin; }
  double GetHight() const { return m_dYMax - m_dYMin; }
  int GetFitWtoG() const { return m_nFitWtoG; }
  void SetFitWtoG(int v) { m_nFitWtoG = v; }
  int GetHMax() const { return m_nHMax; }
  void SetHMax(int v) { m_nHMax = v; }
  // Slope direction: 0 found from the terrain (automatic), 1 rising to the
  // right, 2 rising to the left.  A direction set by hand holds for every
  // case: drawing, slicing, searches, sheets and reports.
  enum : int { kSlopeAutomatic = 0, kSlopeRisesRight = 1, kSlopeRisesLeft = 2 };
  int GetNorimenProperty() const { return m_nNorimen; }
  void SetNorimenProperty(int v) { m_nNorimen = v; }

  // ---- case-related services ----
  // Selects the shape of the case nearest to p as the editable shape;
  // returns true when one was found.
  bool Activate(const CDPoint& p, const CCase* c);
  // The nearest point of the case's visible shapes to p (invalid when the
  // case shows none); *distance gets its distance.
  CDPoint FindNearPoint(const CDPoint& p, const CCase* c, double* distance) const;

  // ---- whole site ----
  // Builds the site from a common terrain-data XML file (an empty site is
  // expected).  false, the site unchanged and the reason in *error when the
  // file cannot be read; *skipped lists what was left out
  // (common_terrain_site.h).
  bool CreateDataFromGIS(const std::string& path, std::string* error = nullptr,
                         std::vector<std::string>* skipped = nullptr);
  void Serialize(CArchive& ar);
  void ConvertSiUnit();
  // Draws the site as the case sees it: strata of its active terrain (the
  // editable terrain on the input screen), the shapes the case draws (active
  // ones emphasised) and the editable shape highlighted.  Without a case
  // every shape is drawn.
  void Draw(qv::DC* dc, ViewInf* vi, const CCase* c) const;
  // Whether a case window draws the shape: the visible ones, and on the
  // input screen every stratum line besides.
  static bool IsDrawnInCase(const CCase& c, int kind, int index);

  // Longest shape name, in CP932 bytes.
  static constexpr std::size_t kMaxShapeNameBytes = 14;

 private:
  void Exchange(CArchive& ar);
  std::array<CShapeArray, kShapeKindCount> m_shapes;
  std::vector<std::unique_ptr<CStratumProp>> m_props;
  std::vector<std::unique_ptr<SCF>> m_cf;
  int m_cfCounter = 0;
  int m_editKind = -1;
  std::array<int, kShapeKindCount> m_editIndex{-1, -1, -1, -1, -1, -1};
  int m_editPoint = 0;
  int m_editPoint2 = -1;
  bool m_bHilight = false;
  CDPoint m_specialPoint;
  int m_nFitWtoG = 0;
  int m_nHMax = 1;
  int m_nNorimen = 0;
};
