// The outside programs on the running application: the deformation
// hand-over command through its two dialogs and a fake option program, the
// Veldor link dialog on the section view's command, the window-title test
// under X11, and pictures of the three dialogs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

#include "app/app.h"
#include "app/core/command_ids.h"
#include "app/core/profile.h"
#include "app/dialogs/anchor_condition_dlg.h"
#include "app/dialogs/senk_port_dlgs.h"
#include "app/klvwin_view.h"
#include "app/main_frame.h"
#include "app/outside_windows.h"
#include "gui/cases_fixture.h"
#include "gui/gui_screenshot.h"
#include "lib/controls/spread_sheet.h"
#include "lib/shell/globals.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/stratum.h"

namespace fs = std::filesystem;

namespace {

// A two-layer site and a private data folder stand ready for each test. Where a command opens a
// dialog, a Driver callback plays the user: it presses the buttons and returns the dialog's
// result, and the test then checks what reached the profile, the site data or the started program.
// Other dialogs are built directly and worked through InitData and their Press methods, with no
// modal loop. The profile, theConditionList and theDataModified are shared state, so a test
// registers its path and clears the modified flag before the step it measures.
class OutsidePrograms : public casetest::CasesTest {
 protected:
  // The base SetUp and BuildSite come first, because the terrain, theConditionList and dir_ are
  // all used below.
  void SetUp() override {
    casetest::CasesTest::SetUp();
    BuildSite();
    auto* terrain = static_cast<CSpTopograph*>(theConditionList->GetShape(kKindTopograph, 0));
    const struct {
      const char* name;
      std::uint32_t colour;
      // Top and bottom height of a layer: 10 to 5 for the fill and 5 to 0 for the clay, so the two
      // meet at 5 without a gap or an overlap.
      double y0, y1;
    } strata[] = {{"盛土", 0x0080C0E0, 10, 5}, {"粘性土", 0x00408060, 5, 0}};
    for (const auto& s : strata) {
      auto prop = std::make_unique<CStratumProp>();
      prop->m_strName = s.name;
      prop->m_strSoilName = "ローム";
      prop->m_color = s.colour;
      prop->SetValue(CStratumProp::kGammaT, 18);
      prop->SetValue(CStratumProp::kGammaSat, 19.5);
      prop->SetValue(CStratumProp::kPhi, 30);
      prop->SetValue(CStratumProp::kC, 12.25);
      // The property goes into the list before its polygon is made, because the id returned here
      // is the polygon's link to it. The move gives up ownership, so prop must not be used
      // afterwards.
      const int id = theConditionList->AddNewStratumProp(std::move(prop));
      auto poly = std::make_unique<CSpStratum>();
      for (CDPoint p : {CDPoint(0, s.y0), CDPoint(100, s.y0), CDPoint(100, s.y1), CDPoint(0, s.y1)})
        poly->Add(p);
      poly->SetPropID(id);
      terrain->AddNewStratum(std::move(poly));
    }
    theConditionList->BindStrata();
    ::setenv("XDG_DATA_HOME", dir_.c_str(), 1);
  }
  // The drivers are static and the environment variable belongs to the process, so either would
  // leak into later tests if left set. The base teardown runs last, the reverse of SetUp.
  void TearDown() override {
    CSenkPort2Dlg::Driver::Set(nullptr);
    CSenkPortDlg::Driver::Set(nullptr);
    CSetAnchorConditionDlg::Driver::Set(nullptr);
    ::unsetenv("XDG_DATA_HOME");
    casetest::CasesTest::TearDown();
  }
  // Shows the dialog without a modal loop, which would block the test, and yields so that its
  // paint events are handled before the window is captured.
  void Picture(wxDialog& dlg, const char* file) {
    dlg.Show();
    for (int i = 0; i < 20; ++i) wxTheApp->Yield(true);
    EXPECT_TRUE(qvtest::SaveClientPng(&dlg, file));
    dlg.Hide();
  }
};

TEST_F(OutsidePrograms, DeformationCommandOpensACaseWithTheWindowHidden) {
  ASSERT_NE(AddCase("ケースA", 0, 1, 1), nullptr);
  const fs::path fec = dir_ / "Quenvale PRO Version5" / "fec";
  fs::create_directories(fec);
  std::ofstream(fec / "A.fec") << "fec";
  const fs::path fake = dir_ / "senk", argv = dir_ / "argv.txt", release = dir_ / "release";
  // The fake writes one argument per line, then waits for the release file, so the frame can be
  // looked at while the program is surely running. The wait ends after 400 rounds of 0.05 s, about
  // 20 s, so a failed test cannot leave it running forever.
  std::ofstream(fake) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << argv.string()
                      << "'\ni=0; while [ ! -f '" << release.string()
                      << "' ] && [ $i -lt 400 ]; do sleep 0.05; i=$((i+1)); done\n";
  fs::permissions(fake, fs::perms::owner_all);
  theApp.GetProfile().WriteString(qv::kSenkSection, qv::kSenkProgramKey, fake.string());

  CMainFrame* frame = Frame();
  // The frame's own map event from the start is taken first, so that it
  // cannot count as shown later.
  for (int i = 0; i < 20; ++i) wxTheApp->Yield(true);
  // -1 means the callback never ran, 0 that the frame was still shown, 1 that it was hidden. The
  // value is shared because the callback runs after the driver lambda has returned.
  auto hidden = std::make_shared<int>(-1);
  CSenkPort2Dlg::Driver::Set([=](CSenkPort2Dlg& dlg) {
    EXPECT_EQ(dlg.List()->GetCount(), 1u);
    dlg.List()->SetSelection(0);
    dlg.PressOpen();
    // Runs in the event loop that the wait keeps going: the frame is
    // looked at while the fake runs, then the fake may end.
    wxTheApp->CallAfter([=] {
      *hidden = frame->IsShown() ? 0 : 1;
      std::ofstream(release) << "go";
    });
    return qv::IDOK;
  });
  wxCommandEvent cmd(wxEVT_MENU, qv::ID_DEFORMATION_ANALYSIS);
  cmd.SetEventObject(frame);
  EXPECT_TRUE(frame->ProcessWindowEvent(cmd));
  std::ifstream in(argv);
  std::vector<std::string> args;
  for (std::string l; std::getline(in, l);) args.push_back(l);
  // The folder name contains spaces, so this also proves that the path arrives as one argument;
  // split at the spaces it would fill several lines of the file.
  EXPECT_EQ(args, (std::vector<std::string>{"/QUENVALE", "A", (fec / "A.fec").string()}));
  EXPECT_EQ(*hidden, 1);
  EXPECT_TRUE(frame->IsShown());
  wxTheApp->ProcessIdle();
}

TEST_F(OutsidePrograms, NewCaseFormMarksFillLayersOnlyOnCreate) {
  CCase* a = AddCase("ケースA", 0, 1, 1);
  ASSERT_NE(a, nullptr);
  CCaseArray cases;
  cases.Add(a);
  qv::SenkNewCase form;
  form.SetData(&cases, theConditionList, a);
  CSenkPortDlg dlg(Frame(), form);
  dlg.InitData();
  CSpreadSheet7* grid = dlg.Grid();
  // One row per stratum. Cells are addressed column first, and row 0 is the heading: (2, 1) is the
  // name in the first layer's row. Column 1 holds the fill mark.
  ASSERT_EQ(grid->GetMaxRows(), 2);
  EXPECT_EQ(grid->GetText(2, 1), "盛土");
  EXPECT_EQ(grid->GetText(5, 0), "湿潤重量\nγt(kN/m3)");
  EXPECT_EQ(dlg.NameField()->GetValue().utf8_string(), "ケースA");
  grid->SetText(1, 1, "1");
  Picture(dlg, "quenva5_senk_new_case.png");
  SetDataModified(0);
  // Both marked: refused, nothing reaches the properties.
  grid->SetText(1, 2, "1");
  EXPECT_FALSE(dlg.PressCreate());
  EXPECT_EQ(theConditionList->GetStratumProp(0)->m_bFillLayer, 0);
  grid->SetText(1, 2, "0");
  EXPECT_TRUE(dlg.PressCreate());
  EXPECT_EQ(theConditionList->GetStratumProp(0)->m_bFillLayer, 1);
  EXPECT_EQ(theConditionList->GetStratumProp(1)->m_bFillLayer, 0);
  EXPECT_EQ(theDataModified, 1);
  // Exactly one message: the refused press gave it, and the accepted one added none.
  EXPECT_EQ(Messages(), std::vector<std::string>{qv::kAllFillLayersMessage});

  qv::SenkCaseList list;
  fs::create_directories(dir_ / "fec");
  for (const char* n : {"A", "盛土検討"}) std::ofstream(dir_ / "fec" / (std::string(n) + ".fec")) << "fec";
  list.LoadCaseList((dir_ / "fec").string());
  CSenkPort2Dlg listDlg(Frame(), list);
  listDlg.InitData();
  listDlg.List()->SetSelection(1);
  Picture(listDlg, "quenva5_senk_case_list.png");
}

TEST_F(OutsidePrograms, VeldorDialogOnTheViewCommand) {
  AddCase("ケースA", 0, 1, 1);
  qv::Profile& profile = theApp.GetProfile();
  qv::_RegisterVeldorPath(profile, "/opt/VELDOR/Veldor7.exe");
  SetDataModified(0);
  // Unlink, then Cancel: the link stays, the data unmodified.
  prompts_.answers = {qv::IDOK, qv::IDOK};
  CSetAnchorConditionDlg::Driver::Set([](CSetAnchorConditionDlg& dlg) {
    EXPECT_EQ(dlg.PathField()->GetValue().utf8_string(), "/opt/VELDOR/Veldor7.exe");
    dlg.PressUnlink();
    // Unlink empties only the field. The profile is written on OK, which is why Cancel keeps the
    // link.
    EXPECT_EQ(dlg.PathField()->GetValue().utf8_string(), "");
    return qv::IDCANCEL;
  });
  CKLVwinView* view = Frame()->GetActiveChildView();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->RunCommand(qv::ID_ANCHOR_STANDARD_SETTINGS));
  EXPECT_EQ(qv::_GetRegistratedVeldorPath(profile), "/opt/VELDOR/Veldor7.exe");
  EXPECT_EQ(theDataModified, 0);
  // Unlink, then OK: stored empty, the data modified.
  CSetAnchorConditionDlg::Driver::Set([](CSetAnchorConditionDlg& dlg) {
    // The window lookup is replaced by a fixed no, so that OK does not depend on what is open on
    // the display.
    dlg.Logic().windowExists = [](const std::string&) { return false; };
    dlg.PressUnlink();
    return dlg.PressOK() ? qv::IDOK : qv::IDCANCEL;
  });
  EXPECT_TRUE(view->RunCommand(qv::ID_ANCHOR_STANDARD_SETTINGS));
  EXPECT_EQ(qv::_GetRegistratedVeldorPath(profile), "");
  EXPECT_EQ(theDataModified, 1);

