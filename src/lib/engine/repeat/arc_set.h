#pragma once
// CArcSet / CArcSetRadius: a centre range of the repeated circular-arc
// search and the trial arcs it gives, in one of five ways:
//   0 centre range and radius: every centre of the grid with every radius;
//   1 centre range and depth: every centre with the arcs whose lowest point
//     lies at each of the given elevations;
//   2 centre range and one pass point: every centre with the arc through
//     the point;
//   3 two pass points and radius: for every radius the arc through both
//     points (its centre above their chord);
//   4 centre range and arc pass range: every centre with the arcs through
//     each point of a range divided evenly between two points.
// The centre grid spans the rectangle of its two corners, both ends of each
// axis included.  CalcRepeat runs the search for the case, site and arc
// case given by SetDataPtr and stores the result mesh in the arc case.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lib/engine/repeat/rep_element.h"
#include "lib/engine/repeat/repeat_search.h"

class CArcCase;
class CCase;
class CConditionList;
class CRepMesh;
class CRepeatList;
class CShapeArray;
class ViewInf;
namespace qv {
class DC;
}
namespace qv::engine {
class NotPassStrata;
struct RepeatContext;
}

class CArcSet : public CRepeatElement {
 public:
  // Results of CheckCondition.
  enum Check : int {
    kCheckOk = 0,
    kCheckCentreRange = 1,   // the centre grid is incomplete
    kCheckRadius = 2,        // radii or elevations incomplete
    kCheckPassPoint = 3,     // pass points missing or equal
    kCheckPassRange = 4,     // the pass range is incomplete
    kCheckInNotStratum = 5,  // a pass point lies inside a non-passing stratum
    kCheckTooMany = 6,       // more trial arcs than a search takes
  };

  // The way of giving the range (0-4).
  virtual int GetSetType() const = 0;
  virtual int GetRangeKind() const { return GetSetType(); }
  // Runs the search (dc, view transform and the two ints are not used:
  // drawing belongs to the view).  Returns the arc case's result mesh: the
  // new one, or, when the search could not run or was cancelled, the
  // previous one (null when there was none); GetLastRunStatus tells which.
  virtual CRepMesh* CalcRepeat(qv::DC* dc, ViewInf* vi, int, int) = 0;
  // Takes over the range settings of another set (not its name).
  virtual void CopyCondition(const CArcSet* src) = 0;
  // 0 when the settings make a search, else a Check code.
  virtual int CheckCondition() const = 0;
  std::string GetName() const { return m_strName; }

  // The message of a failed check with the set's name (the run check shows
  // it).
  static std::string CheckMessage(int code, const std::string& name);

  // The dialog of the non-passing strata: one check box per stratum polygon
  // of the case's terrain (polygons), checked where the arc case keeps the
  // arcs out of it.  OK writes the states into the arc case, Cancel changes
  // nothing.  Returns 1 when OK changed a state, else 0 (also without a
  // dialog installed, an arc case or polygons).
  static int SetNotpassStratum(CArcCase* arcCase, CShapeArray* polygons);
  // The engine opens no windows of its own: the program installs the
  // dialog, which shows the rows, takes the user's checks into them and
  // returns true on OK (an empty hook: no dialog).
  using NotpassDialog = std::function<bool(qv::engine::NotPassStrata& strata)>;
  static void SetNotpassDialog(NotpassDialog show);

  // The case, site and arc case the next check and search work on.
  void SetDataPtr(CCase* c, const CConditionList* list, CArcCase* arcCase, const CRepeatList* repeats);
  // The mesh and the child sets of a stored result, bound again by the
  // data-file reader (the arc case owns both; the search does not set
  // them, since one set serves every case).
  void SetResultMesh(CRepMesh* mesh) { m_pResultMesh = mesh; }
  CRepMesh* GetResultMesh() const { return m_pResultMesh; }
  void SetChildReps(std::vector<CArcSet*>* children) { m_pChildren = children; }
  std::vector<CArcSet*>* GetChildReps() const { return m_pChildren; }

  // A pore-pressure field (a seepage step) the next searches slice with in
  // place of the case's water level; null: the water level.
  void SetPoreField(std::shared_ptr<const qv::engine::PorePressureField> field) { m_pore = std::move(field); }

  // Threads and progress of the next searches (see RepeatSearchControl).
  void SetSearchControl(const qv::engine::RepeatSearchControl& control) { m_control = control; }

