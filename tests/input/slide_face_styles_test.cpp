// The single arc, the three-point replacement and the slip-surface grid's
// style and strength buttons.
#include <gtest/gtest.h>

#include <cmath>

#include "input/grid_coord.h"
#include "input/slide_face_styles.h"
#include "input_fixture.h"
#include "lib/shell/prompt_recorder.h"
#include "lib/sitemodel/unit_filter.h"

namespace {

using inputtest::AddShape;

// In the expected points, a default-constructed CDPoint marks one that only has to lie on the
// circle, because its exact place isn't stated.
struct ArcCase {
  const char* what;
  std::vector<CDPoint> terrain;
  double x, y, r;
  std::vector<CDPoint> expect;  // empty: refused
  int arcPoint;                 // index of the style-1 point
};

TEST(SingleArc, PointSetsAndRefusals) {
  // Half the chord where the circle meets the ground: with the centre at y 20, radius 15 and
  // ground at y 10 it is 11.18, so the ends lie at x 38.82 and 61.18. The terrain that stops at x
  // 40 has nothing to meet at 61.18 and is refused.
  const double dx = std::sqrt(125.0);   // 15² - 10²
  // Here the centre is at y 10 and the ground on the right at y 5, giving 14.14 and a right end at
  // x 64.14. On the left the ground is at y 30, above the centre, so the surface drops straight
  // from (35, 30) to the circle's side at (35, 10), and the arc starts at point 1.
  const double dx2 = std::sqrt(200.0);  // 15² - 5²
  const ArcCase cases[] = {
      {"crosses twice", {{0, 10}, {100, 10}}, 50, 20, 15, {{50 - dx, 10}, {50, 5}, {50 + dx, 10}}, 0},
      {"left part below the terrain",
       {{0, 30}, {40, 30}, {60, 5}, {100, 5}},
       50,
       10,
       15,
       {{35, 30}, {35, 10}, {}, {50 + dx2, 5}},
       1},
      {"both ends below the terrain",
       {{0, 40}, {100, 40}},
       50,
       20,
       10,
       {{40, 40}, {40, 20}, {50, 10}, {60, 20}, {60, 40}},
       1},
      {"misses on a side without terrain", {{0, 10}, {40, 10}}, 50, 20, 15, {}, 0},
      {"wholly above the terrain", {{0, 0}, {100, 0}}, 50, 50, 10, {}, 0},
  };
  for (const ArcCase& c : cases) {
    SCOPED_TRACE(c.what);
    CSpTopograph terrain;
    for (const CDPoint& p : c.terrain) terrain.Add(p);
    auto face = qv::BuildSingleArc(&terrain, c.x, c.y, c.r);
    if (c.expect.empty()) {
      EXPECT_EQ(face, nullptr);
      continue;
    }
    // The size and null checks must stop the case, as the loop below dereferences the surface and
    // indexes the expected points.
    ASSERT_NE(face, nullptr);
    ASSERT_EQ(face->GetSize(), static_cast<int>(c.expect.size()));
    for (int i = 0; i < face->GetSize(); ++i) {
      const CDPoint& p = *face->GetAt(i);
      // On the circle or the stated point.
      if (c.expect[i].IsValidPoint()) {
        EXPECT_NEAR(p.x, c.expect[i].x, 1e-6) << i;
        EXPECT_NEAR(p.y, c.expect[i].y, 1e-6) << i;
      } else {
        EXPECT_NEAR(std::hypot(p.x - c.x, p.y - c.y), c.r, 1e-6) << i;
      }
      // Only the arc's first point carries style 1; its middle and end points keep 0 although the
      // arc runs through them.
      EXPECT_EQ(face->GetStyle(i), i == c.arcPoint ? 1 : 0) << i;
    }
    double x, y, r;
    face->GetOR(&x, &y, &r);
    // Compared exactly: the centre and radius are kept as entered, not recomputed from the points.
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
    EXPECT_EQ(r, c.r);
  }
}

TEST(ArcTypeLogic, SingleArcRefusalsAndStyleClearsTheArc) {
  CSpTopograph terrain;
  terrain.Add({0, 10});
  terrain.Add({100, 10});
  CSpSlideFace face;
  face.Add({0, 10});
  face.Add({10, 0});
  face.SetOR(50, 20, 15);
  qv::ArcTypeLogic noTerrain(&face, nullptr);
  // The missing terrain is reported even though these same numbers are accepted when there is one.
  EXPECT_EQ(noTerrain.CheckSingleArc(50, 20, 15), "地形がないため、すべり面を作成できません。");
  qv::ArcTypeLogic dlg(&face, &terrain);
  EXPECT_EQ(dlg.CheckSingleArc(50, qv::kNoValue, 15), "項目を入力してください。");
  // This circle reaches down only to y 45, far above the ground at y 10, so no arc can be cut.
  EXPECT_EQ(dlg.CheckSingleArc(50, 50, 5), "すべり面が作成できません。\n入力値を確認してください。");
  EXPECT_EQ(dlg.CheckSingleArc(50, 20, 15), std::nullopt);
  // The initial radius comes from the arc stored on the surface with SetOR.
  EXPECT_EQ(dlg.InitR(), 15.0);
  // Choosing a style button gives up the single arc, so the dialog no longer has values to start
  // from.
  dlg.ChooseStyleButton();
  EXPECT_EQ(dlg.InitX(), std::nullopt);
  EXPECT_EQ(dlg.InitR(), std::nullopt);
}

TEST(ArcTypeLogic, ReplaceByThreePointsOfferedOnlyForTangentStyles) {
  CSpSlideFace face;
  for (CDPoint p : {CDPoint(0, 20), CDPoint(10, 10), CDPoint(20, 10)}) face.Add(p);
  qv::ArcTypeLogic dlg(&face, nullptr);
  // The style alone doesn't decide: style 2 is offered at point 0 but not at point 2, the last
  // one, where no section begins. Style 9 behaves as 5 and is therefore offered.
  struct {
    int style, point;
    bool offered;
  } rows[] = {{0, 0, false}, {1, 0, false}, {2, 0, true}, {5, 1, true}, {2, 2, false}, {9, 0, true}};
  for (auto r : rows) {
    dlg.SetStyle(r.style, r.point);
    EXPECT_EQ(dlg.CanReplaceByThree(), r.offered) << r.style << " " << r.point;
  }
  EXPECT_EQ(dlg.Style(), 5);  // out of range kept as 5
}

TEST(ArcTypeLogic, ReplaceByThreePoints) {
  // The unit filter is shared between tests, and both the text and the rounded coordinates below
  // depend on its settings.
  CUnitFilter::ResetDefaults();
  CSpSlideFace face;
  for (CDPoint p : {CDPoint(0, 20), CDPoint(10, 10), CDPoint(20, 10)}) face.Add(p);
  face.SetStyle(0, 2);
  face.SetStrengthType(0, 4);
  // Any valid centre and radius will do; the test checks later that the replacement clears them.
  face.SetOR(1, 2, 3);
  qv::ArcTypeLogic dlg(&face, nullptr);
  dlg.SetStyle(2, 0);
  std::string err;
  const auto text = dlg.ThreePointText(&err);
  ASSERT_TRUE(text);
  // Only the start of the text is compared, up to the x of the computed middle point.
  EXPECT_EQ(text->rfind("現在の円弧区間を３点に置換します。\n\n 1. x=0.000 y=20.000 \n 2. x=", 0), 0u);
  ASSERT_TRUE(dlg.ApplyThreePoints());
  // The replacement inserts one point, the middle of the arc, so three points become four and the
  // old second point moves to index 2.
  ASSERT_EQ(face.GetSize(), 4);
  EXPECT_EQ(face.GetStyle(0), 1);
  EXPECT_EQ(face.GetStyle(1), 0);
  // The inserted point takes over the strength of the section it splits, so both halves keep type
  // 4.
  EXPECT_EQ(face.GetStrengthType(1), 4);
  // The arc is centred at (10, 20) with radius 10: its middle at 45° below-left.
  const CDPoint& m = *face.GetAt(1);
  // 10 - 7.071 = 2.929 for x and 20 - 7.071 = 12.929 for y. The tolerance leaves room for the
  // rounding to the unit's digits, which the check on RoundUnit confirms.
  EXPECT_NEAR(m.x, 10 - 10 * std::cos(qv::kPi / 4), 1e-3);
  EXPECT_NEAR(m.y, 20 - 10 * std::sin(qv::kPi / 4), 1e-3);
  EXPECT_EQ(m.x, CUnitFilter::RoundUnit(m.x, 33));
  EXPECT_EQ(*face.GetAt(2), CDPoint(10, 10));
  double x, y, r;
  face.GetOR(&x, &y, &r);
  EXPECT_FALSE(isvalids(r));
  // A straight section has no arc to replace.
  dlg.SetStyle(0, 2);
  EXPECT_FALSE(dlg.ThreePointText(&err));
  EXPECT_EQ(err, "この区間を３点に置換できませんでした。");
}

// The slip-surface page's grid with the buttons answered by scripted dialogs.
class SlideButtons : public ::testing::Test {
 protected:
  void SetUp() override {
    AddShape(site, 0, "地形1", {{0, 10}, {100, 10}});
    AddShape(site, 3, "すべり1", {{0, 20}, {10, 10}, {20, 10}, {30, 20}});
    AddShape(site, 3, "すべり2", {{0, 10}});
    site.SetEditable(0, 0);
    site.SetEditable(3, 0);
    grid.ReloadGrid(0);
    // Records the style and zero-based point the dialog was opened with and returns the current
    // answer, so a test can change the answer between clicks.
    buttons.arcDialog = [this](CSpSlideFace*, const CShape*, int style, int point) {
      offered.emplace_back(style, point);
      return answer;
    };
    prompts.fallback = qv::IDOK;
    buttons.strengthDialog = [this](CConditionList*) { return strength; };
    buttons.Attach();
  }
  // Looked up on every call, because the single-arc choice replaces the surface and a pointer kept
  // from before would be stale.
  CSpSlideFace* Face() { return dynamic_cast<CSpSlideFace*>(site.GetEditableShape(3)); }
  std::string Cell(int row) { return grid.Core().Model().Text(3, row); }
  bool Locked(int row) { return grid.Core().Model().LockedAt(3, row); }

