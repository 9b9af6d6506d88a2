#include "calc/ui/repeat_arc_dlg.h"

#include <chrono>

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/progdlg.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textdlg.h>
#include <wx/utils.h>

#include "app/core/globals.h"
#include "app/core/messages.h"
#include "calc/ui/calc_dialog_support.h"
#include "calc/ui/calc_safety_rate_dlg.h"
#include "calc/ui/repeat_small_dlgs.h"
#include "lib/controls/spread_sheet.h"
#include "lib/engine/arc_case.h"
#include "lib/engine/repeat_list.h"
#include "lib/planning/tansui_arc.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/unit_filter.h"

namespace {
constexpr qv::Colour kRed{255, 0, 0};
constexpr qv::Colour kBlackText{0, 0, 0};
constexpr char kCaption[] = "繰り返し円弧計算";
constexpr int kClientW = 800, kClientH = 560;

int Box(wxWindow* parent, const std::string& text, long style) {
  return qv::CalcMessageBox(parent, text, kCaption, style);
}

wxButton* Btn(wxWindow* p, const char* text, int x, int y, int w = 96, int h = 26) {
  return new wxButton(p, wxID_ANY, wxString::FromUTF8(text), wxPoint(x, y), wxSize(w, h));
}

wxStaticText* Txt(wxWindow* p, const std::string& text, int x, int y, int w, int h = 18) {
  return new wxStaticText(p, wxID_ANY, wxString::FromUTF8(text), wxPoint(x, y), wxSize(w, h), wxST_NO_AUTORESIZE);
}
}  // namespace

CCalcRepeatedArcDlg::CCalcRepeatedArcDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8(kCaption), wxDefaultPosition, wxSize(800, 560),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
  BuildControls();
}

CCalcRepeatedArcDlg::~CCalcRepeatedArcDlg() {
  if (m_pKey) m_pKey->ParameterKeeping(0);
  if (m_pRepList) m_pRepList->SetShowResult(0);
}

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
  m_group = new wxStaticBox(this, wxID_ANY, wxString::FromUTF8("計算結果表示"), wxPoint(8, 172), wxSize(784, 330));
  m_grid = new CSpreadSheet7(this, 1408, qv::kRepeatGridCols, 1, wxPoint(16, 192), wxSize(768, 302));
  m_label1055 = Txt(this, "上記のボタンを使って、条件を設定してから", 40, 260, 500);
  m_label1057 = Txt(this, "[計算開始]ボタンを押してください。", 40, 284, 500);
  m_show = Txt(this, "表示 ：", 10, 516, 50);
  m_allOn = Btn(this, "全ON", 60, 510, 56);
  m_allOn->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAllOn(); });
  m_allOff = Btn(this, "全OFF", 120, 510, 56);
  m_allOff->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAllOff(); });
  m_label1054 = Txt(this, "※カーソル行が印刷の対象になります。", 184, 516, 200);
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

  qv::SheetEvents& ev = m_grid->Events();
  ev.click = [this](int col, int row) { OnGridClick(col, row); };
  ev.buttonClicked = [this](int col, int row, int down) { OnGridButtonClicked(col, row, down); };
  ev.leaveRow = [this](int, bool, bool, bool, int newRow, bool, bool&) {
    if (m_bGridReady) SelectResult(newRow - 1);
  };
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
  for (wxWindow* w : std::initializer_list<wxWindow*>{m_show, m_allOn, m_allOff, m_label1054, m_details, m_print,
                                                      m_graphBtn, m_register})
    m_resize.AddControl(this, w, false, true, false, false);
  m_resize.AddControl(this, m_close, true, true, false, false);
  m_bResizeStarted = true;
}

CCase* CCalcRepeatedArcDlg::SetData(CCase* c, CConditionList* site, CArcCase* arc, CRepeatList* repeats, qv::DC* dc,
                                    const ViewInf* vi, std::function<void()> redraw) {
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
  if (m_pMesh) m_nSelect = m_pMesh->m_nSelect;
  if (m_pRepList) m_pRepList->SetShowResult(1);
  return m_pCase.get();
}

bool CCalcRepeatedArcDlg::CheckData() {
  const std::string problem = qv::RepeatRunCheck(m_pCase.get(), m_pList, m_pArcCase, m_pRepList);
  if (problem.empty()) return true;
  Box(this, problem, wxOK | wxICON_EXCLAMATION);
  return false;
}

