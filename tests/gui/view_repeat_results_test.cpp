// The section view of a repeated-arc case after a search: its drawing
// pass, on the recording device context, draws the contour of equal safety
// factors with its levels, the arcs ticked for display and the deciding
// arc with its safety factor, whether or not the search dialog is open;
// the arc chosen in the dialog's grid only while it is open.  The same
// after the arc case has been through the data file.  A screenshot of the
// view goes to the build folder.
#include <gtest/gtest.h>

#include "gui/gui_screenshot.h"
#include "gui/section_view_fixture.h"

#include <cstdio>
#include <string>
#include <vector>

#include <wx/app.h>

#include "lib/shell/globals.h"
#include "app/core/klvwin_doc.h"
#include "app/klvwin_view.h"
#include "lib/base/archive.h"
#include "lib/base/recording_dc.h"
#include "lib/engine/arc_case.h"
#include "lib/engine/repeat_list.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/unit_filter.h"

namespace {

constexpr qv::Colour kGrey = qv::Rgb(128, 128, 128);
constexpr qv::Colour kBlue = qv::Rgb(0, 0, 255);
constexpr qv::Colour kRed = qv::Rgb(255, 0, 0);

class RepeatResultsInTheView : public qvtest::SectionViewTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OpenSectionView("repeated arcs"));
    // The case becomes a repeated-arc case with one centre range over the
    // sample's slope, searched as the dialog's start button does.
    CArcSet* set = nullptr;
    ASSERT_NO_FATAL_FAILURE(SearchCentreRange(set));
    arc = doc->GetArcCase();
    ASSERT_EQ(set->GetLastRunStatus(), CArcSet::kRunDone);
    arc->SerialResult(&arc->m_results);
  }
  void TearDown() override {
    if (theRepeatList) theRepeatList->SetShowResult(0);
    CloseSectionView();
  }

  void Draw(qv::RecordingDC& dc) { view->OnDraw(dc); }

  static std::size_t Lines(const qv::RecordingDC& dc, qv::Colour colour, int width) {
    return dc.CountIf([&](const qv::DrawRecord& r) {
      return r.op == qv::DrawOp::Polyline && r.pen().colour == colour && r.pen().width == width;
    });
  }

  // The text naming the deciding arc's safety factor.
  std::string DecidingText() const {
    const CRepMeshPoint* least = arc->GetResultMesh()->GetMinFs();
    return "Fs=" + CUnitFilter::ValidValStr(CUnitFilter::RoundUnit(least->m_dFs, 13), 13);
  }

  CArcCase* arc = nullptr;
};

TEST_F(RepeatResultsInTheView, TheClosedSearchLeavesContoursMarkedArcsAndTheDecidingArcOnTheSection) {
  CRepMesh* mesh = arc->GetResultMesh();
  ASSERT_FALSE(mesh->m_contour.empty()) << "the centre grid gives contour lines";
  // Two arcs ticked "表示" in the dialog, the second of them selected there.
  std::vector<CRepMeshPoint*> ticked;
  for (CRepMeshPoint& p : mesh->m_points)
    if (p.IsValid() && &p != mesh->GetMinFs() && ticked.size() < 2) ticked.push_back(&p);
  ASSERT_EQ(ticked.size(), 2u);
  for (CRepMeshPoint* p : ticked) p->m_nShow = 1;
  mesh->m_pSelect = ticked[1];

  qv::RecordingDC closed;
  Draw(closed);
  EXPECT_GE(Lines(closed, kGrey, 0), mesh->m_contour.size());
  const qv::DrawRecord* fs = closed.FindText(DecidingText());
  ASSERT_NE(fs, nullptr) << "the deciding arc's safety factor is written";
  EXPECT_EQ(fs->state.textColour, kBlue);
  EXPECT_EQ(Lines(closed, kBlue, 2), 1u);                // the deciding arc
  EXPECT_GE(Lines(closed, qv::Rgb(96, 96, 96), 0), 2u);  // the two ticked arcs
  EXPECT_EQ(Lines(closed, kRed, 2), 0u);                 // no dialog, no selection
  // A level of the contour is named.
  char level[32];
  std::snprintf(level, sizeof level, "%.2f", mesh->m_contour.front().level);
  EXPECT_NE(closed.FindText(level), nullptr);

  // While the dialog is open its selection is drawn as well.
  theRepeatList->SetShowResult(1);
  qv::RecordingDC open;
  Draw(open);
  EXPECT_EQ(Lines(open, kRed, 2), 1u);
  EXPECT_NE(open.FindText(DecidingText()), nullptr);

  view->Refresh();
  for (int i = 0; i < 5; ++i) wxTheApp->Yield(true);
  // The selection is drawn in red in the picture too (painted, not read
  // back from the screen, which may not have drawn it yet).
  EXPECT_TRUE(qvtest::SavePaintPng(view, "view_repeat_results.png", {qvtest::ShowsColour(*wxRED, 20)}));
}

TEST_F(RepeatResultsInTheView, ResultsReadFromTheDataFileAreDrawnTheSameWay) {
  qv::RecordingDC before;
  Draw(before);
  CArchive out(CArchive::Mode::Store);
  arc->Serialize(out);
  CArcCase read;
  read.Init(theRepeatList);
  CArchive in(CArchive::Mode::Load, out.Bytes());
  read.Serialize(in);
  ASSERT_NE(read.GetResultMesh(), nullptr);
  *arc = std::move(read);
  qv::RecordingDC after;
  Draw(after);
  EXPECT_EQ(Lines(after, kGrey, 0), Lines(before, kGrey, 0));
  EXPECT_NE(after.FindText(DecidingText()), nullptr);
  EXPECT_EQ(Lines(after, kBlue, 2), 1u);
}

}  // namespace
