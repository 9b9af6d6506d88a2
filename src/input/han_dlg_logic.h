#pragma once
// The logic of the two reference-table dialogs of the slope-frame settings,
// without their windows: the standard frame sections ("標準枠断面の登録")
// and the unit weights of one table ("単位体積重量").  The dialog works on
// a copy of the settings; in edit mode OK writes the whole copy back, in
// pick mode OK hands out the record of the active row and changes nothing.

#include <string>

#include "input/han_settei.h"
#include "lib/controls/logic/sheet_model.h"

namespace qv {

class HanTableLogic {
 public:
  // table -1: the frame sections; 0 frame materials, 1 infill materials.
  HanTableLogic(CHanSettei* settings, int table, int pick);

  int Table() const { return table_; }
  bool IsPick() const { return pick_ != 0; }
  int Rows() const { return CHanSettei::kSunpouCount; }
  int Cols() const { return table_ < 0 ? 4 : 3; }
  // Column captions, 1-based (index 0 unused).
  std::string ColumnCaption(int col) const;
  std::string Title() const;
  // The OK/Cancel question of "初期値に戻す".
  std::string RestoreQuestion() const;

  // Copy <-> grid: numbers with four decimals, the sentinel as an empty cell.
  void Fill(SheetModel& grid) const;
  void Read(const SheetModel& grid);
  // Factory values in the copy (all sections, or this table only).
  void RestoreDefaults();
  // OK: edit mode reads the grid and writes the copy over the settings;
  // pick mode takes the record of `activeRow` (1-based).
  void TakeOK(const SheetModel& grid, int activeRow);

  const CHanSettei& Copy() const { return copy_; }
  const CDataSunpou& SelectedSunpou() const { return sunpou_; }
  const CDataJuuryo& SelectedJuuryo() const { return juuryo_; }

 private:
  CHanSettei* settings_;
  CHanSettei copy_;
  int table_;
  int pick_;
  CDataSunpou sunpou_;
  CDataJuuryo juuryo_;
};

}  // namespace qv
