/*
 * Carries a search dialog over repeated arcs from its data through the run to the selected result.
 * SetData copies the case but keeps the document's own arc case, so results and settings made here
 * stay in the document. m_pMesh decides what is seen: null means no results, and the hints stand
 * in place of the grid. RunSearch, ReloadResults and OnSettingsChanged change the results and call
 * the derived dialog's overrides to follow. The derived dialog has to create the shared controls
 * before these run.
 */
#include "calc/ui/arc_search_dlg_base.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "calc/repeat_grid.h"
#include "calc/ui/calc_dialog_support.h"
#include "calc/ui/slide_name_dlg.h"
#include "lib/controls/spread_sheet.h"
#include "lib/engine/arc_case.h"
#include "lib/engine/repeat_list.h"
#include "lib/shell/globals.h"
#include "lib/shell/messages.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/unit_filter.h"

namespace {
constexpr qv::Colour kRed{255, 0, 0};
constexpr qv::Colour kBlackText{0, 0, 0};
}  // namespace

CArcSearchDlgBase::CArcSearchDlgBase(wxWindow* parent, const ArcSearchDlgTraits& traits)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8(traits.caption), wxDefaultPosition,
               wxSize(traits.clientW, traits.clientH), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_traits(traits) {}

// Ends what SetData began with ParameterCleaning and SetShowResult(1). The tests cover a dialog
// destroyed before SetData. m_pKey points into the arc case, which must therefore outlive the
// dialog.
CArcSearchDlgBase::~CArcSearchDlgBase() {
  if (m_pKey) m_pKey->ParameterKeeping(0);
  if (m_pRepList) m_pRepList->SetShowResult(0);
}

wxButton* CArcSearchDlgBase::Btn(wxWindow* p, const char* text, int x, int y, int w, int h) {
  return new wxButton(p, wxID_ANY, wxString::FromUTF8(text), wxPoint(x, y), wxSize(w, h));
}

wxStaticText* CArcSearchDlgBase::Txt(wxWindow* p, const std::string& text, int x, int y, int w, int h) {
  return new wxStaticText(p, wxID_ANY, wxString::FromUTF8(text), wxPoint(x, y), wxSize(w, h),
                          wxST_NO_AUTORESIZE);
}

wxStaticText* CArcSearchDlgBase::PrintHint(wxWindow* p, int x, int y, int w) {
  wxStaticText* t = Txt(p, "※カーソル行が印刷の対象になります。", x, y, w);
  // The font shrinks one step at a time until the text fits into w, three steps at most, so a text
  // that never fits cannot hold the loop.
  for (int i = 0; i < 3 && t->GetTextExtent(t->GetLabel()).x > w; ++i) t->SetFont(t->GetFont().Smaller());
  return t;
}

bool CArcSearchDlgBase::ReportProblem(const std::string& problem) {
  if (problem.empty()) return true;
  qv::PromptWarning(problem, m_traits.caption);
  return false;
}

bool CArcSearchDlgBase::WaterWeightAccepted() {
  const std::string warn = qv::WaterWeightWarning(CUnitFilter::m_bSIUnit != 0, CCase::GetGanmaW());
  if (warn.empty()) return true;
  qv::PromptWarning(warn, m_traits.caption);
  return false;
}

void CArcSearchDlgBase::AddHintAndMarkControls() {
  m_hint1 = Txt(this, "上記のボタンを使って、条件を設定してから", 40, 260, 500);
  m_hint2 = Txt(this, "[計算開始]ボタンを押してください。", 40, 284, 500);
  m_show = Txt(this, "表示 ：", 10, 516, 50);
  m_allOn = Btn(this, "全ON", 60, 510, 56);
  m_allOn->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAllOn(); });
  m_allOff = Btn(this, "全OFF", 120, 510, 56);
  m_allOff->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAllOff(); });
}

void CArcSearchDlgBase::BindGridEvents() {
  qv::SheetEvents& ev = m_grid->Events();
  ev.click = [this](int col, int row) { OnGridClick(col, row); };
  ev.buttonClicked = [this](int col, int row, int down) { OnGridButtonClicked(col, row, down); };
  // Row changes during filling are ignored. Rows count from 1 and results from 0, so entering row
  // 3 selects result 2.
  ev.leaveRow = [this](int, bool, bool, bool, int newRow, bool, bool&) {
    if (m_bGridReady) SelectResult(newRow - 1);
  };
}

