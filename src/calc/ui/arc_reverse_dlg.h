#pragma once
// CCalcArcReverseDlg: the back-analysis of c and φ over repeated arcs: the
// layers to back-analyse, crack and formula conditions with the assumed
// safety factor, the search, the eleven-column result grid with the
// deciding arc in red, the c – φ setting, display marks and the
// registration of an arc as a slip surface.  The logic it shows lives in
// calc/arc_reverse_grid.h.
#include <functional>
#include <memory>
#include <string>
#include <wx/dialog.h>
#include "calc/arc_reverse_grid.h"
#include "lib/sitemodel/view_inf.h"
class CArcCase;
class CCase;
class CConditionList;
class CRepeatList;
class CRepeateKey;
class CShapeArray;
class CSpreadSheet7;
class CTansuiArc;
class wxButton;
class wxStaticText;
namespace qv {
class DC;
}

class CCalcArcReverseDlg : public wxDialog {
 public:
  explicit CCalcArcReverseDlg(wxWindow* parent);
  ~CCalcArcReverseDlg() override;
  // Keeps the document's objects and makes the dialog's own copy of the
  // case (returned).  The key shows every result while the dialog is open.
  CCase* SetData(CCase* c, CConditionList* site, CArcCase* arc, CRepeatList* repeats, qv::DC* dc, const ViewInf* vi,
                 std::function<void()> redraw);
  void SetSi(int si) { m_nSi = si; }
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
  void OnRegisterSlip();
  // "結果表示条件": the back-analysis filters; the results are reloaded and
  // the selected arc kept.
  void OnFilter();
  // "詳細情報" and "印刷" of the selected arc (nothing without one): the case
  // copy is prepared for the arc and the layers to back-analyse are marked
  // while the dialog is open.
  void OnDetails();
  void OnPrint();
  void OnAllOn() { SetAllMarks(1); }
  void OnAllOff() { SetAllMarks(0); }
  void OnGridClick(int col, int row);
  void OnGridButtonClicked(int col, int row, int down);
  void SelectResult(int index);

  CSpreadSheet7* GetResultGrid() const { return m_grid; }
  const CRepResultArray* GetResults() const;
  int GetSelectedIndex() const;
  int GetResultCount() const;
  std::string GetLayersText() const;
  std::string GetConditionText() const;
  CCase* GetCaseCopy() const { return m_pCase.get(); }

 private:
  void BuildControls();
  void InitResultGrid();
  void FillResultGrid();
  void UpdateControls();
  void UpdateTexts();
  void OnSettingsChanged();
  void SetAllMarks(int v);
  void Redraw();
  bool RunSearch();
  void ReloadResults(const CRepMeshPoint* keep);
  // The selected arc with the case copy prepared for it, or null.
  const CRepMeshPoint* PrepareSelectedCase();
  CShapeArray* Strata() const;

  bool m_bGridReady = false;
  CRepMesh* m_pMesh = nullptr;
  std::array<bool, qv::kArcReverseCols> m_sort{};
  std::unique_ptr<CCase> m_pCase;
  CArcCase* m_pArcCase = nullptr;
  CConditionList* m_pList = nullptr;
  CRepeatList* m_pRepList = nullptr;
  CRepeateKey* m_pKey = nullptr;
  qv::DC* m_pDC = nullptr;
  ViewInf m_vi;
  std::function<void()> m_redraw;
  int m_nSi = 0;
  int m_nSavedDispMode = 0;
  std::string m_confirm = "設定を有効にすると、古い計算結果を消去します。\nよろしいですか？";

  CSpreadSheet7* m_grid = nullptr;
  CSpreadSheet7* m_caseGrid = nullptr;
  wxStaticText *m_formula = nullptr, *m_crack = nullptr, *m_layers = nullptr, *m_display = nullptr;
  wxStaticText *m_hint1 = nullptr, *m_hint2 = nullptr, *m_show = nullptr, *m_printHint = nullptr;
  wxButton *m_cfai = nullptr, *m_register = nullptr, *m_allOn = nullptr, *m_allOff = nullptr;
  wxButton *m_details = nullptr, *m_print = nullptr;
};

namespace qv {
// What the section view hands to its command "繰り返し円弧によるCφ逆算".
struct ArcReverseUi {
  wxWindow* parent = nullptr;
  CCase* kase = nullptr;
  CArcCase* arcCase = nullptr;
  CTansuiArc* tansui = nullptr;
  CConditionList* list = nullptr;
  CRepeatList* repeats = nullptr;
  qv::DC* dc = nullptr;
  const ViewInf* vi = nullptr;
  std::function<void()> redraw;
  std::function<void(CCase*)> setCalcCase;
};
// Runs the command; returns the dialog's modal result, or 0 when it was
// not shown.  The arc case's slip-surface strength kind is restored.
int RunArcReverseCommand(const ArcReverseUi& ui);

// The small settings dialogs of the back-analysis (true on OK with a change).
bool EditArcReverseLayers(wxWindow* parent, CArcCase* arc, const CShapeArray* strata);
bool EditArcReverseCFai(wxWindow* parent, CArcCase* arc, const std::string& layersText);
bool EditAssumedFs(wxWindow* parent, CRepeateKey* key);
}  // namespace qv
