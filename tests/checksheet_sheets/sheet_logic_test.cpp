// The check sheets on the grid's cell store: judgements shown, cells
// locked and coloured, hand-set judgements, the seismic levels and the
// list of the active condition cell.
#include <gtest/gtest.h>

#include "checksheet/moridokou_hantei.h"
#include "checksheet/sheets/condition_sheets.h"
#include "checksheet/sheets/sheet_logic.h"

using namespace qv::checksheet;
using qv::SheetCore;

namespace {

// The data is declared before the sheets because members are built in declaration order and
// MakeSheets takes its address. Destruction runs the other way, so the sheets go before the data
// they were given.
struct Sheets {
  CMoridokouHantei data;
  std::array<std::unique_ptr<KentouSheetLogic>, 6> s = MakeSheets(&data);
  // Each sheet is initialised once here. A test then calls OnShow(true) on the page it uses before
  // it reads or clicks cells that showing fills.
  Sheets() {
    for (auto& sheet : s) sheet->InitDialog();
  }
  // The page constant is the index into the array, which does not check it, so it must lie within
  // 0 to 5.
  KentouSheetLogic& operator[](int page) { return *s[static_cast<std::size_t>(page)]; }
  // Clicks choice `choice` (0..2) of the question at data row `item` on its sheet.
  void Answer(int page, int item, int choice) {
    // Grid rows count from the page's first item and start at row 2, and the choices start at
    // column 2. On the importance sheet, whose first item is 0, item 1 with choice 2 clicks column
    // 4, row 3.
    const int first = data.FindFirstItemRow(page);
    (*this)[page].OnQuestionGridClick(2 + choice, 2 + item - first);
  }
};

// Needs both the lock state and the colour. A cell where the two disagree is neither Open nor
// Grey, so a false result here says less than a true Grey.
bool Open(SheetCore& g, int col, int row) {
  return !g.Model().LockedAt(col, row) && g.Model().BackAt(col, row) == kEnabledColour;
}
bool Grey(SheetCore& g, int col, int row) {
  return g.Model().LockedAt(col, row) && g.Model().BackAt(col, row) == kDisabledColour;
}

}  // namespace

TEST(ImportanceSheet, AnswerJudgesAndHandSetImportanceHoldsUntilUnticked) {
  Sheets t;
  KentouSheetLogic& s = t[kImportance];
  s.OnShow(true);
  t.Answer(kImportance, 1, 2);  // detour "存在しない"
  EXPECT_EQ(s.Judge().Model().Text(1, 2), "重要度１");
  // The mark in column 6 sits in row 2 + importance: row 3 for importance 1, row 4 for importance
  // 2.
  EXPECT_EQ(s.Second().Model().Text(6, 3), "○");
  EXPECT_EQ(s.Second().Model().Text(6, 4), "");
  EXPECT_EQ(t.data.m_strPerformance, (std::array<std::string, 4>{"性能１", "性能１", "性能１", "性能２"}));
  EXPECT_TRUE(Grey(s.Judge(), 1, 2));
  // The answer's cell is white, the two others grey.
  EXPECT_EQ(s.Questions().Model().BackAt(4, 3), kChosenColour);
  EXPECT_EQ(s.Questions().Model().BackAt(2, 3), kOtherChoiceColour);

  // The member stands for the box's state and the handler for the click, so both are needed, in
  // this order.
  s.m_check = 1;
  s.OnCheckClicked();
  EXPECT_TRUE(Open(s.Judge(), 1, 2));
  // The list index is the importance itself, so entry 2 moves the mark to row 4. The selection
  // handler is called separately to carry the choice into the data.
  s.Judge().UserComboSelect(1, 2, 2);
  s.OnJudgeSelChange(1, 2);
  EXPECT_EQ(s.Second().Model().Text(6, 4), "○");
  // With the box ticked an answer must not judge again, so the importance stays at 2.
  t.Answer(kImportance, 0, 1);
  EXPECT_EQ(t.data.GetImportance(), 2);
  // Unticking judges from the answers still held. Item 1 with choice 2 gives importance 1 again.
  s.m_check = 0;
  s.OnCheckClicked();
  EXPECT_EQ(t.data.GetImportance(), 1);
  EXPECT_EQ(s.Second().Model().Text(6, 3), "○");
}

