/*
 * Runs the back-analysis of C and φ over repeated arcs, from choosing the unknown strata to
 * searching, sorting, printing and showing details. RunArcReverseCommand checks the data, asks
 * before clearing other results, sets the arc case's flags and opens the dialog on a copy of the
 * case. In the dialog a search fills the arc case's result list, CalcCFai then derives the
 * strengths, and the grid is rewritten from that list. Grid row n shows list entry n - 1, so
 * whatever reorders the list must also refill the grid and select again.
 */
#include "calc/ui/arc_reverse_dlg.h"

#include <wx/button.h>
#include <wx/choicdlg.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>
#include <wx/utils.h>

#include "calc/arc_reverse_info.h"
#include "calc/repeat_grid.h"
#include "calc/ui/arc_reverse_info_dlg.h"
#include "calc/ui/arc_reverse_print_dlg.h"
#include "calc/ui/calc_dialog_support.h"
#include "calc/ui/repeat_filter2_dlg.h"
#include "calc/ui/repeat_small_dlgs.h"
#include "lib/base/sentinel.h"
#include "lib/controls/spread_sheet.h"
#include "lib/engine/arc_case.h"
#include "lib/engine/repeat_list.h"
#include "lib/planning/impounded_water/tansui_arc.h"
#include "lib/shell/clear_question.h"
#include "lib/shell/globals.h"
#include "lib/planning/taisaku_commands.h"
#include "lib/shell/messages.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/stratum.h"
#include "lib/sitemodel/unit_filter.h"

namespace {
constexpr char kCaption[] = "繰り返し円弧による逆算";
constexpr char kCommandName[] = "「繰り返し円弧によるCφ逆算」";
constexpr int kClientW = 820, kClientH = 560;

// Expects a decimal point whatever the user's locale, and the whole text must be a number. On
// failure *out keeps its old value.
bool ParseDouble(const wxString& s, double* out) {
  double v = 0;
  if (!s.ToCDouble(&v)) return false;
  *out = v;
  return true;
}
}  // namespace

CCalcArcReverseDlg::CCalcArcReverseDlg(wxWindow* parent)
    : CArcSearchDlgBase(parent, {.caption = kCaption,
                                 .commandName = kCommandName,
                                 .clientW = kClientW,
                                 .clientH = kClientH,
                                 .gridCols = qv::kArcReverseCols,
                                 .marksModify = true,
                                 .keepIndexWithoutArc = false}) {
  BuildControls();
}

// Gives the key back the display mode that DataTaken replaced. The key must therefore outlive the
// dialog; the null test covers a dialog that never received data.
CCalcArcReverseDlg::~CCalcArcReverseDlg() {
  if (m_pKey) m_pKey->m_nDispMode = m_nSavedDispMode;
}

void CCalcArcReverseDlg::BuildControls() {
  SetClientSize(kClientW, kClientH);
  new wxStaticBox(this, wxID_ANY, wxString::FromUTF8("計算条件の設定"), wxPoint(8, 4), wxSize(580, 108));
  Btn(this, "不明層の設定", 18, 24)->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnLayers(); });
  m_layers = Txt(this, "", 120, 29, 460);
  Btn(this, "亀裂の設定", 18, 52)->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCrack(); });
  m_crack = Txt(this, "", 120, 57, 460);
  Btn(this, "計算式の選択", 18, 80)->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSelectFormula(); });
  m_formula = Txt(this, "", 120, 85, 460);
  Btn(this, "計算開始", 600, 12, 100, 40)->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnStart(); });
  Btn(this, "結果表示条件", 600, 60, 100)->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnFilter(); });
  m_caseGrid = new CSpreadSheet7(this, 1407, 3, 1, wxPoint(8, 120), wxSize(420, 48));
  m_display = Txt(this, "", 440, 120, 370, 40);
  new wxStaticBox(this, wxID_ANY, wxString::FromUTF8("計算結果表示"), wxPoint(8, 172), wxSize(804, 330));
  m_grid = new CSpreadSheet7(this, 1408, qv::kArcReverseCols, 1, wxPoint(16, 192), wxSize(788, 302));
  AddHintAndMarkControls();
  m_printHint = PrintHint(this, 178, 516, 232);
  m_details = Btn(this, "詳細情報", 412, 510, 66);
  m_details->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDetails(); });
  m_print = Btn(this, "印刷", 482, 510, 46);
  m_print->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnPrint(); });
  m_cfai = Btn(this, "C,φの設定", 532, 510, 90);
  m_cfai->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCFai(); });
  m_register = Btn(this, "すべり面登録", 626, 510, 96);
  m_register->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRegisterSlip(); });
  new wxButton(this, wxID_CANCEL, wxString::FromUTF8("閉じる"), wxPoint(732, 510), wxSize(80, 26));
  SetEscapeId(wxID_CANCEL);
  BindGridEvents();
}