  // The host, grid and buttons hold on to the members above them, so this order has to stay.
  CConditionList site;
  inputtest::Recorder rec;
  qv::InputHost host = inputtest::MakeHost(&site, rec);
  qv::SheetCore core{4, 10};
  qv::CoordGrid grid{core, host, 3, 4, "すべり面名"};
  qv::SlideFaceButtons buttons{grid, host};
  qv::SlideFaceButtons::ArcDialogResult answer;
  std::optional<qv::StrengthChoice> strength;
  std::vector<std::pair<int, int>> offered;
  qv::RecordingPrompts prompts;
};

TEST_F(SlideButtons, StyleChoicesLockTheBoundNeighbours) {
  // The rows run one after another on the same surface, so each also checks that the previous
  // choice's locks are released. A tangent at the end binds row 3, one at the start binds row 1,
  // and style 4 binds both.
  struct {
    int id, row, style;
    std::vector<std::pair<int, bool>> locked;
  } rows[] = {
      {qv::kArcBtnPointTangent, 2, 2, {{1, false}, {3, true}}},
      {qv::kArcBtnTangentPoint, 2, 3, {{1, true}, {3, false}}},
      {qv::kArcBtnTangentEnd, 2, 4, {{1, true}, {3, true}}},
      {qv::kArcBtnStraight, 2, 0, {{1, false}, {3, false}}},  // unbinds row 1 again
  };
  for (auto& r : rows) {
    answer.id = r.id;
    grid.Core().UserClick(3, r.row);
    EXPECT_EQ(Face()->GetStyle(r.row - 1), r.style) << r.id;
    EXPECT_EQ(Cell(r.row), r.style == 0 ? "直線" : "円弧");
    for (auto [row, lock] : r.locked) EXPECT_EQ(Locked(row), lock) << r.id << " row " << row;
  }
  // Each of the four choices counts as one change and asks for one redraw.
  EXPECT_EQ(rec.modified, 4);
  EXPECT_EQ(rec.redraws, 4);
  ASSERT_FALSE(offered.empty());
  // The click in row 2 opens the dialog for point 1, which still has style 0.
  EXPECT_EQ(offered[0], std::make_pair(0, 1));
}

TEST_F(SlideButtons, CancelChangesNothing) {
  answer.id = qv::kDlgCancel;
  grid.Core().UserClick(3, 2);
  EXPECT_EQ(Face()->GetStyle(1), 0);
  EXPECT_EQ(rec.modified, 0);
  EXPECT_EQ(rec.redraws, 0);
}

TEST_F(SlideButtons, SingleArcReplacesTheSurfaceInItsPlace) {
  answer = {qv::kArcBtnSingleArc, 50, 20, 15};
  // First the confirmation is declined: the four points must stay and nothing may be marked as
  // modified.
  prompts.fallback = qv::IDCANCEL;
  grid.Core().UserClick(3, 1);
  ASSERT_EQ(prompts.Texts(qv::PromptKind::OkCancel).size(), 1u);
  EXPECT_EQ(prompts.Texts(qv::PromptKind::OkCancel)[0],
            "\"すべり1\"を単円弧に置き換えます。\nよろしいですか？");
  EXPECT_EQ(Face()->GetSize(), 4);
  EXPECT_EQ(rec.modified, 0);

  prompts.fallback = qv::IDOK;
  grid.Core().UserClick(3, 1);
  // The count stays at two and the new surface sits at index 0 under the old name, so it was put
  // in place rather than appended.
  ASSERT_EQ(site.GetShapeSize(3), 2);
  EXPECT_EQ(site.GetShape(3, 0), Face());
  EXPECT_EQ(Face()->GetName(), "すべり1");
  // On level ground at y 10 the circle cuts twice, giving two ends and the lowest point.
  EXPECT_EQ(Face()->GetSize(), 3);
  EXPECT_EQ(site.GetShape(3, 1)->GetName(), "すべり2");
  EXPECT_EQ(Cell(1), "円弧");
  // Row 2 is the arc's middle point, so its style isn't the user's to change.
  EXPECT_TRUE(Locked(2));
  EXPECT_EQ(rec.modified, 1);
}

TEST_F(SlideButtons, ButtonsOfRowsWithoutAPointChangeNothing) {
  // Row 5 is the append row of the four-point surface, row 7 lies below it.
  answer.id = qv::kArcBtnPointTangent;
  strength = qv::StrengthChoice{2, false};
  for (int row : {5, 7}) {
    grid.Core().UserClick(3, row);
    grid.Core().UserClick(4, row);
    EXPECT_EQ(Cell(row), "直線") << row;
    EXPECT_EQ(grid.Core().Model().Text(4, row), "逆算") << row;
  }
  // The arc dialog isn't even opened for these rows.
  EXPECT_TRUE(offered.empty());
  // Rows 4 and 6 are the neighbours that a tangent choice in row 5 could have bound.
  EXPECT_FALSE(Locked(4));
  EXPECT_FALSE(Locked(6));
  EXPECT_EQ(rec.modified, 0);
  // The point typed into the append row afterwards has the defaults its
  // cells show.
  grid.Core().UserEdit(1, 5, "40");
  grid.Core().UserEdit(2, 5, "25");
  ASSERT_EQ(Face()->GetSize(), 5);
  EXPECT_EQ(Face()->GetStyle(4), 0);
  EXPECT_EQ(Face()->GetStrengthType(4), 0);
}

TEST_F(SlideButtons, StrengthForOneSectionOrAll) {
  // The flag says whether the choice applies to the whole surface: false changes only the clicked
  // section, true changes all four although row 1 was clicked.
  strength = qv::StrengthChoice{3, false};
  grid.Core().UserClick(4, 2);
  EXPECT_EQ(Face()->GetStrengthType(1), 3);
  EXPECT_EQ(Face()->GetStrengthType(0), 0);
  EXPECT_EQ(grid.Core().Model().Text(4, 2), "地層値C=0");
  strength = qv::StrengthChoice{4, true};
  grid.Core().UserClick(4, 1);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Face()->GetStrengthType(i), 4) << i;
    EXPECT_EQ(grid.Core().Model().Text(4, i + 1), "指定１");
  }
  EXPECT_EQ(rec.modified, 2);
  // An empty result stands for a cancelled dialog, so the count of modifications stays at 2.
  strength.reset();
  grid.Core().UserClick(4, 1);
  EXPECT_EQ(rec.modified, 2);
}

}  // namespace

