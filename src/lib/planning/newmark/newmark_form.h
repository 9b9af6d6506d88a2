#pragma once
// The Newmark dialogs' logic without the window (both kinds: repeated arcs,
// mode 15, and the specified surface, mode 18): the records (load, rename,
// delete, select), the three switches, the strength grid written into the
// property records, the arc list's filters and rows (repeated-arc kind),
// Calculate, the graph's series, the twelve print words and the result
// line.  The dialog (ui/newmark_dlg.h) lays it out; tests drive it here.
// Any change to what the data file keeps sets Modified().

#include <array>
#include <string>
#include <vector>

#include "lib/engine/newmark/newmark_arcs.h"
#include "lib/planning/newmark/newmark_analysis.h"
#include "lib/planning/newmark/newmark_data.h"

class CConditionList;
class CNewmarkCommon;

class NewmarkForm {
 public:
  NewmarkForm(CNewmarkCommon& nm, CConditionList* list);

  bool IsArcs() const;
  std::string Caption() const;

  // ---- records ----
  std::vector<std::string> RecordNames() const;
  int Current() const;
  void Select(int i);
  // Reads a record file; "" when added (it becomes current), else the
  // reader's "file: line n: reason" (nothing changed).
  std::string LoadRecord(const std::string& path);
  std::string Rename(int i, const std::string& name);
  bool Delete(int i);

  // ---- switches (a change drops the results) ----
  bool Residual() const;
  bool MovedArc() const;
  bool LiftedSlices() const;
  void SetSwitches(bool residual, bool movedArc, bool liftedSlices);

  // ---- strengths ----
  std::vector<NewmarkStrengthRow>& Strengths() { return m_strengths; }
  // The grid into the property records; "" or the message (nothing written).
  std::string StoreStrengths();

  // ---- arc list (repeated-arc kind) ----
  static std::vector<std::string> ArcColumns();
  // The listed arcs (after the filters) as texts; the selected is marked "選択".
  std::vector<std::vector<std::string>> ArcRows() const;
  // The arc of a listed row becomes the analysed arc (results dropped).
  void SelectArcRow(int row);
  qv::engine::newmark::NewmarkArcFilters Filters() const;
  void SetFilters(const qv::engine::newmark::NewmarkArcFilters& f);

  // ---- calculation ----
  // Repeated-arc kind: the ky of every arc (the search first when needed).
  std::string CalculateArcs(const NewmarkProgress& progress = {});
  // The current record (repeated-arc kind: the arc list first when empty).
  std::string Calculate(const NewmarkProgress& progress = {});
  // "円弧 中心 (x, y) R = … m   最終変位 D = … m   回転角 θ = … rad
  // 降伏震度 ky = …" (the specified surface: "すべり面 <name>", no θ), or ""
  // without a result.
  std::string ResultText() const;
  // The arc or surface the result belongs to, as the result line names it.
  std::string AnalysedSurfaceText() const;

  // The graph: time, seismic coefficient and displacement of the current
  // record's result at its samples, and the displacement as the
  // integration moved it between them (at every start and stop instant
  // and along each sliding piece), which the graph draws: joining the
  // samples alone would have a mass that stopped mid-step still moving.
  // Empty without a result.
  struct Series {
    std::vector<double> t, kh, disp;
    std::vector<double> motionT, motionDisp;
  };
  Series Graph() const;

  // ---- print words ----
  static const std::array<std::string, PrintNewmarkSet::kWords>& PrintWordCaptions();
  int PrintWord(int i) const;
  void SetPrintWord(int i, int v);
  // Whether a word means anything for this kind: the list of the searched
  // arcs (word 3) only for the repeated-arc kind.  A word that does not
  // apply is shown greyed, its stored value kept.
  bool PrintWordApplies(int i) const;
  // Why a word is greyed (a tooltip), "" for one that applies.
  std::string PrintWordNote(int i) const;

  bool Modified() const { return m_modified; }

 private:
  void Changed() { m_modified = true; }

  CNewmarkCommon& m_nm;
  CConditionList* m_list;
  std::vector<NewmarkStrengthRow> m_strengths;
  bool m_modified = false;
};
