/*
 * Calculates a slope over repeated arcs for a series of water levels and shows the results level
 * by level, for rising (0) or falling (1) water. RunTansuiArcCommand checks the data, settles the
 * fall method and opens the dialog; SetData ties CTansuiArc to a copy of the case, OnInit fills
 * the controls and OnStart calculates. The results live in CTansuiArc, and both the level grid and
 * the drawing on the section read them by m_nDirection and level. SetData has to come before
 * DoModal, since OnInit uses its pointers untested.
 */
#include "calc/ui/calc_arc_tansui_dlg.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "lib/base/ui/dialog_place.h"
#include "lib/shell/clear_question.h"
#include "lib/shell/globals.h"
#include "calc/repeat_grid.h"
#include "calc/tansui_arc_logic.h"
#include "calc/ui/calc_arc_tansui_info_dlg.h"
#include "calc/ui/calc_dialog_support.h"
#include "calc/ui/repeat_arc_dlg.h"
#include "calc/ui/repeat_small_dlgs.h"
#include "calc/arc_reverse_grid.h"
#include "lib/controls/spread_sheet.h"
#include "lib/engine/arc_case.h"
#include "lib/engine/repeat/arc_set.h"
#include "lib/engine/repeat_list.h"
#include "lib/planning/taisaku_commands.h"
#include "lib/planning/impounded_water/tansui_arc.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/unit_filter.h"

namespace {
constexpr char kCaption[] = "自動計算－湛水斜面計算";
constexpr int kClientW = 720, kClientH = 540;

// One hook serves all dialogs of this class and is created at its first use. It is called with 0
// for print, 1 for Word output and 2 for the water level CAD; while it is empty those buttons do
// nothing.
std::function<void(int)>& OutputHook() {
  static std::function<void(int)> h;
  return h;
}

wxButton* Btn(wxWindow* p, const char* text, int x, int y, int w = 96, int h = 26) {
  return new wxButton(p, wxID_ANY, wxString::FromUTF8(text), wxPoint(x, y), wxSize(w, h));
}
wxStaticText* Txt(wxWindow* p, const std::string& text, int x, int y, int w, int h = 18) {
  return new wxStaticText(p, wxID_ANY, wxString::FromUTF8(text), wxPoint(x, y), wxSize(w, h));
}
}  // namespace

void CCalcArcTansuiDlg::SetOutputHook(std::function<void(int)> hook) { OutputHook() = std::move(hook); }

CCalcArcTansuiDlg::CCalcArcTansuiDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8(kCaption), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
  BuildControls();
  // The level grid takes the room of a larger window; the dialog draws
  // the levels on the section, so it opens beside it.
  qv::GrowWithWindow(this, m_levels, {m_resultBox});
  qv::OpenBesideSection(this);
}

// Ends what SetData began on the key and on the impounded-water arc. Both pointers are null when
// SetData was never called.
CCalcArcTansuiDlg::~CCalcArcTansuiDlg() {
  if (m_pArcCase) m_pArcCase->m_key.ParameterKeeping(0);
  if (m_pTansui) m_pTansui->EndDialog();
}

