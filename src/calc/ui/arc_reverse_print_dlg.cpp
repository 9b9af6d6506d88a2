#include "calc/ui/arc_reverse_print_dlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "calc/ui/calc_dialog_support.h"
#include "calc/ui/repeat_small_dlgs.h"
#include "calc/ui/select_bunken_dlg.h"
#include "lib/sitemodel/case.h"

namespace {
wxString U(const char* s) { return wxString::FromUTF8(s); }
constexpr char kCaption[] = "繰り返し円弧によるCφ逆算　印刷項目";
}  // namespace

CArcReversePrintDlg::CArcReversePrintDlg(wxWindow* parent) : wxDialog(parent, wxID_ANY, U(kCaption)) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* info = new wxStaticBoxSizer(wxHORIZONTAL, this, U("すべり面の情報"));
  const char* const names[3] = {"半径", "中心X", "中心Y"};
  const int ids[3] = {1277, 1275, 1276};
  for (int i = 0; i < 3; ++i) {
    info->Add(new wxStaticText(info->GetStaticBox(), wxID_ANY, U(names[i])), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, i ? 12 : 2);
    m_shown[i] = new wxStaticText(info->GetStaticBox(), ids[i], "", wxDefaultPosition, wxSize(80, -1),
                                  wxALIGN_RIGHT | wxST_NO_AUTORESIZE);
    info->Add(m_shown[i], 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
  }
  top->Add(info, 0, wxEXPAND | wxALL, 6);
  static const char* const texts[qv::ArcReversePrintItems::kItems] = {
      "総括表", "計算条件", "Cφ逆計算（最小安全率）", "計算結果(選択行の円弧）", "繰り返し円弧計算結果一覧",
      "入力座標・ボーリング", "荷重・地質・指定強度", "スライス集計表", "スライス詳細集計表", "スライス座標一覧",
      nullptr, "ケース名も印刷"};
  static const int boxIds[qv::ArcReversePrintItems::kItems] = {1296, 1327, 1297, 1226, 1295, 1218,
                                                               1219, 1220, 1221, 1222, 0,    1301};
  // The report and detail groups sit inside the group of all items.
  auto* items = new wxStaticBoxSizer(wxVERTICAL, this, U("印刷項目"));
  auto* report = new wxStaticBoxSizer(wxVERTICAL, items->GetStaticBox(), U("安定計算報告書"));
  auto* detail = new wxStaticBoxSizer(wxVERTICAL, items->GetStaticBox(), U("詳細データ"));
  for (int i = 0; i < qv::ArcReversePrintItems::kItems; ++i) {
    if (!texts[i]) continue;
    wxStaticBoxSizer* box = i <= 3 ? report : (i >= 5 && i <= 9) ? detail : items;
    m_items[i] = new wxCheckBox(box->GetStaticBox(), boxIds[i], U(texts[i]));
    box->Add(m_items[i], 0, wxALL, 2);
  }
  auto* standards = new wxButton(report->GetStaticBox(), 1431, U("基準選択"));
  report->Add(standards, 0, wxALL, 2);
  m_pageNum = new wxCheckBox(items->GetStaticBox(), 1231, U("左上にページ数を印刷"));
  items->Add(m_pageNum, 0, wxALL, 2);
  auto* two = new wxBoxSizer(wxHORIZONTAL);
  two->Add(report, 1, wxEXPAND | wxRIGHT, 4);
  two->Add(detail, 1, wxEXPAND);
  items->Insert(0, two, 0, wxEXPAND);
  top->Add(items, 0, wxEXPAND | wxALL, 6);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* print = new wxButton(this, wxID_OK, U("印刷"));
  auto* word = new wxButton(this, 1025, U("Word出力"));
  buttons->Add(print, 0, wxRIGHT, 4);
  buttons->Add(word, 0, wxRIGHT, 4);
  buttons->Add(new wxButton(this, wxID_CANCEL, U("ｷｬﾝｾﾙ")));
  top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 6);
  SetSizerAndFit(top);
  print->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnPrint(); });
  word->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnWord(); });
  standards->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnStandards(); });
  SetData(-1, nullptr);
}

void CArcReversePrintDlg::SetData(int selectedIndex, const CRepResultArray* results) {
  for (int i = 0; i < qv::ArcReversePrintItems::kItems; ++i)
    if (m_items[i]) m_items[i]->SetValue(qv::ArcReversePrintItems::Get(i) != 0);
  m_pageNum->SetValue(CCase::GetPrintPageNum() != 0);
  m_texts = qv::ArcReversePrintTexts(results, selectedIndex);
  for (int i = 0; i < 3; ++i) m_shown[i]->SetLabel(wxString::FromUTF8(m_texts[static_cast<size_t>(i)]));
}

bool CArcReversePrintDlg::StoreItems() {
  std::array<int, qv::ArcReversePrintItems::kItems> flags{};
  for (int i = 0; i < qv::ArcReversePrintItems::kItems; ++i)
    if (m_items[i]) flags[static_cast<size_t>(i)] = m_items[i]->GetValue() ? 1 : 0;
  CCase::SetPrintPageNum(m_pageNum->GetValue() ? 1 : 0);
  if (qv::ArcReversePrintItems::Store(flags)) return true;
  qv::CalcMessageBox(this, "印刷項目を1つ以上選択してください。", kCaption, wxOK | wxICON_EXCLAMATION);
  return false;
}

void CArcReversePrintDlg::OnPrint() {
  if (!StoreItems()) return;
  qv::RequestRepeatPrint();
  if (IsModal()) EndModal(wxID_OK);
}

void CArcReversePrintDlg::OnWord() {
  if (!StoreItems()) return;
  qv::RequestRepeatWordOutput();
  if (IsModal()) EndModal(wxID_OK);
}

void CArcReversePrintDlg::OnStandards() { qv::ShowReferenceStandards(); }
