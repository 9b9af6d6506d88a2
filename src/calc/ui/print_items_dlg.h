#pragma once
// CPrintItemsDlg: what the print-item dialogs of a selected arc share: the
// group of print items (the report, the detail data, the case name), the
// page-number switch, "基準選択" and the print, word-output and cancel
// buttons.  A derived dialog puts its own group of the arc above it and
// keeps its own saved set of flags.
#include <array>
#include <functional>
#include <string>
#include <wx/dialog.h>

class wxBoxSizer;
class wxCheckBox;

class CPrintItemsDlg : public wxDialog {
 public:
  // Items 0-3 the report, 5-9 the detail data, 4 and 11 below them; 10
  // has no check box.
  static constexpr int kItems = 12;

  // The reports these dialogs print: the repeated-arc search (also its
  // back-analysis, soft-ground and seepage forms) and the arc list of an
  // impounded-water level.
  static constexpr int kRepeatArcReport = 10;
  static constexpr int kTansuiArcReport = 11;

  // The print and word-output requests, each with the report kind of the
  // dialog (the section view prints; the program installs them at start).
  using Request = std::function<void(int kind)>;
  static void SetPrintHooks(Request print, Request word);

  // Stores the check boxes and the page-number switch; false (and the
  // message) when no item is chosen.
  bool StoreItems();
  void OnPrint();
  void OnWord();
  // "基準選択": the reference standards the report cites.
  void OnStandards();

  wxCheckBox* Item(int index) const { return index >= 0 && index < kItems ? m_items[index] : nullptr; }
  wxCheckBox* PageNumber() const { return m_pageNum; }
  // The report kind "印刷" and "Word出力" ask for.
  int GetReportKind() const { return m_nReportKind; }

 protected:
  // The item texts (nullptr: no item) and the window ids; without item ids
  // the check boxes take wxID_ANY.
  struct ItemsLayout {
    const char* const* texts = nullptr;
    const int* itemIds = nullptr;
    int pageNumId = -1;
    int wordId = -1;
  };

  // The caption is the title and that of the empty-choice message.
  CPrintItemsDlg(wxWindow* parent, const char* caption);
  // Adds the items group and the buttons below what `top` holds, then
  // sizes the dialog to it.
  void AddItemsAndButtons(wxBoxSizer* top, const ItemsLayout& layout);
  // The check boxes from the saved flags, the switch from the setting.
  void ShowSavedItems();
  void SetReportKind(int kind) { m_nReportKind = kind; }

  // The dialog's own saved set: a flag, and the store that refuses a
  // choice without items.
  virtual int SavedItem(int index) const = 0;
  virtual bool StoreSavedItems(const std::array<int, kItems>& flags) = 0;

 private:
  std::string m_caption;
  int m_nReportKind = kRepeatArcReport;
  wxCheckBox* m_items[kItems] = {};
  wxCheckBox* m_pageNum = nullptr;
};

namespace qv {
// The print and word-processor requests of the print-item dialogs for a
// report kind: the hooks CPrintItemsDlg::SetPrintHooks installed (nothing
// without them).
void RequestRepeatPrint(int kind);
void RequestRepeatWordOutput(int kind);
}  // namespace qv
