#pragma once
// CArcReversePrintDlg: "繰り返し円弧によるCφ逆算　印刷項目": the print items of
// the selected arc of the back-analysis over repeated arcs, saved for the
// run of the program (calc/arc_reverse_print_items.h), then the print or
// the word-processor output of the section view.
#include <array>
#include <string>

#include "calc/arc_reverse_print_items.h"
#include "calc/ui/print_items_dlg.h"

class wxStaticText;

class CArcReversePrintDlg : public CPrintItemsDlg {
 public:
  static_assert(qv::ArcReversePrintItems::kItems == kItems);

  explicit CArcReversePrintDlg(wxWindow* parent);
  // The selected arc's radius and centre shown; the check boxes from the
  // saved flags.
  void SetData(int selectedIndex, const CRepResultArray* results);
  static int GetPrintItem(int index) { return qv::ArcReversePrintItems::Get(index); }

  // 0 radius, 1 centre X, 2 centre Y.
  std::string GetText(int i) const {
    return i >= 0 && i < 3 ? m_texts[static_cast<size_t>(i)] : std::string();
  }

 protected:
  int SavedItem(int index) const override { return qv::ArcReversePrintItems::Get(index); }
  bool StoreSavedItems(const std::array<int, kItems>& flags) override {
    return qv::ArcReversePrintItems::Store(flags);
  }

 private:
  wxStaticText* m_shown[3] = {};
  std::array<std::string, 3> m_texts;
};
