/*
 * Drives the stratum property grid through SheetCore as a user would, with moves, typed text,
 * clicks and block selections, and checks the effect on the records. SetStrata loads working
 * copies from the site and Init then lays out the grid, so a record changed directly needs both
 * calls again before the grid shows it. Edits stay in the grid and the copies until Commit writes
 * them to the site. Row 0 holds the headers, so grid row r stands for site record r - 1.
 */
#include <gtest/gtest.h>

#include "input/geology_array.h"
#include "input/tiso_prop_list.h"
#include "lib/controls/logic/sheet_core.h"
#include "lib/sitemodel/unit_filter.h"
#include "strata_site.h"

namespace {

using qv::TisoPropList;

class PropList : public ::testing::Test {
 protected:
  // The unit system is a static setting that outlives the fixture. The value returned here is
  // handed back in TearDown so that other tests find the units as they were.
  void SetUp() override {
    si = CUnitFilter::EnableSIUnit(1);
    for (const char* n : {"表土", "砂", "粘土", "岩"}) site.AddProp(n);
    site.list.GetStratumProp(1)->SetValue(CStratumProp::kGammaT, 18.0);
    site.list.GetStratumProp(1)->SetValue(CStratumProp::kIncK, 0.25);
    list.SetStrata(site.list);
    list.Init(true);
  }
  void TearDown() override { CUnitFilter::EnableSIUnit(si); }
  // Returns false if either the move or the edit is refused. The edit is not tried when the cell
  // cannot be entered.
  bool Type(int col, int row, const std::string& text) {
    return core.UserMoveTo(col, row) && core.UserEdit(col, row, text);
  }
  // Takes a record index from 0, whereas list.Copy takes a grid row from 1: Copy(3) and Site(2)
  // are the same stratum.
  const CStratumProp& Site(int i) { return *site.list.GetStratumProp(i); }

