// What the repeated-arc report reads from the engine: the elements an arc
// case has set (a null arc case meaning the active window's, deleted
// elements null but counted), the shown results in the grid's order, and
// the extremes of the search in the normal and the seismic state.
#include <gtest/gtest.h>

#include <algorithm>

#include "lib/engine/repeat/rep_mesh.h"
#include "repeat_fixture.h"

namespace qv::engine::testing {
namespace {

TEST(RepeatReportQueries, SetElementsOfTheGivenOrActiveArcCase) {
  CRepeatList list;
  CArcCase a, other;
  a.Init(&list), other.Init(&list);
  for (int i = 0; i < 3; ++i) {
    list.AddPassLine();
    a.Add(CArcCase::kPassLine), other.Add(CArcCase::kPassLine);
  }
  list.AddNotLine();
  a.Add(CArcCase::kNotLine), other.Add(CArcCase::kNotLine);
  a.SetActive(CArcCase::kPassLine, 0, true);
  a.SetActive(CArcCase::kPassLine, 2, true);
  other.SetActive(CArcCase::kNotLine, 0, true);
  list.RenameRepSet(CArcCase::kPassLine, 2, "通過線C");

  EXPECT_EQ(list.GetActivePassLineSize(nullptr), 0);  // no active window
  list.SetActiveArcCase(&other);
  EXPECT_EQ(list.GetActivePassLineSize(nullptr), 0);
  EXPECT_EQ(list.GetActiveNotLineSize(nullptr), 1);
  list.SetActiveArcCase(&a);
  ASSERT_EQ(list.GetActivePassLineSize(nullptr), 2);
  ASSERT_NE(list.GetActivePassLine(1, nullptr), nullptr);
  EXPECT_EQ(list.GetActivePassLine(1, nullptr)->GetName(), "通過線C");
  EXPECT_EQ(list.GetActivePassLine(2, nullptr), nullptr);
  EXPECT_EQ(list.GetActiveNotLineSize(&other), 1);

  // A stratum set as non-passing whose polygon is gone is counted, null.
  a.Add(CArcCase::kNotStratum);
  a.SetActive(CArcCase::kNotStratum, 4, true);
  EXPECT_EQ(list.GetActiveNotStratumSize(nullptr), 1);
  EXPECT_EQ(list.GetActiveNotStratum(0, nullptr), nullptr);
}

TEST(RepeatReportQueries, ResultsInGridOrderAndExtremesPerState) {
  RepeatSite s;
  s.kase.m_bQuake = 1;
  s.kase.m_dKh = 0.15;
  s.kase.m_dPlanFsN = 1.2, s.kase.m_dPlanFsE = 1.0;
  s.repeats.SetActiveArcCase(&s.arc);
  ASSERT_NE(s.Run(), nullptr);
  s.arc.SerialResult(&s.arc.m_results);
  ASSERT_GT(s.arc.m_results.size(), 10u);
  CRepMesh::SortSerial(&s.arc.m_results, CRepMeshPoint::kKeyFs, false);
  std::vector<const CRepMeshPoint*> shown;
  EXPECT_EQ(s.repeats.GetActiveResult(nullptr, shown), static_cast<int>(s.arc.m_results.size()));
  EXPECT_TRUE(std::equal(shown.begin(), shown.end(), s.arc.m_results.begin()));

  double minN = 9e32, minE = 9e32, maxP = -9e32, maxPE = -9e32;
  for (const CRepMeshPoint& p : s.arc.GetResultMesh()->m_points) {
    if (!p.IsValid()) continue;
    if (isvalids(p.m_dFs)) minN = std::min(minN, p.m_dFs);
    if (isvalids(p.m_dFsE)) minE = std::min(minE, p.m_dFsE);
    if (isvalids(p.m_dPr)) maxP = std::max(maxP, p.m_dPr);
    if (isvalids(p.m_dPrE)) maxPE = std::max(maxPE, p.m_dPrE);
  }
  EXPECT_EQ(s.arc.GetMinFs(false), minN);
  EXPECT_EQ(s.arc.GetMinFs(true), minE);
  EXPECT_EQ(s.arc.GetMaxPr(false), maxP);
  EXPECT_EQ(s.arc.GetMaxPr(true), maxPE);
  EXPECT_LT(minE, minN);
  // Without the mesh (an older file) only the stored summary is left.
  CArcCase old;
  old.SetResult(CArcCase::kPlainSearch, 1.08, 120.5);
  EXPECT_EQ(old.GetMinFs(false), 1.08);
  EXPECT_EQ(old.GetMaxPr(false), 120.5);
  EXPECT_EQ(old.GetMinFs(true), kNoValue);
  EXPECT_EQ(old.GetMaxPr(true), kNoValue);
}

}  // namespace
}  // namespace qv::engine::testing