void CCalcArcReverseDlg::DataTaken() {
  // Saved first, because the destructor writes this value back.
  m_nSavedDispMode = m_pKey->m_nDispMode;
  m_pKey->m_nDispMode = 0;  // every arc takes part in the back-analysis
}

// Null without a case or without an active topograph shape; the users of the result take null as
// no strata.
CShapeArray* CCalcArcReverseDlg::Strata() const {
  const auto* topo =
      dynamic_cast<const CSpTopograph*>(m_pCase ? m_pCase->GetActiveShape(0, m_pList) : nullptr);
  return topo ? topo->GetPolyArray() : nullptr;
}

// The short check serves before the dialog opens, when the unknown strata may not have been chosen
// yet; the full one runs before a search. The second check is reached only when the first finds
// nothing, so one problem is reported at a time.
bool CCalcArcReverseDlg::CheckData(bool full) {
  std::string problem = qv::RepeatRunCheck(m_pCase.get(), m_pList, m_pArcCase, m_pRepList);
  if (problem.empty() && full) problem = qv::ArcReverseFullCheck(*m_pArcCase, Strata(), m_pList);
  return ReportProblem(problem);
}

int CCalcArcReverseDlg::DoModal() {
  qv::RoundingGuard rounding;
  // Without results the strata to back-analyse are asked for first, and cancelling there ends the
  // call before the window is ever shown.
  if (!m_pMesh) {
    if (!qv::EditArcReverseLayers(this, m_pArcCase, Strata())) return wxID_CANCEL;
    qv::SendToMainFrame(qv::UM_REFRESHWORKSPACE);
  }
  m_pArcCase->SerialResult(&m_pArcCase->m_results);
  // Comes after the list is built and before the grid is filled, so that the rows already show the
  // back-analysed values.
  if (m_pMesh) OnResultsSerialised();
  FillCaseGrid();
  InitResultGrid();
  FillResultGrid();
  UpdateControls();
  UpdateTexts();
  const int sel = m_pMesh ? qv::SelectedIndexOnOpening(m_pArcCase->m_results, *m_pMesh) : -1;
  // Row 0 holds the headings, so list index 4 becomes grid row 5. An index of -1 leaves the active
  // cell alone and is passed to SelectResult as no selection.
  if (sel >= 0 && sel < GetResultCount()) m_grid->SetActiveCell(1, sel + 1);
  SelectResult(sel);
  return qv::RunCalcModal(*this);
}

std::string CCalcArcReverseDlg::GetLayersText() const { return m_layers->GetLabel().utf8_string(); }

void CCalcArcReverseDlg::InitResultGrid() {
  const int rows = m_pMesh ? GetResultCount() : 0;
  m_grid->SetReDraw(false);
  PrepareResultGrid(rows, qv::ArcReverseGridHeaders(m_nSi == 1).data(), 4, 8, 48, qv::Colour{192, 192, 192});
  // The lock starts at column 2, which leaves column 1 open for input. With no rows there is no
  // range to lock.
  if (rows > 0) m_grid->SetLock(2, 1, qv::kArcReverseCols, rows, true);
  m_grid->SetReDraw(true);
}

void CCalcArcReverseDlg::WriteResultRows() {
  PutResultRows(qv::BuildArcReverseGrid(m_pArcCase->m_results, *m_pArcCase));
}

void CCalcArcReverseDlg::UpdateOwnControls(bool hasResults) { m_cfai->Enable(hasResults); }

