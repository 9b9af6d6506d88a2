// The groundwater study dialog's logic: field texts checked with the field
// named, stale rows dropped when their inputs change, the file marked
// modified only when stored data changed, the result grid's texts.
#include <gtest/gtest.h>

#include "lib/planning/groundwater/groundwater_form.h"
#include "lib/planning/taisakukou.h"
#include "lib/shell/globals.h"
#include "lib/planning/groundwater/groundwater_state.h"

namespace {

GroundWaterForm Form() {
  GroundWaterForm f;
  f.mode = 0;
  f.lower = {"0", "2", "0.5"};
  f.line = {"0", "10", "50", "5"};
  f.level = {"10", "6", "1"};
  f.shift = CGroundWaterData::kExtend;
  return f;
}

TEST(GroundWaterForm, FieldsAreCheckedAndStoredWithTheFieldNamed) {
  struct Case {
    int field;  // 0-2 lower, 3-6 line, 7-9 level
    const char* text;
    const char* named;  // "" when accepted
  };
  const Case cases[] = {
      {0, "abc", "低下量 開始"},
      {2, "1e999", "低下量 ピッチ"},
      {5, "3x", "P2 の X"},
      {9, "--1", "水位 ピッチ"},
      {1, "", ""},
      {8, " 7.5 ", ""},
  };
  for (const Case& c : cases) {
    GroundWaterForm f = Form();
    std::string& t = c.field < 3   ? f.lower[c.field]
                     : c.field < 7 ? f.line[c.field - 3]
                                   : f.level[c.field - 7];
    t = c.text;
    CGroundWaterData d;
    std::string message;
    const bool ok = StoreGroundWaterForm(f, d, &message, nullptr);
    EXPECT_EQ(ok, !*c.named) << c.text;
    if (*c.named) {
      EXPECT_NE(message.find(c.named), std::string::npos) << message;
    }
  }
  CGroundWaterData d;
  GroundWaterForm f = Form();
  f.lower[1] = "";
  ASSERT_TRUE(StoreGroundWaterForm(f, d, nullptr, nullptr));
  EXPECT_EQ(d.m_dLower[1], qv::kNoValue);
  EXPECT_EQ(d.m_dY2, 5);
  EXPECT_EQ(d.m_nShift, CGroundWaterData::kExtend);
  // The form of stored data gives the same texts back.
  const GroundWaterForm back = GroundWaterFormOf(d);
  EXPECT_EQ(back.lower[1], "");
  EXPECT_EQ(back.lower[2], "0.5");
  EXPECT_EQ(back.level[0], "10");
}

TEST(GroundWaterForm, ChangedInputsDropTheirModesRowsAndMarkTheFile) {
  CGroundWaterData d;
  ASSERT_TRUE(StoreGroundWaterForm(Form(), d, nullptr, nullptr));
  d.m_rows0.push_back(std::make_unique<CGroundWaterRow>());
  d.m_rows1.push_back(std::make_unique<CGroundWaterRow>());
  bool changed = true;
  GroundWaterForm f = Form();
  f.mode = 1;  // switching the mode keeps both modes' rows
  ASSERT_TRUE(StoreGroundWaterForm(f, d, nullptr, &changed));
  EXPECT_TRUE(changed);
  EXPECT_EQ(d.m_rows0.size(), 1u);
  EXPECT_EQ(d.m_rows1.size(), 1u);
  ASSERT_TRUE(StoreGroundWaterForm(f, d, nullptr, &changed));
  EXPECT_FALSE(changed);
  f.level[2] = "0.5";
  ASSERT_TRUE(StoreGroundWaterForm(f, d, nullptr, &changed));
  EXPECT_TRUE(changed);
  EXPECT_EQ(d.m_rows0.size(), 1u);
  EXPECT_TRUE(d.m_rows1.empty());

  // Calculate without a working case: refused, the inputs stored and the
  // file marked modified because they changed.
  CTaisakukou t;
  SetDataModified(0);
  std::string message;
  EXPECT_FALSE(CalculateGroundWater(t, nullptr, Form(), &message));
  EXPECT_NE(message.find("ケース"), std::string::npos);
  EXPECT_EQ(Groundwater(t).m_groundWater.m_dLower[2], 0.5);
  EXPECT_NE(theDataModified, 0);
}

TEST(GroundWaterForm, GridRowsShowTheModesRowsAndSkippedRowsByNumber) {
  CGroundWaterData d;
  auto r = std::make_unique<CGroundWaterRow>();
  r->m_dLevel = 0.5;
  r->m_dFsN = 1.23456;
  r->m_dPrN = 12.345;
  r->m_strReason = "";
  d.m_rows0.push_back(std::move(r));
  d.m_rows0.emplace_back();
  const auto rows = GroundWaterGridRows(d, 0);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][0], "1");
  EXPECT_EQ(rows[0][1], "0.500");
  EXPECT_EQ(rows[0][2], "1.235");
  EXPECT_EQ(rows[0][4], "");  // no seismic value
  EXPECT_EQ(rows[1][0], "2");
  EXPECT_EQ(rows[1][2], "");
  EXPECT_TRUE(GroundWaterGridRows(d, 1).empty());
  EXPECT_TRUE(GroundWaterGridRows(d, 7).empty());
}

}  // namespace
