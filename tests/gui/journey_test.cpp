// A published three-soil slope built from nothing the way a user builds it
// in the running program, searched with repeated arcs by simplified Bishop,
// and the least safety factor the search dialog shows compared with the
// published one; then the site is saved, opened again and searched once
// more, which must show the same least safety factor.
//
// What runs through the user's own entry points:
//  - the terrain and the stratum lines: the new-shape commands of the main
//    frame, then every coordinate typed into the input window's grid;
//  - the strata: the recognition command of the input screen's section
//    view, whose "set the strata now?" question opens the stratum property
//    list, where c, φ, γt and γsat are typed into each polygon's row;
//  - the case: the new-case command with repeated arcs, the maximum slice
//    width through its settings dialog on the case window's view;
//  - the search: the repeated-arc command of the case window's view, the
//    method chosen through the dialog's formula selection, the search
//    started with the dialog's start button;
//  - File Save As and File Open with a scripted file chooser.
// Done at logic level, for want of a drivable entry point:
//  - the model bottom: the program has no input for it (it is kept in the
//    data file), so it is put into the site directly;
//  - the centre range: the new-element message the settings tree sends
//    (its name dialog is a plain modal dialog), and its corners, nodes and
//    radii through the settings' field logic (the settings dialog's OK
//    button ends a modal loop that a test cannot run).
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "gui/journey_fixture.h"

namespace {

using qvtest::Journey;
using qvtest::kBishop;
using qvtest::Problem;
namespace fs = std::filesystem;

TEST_F(Journey, ThreeSoilSlopeSearchedByBishopShowsThePublishedLeastFsAndKeepsItAfterSaveAndOpen) {
  std::string error;
  const std::optional<Problem> loaded =
      qv::verify::LoadProblem(std::string(QV_SHARED_DIR) + "/benchmarks/b03-acads-1c.json", &error);
  ASSERT_TRUE(loaded) << error;
  const Problem& pb = *loaded;
  ASSERT_TRUE(pb.isSearch);
  ASSERT_EQ(pb.expect.size(), 1u);
  ASSERT_EQ(pb.expect[0].method, "bishop");
  ASSERT_EQ(CUnitFilter::m_bSIUnit, 1) << "the problem is in kN and m";

  // 1.-2. The terrain and the stratum lines, typed into the input window;
  // the strata recognised and their soils typed in.
  ASSERT_NO_FATAL_FAILURE(TypeSiteAndStrata(pb));

  // 3. A case with repeated arcs, its centre range and the slice width.
  CCase* kase = nullptr;
  ASSERT_NO_FATAL_FAILURE(kase = AddSearchCase(pb, "B03"));
  ASSERT_NE(kase, nullptr);

  // 4. The search, Bishop chosen in the dialog.
  long trials = 0;
  const std::optional<double> fs = SearchThroughTheDialog(kase, true, &trials);
  CArcCase* arc = WindowOf(kase)->GetDocument()->GetArcCase();
  EXPECT_EQ(arc->m_key.m_nFormula, kBishop);
  EXPECT_EQ(trials, static_cast<long>(pb.xc.count) * pb.yc.count * pb.r.count);
  ASSERT_TRUE(fs) << "the dialog shows no least safety factor";
  EXPECT_NEAR(*fs, pb.expect[0].fs, pb.expect[0].tol);
  // The grid shows the value in the program's precision (two decimals);
  // the arc case keeps it unrounded, which must meet the published value
  // as well and round to what is shown.
  CRepMesh* mesh = arc->GetResultMesh();
  ASSERT_NE(mesh, nullptr);
  ASSERT_NE(mesh->GetAt(mesh->m_nMinFs), nullptr);
  const double kept = mesh->GetAt(mesh->m_nMinFs)->m_dFs;
  EXPECT_NEAR(kept, pb.expect[0].fs, pb.expect[0].tol);
  EXPECT_NEAR(kept, *fs, 0.0051);

  // Saved, opened again and searched again: the same least value.
  const fs::path file = dir_ / "b03.kw5";
  qv::SetFileChooser(
      [&](const qv::FileDialogRequest&) -> std::optional<std::string> { return file.string(); });
  ASSERT_TRUE(qv::FileSaveAs(theApp)) << (Messages().empty() ? std::string() : Messages().back());
  ASSERT_TRUE(fs::exists(file));
  ASSERT_EQ(qv::FileOpen(theApp), 1) << (Messages().empty() ? std::string() : Messages().back());
  qv::SetFileChooser(nullptr);
  Pump();
  CCase* reopened = FindCase("B03");
  ASSERT_NE(reopened, nullptr);
  Frame()->ActivateCaseWindow(WindowOf(reopened));
  EXPECT_DOUBLE_EQ(theConditionList->m_dModelBottom, pb.input.base);
  EXPECT_DOUBLE_EQ(CSliceList::m_regDist, pb.slicing.maxWidth);
  CArcCase* arc2 = WindowOf(reopened)->GetDocument()->GetArcCase();
  EXPECT_EQ(arc2->m_key.m_nFormula, kBishop);
  long trials2 = 0;
  const std::optional<double> fs2 = SearchThroughTheDialog(reopened, false, &trials2);
  EXPECT_EQ(trials2, trials);
  ASSERT_TRUE(fs2) << "the dialog shows no least safety factor after the file was opened";
  EXPECT_EQ(*fs2, *fs);
  CRepMesh* mesh2 = arc2->GetResultMesh();
  ASSERT_NE(mesh2, nullptr);
  ASSERT_NE(mesh2->GetAt(mesh2->m_nMinFs), nullptr);
  EXPECT_NEAR(mesh2->GetAt(mesh2->m_nMinFs)->m_dFs, kept, 1e-9);
}

}  // namespace