  int si = 1;
  stratatest::Site site;
  qv::SheetCore core;
  // Must stay below core, because members are built in declaration order and the list is
  // constructed with a reference to the sheet.
  TisoPropList list{core};
};

TEST_F(PropList, CancelLeavesEveryRecordAsItWas) {
  // Stands in for the colour dialog: it sets the colour and returns true for accepted.
  list.pickColour = [](std::uint32_t& c) {
    c = 0x0000ff;
    return true;
  };
  ASSERT_TRUE(Type(TisoPropList::kColName, 2, "砂礫"));
  ASSERT_TRUE(Type(TisoPropList::kColGammaT, 2, "21.5"));
  ASSERT_TRUE(core.UserMoveTo(TisoPropList::kColColor, 3));
  core.UserClick(TisoPropList::kColColor, 3);
  EXPECT_EQ(list.Copy(3)->m_color, 0x0000ffu);
  // The record keeps red in the low byte, so 0x0000ff shows as Rgb(255, 0, 0) and not as blue.
  EXPECT_EQ(core.Model().BackAt(TisoPropList::kColColor, 3), qv::Rgb(255, 0, 0));
  list.ReadAll();
  // The dialog is dropped without Commit: the site never saw the copies.
  EXPECT_EQ(Site(1).m_strName, "砂");
  EXPECT_EQ(Site(1).GetValue(CStratumProp::kGammaT), 18.0);
  // AddProp sets nothing but the name, so an untouched record still has the colour of a default
  // one.
  EXPECT_EQ(Site(2).m_color, CStratumProp().m_color);
}

TEST_F(PropList, OkWritesTheGridIntoTheRecords) {
  ASSERT_TRUE(Type(TisoPropList::kColName, 2, "砂礫"));
  ASSERT_TRUE(Type(TisoPropList::kColPhi, 2, "35"));
  ASSERT_TRUE(Type(TisoPropList::kColGammaT, 2, ""));
  ASSERT_TRUE(Type(TisoPropList::kColResidual, 1, "40"));
  list.Commit(site.list);
  EXPECT_EQ(Site(1).m_strName, "砂礫");
  EXPECT_EQ(Site(1).GetValue(CStratumProp::kPhi), 35.0);
  // An emptied cell is stored as the no-value marker, which keeps it apart from a typed 0.
  EXPECT_EQ(Site(1).GetValue(CStratumProp::kGammaT), qv::kNoValue);
  EXPECT_EQ(Site(1).GetValue(CStratumProp::kIncK), 0.25);  // untouched cells keep their values
  EXPECT_EQ(Site(0).GetValue(CStratumProp::kResidual), 40.0);
  // The single residual column feeds two stored values, so one entry of 40 has to reach both.
  EXPECT_EQ(Site(0).GetValue(CStratumProp::kResidual2), 40.0);
  EXPECT_EQ(Site(3).m_strName, "岩");
}

TEST_F(PropList, StrengthIncreaseFlagLocksAndGreysKAndH) {
  const auto& g = core.Model();
  // The flag starts cleared, so K and H are locked before the first click. Each click on the flag
  // cell toggles it, and g is a reference that follows the changes.
  EXPECT_TRUE(g.LockedAt(TisoPropList::kColK, 2));
  EXPECT_EQ(g.BackAt(TisoPropList::kColH, 2), TisoPropList::kLockedBack);
  ASSERT_TRUE(core.UserMoveTo(TisoPropList::kColIncrease, 2));
  core.UserClick(TisoPropList::kColIncrease, 2);
  EXPECT_EQ(list.Copy(2)->m_bStrengthIncrease, 1);
  EXPECT_FALSE(g.LockedAt(TisoPropList::kColK, 2));
  EXPECT_EQ(g.BackAt(TisoPropList::kColK, 2), qv::kWhite);
  core.UserClick(TisoPropList::kColIncrease, 2);
  EXPECT_TRUE(g.LockedAt(TisoPropList::kColH, 2));
  EXPECT_EQ(g.BackAt(TisoPropList::kColK, 2), TisoPropList::kLockedBack);
  list.Commit(site.list);
  EXPECT_EQ(Site(1).m_bStrengthIncrease, 0);
  // Locking K does not erase it: the 0.25 from SetUp is still there after the flag went on and off
  // again.
  EXPECT_EQ(Site(1).GetValue(CStratumProp::kIncK), 0.25);
}

TEST_F(PropList, ReferenceValuesFillTheSelectedBlockEitherWay) {
  const CGeologyData ref{"砂質土", 19.0, 20.0, 30.0, 5.0};
  struct Row {
    // The block runs from the current row to the other one. Rows 4 to 2 must fill the same cells
    // as rows 2 to 4, and 3 to 3 fills a single row.
    int current, other;
    std::vector<int> filled;
  } rows[] = {{2, 4, {2, 3, 4}}, {4, 2, {2, 3, 4}}, {3, 3, {3}}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.current);
    // The previous pass changed the working copies, not the site, so loading them again gives
    // every pass the same start.
    list.SetStrata(site.list);
    list.Init(true);
    ASSERT_TRUE(Type(TisoPropList::kColName, 1, "変更"));  // a typed edit survives the apply
    ASSERT_TRUE(core.UserMoveTo(TisoPropList::kColSoil, r.current));
    EXPECT_TRUE(list.ReferenceEnabled());
    core.UserSelectBlock(TisoPropList::kColSoil, r.current, TisoPropList::kColSoil, r.other);
    list.ApplyReference(ref);
    for (int row = 1; row <= 4; ++row) {
      const bool in = std::find(r.filled.begin(), r.filled.end(), row) != r.filled.end();
      // Comparing with in checks both directions: selected rows take the reference soil and the
      // others must not.
      EXPECT_EQ(core.Model().Text(TisoPropList::kColSoil, row) == "砂質土", in) << row;
      EXPECT_EQ(list.Copy(row)->GetValue(CStratumProp::kC) == 5.0, in) << row;
    }
    EXPECT_EQ(list.Copy(1)->m_strName, "変更");
  }
  ASSERT_TRUE(core.UserMoveTo(TisoPropList::kColIncrease, 1));
  EXPECT_FALSE(list.ReferenceEnabled());
}

TEST_F(PropList, HeadersFollowTheUnitSystem) {
  EXPECT_EQ(core.Model().Text(TisoPropList::kColGammaT, 0), "湿潤重量 γt (kN/m3)");
  EXPECT_EQ(core.Model().Text(TisoPropList::kColGammaSat, 0), "飽和重量 γsat (kN/m3)");
  EXPECT_EQ(core.Model().Text(TisoPropList::kColC, 0), "粘着力 C、C0 (kN/m2)");
  EXPECT_TRUE(core.Model().ColHidden(TisoPropList::kColResidual));
  list.Init(false);
  EXPECT_EQ(core.Model().Text(TisoPropList::kColGammaT, 0), "湿潤重量 γt (tf/m3)");
  EXPECT_EQ(core.Model().Text(TisoPropList::kColC, 0), "粘着力 C、C0 (tf/m2)");
}