void CCalcArcTansuiDlg::BuildControls() {
  SetClientSize(kClientW, kClientH);
  m_info = new CSpreadSheet7(this, 1407, 3, 1, wxPoint(8, 8), wxSize(420, 48));
  new wxStaticBox(this, wxID_ANY, wxString::FromUTF8("計算条件の設定"), wxPoint(8, 62), wxSize(580, 124));
  Btn(this, "すべり面強度", 18, 82)->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnStrength(); });
  m_strength = Txt(this, "", 122, 86, 460);
  Btn(this, "亀裂の設定", 18, 110)->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCrack(); });
  m_crack = Txt(this, "", 122, 114, 460);
  Txt(this, "計算式と計算方法", 18, 142, 100);
  m_method = Txt(this, "", 122, 142, 460, 36);
  Btn(this, "計算開始", 600, 70, 110, 48)->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnStart(); });
  m_resultBox =
      new wxStaticBox(this, wxID_ANY, wxString::FromUTF8("計算結果表示"), wxPoint(8, 192), wxSize(704, 300));
  m_filterBtn = Btn(this, "結果表示条件", 18, 212);
  m_filterBtn->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnFilter(); });
  m_display = Txt(this, "", 122, 216, 360);
  m_drawBtn = Btn(this, "作図設定", 604, 212);
  m_drawBtn->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDrawingSettings(); });
  // wxRB_GROUP starts a new group, and the next radio button created joins it. Nothing of that
  // kind may be created between the two, or they would no longer exclude each other.
  m_up = new wxRadioButton(this, 1371, wxString::FromUTF8("上昇時 計算結果"), wxPoint(18, 246), wxDefaultSize,
                           wxRB_GROUP);
  m_down = new wxRadioButton(this, 1372, wxString::FromUTF8("下降時 計算結果"), wxPoint(180, 246));
  m_up->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnDirection(0); });
  m_down->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnDirection(1); });
  m_hint1 = Txt(this, "上記のボタンを使って、条件を設定してから", 200, 320, 320);
  m_hint2 = Txt(this, "[計算開始]ボタンを押してください。", 200, 342, 320);
  m_levels = new CSpreadSheet7(this, 1408, qv::kTansuiLevelCols, 1, wxPoint(18, 272), wxSize(600, 208));
  m_arcInfo = Btn(this, "円弧情報", 626, 272, 80);
  m_arcInfo->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnArcInfo(); });
  m_chart = Btn(this, "相関図", 626, 304, 80);
  m_chart->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnChart(); });
  Btn(this, "条件設定", 8, 504)->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnConditions(); });
  m_cadBtn = Btn(this, "水位線CAD", 330, 504, 90);
  m_cadBtn->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCad(); });
  m_printBtn = Btn(this, "結果表印刷", 424, 504, 90);
  m_printBtn->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnPrint(false); });
  m_wordBtn = Btn(this, "Word出力", 518, 504, 90);
  m_wordBtn->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnPrint(true); });
  new wxButton(this, wxID_CANCEL, wxString::FromUTF8("閉じる"), wxPoint(626, 504), wxSize(86, 26));
  SetEscapeId(wxID_CANCEL);
  // A new cell of -1, -1 names no cell, so the level drawn last stays on the section.
  m_levels->Events().leaveCell = [this](int, int, int newCol, int newRow, bool&) {
    if (newCol == -1 && newRow == -1) return;
    OnLevelCell(newCol, newRow);
  };
}

CCase* CCalcArcTansuiDlg::SetData(CCase* c, CConditionList* list, CTansuiArc* arc, CRepeatList* repeats,
                                  qv::DC* dc, const ViewInf* vi, std::function<void()> redraw) {
  m_pCase = std::make_unique<CCase>(*c);
  // Set on the copy only; the document's case keeps its own calculation type.
  m_pCase->m_nCalcType = 1;
  m_pTansui = arc;
  m_pList = list;
  m_pRepList = repeats;
  m_pDC = dc;
  if (vi) m_vi = *vi;
  m_redraw = std::move(redraw);
  arc->SetData(m_pCase.get(), list, m_redraw);
  // The arc case comes from the impounded-water arc, so it must have been given one first;
  // RunTansuiArcCommand does this with SetArcCase.
  m_pArcCase = arc->GetArcCase();
  m_pArcCase->m_key.m_bBackAnalysis = m_pArcCase->m_bBackAnalysis;
  m_pArcCase->m_key.ParameterCleaning(0);
  // The active arc set is optional here. When there is one, it gets the data pointers first and is
  // then passed to KeisanJouken.
  if (CArcSetRadius* set = repeats ? repeats->GetActiveArcset(m_pArcCase) : nullptr) {
    set->SetDataPtr(m_pCase.get(), list, m_pArcCase, repeats);
    arc->KeisanJouken(set);
  }
  return m_pCase.get();
}

std::string CCalcArcTansuiDlg::GetMethodText() const { return m_method->GetLabel().utf8_string(); }
bool CCalcArcTansuiDlg::IsLevelGridShown() const { return m_levels->IsShown(); }

