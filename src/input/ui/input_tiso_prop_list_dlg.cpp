/*
 * Edits the strata of a site in a grid and writes them back only when OK passes the value check.
 * SetStrata hands the site to m_logic, DoModal prepares the grid and runs the dialog, and TakeOK
 * checks, commits and marks the data modified. m_logic works directly on the grid's core and calls
 * back here for what needs a window: picking a colour and enabling the reference button.
 */
#include "input/ui/input_tiso_prop_list_dlg.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/colordlg.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "lib/base/ui/wx_string.h"
#include "lib/shell/dialog_ids.h"
#include "lib/shell/globals.h"
#include "input/geology_array.h"
#include "input/ui/input_geology_dlg.h"
#include "input/ui/enter_navigation.h"
#include "lib/controls/spread_sheet.h"
#include "lib/shell/prompts.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/unit_filter.h"

namespace {

using qv::ToWx;

// The function-local static is made on first use, so a picker can be set at any time. It is shared
// by all instances of the dialog.
std::function<bool(wxWindow*, std::uint32_t&)>& Picker() {
  static std::function<bool(wxWindow*, std::uint32_t&)> picker;
  return picker;
}

// The colour is packed with red in the low byte, then green, then blue: 0x0080FF gives red 255,
// green 128, blue 0. Cancelling returns false and leaves the value untouched.
bool PickColour(wxWindow* parent, std::uint32_t& colour) {
  if (Picker()) return Picker()(parent, colour);
  wxColourData data;
  data.SetColour(wxColour(colour & 0xff, (colour >> 8) & 0xff, (colour >> 16) & 0xff));
  wxColourDialog dlg(parent, &data);
  if (dlg.ShowModal() != wxID_OK) return false;
  const wxColour c = dlg.GetColourData().GetColour();
  colour = static_cast<std::uint32_t>(c.Red()) | (static_cast<std::uint32_t>(c.Green()) << 8) |
           (static_cast<std::uint32_t>(c.Blue()) << 16);
  return true;
}

}  // namespace

// An empty function brings the standard colour dialog back.
void CInputTisoPropListDlg::SetColourPicker(std::function<bool(wxWindow*, std::uint32_t&)> picker) {
  Picker() = std::move(picker);
}

// m_logic is built from the grid's core, so m_grid has to stay declared before m_logic in the
// class.
CInputTisoPropListDlg::CInputTisoPropListDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, ToWx("地層の設定"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_grid(new CSpreadSheet7(this, kIdGrid, qv::TisoPropList::kColCount, 1, wxDefaultPosition,
                               wxSize(1220, 300))),
      m_reference(new wxButton(this, kIdReference, ToWx("参考値"))),
      m_logic(m_grid->Core()) {
  m_grid->SetColWidth(0, 4);
  m_grid->SetColWidth(qv::TisoPropList::kColName, 12);
  m_grid->SetColWidth(qv::TisoPropList::kColColor, 6);
  m_grid->SetColWidth(qv::TisoPropList::kColSoil, 14);
  m_grid->SetColWidth(qv::TisoPropList::kColGammaT, 18);
  m_grid->SetColWidth(qv::TisoPropList::kColGammaSat, 20);
  m_grid->SetColWidth(qv::TisoPropList::kColPhi, 15);
  m_grid->SetColWidth(qv::TisoPropList::kColC, 19);
  m_grid->SetColWidth(qv::TisoPropList::kColIncrease, 15);
  m_grid->SetColWidth(qv::TisoPropList::kColK, 9);
  m_grid->SetColWidth(qv::TisoPropList::kColH, 13);

  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(m_grid, 1, wxEXPAND | wxALL, 8);
  auto* bottom = new wxBoxSizer(wxHORIZONTAL);
  auto* notes = new wxBoxSizer(wxVERTICAL);
  notes->Add(new wxStaticText(this, 1418, ToWx("※ 参考値は複数の行を選択して一度に設定できます。")));
  notes->Add(new wxStaticText(this, 1419, ToWx("※ 強度増加を考慮する場合、C0 は基準となる粘着力です。")));
  notes->Add(new wxStaticText(this, 1420, ToWx("※ 表示色をクリックすると色を変更できます。")));
  bottom->Add(notes, 1, wxALIGN_CENTER_VERTICAL);
  bottom->Add(m_reference, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 16);
  bottom->Add(new wxButton(this, wxID_OK, "OK"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  bottom->Add(new wxButton(this, wxID_CANCEL, ToWx("キャンセル")), 0, wxALIGN_CENTER_VERTICAL);
  top->Add(bottom, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
  SetSizerAndFit(top);
  qv::BindEnterNavigation(this, m_grid);

  m_logic.pickColour = [this](std::uint32_t& c) { return PickColour(this, c); };
  m_logic.enableReference = [this](bool on) { m_reference->Enable(on); };
  m_reference->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnReference(); });
  // This handler doesn't skip the event, so wxDialog's own OK handling can't close the dialog when
  // TakeOK refuses. The open cell is committed first, or its typed value would miss the check.
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        m_grid->CommitEdit();
        if (TakeOK()) EndModal(wxID_OK);
      },
      wxID_OK);
}

// With a null site nothing is loaded into m_logic, and TakeOK later has nowhere to write.
void CInputTisoPropListDlg::SetStrata(CConditionList* site) {
  m_site = site;
  if (site) m_logic.SetStrata(*site);
}

bool CInputTisoPropListDlg::IsReferenceEnabled() const { return m_reference->IsEnabled(); }

int CInputTisoPropListDlg::DoModal() {
  m_logic.Init(CUnitFilter::IsEnableSIUnit() != 0);
  m_grid->SetActiveCell(1, 1);
  // An installed driver takes the place of the modal loop, after the same preparation of the grid.
  if (Driver::IsSet()) return Driver::Run(*this);
  return ShowModal() == wxID_OK ? qv::IDOK : qv::IDCANCEL;
}

// The check comes before any write, so a refused value leaves the whole site unchanged. Without a
// site, valid values are accepted but nothing is stored or marked modified.
bool CInputTisoPropListDlg::TakeOK() {
  const std::string refused = m_logic.CheckValues();
  if (!refused.empty()) {
    m_grid->SetActiveCell(m_grid->GetActiveCol(), m_grid->GetActiveRow());  // show the cell
    qv::PromptWarning(refused);
    return false;
  }
  if (!m_site) return true;
  m_logic.Commit(*m_site);
  SetDataModified(1);
  return true;
}

// The edited reference list is stored at once, so cancelling the strata dialog afterwards doesn't
// undo it. It is stored even if no record was chosen; in that case the selected rows stay as they
// are.
void CInputTisoPropListDlg::OnReference() {
  m_grid->CommitEdit();
  CInputGeologyDlg dlg(this);
  dlg.SetData(theGeologyArray);
  if (dlg.DoModal() != qv::IDOK) return;
  // The list edited in the dialog is the program's list from now on.
  if (theGeologyArray) theGeologyArray->SetData(dlg.GetData());
  if (dlg.GetChosen()) m_logic.ApplyReference(*dlg.GetChosen());
}