void CCalcArcReverseDlg::UpdateTexts() {
  m_formula->SetLabel(wxString::FromUTF8(qv::FormulaText(*m_pKey, m_pCase->m_nCalcType)));
  m_crack->SetLabel(wxString::FromUTF8(qv::CrackText(m_pArcCase->m_nCrackKind)));
  m_layers->SetLabel(wxString::FromUTF8(qv::ArcReverseLayersText(*m_pArcCase, Strata())));
  // The -1 stands for no count, as there are no results to count.
  const int total = m_pMesh ? qv::ArcReverseCountAll(*m_pArcCase) : -1;
  m_display->SetLabel(wxString::FromUTF8(qv::ArcReverseConditionText(*m_pKey, GetResultCount(), total)));
}

void CCalcArcReverseDlg::OnResultsSerialised() { CalcCFai(); }

// Ties the active arc set to the dialog's current data and has it restore the search context
// before the arc case calculates. Returns false without calculating when there is no context, and
// also when the calculation leaves no valid least factor; OnCFai tells these two cases apart for
// its message.
bool CCalcArcReverseDlg::CalcCFai() {
  if (CArcSetRadius* set = m_pRepList ? m_pRepList->GetActiveArcset(m_pArcCase) : nullptr) {
    set->SetDataPtr(m_pCase.get(), m_pList, m_pArcCase, m_pRepList);
    set->RestoreSearchContext();
  }
  if (!m_pArcCase->HasSearchContext()) return false;
  m_pArcCase->CalcCFai();
  return isvalids(m_pArcCase->m_dMinFsBack);
}

void CCalcArcReverseDlg::OnStart() {
  if (!CheckData(true)) return;
  // Both checks come before the search, so a refusal leaves the existing results and grid as they
  // are.
  if (!WaterWeightAccepted()) return;
  bool done = false;
  {
    wxBusyCursor busy;
    done = RunSearch();
  }
  // Drawing, grid and texts are brought up to date even when the search did not finish; only the
  // steps after the return below depend on success.
  Redraw();
  UpdateControls();
  InitResultGrid();
  FillResultGrid();
  UpdateTexts();
  if (!done) return;
  SetDataModified(1);
  if (GetResultCount() > 0) m_grid->SetActiveCell(1, 1);
  SelectResult(0);
  // The given strength is asked for right after the search. Its return value is not used:
  // cancelling still leads to the sort below.
  OnCFai();
  {
    wxBusyCursor busy;
    if (m_pMesh) {
      // Sorting changes which arc stands at each index, so the grid is refilled and entry 0
      // selected again afterwards.
      CRepMesh::SortSerial(&m_pArcCase->m_results, CRepMeshPoint::kKeyFsBack, false);
      FillResultGrid();
      SelectResult(0);
    }
  }
  Layout();
  Refresh();
}

void CCalcArcReverseDlg::OnLayers() {
  if (!qv::EditArcReverseLayers(this, m_pArcCase, Strata())) return;
  qv::SendToMainFrame(qv::UM_REFRESHWORKSPACE);
  OnSettingsChanged();
}

void CCalcArcReverseDlg::OnCrack() {
  // The clearing question is handed over only when there are results; an empty text means there is
  // nothing to confirm.
  if (!qv::EditRepeatCrack(this, m_pArcCase, m_pCase ? m_pCase->GetActiveShape(0, m_pList) : nullptr, m_pList,
                           1, m_pMesh ? m_confirm : std::string()))
    return;
  Redraw();
  OnSettingsChanged();
}

void CCalcArcReverseDlg::OnSelectFormula() {
  if (qv::EditRepeatFormula(this, m_pArcCase, m_pMesh ? m_confirm : std::string(), true)) OnSettingsChanged();
}

