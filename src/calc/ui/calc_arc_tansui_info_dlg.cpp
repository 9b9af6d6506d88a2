/*
 * Lists the arcs of one water level in a grid whose row r shows m_results[r - 1]. SetData gathers
 * pointers into the level's mesh, OnInit sorts them and fills the grid, and SelectRow stores the
 * chosen arc in the mesh's m_pSelect. The details, print and registration handlers read the arc
 * back from there, so the mesh is the state they share. SetData has to run before DoModal, and the
 * mesh's points must stay in place while the dialog is open.
 */
#include "calc/ui/calc_arc_tansui_info_dlg.h"

#include <wx/button.h>
#include <wx/utils.h>

#include "lib/shell/globals.h"
#include "lib/shell/messages.h"
#include "calc/repeat_grid.h"
#include "calc/tansui_arc_logic.h"
#include "calc/ui/arc_search_dlg_base.h"
#include "calc/ui/calc_dialog_support.h"
#include "calc/ui/calc_safety_rate_dlg.h"
#include "calc/ui/repeat_small_dlgs.h"
#include "lib/controls/spread_sheet.h"
#include "lib/engine/arc_case.h"
#include "lib/planning/impounded_water/tansui_arc.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"

CCalcArcTansuiInfoDlg::CCalcArcTansuiInfoDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("繰り返し円弧一覧"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE) {
  SetClientSize(640, 420);
  m_grid = new CSpreadSheet7(this, 1409, qv::kTansuiArcCols, 1, wxPoint(8, 8), wxSize(624, 366));
  auto btn = [this](const char* t, int x, int w = 96) {
    return new wxButton(this, wxID_ANY, wxString::FromUTF8(t), wxPoint(x, 384), wxSize(w, 26));
  };
  btn("詳細情報", 8)->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDetails(); });
  btn("印刷", 108, 60)->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnPrint(); });
  btn("すべり面登録", 172)->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRegister(); });
  new wxButton(this, wxID_CANCEL, wxString::FromUTF8("閉じる"), wxPoint(544, 384), wxSize(88, 26));
  SetEscapeId(wxID_CANCEL);
  m_grid->Events().leaveRow = [this](int, bool, bool, bool, int newRow, bool, bool&) { SelectRow(newRow); };
  // Row 0 holds the headers, so a click there sorts; the data rows are selected through leaveRow
  // instead.
  m_grid->Events().click = [this](int col, int row) {
    if (row == 0 && col >= 0) OnHeaderClick(col);
  };
}

void CCalcArcTansuiInfoDlg::SetData(int si, int seismic, int direction, CTansui* level, CTansuiArc* arc,
                                    CCase* caseCopy, CConditionList* list, CArcCase* arcCase) {
  m_nSi = si;
  m_nSeismic = seismic;
  m_nDirection = direction;
  m_pLevel = level;
  m_pArc = arc;
  m_pCase = caseCopy;
  m_pList = list;
  m_pArcCase = arcCase;
  // The level's arcs that pass the display filters, in the order of the trials.
  m_results.clear();
  // The list keeps addresses of the mesh's own points and copies nothing. Invalid points are left
  // out, and without an arc case no filter is applied.
  if (CRepMesh* mesh = level ? level->GetResultMesh() : nullptr)
    for (CRepMeshPoint& p : mesh->m_points)
      if (p.IsValid() && (!arcCase || arcCase->m_key.PassFilter(p))) m_results.push_back(&p);
}

bool CCalcArcTansuiInfoDlg::OnInit() {
  wxBusyCursor busy;
  // The flag false agrees with the initial state of m_sort, so the first click on a header passes
  // true.
  CRepMesh::SortSerial(&m_results, CRepMeshPoint::kKeyFs, false);
  // Has to come before Fill, which builds its rows from the level as well as from the list.
  m_pLevel->SetFsPr(&m_results);
  Fill();
  m_grid->SetActiveCell(1, 1);
  // With an empty list index 0 lies outside the results, so the selection becomes null.
  SelectRow(1);
  return true;
}

int CCalcArcTansuiInfoDlg::DoModal() {
  OnInit();
  const int r = qv::RunCalcModal(*this);
  // The level's extremes name its mesh again.
  if (m_pLevel) {
    // While the dialog was open SetFsPr worked on the filtered and sorted list. Here it gets every
    // point of the mesh, including those that SetData left out.
    CRepResultArray all;
    for (CRepMeshPoint& p : m_pLevel->GetResultMesh()->m_points) all.push_back(&p);
    m_pLevel->SetFsPr(&all);
    m_pLevel->GetResultMesh()->m_pSelect = nullptr;
  }
  return r;
}

