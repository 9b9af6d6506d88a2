// The correlation chart of the impounded-water calculation in its window,
// after the sample reservoir's levels were searched: a picture of it is
// saved in the build folder.
#include <gtest/gtest.h>

#include <wx/app.h>

#include "gui/gui_screenshot.h"
#include "lib/planning/impounded_water/reservoir_fixture.h"
#include "lib/planning/ui/tansui_dlgs.h"

namespace {

TEST(TansuiChartDialog, ShowsTheSearchedLevels) {
  qv::testing::Reservoir site;
  CTansuiArc::SetJoukenDialog([](CTansuiArc&) { return 1; });
  CCase copy;
  ASSERT_TRUE(site.Calculate(copy));
  qv::InstallTansuiDialogs();  // the program's own dialogs again for later tests
  CTansuiZuDlg dlg(nullptr, site.tansui);
  dlg.Show();
  for (int i = 0; i < 20; ++i) wxTheApp->Yield(true);
  dlg.GetChart()->Update();
  EXPECT_TRUE(qvtest::SaveClientPng(dlg.GetChart(), "tansui_chart_dialog.png"));
  dlg.Hide();
}

}  // namespace
