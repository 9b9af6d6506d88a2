/*
 * Builds the window around the vertex-editing logic and passes events between the two. SetData
 * creates the logic on the grid's core and loads the first polygon, and choosing another name goes
 * through the logic, which may refuse. OK commits the open cell, applies the changes and redraws
 * the view. Until SetData has received a site there is no logic, and the handlers do nothing.
 */
#include "input/ui/edit_polygon_dlg.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "input/ui/enter_navigation.h"
#include "lib/base/ui/wx_string.h"
#include "lib/controls/spread_sheet.h"
#include "lib/shell/dialog_ids.h"
#include "lib/shell/globals.h"
#include "lib/shell/prompts.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"

namespace {
using qv::ToWx;
}  // namespace

CEditPolygonDlg::CEditPolygonDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, ToWx("地層座標の編集"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
  m_combo = new wxChoice(this, kIdCombo, wxDefaultPosition, wxSize(180, -1));
  m_swatch = new wxPanel(this, kIdSwatch, wxDefaultPosition, wxSize(24, 24), wxBORDER_SIMPLE);
  m_grid = new CSpreadSheet7(this, kIdGrid, 2, 1, wxDefaultPosition, wxSize(300, 320));
  m_grid->SetColWidth(0, 4);
  m_grid->SetColWidth(1, 12);
  m_grid->SetColWidth(2, 12);
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticText(this, wxID_ANY, ToWx("地層名")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
  row->Add(m_combo, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
  row->Add(m_swatch, 0, wxALIGN_CENTER_VERTICAL);
  top->Add(row, 0, wxEXPAND | wxALL, 8);
  top->Add(m_grid, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);
  top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
  SetSizerAndFit(top);
  qv::BindEnterNavigation(this, m_grid);
  m_combo->Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) { OnSelectPolygon(e.GetSelection()); });
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        // Commits the cell still being typed in, so that its value is in the grid before TakeOK
        // applies the changes.
        m_grid->CommitEdit();
        TakeOK();
        EndModal(wxID_OK);
      },
      wxID_OK);
}

CEditPolygonDlg::~CEditPolygonDlg() = default;

void CEditPolygonDlg::SetData(CConditionList* site, CCase* kase, wxWindow* view, ViewInf*) {
  m_site = site;
  m_view = view;
  // Old logic goes first, so a null site leaves the dialog without any instead of with one tied to
  // the previous site.
  m_logic.reset();
  if (!site) return;
  m_logic = std::make_unique<qv::EditPolygon>(m_grid->Core(), *site, kase);
  m_logic->invalidate = [this] { Invalidate(); };
  m_logic->modified = [] { SetDataModified(1); };
  m_combo->Clear();
  for (const std::string& n : m_logic->PolygonNames()) m_combo->Append(ToWx(n));
  if (m_logic->HasPolygons()) {
    // SetSelection sends no choice event, so the first polygon has to be loaded explicitly.
    m_combo->SetSelection(0);
    Load(0);
  }
}

void CEditPolygonDlg::Invalidate() {
  if (m_view) m_view->Refresh();
}

void CEditPolygonDlg::Load(int i) {
  if (!m_logic) return;
  m_logic->Load(i);
  // The swatch shows the stratum's display colour.
  const std::uint32_t c = m_logic->CurrentColour();
  // The low byte is red: 0x00FF0000 shows as pure blue.
  m_swatch->SetBackgroundColour(wxColour(c & 0xff, (c >> 8) & 0xff, (c >> 16) & 0xff));
  m_swatch->Refresh();
  m_grid->SetActiveCell(1, 1);
}

void CEditPolygonDlg::OnSelectPolygon(int i) {
  if (!m_logic) return;
  // Taken before the attempt, because the combo already shows the new entry when the event
  // arrives. On refusal this index puts the old name back.
  const int previous = m_logic->Current();
  if (!m_logic->SelectPolygon(i)) {
    m_combo->SetSelection(previous);
    return;
  }
  Load(m_logic->Current());
}

int CEditPolygonDlg::DoModal() {
  // An installed driver runs the dialog in place of the modal loop, and its result is returned
  // unchanged.
  if (Driver::IsSet()) return Driver::Run(*this);
  return ShowModal() == wxID_OK ? qv::IDOK : qv::IDCANCEL;
}

void CEditPolygonDlg::TakeOK() {
  if (!m_logic) return;
  m_logic->Apply();
  Invalidate();
}