CCase* CArcSearchDlgBase::SetData(CCase* c, CConditionList* site, CArcCase* arc, CRepeatList* repeats,
                                  qv::DC* dc, const ViewInf* vi, std::function<void()> redraw) {
  // A deep enough separation for the dialog: what it sets on the case itself goes to this copy,
  // which it owns and which the returned pointer refers to.
  m_pCase = std::make_unique<CCase>(*c);
  m_pArcCase = arc;
  m_pKey = &arc->m_key;
  m_pKey->m_bBackAnalysis = arc->m_bBackAnalysis;
  m_pKey->ParameterCleaning(0);
  m_pList = site;
  m_pRepList = repeats;
  m_pDC = dc;
  if (vi) m_vi = *vi;
  m_redraw = std::move(redraw);
  arc->SetCurRepsetID();
  m_pMesh = arc->GetResultMesh();
  if (m_pRepList) m_pRepList->SetShowResult(1);
  // Called last, so that an override finds every pointer above already set.
  DataTaken();
  return m_pCase.get();
}

void CArcSearchDlgBase::FillCaseGrid() {
  m_caseGrid->SetText(1, 0, "ケース");
  m_caseGrid->SetText(2, 0, "地形");
  m_caseGrid->SetText(3, 0, "水位");
  m_caseGrid->SetLock(1, 1, 3, 1, true);
  m_caseGrid->SetText(1, 1, m_pCase->GetCaseName());
  const CShape* terrain = m_pCase->GetActiveShape(0, m_pList);
  const CShape* water = m_pCase->GetActiveShape(2, m_pList);
  m_caseGrid->SetText(2, 1, terrain ? terrain->GetName() : "");
  m_caseGrid->SetText(3, 1, water ? water->GetName() : "-");
}

const CRepResultArray* CArcSearchDlgBase::GetResults() const {
  return m_pArcCase ? &m_pArcCase->m_results : nullptr;
}
int CArcSearchDlgBase::GetResultCount() const {
  return m_pArcCase ? static_cast<int>(m_pArcCase->m_results.size()) : 0;
}
int CArcSearchDlgBase::GetSelectedIndex() const { return m_pMesh ? m_pMesh->m_nSelect : -1; }
std::string CArcSearchDlgBase::GetConditionText() const { return m_display->GetLabel().utf8_string(); }

void CArcSearchDlgBase::Redraw() {
  if (m_redraw) m_redraw();
}

void CArcSearchDlgBase::PrepareResultGrid(int rows, const std::string* headers, int firstWidth,
                                          int otherWidth, int headerHeight, qv::Colour markBack) {
  const int cols = m_traits.gridCols;
  m_grid->SetMaxRows(std::max(1, rows));
  // The grid keeps one row without results: it must not go on showing the
  // arc that was there before.
  if (rows == 0) m_grid->ClearRange(1, 1, cols, 1, false);
  for (int c = 1; c <= cols; ++c) {
    m_grid->SetText(c, 0, headers[c - 1]);
    m_grid->SetColWidth(c, c == 1 ? firstWidth : otherWidth);
  }
  m_grid->SetRowHeight(0, headerHeight);  // three-line headers
  // With no results this loop does not run, and the one remaining row gets no check box to tick.
  for (int r = 1; r <= rows; ++r) {
    m_grid->SetCellType(1, r, qv::CellType::CheckBox);
    m_grid->SetBackColor(1, r, markBack);
    for (int c = 2; c <= cols; ++c) {
      m_grid->SetCellType(c, r, qv::CellType::StaticText);
      m_grid->SetTypeHAlign(c, r, qv::HAlign::Right);
    }
  }
}

void CArcSearchDlgBase::FillResultGrid() {
  // While this is false, mark and row events caused by writing the cells are not taken for the
  // user's.
  m_bGridReady = false;
  if (m_pMesh) {
    m_grid->SetReDraw(false);
    WriteResultRows();
    m_grid->SetReDraw(true);
  }
  m_bGridReady = true;
}

void CArcSearchDlgBase::PutResultCell(int col, int row, const std::string& text, bool red) {
  m_grid->SetForeColor(col, row, red ? kRed : kBlackText);
  m_grid->SetText(col, row, text);
}

void CArcSearchDlgBase::UpdateControls() {
  // The grid, the marks and the buttons for one arc need results; the two hints are shown in
  // exactly the opposite case.
  const bool has = m_pMesh != nullptr;
  m_grid->Show(has);
  m_hint1->Show(!has);
  m_hint2->Show(!has);
  for (wxWindow* w : std::initializer_list<wxWindow*>{m_register, m_details, m_print}) w->Enable(has);
  for (wxWindow* w : std::initializer_list<wxWindow*>{m_allOn, m_allOff, m_show, m_printHint}) w->Show(has);
  UpdateOwnControls(has);
}

void CArcSearchDlgBase::SelectResult(int index) {
  if (!m_pMesh) return;
  const auto& res = m_pArcCase->m_results;
  // An index outside the results selects no arc. With 5 results, index 7 gives a null m_pSelect,
  // and m_nSelect becomes -1, or stays 7 when the traits keep such an index.
  m_pMesh->m_pSelect =
      index >= 0 && index < static_cast<int>(res.size()) ? res[static_cast<size_t>(index)] : nullptr;
  m_pMesh->m_nSelect = m_pMesh->m_pSelect || m_traits.keepIndexWithoutArc ? index : -1;
  Redraw();
}