int CCalcRepeatedArcDlg::DoModal() {
  qv::RoundingGuard rounding;
  RegisterResize();
  if (qv::FixStrengthSetting(m_pArcCase, m_pList))
    Box(this, "すべり面強度設定を「地層値」にしました。", wxOK | wxICON_INFORMATION);
  m_pArcCase->SerialResult(&m_pArcCase->m_results);
  if (m_pMesh) m_nSelect = qv::SelectedIndexOnOpening(m_pArcCase->m_results, *m_pMesh);
  InitResultGrid();
  FillResultGrid();
  m_caseGrid->SetText(1, 0, "ケース");
  m_caseGrid->SetText(2, 0, "地形");
  m_caseGrid->SetText(3, 0, "水位");
  m_caseGrid->SetLock(1, 1, 3, 1, true);
  m_caseGrid->SetText(1, 1, m_pCase->GetCaseName());
  const CShape* terrain = m_pCase->GetActiveShape(0, m_pList);
  const CShape* water = m_pCase->GetActiveShape(2, m_pList);
  m_caseGrid->SetText(2, 1, terrain ? terrain->GetName() : "");
  m_caseGrid->SetText(3, 1, water ? water->GetName() : "-");
  UpdateControls();
  UpdateTexts();
  if (m_nSelect >= 0 && m_nSelect < GetResultCount()) m_grid->SetActiveCell(1, m_nSelect + 1);
  SelectResult(m_nSelect);
  RefreshContour();
  return qv::RunCalcModal(*this);
}

const CRepResultArray* CCalcRepeatedArcDlg::GetResults() const { return m_pArcCase ? &m_pArcCase->m_results : nullptr; }
int CCalcRepeatedArcDlg::GetResultCount() const { return m_pArcCase ? static_cast<int>(m_pArcCase->m_results.size()) : 0; }
int CCalcRepeatedArcDlg::GetSelectedIndex() const { return m_pMesh ? m_pMesh->m_nSelect : -1; }
std::string CCalcRepeatedArcDlg::GetConditionText() const { return m_display->GetLabel().utf8_string(); }

void CCalcRepeatedArcDlg::Redraw() {
  if (m_redraw) m_redraw();
}

void CCalcRepeatedArcDlg::InitResultGrid() {
  if (!m_pMesh) return;
  const int rows = std::max(1, GetResultCount());
  m_grid->SetReDraw(false);
  m_grid->SetMaxRows(rows);
  // The grid keeps one row when no arc passes the filter: it must not go
  // on showing the arc that was there before.
  if (GetResultCount() == 0) m_grid->ClearRange(1, 1, qv::kRepeatGridCols, 1, false);
  const auto headers = qv::RepeatGridHeaders(m_nSi == 1);
  for (int c = 1; c <= qv::kRepeatGridCols; ++c) {
    m_grid->SetText(c, 0, headers[static_cast<size_t>(c - 1)]);
    m_grid->SetColWidth(c, c == 1 ? 5 : 10);
  }
  m_grid->SetRowHeight(0, 40);  // three-line headers
  for (int r = 1; r <= GetResultCount(); ++r) {
    m_grid->SetCellType(1, r, qv::CellType::CheckBox);
    m_grid->SetBackColor(1, r, qv::Colour{200, 200, 200});
    for (int c = 2; c <= qv::kRepeatGridCols; ++c) {
      m_grid->SetCellType(c, r, qv::CellType::StaticText);
      m_grid->SetTypeHAlign(c, r, qv::HAlign::Right);
    }
  }
  m_grid->SetLock(2, 1, qv::kRepeatGridCols, rows, true);
  const bool seismic = m_pKey->m_bSeismic != 0;
  for (int c = 8; c <= 10; ++c) m_grid->SetColHidden(c, !seismic);
  m_grid->SetReDraw(true);
}

