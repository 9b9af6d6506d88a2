// Every dialog of the program that opens with no more than its parent,
// sized for a laptop's 1366 x 768 screen as the program's placer sizes it:
// it fits the screen's work area.  (The studies, the check sheets and
// the groundwater dialogs, which need a site, are in dialog_fit_test.cpp.)
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/listctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/frame.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/about_dlg.h"
#include "app/dialogs/input_new_data_dlg.h"
#include "app/dialogs/name_dlgs.h"
#include "app/dialogs/new_case_dlg.h"
#include "app/dialogs/settings_dlgs.h"
#include "calc/ui/arc_reverse_dlg.h"
#include "calc/ui/arc_reverse_info_dlg.h"
#include "calc/ui/arc_reverse_print_dlg.h"
#include "calc/ui/calc_arc_tansui_dlg.h"
#include "calc/ui/calc_arc_tansui_info_dlg.h"
#include "calc/ui/calc_reverse_dlg.h"
#include "calc/ui/calc_safety_rate_dlg.h"
#include "calc/ui/calc_safety_rate_simple_dlg.h"
#include "calc/ui/calc_select_expansion_dlg.h"
#include "calc/ui/calc_weak_soil_dlg.h"
#include "calc/ui/repeat_arc_dlg.h"
#include "calc/ui/repeat_crack_dlg.h"
#include "calc/ui/repeat_filter2_dlg.h"
#include "calc/ui/repeat_small_dlgs.h"
#include "calc/ui/safty_danmen_cad_dlg.h"
#include "calc/ui/safty_danmen_dlg.h"
#include "calc/ui/safty_itiran_dlg.h"
#include "calc/ui/select_bunken_dlg.h"
#include "calc/ui/select_calc_case_dlg.h"
#include "calc/ui/slide_name_dlg.h"
#include "input/ui/edit_polygon_dlg.h"
#include "input/ui/han_settei_dlgs.h"
#include "input/ui/input_boring_dlg.h"
#include "input/ui/input_correct_point_dlg.h"
#include "input/ui/input_geology_dlg.h"
#include "input/ui/input_slope_dlg.h"
#include "input/ui/input_tiso_prop_list_dlg.h"
#include "input/ui/slide_face_dlgs.h"
#include "interchange/ui/cad_export_dlg.h"
#include "interchange/ui/save_dos_file_dlg.h"
#include "lib/engine/ui/repeat_weak_stratum_dlg.h"
#include "lib/planning/ui/tansui_dlgs.h"
#include "app/core/data_file.h"
#include "gui_screenshot.h"
#include "laptop_fit.h"
#include "lib/base/ui/dialog_place.h"
#include "lib/engine/repeat_fixture.h"
#include "lib/engine/site_fixture.h"
#include "lib/planning/newmark/newmark_common.h"
#include "lib/planning/seepage/sause_form.h"
#include "lib/planning/taisakukou.h"
#include "lib/planning/ui/newmark_dlg.h"
#include "lib/planning/ui/sause_dlg.h"
#include "lib/controls/spread_sheet.h"
#include "lib/shell/prompt_recorder.h"
#include "lib/planning/seepage/seepage_state.h"

