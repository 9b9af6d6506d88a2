// The sheets' shared mechanics (question grid, cell operations, show/hide
// protocol) and the importance and site sheets.
#include "checksheet/sheets/sheet_logic.h"

#include "checksheet/moridokou_hantei.h"
#include "checksheet/sheets/condition_sheets.h"

namespace qv::checksheet {

// Each of the three grid pointers starts on a one-cell grid owned by the sheet, so the sheet can
// be used before, or without, AttachGrids.
KentouSheetLogic::KentouSheetLogic(CMoridokouHantei* data) : data_(data) {
  for (auto& g : own_) g = std::make_unique<SheetCore>(1, 1);
  q_ = own_[0].get();
  s_ = own_[1].get();
  j_ = own_[2].get();
}

KentouSheetLogic::~KentouSheetLogic() = default;

// Attached grids are borrowed and must outlive their use here; a null argument returns that slot
// to the sheet's own grid. Attach before InitDialog, because the layout goes to whichever grids
// are current at that moment and is not copied over.
void KentouSheetLogic::AttachGrids(SheetCore* questions, SheetCore* second, SheetCore* judge) {
  q_ = questions ? questions : own_[0].get();
  s_ = second ? second : own_[1].get();
  j_ = judge ? judge : own_[2].get();
}

void KentouSheetLogic::InitDialog() { LayoutQuestionGrid(); }

int KentouSheetLogic::QuestionCount() const {
  int n = 0;
  for (int i = 0; i < data_->GetItemRowCount(); ++i)
    if (data_->GetItemRow(i)->group == GetSheetNo()) ++n;
  return n;
}

void KentouSheetLogic::Caption(SheetCore& g, int col, int row, const std::string& text) {
  g.Model().SetCellType(col, row, CellType::StaticText);
  g.Model().SetText(col, row, text);
}

void KentouSheetLogic::LayoutQuestionGrid() {
  SheetModel& m = q_->Model();
  m.SetMaxCols(4);
  // One caption row plus one row per question of this sheet's group, so question rows run from 2
  // to 1 + QuestionCount().
  m.SetMaxRows(1 + QuestionCount());
  m.SetCellType(-1, -1, CellType::StaticText);
  m.SetLock(-1, -1, true);
  Caption(*q_, 1, 1, "項　　目");
  Caption(*q_, 2, 1, "判　　定");
  // The judgement caption spans the three choice columns, 2 to 4.
  m.AddCellSpan(2, 1, 3, 1);
  const double widths[] = {29.87, 7.87, 7.87, 7.87};
  for (int c = 1; c <= 4; ++c) m.SetColWidth(c, widths[c - 1]);
}

void KentouSheetLogic::LoadSheet(bool withQuestions) {
  if (!withQuestions) return;
  // The grid row advances only for items of this sheet's group, so it is not the item's index in
  // the data.
  int row = 2;
  for (int i = 0; i < data_->GetItemRowCount(); ++i) {
    const CMoridokouHanteiItem* item = data_->GetItemRow(i);
    if (item->group != GetSheetNo()) continue;
    SetCellText(*q_, 1, row, item->question);
    for (int c = 0; c < 3; ++c) {
      SetCellText(*q_, 2 + c, row, item->choice[static_cast<std::size_t>(c)]);
      // Choice c stands in column 2 + c. With answer 1, column 3 is white and columns 2 and 4 are
      // grey; an answer outside 0 to 2 leaves all three grey.
      q_->Model().SetBackColor(2 + c, row, item->answer == c ? kChosenColour : kOtherChoiceColour);
    }
    ++row;
  }
}

// Nothing to do in the base: answers go into the data at the click itself.
void KentouSheetLogic::SaveSheet(bool) {}

void KentouSheetLogic::OnShow(bool shown) {
  if (shown) {
    // Loading comes first because a sheet's locks can depend on members that loading sets, as
    // m_check does on the importance sheet.
    LoadSheet(true);
    UpdateLocks();
  } else {
    SaveSheet(true);
  }
}

void KentouSheetLogic::OnQuestionGridClick(int col, int row) { OnQuestionClick(col, row); }

void KentouSheetLogic::OnQuestionClick(int col, int row) {
  const int first = data_->FindFirstItemRow(GetSheetNo());
  if (first < 0 || col < 2 || col > 4 || row < 2 || row > 1 + QuestionCount()) return;
  // Turns the cell back into item and answer: with the group's first item at index 5, a click on
  // column 3, row 4 sets item 7 to answer 1. This works only while the items of a group lie next
  // to each other in the data.
  data_->GetItemRow(first + row - 2)->answer = col - 2;
  // Judged before the reload, so that the sheet shows the importance that follows from the new
  // answer. LoadSheet is virtual, so the derived sheet's other grids are refreshed too.
  data_->JudgeImportance();
  LoadSheet(true);
}

void KentouSheetLogic::SetCellList(SheetCore& g, int col, int row, const std::vector<std::string>& items) {
  g.Model().SetList(col, row, items);
  // A refilled list has no selection, so the caller must set the index afterwards.
  g.Model().SetListIndex(col, row, -1);
}

void KentouSheetLogic::SetCellText(SheetCore& g, int col, int row, const std::string& text) {
  g.Model().SetText(col, row, text);
}

std::string KentouSheetLogic::GetCellText(const SheetCore& g, int col, int row) {
  return g.Model().Text(col, row);
}

void KentouSheetLogic::LockCells(SheetCore& g, int col, int row, int col2, int row2, bool enabled) {
  // Both corners are included. Colour and lock are set together, so a cell's look agrees with
  // whether it can be edited.
  for (int r = row; r <= row2; ++r)
    for (int c = col; c <= col2; ++c) {
      g.Model().SetBackColor(c, r, enabled ? kEnabledColour : kDisabledColour);
      g.Model().SetLock(c, r, !enabled);
    }
}

// ---- importance --------------------------------------------------------------

void ImportanceSheetLogic::InitDialog() {
  KentouSheetLogic::InitDialog();
  SheetModel& j = Judge().Model();
  j.SetMaxCols(1);
  j.SetMaxRows(2);
  j.SetColWidth(1, 15);
  Caption(Judge(), 1, 1, "重要度");
  j.SetCellType(1, 2, CellType::ComboBox);

  SheetModel& p = Second().Model();
  p.SetMaxCols(6);
  p.SetMaxRows(4);
  p.SetCellType(-1, -1, CellType::StaticText);
  p.SetLock(-1, -1, true);
  const double widths[] = {7, 10, 10, 10, 10, 6.37};
  for (int c = 1; c <= 6; ++c) p.SetColWidth(c, widths[c - 1]);
  Caption(Second(), 2, 1, "常時の作用");
  Caption(Second(), 3, 1, "降雨の作用");
  Caption(Second(), 4, 1, "地震動の作用");
  Caption(Second(), 6, 1, "採用");
  // The caption takes two rows: columns 1, 2, 3 and 6 span both, while the earthquake heading
  // spans columns 4 and 5 above the two level captions.
  for (int c : {1, 2, 3, 6}) p.AddCellSpan(c, 1, 1, 2);
  p.AddCellSpan(4, 1, 2, 1);
  Caption(Second(), 4, 2, "レベル１地震動");
  Caption(Second(), 5, 2, "レベル２地震動");
  const char* rows[2][5] = {{"重要度１", "性能１", "性能１", "性能１", "性能２"},
                            {"重要度２", "性能１", "性能１", "性能２", "性能３"}};
  // The table body starts at row 3, below the two caption rows. Column 6 is left for the mark that
  // LoadSheet sets.
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 5; ++c) Caption(Second(), c + 1, r + 3, rows[r][c]);
}

