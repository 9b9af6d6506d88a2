#pragma once
// CCalcRepeatedArcDlg: the repeated circular-arc search dialog: conditions,
// the search (with progress and cancel for long ones; a cancelled search
// keeps the previous results), the sorted result grid with red extremes,
// display marks, the filter, print items, the result graph and the
// registration of an arc as a slip surface.  The logic it shows lives in
// calc/repeat_grid.h.
#include <functional>
#include <memory>
#include <string>
#include <wx/dialog.h>
#include "calc/repeat_grid.h"
#include "calc/ui/resize_manage.h"
#include "lib/sitemodel/view_inf.h"
class CArcCase;
class CCase;
class CConditionList;
class CRepeatList;
class CRepeateKey;
class CSpreadSheet7;
class CTansuiArc;
class wxButton;
class wxStaticText;
namespace qv {
class DC;
}

class CCalcRepeatedArcDlg : public wxDialog {
 public:
  explicit CCalcRepeatedArcDlg(wxWindow* parent);
  ~CCalcRepeatedArcDlg() override;
  // Keeps the document's objects and makes the dialog's own copy of the
  // case (returned; the view prints it while the dialog is open).
  CCase* SetData(CCase* c, CConditionList* site, CArcCase* arc, CRepeatList* repeats, qv::DC* dc, const ViewInf* vi,
                 std::function<void()> redraw);
  void SetSi(int si) { m_nSi = si; }
  // The run check; shows the first problem.
  bool CheckData();
  int DoModal();

  // ---- the buttons and grid events (tests call them) ----
  void OnStart();
  void OnFilter();
  void OnRegisterSlip();
  void OnDetails();
  void OnPrint();
  void OnGraph();
  void OnAllOn() { SetAllMarks(1); }
  void OnAllOff() { SetAllMarks(0); }
  void OnStrength();
  void OnCrack();
  void OnSelectFormula();
  void OnDrawingSettings();
  void OnGridClick(int col, int row);
  void OnGridButtonClicked(int col, int row, int down);
  void SelectResult(int index);

  CSpreadSheet7* GetResultGrid() const { return m_grid; }
  const CRepResultArray* GetResults() const;
  int GetSelectedIndex() const;
  std::string GetConditionText() const;
  // The number of results, from the arc case.
  int GetResultCount() const;

 private:
  void BuildControls();
  void RegisterResize();
  void InitResultGrid();
  void FillResultGrid();
  void UpdateControls();
  void UpdateTexts();
  void ReloadResults(const CRepMeshPoint* keep);
  void RefreshTypicalArcs();
  void RefreshContour();
  void OnSettingsChanged();
  void SetAllMarks(int v);
  void Redraw();
  void PrepareSelectedCase();
  bool RunSearch();

  bool m_bGridReady = false;
  CRepMesh* m_pMesh = nullptr;
  qv::RepeatSortState m_sort;
  std::unique_ptr<CCase> m_pCase;
  CArcCase* m_pArcCase = nullptr;
  CConditionList* m_pList = nullptr;
  CRepeatList* m_pRepList = nullptr;
  CRepeateKey* m_pKey = nullptr;
  qv::DC* m_pDC = nullptr;
  ViewInf m_vi;
  std::function<void()> m_redraw;
  int m_nSi = 0;
  std::string m_confirm = "設定を有効にすると、古い計算結果を消去します。\nよろしいですか？";
  int m_nSelect = -1;
  CResizeManage m_resize;
  bool m_bResizeStarted = false;

  CSpreadSheet7* m_grid = nullptr;
  CSpreadSheet7* m_caseGrid = nullptr;
  wxStaticText *m_formula = nullptr, *m_display = nullptr, *m_crack = nullptr, *m_strength = nullptr;
  wxStaticText *m_label1055 = nullptr, *m_label1057 = nullptr, *m_label1054 = nullptr, *m_show = nullptr;
  wxButton *m_details = nullptr, *m_print = nullptr, *m_register = nullptr, *m_graphBtn = nullptr;
  wxButton *m_allOn = nullptr, *m_allOff = nullptr, *m_filterBtn = nullptr, *m_drawBtn = nullptr, *m_close = nullptr;
  wxWindow* m_group = nullptr;
};

namespace qv {
// What the section view hands to its command "繰り返し円弧計算".
struct RepeatedArcUi {
  wxWindow* parent = nullptr;  // the section view
  CCase* kase = nullptr;
  CArcCase* arcCase = nullptr;
  CTansuiArc* tansui = nullptr;
  CConditionList* list = nullptr;
  CRepeatList* repeats = nullptr;
  qv::DC* dc = nullptr;        // a client DC of the view (may be null)
  const ViewInf* vi = nullptr;  // the view's transform
  std::function<void()> redraw;
  // The case the view prints while the dialog is open (null afterwards).
  std::function<void(CCase*)> setCalcCase;
};
// Runs the command; returns the dialog's modal result, or 0 when it was
// not shown.
int RunRepeatedArcCommand(const RepeatedArcUi& ui);
}  // namespace qv
