// The case-selection dialog of the model-exchange library.
#include "modelexchange/ui/case_select_dlg.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "lib/base/ui/wx_string.h"
#include "lib/shell/dialog_ids.h"
#include "lib/shell/modal_driver.h"
#include "lib/shell/prompts.h"

namespace {

using qv::ToWx;

}  // namespace

// The texts are copied into the controls, and site is not kept after construction. Row i of the
// list shows site.rows[i], an order TryOK relies on to turn a row into a case number.
CCaseSelectDlg::CCaseSelectDlg(wxWindow* parent, const Site& site)
    : wxDialog(parent, wxID_ANY, ToWx("Quenvale ファイルの読込み")) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* grid = new wxFlexGridSizer(2, 4, 8);
  grid->AddGrowableCol(1);
  const std::pair<const char*, const std::string*> fields[] = {
      {"現場名", &site.siteName}, {"測線名", &site.lineName}, {"備  考", &site.remarks}};
  const int ids[] = {1004, 1005, 1006};
  for (int i = 0; i < 3; ++i) {
    grid->Add(new wxStaticText(this, wxID_ANY, ToWx(fields[i].first)), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxTextCtrl(this, ids[i], ToWx(*fields[i].second), wxDefaultPosition, wxSize(260, -1),
                             wxTE_READONLY),
              1, wxEXPAND);
  }
  top->Add(grid, 0, wxEXPAND | wxALL, 8);
  top->Add(new wxStaticText(this, wxID_ANY, ToWx("ケース名を選択してください。")), 0, wxLEFT | wxRIGHT, 8);
  list_ = new wxListCtrl(this, 1003, wxDefaultPosition, wxSize(320, 200), wxLC_REPORT | wxLC_SINGLE_SEL);
  list_->InsertColumn(0, ToWx("ケース名"), wxLIST_FORMAT_LEFT, 200);
  list_->InsertColumn(1, ToWx("計算タイプ"), wxLIST_FORMAT_LEFT, 100);
  for (std::size_t i = 0; i < site.rows.size(); ++i) {
    // The list has no sort style, so items stay where they are inserted. SetItem uses the index
    // InsertItem returned to fill the type column of the same row.
    const long row = list_->InsertItem(static_cast<long>(i), ToWx(site.rows[i].name));
    list_->SetItem(row, 1, ToWx(site.rows[i].repeat ? "繰返し円弧" : "指定すべり面"));
  }
  top->Add(list_, 1, wxEXPAND | wxALL, 8);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* ok = new wxButton(this, wxID_OK, "OK");
  ok->SetDefault();
  buttons->Add(ok, 0, wxRIGHT, 8);
  buttons->Add(new wxButton(this, wxID_CANCEL, ToWx("ｷｬﾝｾﾙ")));
  top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 8);
  SetSizerAndFit(top);
  // OnOK does not skip the event, so the dialog stays open when TryOK finds no row.
  Bind(wxEVT_BUTTON, &CCaseSelectDlg::OnOK, this, wxID_OK);
}

// With a driver installed no modal loop runs, and the driver's result is returned as it is.
int CCaseSelectDlg::DoModal() {
  if (qv::ModalDriver<CCaseSelectDlg>::IsSet()) return qv::ModalDriver<CCaseSelectDlg>::Run(*this);
  return ShowModal() == wxID_OK ? qv::IDOK : qv::IDCANCEL;
}

// Sets or clears the selected state of every row. A row of -1, or one past the end, matches
// nothing and so just clears the selection.
void CCaseSelectDlg::SelectRow(int row) {
  for (long i = 0; i < list_->GetItemCount(); ++i)
    list_->SetItemState(i, i == row ? wxLIST_STATE_SELECTED : 0, wxLIST_STATE_SELECTED);
}

bool CCaseSelectDlg::TryOK() {
  // Starting from -1 makes the search begin at the first row; it gives -1 when nothing is
  // selected.
  const long row = list_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
  if (row < 0) {
    chosen_ = -1;
    qv::PromptInfo("ケース名を選択してください。");
    return false;
  }
  // Case 0 is not listed, so the second row, index 1, is case 2.
  chosen_ = static_cast<int>(row) + 1;
  // EndModal is valid only inside ShowModal; a driver calls TryOK without it.
  if (IsModal()) EndModal(wxID_OK);
  return true;
}

void CCaseSelectDlg::OnOK(wxCommandEvent&) { TryOK(); }