// A three-point arc covers the next section only when it can be built: on
// collinear points the sections stay straight, as they are calculated and
// drawn, so the next row keeps its own style and has no arc.
TEST_F(SlideButtons, ThreePointArcCoversTheNextSectionOnlyWhenItIsBuilt) {
  CSpSlideFace* face = Face();
  // (0, 20), (10, 10) and (20, 0) all lie on x + y = 20, and no circle passes through three points
  // of one line.
  face->SetAt(2, CDPoint(20, 0));  // on the line through the first two points
  face->SetStyle(0, 1);
  face->SetStyle(1, 2);  // an older style the arc would have covered
  // The surface was changed directly, not through the grid, so the cells, locks and colours must
  // be rebuilt before they are checked.
  grid.ReloadGrid(0);
  EXPECT_EQ(Cell(2), "円弧");  // its own style 2, not the arc's
  // The cell text is the same whether the arc is its own or the previous section's; the lock and
  // the colour tell the two apart.
  EXPECT_FALSE(Locked(2));
  EXPECT_EQ(grid.Core().Model().ForeAt(3, 2), qv::Rgb(255, 0, 0));
  EXPECT_FALSE(qv::SectionArcOf(*face, 0));
  ASSERT_TRUE(qv::SectionArcOf(*face, 1));  // the section's own tangent arc
  EXPECT_NEAR(qv::ArcStart(*qv::SectionArcOf(*face, 1)).x, 10, 1e-9);

  // (0, 20), (10, 10) and (20, 10) lie on a circle centred at (15, 25) with radius √250, about
  // 15.81, so both sections share it. The stored style 2 of point 1 no longer takes effect.
  face->SetAt(2, CDPoint(20, 10));  // the arc is built: it covers section 2
  grid.ReloadGrid(0);
  EXPECT_EQ(Cell(2), "円弧");
  EXPECT_TRUE(Locked(2));
  EXPECT_EQ(grid.Core().Model().ForeAt(3, 2), qv::Rgb(128, 128, 128));
  const auto arc = qv::SectionArcOf(*face, 0), covered = qv::SectionArcOf(*face, 1);
  ASSERT_TRUE(arc && covered);
  EXPECT_NEAR(covered->r, arc->r, 1e-12);
  EXPECT_NEAR(covered->c.x, arc->c.x, 1e-12);
  // The covered section has no arc of its own to replace by three points.
  qv::ArcTypeLogic dlg(face, nullptr);
  // Style 2 would normally allow the replacement, but the arc from point 0 already covers this
  // section, so both calls refuse and no point is inserted.
  dlg.SetStyle(2, 1);
  std::string err;
  EXPECT_FALSE(dlg.ThreePointText(&err));
  EXPECT_FALSE(dlg.ApplyThreePoints());
  EXPECT_EQ(face->GetSize(), 4);
}
