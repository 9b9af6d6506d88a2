// The input-data window's pages: which tab shows which shape, when the
// pages accept input, and the load page's form.
#include "input/input_wnd_logic.h"

#include <gtest/gtest.h>

#include <array>

#include "input/grid_coord.h"
#include "input/load_form_logic.h"
#include "input_fixture.h"
#include "lib/shell/prompt_recorder.h"
#include "lib/sitemodel/unit_filter.h"

using namespace inputtest;

namespace {

// Kinds 5 and -1 both give tab -1, so the way back is checked only for kinds that have a tab.
TEST(InputTabs, KindsTwoAndThreeSwapBetweenKindAndTab) {
  const int kinds[] = {0, 1, 2, 3, 4, 5, -1};
  const int tabs[] = {0, 1, 3, 2, 4, -1, -1};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(qv::TabFromKind(kinds[i]), tabs[i]) << kinds[i];
    if (tabs[i] >= 0) {
      EXPECT_EQ(qv::KindFromTab(tabs[i]), kinds[i]);
    }
  }
  EXPECT_EQ(qv::KindFromTab(5), -1);
}

// Member order matters: the host's callbacks point at site and rec, the pages and the window are
// built on the host, and the grids refer to the cores, so each is declared after what it uses and
// destroyed before it.
struct InputWindow : ::testing::Test {
  CConditionList site;
  Recorder rec;
  qv::InputHost host = MakeHost(&site, rec);
  std::array<qv::SheetCore, 4> cores;
  std::vector<std::unique_ptr<qv::CoordGrid>> grids;
  qv::LoadFormLogic load{host};
  qv::InputWndLogic wnd{host};

  void SetUp() override {
    const char* labels[] = {"地形名", "地層線名", "水位名", "すべり面名"};
    for (int k = 0; k < 4; ++k) {
      // Pages are registered by kind, not by tab. Slip surfaces get four columns because style and
      // strength follow x and y.
      grids.push_back(std::make_unique<qv::CoordGrid>(cores[static_cast<std::size_t>(k)], host, k,
                                                      k == 3 ? 4 : 2, labels[k]));
      wnd.SetPage(k, grids.back().get());
    }
    wnd.SetPage(4, &load);
    // Kind 1 gets no shape; the input test below relies on that page having nothing to edit.
    AddShape(site, 0, "地形1", {{0, 0}, {10, 5}});
    AddShape(site, 0, "地形2", {{0, 1}, {10, 6}, {20, 6}});
    AddShape(site, 2, "水位1", {{0, -1}});
    AddShape(site, 3, "すべり1", {{1, 1}, {2, 0}});
    AddShape(site, 4, "荷重1", {});
  }
  // Row r shows point r - 1, and column 1 is x, so Cell(3, 1, 2) is the x of the slip surface's
  // second point.
  std::string Cell(int kind, int c, int r) {
    return cores[static_cast<std::size_t>(kind)].Model().Text(c, r);
  }
};

TEST_F(InputWindow, SelectingAShapeTurnsToItsPage) {
  site.SetEditable(3, 0);
  EXPECT_EQ(wnd.SelectShape(3, 0), 2);  // slip surface: third tab
  EXPECT_EQ(grids[3]->Name(), "すべり1");
  EXPECT_EQ(Cell(3, 1, 2), "2.000");
  site.SetEditable(2, 0);
  EXPECT_EQ(wnd.SelectShape(2, 0), 3);  // water level: fourth tab
  EXPECT_EQ(wnd.ActiveTab(), 3);

  site.SetEditable(0, 1);
  // An index of -1 shows the shape that the site holds as editable, which is why SetEditable comes
  // first.
  EXPECT_EQ(wnd.SelectShape(0, -1), 0);
  EXPECT_EQ(grids[0]->ShapeIndex(), 1);  // the index shown, though -1 was given
  EXPECT_EQ(Cell(0, 1, 3), "20.000");
  EXPECT_EQ(site.GetEditablePointId(), 0);

  EXPECT_EQ(wnd.SelectShape(5, 0), -1);  // borings: nothing changes
  EXPECT_EQ(wnd.ActiveTab(), 0);
}

TEST_F(InputWindow, TabChangeMakesThePagesShapeEditableAndTellsTheFrame) {
  site.SetEditable(0, 1);
  wnd.SelectShape(0, 1);
  // The argument is a tab, so 2 means kind 3, the slip surface.
  wnd.OnTabChanged(2);
  EXPECT_EQ(site.GetEditableType(), 3);
  EXPECT_EQ(Cell(3, 1, 1), "1.000");
  wnd.OnTabChanged(0);  // back: the terrain shown before is editable again
  EXPECT_EQ(site.GetEditableType(), 0);
  EXPECT_EQ(site.GetEditableIndex(0), 1);
  wnd.OnTabChanged(4);
  EXPECT_EQ(load.name, "荷重1");
  // The frame is told the kind and shape index, not the tab: turning to tab 2 reports {3, 0}.
  EXPECT_EQ(rec.tabs, (std::vector<std::pair<int, int>>{{3, 0}, {0, 1}, {4, 0}}));
  EXPECT_EQ(wnd.LastKind(), -1);
}