void ImportanceSheetLogic::LoadSheet(bool withQuestions) {
  KentouSheetLogic::LoadSheet(withQuestions);
  m_check = data_->GetManualFlag(kImportance) ? 1 : 0;
  SetCellList(Judge(), 1, 2, {"", "重要度１", "重要度２"});
  // The list position is the importance value itself: 0 is blank, 1 and 2 the two grades. The
  // entries must keep this order, since OnJudgeSelChange stores the position unchanged.
  Judge().Model().SetListIndex(1, 2, data_->GetImportance());
  const int importance = data_->GetImportance();
  SetCellText(Second(), 6, 3, importance == 1 ? "○" : "");
  SetCellText(Second(), 6, 4, importance == 2 ? "○" : "");
}

// Only the manual flag is saved here; a chosen importance was already stored by OnJudgeSelChange.
void ImportanceSheetLogic::SaveSheet(bool) { data_->SetManualFlag(kImportance, m_check); }

void ImportanceSheetLogic::UpdateLocks() { LockCells(Judge(), 1, 2, 1, 2, m_check != 0); }

void ImportanceSheetLogic::OnJudgeSelChange(int col, int row) {
  const int index = Judge().Model().ListIndex(col, row);
  // A list left without a selection keeps the importance as it is.
  if (index < 0) return;
  data_->SetImportance(index);
  LoadSheet(true);
}

