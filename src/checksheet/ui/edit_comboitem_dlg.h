#pragma once
// CMoridokouKentouEditComboitemDlg ("登録文字編集"): edits the six lists of
// registered answers, one entry per line.  The logic (remembered list,
// reset, the split at line ends, the refusal of "[item" entries, the
// writing of the lists file) is ItemListsEditor's.

#include <wx/dialog.h>

#include "checksheet/sheets/item_lists_editor.h"
#include "lib/shell/modal_driver.h"

class wxChoice;
class wxTextCtrl;

class CMoridokouKentouEditComboitemDlg : public wxDialog {
 public:
  CMoridokouKentouEditComboitemDlg(wxWindow* parent, const qv::SideFileLocation& lists);
  void SetHanteiData(CMoridokouHantei* data) { m_data = data; }
  // Presets the list shown on opening (and remembers it).
  void SetCategory(int category) { qv::checksheet::ItemListsEditor::SetCategory(category); }
  int DoModal();
  using Driver = qv::ModalDriver<CMoridokouKentouEditComboitemDlg>;

  // ---- what tests drive ---------------------------------------------------
  void OnInitDialog();
  void SelectCategory(int category);  // the list names' selection change
  void OnReset();                     // "初期値に戻す"
  bool TakeOK();                      // false keeps the dialog open
  wxChoice* Names() { return m_names; }
  wxTextCtrl* Edit() { return m_edit; }
  qv::checksheet::ItemListsEditor& Editor() { return *m_editor; }

 private:
  void TakeEditText();
  void ShowText();

  CMoridokouHantei* m_data = nullptr;
  qv::SideFileLocation m_lists;
  std::unique_ptr<qv::checksheet::ItemListsEditor> m_editor;
  wxChoice* m_names = nullptr;
  wxTextCtrl* m_edit = nullptr;
};