// False means that the input was cancelled or was not a number, and then nothing is recalculated.
// True means only that the input was taken over; it is returned as well when no arc could be
// back-analysed.
bool CCalcArcReverseDlg::OnCFai() {
  if (!qv::EditArcReverseCFai(this, m_pArcCase, GetLayersText())) return false;
  UpdateTexts();
  bool found = false;
  {
    wxBusyCursor busy;
    // The grid is rewritten whether or not a solution was found, so it does not go on showing
    // values from the previous input. The busy cursor ends with this block, before a warning can
    // open.
    found = CalcCFai();
    FillResultGrid();
  }
  SetDataModified(1);
  if (!found)
    qv::PromptWarning(m_pArcCase->HasSearchContext()
                          ? "与えた値では、どの円弧についても C、φ を逆算できませんでした。\n"
                            "逆算する層、仮定安全率、与えた値を確認してください。"
                          : "この計算結果の条件で円弧を再計算できないため、C、φ を逆算できません。\n"
                            "[計算開始] で計算し直してください。",
                      m_traits.caption);
  return true;
}

void CCalcArcReverseDlg::OnFilter() {
  CCalcRepeatFilter2Dlg dlg(this);
  dlg.SetData(m_pKey);
  dlg.SetSi(m_nSi);
  // Remembered before the filter changes, so that the reload knows which arc was selected.
  const CRepMeshPoint* keep = m_pMesh ? m_pMesh->m_pSelect : nullptr;
  if (qv::RunCalcModal(dlg) != wxID_OK) return;
  wxBusyCursor busy;
  // Reloaded whenever there are results, selected or not: the grid and the
  // counts would otherwise go on showing the old filter's arcs.
  if (m_pMesh) ReloadResults(keep);
  UpdateTexts();
  SetDataModified(1);
}

// Brings the dialog's case into line with the selected arc: formula settings, slip surface and
// determined strengths. OnDetails and OnPrint both call it first, since their dialogs work from
// this case. Without a selection it returns null and changes nothing.
const CRepMeshPoint* CCalcArcReverseDlg::PrepareSelectedCase() {
  const CRepMeshPoint* sel = m_pMesh ? m_pMesh->m_pSelect : nullptr;
  if (!sel) return nullptr;
  m_pKey->SetParamToCase(m_pCase.get());
  // An arc without a result has no slip surface: the previous arc's must
  // not stand in for it.
  m_pCase->SetRepSlideFace(sel->TransSpSlide().get());
  m_pCase->m_dStrengthC = m_pArcCase->m_dDetC;
  m_pCase->m_dStrengthPhi = m_pArcCase->m_dDetPhi;
  // The position counts in the list as it is sorted now, so it is set anew on each call.
  m_pArcCase->m_nPrintIndex = m_pMesh->m_nSelect;
  return sel;
}

void CCalcArcReverseDlg::OnDetails() {
  const CRepMeshPoint* sel = PrepareSelectedCase();
  if (!sel) return;
  // Kept in a local so that the marks stay in force until the modal dialog has closed.
  qv::ScopedArcReverseLayerMarks marks(*m_pArcCase, Strata());
  CCalcArcReverseInfoDlg dlg(this);
  dlg.SetSi(m_nSi);
  dlg.SetData(m_pCase.get(), m_pList, m_pArcCase, sel);
  qv::RunCalcModal(dlg);
}

void CCalcArcReverseDlg::OnPrint() {
  if (!PrepareSelectedCase()) {
    qv::PromptWarning(qv::kNoArcToPrintMessage, GetTitle().utf8_string());
    return;
  }
  // Printing reads the marks and the case copy while the dialog is open.
  qv::ScopedArcReverseLayerMarks marks(*m_pArcCase, Strata());
  CArcReversePrintDlg dlg(this);
  dlg.SetData(m_pMesh->m_nSelect, &m_pArcCase->m_results);
  qv::RunCalcModal(dlg);
}

void CCalcArcReverseDlg::OnGridClick(int col, int row) {
  const int key = qv::ArcReverseSortKey(col);
  // Only a click in the heading row sorts, and only in a column that has a sort key; a negative
  // key marks the others.
  if (row != 0 || key < 0 || !m_pMesh) return;
  wxBusyCursor busy;
  const CRepMeshPoint* keep = m_pMesh->m_pSelect;
  // Columns count from 1, the flags from 0. Each column remembers its own direction, so clicking
  // it again reverses the order while the other columns keep theirs.
  bool& flag = m_sort[static_cast<size_t>(col - 1)];
  flag = !flag;
  auto& res = m_pArcCase->m_results;
  CRepMesh::SortSerial(&res, key, flag);
  FillResultGrid();
  // The selected arc is followed by its pointer: if sorting moves it from index 0 to 7, row 8
  // becomes active. If it is not in the list, the index is -1.
  const int index = qv::IndexOfResult(res, keep);
  if (index >= 0) m_grid->SetActiveCell(1, index + 1);
  SelectResult(index);
}