bool CCalcArcTansuiDlg::OnInit() {
  // Without results the conditions have to be confirmed first. If that dialog is not accepted,
  // this one never appears and DoModal returns wxID_CANCEL.
  if (m_pTansui->IsResult() < 1 && m_pTansui->ShowTansuiJoukenDlg() != 1) return false;
  // Done before UpdateTexts, so that the strength text already shows the corrected setting.
  if (qv::FixStrengthSetting(m_pArcCase, m_pList))
    qv::PromptInfo("すべり面強度設定を「地層値」にしました。", kCaption);
  m_info->SetText(1, 0, "ケース");
  m_info->SetText(2, 0, "地形");
  m_info->SetText(3, 0, "水位");
  m_info->SetLock(1, 1, 3, 1, true);
  m_info->SetText(1, 1, m_pCase->GetCaseName());
  if (const CShape* t = m_pCase->GetActiveShape(kKindTopograph, m_pList)) m_info->SetText(2, 1, t->GetName());
  const CShape* w = m_pCase->GetActiveShape(kKindWaterLevel, m_pList);
  m_info->SetText(3, 1, w ? w->GetName() : "-");
  UpdateTexts();
  m_nDirection = 0;
  // SetValue sends no radio event, so OnDirection does not run and the grid is built and drawn
  // explicitly below.
  m_up->SetValue(true);
  BuildLevelGrid();
  UpdateControls();
  m_levels->SetActiveCell(1, 1);
  DrawLevel(0, -1);
  // Where it opens (beside the section view) is the placer's.
  return true;
}

int CCalcArcTansuiDlg::DoModal() {
  // Created before OnInit so that it covers the filling of the controls as well as the modal loop.
  qv::RoundingGuard rounding;
  if (!OnInit()) return wxID_CANCEL;
  return qv::RunCalcModal(*this);
}

void CCalcArcTansuiDlg::UpdateTexts() {
  m_strength->SetLabel(wxString::FromUTF8(qv::StrengthText(m_pArcCase->m_nStrengthKind, m_pList)));
  m_crack->SetLabel(wxString::FromUTF8(qv::CrackText(m_pArcCase->m_nCrackKind)));
  m_method->SetLabel(
      wxString::FromUTF8(qv::TansuiMethodText(m_pTansui->GetData(), m_pTansui->GetFallMethod())));
  // The active filters only: each level has its own number of arcs.
  std::string filters = qv::DisplayConditionText(m_pArcCase->m_key, 0, -1);
  while (!filters.empty() && filters.back() == '\n') filters.pop_back();
  m_display->SetLabel(wxString::FromUTF8(filters));
}

void CCalcArcTansuiDlg::UpdateControls() {
  const CTansuiData& d = m_pTansui->GetData();
  // Levels in either direction count here, while shownHasLevels looks only at the direction shown.
  // With 5 calculated rising levels and no falling ones, choosing falling keeps the grid and the
  // chart button but hides the arc information.
  const bool any = !d.GetArrayUp().empty() || !d.GetArrayDown().empty();
  const bool calculated = any && m_pTansui->IsResult() > 0;
  // The grid is seen once a level has been calculated; the hints lie under it.
  m_levels->Show(calculated);
  m_hint1->Show(!calculated);
  m_hint2->Show(!calculated);
  const bool shownHasLevels = !d.GetArray(m_nDirection).empty();
  m_arcInfo->Show(calculated && shownHasLevels);
  m_arcInfo->Enable(calculated && shownHasLevels);
  m_chart->Show(calculated);
  m_chart->Enable(calculated);
  for (wxButton* b : {m_printBtn, m_wordBtn, m_cadBtn}) b->Enable(calculated);
  m_up->Show(calculated);
  m_down->Show(calculated);
  m_filterBtn->Show();
  m_display->Show();
  m_drawBtn->Show();
  // Tells the impounded-water arc whether there are results to show, in step with the controls.
  m_pTansui->m_bShowResult = calculated ? 1 : 0;
}

