// A slip surface whose first section is an arc through three points: the
// arc covers the next section too, so the engine must slice on the arc the
// user sees there, not on the straight chord between the points.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "lib/base/cairo/cairo_dc.h"

#include "lib/engine/calc_driver.h"
#include "lib/engine/core/methods.h"
#include "lib/engine/site_binding.h"
#include "lib/engine/slice_list.h"
#include "lib/sitemodel/view_inf.h"
#include "site_fixture.h"

namespace qv::engine {
namespace {

using testing::CheckAndFs;
using testing::Site;

// Head arc through (50,20), (42,12), (22,6); then an arc leaving (22,6) in
// the direction of the chord (42,12)→(22,6), down to (8,10).
const Pt kPts[] = {{50, 20}, {42, 12}, {22, 6}, {8, 10}};

// coveredType and coveredStyle: what the arc's middle point still carries.
void SetThreePointSurface(Site& s, int firstType = kStrengthStratum, int coveredType = kStrengthStratum,
                          int coveredStyle = 0) {
  s.face->RemoveAll();
  s.face->SetOR(kNoValue, kNoValue, kNoValue);
  const int styles[] = {1, coveredStyle, 3, 0};
  const int types[] = {firstType, coveredType, firstType, firstType};
  for (int i = 0; i < 4; ++i)
    s.face->InsertPoint(i, CDPoint(kPts[i].x, kPts[i].y), styles[i], static_cast<std::uint16_t>(types[i]), 0);
}

// The same surface built by hand: the toe arc, then the head arc over 22–50.
SlipSurface HandBuilt(Circle* head) {
  const auto circle = CircleThrough3(kPts[0], kPts[1], kPts[2]);
  const auto toe = ArcTangentPoint(kPts[2], kPts[2] - kPts[1], kPts[3]);
  EXPECT_TRUE(circle && toe);
  *head = *circle;
  SlipSurface s;
  s.AddArc(ArcStart(*toe), ArcEnd(*toe), Circle{toe->c, toe->r}, ArcMid(*toe), kStrengthStratum, 0);
  s.AddArc(kPts[2], kPts[0], *circle, kPts[1], kStrengthStratum, 1);
  return s;
}

TEST(ThreePointArc, SlicesLieOnTheArcAndGiveTheHandBuiltFs) {
  Site s;
  SetThreePointSurface(s);
  auto in = TakeCaseInput(&s.list, &s.kase, 0.5);
  ASSERT_TRUE(in);
  EXPECT_FALSE(in->arcLineArc);  // two arcs meet at (22,6); no straight section
  Circle head;
  CaseInput byHand = *in;
  byHand.surface = HandBuilt(&head);
  auto bound = BuildCase(*in), expected = BuildCase(byHand);
  ASSERT_TRUE(bound && expected);

  SliceSet got, want;
  ASSERT_EQ(MakeSlices(bound->section, bound->surface, bound->slicing, got), SliceStatus::kOk);
  ASSERT_EQ(MakeSlices(expected->section, expected->surface, expected->slicing, want), SliceStatus::kOk);
  // Every base between the toe arc's end and the head lies on the head arc.
  const auto onHead = [&](double x) {
    return head.c.y - std::sqrt(head.r * head.r - (x - head.c.x) * (x - head.c.x));
  };
  for (const Slice& sl : got.slices) {
    if (sl.x0 < 22 - 1e-9) continue;
    EXPECT_NEAR(sl.yb0, onHead(sl.x0), 1e-6) << sl.x0;
    EXPECT_NEAR(sl.yb1, onHead(sl.x1), 1e-6) << sl.x1;
  }
  ASSERT_EQ(got.slices.size(), want.slices.size());

  for (Method m : {Method::kFellenius, Method::kModifiedFellenius, Method::kBishop, Method::kJanbu}) {
    for (State st : {State::kNormal, State::kSeismic}) {
      MethodParams p;
      p.method = m;
      p.kh = 0.15;
      const FsResult a = ComputeFs(got, p, st), b = ComputeFs(want, p, st);
      ASSERT_TRUE(isvalids(b.fs));
      EXPECT_NEAR(a.fs, b.fs, 1e-9) << static_cast<int>(m) << " seismic " << (st == State::kSeismic);
    }
  }
}

// y of the surface at x; kNoValue outside it.
double SurfaceY(const SlipSurface& surf, double x) {
  for (const SurfacePiece& p : surf.pieces)
    if (x >= p.x0 - 1e-9 && x <= p.x1 + 1e-9) return p.YAt(x);
  return kNoValue;
}

// The section view and the printed section pictures draw the surface the
// slices lie on, also when the arc's middle point still carries a style of
// its own: every drawn point is on the calculated surface and every slice
// base ends on the drawn one.
TEST(ThreePointArc, SectionPictureShowsTheSurfaceTheSlicesLieOn) {
  for (int stale = 0; stale <= 5; ++stale) {
    SCOPED_TRACE(stale);
    Site s;
    SetThreePointSurface(s, kStrengthStratum, kStrengthStratum, stale);
    auto bound = BindCase(&s.list, &s.kase, 0.5);
    ASSERT_TRUE(bound);
    SliceSet set;
    ASSERT_EQ(MakeSlices(bound->section, bound->surface, bound->slicing, set), SliceStatus::kOk);
    const std::vector<Pt> drawn = s.face->DrawPoints();
    ASSERT_GE(drawn.size(), 10u);
    // Arcs are drawn as chords of 2°: within 1 cm of the circle here.
    for (const Pt& p : drawn) EXPECT_NEAR(p.y, SurfaceY(bound->surface, p.x), 0.01) << p.x;
    for (const Slice& sl : set.slices)
      for (const Pt b : {Pt{sl.x0, sl.yb0}, Pt{sl.x1, sl.yb1}}) {
        const auto y = YAtX(drawn, b.x);
        ASSERT_TRUE(y) << b.x;
        EXPECT_NEAR(*y, b.y, 0.01) << b.x;
      }
  }
  // The picture itself, with the slices over it.
  Site s;
  SetThreePointSurface(s, kStrengthStratum, kStrengthStratum, 1);
  for (int kind : {kKindTopograph, kKindWaterLevel, kKindSlideFace}) s.kase.SetVisible(true, kind, 0);
  CSliceList sl;
  ASSERT_EQ(sl.CheckFsCalculatable(&s.list, &s.kase), 0);
  // Laid out as a printed picture: 0.1 mm units, y up.
  qv::PngPage png(11906, 6000, 100);
  png.Dc().SetMapMode(qv::MapMode::LoMetric);
  const qv::Rect area = png.Dc().DPtoLP(qv::Rect{0, 0, png.WidthPixels(), png.HeightPixels()}).Normalized();
  ViewInf vi;
  vi.SetExtents(0, 0, 70, 25);
  vi.m_bPrint = true;
  vi.m_szMargin = {100, 100};
  vi.m_szArea = area.Size();
  vi.m_ptRef = area.CenterPoint();
  vi.CalcScale();
  s.list.Draw(&png.Dc(), &vi, &s.kase);
  sl.Draw(&png.Dc(), &vi);
  EXPECT_TRUE(png.Save((std::filesystem::path(QV_BINARY_DIR) / "three-point-arc-section.png").string()));
}

// The section the arc covers takes no strength of its own: the check asks
// neither for the strength its point still names nor counts it as a
// back-analysed section, and the factor is the one of a surface whose
// middle point names the arc's own strength.
TEST(ThreePointArc, CoveredSectionsOwnStrengthIsNeitherAskedForNorUsed) {
  struct Row {
    const char* what;
    int first, covered;
    bool spec1Set, upperCSet;
    int code;  // of the check
  } rows[] = {
      {"covered: specified pair 1, unset", kStrengthStratum, kStrengthSpec1, false, true, 0},
      {"covered: specified pair 2, unset", kStrengthStratum, kStrengthSpec2, false, true, 0},
      {"covered: stratum values, a stratum without C", kStrengthSpec1, kStrengthStratum, true, false, 0},
      {"covered: back-analysed", kStrengthStratum, kStrengthBack, false, true, 0},
      // The arc's own strength is still asked for.
      {"first: specified pair 1, unset", kStrengthSpec1, kStrengthStratum, false, true, 7},
  };
  for (const Row& r : rows) {
    Site s;
    if (r.spec1Set) {
      s.list.m_dSpecC1 = 6;
      s.list.m_dSpecPhi1 = 22;
    }
    if (!r.upperCSet) s.upper->SetValue(CStratumProp::kC, kNoValue);
    SetThreePointSurface(s, r.first, r.covered);
    EXPECT_FALSE(s.kase.IsIncludeRev(&s.list)) << r.what;
    const auto [code, fs] = CheckAndFs(s);
    EXPECT_EQ(code, r.code) << r.what;
    if (code != 0) continue;
    SetThreePointSurface(s, r.first, r.first);
    const auto [refCode, refFs] = CheckAndFs(s);
    ASSERT_EQ(refCode, 0) << r.what;
    ASSERT_TRUE(isvalids(refFs)) << r.what;
    EXPECT_DOUBLE_EQ(fs, refFs) << r.what;
  }
}

}  // namespace
}  // namespace qv::engine
