// The impounded-water and embankment-crack dialogs without their windows:
// the questions before other results are cleared, the soft-ground text and
// checks, and the level grid's colours.
#include <gtest/gtest.h>

#include "calc/tansui_arc_logic.h"
#include "lib/engine/arc_case.h"
#include "lib/planning/impounded_water/tansui_data.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/stratum.h"
#include "lib/sitemodel/unit_filter.h"

namespace qv {
namespace {

// A terrain with n stratum polygons named by `names`.
struct Strata {
  CConditionList list;
  CSpTopograph* terrain = nullptr;
  // Builds the terrain in dependency order: the property record goes in first because the polygon
  // refers to it by the id that AddNewStratumProp returns, and BindStrata runs once after the
  // loop, when all polygons and records exist. Polygons keep the order of `names`, so stratum
  // index 1 in a test is the second name.
  explicit Strata(std::vector<std::string> names) {
    terrain = static_cast<CSpTopograph*>(list.CreateShape(kKindTopograph));
    for (const std::string& n : names) {
      auto p = std::make_unique<CStratumProp>();
      p->m_strName = n;
      const int id = list.AddNewStratumProp(std::move(p));
      auto s = std::make_unique<CSpStratum>();
      s->SetPropID(id);
      terrain->AddNewStratum(std::move(s));
    }
    list.BindStrata();
  }
  const CShapeArray* Polys() const { return terrain->GetPolyArray(); }
};

// One mesh point is enough for the change questions to treat the case as already calculated.
void WithResults(CArcCase& arc) {
  auto m = std::make_unique<CRepMesh>();
  m->m_points.resize(1);
  arc.SetResultMesh(std::move(m), CArcCase::kPlainSearch);
}

TEST(TansuiArcLogic, QuestionsNameTheKindOfThePresentResults) {
  const std::string tansuiTail =
      "「湛水自動計算（繰り返し円弧）」に変更すると計算結果がクリアされますがよろしいですか？";
  const std::string crackTail =
      "「軟弱地盤の盛土亀裂計算」に変更すると計算結果がクリアされますがよろしいですか？";
  struct Row {
    int back, crack, newmark;
    const char* tansuiKind;  // nullptr: no question
    const char* crackKind;
  };
  // An empty kind and nullptr differ: with back analysis and crack both set the question is still
  // asked, only without a name in front, while nullptr expects no question at all.
  const Row rows[] = {
      {0, 0, 0, "「繰り返し円弧計算」", "「繰り返し円弧計算」"},
      {0, 0, 1, "「繰り返し円弧計算(ニューマーク法)」", "「繰り返し円弧計算(ニューマーク法)」"},
      {1, 0, 0, "「繰り返し円弧によるCφ逆算」", "「繰り返し円弧によるCφ逆算」"},
      {0, 1, 0, "「軟弱地盤の盛土亀裂計算」", nullptr},  // already a crack case
      {1, 1, 0, "", ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.back << r.crack << r.newmark);
    CArcCase arc;
    arc.m_bBackAnalysis = r.back, arc.m_bSoftCrack = r.crack, arc.m_bNewmark = r.newmark;
    EXPECT_EQ(TansuiChangeQuestion(arc), "");  // without results nothing is asked
    WithResults(arc);
    EXPECT_EQ(TansuiChangeQuestion(arc),
              std::string(r.tansuiKind) + "で計算されているケースです。\n" + tansuiTail);
    EXPECT_EQ(WeakSoilChangeQuestion(arc),
              r.crackKind ? std::string(r.crackKind) + "で計算されているケースです。\n" + crackTail : "");
  }
}

TEST(TansuiArcLogic, SoftGroundTextAndChecks) {
  Strata s({"盛土上層", "盛土下層", "粘土層"});
  CArcCase arc;
  EXPECT_EQ(WeakSoilText(arc, s.Polys(), kNoValue), "(未設定)");
  arc.SetWeakSoil(1);
  // Without a crack kind only the chosen stratum is named; index 1 is the second one.
  EXPECT_EQ(WeakSoilText(arc, s.Polys(), kNoValue), "盛土領域 ： 盛土下層");
  arc.m_nCrackKind = 1;
  // With cracks the text names the strata from the first down to the chosen one and adds the depth
  // to three decimals. Counted in Shift-JIS with its label, the part before the depth is 30 bytes
  // here and 46 for the three names below, so the two cases lie on either side of the limit.
  EXPECT_EQ(WeakSoilText(arc, s.Polys(), 1.5), "盛土領域 ： 盛土上層、盛土下層\n( 最深部の亀裂 1.500 m )");
  // 42 bytes or more put the depth on the same line.
  Strata wide({"第一盛土層", "第二盛土層", "第三盛土層"});
  arc.SetWeakSoil(2);
  EXPECT_EQ(WeakSoilText(arc, wide.Polys(), 2),
            "盛土領域 ： 第一盛土層、第二盛土層、第三盛土層  ( 最深部の亀裂 2.000 m )");
  // An index beyond the strata is refused and reads none of them.
  arc.SetWeakSoil(5);
  EXPECT_EQ(WeakSoilText(arc, s.Polys(), 2), "(未設定)");
  EXPECT_EQ(WeakSoilCheck(arc, s.Polys(), 2),
            "盛土地層の指定が地層の数を超えています。[亀裂の設定] にて確認してください。");

  struct Row {
    // Only a value of 1 in `strata` matters to the loop, which then takes the one-stratum terrain;
    // other values take the three-stratum one.
    int weak, crack, strata;
    double depth;
    const char* message;
  };
  // A weak index of -1 means none is chosen. The first row fails on both the choice and the number
  // of strata. A depth of 0.0 and kNoValue are different failures with their own messages.
  const Row rows[] = {
      {-1, 0, 1, kNoValue, "この計算をするためには、地層が2層以上必要です。"},  // the last failure shows
      {-1, 0, 3, kNoValue, "盛土地層が指定されていません。"},
      {0, 1, 3, 0.0, "亀裂の深さは 0.0m にできません。"},
      {0, 1, 3, kNoValue, "亀裂の深さが指定されていません。"},
      {0, 0, 3, 0.0, ""},  // without cracks the depth plays no part
      {0, 1, 3, 1.0, ""},
  };
  Strata one({"盛土"});
  for (const Row& r : rows) {
    SCOPED_TRACE(r.message);
    // The case is shared by the rows, so both the index and the crack kind are set anew each time.
    arc.SetWeakSoil(r.weak);
    arc.m_nCrackKind = r.crack;
    EXPECT_EQ(WeakSoilCheck(arc, r.strata == 1 ? one.Polys() : s.Polys(), r.depth), r.message);
  }
}

TEST(TansuiArcLogic, LevelRowsRedBelowThePlannedFactor) {
  CTansuiData d;
  // The planned factors are 1.2 for the normal state and 1.0 for the seismic one. Level 14 has
  // 1.1, below 1.2, and turns red; level 19 has 1.3 and stays blue.
  d.GetTansuiBase() = {1.2, 1.0};
  CTansui a, b;
  a.m_dLevel = 14, a.m_dMinFs = 1.1, a.m_dMaxPr = 20, a.m_dMinFsE = 1.05, a.m_dMaxPrE = 5;
  b.m_dLevel = 19, b.m_dMinFs = 1.3, b.m_dMaxPr = 0;
  d.GetArrayUp() = {a, b};
  auto rows = BuildTansuiLevelRows(d, 0);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][0].text, "14.000");
  EXPECT_EQ(rows[0][1].colour, (Colour{255, 0, 0}));
  EXPECT_EQ(rows[1][1].colour, (Colour{0, 0, 255}));
  EXPECT_EQ(rows[0][3].text, "");  // without the seismic state
  // The seismic figures were in the data before; this flag alone makes the rows show them.
  d.m_bQuake = 1;
  rows = BuildTansuiLevelRows(d, 0);
  EXPECT_EQ(rows[0][3].text, CUnitFilter::ValidValStr(1.05, 13));
  // 1.05 is judged against the seismic 1.0, not the normal 1.2, and so is blue.
  EXPECT_EQ(rows[0][3].colour, (Colour{0, 0, 255}));
  EXPECT_EQ(TansuiLevelHeaders(true)[2], "常時\n最大抑止力\nPr(kN/m)");
  // Grid rows count from 1 under the header: with two levels, row 2 is index 1 and row 3 lies past
  // the end.
  EXPECT_EQ(TansuiSelectedLevel(3, 2), -1);
  EXPECT_EQ(TansuiSelectedLevel(2, 2), 1);
}

}  // namespace
}  // namespace qv