void CCalcArcTansuiDlg::BuildLevelGrid() {
  const auto rows = qv::BuildTansuiLevelRows(m_pTansui->GetData(), m_nDirection);
  const auto headers = qv::TansuiLevelHeaders(m_nSi == 1);
  m_levels->SetReDraw(false);
  // The sheet keeps at least one row; without levels that row is emptied so that no earlier level
  // remains visible in it.
  m_levels->SetMaxRows(std::max<int>(1, static_cast<int>(rows.size())));
  if (rows.empty()) m_levels->ClearRange(1, 1, qv::kTansuiLevelCols, 1, false);
  m_levels->SetRowHeight(0, 44);
  const bool quake = m_pTansui->GetData().IsQuake() != 0;
  for (int c = 1; c <= qv::kTansuiLevelCols; ++c) {
    m_levels->SetText(c, 0, headers[static_cast<std::size_t>(c - 1)]);
    m_levels->SetColWidth(c, 13);
  }
  for (int r = 1; r <= static_cast<int>(rows.size()); ++r) {
    for (int c = 1; c <= qv::kTansuiLevelCols; ++c) {
      const qv::TansuiCell& cell = rows[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)];
      m_levels->SetCellType(c, r, qv::CellType::StaticText);
      m_levels->SetTypeHAlign(c, r, qv::HAlign::Right);
      m_levels->SetForeColor(c, r, cell.colour);
      // From column 4 on the cells are grey when the data has no earthquake part, and white when
      // it has.
      if (c >= 4) m_levels->SetBackColor(c, r, quake ? qv::Rgb(255, 255, 255) : qv::Rgb(192, 192, 192));
      m_levels->SetText(c, r, cell.text);
    }
  }
  // The lock is set after the row count is known and includes the single empty row, so no cell can
  // be edited.
  m_levels->SetLock(1, 1, qv::kTansuiLevelCols, std::max<int>(1, static_cast<int>(rows.size())), true);
  m_levels->SetReDraw(true);
}

int CCalcArcTansuiDlg::SelectedLevel() const {
  // The result is a level counted from 0 in the direction shown, one less than its grid row;
  // callers that index the levels check its range.
  return qv::TansuiSelectedLevel(m_levels->GetActiveRow(),
                                 static_cast<int>(m_pTansui->GetData().GetArray(m_nDirection).size()));
}

// The impounded-water arc redraws the view itself (SetData gave it m_redraw).
void CCalcArcTansuiDlg::DrawLevel(int level, int column) {
  m_pTansui->SetDrawWaterLevel(level, column, m_nDirection);
}

// Turns a grid cell into a level and a column counted from 0. Row 4, column 2 draws level 3,
// column 0; the first grid column gives -1, the value used elsewhere when only the level is
// chosen.
void CCalcArcTansuiDlg::OnLevelCell(int col, int row) { DrawLevel(row - 1, col - 2); }

void CCalcArcTansuiDlg::OnStart() {
  CArcSetRadius* set = m_pRepList ? m_pRepList->GetActiveArcset(m_pArcCase) : nullptr;
  // The checks run in order and stop at the first problem, so the user sees one message at a time
  // and nothing is calculated until all of them pass.
  std::string problem = qv::RepeatRunCheck(m_pCase.get(), m_pList, m_pArcCase, m_pRepList);
  if (problem.empty()) problem = qv::TansuiStrengthCheck(*m_pArcCase, m_pList);
  if (problem.empty()) problem = qv::ArcReverseCrackCheck(*m_pArcCase, m_pList);
  if (problem.empty()) problem = m_pTansui->GetData().CheckConditions();
  if (!problem.empty()) {
    qv::PromptWarning(problem, kCaption);
    return;
  }
  // This warning also stops the run; the unit weight has to suit the unit system before the
  // calculation starts.
  const std::string water = qv::WaterWeightWarning(CUnitFilter::m_bSIUnit != 0, CCase::GetGanmaW());
  if (!water.empty()) {
    qv::PromptWarning(water, kCaption);
    return;
  }
  {
    wxBusyCursor busy;
    // Handed over again for each run, so that the set works on this dialog's copy of the case.
    set->SetDataPtr(m_pCase.get(), m_pList, m_pArcCase, m_pRepList);
    // A failure is reported but does not return: the controls, grid and drawing below are
    // refreshed either way and show whatever the data then holds.
    if (!m_pTansui->Keisan(set, m_pDC, &m_vi))
      qv::PromptWarning("湛水斜面計算を行えませんでした。水位と円弧の設定を確認してください。", kCaption);
  }
  UpdateControls();
  BuildLevelGrid();
  UpdateTexts();
  m_levels->SetActiveCell(1, 1);
  DrawLevel(0, -1);
  RemakeContour();
  Layout();
  Refresh();
}

