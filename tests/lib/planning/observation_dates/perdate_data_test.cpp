// The groundwater-by-observation-date study: gauge levels, the survey's
// water line, the header split by display width, the extreme ratings, the
// CSV reader (errors name line and column, nothing loaded; fuzz) and a
// survey reproducing the case's water line giving the case's Fs.
#include <gtest/gtest.h>

#include <random>

#include "lib/engine/calc_driver.h"
#include "lib/engine/site_fixture.h"
#include "lib/engine/slice_list.h"
#include "lib/planning/observation_dates/perdate_data.h"

namespace {

using qv::engine::testing::Site;

// The numbers after the name are the elevation depths are measured from, the pipe length and the x
// position. For B-1 a depth of 6 gives the level 20 - 6 = 14 at x = 35.
CPerDateGroundWaterData TwoGauges() {
  CPerDateGroundWaterData d;
  d.m_gauges.push_back({"B-1", 20.0, 10.0, 35.0});
  d.m_gauges.push_back({"B-2", 25.0, 5.0, 50.0});
  return d;
}

TEST(PerDateGroundWater, LevelsAndTheSurveysWaterLine) {
  CPerDateGroundWaterData d = TwoGauges();
  auto s = std::make_unique<CPerDateGroundWater>();
  s->m_left = {70, 16};  // ends in any order
  s->m_right = {0, 8};
  s->m_dDepth = {6.0, 5.5};  // B-2 read beyond its 5 m pipe: left out
  d.m_surveys.push_back(std::move(s));
  EXPECT_EQ(d.GetWaterLevel(0, 0), 14.0);
  EXPECT_EQ(d.GetWaterLevel(0, 1), qv::kNoValue);
  // There is no third gauge; an index past the last one gives no value.
  EXPECT_EQ(d.GetWaterLevel(0, 2), qv::kNoValue);
  // The points come out in order of x although the left end was given at 70. B-1 adds (35, 14)
  // between the ends, while B-2 adds nothing because its reading was rejected.
  EXPECT_EQ(d.SurveyWater(0), (std::vector<qv::Pt>{{0, 8}, {35, 14}, {70, 16}}));
  const CPerDateGroundWaterGauge& g = d.m_gauges[0];
  // A depth counts from 0 to the pipe length, both included: 10.0 still gives the level 20 - 10 =
  // 10, but 10.01 gives none.
  for (double blank : {qv::kNoValue, -0.1, 10.01}) EXPECT_EQ(g.LevelOf(blank), qv::kNoValue) << blank;
  EXPECT_EQ(g.LevelOf(10.0), 10.0);
}

TEST(PerDateGroundWater, StringDivisionSplitsByDisplayWidthNeverInsideACharacter) {
  struct Case {
    const char* name;
    long limit;
    const char* first;
    const char* second;
  };
  // Full-width characters take two columns and half-width ones take one. Five kanji therefore fill
  // the limit of 10, and a half-width voicing mark, having a column of its own, can be parted from
  // its letter.
  const Case cases[] = {
      {"B-1", 10, "B-1", ""},
      {"ABCDEFGHIJKL", 10, "ABCDEFGHIJ", "KL"},
      {"観測孔番号一二三", 10, "観測孔番号", "一二三"},
      {"A観測孔番号一", 10, "A観測孔番", "号一"},  // 9 columns: the next would make 11
      {"ｶﾝｿｸｺｳﾊﾞﾝｺﾞｳ1", 10, "ｶﾝｿｸｺｳﾊﾞﾝｺ", "ﾞｳ1"},  // half-width: 1 each,
      {"", 10, "", ""},
  };
  for (const Case& c : cases) {
    std::string a, b;
    CPerDateGroundWaterData::StringDivision(c.name, a, b, c.limit);
    EXPECT_EQ(a, c.first) << c.name;
    EXPECT_EQ(b, c.second) << c.name;
  }
}

TEST(PerDateGroundWater, MinMaxRatingsSkipMissingSurveysAndValues) {
  CPerDateGroundWaterData d;
  const double fsN[] = {1.3, qv::kNoValue, 1.1, 1.5, 1.1};
  for (double f : fsN) {
    auto s = std::make_unique<CPerDateGroundWater>();
    s->m_dFsN = f;
    d.m_surveys.push_back(std::move(s));
  }
  // Adds a null pointer, so the search has to test each entry before reading its factor.
  d.m_surveys.emplace_back();  // a missing survey
  long i = 0;
  double v = 0;
  // The first argument picks the rating: 0 is the least normal factor, 1 the greatest and 2 a
  // seismic one. The index counts all surveys, including those without a value, so the first 1.1
  // is at 2.
  d.GetMinMaxFsRating(0, i, v);
  EXPECT_EQ(i, 2);  // the first of a tie
  d.GetMinMaxFsRating(1, i, v);
  EXPECT_EQ(i, 3);
  d.GetMinMaxFsRating(2, i, v);  // no seismic value anywhere
  // Both outputs are overwritten even when nothing is found, so the index must be checked for -1
  // before it is used.
  EXPECT_EQ(i, -1);
  EXPECT_EQ(v, qv::kNoValue);
}

TEST(PerDateGroundWater, CsvReadsASurveyALineAndNamesLineAndColumnOfAnError) {
  CPerDateGroundWaterData d = TwoGauges();
  std::string message;
  // Comment lines, empty lines and a carriage return at the line end are accepted. An empty depth,
  // or one of blanks only, is a missing reading and not a depth of 0.
  ASSERT_TRUE(d.ReadSurveysCsv(
      "# time, ends, depths\n2024/04/01 9:00,0,8,70,16,6.0,\r\n\n2024/04/02,0,8.5,70,16, ,2\n", &message))
      << message;
  ASSERT_EQ(d.GetSurveyCount(), 2);
  EXPECT_EQ(d.GetSurveyTimeText(0), "2024/04/01 9:00");
  EXPECT_EQ(d.GetWaterLevel(0, 0), 14.0);
  EXPECT_EQ(d.GetWaterLevel(0, 1), qv::kNoValue);
  // B-2 was read at a depth of 2, so its level is 25 - 2 = 23. The blank before it keeps its
  // column, otherwise the 2 would go to B-1.
  EXPECT_EQ(d.GetWaterLevel(1, 1), 23.0);
  struct Case {
    const char* text;
    const char* where;
  };
  // A line has a time, four end coordinates and at most one depth per gauge, so two gauges allow 7
  // columns and an eighth is an error. Depths may be left off, but the first five columns are
  // required. 1e400 is refused because it exceeds the range of a double.
  const Case bad[] = {
      {"a,0,8,70,16\nb,0,x,70,16\n", "2 行目 3 列目"},
      {",0,8,70,16\n", "1 行目 1 列目"},
      {"a,0,8,70\n", "1 行目 5 列目"},
      {"a,0,8,70,16,1,2,3\n", "1 行目 8 列目"},
      {"a,0,8,70,16,1,q\n", "1 行目 7 列目"},
      {"a,0,8,70,1e400\n", "1 行目 5 列目"},
      {"# nothing\n", "観測データがありません"},
  };
  for (const Case& c : bad) {
    CPerDateGroundWaterData e = TwoGauges();
    // Loads one survey first, so a refused text can be seen to leave the earlier data in place.
    ASSERT_TRUE(e.ReadSurveysCsv("old,0,1,2,3\n", nullptr));
    EXPECT_FALSE(e.ReadSurveysCsv(c.text, &message)) << c.text;
    EXPECT_NE(message.find(c.where), std::string::npos) << c.text << ": " << message;
    ASSERT_EQ(e.GetSurveyCount(), 1) << "nothing is loaded";
    EXPECT_EQ(e.GetSurveyTimeText(0), "old");
  }
  // A CP932 file reads as well.
  CPerDateGroundWaterData e = TwoGauges();
  ASSERT_TRUE(e.ReadSurveysCsv("\x8c\xdf\x91\x4f,0,8,70,16\n", &message)) << message;  // 午前
  EXPECT_EQ(e.GetSurveyTimeText(0), "午前");
}

TEST(PerDateGroundWater, GaugeGridRowsAreCheckedAndKeepTheSurveysDepths) {
  CPerDateGroundWaterData d = TwoGauges();
  ASSERT_TRUE(d.ReadSurveysCsv("a,0,8,70,16,6,2\n", nullptr));
  // Marks results as present, so the successful read below has something to invalidate.
  d.m_bCalc = 1;
  std::string message;
  using Row = CPerDateGroundWaterData::CellRow;
  // The first row is valid, but the error in the second refuses the whole grid and the two gauges
  // stay. The number in each Row is the line named in the message.
  EXPECT_FALSE(
      d.ReadGaugeCells({Row{1, {"B-1", "20", "10", "35"}}, Row{2, {"B-2", "25", "", "50"}}}, &message));
  EXPECT_NE(message.find("2 行目 3 列目"), std::string::npos) << message;
  EXPECT_EQ(d.GetGaugeCount(), 2);
  EXPECT_FALSE(d.ReadGaugeCells({Row{1, {"", "20", "10", "35"}}}, &message));
  EXPECT_NE(message.find("1 行目 1 列目"), std::string::npos) << message;
  // The row without cells is skipped, which leaves three gauges.
  ASSERT_TRUE(d.ReadGaugeCells({Row{1, {"B-1", "20", "10", "35"}}, Row{2, {}},
                                Row{3, {"B-3", "30", "9", "60"}}, Row{4, {"B-4", "30", "9", "65"}}},
                               &message));
  EXPECT_EQ(d.GetGaugeCount(), 3);
  EXPECT_EQ(d.IsExistCalcResult(), 0);     // results no longer belong to the inputs
  // Depths belong to a column, not to a gauge name: B-3 is now second and takes the old B-2
  // reading, 30 - 2 = 28. B-4 has no column yet, so its level is missing and its cell is blank.
  EXPECT_EQ(d.GetWaterLevel(0, 1), 28.0);  // B-3 takes the second column of depths
  EXPECT_EQ(d.GetWaterLevel(0, 2), qv::kNoValue);
  EXPECT_EQ(d.SurveyCells()[0], (std::vector<std::string>{"a", "0", "8", "70", "16", "6", "2", ""}));
  EXPECT_EQ(d.GaugeCells()[1], (std::vector<std::string>{"B-3", "30", "9", "60"}));
}

TEST(PerDateGroundWaterFuzz, CsvTruncationsAndMutationsNeverHarm) {
  const std::string good = "2024/04/01,0,8,70,16,6.0,1\n2024/04/02,0,8.5,70,16,,2\n";
  std::mt19937 rng(14);
  for (int round = 0; round < 4000; ++round) {
    // Keeps anything from no text to the whole of it, then overwrites up to three bytes, so
    // untouched and empty texts are tried too.
    std::string t = good.substr(0, rng() % (good.size() + 1));
    const int changes = static_cast<int>(rng() % 4);
    for (int k = 0; k < changes && !t.empty(); ++k) t[rng() % t.size()] = static_cast<char>(rng());
    CPerDateGroundWaterData d = TwoGauges();
    std::string message;
    if (d.ReadSurveysCsv(t, &message)) {
      for (long i = 0; i < d.GetSurveyCount(); ++i) {
        // Two ends and two gauges give at most four points. The depths are filled up to one per
        // gauge even when the line was shorter, so they can be indexed by gauge.
        EXPECT_LE(d.SurveyWater(i).size(), 4u);
        EXPECT_EQ(d.m_surveys[static_cast<std::size_t>(i)]->m_dDepth.size(), 2u);
      }
    } else {
      EXPECT_EQ(d.GetSurveyCount(), 0);
      EXPECT_FALSE(message.empty());
    }
  }
}

TEST(PerDateGroundWater, ASurveyReproducingTheCasesWaterLineGivesTheCasesFs) {
  // These settings are static and shared by the whole process, so the test sets them itself rather
  // than depending on what ran before.
  CSliceList::m_bEnRegDist = 1;
  CSliceList::m_regDist = 0.5;
  CCase::SetGanmaW(9.81);
  Site s;
  s.kase.m_dPlanFsN = 1.2;
  s.kase.m_dPlanFsE = 1.0;
  s.kase.m_bQuake = 1;
  s.kase.m_dKh = 0.15;
  s.kase.m_nCalcType = 4;  // simplified Bishop
  CSliceList sl;
  ASSERT_EQ(sl.CheckFsCalculatable(&s.list, &s.kase), 0);
  CCalcDriver drv;
  drv.SetDataPtr(&s.kase, &s.list);
  double fsN = 0, fsE = 0, prN = 0, prE = 0;
  // The reference values use the same target factors, 1.2 and 1.0, as the case, since the forces
  // compared below depend on them.
  drv.KeisanFsPr(&fsN, &fsE, &prN, &prE, 1.2, 1.0, &sl);

  CPerDateGroundWaterData d = TwoGauges();
  d.m_pCase = &s.kase;
  // The first survey gives the line (0, 8), (35, 14), (70, 16), with B-1 at 20 - 6 = 14 and B-2
  // not read. The second has no readings and runs level at 0 between its ends.
  ASSERT_TRUE(d.ReadSurveysCsv("same,0,8,70,16,6,\nlow,0,0,70,0,,\n", nullptr));
  std::string message;
  ASSERT_TRUE(d.Run(&s.list, &message)) << message;
  EXPECT_EQ(d.IsExistCalcResult(), 1);
  const CPerDateGroundWater& same = *d.m_surveys[0];
  EXPECT_NEAR(same.m_dFsN, fsN, 1e-9);
  EXPECT_NEAR(same.m_dFsE, fsE, 1e-9);
  EXPECT_NEAR(same.m_dPrN, prN, 1e-6);
  // Water far below: at least the case's factor.
  EXPECT_GE(d.m_surveys[1]->m_dFsN, fsN - 1e-9);
}

}  // namespace
