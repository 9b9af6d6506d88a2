// The stability, deformation, rainfall and seismic sheets.
#include "checksheet/sheets/condition_sheets.h"

#include "checksheet/moridokou_hantei.h"

namespace qv::checksheet {

namespace {

// Column 2 shows this state and column 3 the next one, matching index 0 and 1 of the paired texts
// in the data.
constexpr const char* kLongAfter = "長期間経過後（供用中）";
constexpr const char* kJustAfter = "盛土施工直後（施工中）";
using H = CMoridokouHantei;

// Condition list cells take typed text too: a stored text may lie outside
// the lists (the lists file is shared and may have been edited).
void OpenList(SheetCore& g, int col, int row) {
  g.Model().SetCellType(col, row, CellType::ComboBox);
  g.Model().SetComboEditable(col, row, true);
}

// The conditions grid's frame: column widths, the caption over columns 2..
// in row 1, the column captions of row 2, the row captions in column 1
// from row 3 (captions are static and locked; column 1 spans rows 1-2).
void LayoutConditions(SheetCore& g, const std::vector<double>& widths, const std::string& header,
                      const std::vector<std::string>& columns, const std::vector<std::string>& rows) {
  SheetModel& c = g.Model();
  // The widths include the caption column, so a two-state sheet passes three of them.
  const int cols = static_cast<int>(widths.size());
  c.SetMaxCols(cols);
  // Two caption rows come first: three row captions give five rows, with conditions in rows 3 to
  // 5.
  c.SetMaxRows(2 + static_cast<int>(rows.size()));
  for (int i = 0; i < cols; ++i) c.SetColWidth(i + 1, widths[static_cast<std::size_t>(i)]);
  // A column or row of -1 addresses the whole row or column.
  for (int r : {1, 2}) {
    c.SetCellType(-1, r, CellType::StaticText);
    c.SetLock(-1, r, true);
  }
  c.SetCellType(1, -1, CellType::StaticText);
  c.SetLock(1, -1, true);
  c.AddCellSpan(1, 1, 1, 2);
  // With two columns the header already fills its single cell, so there is nothing to join.
  if (cols > 2) c.AddCellSpan(2, 1, cols - 1, 1);
  auto caption = [&](int col, int row, const std::string& text) { c.SetText(col, row, text); };
  caption(2, 1, header);
  for (std::size_t i = 0; i < columns.size(); ++i) caption(2 + static_cast<int>(i), 2, columns[i]);
  for (std::size_t i = 0; i < rows.size(); ++i) caption(1, 3 + static_cast<int>(i), rows[i]);
}

}  // namespace

ConditionSheetLogic::ConditionSheetLogic(CMoridokouHantei* data, ConditionSheetDef def)
    : KentouSheetLogic(data), def_(std::move(def)) {}

// Builds both grids from the table in def_ and fills them at the end. The cell types, list cells
// and spans have to be in place before LoadSheet puts lists and texts into them.
void ConditionSheetLogic::InitDialog() {
  KentouSheetLogic::InitDialog();
  SheetModel& j = Judge().Model();
  j.SetMaxCols(1);
  j.SetMaxRows(2);
  j.SetColWidth(1, 22);
  Caption(Judge(), 1, 1, def_.judgeCaption);
  j.SetCellType(1, 2, CellType::ComboBox);

  std::vector<std::string> columns{kLongAfter};
  if (def_.cols == 3) columns.push_back(kJustAfter);
  LayoutConditions(Second(), def_.widths, def_.header[0], columns, def_.rowCaptions);
  for (const ConditionCell& cell : def_.cells)
    if (cell.list >= 0) OpenList(Second(), cell.col, cell.row);
  // The formula spans the two columns of a two-state sheet.
  if (def_.cols == 3) Second().Model().AddCellSpan(2, 3, 2, 1);
  LoadSheet(true);
}

// Brings the stored data into the controls. The check and the radio are taken from the data before
// UpdateLocks runs, because UpdateLocks writes m_check back into the data; a stale check would
// overwrite the stored flag.
void ConditionSheetLogic::LoadSheet(bool withQuestions) {
  KentouSheetLogic::LoadSheet(withQuestions);
  m_check = data_->GetManualFlag(def_.group) ? 1 : 0;
  if (def_.group == kDeformation) m_radio[0] = data_->m_nSideDisplacementChoice;
  UpdateLocks();
  // The entries stand in the order of the judgement values 0, 1 and 2, so the list index is the
  // judgement itself.
  SetCellList(Judge(), 1, 2, {def_.judgeText(0), def_.judgeText(1), def_.judgeText(2)});
  // The judge function also stores its result unless the judgement is manual, so loading the sheet
  // brings an automatic judgement up to date.
  Judge().Model().SetListIndex(1, 2, def_.judge(*data_));
  for (const ConditionCell& cell : def_.cells) {
    if (cell.list >= 0) SetCellList(Second(), cell.col, cell.row, data_->GetItemList(cell.list));
    SetCellText(Second(), cell.col, cell.row, cell.field(*data_));
  }
}

// Stores the check, the condition texts and the side displacement choice, but not the judgement:
// that is stored by OnJudgeSelChange or by the judge function. A radio value below 0 means no
// choice and leaves the stored one alone.
void ConditionSheetLogic::SaveSheet(bool) {
  data_->SetManualFlag(def_.group, m_check);
  for (const ConditionCell& cell : def_.cells) cell.field(*data_) = GetCellText(Second(), cell.col, cell.row);
  if (def_.group == kDeformation && m_radio[0] >= 0) data_->m_nSideDisplacementChoice = m_radio[0];
}

// The last argument of LockCells is true to open the cells and false to lock them. The judgement
// cell opens only for a manual judgement.
void ConditionSheetLogic::UpdateLocks() {
  LockCells(Judge(), 1, 2, 1, 2, m_check != 0);
  // Must come before the judge call, which looks at this flag to decide whether to judge or to
  // keep the choice made by hand.
  data_->SetManualFlag(def_.group, m_check);
  // Judgement 2 means here that the check is to be made; the seismic sheet uses 1 for that.
  const bool open = def_.judge(*data_) == 2;
  LockCells(Second(), 2, 3, def_.cols, def_.rows, open);
  if (def_.group == kDeformation) {
    // Row 5 holds the side displacement and was just opened or locked with the whole block, so
    // this narrower rule has to follow it. It reads the choice from the data, not from m_radio, so
    // a click must be stored before the locks are updated.
    LockCells(Second(), 2, 5, 3, 5, open && data_->m_nSideDisplacementChoice == 1);
    m_radioEnabled[0] = open;
  }
}

// Gives the list to edit for the active cell, or -1 where there is none. Only the row is compared,
// so a cell in column 3 counts too: on the stability sheet column 3, row 3 lies in the joined
// formula cell and gives list 0, while row 4 holds plain text and gives -1.
int ConditionSheetLogic::GetEditCategory() const {
  const SheetCore& g = Second();
  for (const ConditionCell& cell : def_.cells)
    if (cell.list >= 0 && cell.row == g.ActiveRow() && g.ActiveCol() >= 2) return cell.list;
  return -1;
}

void ConditionSheetLogic::OnQuestionGridClick(int col, int row) {
  SaveSheet(true);  // typed conditions are not lost by the reload
  OnQuestionClick(col, row);
}

// An index below 0 means nothing is selected and keeps the stored judgement. The cell is open only
// while the manual flag is set, so the judge call inside LoadSheet keeps the value stored here.
void ConditionSheetLogic::OnJudgeSelChange(int col, int row) {
  const int index = Judge().Model().ListIndex(col, row);
  if (index >= 0) def_.judgement(*data_) = index;
  LoadSheet(true);
}

void ConditionSheetLogic::OnCheckClicked() {
  // LoadSheet reads the check back from the data, so the new state has to be stored first. When
  // the check is cleared, the reload judges again and replaces the choice made by hand.
  data_->SetManualFlag(def_.group, m_check);
  LoadSheet(true);  // relocks the cells too
}

void ConditionSheetLogic::OnRadioClicked() {
  if (def_.group != kDeformation) return;
  // Stored before UpdateLocks, which takes the choice from the data to open or lock row 5.
  if (m_radio[0] >= 0) data_->m_nSideDisplacementChoice = m_radio[0];
  UpdateLocks();
}

std::unique_ptr<KentouSheetLogic> MakeStabilitySheet(CMoridokouHantei* data) {
  ConditionSheetDef s;
  s.group = kStability;
  s.judgeCaption = "安定照査判定";
  s.judge = [](H& h) { return h.JudgeStability(); };
  s.judgement = [](H& h) -> int& { return h.m_nStabilityJudge; };
  s.judgeText = &H::GetStabilityJudgeText;
  // cols and rows are the last column and row of the conditions grid, captions included: two
  // caption rows and three row captions make 5. They must agree with the widths and row captions,
  // as UpdateLocks uses them as the end of the block.
  s.cols = 3, s.rows = 5, s.widths = {13, 20.2, 20.25};
  s.header = {"常時の作用に対する盛土の安定照査条件"};
  s.rowCaptions = {"照査方法", "安全率", "荷重の組合せ"};
  // Each cell gives column, row, text and list number. Both load cells offer list 1, and the
  // formula has one cell because InitDialog joins columns 2 and 3 of row 3.
  s.cells = {{2, 3, [](H& h) -> std::string& { return h.m_strStabilityFormula; }, 0},
             {2, 4, [](H& h) -> std::string& { return h.m_strStabilityFs[0]; }, -1},
             {3, 4, [](H& h) -> std::string& { return h.m_strStabilityFs[1]; }, -1},
             {2, 5, [](H& h) -> std::string& { return h.m_strStabilityLoad[0]; }, 1},
             {3, 5, [](H& h) -> std::string& { return h.m_strStabilityLoad[1]; }, 1}};
  return std::make_unique<ConditionSheetLogic>(data, std::move(s));
}

std::unique_ptr<KentouSheetLogic> MakeDeformationSheet(CMoridokouHantei* data) {
  ConditionSheetDef s;
  s.group = kDeformation;
  s.judgeCaption = "変形照査の検討判定";
  s.judge = [](H& h) { return h.JudgeDeformation(); };
  s.judgement = [](H& h) -> int& { return h.m_nDeformationJudge; };
  s.judgeText = &H::GetDeformationJudgeText;
  s.cols = 3, s.rows = 6, s.widths = {13, 20.2, 20.25};
  s.header = {"常時の作用に対する盛土の変形照査条件"};
  // UpdateLocks refers to the third caption, the side displacement, by its fixed row 5. A row
  // added above it has to be followed there.
  s.rowCaptions = {"照査方法", "沈下量", "側方変位量", "荷重の組合せ"};
  s.cells = {{2, 3, [](H& h) -> std::string& { return h.m_strDeformationFormula; }, 2},
             {2, 4, [](H& h) -> std::string& { return h.m_strSettlement[0]; }, -1},
             {3, 4, [](H& h) -> std::string& { return h.m_strSettlement[1]; }, -1},
             {2, 5, [](H& h) -> std::string& { return h.m_strSideDisplacement[0]; }, -1},
             {3, 5, [](H& h) -> std::string& { return h.m_strSideDisplacement[1]; }, -1},
             {2, 6, [](H& h) -> std::string& { return h.m_strDeformationLoad[0]; }, 1},
             {3, 6, [](H& h) -> std::string& { return h.m_strDeformationLoad[1]; }, 1}};
  return std::make_unique<ConditionSheetLogic>(data, std::move(s));
}

std::unique_ptr<KentouSheetLogic> MakeRainfallSheet(CMoridokouHantei* data) {
  ConditionSheetDef s;
  s.group = kRainfall;
  s.judgeCaption = "安定照査判定";
  s.judge = [](H& h) { return h.JudgeRainfallStability(); };
  s.judgement = [](H& h) -> int& { return h.m_nRainfallJudge; };
  s.judgeText = &H::GetStabilityJudgeText;
  // Two columns mean a single state: InitDialog then leaves out the second column caption and does
  // not join the formula cells.
  s.cols = 2, s.rows = 5, s.widths = {13, 40.5};
  s.header = {"降雨時の作用に対する盛土の安定照査条件"};
  s.rowCaptions = {"照査方法", "安全率", "間隙水圧の推定法"};
  s.cells = {{2, 3, [](H& h) -> std::string& { return h.m_strRainfallFormula; }, 0},
             {2, 4, [](H& h) -> std::string& { return h.m_strRainfallFs; }, -1},
             {2, 5, [](H& h) -> std::string& { return h.m_strPoreMethod; }, 3}};
  return std::make_unique<ConditionSheetLogic>(data, std::move(s));
}

// ---- seismic -----------------------------------------------------------------

namespace {
// The five condition texts of a level, rows 3..7.
std::array<std::string*, 5> LevelTexts(H& h, int level) {
  const auto l = static_cast<std::size_t>(level);
  return {&h.m_strSeismicFormula[l], &h.m_strSeismicFs[l], &h.m_strSeismicAllowable[l],
          &h.m_strSeismicCoefficient[l], &h.m_strSeismicWaveform[l]};
}
// Built once and shared by both judgement cells; the position of a text is the judgement value
// stored for it.
const std::vector<std::string>& SeismicItems() {
  static const std::vector<std::string> items{H::GetSeismicJudgeText(0), H::GetSeismicJudgeText(1),
                                              H::GetSeismicJudgeText(2)};
  return items;
}
}  // namespace

void SeismicSheetLogic::InitDialog() {
  KentouSheetLogic::InitDialog();
  SheetModel& j = Judge().Model();
  j.SetMaxCols(2);
  j.SetMaxRows(2);
  j.SetColWidth(1, 15);
  j.SetColWidth(2, 15);
  Caption(Judge(), 1, 1, "レベル１地震動");
  Caption(Judge(), 2, 1, "レベル2地震動");
  for (int c = 1; c <= 2; ++c) {
    j.SetCellType(c, 2, CellType::ComboBox);
    // Open for now; UpdateLocks later locks both cells unless the judgement is manual.
    j.SetLock(c, 2, false);
    SetCellList(Judge(), c, 2, SeismicItems());
  }
  LayoutConditions(Second(), {10, 21.75, 21.75}, "地震動", {"レベル１", "レベル２"},
                   {"照査方法", "安全率", "許容変形量", "水平震度", "地震波形"});
  OpenList(Second(), 2, 3);
  OpenList(Second(), 3, 3);
}

// Level index l maps to judgement column 1 + l, condition column 2 + l and list 4 + l, so level 2
// (l = 1) uses columns 2 and 3 and list 5. The stored judgements are shown as they are; judging
// again and setting the locks is left to RefreshSeismicJudgement.
void SeismicSheetLogic::LoadSheet(bool withQuestions) {
  KentouSheetLogic::LoadSheet(withQuestions);
  m_check = data_->GetManualFlag(kSeismic) ? 1 : 0;
  for (int l = 0; l < 2; ++l) {
    const int col = 2 + l;
    m_radio[static_cast<std::size_t>(l)] = data_->m_nSeismicCheckKind[static_cast<std::size_t>(l)];
    SetCellList(Second(), col, 3, data_->GetItemList(4 + l));
    const auto texts = LevelTexts(*data_, l);
    for (int r = 0; r < 5; ++r) SetCellText(Second(), col, 3 + r, *texts[static_cast<std::size_t>(r)]);
    Judge().Model().SetListIndex(1 + l, 2, data_->m_nSeismicJudge[static_cast<std::size_t>(l)]);
  }
}

// Unlike the other condition sheets, this one also stores the judgements, read back from their
// cells. Whatever changes a stored judgement must therefore update its cell too, or the next save
// puts the old value back.
void SeismicSheetLogic::SaveSheet(bool) {
  data_->SetManualFlag(kSeismic, m_check);
  for (int l = 0; l < 2; ++l) {
    const auto li = static_cast<std::size_t>(l);
    if (m_radio[li] >= 0) data_->m_nSeismicCheckKind[li] = m_radio[li];
    const auto texts = LevelTexts(*data_, l);
    for (int r = 0; r < 5; ++r) *texts[static_cast<std::size_t>(r)] = GetCellText(Second(), 2 + l, 3 + r);
    // No selection is stored as -1; the output treats it as "not checked".
    data_->m_nSeismicJudge[li] = Judge().Model().ListIndex(1 + l, 2);
  }
}

// Works per level in two steps: the whole condition column is opened or locked by the judgement,
// then rows 4 to 7 of an open column are narrowed by the check kind. The formula in row 3 stays
// open for both kinds.
void SeismicSheetLogic::UpdateLocks() {
  LockCells(Judge(), 1, 2, 2, 2, m_check != 0);
  for (int l = 0; l < 2; ++l) {
    const auto li = static_cast<std::size_t>(l);
    const int col = 2 + l;
    const bool open = data_->m_nSeismicJudge[li] == 1;
    LockCells(Second(), col, 3, col, 7, open);
    if (open) {
      // Kind 0 opens the safety factor and the seismic coefficient (rows 4 and 6), kind 1 the
      // allowable deformation and the waveform (rows 5 and 7). With neither chosen, all four stay
      // locked. The kind comes from m_radio, so a click takes effect before it is saved.
      const bool bySafety = m_radio[li] == 0, byDeformation = m_radio[li] == 1;
      LockCells(Second(), col, 4, col, 4, bySafety);
      LockCells(Second(), col, 6, col, 6, bySafety);
      LockCells(Second(), col, 5, col, 5, byDeformation);
      LockCells(Second(), col, 7, col, 7, byDeformation);
    }
    m_radioEnabled[li] = open;
  }
}

// Only the formula row has registered lists here, one for each level.
int SeismicSheetLogic::GetEditCategory() const {
  const SheetCore& g = Second();
  if (g.ActiveRow() != 3) return -1;
  if (g.ActiveCol() == 2) return 4;
  if (g.ActiveCol() == 3) return 5;
  return -1;
}

void SeismicSheetLogic::RefreshSeismicJudgement() {
  if (!data_->GetManualFlag(kSeismic)) {
    for (int l = 0; l < 2; ++l) {
      const int judged = data_->JudgeSeismic(l);
      data_->m_nSeismicJudge[static_cast<std::size_t>(l)] = judged;
      // The cell is set along with the data because SaveSheet reads the judgement from the cell.
      Judge().Model().SetListIndex(1 + l, 2, judged);
    }
  }
  UpdateLocks();
}

void SeismicSheetLogic::OnQuestionGridClick(int col, int row) {
  // The order matters: typed conditions are stored before the click is handled, and the levels are
  // judged afterwards, from the answers as the click left them.
  SaveSheet(true);
  OnQuestionClick(col, row);
  RefreshSeismicJudgement();
}

void SeismicSheetLogic::OnJudgeSelChange(int, int) {
  // Carries the selected judgement from the cell into the data, where UpdateLocks looks for it.
  SaveSheet(true);
  UpdateLocks();
}

void SeismicSheetLogic::OnCheckClicked() {
  SaveSheet(true);
  UpdateLocks();
}

}  // namespace qv::checksheet
