// The impounded-water search over repeated arcs of a reservoir embankment:
// every level's deciding arc is the least of its searched arcs, and its
// safety factor is the one the engine gives for that arc at that level.
#include <gtest/gtest.h>

#include "lib/base/archive.h"
#include "lib/engine/calc_driver.h"
#include "lib/engine/slice_list.h"
#include "lib/planning/impounded_water/tansui_water.h"
#include "reservoir_fixture.h"

namespace qv {
namespace {

// The engine's safety factors of one arc for the level, computed directly:
// the level's case with the arc as its slip surface.
struct Direct {
  double fs = kNoValue, fsE = kNoValue;
};
Direct FsOfCase(testing::Reservoir& r, CCase& c);
Direct DirectFs(testing::Reservoir& r, const CCase& copy, const CTansui& level, bool falling,
                const CRepMeshPoint& p) {
  CCase c(copy);
  r.tansui.GetData().ApplyLevel(level, falling, &c);
  c.SetRepSlideFace(p.TransSpSlide().get());
  return FsOfCase(r, c);
}

// The engine's safety factors of a case as it stands (its slip surface and
// water already set).
Direct FsOfCase(testing::Reservoir& r, CCase& c) {
  CCalcDriver d;
  d.CreateCalc(&c);
  d.SetDataPtr(&c, &r.list);
  EXPECT_EQ(d.CheckCaseParams(), 1);
  CSliceList sl;
  sl.SetRepeatArc({});  // the arc the search chose for the repeated-arc case
  EXPECT_EQ(sl.SetSliceArray(&r.list, &c), 0);
  Direct out;
  d.KeisanFs(&out.fs, &out.fsE, &sl);
  return out;
}

TEST(TansuiSearch, DecidingArcPerLevelIsTheLeastAndMatchesTheEngine) {
  testing::Reservoir r;
  CCase copy;
  ASSERT_TRUE(r.Calculate(copy));
  EXPECT_EQ(r.tansui.IsResult(), 4);
  // The levels keep their own meshes; the arc case holds none.
  EXPECT_EQ(r.arc.GetResultMesh(), nullptr);
  std::vector<double> decided;
  for (int dir : {0, 1}) {
    for (const CTansui& level : r.tansui.GetData().GetArray(dir)) {
      SCOPED_TRACE(::testing::Message() << "direction " << dir << " level " << level.m_dLevel);
      const CRepMesh* mesh = level.GetResultMesh();
      ASSERT_NE(mesh, nullptr);
      ASSERT_GT(mesh->ValidCount(), 10);
      const CRepMeshPoint* deciding = mesh->GetAt(level.m_nMinFs);
      ASSERT_NE(deciding, nullptr);
      EXPECT_DOUBLE_EQ(level.m_dMinFs, deciding->m_dFs);
      for (const CRepMeshPoint& p : mesh->m_points)
        if (p.IsValid()) {
          EXPECT_GE(p.m_dFs, deciding->m_dFs);
        }
      const Direct direct = DirectFs(r, copy, level, dir == 1, *deciding);
      EXPECT_NEAR(direct.fs, deciding->m_dFs, 1e-9 * deciding->m_dFs);
      const CRepMeshPoint* seismic = mesh->GetAt(level.m_nMinFsE);
      ASSERT_NE(seismic, nullptr);
      EXPECT_NEAR(DirectFs(r, copy, level, dir == 1, *seismic).fsE, seismic->m_dFsE, 1e-9 * seismic->m_dFsE);
      EXPECT_LT(seismic->m_dFsE, seismic->m_dFs);
      decided.push_back(level.m_dMinFs);
    }
  }
  // A falling reservoir leaves water in the fill: the lower it falls with
  // half of the drawdown remaining, the less safe the upstream slope.
  ASSERT_EQ(decided.size(), 4u);
  EXPECT_LT(decided[3], decided[2]);
  EXPECT_NE(decided[0], decided[1]);
}

// The printed case of a falling level is calculated with the water the
// search used, whichever way the residual water is given: its safety
// factor is the one the search found for the level's deciding arc.
TEST(TansuiSearch, PrintCaseOfAFallingLevelTakesTheSearchesWater) {
  struct Mode {
    const char* name;
    int residualMode;
    double ratio0, ratio1;
  };
  for (const Mode& m : {Mode{"by ratio", 0, kNoValue, kNoValue}, Mode{"by drawn lines", 1, 0.8, 0.5},
                        Mode{"by drawn lines as drawn", 1, kNoValue, kNoValue}}) {
    SCOPED_TRACE(m.name);
    testing::Reservoir r;
    CTansuiData& d = r.tansui.GetData();
    d.m_nResidualMode = m.residualMode;
    d.m_dRatio[0] = m.ratio0;
    d.m_dRatio[1] = m.ratio1;
    d.m_residual[0] = {"残留1", {CDPoint(0, 12), CDPoint(30, 19), CDPoint(50, 18), CDPoint(90, 10)}};
    d.m_residual[1] = {"残留2", {CDPoint(20, 10), CDPoint(44, 21), CDPoint(70, 10)}};
    CCase copy;
    ASSERT_TRUE(r.Calculate(copy));
    for (int i = 0; i < d.GetArrayDownNum(); ++i) {
      const CTansui& level = d.GetArrayDown()[static_cast<std::size_t>(i)];
      SCOPED_TRACE(::testing::Message() << "level " << level.m_dLevel);
      ASSERT_TRUE(level.HasResult());
      r.tansui.SetDrawWaterLevel(i, 0, 1);
      CCase printed;
      ASSERT_TRUE(r.tansui.MakeArcPrintCase(copy, &r.list, &printed));
      ASSERT_NE(printed.GetCalcWaterLevel(), nullptr);
      EXPECT_NEAR(FsOfCase(r, printed).fs, level.m_dMinFs, 1e-9 * level.m_dMinFs);
    }
  }
}

TEST(TansuiSearch, IncompleteLevelsStayWithoutResultAndTheKeysFormulaIsKept) {
  testing::Reservoir r;
  r.tansui.GetData().GetArrayDown()[1].m_dRatio = kNoValue;
  r.arc.m_key.m_nFormula = 4;
  CCase copy;
  ASSERT_TRUE(r.Calculate(copy));
  // IsResult counts the report's result rows: the level without a result
  // is still a (blank) row.
  EXPECT_EQ(r.tansui.IsResult(), 4);
  EXPECT_FALSE(r.tansui.GetData().GetArrayDown()[1].HasResult());
  EXPECT_EQ(r.arc.m_key.m_nFormula, 4);
  r.tansui.ClearResult();
  EXPECT_EQ(r.tansui.IsResult(), 0);
}

TEST(TansuiSearch, ResidualWaterLineFollowsTheGroundBetweenTheLevels) {
  testing::Reservoir r;
  const auto line = tansui::FallingWater(r.list.GetShape(kKindTopograph, 0), nullptr, 20, 12, 0.5);
  ASSERT_NE(line, nullptr);
  // Residual level 16: at the reservoir (12) off the slope, along the
  // ground between 12 and 16, 16 inside the fill.
  EXPECT_NEAR(line->GetY(10), 12, 1e-9);
  EXPECT_NEAR(line->GetY(25), 13, 1e-9);
  EXPECT_NEAR(line->GetY(44), 16, 1e-9);
  EXPECT_NEAR(line->GetY(80), 12, 1e-9);
}

TEST(TansuiSearch, SavedResultsReadBackAndOldSectionsStayAsTheyWere) {
  testing::Reservoir r;
  CCase copy;
  ASSERT_TRUE(r.Calculate(copy));
  r.tansui.SetFallMethod(0);
  CArchive out(CArchive::Mode::Store);
  r.tansui.Serialize(out);
  CArchive in(CArchive::Mode::Load, out.Bytes());
  CTansuiArc back;
  back.Serialize(in);
  EXPECT_TRUE(in.AtEnd());
  EXPECT_TRUE(back == r.tansui);
  EXPECT_EQ(back.IsResult(), 4);
  const CTansui& level = back.GetData().GetArrayDown()[0];
  EXPECT_DOUBLE_EQ(level.m_dMinFs, r.tansui.GetData().GetArrayDown()[0].m_dMinFs);
  EXPECT_EQ(level.m_nMinFs, r.tansui.GetData().GetArrayDown()[0].m_nMinFs);

  // An arc without impounded-water data writes the section of before.
  CTansuiArc empty;
  CArchive e(CArchive::Mode::Store);
  empty.Serialize(e);
  EXPECT_EQ(e.Bytes().size(), 2 * 8 + 4 + 4u);
  // A damaged block leaves the object as it was.
  std::vector<std::uint8_t> bytes = out.Bytes();
  bytes.resize(bytes.size() - 5);
  CArchive cut(CArchive::Mode::Load, bytes);
  CTansuiArc kept = r.tansui;
  EXPECT_ANY_THROW(kept.Serialize(cut));
  EXPECT_TRUE(kept == r.tansui);
}

}  // namespace
}  // namespace qv