void CArcSearchDlgBase::RunArcSet(CArcSetRadius* set) { set->CalcRepeat(m_pDC, &m_vi, 0, 0); }

bool CArcSearchDlgBase::RunSearch() {
  // The arc set gets the dialog's copy of the case, so the search runs on what the dialog shows.
  // Without an active set nothing is run and no message appears here.
  CArcSetRadius* set = m_pRepList->GetActiveArcset(m_pArcCase);
  if (!set) return false;
  set->SetDataPtr(m_pCase.get(), m_pList, m_pArcCase, m_pRepList);
  RunArcSet(set);
  const int status = set->GetLastRunStatus();
  // Fetched again after every run, whatever its status, since the run may have replaced the mesh.
  m_pMesh = m_pArcCase->GetResultMesh();
  // A cancelled or refused run leaves the previous results and their order
  // as they were.
  if (status == CArcSet::kRunDone) {
    m_pArcCase->SerialResult(&m_pArcCase->m_results);
    OnResultsSerialised();
  } else if (status != CArcSet::kRunCancelled) {
    // A cancelled run is the user's own choice and stays silent; another failure is reported, with
    // a general sentence when the set gives no reason.
    const std::string err = set->GetLastRunError();
    qv::PromptWarning(err.empty() ? std::string(m_traits.commandName) + "を実行できませんでした。" : err,
                      m_traits.caption);
  }
  return status == CArcSet::kRunDone;
}

void CArcSearchDlgBase::ReloadResults(const CRepMeshPoint* keep) {
  m_pArcCase->SerialResult(&m_pArcCase->m_results);
  OnResultsSerialised();
  InitResultGrid();
  FillResultGrid();
  // The rows may have moved or dropped out, so the arc is looked up again instead of reusing its
  // old index. A negative index leaves the active cell alone, and SelectResult then selects no
  // arc.
  const int index = qv::IndexOfResult(m_pArcCase->m_results, keep);
  if (index >= 0) m_grid->SetActiveCell(1, index + 1);
  SelectResult(index);
}

void CArcSearchDlgBase::OnSettingsChanged() {
  // The results go first and m_pMesh is nulled at once, because the steps below read both: the
  // grid is set up for the emptied results and UpdateControls brings the hints back.
  m_pArcCase->ClearOldResult();
  m_pMesh = nullptr;
  UpdateTexts();
  InitResultGrid();
  UpdateControls();
  SetDataModified(1);
  AfterSettingsChanged();
}

void CArcSearchDlgBase::OnGridButtonClicked(int col, int row, int down) {
  // Row 0 is the header, and without results row 1 exists but has no arc behind it; the test
  // against the result count keeps both from indexing m_results.
  if (!m_bGridReady || col != 1 || row < 1 || row > GetResultCount()) return;
  m_pArcCase->m_results[static_cast<size_t>(row - 1)]->m_nShow = down ? 1 : 0;
  if (m_traits.marksModify) SetDataModified(1);
  Redraw();
}

void CArcSearchDlgBase::OnRegisterSlip() {
  qv::RegisterSlipSurface(this, m_pList, m_pMesh ? m_pMesh->m_pSelect : nullptr, m_pArcCase, m_pCase.get());
}

namespace qv {
bool RegisterSlipSurface(wxWindow* parent, CConditionList* list, const CRepMeshPoint* arc,
                         const CArcCase* arcCase, const CCase* kase) {
  if (!arc || !list) return false;
  std::unique_ptr<CSpSlideFace> face =
      arcCase && kase
          ? arcCase->SlipFaceOf(*arc, kase->GetActiveShape(0, list), kase->IsRightUpper(list) != 0)
          : arc->TransSpSlide();
  if (!face) return false;  // an arc without a result has no slip surface
  // The arc's circle, shown beside the name (a surface cut by a crack
  // keeps the circle it was cut from).
  face->SetOR(arc->m_dX, arc->m_dY, arc->m_dR);
  list->CorrectShapeName(face.get());
  CSlideNameDlg dlg(parent);
  dlg.SetSlideFace(face.get());
  // On cancel the face is simply destroyed and the list stays as it was.
  if (RunCalcModal(dlg) != wxID_OK) return false;
  // Done a second time because the dialog may have changed the name. The move on the next line
  // empties face, so anything that needs it has to come before.
  list->CorrectShapeName(face.get());
  list->Add(std::move(face));
  SetDataModified(1);
  SendToMainFrame(UM_REFRESHWORKSPACE);
  return true;
}
}  // namespace qv
