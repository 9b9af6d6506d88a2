/*
 * Runs the repeated-arc search window: settings at the top, a result grid in the middle, actions
 * on the selected arc below. RunStart performs a search, sorts the results and refills the grid,
 * and the selection then feeds the details, print and drawing. The arc case's result list and the
 * grid run in parallel, result index i being grid row i + 1, so a change to one has to be followed
 * by the other. Settings edited after a search go through OnSettingsChanged. The free functions at
 * the end check the data and ask about old results before a window opens.
 */
#include "calc/ui/repeat_arc_dlg.h"

#include <chrono>

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/progdlg.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "calc/ui/calc_dialog_support.h"
#include "calc/ui/calc_safety_rate_dlg.h"
#include "calc/ui/repeat_small_dlgs.h"
#include "lib/controls/spread_sheet.h"
#include "lib/engine/arc_case.h"
#include "lib/engine/repeat_list.h"
#include "lib/planning/taisaku_commands.h"
#include "lib/planning/impounded_water/tansui_arc.h"
#include "lib/shell/clear_question.h"
#include "lib/shell/globals.h"
#include "lib/shell/messages.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/unit_filter.h"

namespace {
constexpr char kCaption[] = "繰り返し円弧計算";
constexpr int kClientW = 800, kClientH = 560;
}  // namespace

CCalcRepeatedArcDlg::CCalcRepeatedArcDlg(wxWindow* parent)
    : CCalcRepeatedArcDlg(parent, kCaption, "「繰り返し円弧計算」") {}

// Derived dialogs enter here with their own caption and command name; the grid columns and window
// size are the same for them.
CCalcRepeatedArcDlg::CCalcRepeatedArcDlg(wxWindow* parent, const char* caption, const char* commandName)
    : CArcSearchDlgBase(parent, {.caption = caption,
                                 .commandName = commandName,
                                 .clientW = kClientW,
                                 .clientH = kClientH,
                                 .gridCols = qv::kRepeatGridCols,
                                 .marksModify = false,
                                 .keepIndexWithoutArc = true}) {
  BuildControls();
}

// Positions are fixed pixels for a client area of 800 by 560. RegisterResize starts from that same
// size, so the constants and the coordinates have to be changed together.
void CCalcRepeatedArcDlg::BuildControls() {
  SetClientSize(kClientW, kClientH);
  new wxStaticBox(this, wxID_ANY, wxString::FromUTF8("計算条件の設定"), wxPoint(8, 4), wxSize(560, 108));
  Btn(this, "すべり面強度", 18, 24)->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnStrength(); });
  Btn(this, "亀裂の設定", 18, 52)->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCrack(); });
  Btn(this, "計算式の選択", 18, 80)->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSelectFormula(); });
  m_strength = Txt(this, "", 122, 28, 440);
  m_crack = Txt(this, "", 122, 56, 440);
  m_formula = Txt(this, "", 122, 84, 440);
  Btn(this, "計算開始", 580, 12, 100, 40)->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnStart(); });
  m_filterBtn = Btn(this, "結果表示条件", 580, 60, 100);
  m_filterBtn->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnFilter(); });
  m_drawBtn = Btn(this, "作図の設定", 688, 60, 100);
  m_drawBtn->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDrawingSettings(); });
  m_caseGrid = new CSpreadSheet7(this, 1407, 3, 1, wxPoint(8, 120), wxSize(420, 48));
  m_display = Txt(this, "", 440, 120, 350, 40);
  m_group =
      new wxStaticBox(this, wxID_ANY, wxString::FromUTF8("計算結果表示"), wxPoint(8, 172), wxSize(784, 330));
  m_grid = new CSpreadSheet7(this, 1408, qv::kRepeatGridCols, 1, wxPoint(16, 192), wxSize(768, 302));
  AddHintAndMarkControls();
  m_printHint = PrintHint(this, 184, 516, 200);
  m_details = Btn(this, "詳細情報", 388, 510, 76);
  m_details->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDetails(); });
  m_print = Btn(this, "印刷", 468, 510, 60);
  m_print->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnPrint(); });
  m_register = Btn(this, "すべり面登録", 532, 510, 90);
  m_register->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRegisterSlip(); });
  m_graphBtn = Btn(this, "グラフ", 626, 510, 60);
  m_graphBtn->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnGraph(); });
  m_close = new wxButton(this, wxID_CANCEL, wxString::FromUTF8("閉じる"), wxPoint(712, 510), wxSize(80, 26));
  SetEscapeId(wxID_CANCEL);

  BindGridEvents();
  // Size events can arrive while the window is still being built, before any control is
  // registered; the flag holds the resizing back until RegisterResize is done. Skip lets the
  // normal handling go on.
  Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    // Client sizes: the window manager's decorations are not known before
    // the dialog is shown.
    if (m_bResizeStarted) m_resize.OnSizing(wxRect(wxPoint(0, 0), GetClientSize()));
    e.Skip();
  });
}