void CCalcArcTansuiInfoDlg::Fill() {
  const auto rows = qv::BuildTansuiArcRows(m_results, *m_pLevel, m_nSeismic != 0);
  const auto headers = qv::TansuiArcHeaders(m_nSi == 1);
  m_grid->SetReDraw(false);
  // An empty list keeps one blank row, so the lock range below runs from 1 to 1 and not from 1 to
  // 0.
  m_grid->SetMaxRows(std::max<int>(1, static_cast<int>(rows.size())));
  m_grid->SetRowHeight(0, 44);
  for (int c = 1; c <= qv::kTansuiArcCols; ++c) {
    m_grid->SetText(c, 0, headers[static_cast<std::size_t>(c - 1)]);
    m_grid->SetColWidth(c, 9);
  }
  for (int r = 1; r <= static_cast<int>(rows.size()); ++r)
    for (int c = 1; c <= qv::kTansuiArcCols; ++c) {
      // Grid cells count from 1 and the built rows from 0: column 3 of row 2 shows rows[1][2].
      const qv::TansuiCell& cell = rows[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)];
      m_grid->SetCellType(c, r, qv::CellType::StaticText);
      m_grid->SetTypeHAlign(c, r, qv::HAlign::Right);
      m_grid->SetForeColor(c, r, cell.colour);
      // Columns from 7 on hold the seismic results; they are white when the seismic case is
      // calculated and grey when it is not.
      if (c >= 7) m_grid->SetBackColor(c, r, m_nSeismic ? qv::Rgb(255, 255, 255) : qv::Rgb(192, 192, 192));
      m_grid->SetText(c, r, cell.text);
    }
  m_grid->SetLock(1, 1, qv::kTansuiArcCols, std::max<int>(1, static_cast<int>(rows.size())), true);
  m_grid->SetReDraw(true);
}

// Turns a grid row into the mesh's selection: row 3 selects m_results[2]. A row without an arc,
// such as 0, stores null and -1, and the redraw still runs so that the view follows.
void CCalcArcTansuiInfoDlg::SelectRow(int row) {
  CRepMesh* mesh = m_pLevel ? m_pLevel->GetResultMesh() : nullptr;
  if (!mesh) return;
  const int i = row - 1;
  mesh->m_pSelect =
      i >= 0 && i < static_cast<int>(m_results.size()) ? m_results[static_cast<std::size_t>(i)] : nullptr;
  mesh->m_nSelect = mesh->m_pSelect ? i : -1;
  if (m_redraw) m_redraw();
}

void CCalcArcTansuiInfoDlg::OnHeaderClick(int col) {
  if (col < 1 || col > qv::kTansuiArcCols) return;
  wxBusyCursor busy;
  CRepMesh* mesh = m_pLevel->GetResultMesh();
  // The arc is remembered by its address because sorting changes its row but not the point itself.
  const CRepMeshPoint* keep = mesh ? mesh->m_pSelect : nullptr;
  m_sort[static_cast<std::size_t>(col)] = !m_sort[static_cast<std::size_t>(col)];
  // The column number is the result value's key (X, Y, R, Fs, Pr, depth, seismic Fs and Pr).
  CRepMesh::SortSerial(&m_results, col, m_sort[static_cast<std::size_t>(col)]);
  m_pLevel->SetFsPr(&m_results);
  Fill();
  // An arc found at index 4 is selected again in row 5. If none is found, at is negative and the
  // selection is cleared or stays empty.
  const int at = qv::IndexOfResult(m_results, keep);
  if (at >= 0) m_grid->SetActiveCell(1, at + 1);
  SelectRow(at + 1);
}

// Puts the selected arc and its water level into the dialog's case, which the details and print
// windows rely on. Without a selection it returns false before anything is changed.
bool CCalcArcTansuiInfoDlg::PrepareCase() {
  CRepMesh* mesh = m_pLevel ? m_pLevel->GetResultMesh() : nullptr;
  if (!mesh || !mesh->m_pSelect || !m_pCase) return false;
  m_pArc->ApplyLevel(*m_pLevel, m_nDirection == 1, m_pList, m_pCase);
  m_pCase->SetRepSlideFace(mesh->m_pSelect->TransSpSlide().get());
  return true;
}

void CCalcArcTansuiInfoDlg::OnDetails() {
  if (!PrepareCase()) return;
  CCalcSafetyRateDlg dlg(this);
  dlg.SetData(m_pCase, m_pList);
  dlg.SetTansui(&m_pArc->GetData(), m_nDirection == 1);
  dlg.RunModal();  // fills the grids, then shows them
}

void CCalcArcTansuiInfoDlg::OnPrint() {
  if (!PrepareCase()) return;
  const CRepMesh* mesh = m_pLevel->GetResultMesh();
  // Print mode 1: the arc list of the impounded-water calculation.
  CCalcRepeatPrint dlg(this);
  // The position is looked up in the list as it is sorted now, so index and list have to be passed
  // together.
  dlg.SetData(qv::IndexOfResult(m_results, mesh->m_pSelect), &m_results, 1);
  qv::RunCalcModal(dlg);
}

// Does not go through PrepareCase; the selected arc, or null when there is none, is passed on
// directly.
void CCalcArcTansuiInfoDlg::OnRegister() {
  const CRepMesh* mesh = m_pLevel ? m_pLevel->GetResultMesh() : nullptr;
  qv::RegisterSlipSurface(this, m_pList, mesh ? mesh->m_pSelect : nullptr, m_pArcCase, m_pCase);
}
