/*
 * Builds the shared part of the print-item dialogs and carries the user's choice to the print or
 * word-output hook. A derived class calls AddItemsAndButtons before ShowSavedItems, which needs
 * the check boxes to exist. Both buttons first store the flags through the derived class's
 * StoreSavedItems and go on only if it accepts them. The two hooks are shared by the whole program
 * and receive nothing but the report kind.
 */
#include "calc/ui/print_items_dlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include "calc/ui/calc_dialog_support.h"
#include "calc/ui/select_bunken_dlg.h"
#include "lib/base/ui/wx_string.h"
#include "lib/sitemodel/case.h"

namespace {
using qv::ToWx;

// A static inside a function is built on first use, so the hook can be installed at startup
// whatever the order in which other statics are initialised.
CPrintItemsDlg::Request& PrintHook() {
  static CPrintItemsDlg::Request f;
  return f;
}
CPrintItemsDlg::Request& WordHook() {
  static CPrintItemsDlg::Request f;
  return f;
}
}  // namespace

void CPrintItemsDlg::SetPrintHooks(Request print, Request word) {
  PrintHook() = std::move(print);
  WordHook() = std::move(word);
}

namespace qv {
// Calling an empty std::function throws, hence the test before the call.
void RequestRepeatPrint(int kind) {
  if (PrintHook()) PrintHook()(kind);
}

void RequestRepeatWordOutput(int kind) {
  if (WordHook()) WordHook()(kind);
}
}  // namespace qv

CPrintItemsDlg::CPrintItemsDlg(wxWindow* parent, const char* caption)
    : wxDialog(parent, wxID_ANY, ToWx(caption)), m_caption(caption) {}

// The index decides the group: 2 goes to the report, 7 to the detail data, 4 and 11 directly to
// the outer group. An item without a text gets no check box and its pointer stays null, which the
// other methods test for.
void CPrintItemsDlg::AddItemsAndButtons(wxBoxSizer* top, const ItemsLayout& layout) {
  // The report and detail groups sit inside the group of all items.
  auto* items = new wxStaticBoxSizer(wxVERTICAL, this, ToWx("印刷項目"));
  auto* report = new wxStaticBoxSizer(wxVERTICAL, items->GetStaticBox(), ToWx("安定計算報告書"));
  auto* detail = new wxStaticBoxSizer(wxVERTICAL, items->GetStaticBox(), ToWx("詳細データ"));
  for (int i = 0; i < kItems; ++i) {
    if (!layout.texts[i]) continue;
    wxStaticBoxSizer* box = i <= 3 ? report : (i >= 5 && i <= 9) ? detail : items;
    m_items[i] = new wxCheckBox(box->GetStaticBox(), layout.itemIds ? layout.itemIds[i] : wxID_ANY,
                                ToWx(layout.texts[i]));
    box->Add(m_items[i], 0, wxALL, 2);
  }
  auto* standards = new wxButton(report->GetStaticBox(), 1431, ToWx("基準選択"));
  report->Add(standards, 0, wxALL, 2);
  m_pageNum = new wxCheckBox(items->GetStaticBox(), layout.pageNumId, ToWx("左上にページ数を印刷"));
  items->Add(m_pageNum, 0, wxALL, 2);
  auto* two = new wxBoxSizer(wxHORIZONTAL);
  two->Add(report, 1, wxEXPAND | wxRIGHT, 4);
  two->Add(detail, 1, wxEXPAND);
  // Inserted at position 0 so that the report and detail groups stand above the single items and
  // the page switch, which were added earlier.
  items->Insert(0, two, 0, wxEXPAND);
  top->Add(items, 0, wxEXPAND | wxALL, 6);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* print = new wxButton(this, wxID_OK, ToWx("印刷"));
  auto* word = new wxButton(this, layout.wordId, ToWx("Word出力"));
  buttons->Add(print, 0, wxRIGHT, 4);
  buttons->Add(word, 0, wxRIGHT, 4);
  buttons->Add(new wxButton(this, wxID_CANCEL, ToWx("ｷｬﾝｾﾙ")));
  top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 6);
  SetSizerAndFit(top);
  print->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnPrint(); });
  word->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnWord(); });
  standards->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnStandards(); });
}

void CPrintItemsDlg::ShowSavedItems() {
  for (int i = 0; i < kItems; ++i)
    if (m_items[i]) m_items[i]->SetValue(SavedItem(i) != 0);
  m_pageNum->SetValue(CCase::GetPrintPageNum() != 0);
}

// Items without a check box are stored as 0. The page switch is stored before the flags are
// judged, so it is kept even when the choice is refused.
bool CPrintItemsDlg::StoreItems() {
  std::array<int, kItems> flags{};
  for (int i = 0; i < kItems; ++i)
    if (m_items[i]) flags[static_cast<size_t>(i)] = m_items[i]->GetValue() ? 1 : 0;
  CCase::SetPrintPageNum(m_pageNum->GetValue() ? 1 : 0);
  if (StoreSavedItems(flags)) return true;
  qv::PromptWarning("印刷項目を1つ以上選択してください。", m_caption);
  return false;
}

// The request goes out while the dialog is still open; the modal loop ends after the hook returns.
void CPrintItemsDlg::OnPrint() {
  if (!StoreItems()) return;
  qv::RequestRepeatPrint(m_nReportKind);
  if (IsModal()) EndModal(wxID_OK);
}

void CPrintItemsDlg::OnWord() {
  if (!StoreItems()) return;
  qv::RequestRepeatWordOutput(m_nReportKind);
  if (IsModal()) EndModal(wxID_OK);
}

void CPrintItemsDlg::OnStandards() { qv::ShowReferenceStandards(); }