void CCalcRepeatedArcDlg::RegisterResize() {
  // The size the controls were placed for (before the dialog is shown the
  // toolkit may report another one).
  const wxRect r(0, 0, kClientW, kClientH);
  m_resize.Init(r, r.GetSize(), wxSize(1999, 1999));
  SetMinClientSize(r.GetSize());
  SetMaxSize(wxSize(1999, 1999));
  m_resize.AddControl(this, m_group, false, false, true, true);
  m_resize.AddControl(this, m_grid, false, false, true, true);
  m_resize.AddControl(this, m_drawBtn, true, false, false, false);
  m_resize.AddControl(this, m_display, false, false, true, false);
  // The list type is written out because the elements are pointers to different classes, from
  // which it could not be deduced.
  for (wxWindow* w : std::initializer_list<wxWindow*>{m_show, m_allOn, m_allOff, m_printHint, m_details,
                                                      m_print, m_graphBtn, m_register})
    m_resize.AddControl(this, w, false, true, false, false);
  m_resize.AddControl(this, m_close, true, true, false, false);
  m_bResizeStarted = true;
}

// Takes over the selection of a mesh that already exists; without one m_nSelect keeps its value.
void CCalcRepeatedArcDlg::DataTaken() {
  if (m_pMesh) m_nSelect = m_pMesh->m_nSelect;
}

// ArcSearchReady makes the same check before the window opens. It is repeated at each start
// because the settings can be changed inside the dialog.
bool CCalcRepeatedArcDlg::CheckData() {
  return ReportProblem(qv::RepeatRunCheck(m_pCase.get(), m_pList, m_pArcCase, m_pRepList));
}

// Everything is filled before the modal loop starts. The strength setting is corrected before its
// text is written, the selection is looked up in the results before the grid is built, and the
// grid is laid out before rows go in. The rounding guard is a local, so it lasts until the dialog
// has closed.
int CCalcRepeatedArcDlg::DoModal() {
  qv::RoundingGuard rounding;
  RegisterResize();
  if (qv::FixStrengthSetting(m_pArcCase, m_pList))
    qv::PromptInfo("すべり面強度設定を「地層値」にしました。", m_traits.caption);
  m_pArcCase->SerialResult(&m_pArcCase->m_results);
  if (m_pMesh) m_nSelect = qv::SelectedIndexOnOpening(m_pArcCase->m_results, *m_pMesh);
  InitResultGrid();
  FillResultGrid();
  FillCaseGrid();
  UpdateControls();
  UpdateTexts();
  // The grid counts rows from 1 and the results from 0: selection 0 is row 1. An index outside the
  // results moves no cell.
  if (m_nSelect >= 0 && m_nSelect < GetResultCount()) m_grid->SetActiveCell(1, m_nSelect + 1);
  SelectResult(m_nSelect);
  RefreshContour();
  return qv::RunCalcModal(*this);
}

void CCalcRepeatedArcDlg::InitResultGrid() {
  if (!m_pMesh) return;
  // With no results this is 1, so the lock below still covers the row the grid keeps.
  const int rows = std::max(1, GetResultCount());
  m_grid->SetReDraw(false);
  // The grid keeps one row when no arc passes the filter.
  PrepareResultGrid(GetResultCount(), qv::RepeatGridHeaders(m_nSi == 1).data(), 5, 10, 40,
                    qv::Colour{200, 200, 200});
  // Locking starts at column 2; column 1 holds the show marks that SetAllMarks writes as 1 or 0.
  m_grid->SetLock(2, 1, qv::kRepeatGridCols, rows, true);
  const bool seismic = m_pKey->m_bSeismic != 0;
  // Columns 8 to 10 are shown for a seismic key only. The flag is set both ways, so a switch back
  // makes them visible again.
  for (int c = 8; c <= 10; ++c) m_grid->SetColHidden(c, !seismic);
  m_grid->SetReDraw(true);
}

void CCalcRepeatedArcDlg::WriteResultRows() {
  PutResultRows(qv::BuildRepeatGrid(m_pArcCase->m_results, m_pKey->m_bSeismic != 0));
}