TEST(ImportanceSheet, ListLeftWithoutSelectionKeepsTheImportance) {
  Sheets t;
  KentouSheetLogic& s = t[kImportance];
  t.data.SetImportance(2);
  s.OnShow(true);
  // Index -1 means nothing is selected. The handler must leave the stored 2 alone instead of
  // writing -1 over it.
  s.Judge().Model().SetListIndex(1, 2, -1);
  s.OnJudgeSelChange(1, 2);
  EXPECT_EQ(t.data.GetImportance(), 2);
}

TEST(QuestionGrid, ClicksOutsideTheChoicesChangeNothing) {
  Sheets t;
  t[kStability].OnShow(true);
  // The choices lie in columns 2 to 4 from row 2 down, so these cells are left of them, in the
  // heading row, in row 5, which takes no answer on this sheet, and right of them. Spelling out
  // the first std::pair gives the list its element type.
  for (auto [col, row] : {std::pair{1, 2}, {2, 1}, {3, 1}, {4, 1}, {2, 5}, {5, 2}}) {
    t[kStability].OnQuestionGridClick(col, row);
    // Scans the items of all pages, so a click mapped to another sheet's row would show too.
    for (int i = 0; i < t.data.GetItemRowCount(); ++i)
      EXPECT_EQ(t.data.GetItemRow(i)->answer, 0) << col << "," << row;
  }
}

TEST(ConditionSheets, JudgementOpensOrLocksTheConditions) {
  struct Case {
    const char* name;
    int page;
    std::vector<std::pair<int, int>> answers;  // (item, choice)
    std::string judgement;
    std::vector<std::pair<int, int>> cells;  // condition cells checked
    bool open;
  };
  // Stability may be left out with choice 1 on items 5, 6 and 7, and changing item 6 alone to
  // choice 2 requires the check. For rainfall, item 11 with choice 1 requires it even while item
  // 18 is unanswered.
  const Case cases[] = {
      {"stability all used",
       kStability,
       {{5, 1}, {6, 1}, {7, 1}},
       "安定照査を省略できる",
       {{2, 3}, {2, 4}, {3, 5}},
       false},
      {"stability one not used",
       kStability,
       {{5, 1}, {6, 2}, {7, 1}},
       "安定照査を行う",
       {{2, 3}, {2, 4}, {3, 5}},
       true},
      {"deformation not compacted",
       kDeformation,
       {{10, 2}},
       "変形照査を行う",
       {{2, 3}, {3, 4}, {2, 6}},
       true},
      {"rainfall drainage used only",
       kRainfall,
       {{18, 1}},
       "安定照査を省略できる",
       {{2, 3}, {2, 4}, {2, 5}},
       false},
      {"rainfall drainage not used", kRainfall, {{18, 2}}, "安定照査を行う", {{2, 3}, {2, 4}, {2, 5}}, true},
      {"rainfall groundwater high", kRainfall, {{11, 1}}, "安定照査を行う", {{2, 5}}, true},
  };
  for (const Case& c : cases) {
    // A fresh set for each case keeps one case's answers out of the next judgement.
    Sheets t;
    KentouSheetLogic& s = t[c.page];
    s.OnShow(true);
    for (auto [item, choice] : c.answers) t.Answer(c.page, item, choice);
    EXPECT_EQ(s.Judge().Model().Text(1, 2), c.judgement) << c.name;
    EXPECT_TRUE(Grey(s.Judge(), 1, 2)) << c.name;
    for (auto [col, row] : c.cells)
      EXPECT_EQ(Open(s.Second(), col, row), c.open) << c.name << " " << col << "," << row;
  }
}

TEST(ConditionSheets, HandSetJudgementOpensTheConditionsRegardlessOfAnswers) {
  Sheets t;
  KentouSheetLogic& s = t[kStability];
  s.OnShow(true);
  EXPECT_TRUE(Grey(s.Second(), 2, 4));
  s.m_check = 1;
  s.OnCheckClicked();
  ASSERT_TRUE(Open(s.Judge(), 1, 2));
  // Entry 2 is the judgement that requires the check, so the conditions open although no question
  // has been answered.
  s.Judge().UserComboSelect(1, 2, 2);
  s.OnJudgeSelChange(1, 2);
  EXPECT_EQ(t.data.m_nStabilityJudge, 2);
  EXPECT_TRUE(Open(s.Second(), 2, 4));
  // Clicking a question keeps the hand-set judgement.
  t.Answer(kStability, 5, 1);
  EXPECT_EQ(t.data.m_nStabilityJudge, 2);
  // Clearing the box re-judges at once.
  s.m_check = 0;
  // Item 5 with choice 1 and the other items unanswered give judgement 1, which locks the
  // conditions again.
  s.OnCheckClicked();
  EXPECT_EQ(t.data.m_nStabilityJudge, 1);
  EXPECT_TRUE(Grey(s.Second(), 2, 4));
}

