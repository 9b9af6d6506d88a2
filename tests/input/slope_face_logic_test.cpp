// The slope-face bar: faces and berms from the current terrain point, the
// typed start on an empty terrain, the crossing question and take-back.

#include <gtest/gtest.h>

#include "input/input_fixture.h"
#include "input/slope_face_logic.h"
#include "lib/shell/prompt_recorder.h"
#include "lib/sitemodel/case.h"

namespace {

using inputtest::AddShape;
using inputtest::Points;
using P = std::pair<double, double>;

// A site whose editable terrain takes points as the input window does:
// the editable point is overwritten when it lies inside the shape, else
// the point is appended; the editable point then follows the new point.
struct SlopeFixture {
  CConditionList site;
  CCase kase;
  qv::RecordingPrompts prompts;  // the crossing questions answered Yes unless told
  int redraws = 0;
  qv::SlopeFaceLogic logic{MakeHost()};

  SlopeFixture() { prompts.agree = true; }

  qv::SlopeFaceHost MakeHost() {
    qv::SlopeFaceHost h;
    h.site = [this] { return &site; };
    h.addPoint = [this](const CDPoint& p) {
      CShape* t = site.GetEditableShape(kKindTopograph);
      const int ep = site.GetEditablePointId();
      int index = ep;
      if (ep >= 0 && ep < t->GetSize()) t->SetAt(ep, p);
      else index = t->Add(p);
      site.SetEditablePointId(index + 1);
      logic.UpdateStartPoint();
    };
    h.deleteEditPoint = [this] {
      const int p = site.GetEditablePointId();
      if (p > 0) site.GetEditableShape(kKindTopograph)->RemoveAt(p - 1);
    };
    h.redrawIfAuto = [this] { ++redraws; };
    return h;
  }

