// The first hour of a new user: the published homogeneous slope built from
// nothing in the running program, a specified circle on it calculated by
// simplified Bishop, a centre-range search by simplified Bishop with the
// least arc's details opened from the search dialog, then saved, opened
// again and saved unedited; and the slope back-analysed over the arcs with
// φ given.  Each step checks what the user is shown: the specified circle's
// Fs in the calculation grid and in its details, the least Fs in the search
// grid, the deciding arc and its Fs in the case's section view (drawn on
// the recording device context), the details' title and values, the
// back-calculated c in the grid and in its details, the modified flag after
// opening and the file's bytes after the unedited save.  A screenshot of
// each step goes to the build folder.
//
// Through the user's own entry points: the terrain typed into the input
// window, the strata recognised from the input screen's view and the soil
// typed into the property list, the slip surface made a single arc and
// given the strata's strength through the buttons of its grid, the slice
// width through its dialog, the calculations through the commands of the
// case window's view and the buttons of their dialogs, the specified
// circle's details from the result list, "詳細情報" through the search
// dialog's button, File Save As, Open and Save with a scripted chooser.
// Done at logic level, for want of a drivable entry point:
//  - the model bottom and the centre range, as in the three-soil journey
//    (the fixture says why);
//  - the assumed safety factor of the back-analysis, put into the arc
//    case: it is the least Fs of the search, so the c found for the given
//    φ must be the c typed in.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include <wx/choicdlg.h>

#include "calc/ui/arc_reverse_dlg.h"
#include "calc/ui/arc_reverse_info_dlg.h"
#include "calc/ui/calc_reverse_dlg.h"
#include "calc/ui/calc_safety_rate_dlg.h"
#include "calc/ui/calc_select_expansion_dlg.h"
#include "calc/ui/safty_itiran_dlg.h"
#include "gui/gui_screenshot.h"
#include "gui/journey_fixture.h"
#include "input/ui/slide_face_dlgs.h"
#include "lib/base/recording_dc.h"
#include "lib/base/sentinel.h"
#include "lib/shell/globals.h"

namespace {

using qvtest::kBishop;
using qvtest::Problem;
namespace fs = std::filesystem;

constexpr qv::Colour kBlue = qv::Rgb(0, 0, 255);

// The specified circle of the journey: centre (30, 52), radius 26, from
// the slope's face above the toe (x 32.18) to just below the crest
// (x 49.42).  Its simplified Bishop factor worked out apart from the
// program, by a few lines of independent code over the same slope: 1.0522
// with 35 equal slices (0.49 m) whose bases are the arc's chords, 1.0519
// as the slices grow thin; the program's slices of at most 0.5 m lie
// between the two.
struct SpecifiedCircle {
  double xc, yc, r;
};
constexpr SpecifiedCircle kCircle{30, 52, 26};
constexpr double kCircleBishopFs = 1.0522;
constexpr int kBishopRadio = 5;  // "簡易Bishop法" in the method selection

class FirstHourJourney : public qvtest::Journey {
 protected:
  static std::string Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static std::string Shown(double v, int kind) {
    return CUnitFilter::ValidValStr(CUnitFilter::RoundUnit(v, kind), kind);
  }
  // A left click on a cell of a page's grid, as the mouse gives it.
  void ClickCell(int kind, int col, int row) {
    wxGrid& g = *Page(kind).Grid().GridWindow();
    wxGridEvent e(g.GetId(), wxEVT_GRID_CELL_LEFT_CLICK, &g, row - 1, col - 1);
    g.ProcessWindowEvent(e);
  }