TEST_F(InputWindow, TabChangeCommitsTheCellBeingEdited) {
  int commits = 0;
  grids[0]->commitEdit = [&] { ++commits; };
  site.SetEditable(0, 0);
  wnd.SelectShape(0, 0);
  commits = 0;  // a reload ends an edit too; counted here: the tab change's
  wnd.OnTabChanged(1);
  EXPECT_EQ(commits, 1);
}

TEST_F(InputWindow, PagesAcceptInputOnlyOnTheInputScreenWithAShape) {
  site.SetEditable(0, 0);
  wnd.SelectShape(0, 0);
  // A page needs both the window's permission and a shape; so far it has only the shape.
  EXPECT_FALSE(grids[0]->IsInputEnabled());  // window not enabled yet
  wnd.EnableInput(true);
  EXPECT_TRUE(grids[0]->IsInputEnabled());
  EXPECT_FALSE(grids[1]->IsInputEnabled());  // no stratum line to edit

  rec.caseState = qv::ActiveCaseState::NormalCase;
  // Enabling is asked for again after the case state changed, and the state must outweigh the
  // request on all five pages.
  wnd.EnableInput(true);
  for (int k = 0; k < 5; ++k) EXPECT_FALSE(wnd.Page(k)->IsInputEnabled()) << k;
}

TEST_F(InputWindow, PageComesBackAfterItsLastShapeWasDeleted) {
  wnd.EnableInput(true);
  site.SetEditable(2, 0);
  wnd.SelectShape(2, 0);
  ASSERT_TRUE(grids[2]->IsInputEnabled());
  site.DeleteShape(2, 0);
  // Index 0 no longer exists here, so the page has to go blank and refuse input instead of keeping
  // the deleted shape's values.
  wnd.SelectShape(2, 0);
  EXPECT_FALSE(grids[2]->IsInputEnabled());
  EXPECT_EQ(Cell(2, 1, 1), "");
  // A new water level, as the new-shape command shows it.
  AddShape(site, 2, "水位2", {});
  site.SetEditable(2, 0);
  EXPECT_EQ(wnd.SelectShape(2, -1), 3);
  EXPECT_TRUE(grids[2]->IsInputEnabled());
  EXPECT_TRUE(Type(cores[2], 1, 1, "4"));
  // Typing x alone into the first row is enough to create the point.
  EXPECT_EQ(site.GetShape(2, 0)->GetSize(), 1);
}

TEST_F(InputWindow, PickedPointsGoToTheActivePageAndRelayoutEmptiesPages) {
  site.SetEditable(0, 0);
  wnd.SelectShape(0, 0);
  // Terrain 1 has points 0 and 1, so id 2 is the place after the last one and the picked point
  // becomes the third.
  site.SetEditablePointId(2);
  EXPECT_EQ(wnd.AddPoint(CDPoint(30, 7)), 3);
  EXPECT_EQ(site.GetShape(0, 0)->GetSize(), 3);
  wnd.RelayoutPages(-1);
  EXPECT_EQ(grids[0]->Name(), "");
  EXPECT_EQ(Cell(0, 1, 1), "");
  EXPECT_EQ(site.GetShape(0, 0)->GetSize(), 3);  // the model is untouched
}

TEST_F(InputWindow, LoadFormPicksTheRangeInTurnAndAppliesIt) {
  qv::RecordingPrompts prompts;
  // The load needs an editable terrain, since its points are laid onto that line once the range is
  // known.
  site.SetEditable(0, 0);
  site.SetEditable(4, 0);
  wnd.SelectShape(4, 0);
  auto* l = dynamic_cast<CSpOverLoad*>(site.GetShape(4, 0));
  // Picks alternate between the two ends: 2 goes to X from, 8 to X to, and the third pick, 3,
  // replaces X from again.
  load.AddPoint(CDPoint(2, 0));
  load.AddPoint(CDPoint(8, 0));
  EXPECT_EQ(l->m_dXStart, 2);
  EXPECT_EQ(l->m_dXEnd, 8);
  load.AddPoint(CDPoint(3, 0));
  EXPECT_EQ(l->m_dXStart, 3);
  EXPECT_GT(l->GetSize(), 0);  // laid onto the terrain
  EXPECT_GT(load.Length(), 0.0);
  // Without this edit the next pick would also be X to, as X from was just set; the typed 9 is
  // then overwritten by the picked 7.
  load.FieldEdited(1, 9);  // typing X to: the next pick sets X to
  load.AddPoint(CDPoint(7, 0));
  EXPECT_EQ(l->m_dXEnd, 7);
  load.FieldEdited(2, 12.5);
  EXPECT_EQ(l->m_dLoad, 12.5);
  EXPECT_GT(rec.modified, 0);
  load.Relayout();
  EXPECT_EQ(load.NextPick(), 1);

  load.SetUnitLabels(false);
  EXPECT_EQ(load.UnitCaption(), "(tf/m{^2})");
  load.SetUnitLabels(true);
  EXPECT_EQ(load.UnitCaption(), "(kN/m{^2})");

  // An empty name is refused at commit: the user is prompted and the load keeps the name it had.
  load.NameEdited("");
  load.CommitName();
  EXPECT_EQ(prompts.Texts(), (std::vector<std::string>{"荷重名を入力してください"}));
  EXPECT_EQ(l->GetName(), "荷重1");
}

}  // namespace