TEST(ConditionSheets, TypedConditionsSurviveAPageSwitchAndAQuestionClick) {
  Sheets t;
  KentouSheetLogic& s = t[kStability];
  s.OnShow(true);
  t.Answer(kStability, 6, 2);  // opens the conditions
  ASSERT_TRUE(s.Second().UserEdit(2, 5, "自重＋載荷重"));
  ASSERT_TRUE(s.Second().UserEdit(3, 4, "1.20"));
  // A stored text outside the lists stays (the lists file may have changed).
  ASSERT_TRUE(s.Second().UserEdit(2, 3, "独自の方法"));
  // Item 6 still holds choice 2, so the judgement stays and the conditions remain open while the
  // sheet is refreshed.
  t.Answer(kStability, 5, 1);
  EXPECT_EQ(s.Second().Model().Text(3, 4), "1.20");
  // Hiding the page saves the grid to the data and showing it loads it back. Columns 2 and 3 go to
  // array indexes 0 and 1, so the 1.20 typed in column 3 ends in m_strStabilityFs[1].
  s.OnShow(false);
  s.OnShow(true);
  EXPECT_EQ(t.data.m_strStabilityLoad[0], "自重＋載荷重");
  EXPECT_EQ(s.Second().Model().Text(2, 5), "自重＋載荷重");
  EXPECT_EQ(s.Second().Model().Text(2, 3), "独自の方法");
  EXPECT_EQ(t.data.m_strStabilityFs[1], "1.20");
}

TEST(ConditionSheets, SideDisplacementRowFollowsTheRadio) {
  Sheets t;
  KentouSheetLogic& s = t[kDeformation];
  s.OnShow(true);
  t.Answer(kDeformation, 8, 2);
  // The radio can only open row 5 under judgement 2, so the steps below mean nothing without it.
  ASSERT_EQ(t.data.m_nDeformationJudge, 2);
  s.m_radio[0] = 0;
  s.OnRadioClicked();
  EXPECT_TRUE(Grey(s.Second(), 2, 5));
  EXPECT_TRUE(Open(s.Second(), 2, 4));
  EXPECT_TRUE(s.m_radioEnabled[0]);
  s.m_radio[0] = 1;
  s.OnRadioClicked();
  EXPECT_TRUE(Open(s.Second(), 2, 5));
  EXPECT_TRUE(Open(s.Second(), 3, 5));
  // This choice reaches the data on the click itself, without a save.
  EXPECT_EQ(t.data.m_nSideDisplacementChoice, 1);
  // Judgement 1: everything, the radios included, is locked.
  t.Answer(kDeformation, 8, 1);
  EXPECT_TRUE(Grey(s.Second(), 2, 5));
  EXPECT_FALSE(s.m_radioEnabled[0]);
}

TEST(SeismicSheet, LevelsFollowTheAnswers) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> answers;
    int level1, level2;
  };
  // Item 21 or 26 with choice 1 alone requires both levels. In the third case item 22 keeps level
  // 1 at 1, while choice 2 on items 20 and 26 lets level 2 drop to 2.
  const Case cases[] = {
      {"one applies", {{21, 1}}, 1, 1},
      {"compaction not done", {{26, 1}}, 1, 1},
      {"level 2 may be left out", {{22, 1}, {20, 2}, {26, 2}}, 1, 2},
      {"none applies", {{21, 2}, {22, 2}}, 2, 2},
  };
  for (const Case& c : cases) {
    Sheets t;
    KentouSheetLogic& s = t[kSeismic];
    s.OnShow(true);
    for (auto [item, choice] : c.answers) t.Answer(kSeismic, item, choice);
    EXPECT_EQ(t.data.m_nSeismicJudge[0], c.level1) << c.name;
    EXPECT_EQ(t.data.m_nSeismicJudge[1], c.level2) << c.name;
    EXPECT_EQ(s.Judge().Model().ListIndex(2, 2), c.level2) << c.name;
    // Condition column 2 follows level 1 and column 3 follows level 2, each open only when its
    // level is 1.
    EXPECT_EQ(Open(s.Second(), 2, 3), c.level1 == 1) << c.name;
    EXPECT_EQ(Open(s.Second(), 3, 3), c.level2 == 1) << c.name;
    EXPECT_EQ(s.m_radioEnabled[1], c.level2 == 1) << c.name;
  }
}

