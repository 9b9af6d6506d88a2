#pragma once
// CCalcArcTansuiDlg: the impounded-water dialog over repeated arcs
// ("自動計算－湛水斜面計算"): the conditions, the search of every water
// level of a rising and a falling reservoir, one result row per level
// with its least safety factor and largest restraint force, and the arcs
// of a level (CCalcArcTansuiInfoDlg).  The section view shows the level of
// the grid's active row.  The logic it shows lives in
// calc/tansui_arc_logic.h; the calculation in CTansuiArc.
#include <functional>
#include <memory>
#include <string>

#include <wx/dialog.h>

#include "calc/ui/repeat_arc_dlg.h"
#include "lib/planning/impounded_water/tansui_arc.h"
#include "lib/sitemodel/view_inf.h"

class CArcCase;
class CCase;
class CConditionList;
class CRepeatList;
class CSpreadSheet7;
class CTansuiArc;
class wxButton;
class wxRadioButton;
class wxStaticText;
namespace qv {
class DC;
}

class CCalcArcTansuiDlg : public wxDialog {
 public:
  explicit CCalcArcTansuiDlg(wxWindow* parent);
  ~CCalcArcTansuiDlg() override;

  // Keeps the document's objects and makes the dialog's copy of the case
  // (calculation type 1), which it returns.
  CCase* SetData(CCase* c, CConditionList* list, CTansuiArc* arc, CRepeatList* repeats, qv::DC* dc,
                 const ViewInf* vi, std::function<void()> redraw);
  void SetSi(int si) { m_nSi = si; }
  int DoModal();

  // 1 while this dialog's print or word-processor request runs (item 5).
  static int GetPrintItem(int item) { return CTansuiArc::GetPrintItem(item); }
  // Print (0), word-processor output (1) and the water-level-line CAD (2)
  // go through the section view, which installs this.
  static void SetOutputHook(std::function<void(int what)> hook);

  // ---- the buttons and grid events (tests call them) ----
  bool OnInit();
  void OnStart();
  void OnStrength();
  void OnCrack();
  void OnConditions();
  void OnFilter();
  void OnDrawingSettings();
  void OnDirection(int direction);
  void OnArcInfo();
  void OnPrint(bool word);
  void OnCad();
  void OnChart();
  void OnLevelCell(int col, int row);

  CSpreadSheet7* GetLevelGrid() const { return m_levels; }
  int GetDirection() const { return m_nDirection; }
  std::string GetMethodText() const;
  bool IsLevelGridShown() const;

 private:
  void BuildControls();
  void UpdateTexts();
  void UpdateControls();
  void BuildLevelGrid();
  void DrawLevel(int level, int column);
  int SelectedLevel() const;
  void SettingsChanged();
  void RemakeContour();

  std::unique_ptr<CCase> m_pCase;
  CArcCase* m_pArcCase = nullptr;
  CTansuiArc* m_pTansui = nullptr;
  CConditionList* m_pList = nullptr;
  CRepeatList* m_pRepList = nullptr;
  qv::DC* m_pDC = nullptr;
  ViewInf m_vi;
  std::function<void()> m_redraw;
  int m_nSi = 0;
  int m_nDirection = 0;
  const std::string m_confirm = "設定を有効にすると、古い計算結果を消去します。\nよろしいですか？";

  CSpreadSheet7 *m_info = nullptr, *m_levels = nullptr;
  wxWindow* m_resultBox = nullptr;  // the frame "計算結果表示" around the level grid
  wxStaticText *m_display = nullptr, *m_crack = nullptr, *m_method = nullptr, *m_strength = nullptr;
  wxStaticText *m_hint1 = nullptr, *m_hint2 = nullptr;
  wxButton *m_filterBtn = nullptr, *m_drawBtn = nullptr, *m_arcInfo = nullptr, *m_chart = nullptr;
  wxButton *m_printBtn = nullptr, *m_wordBtn = nullptr, *m_cadBtn = nullptr;
  wxRadioButton *m_up = nullptr, *m_down = nullptr;
};

namespace qv {
// What the section view hands to its command "湛水斜面計算（繰り返し円弧）".
struct TansuiArcUi : RepeatedArcUi {
  // Shows the planning library's falling-reservoir method choice with the
  // value; returns the value chosen (whichever way it closed).
  std::function<int(int)> chooseFallMethod;
};
int RunTansuiArcCommand(const TansuiArcUi& ui);
}  // namespace qv
