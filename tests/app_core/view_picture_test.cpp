// The section handed to the section-picture window and its settings.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "app/core/picture_settings.h"
#include "app/core/view_picture.h"
#include "lib/engine/arc_case.h"
#include "lib/engine/core/slicer.h"
#include "lib/engine/repeat/rep_mesh_point.h"
#include "lib/engine/slide_draw_obj.h"
#include "lib/picture/picture.h"
#include "view_sample.h"

namespace {

using qv::picture::ObjectKind;
using qv::picture::Objects;

class SectionPicture : public ::testing::Test {
 protected:
  void SetUp() override { qv::picture::ResetPictureLibrary(); }
  void TearDown() override { qv::picture::ResetPictureLibrary(); }
};

std::size_t CountKind(ObjectKind k) {
  std::size_t n = 0;
  for (const auto& o : Objects()) n += o.kind == k;
  return n;
}

// A case of the sample site with its first terrain active and shown.
void UseFirstTerrain(CCase& kase, const CConditionList& list) {
  kase.Init(&list);
  kase.SetActive(kKindTopograph, 0, true);
  kase.SetVisible(true, kKindTopograph, 0);
}

TEST_F(SectionPicture, StrataLinesAndAreaOfACase) {
  auto site = viewtest::LoadSample();
  ASSERT_TRUE(site);
  const CConditionList& list = *site->list;
  CCase kase;
  UseFirstTerrain(kase, list);
  kase.SetVisible(true, kKindWaterLevel, 0);
  kase.SetVisible(true, kKindSlideFace, 0);
  qv::BuildSectionPicture(list, kase);
  EXPECT_EQ(qv::picture::Title(), "イメージ ウィンドウ");
  const auto& objs = Objects();
  // Three strata first, filled with their colours and outlined in white.
  ASSERT_GE(objs.size(), 5u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(objs[i].kind, ObjectKind::FillPolygon);
    EXPECT_EQ(objs[i].colour, qv::Rgb(255, 255, 255));
  }
  EXPECT_NE(objs[0].fill, objs[2].fill);
  // Then the terrain (white, 3), the water level (blue, 1, dash-dot) and the
  // slip surface in red.
  EXPECT_EQ(objs[3].kind, ObjectKind::Line);
  EXPECT_EQ(objs[3].width, 3);
  EXPECT_EQ(objs[3].points.size(), static_cast<std::size_t>(list.GetShape(kKindTopograph, 0)->GetSize()));
  EXPECT_EQ(objs[4].colour, qv::Rgb(0, 80, 255));
  EXPECT_EQ(objs[4].style, 3);
  for (std::size_t i = 5; i < objs.size(); ++i) EXPECT_EQ(objs[i].colour, qv::Rgb(255, 0, 0));
  EXPECT_TRUE(qv::picture::PictureArea().set);
  EXPECT_EQ(qv::picture::PictureArea().right, list.GetShape(kKindTopograph, 0)->Right().x);

  // Without an active terrain: no strata, and no area when no terrain shows.
  CCase bare;
  bare.Init(&list);
  bare.SetVisible(true, kKindWaterLevel, 0);
  qv::BuildSectionPicture(list, bare);
  EXPECT_EQ(CountKind(ObjectKind::FillPolygon), 0u);
  EXPECT_EQ(Objects().size(), 1u);
  EXPECT_FALSE(qv::picture::PictureArea().set);
}

TEST_F(SectionPicture, RepeatedArcCaseAddsItsShownArcs) {
  auto site = viewtest::LoadSample();
  ASSERT_TRUE(site);
  const CConditionList& list = *site->list;
  CCase kase;
  UseFirstTerrain(kase, list);
  ASSERT_EQ(kase.IsRepeatCaseSetting(), 1);
  qv::BuildSectionPicture(list, kase);
  const std::size_t without = Objects().size();

  // One shown arc with a result, one hidden, one shown without a result.
  CRepMeshPoint shown, hidden, invalid;
  for (CRepMeshPoint* p : {&shown, &hidden}) {
    p->m_nStatus = kRepArcOk;
    p->m_dX = 30, p->m_dY = 45, p->m_dR = 30;
    p->m_dXL = 14, p->m_dYL = 30, p->m_dXR = 50, p->m_dYR = 15;
  }
  shown.m_nShow = 1;
  invalid.m_nShow = 1;
  CArcCase arc;
  arc.m_results = {&shown, nullptr, &hidden, &invalid};
  qv::BuildSectionPicture(list, kase, &arc);
  ASSERT_GT(Objects().size(), without);
  for (std::size_t i = without; i < Objects().size(); ++i) EXPECT_EQ(Objects()[i].colour, qv::Rgb(255, 0, 0));
  EXPECT_EQ(CountKind(ObjectKind::Arc), 1u);

  // A case with a specified slip surface shows no results.
  kase.SetActive(kKindSlideFace, 0, true);
  qv::BuildSectionPicture(list, kase, &arc);
  EXPECT_EQ(CountKind(ObjectKind::Arc), 0u);
}

TEST_F(SectionPicture, SlipSurfaceRunsShareTheirJoiningPoints) {
  using namespace qv::engine;
  // Straight only: every point in the one line opened first.
  {
    SlipSurface s = SlipSurface::MakePolyline({{0, 10}, {5, 5}, {10, 4}, {15, 10}});
    SliceSet ends;
    ends.xL = 0;
    ends.xR = 15;
    ends.slices.resize(1);
    qv::AddSlideObjectToPicture(CSlideDrawObj(s, ends));
    ASSERT_EQ(Objects().size(), 1u);
    EXPECT_EQ(Objects()[0].points.size(), 4u);
  }
  qv::picture::ResetPictureLibrary();
  // Line, arc, line: three runs; each joining point ends one and starts the next.
  {
    SlipSurface s;
    s.AddSegment({0, 10}, {4, 6}, 0, 0);
    const qv::Circle c{{8, 10}, std::hypot(4.0, 4.0)};
    s.AddArc({4, 6}, {12, 6}, c, {8, 10 - c.r}, 0, 1);
    s.AddSegment({12, 6}, {16, 10}, 0, 2);
    SliceSet ends;
    ends.xL = 0;
    ends.xR = 16;
    ends.slices.resize(1);
    qv::AddSlideObjectToPicture(CSlideDrawObj(s, ends));
    const auto& o = Objects();
    ASSERT_EQ(o.size(), 3u);
    EXPECT_EQ(o[0].kind, ObjectKind::Line);
    EXPECT_EQ(o[1].kind, ObjectKind::Arc);
    EXPECT_EQ(o[2].kind, ObjectKind::Line);
    EXPECT_EQ(o[0].points.back().x, 4);
    EXPECT_EQ(o[1].points.front().x, 4);
    EXPECT_EQ(o[1].points.back().x, 12);
    EXPECT_EQ(o[2].points.front().x, 12);
    EXPECT_EQ(o[2].points.back().x, 16);
    EXPECT_NEAR(o[1].r, c.r, 1e-9);
    // The arc's outline runs under its centre from one end to the other.
    const auto outline = qv::picture::Outline(o[1]);
    EXPECT_NEAR(outline.front().x, 4, 1e-9);
    EXPECT_NEAR(outline.back().x, 12, 1e-9);
    EXPECT_LT(outline[outline.size() / 2].y, 6);
  }
}

TEST_F(SectionPicture, SettingsTravelToTheWindowAndBackWhenItCloses) {
  qv::PictureSettings s;
  s.SetPath("/tmp/断面.png");
  s.param16a = 3;
  s.param16b = 4;
  s.param32a = -5;
  s.param32b = 600;
  s.paramDouble = 1.25;
  s.cornerX = {1, 2, 3, 4};
  s.cornerY = {5, 6, 7, 8};
  qv::PushPictureSettings(s);
  qv::PictureSettings back;
  qv::PullPictureSettings(back);
  EXPECT_EQ(back, s);

  // Closing the window reads them into the settings in force and empties it.
  const qv::PictureSettings saved = thePictureSettings;
  Z_EREDIDORODE_CreateLine(1, 0, qv::kBlack);
  Z_EREDIDORODE_AddPoint(0, 0);
  Z_EREDIDORODE_Commit();
  Z_EREDIDORODE_ShowPictWindow(nullptr, qv::OnPictureWindowClosed);
  EXPECT_TRUE(qv::picture::IsWindowOpen());
  qv::picture::NotifyPictureWindowClosed();
  EXPECT_FALSE(qv::picture::IsWindowOpen());
  EXPECT_TRUE(Objects().empty());
  EXPECT_EQ(thePictureSettings, s);
  thePictureSettings = saved;
}

// The window's region: zoom about a point keeps that point where it was,
// a drag moves the picture with the pointer, "全体表示" goes back to the
// whole, and the region the window showed comes back from the settings
// (as a data file carries them) at the same size.  A stored region that
// is no rectangle or lies off the section shows the whole.
TEST_F(SectionPicture, RegionZoomsMovesAndComesBackFromTheSettings) {
  using namespace qv::picture;
  Z_EREDIDORODE_SetArea(0, 0, 100, 50);
  Z_EREDIDORODE_CreateLine(1, 0, qv::kBlack);
  Z_EREDIDORODE_AddPoint(0, 0);
  Z_EREDIDORODE_AddPoint(100, 50);
  Z_EREDIDORODE_Commit();
  const qv::Rect rect{0, 0, 640, 400};
  EXPECT_FALSE(HasShownRegion());
  EXPECT_DOUBLE_EQ(Magnification(rect), 1.0);
  // The model point under the pointer: the visible area spans the
  // rectangle inside its 20-pixel margins.
  auto under = [&](qv::Point p) {
    const Area v = VisibleArea(rect);
    const double s = (rect.Width() - 40.0) / (v.right - v.left);
    return qv::Pt{v.left + (p.x - 20) / s, v.top - (p.y - 20) / s};
  };
  const qv::Point at{200, 150};
  const qv::Pt before = under(at);
  ZoomAt(2.0, at, rect);
  EXPECT_TRUE(HasShownRegion());
  EXPECT_NEAR(Magnification(rect), 2.0, 1e-9);
  const qv::Pt after = under(at);
  EXPECT_NEAR(after.x, before.x, 1e-9);
  EXPECT_NEAR(after.y, before.y, 1e-9);
  // A drag 60 px right and 30 px down moves the region the other way.
  const Area zoomed = VisibleArea(rect);
  const double s = (rect.Width() - 40.0) / (zoomed.right - zoomed.left);
  Pan(60, 30, rect);
  const Area moved = VisibleArea(rect);
  EXPECT_NEAR(moved.left, zoomed.left - 60 / s, 1e-9);
  EXPECT_NEAR(moved.bottom, zoomed.bottom + 30 / s, 1e-9);
  // Zoom stays within 1/4 and 1000 of the whole.
  ZoomAt(1e-6, at, rect);
  EXPECT_NEAR(Magnification(rect), 0.25, 1e-9);
  ZoomAt(1e9, at, rect);
  EXPECT_NEAR(Magnification(rect), 1000, 1e-6);
  ZoomAt(1.0 / 500, at, rect);

  // Closing keeps the region, size and magnification; a new window (the
  // settings pushed again after a reopened file) shows the same region.
  const Area shown = VisibleArea(rect);
  KeepWindowState(rect);
  qv::PictureSettings kept;
  qv::PullPictureSettings(kept);
  EXPECT_EQ(kept.param16a, 1);
  EXPECT_EQ(kept.param32a, 640);
  EXPECT_EQ(kept.param32b, 400);
  EXPECT_NEAR(kept.paramDouble, 2.0, 1e-9);
  EXPECT_DOUBLE_EQ(kept.cornerX[0], shown.left);
  EXPECT_DOUBLE_EQ(kept.cornerY[2], shown.top);
  FitWhole();
  EXPECT_FALSE(HasShownRegion());
  qv::PushPictureSettings(kept);
  EXPECT_EQ(StoredPictureSize(), (qv::Size{640, 400}));
  const Area again = VisibleArea(rect);
  EXPECT_NEAR(again.left, shown.left, 1e-9);
  EXPECT_NEAR(again.right, shown.right, 1e-9);
  EXPECT_NEAR(again.bottom, shown.bottom, 1e-9);
  EXPECT_NEAR(again.top, shown.top, 1e-9);

  // Regions that show the whole section instead.
  struct Bad {
    const char* what;
    std::array<double, 4> x, y;
    std::uint16_t flag;
  };
  const Bad bad[] = {
      {"flag 0", {10, 20, 20, 10}, {10, 10, 20, 20}, 0},
      {"off the section", {500, 600, 600, 500}, {10, 10, 20, 20}, 1},
      {"no rectangle", {10, 20, 25, 10}, {10, 10, 20, 20}, 1},
      {"empty", {10, 10, 10, 10}, {10, 10, 20, 20}, 1},
      {"all zero (an older file)", {0, 0, 0, 0}, {0, 0, 0, 0}, 1},
  };
  for (const Bad& b : bad) {
    qv::PictureSettings p;
    p.param16a = b.flag;
    p.cornerX = b.x;
    p.cornerY = b.y;
    qv::PushPictureSettings(p);
    EXPECT_FALSE(HasShownRegion()) << b.what;
    EXPECT_DOUBLE_EQ(Magnification(rect), 1.0) << b.what;
  }
}

}  // namespace