void CCalcArcTansuiDlg::RemakeContour() {
  CArcSetRadius* set = m_pRepList ? m_pRepList->GetActiveArcset(m_pArcCase) : nullptr;
  // Without an active arc set there is no contour level to pass, and kNoValue stands in its place.
  m_pTansui->RemakeConter(set ? set->m_dLevel : qv::kNoValue, set);
  SetDataModified(1);
  if (m_redraw) m_redraw();
}

// Follows every accepted change of a condition. The results are cleared before UpdateControls,
// which asks IsResult to decide between the grid and the hints.
void CCalcArcTansuiDlg::SettingsChanged() {
  UpdateTexts();
  m_pTansui->ClearResult();
  UpdateControls();
  SetDataModified(1);
  if (m_redraw) m_redraw();
}

void CCalcArcTansuiDlg::OnStrength() {
  const bool results = m_pTansui->IsResult() > 0;
  bool changed = false;
  // The question about clearing is passed along only when there are results to lose. A false
  // return leaves both settings and results alone.
  if (!qv::EditRepeatStrength(this, m_pArcCase, m_pList, results ? m_confirm : std::string(), &changed))
    return;
  SettingsChanged();
}

void CCalcArcTansuiDlg::OnCrack() {
  const bool results = m_pTansui->IsResult() > 0;
  if (!qv::EditRepeatCrack(this, m_pArcCase, m_pCase ? m_pCase->GetActiveShape(0, m_pList) : nullptr, m_pList,
                           0, results ? m_confirm : std::string()))
    return;
  SettingsChanged();
}

void CCalcArcTansuiDlg::OnConditions() {
  if (m_pTansui->ShowTansuiJoukenDlg() != 1) return;
  SettingsChanged();
  // SettingsChanged does not touch the rows, so they are built anew here from the data as the
  // conditions dialog left it.
  BuildLevelGrid();
}

void CCalcArcTansuiDlg::OnFilter() {
  CCalcRepeatFilter dlg(this);
  dlg.SetData(&m_pArcCase->m_key);
  dlg.SetSi(m_nSi);
  // Remembered before the dialog and the rebuilding of the grid, so that the same level can be
  // made active and drawn again at the end.
  const int level = SelectedLevel();
  if (qv::RunCalcModal(dlg) != wxID_OK) return;
  {
    wxBusyCursor busy;
    UpdateTexts();
    // Filters only choose among arcs already calculated, so the contour and rows are remade from
    // the existing results and nothing is cleared.
    RemakeContour();
    BuildLevelGrid();
  }
  SetDataModified(1);
  m_levels->SetActiveCell(1, level + 1);
  DrawLevel(level, -1);
}

void CCalcArcTansuiDlg::OnDrawingSettings() {
  if (qv::EditRepeatDrawing(this, &m_pArcCase->m_key, m_nSi)) RemakeContour();
}

void CCalcArcTansuiDlg::OnDirection(int direction) {
  // Any value other than 1 counts as rising, so m_nDirection stays a valid choice between the two
  // arrays.
  m_nDirection = direction == 1 ? 1 : 0;
  (m_nDirection == 1 ? m_down : m_up)->SetValue(true);
  UpdateControls();
  BuildLevelGrid();
  // The two directions have their own lists of levels, so the old row means nothing in the new one
  // and the first level is taken.
  m_levels->SetActiveCell(1, 1);
  DrawLevel(0, -1);
}