void CCalcRepeatedArcDlg::FillResultGrid() {
  m_bGridReady = false;
  if (m_pMesh) {
    const auto rows = qv::BuildRepeatGrid(m_pArcCase->m_results, m_pKey->m_bSeismic != 0);
    m_grid->SetReDraw(false);
    for (size_t r = 0; r < rows.size(); ++r) {
      const int row = static_cast<int>(r) + 1;
      for (int c = 1; c <= qv::kRepeatGridCols; ++c) {
        const qv::RepeatCell& cell = rows[r][static_cast<size_t>(c - 1)];
        m_grid->SetForeColor(c, row, cell.red ? kRed : kBlackText);
        m_grid->SetText(c, row, cell.text);
      }
    }
    m_grid->SetReDraw(true);
  }
  m_bGridReady = true;
}

void CCalcRepeatedArcDlg::UpdateControls() {
  const bool has = m_pMesh != nullptr;
  m_grid->Show(has);
  m_label1055->Show(!has);
  m_label1057->Show(!has);
  for (wxWindow* w : std::initializer_list<wxWindow*>{m_print, m_register, m_details, m_graphBtn}) w->Enable(has);
  for (wxWindow* w : std::initializer_list<wxWindow*>{m_label1054, m_allOn, m_allOff, m_show}) w->Show(has);
  m_filterBtn->Show();
  m_drawBtn->Show();
  m_display->Show();
}

void CCalcRepeatedArcDlg::UpdateTexts() {
  m_formula->SetLabel(wxString::FromUTF8(qv::FormulaText(*m_pKey, m_pCase->m_nCalcType)));
  m_crack->SetLabel(wxString::FromUTF8(qv::CrackText(m_pArcCase->m_nCrackKind)));
  m_strength->SetLabel(wxString::FromUTF8(qv::StrengthText(m_pArcCase->m_nStrengthKind, m_pList)));
  const int total = m_pMesh ? qv::CountAllResults(*m_pArcCase) : -1;
  m_display->SetLabel(wxString::FromUTF8(qv::DisplayConditionText(*m_pKey, GetResultCount(), total)));
}

void CCalcRepeatedArcDlg::SelectResult(int index) {
  if (!m_pMesh) return;
  const auto& res = m_pArcCase->m_results;
  m_pMesh->m_pSelect = index >= 0 && index < static_cast<int>(res.size()) ? res[static_cast<size_t>(index)] : nullptr;
  m_pMesh->m_nSelect = index;
  Redraw();
}

bool CCalcRepeatedArcDlg::RunSearch() {
  CArcSetRadius* set = m_pRepList->GetActiveArcset(m_pArcCase);
  if (!set) return false;
  set->SetDataPtr(m_pCase.get(), m_pList, m_pArcCase, m_pRepList);
  // A search of more than about a second shows its progress and can be
  // cancelled; the progress arrives on this thread between arcs.
  const auto start = std::chrono::steady_clock::now();
  std::unique_ptr<wxProgressDialog> progress;
  qv::engine::RepeatSearchControl control;
  control.progress = [&](long done, long total) {
    if (!progress) {
      if (std::chrono::steady_clock::now() - start < std::chrono::seconds(1)) return true;
      progress = std::make_unique<wxProgressDialog>(
          wxString::FromUTF8(kCaption), wxString::FromUTF8("繰り返し円弧を計算しています..."), 1000, this,
          wxPD_APP_MODAL | wxPD_CAN_ABORT | wxPD_ELAPSED_TIME | wxPD_REMAINING_TIME);
    }
    const int v = total > 0 ? static_cast<int>(done * 1000 / total) : 0;
    return progress->Update(std::min(v, 999));
  };
  set->SetSearchControl(control);
  m_pMesh = set->CalcRepeat(m_pDC, &m_vi, 0, 0);
  set->SetSearchControl({});
  progress.reset();
  const int status = set->GetLastRunStatus();
  m_pMesh = m_pArcCase->GetResultMesh();
  // A cancelled or refused run leaves the previous results and their order
  // as they were.
  if (status == CArcSet::kRunDone) m_pArcCase->SerialResult(&m_pArcCase->m_results);
  if (status != CArcSet::kRunDone && status != CArcSet::kRunCancelled) {
    const std::string err = set->GetLastRunError();
    Box(this, err.empty() ? "「繰り返し円弧計算」を実行できませんでした。" : err, wxOK | wxICON_EXCLAMATION);
  }
  return status == CArcSet::kRunDone;
}

