// The reference-table dialogs of the slope-frame settings, headless.

#include "input/han_dlg_logic.h"

#include "lib/controls/logic/grid_cells.h"

namespace qv {

namespace {
// Carries one reference table between a private copy of the settings and a sheet. Fill shows the
// copy, Read takes the cells back, and TakeOK ends the dialog, either by storing the copy or by
// keeping one record for the caller. The sign of table_ picks the record type and the column
// layout.
constexpr int kDecimals = 4;
}  // namespace

// An out-of-range table is clamped: 5 becomes 1 and -3 becomes -1. Without settings the copy keeps
// its factory values.
HanTableLogic::HanTableLogic(CHanSettei* settings, int table, int pick)
    : settings_(settings), table_(table < 0 ? -1 : (table > 1 ? 1 : table)), pick_(pick) {
  if (settings_) copy_ = *settings_;
}

std::string HanTableLogic::ColumnCaption(int col) const {
  static const char* const sunpou[] = {"", "b (mm)", "h (mm)", "he (mm)", "名称"};
  static const char* const juuryo[] = {"", "名称", "kN/m3", "tf/m3"};
  if (col < 1 || col > Cols()) return {};
  return table_ < 0 ? sunpou[col] : juuryo[col];
}

std::string HanTableLogic::Title() const { return table_ < 0 ? "標準枠断面の登録" : "単位体積重量"; }

std::string HanTableLogic::RestoreQuestion() const {
  return table_ < 0 ? "標準枠断面を出荷時の初期値に戻します。\nよろしいですか？"
                    : "単位体積重量を出荷時の初期値に戻します。\nよろしいですか？";
}

void HanTableLogic::Fill(SheetModel& g) const {
  for (int i = 0; i < Rows(); ++i) {
    const int row = i + 1;
    if (table_ < 0) {
      const CDataSunpou& s = copy_.Sunpou(i);
      SetText(g, 1, row, s.m_b, kDecimals);
      SetText(g, 2, row, s.m_h, kDecimals);
      SetText(g, 3, row, s.m_he, kDecimals);
      SetText(g, 4, row, s.m_name);
    } else {
      const CDataJuuryo& j = copy_.Juuryo(table_, i);
      SetText(g, 1, row, j.m_name);
      SetText(g, 2, row, j.m_weightKn, kDecimals);
      SetText(g, 3, row, j.m_weightTf, kDecimals);
    }
  }
}

void HanTableLogic::Read(const SheetModel& g) {
  for (int i = 0; i < Rows(); ++i) {
    const int row = i + 1;
    if (table_ < 0) {
      CDataSunpou& s = copy_.Sunpou(i);
      s.m_b = GetText(g, 1, row);
      s.m_h = GetText(g, 2, row);
      s.m_he = GetText(g, 3, row);
      s.m_name = GetTextStr(g, 4, row);
    } else {
      CDataJuuryo& j = copy_.Juuryo(table_, i);
      j.m_name = GetTextStr(g, 1, row);
      j.m_weightKn = GetText(g, 2, row);
      j.m_weightTf = GetText(g, 3, row);
    }
  }
}

void HanTableLogic::RestoreDefaults() {
  // Only copy_ changes. The sheet has to be filled again before an edit-mode OK, whose Read would
  // otherwise put the old cells back over the defaults.
  if (table_ < 0) copy_.SetDefaultSunpou();
  else copy_.SetDefaultJuuryo(table_);
}

void HanTableLogic::TakeOK(const SheetModel& g, int activeRow) {
  if (pick_) {
    // The sheet is not read here: row 3 yields record 2 of the copy, and a row outside 1 to 10
    // yields an empty record.
    const int i = activeRow - 1;
    const bool inside = i >= 0 && i < Rows();
    if (table_ < 0) sunpou_ = inside ? copy_.Sunpou(i) : CDataSunpou();
    else juuryo_ = inside ? copy_.Juuryo(table_, i) : CDataJuuryo();
    return;
  }
  Read(g);
  if (settings_) *settings_ = copy_;
}

}  // namespace qv
