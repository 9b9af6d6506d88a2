// The case list and the new-case form of the deformation-analysis hand-over.
#include "app/dialogs/senk_port_dlgs.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "lib/base/ui/wx_string.h"
#include "lib/controls/spread_sheet.h"
#include "lib/shell/dialog_ids.h"

namespace {

using qv::ToWx;

// Translates wx's result into the project's ids; closing by any other way than OK counts as
// cancel.
int RunModal(wxDialog& dlg) { return dlg.ShowModal() == wxID_OK ? qv::IDOK : qv::IDCANCEL; }

}  // namespace

// ---- CSenkPort2Dlg ---------------------------------------------------------------

CSenkPort2Dlg::CSenkPort2Dlg(wxWindow* parent, qv::SenkCaseList& logic)
    : wxDialog(parent, IDD, ToWx("ケース情報")), m_logic(logic) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new wxStaticText(this, wxID_ANY, ToWx("既存ケースを選択してください")), 0, wxALL, 6);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  m_list = new wxListBox(this, IDC_LIST, wxDefaultPosition, wxSize(260, 200), 0, nullptr, wxLB_SINGLE);
  row->Add(m_list, 1, wxALL | wxEXPAND, 6);
  auto* buttons = new wxBoxSizer(wxVERTICAL);
  auto* create = new wxButton(this, IDC_NEW, ToWx("新規作成"));
  auto* remove = new wxButton(this, IDC_DELETE, ToWx("削除"));
  auto* open = new wxButton(this, wxID_OK, ToWx("開く"));
  auto* close = new wxButton(this, wxID_CANCEL, ToWx("閉じる"));
  for (wxButton* b : {create, remove, open, close}) buttons->Add(b, 0, wxALL | wxEXPAND, 4);
  row->Add(buttons, 0, wxALL, 2);
  top->Add(row, 1, wxEXPAND);
  SetSizerAndFit(top);
  create->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PressNew(); });
  remove->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PressDelete(); });
  // This handler takes over wxID_OK, so the dialog closes only when PressOpen succeeds, not on
  // every press of the button.
  open->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PressOpen(); });
  m_list->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { PressOpen(); });
}

// Keeps the list in the order of m_logic.Cases(), so a list position can serve as the index into
// the cases.
void CSenkPort2Dlg::InitData() {
  m_list->Clear();
  for (const qv::FecCaseFile& f : m_logic.Cases()) m_list->Append(ToWx(f.name));
}

int CSenkPort2Dlg::DoModal() {
  InitData();
  if (Driver::IsSet()) return Driver::Run(*this);
  return RunModal(*this);
}

// Copies the highlighted position into the logic, which knows nothing of the list box. With
// nothing highlighted it is -1 (wxNOT_FOUND). Opening and deleting both need this first.
void CSenkPort2Dlg::SyncSelection() { m_logic.selection = m_list->GetSelection(); }

void CSenkPort2Dlg::PressOpen() {
  SyncSelection();
  // EndModal is valid only while the dialog runs modally. A driver presses the buttons without
  // showing it, hence the IsModal test.
  if (m_logic.Open() && IsModal()) EndModal(wxID_OK);
}

void CSenkPort2Dlg::PressNew() {
  // A new case does not depend on the highlighted row, so the selection is not passed on.
  if (m_logic.NewCase() && IsModal()) EndModal(wxID_OK);
}

void CSenkPort2Dlg::PressDelete() {
  SyncSelection();
  // The position is kept before DeleteCase runs, so the row removed below is the chosen one even
  // if the logic changes its selection.
  const int at = m_logic.selection;
  // The row goes only when the logic reports success; a refused or failed deletion leaves the list
  // as it was.
  if (m_logic.DeleteCase()) m_list->Delete(static_cast<unsigned>(at));
}

// ---- CSenkPortDlg ----------------------------------------------------------------

CSenkPortDlg::CSenkPortDlg(wxWindow* parent, qv::SenkNewCase& logic)
    : wxDialog(parent, IDD, ToWx("変形解析オプション (新規ケースの作成)"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_logic(logic) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* fields = new wxFlexGridSizer(2, 4, 8);
  fields->Add(new wxStaticText(this, wxID_ANY, ToWx("転送元ケース")), 0, wxALIGN_CENTER_VERTICAL);
  m_source = new wxChoice(this, IDC_SOURCE, wxDefaultPosition, wxSize(260, -1));
  fields->Add(m_source);
  fields->Add(new wxStaticText(this, wxID_ANY, ToWx("ケース名称")), 0, wxALIGN_CENTER_VERTICAL);
  m_name = new wxTextCtrl(this, IDC_NAME, wxEmptyString, wxDefaultPosition, wxSize(260, -1));
  fields->Add(m_name);
  top->Add(fields, 0, wxALL, 8);
  m_grid = new CSpreadSheet7(this, IDC_GRID, 8, 1);
  // The weight and angle headings ("γsat(kN/m3)", "内部摩擦角") on one line each.
  m_grid->SetColWidth(5, 12);
  m_grid->SetColWidth(6, 12);
  m_grid->SetColWidth(7, 11);
  m_grid->SetMinSize(wxSize(820, 220));
  top->Add(m_grid, 1, wxALL | wxEXPAND, 8);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* create = new wxButton(this, wxID_OK, ToWx("ｹｰｽ作成"));
  buttons->Add(create, 0, wxALL, 4);
  buttons->Add(new wxButton(this, wxID_CANCEL, ToWx("ｷｬﾝｾﾙ")), 0, wxALL, 4);
  top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 4);
  SetSizerAndFit(top);
  create->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PressCreate(); });
  m_source->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { SelectSource(m_source->GetSelection()); });
}