void CCalcRepeatedArcDlg::UpdateOwnControls(bool hasResults) {
  m_graphBtn->Enable(hasResults);
  m_filterBtn->Show();
  m_drawBtn->Show();
  m_display->Show();
}

void CCalcRepeatedArcDlg::UpdateTexts() {
  m_formula->SetLabel(wxString::FromUTF8(qv::FormulaText(*m_pKey, m_pCase->m_nCalcType)));
  m_crack->SetLabel(wxString::FromUTF8(qv::CrackText(m_pArcCase->m_nCrackKind)));
  m_strength->SetLabel(wxString::FromUTF8(qv::StrengthText(m_pArcCase->m_nStrengthKind, m_pList)));
  // Before a search -1 is passed, which keeps that state apart from a search that found 0 arcs.
  const int total = m_pMesh ? qv::CountAllResults(*m_pArcCase) : -1;
  m_display->SetLabel(wxString::FromUTF8(qv::DisplayConditionText(*m_pKey, GetResultCount(), total)));
}

// Runs one arc set and keeps the mesh it returns. The progress callback answers true to go on;
// once the progress window exists the answer is that of Update, which turns false when the user
// cancels.
void CCalcRepeatedArcDlg::RunArcSet(CArcSetRadius* set) {
  // A search of more than about a second shows its progress and can be
  // cancelled; the progress arrives on this thread between arcs.
  const auto start = std::chrono::steady_clock::now();
  std::unique_ptr<wxProgressDialog> progress;
  qv::engine::RepeatSearchControl control;
  control.progress = [&](long done, long total) {
    if (!progress) {
      // During the first second the callback just says go on, so a short search opens no progress
      // window.
      if (std::chrono::steady_clock::now() - start < std::chrono::seconds(1)) return true;
      progress = std::make_unique<wxProgressDialog>(
          wxString::FromUTF8(m_traits.caption), wxString::FromUTF8("繰り返し円弧を計算しています..."), 1000,
          this, wxPD_APP_MODAL | wxPD_CAN_ABORT | wxPD_ELAPSED_TIME | wxPD_REMAINING_TIME);
    }
    // Progress in thousandths: 250 of 2000 arcs give 250 * 1000 / 2000 = 125. A total of 0 gives 0
    // instead of a division by zero.
    const int v = total > 0 ? static_cast<int>(done * 1000 / total) : 0;
    // Held below the maximum of 1000, because a wxProgressDialog without auto-hide waits for the
    // user to dismiss it once the maximum is reached.
    return progress->Update(std::min(v, 999));
  };
  set->SetSearchControl(control);
  m_pMesh = set->CalcRepeat(m_pDC, &m_vi, 0, 0);
  // The callback refers to local variables of this method, so it must be taken out of the set
  // before they go away.
  set->SetSearchControl({});
  progress.reset();
}

void CCalcRepeatedArcDlg::OnStart() {
  if (!CheckData()) return;
  // The impounded-water level of formula 7 would otherwise be taken as none.
  if (!ReportProblem(qv::FormulaWaterCheck(*m_pKey))) return;
  if (!WaterWeightAccepted()) return;
  RunStart();
}

// Shared by OnStart here and in derived dialogs, which make their own checks first. The controls,
// grid and texts are refreshed even when the search was not completed, so that the window matches
// the data; only the sorting and the new selection depend on it.
void CCalcRepeatedArcDlg::RunStart() {
  wxBusyCursor busy;
  const bool done = RunSearch();
  if (done && m_pMesh) {
    // Sorting comes before the grid is filled, so the row selected below is the first in the order
    // by Fs.
    CRepMesh::SortSerial(&m_pArcCase->m_results, CRepMeshPoint::kKeyFs, false);
    SetDataModified(1);
  }
  UpdateControls();
  InitResultGrid();
  FillResultGrid();
  UpdateTexts();
  if (done) {
    if (GetResultCount() > 0) m_grid->SetActiveCell(1, 1);
    SelectResult(0);
  }
  RefreshTypicalArcs();
  Layout();
  Refresh();
}

// Only a click on the heading row, row 0, sorts. The selected arc is remembered by pointer because
// its index changes with the order; the sort returns its new index, and 4, for example, puts the
// cursor on row 5. A negative index moves no cell.
void CCalcRepeatedArcDlg::OnGridClick(int col, int row) {
  if (row != 0 || col < 1 || col > qv::kRepeatGridCols || !m_pMesh) return;
  wxBusyCursor busy;
  const CRepMeshPoint* keep = m_pMesh->m_pSelect;
  const int index = qv::SortResultsByColumn(&m_pArcCase->m_results, m_sort, col, keep);
  FillResultGrid();
  if (index >= 0) m_grid->SetActiveCell(col, index + 1);
  SelectResult(index);
}

