/*
 * Edits the site's borings as rows of one spreadsheet. The constructor loads them from the
 * condition list into the logic, the two row buttons change the logic's rows and then fit the grid
 * to them, and only TakeOK stores the rows back. Cancel therefore never reaches Store.
 */
#include "input/ui/input_boring_dlg.h"

#include <memory>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>

#include "input/ui/enter_navigation.h"
#include "lib/base/ui/wx_string.h"
#include "lib/controls/spread_sheet.h"
#include "lib/shell/dialog_ids.h"
#include "lib/shell/globals.h"
#include "lib/shell/messages.h"
#include "lib/sitemodel/condition_list.h"

namespace {
using qv::ToWx;
}  // namespace

// The array pointer is null when there is no condition list, and Load and Store receive it as it
// is.
CInputBoringAllDlg::CInputBoringAllDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, ToWx("ボーリング入力"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_pBorings(theConditionList ? theConditionList->GetShapeArrayPtr(kKindBoring) : nullptr) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  m_grid = new CSpreadSheet7(this, 1411, qv::kBoringCols, 1, wxDefaultPosition, wxSize(900, 260));
  m_logic = std::make_unique<qv::BoringGrid>(m_grid->Core());
  m_logic->Load(m_pBorings);
  // The grid starts with one row, so its row limit has to be taken from the logic here and after
  // each added or deleted row.
  m_grid->SetMaxRows(m_logic->Rows());
  top->Add(m_grid, 1, wxEXPAND | wxALL, 8);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  auto* add = new wxButton(this, 1025, ToWx("追加"));
  auto* del = new wxButton(this, 1105, ToWx("削除"));
  add->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAdd(); });
  del->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDelete(); });
  row->Add(add, 0, wxRIGHT, 6);
  row->Add(del, 0, wxRIGHT, 18);
  m_startup = new wxCheckBox(this, 1218, ToWx("[新規の現場作成] 時にボーリング入力をする"));
  m_startup->SetValue(theBoringStartup == 1);
  row->Add(m_startup, 0, wxALIGN_CENTER_VERTICAL);
  row->AddStretchSpacer();
  row->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0);
  top->Add(row, 0, wxEXPAND | wxALL, 8);
  SetSizerAndFit(top);
  // Enter can trigger the default button while another control has the focus; that only moves the
  // focus on. The event is not skipped, so wxDialog's own OK handling does not run and EndModal is
  // called here.
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        wxWindow* focus = wxWindow::FindFocus();
        if (focus && focus->GetId() != wxID_OK) {
          focus->Navigate();
          return;
        }
        TakeOK();
        EndModal(wxID_OK);
      },
      wxID_OK);
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
    // Enter inside the grid moves the grid's cursor; elsewhere the focus.
    wxWindow* focus = wxWindow::FindFocus();
    if (focus && m_grid->IsDescendant(focus)) {
      e.Skip();
      return;
    }
    if (!qv::EnterMovesFocus(this, e)) e.Skip();
  });
}

// A driver that is set replaces the modal loop, and its result is returned unchanged.
int CInputBoringAllDlg::DoModal() {
  if (Driver::IsSet()) return Driver::Run(*this);
  return ShowModal() == wxID_OK ? qv::IDOK : qv::IDCANCEL;
}

// The row limit is raised before the cursor moves, as the new active row may lie beyond the old
// limit.
void CInputBoringAllDlg::OnAdd() {
  m_logic->AddRow();
  m_grid->SetMaxRows(m_logic->Rows());
  m_grid->SetActiveCell(1, m_grid->Core().ActiveRow());
  m_grid->SetFocus();
}

void CInputBoringAllDlg::OnDelete() {
  m_logic->DeleteRow();
  m_grid->SetMaxRows(m_logic->Rows());
  m_grid->SetFocus();
}

// The rows are stored before the main window is told, so that its handler meets the new borings.
void CInputBoringAllDlg::TakeOK() {
  m_logic->Store(m_pBorings);
  qv::SendToMainFrame(qv::UM_ADJUSTDATASIZE);
  theBoringStartup = m_startup->GetValue() ? 1 : 0;
  SetDataModified(1);
}