  // How the last CalcRepeat ended.
  enum RunStatus : int {
    kRunDone = 0,
    kRunNoData = 1,
    kRunBadSettings = 2,
    kRunCannotBind = 3,
    kRunCancelled = 4
  };
  int GetLastRunStatus() const { return m_nLastRun; }
  const std::string& GetLastRunError() const { return m_strLastError; }

  // Level value of a child set (impounded-water levels); -9e32 none.
  double m_dLevel = qv::kNoValue;

 protected:
  CCase* m_pCase = nullptr;
  const CConditionList* m_pList = nullptr;
  CArcCase* m_pArcCase = nullptr;
  const CRepeatList* m_pRepList = nullptr;
  CRepMesh* m_pResultMesh = nullptr;
  std::vector<CArcSet*>* m_pChildren = nullptr;
  qv::engine::RepeatSearchControl m_control;
  std::shared_ptr<const qv::engine::PorePressureField> m_pore;
  int m_nLastRun = kRunDone;
  std::string m_strLastError;
};

class CArcSetRadius : public CArcSet {
 public:
  explicit CArcSetRadius(int way = 0);

  int GetSetType() const override { return m_nWay; }
  CRepMesh* CalcRepeat(qv::DC* dc, ViewInf* vi, int, int) override;
  void CopyCondition(const CArcSet* src) override;
  int CheckCondition() const override;
  void Serialize(CArchive& ar) override;

  // The trial arcs in search order (node by node: centres row by row from
  // the first corner, then the arcs of each centre), the centre of every
  // node and the grid's size (columns, rows; 0 when the centres form no
  // grid).
  struct Trials {
    std::vector<qv::engine::TrialArc> arcs;
    std::vector<double> nodeX, nodeY;
    int cols = 0, rows = 0;
  };
  Trials MakeTrials() const;
  // The arc case's results carry no search when they were read from a
  // file: the back-analysis over them then needs it made again from the
  // case, site and settings given by SetDataPtr.  True when the arc case
  // has results and a search to go with them.
  bool RestoreSearchContext();
  // Number of trial arcs the settings give (0 when they are incomplete).
  long TrialCount() const;

  // Every stored field equal, name and level included.
  friend bool operator==(const CArcSetRadius& a, const CArcSetRadius& b);

  int m_nWay = 0;
  // Centre grid: two corners and the node count along x and y.
  double m_dX1 = qv::kNoValue, m_dY1 = qv::kNoValue, m_dX2 = qv::kNoValue, m_dY2 = qv::kNoValue;
  int m_nCountX = 1, m_nCountY = 1;
  // Radii (ways 0 and 3) or elevations of the lowest point (way 1).
  double m_dFrom = qv::kNoValue, m_dTo = qv::kNoValue;
  int m_nCount = 1;
  // Pass points (way 2: the first; way 3: both) or the ends of the pass
  // range (way 4, divided into m_nRangeCount points).
  double m_dPx1 = qv::kNoValue, m_dPy1 = qv::kNoValue, m_dPx2 = qv::kNoValue, m_dPy2 = qv::kNoValue;
  int m_nRangeCount = 1;
  // Options of a centre grid (every way but 3, which has no grid).
  // Half-pitch mesh: 1 searches the centres half a pitch around the
  // least-Fs centre once the grid is searched.
  int m_nHalfPitch = 0;
  // Perimeter tracing: while the least-Fs centre lies on the grid's
  // perimeter, the grid moves to centre it and is searched again; 0 never,
  // n > 0 at most n moves, -1 until the centre lies inside.
  int m_nTraceCount = 0;
  bool HasSearchOptions() const { return m_nHalfPitch != 0 || m_nTraceCount != 0; }

 private:
  // The search of the trials with the options: the results, the centre
  // nodes and the grid of the last range searched into mesh.  False when
  // cancelled.
  bool SearchWithOptions(const qv::engine::RepeatSearchInput& in, CRepMesh* mesh) const;
  // The case bound as the search sees it and the search's input; null
  // (with the reason in error) when the case cannot be bound.
  std::shared_ptr<qv::engine::RepeatContext> MakeSearchContext(std::string* error) const;
};

// The most trial arcs one search takes.
inline constexpr long kMaxTrialArcs = 50'000'000;
// The most moves of perimeter tracing, also for "until it is inside": a
// least Fs that keeps falling towards a far boundary still ends.
inline constexpr int kMaxTraceMoves = 1000;
