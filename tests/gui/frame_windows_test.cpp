// Window menu: tiling shows every case window at once, cascading gathers
// them as tabs again; the order and the active window survive both.
#include <wx/app.h>
#include <wx/aui/auibook.h>

#include "app/child_frame.h"
#include "app/core/command_ids.h"
#include "app/main_frame.h"
#include "cases_fixture.h"

namespace casetest {
namespace {

using FrameWindows = CasesTest;

int ShownPages(wxAuiNotebook* nb) {
  int n = 0;
  for (size_t i = 0; i < nb->GetPageCount(); ++i) n += nb->GetPage(i)->IsShown();
  return n;
}

TEST_F(FrameWindows, TileShowsEveryCaseAndCascadeGathersThemAsTabs) {
  BuildSite();
  ASSERT_NE(AddCase("A", 0, 1, 0), nullptr);
  ASSERT_NE(AddCase("B", 0, 2, 0), nullptr);
  wxAuiNotebook* nb = Frame()->GetNotebook();
  ASSERT_EQ(nb->GetPageCount(), 3u);
  const std::vector<std::string> before = Titles();
  nb->SetSelection(1);
  wxWindow* active = nb->GetCurrentPage();

  for (int id :
       {qv::ID_WINDOW_TILE_HORZ, qv::ID_WINDOW_TILE_HORZ, qv::ID_WINDOW_CASCADE, qv::ID_WINDOW_CASCADE}) {
    SCOPED_TRACE(id);
    wxCommandEvent cmd(wxEVT_MENU, id);
    Frame()->ProcessWindowEvent(cmd);
    wxTheApp->ProcessIdle();
    EXPECT_EQ(ShownPages(nb), id == qv::ID_WINDOW_TILE_HORZ ? 3 : 1);
    EXPECT_EQ(Titles(), before);
    EXPECT_EQ(nb->GetCurrentPage(), active);
  }
  // Tiled windows lie one above the other.
  wxCommandEvent tile(wxEVT_MENU, qv::ID_WINDOW_TILE_HORZ);
  Frame()->ProcessWindowEvent(tile);
  wxTheApp->ProcessIdle();
  EXPECT_LT(nb->GetPage(0)->GetScreenPosition().y, nb->GetPage(1)->GetScreenPosition().y);
  EXPECT_LT(nb->GetPage(1)->GetScreenPosition().y, nb->GetPage(2)->GetScreenPosition().y);
  // ... with the same height, within the few pixels of the sashes.
  const int h0 = nb->GetPage(0)->GetSize().y;
  for (size_t i = 1; i < 3; ++i) EXPECT_NEAR(nb->GetPage(i)->GetSize().y, h0, 8) << i;
  EXPECT_GT(h0, nb->GetClientSize().y / 4);
}

}  // namespace
}  // namespace casetest
