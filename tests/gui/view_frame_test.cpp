// The section view inside the running program: the mouse position in the
// frame's status bar, the input screen's context menu, the enabling of
// the commands it decides and the shape a click picks.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/dcmemory.h>

#include "app/app.h"
#include "app/child_frame.h"
#include "app/core/klvwin_doc.h"
#include "app/core/command_ids.h"
#include "app/frame/frame_status_bar.h"
#include "app/klvwin_view.h"
#include "app/main_frame.h"
#include "cases_fixture.h"
#include "app/core/globals.h"
#include "lib/shell/globals.h"
#include "app/core/view_enabling.h"
#include "lib/sitemodel/condition_list.h"

namespace {

using casetest::CasesTest;

TEST_F(CasesTest, SectionViewShowsTheMousePositionInTheStatusBar) {
  BuildSite();
  ASSERT_FALSE(Windows().empty());
  CKLVwinView* view = Windows()[0]->GetView();
  ASSERT_NE(view, nullptr);
  view->OnMouseMove({50, 60}, false);
  const std::string text =
      Frame()->GetFrameStatusBar()->GetStatusText(qv::FrameStatusBar::kCoordinatePane).utf8_string();
  EXPECT_EQ(text, qv::CoordinateText(view->ClientToModel({50, 60})));

  // The input screen's menu has no case entry and no separator after the
  // mouse item.
  std::vector<qv::MenuEntry> menu;
  view->OnContextMenu({-1, -1}, [&](const std::vector<qv::MenuEntry>& m) { menu = m; });
  ASSERT_GE(menu.size(), 2u);
  EXPECT_EQ(menu[0].id, qv::ID_MOUSE_INPUT);
  EXPECT_NE(menu[1].id, 0);
  for (const auto& e : menu) EXPECT_NE(e.id, qv::ID_CHANGE_CASE_ENTRY);
}

// The section view decides the enabling of the stratum commands and of the
// case commands of its context menu; the frame asks the active view.
TEST_F(CasesTest, SectionViewEnablesTheStratumAndCaseCommandsByItsCase) {
  BuildSite();
  struct Row {
    int id;
    bool inputScreen, normalCase, restricted;
  };
  // No stratum polygons anywhere: the coordinate editor stays off.
  const Row rows[] = {
      {qv::ID_STRATUM_RECOGNITION, true, true, false}, {qv::ID_STRATUM_SETTINGS, true, true, false},
      {qv::ID_NOT_PASS_STRATUM, false, true, false},   {qv::ID_CHANGE_CASE_ENTRY, false, true, false},
      {qv::ID_DELETE_CASE, false, true, false},        {qv::ID_EDIT_STRATUM_COORDINATES, false, false, false},
  };
  auto enabled = [&](int id) {
    wxUpdateUIEvent e(id);
    e.SetEventObject(Frame());
    Frame()->ProcessWindowEvent(e);
    return e.GetSetEnabled() && e.GetEnabled();
  };
  ASSERT_TRUE(Windows()[0]->GetDocument()->IsInputScreen());
  for (const Row& r : rows) EXPECT_EQ(enabled(r.id), r.inputScreen) << "input screen " << r.id;
  ASSERT_NE(AddCase("常時", 0, 1, 0), nullptr);
  ASSERT_FALSE(Frame()->GetActiveChildView()->GetDocument()->IsInputScreen());
  for (const Row& r : rows) EXPECT_EQ(enabled(r.id), r.normalCase) << "case " << r.id;
  theApp.SetAppMode(1);
  for (const Row& r : rows) EXPECT_EQ(enabled(r.id), r.restricted) << "restricted " << r.id;
  theApp.SetAppMode(0);
}

// A shape picked with the mouse is the one the input window turns to, so
// that the grid edits what the section shows as editable.
TEST_F(CasesTest, ShapePickedInTheSectionTurnsTheInputWindow) {
  BuildSite();
  CKLVwinView* view = Windows()[0]->GetView();
  ASSERT_NE(view, nullptr);
  view->OnZoomOut();
  {
    const wxSize s = view->GetClientSize();
    wxBitmap bmp(s.x, s.y, 24);
    wxMemoryDC dc(bmp);
    view->PaintTo(dc);  // the paint fits the transform to the window
  }
  std::vector<int> selected;
  qv::GetFrameHooks().selectInputShape = [&](int k, int i) { selected = {k, i}; };
  theConditionList->SetEditable(0, 0);
  theMouseInput = 0;
  // On the water level, halfway along.
  const qv::Point onWater = view->GetViewInf().LPtoDP(50, 16.5);
  view->OnLButtonDown(onWater, false);
  view->OnLButtonUp(onWater);
  EXPECT_EQ(theConditionList->GetEditableType(), 2);
  EXPECT_EQ(selected, (std::vector<int>{2, 0}));
}

}  // namespace