void ImportanceSheetLogic::OnCheckClicked() {
  // The flag goes into the data before judging, and LoadSheet then reads it back into m_check.
  // Reloading first would overwrite the user's click with the old flag.
  data_->SetManualFlag(kImportance, m_check);
  data_->JudgeImportance();
  LoadSheet(true);
  UpdateLocks();
}

// ---- site --------------------------------------------------------------------

void SiteSheetLogic::InitDialog() {
  // The base layout is not run: this sheet has no questions and uses the question grid's slot as a
  // two-column form.
  SheetModel& m = Questions().Model();
  m.SetMaxCols(2);
  m.SetMaxRows(4);
  m.SetColWidth(1, 14);
  m.SetColWidth(2, 36.86);
  m.SetCellType(1, -1, CellType::StaticText);
  m.SetLock(1, -1, true);
  Caption(Questions(), 1, 1, "項　目");
  Caption(Questions(), 2, 1, "内　　容");
  // In the second column only the caption is locked here; rows 2 to 4 hold the text that SaveSheet
  // reads back.
  m.SetLock(2, 1, true);
  Caption(Questions(), 1, 2, "現場名");
  Caption(Questions(), 1, 3, "路線名");
  Caption(Questions(), 1, 4, "備　考");
}

void SiteSheetLogic::LoadSheet(bool) {
  SetCellText(Questions(), 2, 2, data_->m_strSiteName);
  SetCellText(Questions(), 2, 3, data_->m_strRouteName);
  SetCellText(Questions(), 2, 4, data_->m_strRemarks);
}

void SiteSheetLogic::SaveSheet(bool) {
  // All three fields are overwritten with whatever the cells hold, so the sheet must have been
  // loaded before it is saved.
  data_->m_strSiteName = GetCellText(Questions(), 2, 2);
  data_->m_strRouteName = GetCellText(Questions(), 2, 3);
  data_->m_strRemarks = GetCellText(Questions(), 2, 4);
}

void SiteSheetLogic::OnShow(bool) { LoadSheet(true); }

std::array<std::unique_ptr<KentouSheetLogic>, 6> MakeSheets(CMoridokouHantei* data) {
  // The position must equal each sheet's SheetNo value. The sheets keep the data pointer without
  // owning it, so the data must outlive them.
  return {std::make_unique<ImportanceSheetLogic>(data),
          MakeStabilitySheet(data),
          MakeDeformationSheet(data),
          MakeRainfallSheet(data),
          std::make_unique<SeismicSheetLogic>(data),
          std::make_unique<SiteSheetLogic>(data)};
}

}  // namespace qv::checksheet
