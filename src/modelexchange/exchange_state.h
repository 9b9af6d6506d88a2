#pragma once
// The model-exchange library's state: the site model, the cases read from a
// data file or made by a shape import, the current case, the working slip
// surface with its drawing form, the mesh caches and the model bottom.
// Every export of libH_QklvIn5 works on the one process-wide instance
// (State()); tests build their own.  No wx.
//
// Failures never throw out of these members: counts and indices come back
// as -1 (or 0 where nothing can be counted), flags as 0, and a refused call
// changes nothing and writes nothing.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "lib/base/geometry.h"
#include "modelexchange/include/H_QklvIn5.h"

class CArcCase;
class CCase;
class CConditionList;
class CRepeatList;
class CShape;
class CShapeArray;
class CSlideDrawObj;
class CSpSlideFace;
class CSpTopograph;
class CTaisakukou;

namespace qv::mx {

// The library's own kind for stratum polygons.
inline constexpr int kKindPolygon = 6;
// Longest node list the mesh exports build.
inline constexpr int kMaxNodes = 500;

class ExchangeState {
 public:
  ExchangeState();
  ~ExchangeState();
  ExchangeState(const ExchangeState&) = delete;
  ExchangeState& operator=(const ExchangeState&) = delete;

  // ---- state ----
  // Frees the model, the cases, the slip surface and the caches; the
  // current case becomes -1.  The model bottom stays.
  void Reset();
  // Reset, then a new empty site model, repeated-arc list and
  // countermeasure object.
  void Init();
  bool HasModel() const { return site_ != nullptr; }

  // ---- data file ----
  // Reads the data file into new objects and installs them only when the
  // whole read succeeded (the previous model, cases, caches and settings
  // stay otherwise).  Needs a model (Init).  Stops after the stored-results
  // array; versions outside the program's window are refused.  The current
  // case is -1 afterwards.  1 loaded, 0 refused or failed.
  int Load(const std::string& path);
  // The steps after the case selection's OK: the case becomes current and
  // the site's stratum lines are rebuilt from its active terrain's
  // polygons (kept as read when nothing can be rebuilt).  False for an
  // index outside the cases.
  bool ChooseCase(int index);
  // For the case selection: (name, repeated-arc setting) of cases 1 to n-1.
  struct CaseRow {
    std::string name;
    bool repeat = false;
  };
  std::vector<CaseRow> SelectableCases() const;

  // ---- shapes (kinds 0-3 and 6) ----
  int GetShapeCount(int kind) const;
  int GetCoordinats(int kind, int index, double* x, double* y, int* style, int* strengthType) const;
  // The name in CP932 with its zero.
  int GetShapeName(int kind, int index, char* name) const;
  std::string ShapeName(int kind, int index) const;  // UTF-8, "" when refused
  int AddShape(int kind, int count, const double* x, const double* y);
  int CreatePolygon(double bottom);
  int CreatePolygonRoundEdge();
  int GetPolyInner(int index, double* x, double* y) const;
  int FindPolygon(double x, double y) const;
  int GetCrossPointsByPolygon(double x1, double y1, double x2, double y2, double* x, double* y) const;
  int GetTisoProperty(QklvTisoRecord* out, int index) const;
  // False (record untouched) without model or current case.
  bool GetCasePac(QklvCaseRecord* out) const;

  // ---- slip surface ----
  int SetSlideShape(int count, const double* x, const double* y, const int* style);
  // Installs a slip surface (copied) and its drawing form as the working
  // ones (the CAD import); null clears both.
  void SetWorkingSlip(const CSpSlideFace* face);
  int GetSlidePointsCount() const;
  int GetSlidePoint(int index, double* x, double* y, int* isArc, double* arc) const;

  // ---- mesh ----
  int GetPolygonNodes(double* x, double* y) const;
  int GetNodeCount() const;
  int GetNode(int index, double* x, double* y);
  int GetPolygonCount() const;
  int GetPolygonLink(int index, int* nodes) const;
  int GetLinkCountPoly(int index) const;
  int GetLinkPoly(int polygon, int k);
  int GetBlankCount() const;
  int GetPolygonLinkBlank(int index, int* nodes) const;
  int GetLinkCountBlank(int index) const;
  int GetLinkBlank(int blank, int k);
  int GetPolygonLinkWaterline(int* nodes) const;
  int GetLinkCountWaterline() const;
  int GetLinkWaterline(int index, double* x, double* y) const;

  // ---- model bottom (no reset touches it) ----
  double ModelBottom() const { return modelBottom_; }
  void SetModelBottom(double v) { modelBottom_ = v; }

  // ---- for the import steps and tests ----
  CConditionList* Site() const { return site_.get(); }
  int CaseCount() const { return static_cast<int>(cases_.size()); }
  CCase* Case(int i) const;
  int CurrentCase() const { return current_; }
  // Appends a new case (no input screen) and makes it current when there
  // is none; returns the current case (null without model).
  CCase* EnsureCase();
  const CSpSlideFace* WorkingSlip() const { return slip_.get(); }
  const CSlideDrawObj* SlipDrawObj() const { return drawObj_.get(); }

 private:
  CCase* Current() const;
  CSpTopograph* ActiveTerrain() const;
  const CShapeArray* PolygonList() const;
  // The shapes of a kind for the current case (null list when refused).
  bool ShapeList(int kind, std::vector<const CShape*>& out) const;
  const CShape* ShapeAt(int kind, int index) const;
  std::vector<Pt> BuildNodes() const;
  std::vector<Pt> PolygonShape(int index) const;  // reversed copy
  std::vector<Pt> BlankShape(int index) const;
  int BuildPolygon(bool roundEdge, double bottom);

  std::unique_ptr<CConditionList> site_;
  std::unique_ptr<CRepeatList> repeat_;
  std::unique_ptr<CTaisakukou> taisaku_;
  std::vector<std::unique_ptr<CCase>> cases_;
  std::vector<std::unique_ptr<CArcCase>> arcCases_;
  int current_ = -1;
  std::unique_ptr<CSpSlideFace> slip_;
  std::unique_ptr<CSlideDrawObj> drawObj_;
  // Caches, built on first use after a reset.
  bool nodesBuilt_ = false;
  std::vector<Pt> nodeCache_;
  std::map<int, std::vector<int>> polyLinks_;
  std::map<int, std::vector<int>> blankLinks_;
  double modelBottom_ = 0.0;
};

// The process-wide state every export works on.
ExchangeState& State();

// Copies a UTF-8 text into a CP932 field of `width` bytes: cut on a
// character boundary to width - 1 bytes and zero-terminated.
void CopyCp932Field(char* field, std::size_t width, const std::string& utf8);

}  // namespace qv::mx