namespace {

// The name goes into failure messages, and make puts off construction until the test loop reaches
// the row, so filling the table opens no dialog.
struct Row {
  const char* name;
  std::function<wxDialog*(wxWindow*)> make;
};

// The class name serves both as the text of the row and as the type to construct. It suits only a
// class that can be built from a parent alone; one that needs a further argument gets its Row
// written out, as CCalcSelectExpansionDlg does at the end of the table.
#define QV_ROW(Class)                                              \
  Row {                                                            \
#Class, [](wxWindow * p) -> wxDialog* { return new Class(p); } \
  }

// Every group frame is as wide as its caption: no caption cut off.
void ExpectGroupCaptionsWhole(wxWindow* w, const std::string& name) {
  // GetChildren lists direct children only, so the function calls itself on each child to reach
  // frames nested inside panels or other frames.
  for (wxWindow* c : w->GetChildren()) {
    if (auto* box = dynamic_cast<wxStaticBox*>(c); box && box->IsShown() && !box->GetLabel().empty()) {
      // The 16 pixels leave room for the frame's line on both sides of the text: a caption 100
      // wide needs a box of at least 116.
      EXPECT_GE(box->GetSize().x, box->GetTextExtent(box->GetLabel()).x + 16)
          << name << ": \"" << box->GetLabel().utf8_string() << "\" is cut off";
    }
    ExpectGroupCaptionsWhole(c, name);
  }
}

TEST(DialogFitTable, EveryDialogFitsALaptopScreen) {
  // The work area starts 28 pixels down, and 28 + 740 = 768, so it reaches the bottom of the
  // screen.
  const wxRect laptop(0, 28, 1366, 740);
  // This setting outlives the test body, so it has to be made before the first dialog is placed
  // and undone at the end.
  qv::SetWorkAreaForTests(laptop);
  qv::RecordingPrompts prompts;
  // Parent of every dialog in the table. It is made on the heap because wx top-level windows are
  // ended with Destroy, not delete.
  auto* frame = new wxFrame(nullptr, wxID_ANY, "dialog fit table");
  frame->SetSize(laptop);
  const std::vector<Row> rows = {
      QV_ROW(CShowGridDlg),
      QV_ROW(CDlgRepeateGraphTouroku),
      QV_ROW(CShowSliceInfoDlg),
      QV_ROW(CSlideStretchDlg),
      QV_ROW(CCalcWeakSoilDlg),
      QV_ROW(CAboutDlg),
      QV_ROW(CInputCorrectPointDlg),
      QV_ROW(CSelectBunkenDlg),
      QV_ROW(CSelectCalcCaseDlg),
      QV_ROW(CArcReversePrintDlg),
      QV_ROW(CCalcArcReverseInfoDlg),
      QV_ROW(CCalcRepeatedArcDlg),
      QV_ROW(CInputBoringAllDlg),
      QV_ROW(CCalcArcReverseDlg),
      QV_ROW(CCadExportDlg),
      QV_ROW(CInputSlopeDlg),
      QV_ROW(CSaveDosFileDlg),
      QV_ROW(CCalcRepeatFilter2Dlg),
      QV_ROW(CSaftyDanmenResListDlg),
      QV_ROW(CInputGeologyDlg),
      QV_ROW(CInputNewDataDlg),
      QV_ROW(CRepeateCrackDlg),
      QV_ROW(CCalcArcTansuiInfoDlg),
      QV_ROW(CCalcSafetyRateDlg),
      QV_ROW(CRepeatWeakStratumDlg),
      QV_ROW(CNewCaseDlg),
      QV_ROW(CInputTisoPropListDlg),
      QV_ROW(CCalcRepeatFilter),
      QV_ROW(CEditPolygonDlg),
      QV_ROW(CSaftyDanmenCadDlg),
      QV_ROW(CCalcSafetyRateSimpleDlg),
      QV_ROW(CInputArcTypeDlg),
      QV_ROW(CCalcArcTansuiDlg),
      QV_ROW(CChangeCaseNameDlg),
      QV_ROW(CSaftyDanmenDlg),
      QV_ROW(CSaftyItiranDlg),
      QV_ROW(CTansuiKeisanJoukenDlg),
      QV_ROW(CCalcReverseDlg),
      QV_ROW(CCalcRepeatPrint),
      QV_ROW(CInputTreeDataDlg),
      QV_ROW(CHanSunpouDlg),
      QV_ROW(CSetSliceWidthDlg),
      QV_ROW(CHanJuuryoDlg),
      QV_ROW(CReserevedCFaiDlg),
      QV_ROW(CSetUnitDlg),
      QV_ROW(CDlgRepeateGraph1),
      QV_ROW(CInputSlideFaceStrengthDlg),
      QV_ROW(CSlideNameDlg),
      QV_ROW(CDlgRpeatGraphSetting),
      Row{"CCalcSelectExpansionDlg",
          [](wxWindow* p) -> wxDialog* { return new CCalcSelectExpansionDlg(p, false); }},
  };
  // Each dialog is made, placed, measured and destroyed before the next one is made, so a failure
  // belongs to the row it names.
  for (const Row& r : rows) {
    wxDialog* dlg = r.make(frame);
    qv::PlaceWindow(dlg, qv::PlaceKey(dlg), false);
    // Placing may change the dialog's size, so the controls are laid out again before anything is
    // measured.
    dlg->Layout();
    EXPECT_LE(dlg->GetSize().x, laptop.width) << r.name;
    EXPECT_LE(dlg->GetSize().y, laptop.height) << r.name;
    // A minimum height above the work area would keep the user from ever shrinking the dialog to
    // fit, even if it opened small enough.
    EXPECT_LE(dlg->GetMinSize().y, laptop.height) << r.name;
    // Checks the position as well as the size: a dialog 700 high at y = 100 passes the height
    // check, but its last row is 799, past the area's 767.
    EXPECT_TRUE(laptop.Contains(dlg->GetRect())) << r.name;
    ExpectGroupCaptionsWhole(dlg, r.name);
    dlg->Destroy();
  }
  frame->Destroy();
  qv::SetWorkAreaForTests(wxRect());
}

#undef QV_ROW

// The seepage and Newmark dialogs at a laptop's size: their result lists
// in view (Newmark's arc list with eight rows, its kh and displacement
// graphs 120 high each), every control on the screen, screenshots to
// build/screenshots.
TEST(DialogFitTable, SeepageAndNewmarkFitALaptop) {
  const wxRect laptop(0, 28, 1366, 740);
  qv::SetWorkAreaForTests(laptop);
  qv::RecordingPrompts prompts;
  // The directory must exist before check saves its pictures, since a failed save fails the test.
  // An existing directory is no error.
  std::filesystem::create_directories(std::filesystem::path(QV_BINARY_DIR) / "screenshots");
  // Shared by the three dialogs below. The results argument is the control that must stay in view,
  // and more holds extra checks, run while the dialog is still shown.
  auto check = [&](wxDialog& dlg, wxWindow* results, const char* name, const std::function<void()>& more) {
    qv::PlaceWindow(&dlg, qv::PlaceKey(&dlg), true);
    dlg.Show();
    // Size and position may change in events that arrive after Show, so these are let through
    // before the measurements.
    qvtest::SettleWindow(&dlg);
    dlg.Layout();
    EXPECT_LE(dlg.GetSize().x, laptop.width) << name;
    EXPECT_LE(dlg.GetSize().y, laptop.height) << name;
    // Inflate changes the rectangle it is called on, hence the copy. The tolerance reaches from
    // (-4, 24) over 1374 x 748.
    EXPECT_TRUE(wxRect(laptop).Inflate(4).Contains(dlg.GetRect())) << name;  // a frame's border may shift it
    // The results may sit deeper than the dialog's own children, and their position is relative to
    // their direct parent. Going through screen coordinates gives a rectangle comparable with the
    // dialog's client area.
    const wxRect r(dlg.ScreenToClient(results->GetScreenPosition()), results->GetSize());
    // Room for at least five lines of text: with characters 16 high, 80 pixels.
    EXPECT_GE(r.height, 5 * results->GetCharHeight()) << name;
    EXPECT_LE(r.GetBottom(), dlg.GetClientSize().y) << name;
    // Calling an empty std::function throws, and the seepage dialog passes nullptr here.
    if (more) more();
    EXPECT_TRUE(qvtest::SaveClientPng(&dlg, std::string("screenshots/study_") + name + ".png"));
    dlg.Hide();
  };
  {
    qv::ReadOutcome r =
        qv::ReadDataFile(std::filesystem::path(QV_SOURCE_DIR) / "examples" / "seepage-levee.kw5");
    ASSERT_EQ(r.status, qv::ReadStatus::Loaded) << r.message;
    // A reference into the site that r owns, so r has to stay alive as long as the form and the
    // dialog. The assertion above stops the test before a failed read is dereferenced.
    CTaisakukou& t = *r.site->taisaku;
    // The case is taken from the seepage state and set before the form is built on t.
    t.m_pCase = Seepage(t).m_sause.m_pCase;
    qv::SauseForm form(t, r.site->list.get(), {});
    CSauseDlg dlg(nullptr, form, nullptr);
    check(dlg, dlg.GetSteps(), "seepage", nullptr);
  }
  {
    qv::engine::testing::RepeatSite site;
    site.kase.m_nCalcType = 2;
    CNewmarkCommon nm;
    // The pointers lead into the fixture, which is declared first and so destroyed after nm and
    // the dialog.
    nm.SetData(nullptr, &site.list, &site.kase, &site.repeats, &site.arc);
    CNewmarkDialog dlg(nullptr, nm, &site.list, nullptr);
    check(dlg, dlg.GetArcList(), "newmark", [&] {
      qvtest::ExpectRowsInView(dlg.GetArcList(), 8, "newmark");
      // Two graphs of 120 each, so 240 pixels must be in view.
      qvtest::ExpectInView(dlg.GetGraph(), &dlg, 2 * 120, "newmark: the graphs");
      qvtest::ExpectAllControlsInView(&dlg, &dlg, "newmark");
    });
  }
  {
    // The specified-surface kind: no arcs, the graphs all the same.
    qv::engine::testing::Site site;
    CNewmarkCommon nm;
    // With neither repeats nor an arc given, the dialog makes no arc list, which the assertion
    // below confirms; the graph then stands in as the results for check.
    nm.SetData(nullptr, &site.list, &site.kase, nullptr, nullptr);
    CNewmarkDialog dlg(nullptr, nm, &site.list, nullptr);
    ASSERT_EQ(dlg.GetArcList(), nullptr);
    check(dlg, dlg.GetGraph(), "newmark_slip", [&] {
      qvtest::ExpectInView(dlg.GetGraph(), &dlg, 2 * 120, "newmark_slip: the graphs");
      qvtest::ExpectAllControlsInView(&dlg, &dlg, "newmark_slip");
    });
  }
  // Without this the laptop's area would stay in force for tests that run later in the same
  // process.
  qv::SetWorkAreaForTests(wxRect());
}

// The dialogs laid out by positions give the room of a larger window to
// their results; the controls beside and below keep clear of them.
TEST(DialogFitTable, PositionLaidDialogsGrowWithTheWindow) {
  // The results function casts to the concrete class to reach its accessor, so make and results in
  // one row must name the same class.
  struct Grows {
    const char* name;
    std::function<wxDialog*()> make;
    std::function<wxWindow*(wxDialog*)> results;
  };
  const std::vector<Grows> rows = {
      {"CCalcArcTansuiDlg", [] { return new CCalcArcTansuiDlg(nullptr); },
       [](wxDialog* d) -> wxWindow* { return static_cast<CCalcArcTansuiDlg*>(d)->GetLevelGrid(); }},
      {"CSaftyDanmenResListDlg", [] { return new CSaftyDanmenResListDlg(nullptr); },
       [](wxDialog* d) -> wxWindow* { return static_cast<CSaftyDanmenResListDlg*>(d)->GetGrid(); }},
      {"CSaftyDanmenDlg", [] { return new CSaftyDanmenDlg(nullptr); },
       [](wxDialog* d) -> wxWindow* { return static_cast<CSaftyDanmenDlg*>(d)->GetSteps(); }},
      {"CSaftyDanmenCadDlg", [] { return new CSaftyDanmenCadDlg(nullptr); },
       [](wxDialog* d) -> wxWindow* { return static_cast<CSaftyDanmenCadDlg*>(d)->GetPreview(); }},
  };
  for (const Grows& g : rows) {
    wxDialog* dlg = g.make();
    wxWindow* results = g.results(dlg);
    // Taken by value before the resize, because the control itself is about to change.
    const wxSize before = results->GetSize();
    dlg->SetSize(dlg->GetSize() + wxSize(200, 150));
    // The dialog is never shown, so the toolkit might not deliver a size event by itself; this one
    // makes the dialog move its controls at once.
    dlg->SendSizeEvent();
    // The results must take all of the gain, not a share: 400 x 200 has to become exactly 600 x
    // 350.
    EXPECT_EQ(results->GetSize(), before + wxSize(200, 150)) << g.name;
    // No control stands over the results (labels may: hints stand in
    // their place before there are any).
    const wxRect r = results->GetRect();
    // Siblings share their parent's coordinates, so the rectangles compare directly. Group frames
    // are left out because they surround other controls, and top-level children because their
    // position is on the screen.
    for (wxWindow* c : dlg->GetChildren())
      if (c != results && !c->IsTopLevel() && c->IsShown() && !dynamic_cast<wxStaticBox*>(c) &&
          !dynamic_cast<wxStaticText*>(c)) {
        EXPECT_FALSE(r.Intersects(c->GetRect())) << g.name << ": " << c->GetLabel().utf8_string();
      }
    dlg->Destroy();
  }
}

}  // namespace