// Sets the cell and m_nShow of the listed results together, so grid and drawing agree.
// m_bGridReady is off while the code itself writes the cells.
void CCalcRepeatedArcDlg::SetAllMarks(int v) {
  if (!m_pMesh) return;
  m_bGridReady = false;
  for (int r = 0; r < GetResultCount(); ++r) {
    m_grid->SetText(1, r + 1, v ? "1" : "0");
    m_pArcCase->m_results[static_cast<size_t>(r)]->m_nShow = v;
  }
  m_bGridReady = true;
  Redraw();
}

void CCalcRepeatedArcDlg::OnFilter() {
  CCalcRepeatFilter dlg(this);
  dlg.SetData(m_pKey);
  dlg.SetSi(m_nSi);
  // Taken before the dialog so that ReloadResults can be given the arc that was selected. The
  // filter changes which results are listed and starts no new search.
  const CRepMeshPoint* keep = m_pMesh ? m_pMesh->m_pSelect : nullptr;
  if (qv::RunCalcModal(dlg) != wxID_OK) return;
  wxBusyCursor busy;
  if (m_pMesh) {
    ReloadResults(keep);
    RefreshContour();
  }
  UpdateTexts();
  SetDataModified(1);
}

// An arc set of type 3 leaves at once, with neither a contour nor a redraw. Otherwise the contour
// is made from the current key when there is a result mesh, and the view is redrawn either way.
void CCalcRepeatedArcDlg::RefreshContour() {
  CArcSetRadius* set = m_pRepList ? m_pRepList->GetActiveArcset(m_pArcCase) : nullptr;
  if (set && set->GetSetType() == 3) return;
  if (CRepMesh* mesh = m_pArcCase->GetResultMesh()) mesh->CreateContour(m_pKey);
  Redraw();
}

void CCalcRepeatedArcDlg::RefreshTypicalArcs() {
  // Only display modes 0 and 3 pick the typical arcs again; the contour is refreshed in every
  // mode.
  if (m_pKey->m_nDispMode == 0 || m_pKey->m_nDispMode == 3)
    if (CRepMesh* mesh = m_pArcCase->GetResultMesh()) mesh->MovTypicalFromResarray(m_pKey);
  RefreshContour();
  SetDataModified(1);
  // Needed in addition to the redraw in RefreshContour, which is skipped for an arc set of type 3.
  Redraw();
}

// The confirmation text is passed only when there is a mesh; otherwise it is empty, as no results
// are at stake. Accepting without a change updates the texts and leaves the results alone.
void CCalcRepeatedArcDlg::OnStrength() {
  bool changed = false;
  if (!qv::EditRepeatStrength(this, m_pArcCase, m_pList, m_pMesh ? m_confirm : std::string(), &changed))
    return;
  UpdateTexts();
  if (changed && m_pMesh) OnSettingsChanged();
}

// No changed flag comes back here, so an accepted edit counts as a change, and OnSettingsChanged
// is called with or without a mesh.
void CCalcRepeatedArcDlg::OnCrack() {
  if (!qv::EditRepeatCrack(this, m_pArcCase, m_pCase ? m_pCase->GetActiveShape(0, m_pList) : nullptr, m_pList,
                           0, m_pMesh ? m_confirm : std::string()))
    return;
  UpdateTexts();
  Redraw();
  OnSettingsChanged();
}

void CCalcRepeatedArcDlg::OnSelectFormula() {
  if (!qv::EditRepeatFormula(this, m_pArcCase, m_pMesh ? m_confirm : std::string())) return;
  OnSettingsChanged();
}

void CCalcRepeatedArcDlg::OnDrawingSettings() {
  if (qv::EditRepeatDrawing(this, m_pKey, m_nSi)) RefreshTypicalArcs();
}

// Brings the case in line with the key and the selected arc before details or print read it. It is
// virtual, so a derived dialog can add its own data first. With no arc selected only the
// parameters are copied and the slip surface stays.
void CCalcRepeatedArcDlg::PrepareSelectedCase() {
  m_pKey->SetParamToCase(m_pCase.get());
  const CRepMeshPoint* sel = m_pMesh ? m_pMesh->m_pSelect : nullptr;
  if (!sel) return;
  // An arc without a result has no slip surface: the arc selected before
  // must not stand in for it in the details and the print.
  m_pCase->SetRepSlideFace(sel->TransSpSlide().get());
}

