// The slices of the arc a repeated-arc dialog has chosen for its case: only
// a slice list told so takes a repeated-arc case, and the strata marked for
// back-analysis need no strength of their own.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "lib/base/geometry.h"
#include "lib/engine/slice_list.h"
#include "repeat_fixture.h"

namespace {

TEST(RepeatArcSlices, WhichCasesAreSliced) {
  struct Row {
    bool told, faceSet, upperWithoutStrength;
    std::vector<int> marks;
    int code;
  };
  const Row rows[] = {
      {false, true, false, {}, 1},  // the specified-slip commands keep passing over repeated cases
      {true, false, false, {}, 1},  // no arc chosen
      {true, true, false, {}, 0},
      {true, true, true, {}, 6},      // an unmarked stratum still needs its c and φ
      {true, true, true, {1, 0}, 0},  // the marked one does not
      {true, true, true, {0, 1}, 6},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.told << r.faceSet << r.upperWithoutStrength << r.marks.size());
    qv::engine::testing::RepeatSite s;
    if (r.upperWithoutStrength) s.upper->SetValue(CStratumProp::kC, qv::kNoValue);
    if (r.faceSet) {
      CRepMeshPoint p;
      p.m_dX = 30, p.m_dY = 32, p.m_dR = 26, p.m_nStatus = kRepArcOk;
      p.m_dXL = 30 + 26 * std::cos(200 * qv::kPi / 180), p.m_dYL = 32 + 26 * std::sin(200 * qv::kPi / 180);
      p.m_dXR = 30 + 26 * std::cos(300 * qv::kPi / 180), p.m_dYR = 32 + 26 * std::sin(300 * qv::kPi / 180);
      s.kase.SetRepSlideFace(p.TransSpSlide().get());
    }
    CSliceList slices;
    if (r.told) slices.SetRepeatArc(r.marks);
    EXPECT_EQ(slices.SetSliceArray(&s.list, &s.kase), r.code);
    EXPECT_EQ(slices.GetSize() > 0, r.code == 0);
  }
}

TEST(RepeatArcSlices, MarkedStratumTakesTheBackAnalysedStrength) {
  qv::engine::testing::RepeatSite s;
  s.kase.m_dStrengthC = 3.5;
  s.kase.m_dStrengthPhi = 21;
  s.kase.SetRepSlideFace(s.face);  // the fixture's circle through both strata
  for (const std::vector<int>& marks : {std::vector<int>{1, 0}, std::vector<int>{0, 1}}) {
    CSliceList slices;
    slices.SetRepeatArc(marks);
    ASSERT_EQ(slices.SetSliceArray(&s.list, &s.kase), 0);
    int back = 0;
    for (const auto& sl : slices.Core().slices) {
      const bool marked = marks[sl.material == 0 ? 0 : 1] != 0;
      EXPECT_EQ(sl.IsBackAnalysed(), marked);
      EXPECT_EQ(sl.c, marked ? 3.5 : (sl.material == 0 ? 8.0 : 15.0));
      back += sl.IsBackAnalysed();
    }
    EXPECT_GT(back, 0);
  }
}

}  // namespace
