/*
 * Lets the user choose what is printed for the selected arc, with the arc's radius and centre
 * shown above the check boxes. The constructor creates the three value fields first and calls
 * SetData last, because SetData writes into them.
 */
#include "calc/ui/arc_reverse_print_dlg.h"

#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "lib/base/ui/wx_string.h"

namespace {
using qv::ToWx;
}  // namespace

CArcReversePrintDlg::CArcReversePrintDlg(wxWindow* parent)
    : CPrintItemsDlg(parent, "繰り返し円弧によるCφ逆算　印刷項目") {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* info = new wxStaticBoxSizer(wxHORIZONTAL, this, ToWx("すべり面の情報"));
  const char* const names[3] = {"半径", "中心X", "中心Y"};
  // The order is radius, centre X, centre Y, the one GetText documents and SetData fills in; the
  // ids therefore do not ascend.
  const int ids[3] = {1277, 1275, 1276};
  for (int i = 0; i < 3; ++i) {
    info->Add(new wxStaticText(info->GetStaticBox(), wxID_ANY, ToWx(names[i])), 0,
              wxALIGN_CENTER_VERTICAL | wxLEFT, i ? 12 : 2);
    // The fixed width keeps the values right-aligned when SetLabel changes their length.
    m_shown[i] = new wxStaticText(info->GetStaticBox(), ids[i], "", wxDefaultPosition, wxSize(80, -1),
                                  wxALIGN_RIGHT | wxST_NO_AUTORESIZE);
    info->Add(m_shown[i], 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
  }
  top->Add(info, 0, wxEXPAND | wxALL, 6);
  // The position in texts and boxIds is the item's index. Index 10 has no text and the id 0; it
  // holds its place so that the case name item stays at index 11.
  static const char* const texts[kItems] = {"総括表",
                                            "計算条件",
                                            "Cφ逆計算（最小安全率）",
                                            "計算結果(選択行の円弧）",
                                            "繰り返し円弧計算結果一覧",
                                            "入力座標・ボーリング",
                                            "荷重・地質・指定強度",
                                            "スライス集計表",
                                            "スライス詳細集計表",
                                            "スライス座標一覧",
                                            nullptr,
                                            "ケース名も印刷"};
  static const int boxIds[kItems] = {1296, 1327, 1297, 1226, 1295, 1218, 1219, 1220, 1221, 1222, 0, 1301};
  AddItemsAndButtons(top, {texts, boxIds, 1231, 1025});
  // The dialog starts without an arc; the caller hands over the selected one with a SetData of its
  // own.
  SetData(-1, nullptr);
}

void CArcReversePrintDlg::SetData(int selectedIndex, const CRepResultArray* results) {
  ShowSavedItems();
  m_texts = qv::ArcReversePrintTexts(results, selectedIndex);
  for (int i = 0; i < 3; ++i) m_shown[i]->SetLabel(wxString::FromUTF8(m_texts[static_cast<size_t>(i)]));
}
