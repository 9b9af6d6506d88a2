#pragma once
// CTansuiArc: a case's impounded-water arc.  Each case window owns one.  It
// holds the impounded-water calculation over repeated arcs of its case:
// the conditions and per-level results (CTansuiData), the falling
// reservoir's way of giving its residual pore pressure, and while the
// impounded-water dialog is open the objects it works on.  Keisan searches
// the case's active arc set once per water level with the impounded-water
// method of the conditions (calculation type 1); Draw shows the chosen
// level over the section.

#include <functional>
#include <memory>

#include "lib/base/dc_types.h"
#include "lib/base/sentinel.h"
#include "lib/planning/impounded_water/tansui_data.h"

class CArchive;
class CArcCase;
class CArcSetRadius;
class CRepMesh;
class CRepMeshPoint;
class CConditionList;
class CRepeatList;
class ViewInf;
namespace qv {
class DC;
}

class CTansuiArc {
 public:
  CTansuiArc() = default;
  CTansuiArc(const CTansuiArc& o);
  CTansuiArc& operator=(const CTansuiArc& o);

  // ---- conditions and results ----
  CTansuiData& GetData() { return m_data; }
  const CTansuiData& GetData() const { return m_data; }
  // The falling reservoir's way of giving its residual pore pressure:
  // 0 the residual ratio of each level, 1 the case's active water level as
  // the residual water line.
  int GetFallMethod() const { return m_nFallMethod; }
  void SetFallMethod(int v) { m_nFallMethod = v == 1 ? 1 : 0; }

  // The result rows of the report: every rising and falling level once any
  // holds a result (0: nothing calculated; a result kept from an earlier
  // file counts 1).
  int IsResult() const;
  // Item 5 of the print group of the impounded-water arcs (the report of
  // the levels, printed alone): set while the print runs from the dialog.
  static int GetPrintItem(int item) { return item == 5 ? s_printReport : 0; }
  static void SetPrintReport(int on) { s_printReport = on ? 1 : 0; }
  void ClearResult();

  // ---- the calculation ----
  // The arc case whose settings and search key the calculation uses.
  void SetArcCase(CArcCase* arc) { m_pArcCase = arc; }
  CArcCase* GetArcCase() const { return m_pArcCase; }
  // The case copy the levels are calculated on, its site and how the view
  // is redrawn; opens the dialog-open span.
  void SetData(CCase* caseCopy, const CConditionList* list, std::function<void()> redraw);
  // Ends the dialog-open span: the case copy goes with the dialog.
  void EndDialog();
  int IsDialogOpen() const { return m_bDialog; }
  // Binds the arc set the levels are searched over (returns true).
  bool KeisanJouken(CArcSetRadius* set);
  // Searches every level of both directions; levels whose conditions are
  // incomplete stay without result.  false when nothing could be searched
  // (no arc set, case or arc case, or a search that did not run).
  bool Keisan(CArcSetRadius* set, qv::DC* dc, ViewInf* vi);
  // A level's impounded-water fields and its water in the slope written
  // into `c` on the site `list`, by this arc's fall method and the data's
  // water model: the search, the printed case and the drawings (view and
  // CAD export) all take the level's water from here.
  void ApplyLevel(const CTansui& level, bool falling, const CConditionList* list, CCase* c) const;
  std::shared_ptr<CSpWaterLevel> LevelWater(const CTansui& level, bool falling, const CCase& c,
                                            const CConditionList* list) const;
  // The level the section view shows: its index in the direction (0
  // rising, 1 falling; -1 none), and which deciding arc (0 least normal Fs,
  // 1 largest normal Pr, 2 least seismic Fs, 3 largest seismic Pr; -1 the
  // least normal Fs).
  void SetDrawWaterLevel(int level, int column, int direction);
  int GetDrawLevel() const { return m_nDrawLevel; }
  int GetDrawColumn() const { return m_nDrawColumn; }
  // Another deciding arc of the shown level, without a redraw (the printed
  // pictures draw each their own).
  void SetDrawColumn(int column) { m_nDrawColumn = column; }
  int GetDrawDirection() const { return m_nDrawDirection; }
  // The case a report of the shown arc calculates: a copy of `base` under
  // the shown level (else the first level with a result) exactly as the
  // search calculated that level, with the arc chosen in the level's arc
  // list (else the shown deciding arc) as its slip surface.  False, with
  // `out` untouched, when no level holds a result.
  bool MakeArcPrintCase(const CCase& base, const CConditionList* list, CCase* out) const;
  // A level's deciding arc of a column (as SetDrawWaterLevel's; -1 the
  // least normal Fs) among all its arcs, or null.
  static const CRepMeshPoint* DecidingArc(const CRepMesh& mesh, int column);
  // The contour of every level's mesh again, by the arc case's key.
  void RemakeConter(double value, CArcSetRadius* set);
  // The results are shown in the section view (the dialog sets it).
  int m_bShowResult = 0;

  // The conditions dialog and the correlation chart are windows of the
  // planning library's dialog part, which installs them; without them the
  // conditions dialog answers 0 (cancelled).
  using Dialog = std::function<int(CTansuiArc&)>;
  static void SetJoukenDialog(Dialog d);
  static void SetZuDialog(Dialog d);
  int ShowTansuiJoukenDlg();
  int ShowTansuiZuDlg();

  // While the results are shown: the water levels of the shown direction,
  // the chosen one with its residual water line, its contour (as the arc
  // case's key says; of the restraint force when the deciding arc shown is
  // a largest restraint force, else of the safety factor) and its deciding
  // arc.
  void Draw(qv::DC* dc, ViewInf* vi, const CConditionList* list, const CCase* kase, bool rightUpper) const;

  // The printed impounded-water graphs of the levels (qv::DrawTansuiGraph).
  void DrawTansuiGraph(qv::DC* fsDC, qv::Rect fsRect, qv::DC* prDC, qv::Rect prRect, qv::DC* legendDC,
                       qv::Rect legendRect, int word) const;

  // Earlier conditions of the section (high and low water level and the
  // drawdown steps) and the result the stand-in kept; read and written
  // back unchanged.
  void SetResult(double minFs, double centreX, double centreY, double radius);
  double m_dHighWater = qv::kNoValue;
  double m_dLowWater = qv::kNoValue;
  int m_nSteps = 1;
  static constexpr int kMaxSteps = 1000;

  // The section of the case record; reading leaves the object unchanged
  // unless the whole section was read.
  void Serialize(CArchive& ar);

  friend bool operator==(const CTansuiArc& a, const CTansuiArc& b);

 private:
  static inline int s_printReport = 0;
  void Exchange(CArchive& ar);
  bool HasBlock() const;

  CTansuiData m_data;
  int m_nFallMethod = 0;
  int m_bLegacyResult = 0;
  double m_dLegacy[4] = {qv::kNoValue, qv::kNoValue, qv::kNoValue, qv::kNoValue};

  CArcCase* m_pArcCase = nullptr;
  CCase* m_pCase = nullptr;
  const CConditionList* m_pList = nullptr;
  CArcSetRadius* m_pSet = nullptr;
  std::function<void()> m_redraw;
  int m_bDialog = 0;
  int m_nDrawLevel = -1, m_nDrawColumn = -1, m_nDrawDirection = 0;
};
