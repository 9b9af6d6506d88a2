#pragma once
// CArcReversePrintDlg: "繰り返し円弧によるCφ逆算　印刷項目": the print items of
// the selected arc of the back-analysis over repeated arcs, saved for the
// run of the program (calc/arc_reverse_print_items.h), then the print or
// the word-processor output of the section view.
#include <array>
#include <string>
#include <wx/dialog.h>

#include "calc/arc_reverse_print_items.h"

class CCase;
class wxCheckBox;
class wxStaticText;

class CArcReversePrintDlg : public wxDialog {
 public:
  explicit CArcReversePrintDlg(wxWindow* parent);
  // The case whose page-number switch the dialog edits.
  // The selected arc's radius and centre shown; the check boxes from the
  // saved flags.
  void SetData(int selectedIndex, const CRepResultArray* results);
  static int GetPrintItem(int index) { return qv::ArcReversePrintItems::Get(index); }

  // Stores the check boxes and the page-number switch; false (and the
  // message) when no item is chosen.
  bool StoreItems();
  void OnPrint();
  void OnWord();
  void OnStandards();

  wxCheckBox* Item(int index) const { return index >= 0 && index < qv::ArcReversePrintItems::kItems ? m_items[index] : nullptr; }
  wxCheckBox* PageNumber() const { return m_pageNum; }
  // 0 radius, 1 centre X, 2 centre Y.
  std::string GetText(int i) const { return i >= 0 && i < 3 ? m_texts[static_cast<size_t>(i)] : std::string(); }

 private:
  wxCheckBox* m_items[qv::ArcReversePrintItems::kItems] = {};
  wxCheckBox* m_pageNum = nullptr;
  wxStaticText* m_shown[3] = {};
  std::array<std::string, 3> m_texts;
};
