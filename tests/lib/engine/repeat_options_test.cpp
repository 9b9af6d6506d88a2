// The search options of a centre grid: perimeter tracing follows the least
// Fs out of a range that misses the critical centre, the half-pitch mesh
// never raises the least Fs, and a range keeps its file bytes without them.
#include <gtest/gtest.h>

#include <cmath>

#include "lib/base/archive.h"
#include "lib/engine/repeat/rep_mesh.h"
#include "repeat_fixture.h"

namespace qv::engine::testing {
namespace {

struct Least {
  double fs, x, y;
};
Least LeastOf(CRepMesh* mesh) {
  EXPECT_NE(mesh, nullptr);
  if (!mesh || !mesh->GetMinFs()) return {qv::kNoValue, 0, 0};
  const CRepMeshPoint& p = *mesh->GetMinFs();
  return {p.m_dFs, p.m_dX, p.m_dY};
}

// Centres 2 m apart everywhere, so the small range's moves land on nodes
// of the large grid.
constexpr ArcSearch::Range kLarge{20, 60, 21, 36, 80, 23, 12, 36, 13};
constexpr ArcSearch::Range kSmall{40, 48, 5, 52, 60, 5, 12, 36, 13};  // up and right of the critical centre

TEST(RepeatOptions, TracingFindsTheLargeGridsLeastFsWithoutItTheLeastStaysOnTheBoundary) {
  HomogeneousRepeatSite large;
  large.SetRange(large.kase, large.list, kLarge);
  const Least whole = LeastOf(large.Run());
  // The critical centre lies inside the large grid and outside the small one.
  ASSERT_LT(whole.x, 40);
  ASSERT_LT(whole.y, 52);

  HomogeneousRepeatSite plain;
  plain.SetRange(plain.kase, plain.list, kSmall);
  const Least stuck = LeastOf(plain.Run());
  EXPECT_TRUE(stuck.x == 40 || stuck.y == 52) << stuck.x << ", " << stuck.y;
  EXPECT_GT(stuck.fs, whole.fs + 0.01);

  for (int count : {-1, 100}) {
    HomogeneousRepeatSite traced;
    traced.SetRange(traced.kase, traced.list, kSmall);
    traced.set->m_nTraceCount = count;
    CRepMesh* mesh = traced.Run();
    const Least found = LeastOf(mesh);
    EXPECT_NEAR(found.fs, whole.fs, 1e-9) << count;
    EXPECT_LE(std::abs(found.x - whole.x), 2.0);
    EXPECT_LE(std::abs(found.y - whole.y), 2.0);
    // The mesh is the moved grid, its least-Fs centre inside it.
    EXPECT_EQ(mesh->m_nCols, 5);
    EXPECT_EQ(mesh->m_nRows, 5);
    EXPECT_GT(found.x, mesh->m_nodeX.front());
    EXPECT_LT(found.x, mesh->m_nodeX[4]);
    // The settings themselves do not move.
    EXPECT_EQ(traced.set->m_dX1, kSmall.x1);
  }

  // A limited count stops after that many moves: one move of two pitches.
  HomogeneousRepeatSite once;
  once.SetRange(once.kase, once.list, kSmall);
  once.set->m_nTraceCount = 1;
  const Least one = LeastOf(once.Run());
  EXPECT_LE(one.fs, stuck.fs);
  EXPECT_GE(one.fs, whole.fs);
  EXPECT_GE(one.x, 40 - 2 * 2.0);
}

TEST(RepeatOptions, HalfPitchMeshNeverRaisesTheLeastFsAndAddsItsCentresAfterTheGrid) {
  for (const ArcSearch::Range& g : {kSmall, ArcSearch::Range{26, 40, 8, 44, 58, 8, 12, 36, 13},
                                    ArcSearch::Range{30, 50, 3, 50, 50, 1, 15, 30, 4}}) {
    HomogeneousRepeatSite coarse, fine;
    coarse.SetRange(coarse.kase, coarse.list, g);
    fine.SetRange(fine.kase, fine.list, g);
    fine.set->m_nHalfPitch = 1;
    const Least a = LeastOf(coarse.Run());
    CRepMesh* mesh = fine.Run();
    const Least b = LeastOf(mesh);
    EXPECT_LE(b.fs, a.fs);
    const int extra = g.ny == 1 ? 2 : 8;
    ASSERT_EQ(mesh->m_nodeX.size(), static_cast<std::size_t>(g.nx * g.ny + extra));
    EXPECT_EQ(mesh->GetSize(), (g.nx * g.ny + extra) * g.n);
    EXPECT_EQ(mesh->m_nCols * mesh->m_nRows, g.nx * g.ny);
    for (int i = 0; i < mesh->GetSize(); ++i) EXPECT_EQ(mesh->GetAt(i)->m_nSerial, i);
    // The added centres lie half a pitch from the coarse least-Fs centre.
    const double px = (g.x2 - g.x1) / (g.nx - 1);
    EXPECT_NEAR(mesh->m_nodeX.back(), a.x + px / 2, 1e-9);

    // The mesh with its added centres reads back.
    const auto bytes = StoredBytes(*mesh);
    CRepMesh back;
    CArchive in(CArchive::Mode::Load, bytes);
    back.Serialize(in);
    EXPECT_EQ(back.m_nodeX, mesh->m_nodeX);
    EXPECT_EQ(back.GetSize(), mesh->GetSize());
  }
}

TEST(RepeatOptions, ARangeWithoutOptionsKeepsItsBytesOneWithThemRoundTrips) {
  CArcSetRadius s(1);
  s.SetName("範囲");
  s.m_dX1 = 1, s.m_dY1 = 2, s.m_dX2 = 3, s.m_dY2 = 4, s.m_dFrom = 5, s.m_dTo = 6;
  const auto plain = StoredBytes(s);
  CArcSetRadius back;
  back.m_nHalfPitch = 1, back.m_nTraceCount = 5;
  CArchive in(CArchive::Mode::Load, plain);
  back.Serialize(in);
  EXPECT_EQ(back.m_nWay, 1);
  EXPECT_EQ(back.m_nHalfPitch, 0);
  EXPECT_EQ(back.m_nTraceCount, 0);

  for (auto [half, trace] : {std::pair{1, 0}, std::pair{0, -1}, std::pair{1, 7}}) {
    s.m_nHalfPitch = half, s.m_nTraceCount = trace;
    const auto bytes = StoredBytes(s);
    EXPECT_EQ(bytes.size(), plain.size() + 8);
    CArcSetRadius t;
    CArchive ar(CArchive::Mode::Load, bytes);
    t.Serialize(ar);
    EXPECT_TRUE(ar.AtEnd());
    EXPECT_TRUE(t == s);
  }
  // A count below -1 is a corrupt file.
  s.m_nHalfPitch = 0, s.m_nTraceCount = -2;
  const auto bad = StoredBytes(s);
  CArcSetRadius u;
  CArchive ar(CArchive::Mode::Load, bad);
  EXPECT_THROW(u.Serialize(ar), qv::ArchiveError);
  EXPECT_EQ(u.m_nTraceCount, 0);
}

}  // namespace
}  // namespace qv::engine::testing
