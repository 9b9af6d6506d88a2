// The section view while the soil-removal dialog is open: the chosen result
// row's cut outline and slip surface are drawn over the site (a screenshot
// of the view goes to the build folder), another row replaces them, and
// closing the dialog leaves the site alone.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include "app/core/command_ids.h"
#include "app/core/globals.h"
#include "app/klvwin_view.h"
#include "gui_screenshot.h"
#include "lib/base/recording_dc.h"
#include "lib/planning/branch_surface.h"
#include "lib/planning/profile.h"
#include "lib/planning/step_picture.h"
#include "lib/planning/taisakukou.h"
#include "lib/planning/ui/study_dlgs.h"
#include "lib/shell/globals.h"
#include "lib/shell/prompt_recorder.h"
#include "lib/sitemodel/case.h"
#include "gui_screenshot.h"
#include "section_view_fixture.h"
#include "study_dialog_driver.h"

namespace {

using qv::DrawOp;

class EarthworkViewDrawing : public qvtest::SectionViewTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OpenSectionView("earthwork view drawing"));
    ASSERT_TRUE(theTaisakukou);
  }
  void TearDown() override {
    if (theTaisakukou) theTaisakukou->SetMode(CTaisakukou::kIdle);
    CloseSectionView();
  }
  // The view's paint on a recording DC: the site's strata are polygons, the
  // picture's outlines and slip surface polylines in its colours, removed
  // soil a polygon hatched in the cut colour.
  std::size_t PictureLines() {
    qv::RecordingDC dc;
    view->OnDraw(dc);
    auto hatchedCut = [](const qv::DrawRecord& r) {
      return r.op == DrawOp::PolyPolygon && r.brush.style == qv::BrushStyle::Hatched &&
             r.brush.colour == qv::kCutColour;
    };
    sitePolygons =
        dc.CountIf([&](const qv::DrawRecord& r) { return r.op == DrawOp::PolyPolygon && !hatchedCut(r); });
    cutAreas = dc.CountIf(hatchedCut);
    return dc.CountIf([](const qv::DrawRecord& r) {
      return r.op == DrawOp::Polyline &&
             (r.pen().colour == qv::kCutColour || r.pen().colour == qv::Rgb(200, 0, 200));
    });
  }
  std::size_t sitePolygons = 0, cutAreas = 0;
  qv::RecordingPrompts prompts;
};

TEST_F(EarthworkViewDrawing, ChosenRowIsDrawnOverTheSiteWhileTheDialogIsOpen) {
  CCase* kase = doc->GetCase();
  CStepRunner runner;
  std::string why;
  ASSERT_TRUE(runner.SetCase(theConditionList, kase, &why)) << why;
  const auto base = MakeBranchBase(runner.Input(), &why);
  ASSERT_TRUE(base) << why;
  const double head = qv::earthwork::LineY(runner.Input().section.terrain, base->HeadX());
  const std::size_t before = PictureLines();
  const std::size_t plainPolygons = sitePolygons;
  ASSERT_GT(plainPolygons, 0u);
  bool shown = false;
  qvtest::StudyDialogHook hook([&](CStudyDlg& dlg) {
    qvtest::TypeThreeSoilRemovals(dlg, head);
    ASSERT_TRUE(dlg.Calculate()) << (prompts.Texts().empty() ? "" : prompts.Texts().back());
    // Calculate shows the first row; choosing the last shows that one.
    ASSERT_TRUE(theTaisakukou->m_bDrawing);
    const auto first = theTaisakukou->m_stepPicture->cuts;
    ASSERT_TRUE(dlg.ShowRow(2));
    shown = true;
    EXPECT_TRUE(theTaisakukou->DrawsOverSite());
    EXPECT_NE(theTaisakukou->m_stepPicture->cuts, first);
    EXPECT_GT(PictureLines(), before);
    EXPECT_EQ(sitePolygons, plainPolygons);  // the site is still drawn
    EXPECT_GT(cutAreas, 0u);                 // the removed soil is hatched
    // The view's paint into a bitmap (the dialog covers the window).
    EXPECT_TRUE(qvtest::SavePaintPng(view, "earthwork_view_drawing.png"));
  });
  EXPECT_TRUE(view->RunCommand(qv::ID_SOIL_REMOVAL));
  EXPECT_EQ(hook.shown, 1);
  EXPECT_TRUE(shown);
  EXPECT_EQ(theTaisakukou->m_bDrawing, 0);
  EXPECT_FALSE(theTaisakukou->DrawsOverSite());
  EXPECT_EQ(PictureLines(), before);
  EXPECT_EQ(cutAreas, 0u);
}

}  // namespace