// Headings go into grid row 0, with columns counted from 1, hence col - 1 into the array. The
// combo follows the order of CaseNames, so its position is the source index.
void CSenkPortDlg::InitData() {
  static const char* const kHeaders[] = {
      "盛土層",           "地層名",   "色", "土質名", "湿潤重量\nγt(kN/m3)", "飽和重量\nγsat(kN/m3)",
      "内部摩擦角\nφ(°)", "粘着力\nc"};
  for (int col = 1; col <= 8; ++col) m_grid->SetText(col, 0, kHeaders[col - 1]);
  m_source->Clear();
  for (const std::string& n : m_logic.CaseNames()) m_source->Append(ToWx(n));
  // A negative source means none is chosen yet, and the combo is left without a selection.
  if (m_logic.GetSource() >= 0) m_source->SetSelection(m_logic.GetSource());
  FillStrataGrid();
}

int CSenkPortDlg::DoModal() {
  InitData();
  if (Driver::IsSet()) return Driver::Run(*this);
  return RunModal(*this);
}

// Serves both the combo's event and direct calls. The combo is set only when it differs, which is
// the case when a driver picks the source; then the logic loads the case and the grid is rebuilt
// from it.
void CSenkPortDlg::SelectSource(int index) {
  if (m_source->GetSelection() != index) m_source->SetSelection(index);
  m_logic.SelectSource(index);
  FillStrataGrid();
}

// Rebuilds the grid from the logic's rows, grid row r showing rows[r - 1]. PressCreate depends on
// this same pairing when it reads the marks back.
void CSenkPortDlg::FillStrataGrid() {
  const auto& rows = m_logic.Rows();
  m_grid->SetMaxRows(static_cast<int>(rows.size()));
  for (int r = 1; r <= static_cast<int>(rows.size()); ++r) {
    const qv::SenkStratumRow& row = rows[static_cast<std::size_t>(r - 1)];
    m_grid->SetCellType(1, r, qv::CellType::CheckBox);
    m_grid->SetTypeHAlign(1, r, qv::HAlign::Center);
    m_grid->SetText(1, r, row.fill ? "1" : "0");
    m_grid->SetText(2, r, row.name);
    // The colour holds red in the lowest byte, then green, then blue. For example 0x804020 gives
    // red 0x20, green 0x40 and blue 0x80.
    m_grid->SetBackColor(3, r,
                         qv::Rgb(row.colour & 0xFF, (row.colour >> 8) & 0xFF, (row.colour >> 16) & 0xFF));
    m_grid->SetText(4, r, row.soil);
    // The four number texts fill columns 5 to 8 in this order, which has to match the headings set
    // in InitData.
    const std::string* numbers[] = {&row.gammaT, &row.gammaSat, &row.phi, &row.c};
    for (int i = 0; i < 4; ++i) {
      m_grid->SetTypeHAlign(5 + i, r, qv::HAlign::Right);
      m_grid->SetText(5 + i, r, *numbers[i]);
    }
    // Only the check box in column 1 stays editable; the strata data are for display.
    for (int col = 2; col <= 8; ++col) m_grid->SetLock(col, r, true);
  }
  m_name->ChangeValue(ToWx(m_logic.name));
}

// Moves the marks and the name from the controls into the logic, which then decides in Ok. On
// refusal the dialog stays open and false is returned.
bool CSenkPortDlg::PressCreate() {
  // Finishes a cell edit still in progress, so that its value is in the grid before the marks are
  // read.
  m_grid->CommitEdit();
  auto& rows = m_logic.Rows();
  for (int r = 1; r <= static_cast<int>(rows.size()); ++r) {
    // Any text other than "0" counts as marked, the counterpart of the "1" and "0" written by
    // FillStrataGrid.
    rows[static_cast<std::size_t>(r - 1)].fill = m_grid->GetText(1, r) != "0";
  }
  m_logic.name = m_name->GetValue().utf8_string();
  if (!m_logic.Ok()) {
    // The name is shown again from the logic, because Ok may have replaced it while refusing.
    m_name->ChangeValue(ToWx(m_logic.name));
    return false;
  }
  if (IsModal()) EndModal(wxID_OK);
  return true;
}