  // The specified circle as the user makes it: a new slip surface with one
  // point typed, the style button of its row turning it into a single arc
  // ("単円弧" with the centre and radius typed), the strength button giving
  // every section the strata's values, and a case with that surface.
  CCase* AddSpecifiedCircleCase(const std::string& name) {
    EnterShape(kKindSlideFace, qv::ID_NEW_SLIP_SURFACE, {{kCircle.xc, kCircle.yc - kCircle.r}});
    int arcDialogs = 0, strengthDialogs = 0;
    CInputArcTypeDlg::Driver::Set([&](CInputArcTypeDlg& d) {
      ++arcDialogs;
      EXPECT_TRUE(d.EditX().TypeText(Num(kCircle.xc)));
      EXPECT_TRUE(d.EditY().TypeText(Num(kCircle.yc)));
      EXPECT_TRUE(d.EditR().TypeText(Num(kCircle.r)));
      d.ClickSingleArc();
      return d.GetReturnCode();
    });
    ClickCell(kKindSlideFace, 3, 1);
    CInputArcTypeDlg::Driver::Set(nullptr);
    CInputSlideFaceStrengthDlg::Driver::Set([&](CInputSlideFaceStrengthDlg& d) {
      ++strengthDialogs;
      d.SetApplyAll(true);
      d.ClickMethod(2);  // the strata's values
      return qv::IDOK;
    });
    ClickCell(kKindSlideFace, 4, 1);
    CInputSlideFaceStrengthDlg::Driver::Set(nullptr);
    EXPECT_EQ(arcDialogs, 1);
    EXPECT_EQ(strengthDialogs, 1);
    const auto* face = dynamic_cast<const CSpSlideFace*>(theConditionList->GetShape(kKindSlideFace, 0));
    if (!face || face->GetSize() != 3) {
      ADD_FAILURE() << "no single arc of three points";
      return nullptr;
    }
    for (int i = 0; i < face->GetSize(); ++i) EXPECT_EQ(face->GetStrengthType(i), 2) << i;
    Pump();
    EXPECT_TRUE(qvtest::SaveClientPng(Windows().at(0)->GetView(), "first_hour_2_specified_circle_input.png"));
    return AddCase(name, 0, 1, 0);
  }

  // The specified-slip command by simplified Bishop on the case's view: the
  // Fs of the calculation grid; then the result's details, opened from the
  // result list, show the same.
  void ExpectSpecifiedCircleFs(CCase* kase) {
    std::string gridFs;
    int selections = 0, calcs = 0, lists = 0, details = 0;
    qv::SetCalcModalHook([&](wxDialog& d) -> int {
      if (auto* sel = dynamic_cast<CCalcSelectExpansionDlg*>(&d)) {
        if (++selections > 1) {
          sel->PressClose();
          return wxID_CANCEL;
        }
        sel->ClickMethod(kBishopRadio);
        sel->PressCalculate();
        return wxID_OK;
      }
      if (auto* calc = dynamic_cast<CCalcReverseDlg*>(&d)) {
        ++calcs;
        EXPECT_EQ(calc->CaseGrid()->GetMaxRows(), 1);
        gridFs = calc->CaseGrid()->GetText(CCalcReverseDlg::kColFsN, 1);
        calc->Show();
        Pump();
        EXPECT_TRUE(qvtest::SaveClientPng(calc, "first_hour_2_specified_circle_calc.png"));
        calc->Hide();
        calc->PressBack();
        return wxID_OK;
      }
      if (auto* list = dynamic_cast<CSaftyItiranDlg*>(&d)) {
        ++lists;
        list->Grid()->SetActiveCell(1, 1);
        list->PressDetails();
        return wxID_CANCEL;
      }
      if (auto* info = dynamic_cast<CCalcSafetyRateDlg*>(&d)) {
        ++details;
        EXPECT_EQ(info->GetTitle().utf8_string(), "詳細情報 (" + kase->GetCaseName() + " : 簡易Bishop法)");
        EXPECT_EQ(info->ValuesGrid()->GetText(3, 1), "Fs");
        EXPECT_EQ(info->ValuesGrid()->GetText(5, 1), "1.05");
        info->Show();
        info->ShowTab(0);
        Pump();
        EXPECT_TRUE(qvtest::SaveClientPng(info, "first_hour_2_specified_circle_details.png"));
        info->Hide();
        return wxID_CANCEL;
      }
      ADD_FAILURE() << "unexpected dialog " << d.GetTitle().utf8_string();
      return wxID_CANCEL;
    });
    Command(WindowOf(kase)->GetView(), qv::ID_CALC_SPECIFIED);
    Command(WindowOf(kase)->GetView(), qv::ID_PRINT_SPECIFIED_SLIP);
    qv::SetCalcModalHook(nullptr);
    EXPECT_EQ(calcs, 1) << (Messages().empty() ? std::string() : Messages().back());
    EXPECT_EQ(lists, 1);
    EXPECT_EQ(details, 1);
    EXPECT_EQ(gridFs, "1.05");
    EXPECT_EQ(kase->m_nCalcType, kBishop);
    EXPECT_NEAR(kase->m_dFs, kCircleBishopFs, 0.001);
  }