void CCalcArcTansuiDlg::OnArcInfo() {
  const int level = SelectedLevel();
  auto& levels = m_pTansui->GetData().GetArray(m_nDirection);
  // The button can be pressed on a row without a level or on a level that gave no result; neither
  // has an arc to describe.
  if (level < 0 || level >= static_cast<int>(levels.size()) ||
      !levels[static_cast<std::size_t>(level)].HasResult())
    return;
  // A reference into the array of the impounded-water arc: that array must not be rebuilt while
  // the information dialog is open.
  CTansui& t = levels[static_cast<std::size_t>(level)];
  const int column = m_levels->GetActiveCol() - 2;
  CCalcArcTansuiInfoDlg dlg(this);
  dlg.SetData(m_nSi, m_pArcCase->m_key.m_bSeismic, m_nDirection, &t, m_pTansui, m_pCase.get(), m_pList,
              m_pArcCase);
  dlg.SetView(m_redraw);
  dlg.DoModal();
  // Puts back the level and column that were active before the dialog, which is given the redraw
  // function and may change the view.
  DrawLevel(level, column);
}

void CCalcArcTansuiDlg::OnPrint(bool word) {
  // The flag is static and set only around the hook, so the hook has to finish its output before
  // it returns.
  CTansuiArc::SetPrintReport(1);
  if (OutputHook()) OutputHook()(word ? 1 : 0);
  CTansuiArc::SetPrintReport(0);
}

void CCalcArcTansuiDlg::OnCad() {
  if (OutputHook()) OutputHook()(2);
}

void CCalcArcTansuiDlg::OnChart() { m_pTansui->ShowTansuiZuDlg(); }

namespace qv {
int RunTansuiArcCommand(const TansuiArcUi& ui) {
  if (!ui.kase || !ui.arcCase || !ui.tansui || !ui.list || !ui.repeats) return 0;
  ui.tansui->SetArcCase(ui.arcCase);
  // The dialog opens without the search's run check (the calculation
  // makes it): the command's checks are its data's.
  if (!ReadyThenAskToClear(
          [&] { return ArcCommandDataReady(ui.kase, ui.arcCase, ui.list, ui.repeats, kCaption); },
          {{TansuiChangeQuestion(*ui.arcCase), [arc = ui.arcCase] { arc->ClearOldResult(); }}}, kCaption))
    return 0;
  if (ui.redraw) ui.redraw();
  // Without a chooser the present fall method stays. A different one makes the earlier results
  // meaningless, so both the arc case and the impounded-water arc drop theirs before it is set.
  const int before = ui.tansui->GetFallMethod();
  const int chosen = ui.chooseFallMethod ? ui.chooseFallMethod(before) : before;
  if (chosen != before) {
    ui.arcCase->ClearOldResult();
    ui.tansui->ClearResult();
  }
  ui.tansui->SetFallMethod(chosen);
  // Must come before SetData, which copies the back-analysis flag into the key. The flags are
  // cleared in the arc case itself and are not put back afterwards.
  ui.arcCase->m_bBackAnalysis = ui.arcCase->m_bSoftCrack = ui.arcCase->m_bNewmark = 0;
  int result = 0;
  {
    CCalcArcTansuiDlg dlg(nullptr);
    CCase* copy = dlg.SetData(ui.kase, ui.list, ui.tansui, ui.repeats, ui.dc, ui.vi, ui.redraw);
    // The copy belongs to the dialog. The caller is given null again before the block ends and the
    // dialog destroys it.
    if (ui.setCalcCase) ui.setCalcCase(copy);
    // Has to precede DoModal, because the grid headers are built there and depend on the unit
    // system.
    dlg.SetSi(CUnitFilter::IsEnableSIUnit());
    result = dlg.DoModal();
    if (ui.setCalcCase) ui.setCalcCase(nullptr);
  }
  // Redrawn after the block, when the dialog's destructor has already ended its display on the
  // section.
  if (ui.redraw) ui.redraw();
  return result;
}
}  // namespace qv
