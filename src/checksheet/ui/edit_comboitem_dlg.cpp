// The answer-list editor's window.
#include "checksheet/ui/edit_comboitem_dlg.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "checksheet/moridokou_hantei.h"
#include "lib/base/ui/wx_string.h"
#include "lib/shell/dialog_ids.h"

namespace {
using qv::ToWx;

// The edit shows line feeds; the lists' texts end their entries in CR LF.
std::string ToEditor(const std::string& text) {
  std::string out;
  for (char c : text)
    if (c != '\r') out += c;
  return out;
}
// The reverse of ToEditor. Existing CRs are dropped first, so "a\nb" and "a\r\nb" both become
// "a\r\nb" and no CR is doubled.
std::string FromEditor(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\r') continue;
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}
}  // namespace

CMoridokouKentouEditComboitemDlg::CMoridokouKentouEditComboitemDlg(wxWindow* parent,
                                                                   const qv::SideFileLocation& lists)
    : wxDialog(parent, 346, ToWx("登録文字編集"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_lists(lists) {}

void CMoridokouKentouEditComboitemDlg::OnInitDialog() {
  // Builds the controls once; a later call returns at once. The data must be set beforehand, or
  // nothing is built.
  if (m_editor || !m_data) return;
  m_editor = std::make_unique<qv::checksheet::ItemListsEditor>(m_data, m_lists);
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticText(this, wxID_ANY, ToWx("項目名")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
  m_names = new wxChoice(this, 1000);
  // Names are added in list order, so the selection index is the category.
  for (int i = 0; i < CMoridokouHantei::kListCount; ++i)
    m_names->Append(ToWx(CMoridokouHantei::GetItemListName(i)));
  row->Add(m_names, 1);
  top->Add(row, 0, wxEXPAND | wxALL, 8);
  m_edit = new wxTextCtrl(this, 1485, wxEmptyString, wxDefaultPosition, wxSize(360, 240),
                          wxTE_MULTILINE | wxVSCROLL);
  top->Add(m_edit, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxButton(this, 1025, ToWx("初期値に戻す")), 0);
  buttons->AddStretchSpacer();
  buttons->Add(new wxButton(this, wxID_OK, ToWx("OK")), 0, wxRIGHT, 6);
  buttons->Add(new wxButton(this, wxID_CANCEL, ToWx("ｷｬﾝｾﾙ")), 0);
  top->Add(buttons, 0, wxEXPAND | wxALL, 8);
  SetSizerAndFit(top);

  m_names->Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) { SelectCategory(e.GetSelection()); });
  m_edit->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
    TakeEditText();
    // The text control needs the focus event for its own handling too.
    e.Skip();
  });
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnReset(); }, 1025);
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        // The event is not skipped, so a refused entry keeps the dialog open.
        if (TakeOK()) EndModal(wxID_OK);
      },
      wxID_OK);

  m_editor->Open();
  m_names->SetSelection(m_editor->Category());
  ShowText();
}

void CMoridokouKentouEditComboitemDlg::TakeEditText() {
  // Stores into the list selected in the editor, so it must run before that selection changes.
  if (m_editor && m_edit) m_editor->SetText(FromEditor(m_edit->GetValue().utf8_string()));
}

// ChangeValue sets the text without sending a text-changed event.
void CMoridokouKentouEditComboitemDlg::ShowText() { m_edit->ChangeValue(ToWx(ToEditor(m_editor->Text()))); }

void CMoridokouKentouEditComboitemDlg::SelectCategory(int category) {
  // Taken before Select; the other way round, the old list's text would overwrite the newly chosen
  // list.
  TakeEditText();
  m_editor->Select(category);
  // Read back from the editor, which ignores a category outside its range.
  m_names->SetSelection(m_editor->Category());
  ShowText();
}

void CMoridokouKentouEditComboitemDlg::OnReset() {
  // The edit's text is not taken first, since the factory entries replace it anyway.
  m_editor->ResetSelected();
  ShowText();
}

bool CMoridokouKentouEditComboitemDlg::TakeOK() {
  // OK can be reached without the edit losing the focus, so the latest typing is fetched here.
  TakeEditText();
  if (m_editor->TakeOK()) return true;
  // The list holding the refused entry is shown.
  m_names->SetSelection(m_editor->Category());
  ShowText();
  return false;
}

int CMoridokouKentouEditComboitemDlg::DoModal() {
  OnInitDialog();
  // When a driver is set, it runs in place of the modal loop and its result is returned unchanged.
  // Otherwise every ending but OK counts as cancel.
  if (Driver::IsSet()) return Driver::Run(*this);
  return ShowModal() == wxID_OK ? qv::IDOK : qv::IDCANCEL;
}