void CCalcArcReverseDlg::SetAllMarks(int v) {
  if (!m_pMesh) return;
  // Writes the same mark to every listed arc, then refreshes the grid and the drawing, which would
  // otherwise show the old marks.
  for (CRepMeshPoint* p : m_pArcCase->m_results) p->m_nShow = v;
  FillResultGrid();
  SetDataModified(1);
  Redraw();
}

namespace qv {

bool EditArcReverseLayers(wxWindow* parent, CArcCase* arc, const CShapeArray* strata) {
  if (!arc) return false;
  wxArrayString names;
  wxArrayInt chosen;
  const int n = strata ? strata->GetSize() : 0;
  for (int i = 0; i < n; ++i) {
    const auto* s = dynamic_cast<const CSpStratum*>(strata->GetAt(i));
    // A shape that is not a stratum still gets an entry, with an empty name. Skipping it would
    // shift the later entries, and the list positions serve as stratum numbers below.
    names.Add(wxString::FromUTF8(s ? s->GetPropString(0) : std::string()));
    if (arc->GetGyaku(i) == 1) chosen.Add(i);
  }
  wxMultiChoiceDialog dlg(parent, wxString::FromUTF8("逆算する層"), wxString::FromUTF8("不明層の設定"),
                          names);
  dlg.SetSelections(chosen);
  if (RunCalcModal(dlg) != wxID_OK) return false;
  const wxArrayInt sel = dlg.GetSelections();
  // Every stratum is written, not just the chosen ones, so earlier choices are removed: with four
  // strata and the second and fourth chosen, the flags become 0, 1, 0, 1. Cancelling returns
  // before this loop and leaves them unchanged.
  for (int i = 0; i < n; ++i) arc->SetGyaku(i, sel.Index(i) != wxNOT_FOUND ? 1 : 0);
  return true;
}

bool EditArcReverseCFai(wxWindow* parent, CArcCase* arc, const std::string& layersText) {
  if (!arc) return false;
  // The dialog lives on the stack and owns the controls created with it as parent, so they need no
  // delete. Their values have to be read before this function returns.
  wxDialog dlg(parent, wxID_ANY, wxString::FromUTF8("C,φの設定"));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(new wxStaticText(&dlg, wxID_ANY, wxString::FromUTF8("逆算する層 : " + layersText)), 0, wxALL, 8);
  wxArrayString kinds;
  kinds.Add(wxString::FromUTF8("φを与えて C を求める"));
  kinds.Add(wxString::FromUTF8("C を与えて φ を求める"));
  auto* kind = new wxRadioBox(&dlg, wxID_ANY, wxString::FromUTF8("求める値"), wxDefaultPosition,
                              wxDefaultSize, kinds, 1);
  // m_nDetermined 1 means that φ is given and C is sought, which is the first button; any other
  // value selects the second.
  kind->SetSelection(arc->m_nDetermined == 1 ? 0 : 1);
  sizer->Add(kind, 0, wxALL | wxEXPAND, 8);
  // The field starts with the strength that is given, not the one that is sought, and stays blank
  // when that value is missing.
  const double given = arc->m_nDetermined == 1 ? arc->m_dDetPhi : arc->m_dDetC;
  auto* value =
      new wxTextCtrl(&dlg, wxID_ANY, IsNoValue(given) ? wxString() : wxString::FromCDouble(given, 3));
  sizer->Add(new wxStaticText(&dlg, wxID_ANY, wxString::FromUTF8("与える値 (φ(°) または C)")), 0,
             wxLEFT | wxRIGHT, 8);
  sizer->Add(value, 0, wxALL | wxEXPAND, 8);
  sizer->Add(dlg.CreateButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxEXPAND, 8);
  dlg.SetSizerAndFit(sizer);
  if (RunCalcModal(dlg) != wxID_OK) return false;
  double v = 0;
  if (!ParseDouble(value->GetValue(), &v)) {
    qv::PromptWarning("数値を入力してください。", kCaption);
    return false;
  }
  // Stored only after the text has been parsed, so a bad number leaves the arc case as it was.
  // Typing 30 with the first button sets m_nDetermined to 1 and m_dDetPhi to 30; m_dDetC is not
  // touched here.
  arc->m_nDetermined = kind->GetSelection() == 0 ? 1 : 0;
  if (arc->m_nDetermined == 1) arc->m_dDetPhi = v;
  else arc->m_dDetC = v;
  return true;
}

int RunArcReverseCommand(const ArcReverseUi& ui) {
  if (!ui.kase || !ui.arcCase || !ui.list || !ui.repeats) return 0;
  // The tests run from the arc set through the case data to the run check, and the first problem
  // found is the only one shown.
  auto ready = [&] {
    if (!ui.repeats->GetActiveArcset(ui.arcCase)) {
      qv::PromptWarning(kNoActiveArcSetMessage, kCaption);
      return false;
    }
    std::string problem = ArcReverseCaseDataMessage(ui.kase->CheckValidDataSetting2(ui.list));
    if (problem.empty()) problem = RepeatRunCheck(ui.kase, ui.list, ui.arcCase, ui.repeats);
    if (problem.empty()) return true;
    qv::PromptWarning(problem, kCaption);
    return false;
  };
  CArcCase* arc = ui.arcCase;
  const std::string tail =
      std::string(kCommandName) + "に変更すると計算結果がクリアされますがよろしいですか？";
  // Results of this same kind need no question about changing the kind, so the text stays empty
  // for them.
  const bool already = arc->m_bBackAnalysis && !arc->m_bSoftCrack && !arc->m_bNewmark;
  std::string question;
  if (!already && arc->GetResultMesh()) {
    std::string kind;
    if (arc->m_bNewmark && !arc->m_bBackAnalysis && !arc->m_bSoftCrack)
      kind = "「繰り返し円弧計算(ニューマーク法)」";
    else if (!arc->m_bNewmark && !arc->m_bBackAnalysis && !arc->m_bSoftCrack) kind = "「繰り返し円弧計算」";
    else if (arc->m_bSoftCrack && !arc->m_bBackAnalysis) kind = "「軟弱地盤の盛土亀裂計算」";
    question = kind + "で計算されているケースです。\n" + tail;
  }
  // A refusal returns here, before any flag of the arc case has been changed.
  if (!ReadyThenAskToClear(
          ready,
          {ArcResultsQuestion(question, ui,
                              "「湛水自動計算（繰り返し円弧）」で計算されているケースです。\n" + tail)},
          kCaption))
    return 0;
  if (ui.redraw) ui.redraw();
  // Put back once the dialog has gone, so no return may be added between here and the restoring
  // line. The flags set below are not put back: the case stays a back-analysis case after the
  // dialog closes.
  const int savedStrength = arc->m_nStrengthKind;
  arc->m_nStrengthKind = 2;  // the back-analysis works on the stratum values
  arc->m_nReserved = 0;
  arc->m_bBackAnalysis = 1;
  arc->m_bSoftCrack = arc->m_bNewmark = 0;
  int result = 0;
  {
    CCalcArcReverseDlg dlg(nullptr);
    CCase* copy = dlg.SetData(ui.kase, ui.list, arc, ui.repeats, ui.dc, ui.vi, ui.redraw);
    // The copy comes from the dialog, so the callback is given null again before the dialog is
    // destroyed at the end of this block.
    if (ui.setCalcCase) ui.setCalcCase(copy);
    dlg.SetSi(CUnitFilter::IsEnableSIUnit());
    // When the check fails the dialog is not shown and the result stays 0.
    if (dlg.CheckData(false)) result = dlg.DoModal();
    if (ui.setCalcCase) ui.setCalcCase(nullptr);
  }
  // Runs after the block has ended, so the dialog's destructor has already restored the display
  // mode and the redraw sees both settings as they were.
  arc->m_nStrengthKind = savedStrength;
  if (ui.redraw) ui.redraw();
  return result;
}
}  // namespace qv
