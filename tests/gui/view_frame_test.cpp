// The section view inside the running program: the mouse position in the
// frame's status bar and the input screen's context menu.
#include <gtest/gtest.h>

#include "app/child_frame.h"
#include "app/core/command_ids.h"
#include "app/frame/frame_status_bar.h"
#include "app/klvwin_view.h"
#include "app/main_frame.h"
#include "cases_fixture.h"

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

}  // namespace
