/*
 * Shows one settings table in a grid, either for editing or for picking a row. The two concrete
 * dialogs choose the table and share everything else through the base class: Prepare builds the
 * controls and fills the grid from the logic, TakeOK hands the grid back, and RunModal reports the
 * result. The table contents, captions and defaults all come from the logic object, so SetData
 * must run before the dialog is shown.
 */
#include "input/ui/han_settei_dlgs.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

#include "lib/base/ui/wx_string.h"
#include "lib/controls/h_edit.h"
#include "lib/controls/spread_sheet.h"
#include "lib/shell/dialog_ids.h"
#include "lib/shell/prompts.h"

namespace {
using qv::ToWx;
}  // namespace

CHanTableDlg::CHanTableDlg(wxWindow* parent, int gridId)
    : wxDialog(parent, wxID_ANY, wxEmptyString), m_gridId(gridId) {
  Bind(wxEVT_CHAR_HOOK, &CHanTableDlg::OnCharHook, this);
}

void CHanTableDlg::Prepare(CHanSettei* settings, int table, int pick) {
  // Created before the controls because the title and the grid's size are read from it.
  m_logic = std::make_unique<qv::HanTableLogic>(settings, table, pick);
  SetTitle(ToWx(m_logic->Title()));
  // Controls are built on the first call only; a later call reuses them and refreshes captions,
  // widths and contents.
  if (!m_grid) {
    m_grid = new CSpreadSheet7(this, m_gridId, m_logic->Cols(), m_logic->Rows());
    m_restore = new wxButton(this, kIdRestore, ToWx("初期値に戻す"));
    m_ok = new wxButton(this, wxID_OK, "OK");
    auto* cancel = new wxButton(this, wxID_CANCEL, ToWx("キャンセル"));
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(m_restore, 0, wxRIGHT, 20);
    buttons->AddStretchSpacer();
    buttons->Add(m_ok, 0, wxRIGHT, 6);
    buttons->Add(cancel);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(m_grid, 1, wxEXPAND | wxALL, 8);
    top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizer(top);
    m_restore->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRestore(); });
    m_ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      TakeOK();
      EndModal(wxID_OK);
    });
  }
  m_grid->SetColWidth(0, 4);
  for (int c = 1; c <= m_logic->Cols(); ++c) {
    m_grid->SetText(c, 0, m_logic->ColumnCaption(c));
    // The wide column holds text: column 4 when the table number is negative, otherwise column 1.
    const bool name = m_logic->Table() < 0 ? c == 4 : c == 1;
    m_grid->SetColWidth(c, name ? 28 : 10);
  }
  m_logic->Fill(m_grid->Model());
  // When picking, there is nothing to restore, so that button is hidden and OK gets a caption for
  // inserting the chosen row.
  if (m_logic->IsPick()) {
    m_grid->SetOperationMode(3);
    m_restore->Hide();
    m_ok->SetLabel(ToWx("代入"));
  }
  m_grid->SetActiveCell(1, 1);
  SetMinSize(wxSize(m_logic->Table() < 0 ? 560 : 460, 360));
  Fit();
}

void CHanTableDlg::OnRestore() {
  if (!m_logic || qv::PromptOkCancel(m_logic->RestoreQuestion()) != qv::IDOK) return;
  // Ends any open cell edit before the refill, so unfinished text is not left over the restored
  // defaults.
  m_grid->CommitEdit();
  m_logic->RestoreDefaults();
  m_logic->Fill(m_grid->Model());
}

void CHanTableDlg::TakeOK() {
  if (!m_logic) return;
  m_grid->CommitEdit();
  // The active row goes along with the cells, because a pick needs to know where the cursor
  // stands.
  m_logic->TakeOK(m_grid->Model(), m_grid->GetActiveRow());
}

// Templated on the concrete dialog because each one has its own Driver. If one is set, it replaces
// the modal loop.
template <class Dlg>
int CHanTableDlg::RunModal(Dlg& self) {
  if (Dlg::Driver::IsSet()) return Dlg::Driver::Run(self);
  return ShowModal() == wxID_OK ? qv::IDOK : qv::IDCANCEL;
}

void CHanTableDlg::OnCharHook(wxKeyEvent& e) {
  // Enter closes only from the OK button; the grid keeps its own keys.
  const int k = e.GetKeyCode();
  if (k == WXK_RETURN || k == WXK_NUMPAD_ENTER) {
    wxWindow* focus = FindFocus();
    // Enter in any other control only moves the focus. On OK or inside the grid the event is
    // skipped onward, so the button or the cell editor can act on it.
    if (focus && focus->GetId() != wxID_OK && focus != m_grid && !m_grid->IsDescendant(focus)) {
      focus->Navigate();
      return;
    }
  }
  e.Skip();
}

CHanSunpouDlg::CHanSunpouDlg(wxWindow* parent) : CHanTableDlg(parent, kIdGrid) {}

// The fixed -1 selects the table that Prepare recognises by its negative number.
void CHanSunpouDlg::SetData(CHanSettei* settings, int pick) { Prepare(settings, -1, pick); }

int CHanSunpouDlg::DoModal() { return RunModal(*this); }

void CHanSunpouDlg::GetSelected(CDataSunpou* out) const {
  if (out) *out = Logic().SelectedSunpou();
}

CHanJuuryoDlg::CHanJuuryoDlg(wxWindow* parent) : CHanTableDlg(parent, kIdGrid) {}

void CHanJuuryoDlg::SetData(CHanSettei* settings, int table, int pick) { Prepare(settings, table, pick); }

int CHanJuuryoDlg::DoModal() { return RunModal(*this); }

void CHanJuuryoDlg::GetSelected(CDataJuuryo* out) const {
  if (out) *out = Logic().SelectedJuuryo();
}

namespace qv {

// Runs the dialog with pick 0 and returns qv::IDOK or qv::IDCANCEL, unless a driver supplies its
// own result.
int EditSunpou(CHanSettei* settings, wxWindow* parent) {
  CHanSunpouDlg dlg(parent);
  dlg.SetData(settings, 0);
  return dlg.DoModal();
}

int EditJuuryo(CHanSettei* settings, int table, wxWindow* parent) {
  CHanJuuryoDlg dlg(parent);
  dlg.SetData(settings, table, 0);
  return dlg.DoModal();
}

}  // namespace qv
