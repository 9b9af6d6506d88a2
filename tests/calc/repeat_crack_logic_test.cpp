// "亀裂の設定": each wrong field is named, a setting typed in full is taken
// (and kept while the crack is off), the strength kinds offered depend on
// the dialog.
#include <gtest/gtest.h>

#include "calc/repeat_crack_logic.h"
#include "lib/engine/arc_case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"

namespace qv {
namespace {

TEST(RepeatCrackLogic, ChecksNameTheFieldAndApplyWritesTheCrack) {
  CConditionList site;
  CSpTopograph terrain;
  for (CDPoint p : {CDPoint(0, 10), CDPoint(20, 10), CDPoint(30, 16), CDPoint(60, 16)}) terrain.Add(p);
  CArcCase arc;
  RepeatCrackLogic logic;
  logic.SetData(&arc, &terrain, &site, 0);
  EXPECT_EQ(logic.StrengthKinds(), (std::vector<int>{2, 3, 4, 5}));
  EXPECT_EQ(logic.Check(), "");  // crack off: nothing to check
  struct Row {
    const char *x, *angle, *length;
    int kind;
    const char* message;
  };
  const Row rows[] = {
      {"", "0", "3", 2, "亀裂上端のX座標を数値で入力してください。"},
      {"70", "0", "3", 2, "亀裂上端のX座標が地形の範囲外です。"},
      {"40", "90", "3", 2, "亀裂の角度(鉛直から)は 0 以上 90 未満の数値で入力してください。"},
      {"40", "-5", "3", 2, "亀裂の角度(鉛直から)は 0 以上 90 未満の数値で入力してください。"},
      {"40", "10", "0", 2, "亀裂の長さは 0 より大きい数値で入力してください。"},
      {"40", "10", "3", 4, "亀裂部分の強度の指定値の C、φ が入力されていません。"},
      {"40", "10", "3", 3, ""},
  };
  for (const Row& r : rows) {
    logic.Fields() = {1, r.x, r.angle, r.length, r.kind};
    EXPECT_EQ(logic.Check(), r.message) << r.x << " " << r.angle << " " << r.length;
  }
  EXPECT_TRUE(logic.Apply(&arc));
  EXPECT_EQ(arc.m_nCrackKind, 1);
  EXPECT_EQ(arc.m_nCrackStrengthKind, 3);
  EXPECT_EQ(arc.GetCrackTop(&terrain).y, 16);
  EXPECT_FALSE(logic.Apply(&arc));  // nothing changed
  // Off keeps the placement for later.
  logic.Fields().crack = 0;
  EXPECT_TRUE(logic.Apply(&arc));
  EXPECT_EQ(arc.m_nCrackKind, 0);
  EXPECT_EQ(arc.GetCrackLength(), 3);
  // The back-analysis offers the back-analysed value as well.
  logic.SetData(&arc, &terrain, &site, 1);
  EXPECT_EQ(logic.StrengthKinds().front(), 0);
  EXPECT_EQ(logic.Fields().x, "40.000");
}

}  // namespace
}  // namespace qv