// The selection is tested before the case is touched, so without an arc nothing changes.
void CCalcRepeatedArcDlg::OnDetails() {
  if (!m_pMesh || !m_pMesh->m_pSelect) return;
  PrepareSelectedCase();
  CCalcSafetyRateDlg dlg(this);
  dlg.SetData(m_pCase.get(), m_pList);
  // RunModal fills the grids before the dialog shows.
  dlg.RunModal();
}

void CCalcRepeatedArcDlg::OnPrint() {
  PrepareSelectedCase();
  if (!m_pMesh || !m_pMesh->m_pSelect) {
    qv::PromptWarning(qv::kNoArcToPrintMessage, GetTitle().utf8_string());
    return;
  }
  CCalcRepeatPrint dlg(this);
  // The print dialog gets the index together with the result list, so the two must belong to the
  // same order.
  dlg.SetData(m_pMesh->m_nSelect, &m_pArcCase->m_results, 0);
  qv::RunCalcModal(dlg);
}

void CCalcRepeatedArcDlg::OnGraph() {
  // Before a search the graph opens too and says why it is empty.
  static const CRepResultArray kNone;
  CDlgRepeateGraph1 dlg(this);
  // The empty list is static, so its address stays valid for as long as the graph holds it.
  dlg.SetData(m_pMesh ? &m_pArcCase->m_results : &kNone, m_pKey);
  qv::RunCalcModal(dlg);
}

namespace qv {
// Reports the first problem only: a missing active arc set, then a nonzero code from the case's
// data check, which is turned into a message.
bool ArcCommandDataReady(CCase* kase, CArcCase* arc, CConditionList* list, CRepeatList* repeats,
                         const char* caption) {
  if (!repeats->GetActiveArcset(arc)) {
    qv::PromptWarning(kNoActiveArcSetMessage, caption);
    return false;
  }
  if (const int code = kase->CheckValidDataSetting2(list)) {
    qv::PromptWarning(ArcDataMessage(code, "「繰り返し円弧計算」"), caption);
    return false;
  }
  return true;
}

// Adds the run check to the data check; an empty text from it means that the search can start.
bool ArcSearchReady(CCase* kase, CArcCase* arc, CConditionList* list, CRepeatList* repeats,
                    const char* caption) {
  if (!ArcCommandDataReady(kase, arc, list, repeats, caption)) return false;
  const std::string problem = RepeatRunCheck(kase, list, arc, repeats);
  if (problem.empty()) return true;
  qv::PromptWarning(problem, caption);
  return false;
}

// Yields at most one question. The arc case's own question comes first, then the one about
// impounded-water results, and an empty ClearQuestion means there is nothing to ask. The actions
// capture the plain pointers, so they do not depend on the ui object staying alive.
ClearQuestion ArcResultsQuestion(const std::string& question, const RepeatedArcUi& ui,
                                 const std::string& tansuiQuestion) {
  if (!question.empty()) return {question, [arc = ui.arcCase] { arc->ClearOldResult(); }};
  if (ui.tansui && ui.tansui->IsResult() > 0) return {tansuiQuestion, [t = ui.tansui] { t->ClearResult(); }};
  return {};
}

// Returns 0 without opening when a pointer is missing, the data is not ready or the user declines.
// The three mode flags are cleared only after that, which marks the case as a plain search and
// leaves its mode untouched on a refusal.
int RunRepeatedArcCommand(const RepeatedArcUi& ui) {
  if (!ui.kase || !ui.arcCase || !ui.list || !ui.repeats) return 0;
  const ClearQuestion clear =
      ArcResultsQuestion(ClearKindQuestion(*ui.arcCase), ui,
                         "「湛水自動計算（繰り返し円弧）」で計算されているケースです。\n"
                         "「繰り返し円弧計算」に変更すると計算結果がクリアされますがよろしいですか？");
  if (!ReadyThenAskToClear([&] { return ArcSearchReady(ui.kase, ui.arcCase, ui.list, ui.repeats, kCaption); },
                           {clear}, kCaption))
    return 0;
  if (ui.redraw) ui.redraw();
  ui.arcCase->m_bBackAnalysis = ui.arcCase->m_bSoftCrack = ui.arcCase->m_bNewmark = 0;
  return ShowArcSearchDialog<CCalcRepeatedArcDlg>(ui);
}
}  // namespace qv