void CCalcRepeatedArcDlg::OnStart() {
  if (!CheckData()) return;
  const std::string warn = qv::WaterWeightWarning(CUnitFilter::m_bSIUnit != 0, CCase::GetGanmaW());
  if (!warn.empty()) {
    Box(this, warn, wxOK | wxICON_EXCLAMATION);
    return;
  }
  wxBusyCursor busy;
  const bool done = RunSearch();
  if (done && m_pMesh) {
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

void CCalcRepeatedArcDlg::OnGridClick(int col, int row) {
  if (row != 0 || col < 1 || col > qv::kRepeatGridCols || !m_pMesh) return;
  wxBusyCursor busy;
  const CRepMeshPoint* keep = m_pMesh->m_pSelect;
  const int index = qv::SortResultsByColumn(&m_pArcCase->m_results, m_sort, col, keep);
  FillResultGrid();
  if (index >= 0) m_grid->SetActiveCell(col, index + 1);
  SelectResult(index);
}

void CCalcRepeatedArcDlg::OnGridButtonClicked(int col, int row, int down) {
  if (!m_bGridReady || col != 1 || row < 1 || row > GetResultCount()) return;
  m_pArcCase->m_results[static_cast<size_t>(row - 1)]->m_nShow = down ? 1 : 0;
  Redraw();
}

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

void CCalcRepeatedArcDlg::ReloadResults(const CRepMeshPoint* keep) {
  m_pArcCase->SerialResult(&m_pArcCase->m_results);
  InitResultGrid();
  FillResultGrid();
  const int index = qv::IndexOfResult(m_pArcCase->m_results, keep);
  if (index >= 0) m_grid->SetActiveCell(1, index + 1);
  SelectResult(index);
}

void CCalcRepeatedArcDlg::OnFilter() {
  CCalcRepeatFilter dlg(this);
  dlg.SetData(m_pKey);
  dlg.SetSi(m_nSi);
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

void CCalcRepeatedArcDlg::RefreshContour() {
  CArcSetRadius* set = m_pRepList ? m_pRepList->GetActiveArcset(m_pArcCase) : nullptr;
  if (set && set->GetSetType() == 3) return;
  if (CRepMesh* mesh = m_pArcCase->GetResultMesh()) mesh->CreateContour(m_pKey);
  Redraw();
}

void CCalcRepeatedArcDlg::RefreshTypicalArcs() {
  if (m_pKey->m_nDispMode == 0 || m_pKey->m_nDispMode == 3)
    if (CRepMesh* mesh = m_pArcCase->GetResultMesh()) mesh->MovTypicalFromResarray(m_pKey);
  RefreshContour();
  SetDataModified(1);
  Redraw();
}

void CCalcRepeatedArcDlg::OnSettingsChanged() {
  m_pArcCase->ClearOldResult();
  m_pMesh = nullptr;
  UpdateTexts();
  UpdateControls();
  SetDataModified(1);
  Redraw();
}

void CCalcRepeatedArcDlg::OnStrength() {
  bool changed = false;
  if (!qv::EditRepeatStrength(this, m_pArcCase, m_pList, m_pMesh ? m_confirm : std::string(), &changed)) return;
  UpdateTexts();
  if (changed && m_pMesh) OnSettingsChanged();
}

void CCalcRepeatedArcDlg::OnCrack() {
  if (!qv::EditRepeatCrack(this, m_pArcCase, m_pMesh ? m_confirm : std::string())) return;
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

void CCalcRepeatedArcDlg::PrepareSelectedCase() {
  m_pKey->SetParamToCase(m_pCase.get());
  const CRepMeshPoint* sel = m_pMesh ? m_pMesh->m_pSelect : nullptr;
  if (!sel) return;
  // An arc without a result has no slip surface: the arc selected before
  // must not stand in for it in the details and the print.
  m_pCase->SetRepSlideFace(sel->TransSpSlide().get());
}

void CCalcRepeatedArcDlg::OnDetails() {
  if (!m_pMesh || !m_pMesh->m_pSelect) return;
  PrepareSelectedCase();
  CCalcSafetyRateDlg dlg(this);
  dlg.SetData(m_pCase.get(), m_pList);
  qv::RunCalcModal(dlg);
}

void CCalcRepeatedArcDlg::OnPrint() {
  PrepareSelectedCase();
  if (!m_pMesh || !m_pMesh->m_pSelect) return;
  CCalcRepeatPrint dlg(this);
  dlg.SetData(m_pMesh->m_nSelect, &m_pArcCase->m_results, 0);
  qv::RunCalcModal(dlg);
}

void CCalcRepeatedArcDlg::OnGraph() {
  if (!m_pMesh) return;
  CDlgRepeateGraph1 dlg(this);
  dlg.SetData(&m_pArcCase->m_results, m_pKey);
  qv::RunCalcModal(dlg);
}

void CCalcRepeatedArcDlg::OnRegisterSlip() {
  const CRepMeshPoint* sel = m_pMesh ? m_pMesh->m_pSelect : nullptr;
  if (!sel) return;
  std::unique_ptr<CSpSlideFace> face = sel->TransSpSlide();
  if (!face) return;  // an arc without a result has no slip surface
  m_pList->CorrectShapeName(face.get());
  wxTextEntryDialog dlg(this, wxString::FromUTF8("すべり面名"), wxString::FromUTF8("すべり面登録"),
                        wxString::FromUTF8(face->GetName()));
  if (qv::RunCalcModal(dlg) != wxID_OK) return;
  const std::string name = dlg.GetValue().utf8_string();
  if (!name.empty()) face->SetName(name);
  m_pList->CorrectShapeName(face.get());
  m_pList->Add(std::move(face));
  SetDataModified(1);
  qv::SendToMainFrame(qv::UM_REFRESHWORKSPACE);
}

namespace qv {
int RunRepeatedArcCommand(const RepeatedArcUi& ui) {
  if (!ui.kase || !ui.arcCase || !ui.list || !ui.repeats) return 0;
  wxWindow* parent = ui.parent;
  if (!ui.repeats->GetActiveArcset(ui.arcCase)) {
    CalcMessageBox(parent,
                   "繰り返し円弧の中心範囲が設定されていません。\nまたは、【設定】になっている中心範囲がありません。\n\n"
                   "中心範囲を新たに設定するには [作成]-[円弧中心範囲の設定] メニューを使います。",
                   kCaption, wxOK | wxICON_EXCLAMATION);
    return 0;
  }
  static const std::pair<int, const char*> codes[] = {
      {3, "[地層認識]を行ってから計算をはじめてください。"},
      {4, "地層の属性をすべて入力してください。"},
      {5, "地層の 湿潤重量、飽和重量 をすべて入力してください。"},
      {6, "地層の すべり面強度 C、φ をすべて入力してください。"}};
  if (const int code = ui.kase->CheckValidDataSetting2(ui.list)) {
    std::string text = "「繰り返し円弧計算」を開始できません。";
    for (const auto& [c, t] : codes)
      if (c == code) text = t;
    CalcMessageBox(parent, text, kCaption, wxOK | wxICON_EXCLAMATION);
    return 0;
  }
  const std::string question = ClearKindQuestion(*ui.arcCase);
  if (!question.empty()) {
    if (CalcMessageBox(parent, question, kCaption, wxYES_NO | wxICON_QUESTION) != wxYES) return 0;
    ui.arcCase->ClearOldResult();
  } else if (ui.tansui && ui.tansui->IsResult()) {
    if (CalcMessageBox(parent,
                       "「湛水自動計算（繰り返し円弧）」で計算されているケースです。\n"
                       "「繰り返し円弧計算」に変更すると計算結果がクリアされますがよろしいですか？",
                       kCaption, wxYES_NO | wxICON_QUESTION) != wxYES)
      return 0;
    ui.tansui->ClearResult();
  }
  if (ui.redraw) ui.redraw();
  ui.arcCase->m_bBackAnalysis = ui.arcCase->m_bSoftCrack = ui.arcCase->m_bNewmark = 0;
  int result = 0;
  {
    CCalcRepeatedArcDlg dlg(nullptr);
    CCase* copy = dlg.SetData(ui.kase, ui.list, ui.arcCase, ui.repeats, ui.dc, ui.vi, ui.redraw);
    if (ui.setCalcCase) ui.setCalcCase(copy);
    dlg.SetSi(CUnitFilter::IsEnableSIUnit());
    if (dlg.CheckData()) result = dlg.DoModal();
    if (ui.setCalcCase) ui.setCalcCase(nullptr);
  }
  if (ui.redraw) ui.redraw();
  return result;
}
}  // namespace qv