TEST(SeismicSheet, CheckKindOpensItsRowsAndHandSetLevelSurvivesClicks) {
  Sheets t;
  KentouSheetLogic& s = t[kSeismic];
  s.OnShow(true);
  // Makes level 1 required, which opens column 2. The radio then picks rows 4 and 6 for kind 0, or
  // rows 5 and 7 for kind 1.
  t.Answer(kSeismic, 21, 1);
  s.m_radio[0] = 0;
  s.OnRadioClicked();
  for (int row : {4, 6}) EXPECT_TRUE(Open(s.Second(), 2, row)) << row;
  for (int row : {5, 7}) EXPECT_TRUE(Grey(s.Second(), 2, row)) << row;
  s.m_radio[0] = 1;
  s.OnRadioClicked();
  for (int row : {5, 7}) EXPECT_TRUE(Open(s.Second(), 2, row)) << row;
  for (int row : {4, 6}) EXPECT_TRUE(Grey(s.Second(), 2, row)) << row;

  s.m_check = 1;
  s.OnCheckClicked();
  EXPECT_TRUE(Open(s.Judge(), 2, 2));
  s.Judge().UserComboSelect(2, 2, 1);
  s.OnJudgeSelChange(2, 2);
  EXPECT_EQ(t.data.m_nSeismicJudge[1], 1);
  t.Answer(kSeismic, 22, 2);
  EXPECT_EQ(t.data.m_nSeismicJudge[1], 1);
  EXPECT_EQ(s.Judge().Model().Text(2, 2), "検討する");
  // The kinds are stored at the next save.
  s.OnShow(false);
  EXPECT_EQ(t.data.m_nSeismicCheckKind[0], 1);
}

TEST(SeismicSheet, NoSelectionIsStoredAsMinusOne) {
  Sheets t;
  KentouSheetLogic& s = t[kSeismic];
  s.OnShow(true);
  s.Judge().Model().SetListIndex(1, 2, -1);
  // Unlike the importance handler, saving this sheet writes the missing selection through as it
  // is.
  s.OnShow(false);
  EXPECT_EQ(t.data.m_nSeismicJudge[0], -1);
}

TEST(EditCategory, ActiveConditionCellNamesItsList) {
  struct Case {
    int page, col, row, list;
  };
  // The last number is the list, with -1 for a cell that has none. Lists are shared between pages:
  // list 0 serves row 3 of both stability and rainfall.
  const Case cases[] = {
      {kStability, 2, 3, 0},   {kStability, 2, 5, 1},   {kStability, 3, 5, 1},    {kStability, 2, 4, -1},
      {kDeformation, 2, 3, 2}, {kDeformation, 3, 6, 1}, {kDeformation, 2, 5, -1}, {kRainfall, 2, 3, 0},
      {kRainfall, 2, 5, 3},    {kRainfall, 2, 4, -1},   {kSeismic, 2, 3, 4},      {kSeismic, 3, 3, 5},
      {kSeismic, 2, 4, -1},    {kSeismic, 1, 3, -1},    {kImportance, 2, 3, -1},  {kSite, 2, 3, -1},
  };
  // One set serves all cases, since each sets the active cell of its own grid before asking.
  Sheets t;
  for (const Case& c : cases) {
    KentouSheetLogic& s = t[c.page];
    (c.page == kSite ? s.Questions() : s.Second()).SetActiveCell(c.col, c.row);
    EXPECT_EQ(s.GetEditCategory(), c.list) << c.page << " " << c.col << "," << c.row;
  }
}

TEST(SiteSheet, TextsGoBackOnSave) {
  Sheets t;
  KentouSheetLogic& s = t[kSite];
  // Set before the page is shown, because OnShow(true) is what copies the data into the grid.
  t.data.m_strSiteName = "A地区";
  s.OnShow(true);
  EXPECT_EQ(s.Questions().Model().Text(2, 2), "A地区");
  ASSERT_TRUE(s.Questions().UserEdit(2, 3, "国道１号"));
  EXPECT_FALSE(s.Questions().UserEdit(1, 3, "x"));  // captions are not edited
  // The edit lives only in the grid until this call copies row 3 back to the route name.
  s.SaveSheet(false);
  EXPECT_EQ(t.data.m_strRouteName, "国道１号");
}
