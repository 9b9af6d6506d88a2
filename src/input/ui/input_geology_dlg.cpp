/*
 * Shows the geology records for editing and for picking one. SetData must come before DoModal,
 * which fills the grid from m_data; TakeOK then reads the grid back into m_data and notes the
 * chosen record. After Cancel both keep what they held before.
 */
#include "input/ui/input_geology_dlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "input/geology_array.h"
#include "input/ui/enter_navigation.h"
#include "lib/base/ui/wx_string.h"
#include "lib/controls/spread_sheet.h"
#include "lib/shell/dialog_ids.h"
#include "lib/sitemodel/unit_filter.h"

namespace {
using qv::ToWx;
}  // namespace

// The logic takes the grid's core in the initialiser list, so m_grid must stay declared before
// m_logic in the class.
CInputGeologyDlg::CInputGeologyDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, ToWx("土質定数の設定"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_grid(new CSpreadSheet7(this, kIdGrid, qv::GeologyList::kColCount, 1, wxDefaultPosition,
                               wxSize(840, 320))),
      m_logic(m_grid->Core()) {
  m_grid->SetColWidth(0, 4);
  m_grid->SetColWidth(qv::GeologyList::kColName, 20);
  // The loop relies on the column constants from kColGammaT to kColC being consecutive.
  for (int c = qv::GeologyList::kColGammaT; c <= qv::GeologyList::kColC; ++c)
    m_grid->SetColWidth(c, c == qv::GeologyList::kColGammaSat ? 20 : 18);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new wxStaticText(this, wxID_ANY, ToWx("参考値に使用する土質の行を選択してください。")), 0, wxALL,
           8);
  top->Add(m_grid, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);
  // The shipped records' cohesions are the table's upper limits.
  top->Add(new wxStaticText(
               this, wxID_ANY,
               ToWx("※ 「盛土」「自然地盤」の行は道路土工指針の土質定数の一般値です。粘着力 C は表の上限値"
                    "（以下）です。設計値は土質調査で確かめてください。")),
           0, wxLEFT | wxRIGHT | wxTOP, 8);
  top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
  SetSizerAndFit(top);
  qv::BindEnterNavigation(this, m_grid);
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        // An open cell edit is committed first, or TakeOK would read the grid without it.
        m_grid->CommitEdit();
        TakeOK();
        EndModal(wxID_OK);
      },
      wxID_OK);
}

// The list is copied, and a null list gives an empty table.
void CInputGeologyDlg::SetData(const CGeologyArray* list) {
  m_data = list ? list->GetData() : std::vector<CGeologyData>{};
}

// The grid is filled and the cursor put on the first row before the driver or the modal loop
// starts, so both meet the same state.
int CInputGeologyDlg::DoModal() {
  m_logic.Init(m_data, CUnitFilter::IsEnableSIUnit() != 0);
  m_grid->SetActiveCell(1, 1);
  if (Driver::IsSet()) return Driver::Run(*this);
  return ShowModal() == wxID_OK ? qv::IDOK : qv::IDCANCEL;
}

void CInputGeologyDlg::TakeOK() {
  m_data = m_logic.Read();
  m_chosen = m_logic.Chosen();
}