  CSetAnchorConditionDlg dlg(Frame(), profile);
  // The step above stored an empty path, so it is registered again before InitData fills the
  // field.
  qv::_RegisterVeldorPath(profile, "/opt/VELDOR/Veldor7.exe");
  dlg.InitData();
  Picture(dlg, "quenva5_veldor_link.png");
}

TEST_F(OutsidePrograms, RunningVeldorWindowIsFoundByItsTitle) {
  EXPECT_FALSE(qv::IsExistSpecificWindow(qv::kVeldorWindowTitle));
  auto* veldor = new wxFrame(nullptr, wxID_ANY, "KLV_3D (VELDOR Version 7.00)");
  veldor->Show();
  // The window has to be mapped by the X server before a search by title can find it.
  for (int i = 0; i < 20; ++i) wxTheApp->Yield(true);
  EXPECT_TRUE(qv::IsExistSpecificWindow(qv::kVeldorWindowTitle));
  // With it open, OK of the dialog keeps the dialog and stores nothing.
  qv::_RegisterVeldorPath(theApp.GetProfile(), "/opt/VELDOR/Veldor7.exe");
  CSetAnchorConditionDlg dlg(Frame(), theApp.GetProfile());
  dlg.InitData();
  dlg.PressUnlink();
  EXPECT_FALSE(dlg.PressOK());
  EXPECT_EQ(qv::_GetRegistratedVeldorPath(theApp.GetProfile()), "/opt/VELDOR/Veldor7.exe");
  // Destroy only queues a top-level window for deletion; the yields below let it go before the
  // last lookup.
  veldor->Destroy();
  for (int i = 0; i < 20; ++i) wxTheApp->Yield(true);
  EXPECT_FALSE(qv::IsExistSpecificWindow(qv::kVeldorWindowTitle));
}

}  // namespace
