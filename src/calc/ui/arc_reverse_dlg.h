#pragma once
// CCalcArcReverseDlg: the back-analysis of c and φ over repeated arcs: the
// layers to back-analyse, crack and formula conditions with the assumed
// safety factor, the search, the eleven-column result grid with the
// deciding arc in red, the c – φ setting, display marks and the
// registration of an arc as a slip surface.  The logic it shows lives in
// calc/arc_reverse_grid.h.
#include <array>
#include <functional>
#include <string>
#include "calc/arc_reverse_grid.h"
#include "calc/ui/arc_search_dlg_base.h"
#include "calc/ui/repeat_arc_dlg.h"
class CShapeArray;
class CTansuiArc;

class CCalcArcReverseDlg : public CArcSearchDlgBase {
 public:
  explicit CCalcArcReverseDlg(wxWindow* parent);
  ~CCalcArcReverseDlg() override;
  // While the dialog is open (from SetData on) the key shows every result.
  // The search's run check; with full also the layers, the crack strength
  // and the assumed safety factor.  Shows the first problem.
  bool CheckData(bool full);
  int DoModal();

  // ---- the buttons and grid events (tests call them) ----
  void OnStart();
  void OnLayers();
  void OnCrack();
  void OnSelectFormula();
  // Returns true when the c – φ setting was accepted.
  bool OnCFai();
  // "結果表示条件": the back-analysis filters; the results are reloaded and
  // the selected arc kept.
  void OnFilter();
  // "詳細情報" and "印刷" of the selected arc (nothing without one): the case
  // copy is prepared for the arc and the layers to back-analyse are marked
  // while the dialog is open.
  void OnDetails();
  void OnPrint();
  void OnGridClick(int col, int row) override;

  std::string GetLayersText() const;
  CCase* GetCaseCopy() const { return m_pCase.get(); }

 private:
  void BuildControls();
  void InitResultGrid() override;
  void WriteResultRows() override;
  void UpdateOwnControls(bool hasResults) override;
  void UpdateTexts() override;
  void SetAllMarks(int v) override;
  void DataTaken() override;
  void OnResultsSerialised() override;
  // Every arc's c and φ for the given one; results read from a file get
  // their search made again first.  False when no arc could be
  // back-analysed (the grid then shows why nothing is there).
  bool CalcCFai();
  // The selected arc with the case copy prepared for it, or null.
  const CRepMeshPoint* PrepareSelectedCase();
  CShapeArray* Strata() const;

  std::array<bool, qv::kArcReverseCols> m_sort{};
  int m_nSavedDispMode = 0;

  wxStaticText* m_layers = nullptr;
  wxButton* m_cfai = nullptr;
};

namespace qv {
// What the section view hands to its command "繰り返し円弧によるCφ逆算":
// the same as to the repeated-arc search.
using ArcReverseUi = RepeatedArcUi;
// Runs the command; returns the dialog's modal result, or 0 when it was
// not shown.  The arc case's slip-surface strength kind is restored.
int RunArcReverseCommand(const ArcReverseUi& ui);

// The small settings dialogs of the back-analysis (true on OK with a change).
bool EditArcReverseLayers(wxWindow* parent, CArcCase* arc, const CShapeArray* strata);
bool EditArcReverseCFai(wxWindow* parent, CArcCase* arc, const std::string& layersText);
}  // namespace qv