  // The editable terrain with the points; the editable point at `point`
  // (-1: the append row).
  CShape* Terrain(const std::vector<CDPoint>& pts, int point = -1) {
    const int i = AddShape(site, kKindTopograph, "地形1", pts);
    site.SetEditable(kKindTopograph, i);
    site.SetEditablePointId(point < 0 ? static_cast<int>(pts.size()) : point);
    logic.UpdateStartPoint();
    return site.GetShape(kKindTopograph, i);
  }
  void Visible(int index) {
    kase.AdjustDatasize(&site);
    kase.SetVisible(true, kKindTopograph, index);
    logic.SetCase(&kase);
  }
};

TEST(SlopeFaceLogic, FacesAndBermsFromTheCurrentPoint) {
  struct Row {
    const char* what;
    bool face;
    double a, b;  // face: n, h; berm: width, fall %
    P start, end;
  } rows[] = {
      {"face 1:1.5 of height 5", true, 1.5, 5, {10, 20}, {17.5, 25}},
      {"negative height goes down to the left", true, 1.5, -4, {10, 20}, {4, 16}},
      {"berm 2 m at 5 %", false, 2, 5, {17.5, 25}, {19.5, 25.1}},
      {"berm to the left falls the same way", false, -2, 5, {17.5, 25}, {15.5, 25.1}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    SlopeFixture f;
    CShape* t = f.Terrain({CDPoint(0, 20), CDPoint(r.start.first, r.start.second)});
    ASSERT_FALSE(f.logic.StartFree());
    EXPECT_EQ(P(f.logic.startX, f.logic.startY), r.start);
    if (r.face) {
      f.logic.gradient = r.a;
      f.logic.height = r.b;
      EXPECT_TRUE(f.logic.AddSlopeFace());
    } else {
      f.logic.bermWidth = r.a;
      f.logic.bermFall = r.b;
      EXPECT_TRUE(f.logic.AddBerm());
    }
    ASSERT_EQ(t->GetSize(), 3);
    EXPECT_NEAR(t->Points()[2].x, r.end.first, 1e-9);
    EXPECT_NEAR(t->Points()[2].y, r.end.second, 1e-9);
    // The bar now starts from the new point.
    EXPECT_NEAR(f.logic.startX, r.end.first, 1e-9);
    EXPECT_GE(f.redraws, 1);
  }
}

TEST(SlopeFaceLogic, EmptyTerrainTakesTheTypedStartFirst) {
  SlopeFixture f;
  CShape* t = f.Terrain({});
  EXPECT_TRUE(f.logic.StartFree());
  EXPECT_FALSE(isvalids(f.logic.startX));
  f.logic.gradient = 1.0;
  f.logic.height = 2.0;
  EXPECT_FALSE(f.logic.AddSlopeFace()) << "no start typed yet";
  EXPECT_EQ(t->GetSize(), 0);
  f.logic.startX = 1.0;
  f.logic.startY = 2.0;
  EXPECT_TRUE(f.logic.AddSlopeFace());
  EXPECT_EQ(Points(t), (std::vector<P>{{1, 2}, {3, 4}}));
  EXPECT_FALSE(f.logic.StartFree());
}

TEST(SlopeFaceLogic, CrossingAsksOncePerTerrainAndYesEndsThere) {
  for (bool yes : {true, false}) {
    SCOPED_TRACE(yes ? "Yes" : "No");
    SlopeFixture f;
    AddShape(f.site, kKindTopograph, "現況", {CDPoint(0, 3), CDPoint(20, 3)});
    AddShape(f.site, kKindTopograph, "隠れ", {CDPoint(0, 2), CDPoint(20, 2)});
    CShape* t = f.Terrain({CDPoint(0, 0), CDPoint(10, 0)});
    f.Visible(0);
    f.Visible(2);  // the edited terrain itself: left at its start point
    f.prompts.fallback = yes ? qv::IDYES : qv::IDNO;
    f.logic.gradient = 1.0;
    f.logic.height = 5.0;
    f.logic.AddSlopeFace();
    ASSERT_EQ(f.prompts.Texts().size(), 1u) << "the hidden terrain is not tested";
    EXPECT_EQ(f.prompts.Texts()[0], "”現況”に到達しました。交点座標を採用しますか？");
    EXPECT_EQ(Points(t), (std::vector<P>{{0, 0}, {10, 0}, yes ? P{13, 3} : P{15, 5}}));
    EXPECT_EQ(f.site.GetEditablePointId(), 3);
  }
}

TEST(SlopeFaceLogic, CrossingInTheMiddleReplacesOnlyTheNewPoint) {
  SlopeFixture f;
  AddShape(f.site, kKindTopograph, "現況", {CDPoint(0, 3), CDPoint(20, 3)});
  // Editable point 2: the face starts at (10, 0) and overwrites point 2.
  CShape* t = f.Terrain({CDPoint(0, 0), CDPoint(10, 0), CDPoint(30, 0), CDPoint(40, 0)}, 2);
  f.Visible(0);
  f.logic.gradient = 1.0;
  f.logic.height = 5.0;
  f.logic.AddSlopeFace();
  EXPECT_EQ(Points(t), (std::vector<P>{{0, 0}, {10, 0}, {13, 3}, {40, 0}}));
  EXPECT_EQ(f.site.GetEditablePointId(), 3);
}

TEST(SlopeFaceLogic, TakeBackRemovesTheLastPointAndMovesTheStart) {
  SlopeFixture f;
  CShape* t = f.Terrain({CDPoint(0, 0), CDPoint(10, 0), CDPoint(12, 1)});
  f.logic.TakeBack();
  EXPECT_EQ(Points(t), (std::vector<P>{{0, 0}, {10, 0}}));
  EXPECT_EQ(f.site.GetEditablePointId(), 2);
  EXPECT_EQ(P(f.logic.startX, f.logic.startY), P(10, 0));
  // Another editable kind leaves the bar as it is.
  AddShape(f.site, kKindWaterLevel, "水位", {CDPoint(0, -1)});
  f.site.SetEditable(kKindWaterLevel, 0);
  f.logic.UpdateStartPoint();
  EXPECT_EQ(P(f.logic.startX, f.logic.startY), P(10, 0));
}

}  // namespace