  // The case's section view drawn on the recording device context: the
  // deciding arc (one thick blue line) and its Fs must be there.
  void ExpectDecidingArcDrawn(CCase* kase, double leastFs, const std::string& shot) {
    CKLVwinView* view = WindowOf(kase)->GetView();
    qv::RecordingDC dc;
    view->OnDraw(dc);
    EXPECT_EQ(dc.CountIf([](const qv::DrawRecord& r) {
      return r.op == qv::DrawOp::Polyline && r.pen().colour == kBlue && r.pen().width == 2;
    }),
              1u)
        << shot;
    EXPECT_NE(dc.FindText("Fs=" + Shown(leastFs, 13)), nullptr) << shot;
    view->Refresh();
    Pump();
    // And on screen: the blue arc is in the picture.
    EXPECT_TRUE(qvtest::SaveClientPng(view, shot, {qvtest::ShowsColour(wxColour(0, 0, 255), 40)}));
  }
  // The back-analysis over the arcs through the case view's command, the
  // stratum chosen, φ given in "C,φの設定" and the assumed Fs the least Fs
  // of the search: the c found, in the grid and the details, is the c typed.
  void ExpectBackAnalysedC(CCase* kase, CArcCase* arc, double least, const qv::engine::Material& soil) {
    arc->m_key.m_dAssumedFs = least;  // no entry point of its own (see above)
    std::string shownC;
    int backDialogs = 0, infos = 0;
    qv::SetCalcModalHook([&](wxDialog& d) -> int {
      if (auto* layers = dynamic_cast<wxMultiChoiceDialog*>(&d)) {
        layers->SetSelections(wxArrayInt(1, 0));  // the only stratum
        layers->TransferDataFromWindow();
        return wxID_OK;
      }
      if (auto* info = dynamic_cast<CCalcArcReverseInfoDlg*>(&d)) {
        ++infos;  // row 3: the determined c; row 4: the given φ
        EXPECT_EQ(info->GetGrid()->GetText(5, 3), Shown(soil.c, 3));
        EXPECT_EQ(info->GetGrid()->GetText(5, 4), CUnitFilter::ValidValStr(soil.phiDeg, 10));
        info->Show();
        Pump();
        EXPECT_TRUE(qvtest::SaveClientPng(info, "first_hour_7_back_analysis_details.png"));
        info->Hide();
        return wxID_CANCEL;
      }
      auto* dlg = dynamic_cast<CCalcArcReverseDlg*>(&d);
      if (!dlg) {  // "C,φの設定": φ given
        for (wxWindow* w : d.GetChildren())
          if (auto* t = dynamic_cast<wxTextCtrl*>(w)) t->SetValue(wxString::FromUTF8(Num(soil.phiDeg)));
        return wxID_OK;
      }
      ++backDialogs;
      dlg->OnStart();
      EXPECT_EQ(arc->m_nDetermined, 1);
      EXPECT_DOUBLE_EQ(arc->m_dDetPhi, soil.phiDeg);
      int row = 0;
      const auto& res = *dlg->GetResults();
      for (std::size_t i = 0; i < res.size() && !row; ++i)
        if (res[i]->m_dFsBack == arc->m_dMinFsBack) row = static_cast<int>(i) + 1;
      if (row <= 0) {
        ADD_FAILURE() << "no deciding arc in the back-analysis";
        return wxID_CANCEL;
      }
      CSpreadSheet7* grid = dlg->GetResultGrid();
      for (int col : {9, 10, 11}) EXPECT_NE(grid->GetText(col, row), "") << "column " << col;
      shownC = grid->GetText(9, row);
      dlg->SelectResult(row - 1);
      dlg->Show();
      Pump();
      EXPECT_TRUE(qvtest::SaveClientPng(dlg, "first_hour_7_back_analysis.png"));
      dlg->OnDetails();
      dlg->Hide();
      return wxID_CANCEL;
    });
    Command(WindowOf(kase)->GetView(), qv::ID_CALC_ARC_REVERSE);
    qv::SetCalcModalHook(nullptr);
    ASSERT_EQ(backDialogs, 1) << (Messages().empty() ? std::string() : Messages().back());
    EXPECT_EQ(infos, 1);
    ASSERT_TRUE(isvalids(arc->m_dDetC)) << (Messages().empty() ? std::string() : Messages().back());
    EXPECT_NEAR(arc->m_dDetC, soil.c, 1e-3);
    EXPECT_EQ(shownC, Shown(soil.c, 3));
  }
};

TEST_F(FirstHourJourney, HomogeneousSlopeTypedSearchedDetailedSavedAndReopened) {
  std::string error;
  const std::optional<Problem> loaded =
      qv::verify::LoadProblem(std::string(QV_SHARED_DIR) + "/benchmarks/b01-acads-1a.json", &error);
  ASSERT_TRUE(loaded) << error;
  const Problem& pb = *loaded;
  ASSERT_TRUE(pb.isSearch);
  ASSERT_EQ(pb.input.layers.size(), 1u);
  ASSERT_EQ(CUnitFilter::m_bSIUnit, 1) << "the problem is in kN and m";
  double bishop = 0, tol = 0;
  for (const auto& e : pb.expect)
    if (e.method == "bishop") bishop = e.fs, tol = e.tol;
  ASSERT_GT(bishop, 0);

  // 1. The slope typed in, the stratum recognised, its soil typed in.
  ASSERT_NO_FATAL_FAILURE(TypeSiteAndStrata(pb));
  Pump();
  EXPECT_TRUE(qvtest::SaveClientPng(Windows().at(0)->GetView(), "first_hour_1_input.png"));

  // 2. The specified circle by Bishop: the Fs in the grid and the details.
  CCase* circle = nullptr;
  ASSERT_NO_FATAL_FAILURE(circle = AddSpecifiedCircleCase("円弧"));
  ASSERT_NE(circle, nullptr);
  ASSERT_NO_FATAL_FAILURE(ExpectSpecifiedCircleFs(circle));

  // 3. A centre-range search by Bishop: the grid's least Fs, the view's arc.
  CCase* kase = nullptr;
  ASSERT_NO_FATAL_FAILURE(kase = AddSearchCase(pb, "B01"));
  ASSERT_NE(kase, nullptr);
  // 4. In the search dialog: "詳細情報" on the least arc.
  int details = 0;
  double chosenFs = 0;
  inSearch_ = [&](CCalcRepeatedArcDlg& dlg) {
    ASSERT_GT(dlg.GetResultCount(), 0);
    chosenFs = (*dlg.GetResults())[0]->m_dFs;
    dlg.SelectResult(0);
    dlg.Show();
    Pump();
    EXPECT_TRUE(qvtest::SaveClientPng(&dlg, "first_hour_3_search.png"));
    dlg.OnDetails();
    dlg.Hide();
  };
  otherDialogs_ = [&](wxDialog& d) -> int {
    auto* info = dynamic_cast<CCalcSafetyRateDlg*>(&d);
    if (!info) return 0;
    ++details;
    EXPECT_EQ(info->GetTitle().utf8_string().rfind("詳細情報 (B01 : ", 0), 0u)
        << info->GetTitle().utf8_string();
    EXPECT_EQ(info->InfoGrid()->GetText(1, 1), "B01");
    EXPECT_EQ(info->ValuesGrid()->GetText(3, 1), "Fs");
    EXPECT_EQ(info->ValuesGrid()->GetText(5, 1), Shown(chosenFs, 13));
    info->Show();
    info->ShowTab(0);
    Pump();
    EXPECT_TRUE(qvtest::SaveClientPng(info, "first_hour_4_search_details.png"));
    info->Hide();
    return wxID_CANCEL;
  };
  long trials = 0;
  const std::optional<double> fs = SearchThroughTheDialog(kase, true, &trials);
  inSearch_ = nullptr;
  otherDialogs_ = nullptr;
  CArcCase* arc = WindowOf(kase)->GetDocument()->GetArcCase();
  EXPECT_EQ(arc->m_key.m_nFormula, kBishop);
  EXPECT_EQ(trials, static_cast<long>(pb.xc.count) * pb.yc.count * pb.r.count);
  ASSERT_TRUE(fs) << "the dialog shows no least safety factor";
  EXPECT_NEAR(*fs, bishop, tol);
  EXPECT_EQ(details, 1) << "詳細情報 opened no details";
  CRepMesh* mesh = arc->GetResultMesh();
  ASSERT_NE(mesh, nullptr);
  ASSERT_NE(mesh->GetMinFs(), nullptr);
  const double least = mesh->GetMinFs()->m_dFs;
  EXPECT_NEAR(least, bishop, tol);
  EXPECT_EQ(chosenFs, least);
  ASSERT_NO_FATAL_FAILURE(ExpectDecidingArcDrawn(kase, least, "first_hour_3_view.png"));

  // 5. Saved.
  const fs::path file = dir_ / "b01.kw5";
  qv::SetFileChooser(
      [&](const qv::FileDialogRequest&) -> std::optional<std::string> { return file.string(); });
  ASSERT_TRUE(qv::FileSaveAs(theApp)) << (Messages().empty() ? std::string() : Messages().back());
  ASSERT_TRUE(fs::exists(file));

  // 6. Opened again: unmodified, the same arc drawn; saved unedited, the
  // same bytes.
  ASSERT_EQ(qv::FileOpen(theApp), 1) << (Messages().empty() ? std::string() : Messages().back());
  qv::SetFileChooser(nullptr);
  Pump();
  EXPECT_EQ(theDataModified, 0) << "opening the file marked it modified";
  CCase* reopened = FindCase("B01");
  ASSERT_NE(reopened, nullptr);
  Frame()->ActivateCaseWindow(WindowOf(reopened));
  Pump();
  EXPECT_EQ(theDataModified, 0) << "showing the opened case marked it modified";
  CArcCase* arc2 = WindowOf(reopened)->GetDocument()->GetArcCase();
  ASSERT_NE(arc2->GetResultMesh(), nullptr);
  ASSERT_NE(arc2->GetResultMesh()->GetMinFs(), nullptr);
  EXPECT_NEAR(arc2->GetResultMesh()->GetMinFs()->m_dFs, least, 1e-9);
  ASSERT_NO_FATAL_FAILURE(ExpectDecidingArcDrawn(reopened, least, "first_hour_6_reopened_view.png"));
  const std::string saved = Bytes(file);
  ASSERT_TRUE(qv::FileSave(theApp)) << (Messages().empty() ? std::string() : Messages().back());
  EXPECT_TRUE(Bytes(file) == saved) << "an unedited save changed the file";
}

// 7. The back-analysis of the homogeneous slope over the same arcs: the
// only stratum is the one back-analysed, so no arc has a safety factor
// until its c is found.
TEST_F(FirstHourJourney, HomogeneousSlopeBackAnalysedWithPhiGivenGivesTheTypedC) {
  std::string error;
  const std::optional<Problem> pb =
      qv::verify::LoadProblem(std::string(QV_SHARED_DIR) + "/benchmarks/b01-acads-1a.json", &error);
  ASSERT_TRUE(pb) << error;
  ASSERT_NO_FATAL_FAILURE(TypeSiteAndStrata(*pb));
  CCase* kase = nullptr;
  ASSERT_NO_FATAL_FAILURE(kase = AddSearchCase(*pb, "B01"));
  ASSERT_NE(kase, nullptr);
  long trials = 0;
  ASSERT_TRUE(SearchThroughTheDialog(kase, true, &trials));
  CArcCase* arc = WindowOf(kase)->GetDocument()->GetArcCase();
  ASSERT_NE(arc->GetResultMesh(), nullptr);
  ASSERT_NE(arc->GetResultMesh()->GetMinFs(), nullptr);
  ExpectBackAnalysedC(kase, arc, arc->GetResultMesh()->GetMinFs()->m_dFs,
                      pb->input.materials.at(static_cast<std::size_t>(pb->input.layers[0].material)));
}

}  // namespace