// Values a calculation cannot use are refused as they are typed, with a
// message naming the field; the cell keeps what it had.
TEST_F(PropList, ValuesOutsideTheFieldsLimitsAreRefusedByName) {
  struct Row {
    int col;
    const char* typed;
    const char* reason;  // "" when taken
  } rows[] = {
      {TisoPropList::kColGammaT, "-18",
       "湿潤重量 γt には 0 より大きく 99.9 以下の値 (kN/m3) を入力してください。"},
      {TisoPropList::kColGammaSat, "0",
       "飽和重量 γsat には 0 より大きく 99.9 以下の値 (kN/m3) を入力してください。"},
      {TisoPropList::kColGammaSat, "19.5", ""},
      {TisoPropList::kColC, "-5", "粘着力 C、C0 には 0 ～ 99999.9 の値 (kN/m2) を入力してください。"},
      {TisoPropList::kColC, "0", ""},
      {TisoPropList::kColPhi, "90", "内部 摩擦角 φ には 0 ～ 89.9 の値 (°) を入力してください。"},
      {TisoPropList::kColPhi, "-1", "内部 摩擦角 φ には 0 ～ 89.9 の値 (°) を入力してください。"},
      {TisoPropList::kColPhi, "0", ""},
      {TisoPropList::kColGammaT, "", ""},  // an empty field stays allowed
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.typed);
    // Read anew in each pass, because accepted entries change the cell that a later refusal must
    // leave alone.
    const std::string before = core.Model().Text(r.col, 2);
    EXPECT_EQ(Type(r.col, 2, r.typed), *r.reason == '\0');
    if (*r.reason) {
      ASSERT_EQ(core.LastRefusals().size(), 1u);
      EXPECT_EQ(core.LastRefusals()[0].reason, r.reason);
      EXPECT_EQ(core.Model().Text(r.col, 2), before);
    }
  }
  // Gravitational units name their own unit.
  list.Init(false);
  EXPECT_FALSE(Type(TisoPropList::kColC, 1, "-1"));
  EXPECT_EQ(core.LastRefusals().at(0).reason,
            "粘着力 C、C0 には 0 ～ 99999.9 の値 (tf/m2) を入力してください。");
}

// A refused value that came in another way (a stored file, a reference
// record) stops OK with the stratum and the field named, its cell active.
TEST_F(PropList, OkRefusesAValueOutsideItsLimits) {
  // Set on the record directly, this value bypasses the check made on typing, so CheckValues is
  // what has to catch it.
  site.list.GetStratumProp(2)->SetValue(CStratumProp::kGammaSat, 0.0);
  list.SetStrata(site.list);
  list.Init(true);
  EXPECT_EQ(
      list.CheckValues(),
      "地層「粘土」（3 行目）: 飽和重量 γsat には 0 より大きく 99.9 以下の値 (kN/m3) を入力してください。");
  // The check also moves the active cell to the offending value, here row 3 for record 2, so the
  // user can correct it at once.
  EXPECT_EQ(core.ActiveCol(), TisoPropList::kColGammaSat);
  EXPECT_EQ(core.ActiveRow(), 3);
  ASSERT_TRUE(Type(TisoPropList::kColGammaSat, 3, "19"));
  EXPECT_EQ(list.CheckValues(), "");
}

TEST_F(PropList, DeleteClearsTheSelectedCells) {
  ASSERT_TRUE(core.UserMoveTo(TisoPropList::kColName, 1));
  core.UserSelectBlock(TisoPropList::kColName, 1, TisoPropList::kColSoil, 2);
  int key = qv::key::kDelete;
  core.UserKeyDown(key, 0);
  // Delete acts on the grid cells; ReadAll carries their text into the copies that are examined
  // next.
  list.ReadAll();
  EXPECT_EQ(list.Copy(2)->m_strName, "");
  EXPECT_EQ(list.Copy(3)->m_strName, "粘土");
}

}  // namespace
