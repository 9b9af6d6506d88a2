// The slope-frame dialogs on screen: the two reference tables from the
// settings commands (OK writes the application's settings, Cancel writes
// nothing), the load aid opened from the load form with a reference value
// picked, and the slope-face bar adding a face.  Each dialog is pictured
// once into the build directory (frame_*.png).

#include <gtest/gtest.h>

#include "gui/gui_screenshot.h"
#include "gui/load_form_fixture.h"

#include <string>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/stattext.h>

#include "app/app.h"
#include "app/core/command_ids.h"
#include "lib/shell/dialog_ids.h"
#include "lib/shell/globals.h"
#include "app/han_commands.h"
#include "input/ui/han_settei_dlgs.h"
#include "input/ui/input_overload_dlg.h"
#include "input/ui/input_overload_waku_dlg.h"
#include "input/ui/input_slope_dlg.h"
#include "lib/controls/h_edit.h"
#include "lib/controls/spread_sheet.h"
#include "lib/shell/prompt_recorder.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/unit_filter.h"

namespace {

// Handling one event can queue others, hence ten passes instead of one. The true argument lets
// Yield return quietly when a yield is already running.
void Pump() {
  for (int i = 0; i < 10; ++i) wxTheApp->Yield(true);
}

// The picture is taken from the screen, so the window is shown, raised and repainted first. The
// check is an EXPECT, so a driver that calls this still goes on to close its dialog after a failed
// picture.
void Picture(wxWindow* w, const std::string& name) {
  w->Show();
  w->Raise();
  Pump();
  w->Update();
  EXPECT_TRUE(qvtest::SaveClientPng(w, std::string(QV_BINARY_DIR) + "/" + name));
}

// Runs a settings command as the menu does.
void Command(int id) {
  // The event is processed at once, not queued, so the tests read the settings right after this
  // returns.
  wxCommandEvent e(wxEVT_MENU, id);
  wxTheApp->ProcessEvent(e);
}

struct FrameLoadDialogs : ::testing::Test {
  // Copied when the fixture is built, before SetUp resets the settings, so that TearDown can put
  // back what the application held.
  CHanSettei saved = *theApp.GetHanSettei();
  void SetUp() override {
    qv::InstallHanCommands();
    theApp.GetHanSettei()->SetDefault();
  }
  void TearDown() override {
    // Drivers are static and outlive a test, while one of them captures a local variable by
    // reference, so all three are cleared here.
    CHanSunpouDlg::Driver::Set(nullptr);
    CHanJuuryoDlg::Driver::Set(nullptr);
    CInputOverloadWakuDlg::Driver::Set(nullptr);
    *theApp.GetHanSettei() = saved;
  }
};

TEST_F(FrameLoadDialogs, SectionTableOkWritesCancelDoesNot) {
  CHanSettei& settings = *theApp.GetHanSettei();
  // Cancel must come first: after an OK the value would already be 700, and a Cancel that wrote
  // nothing could not be told from one that did.
  for (int answer : {qv::IDCANCEL, qv::IDOK}) {
    SCOPED_TRACE(answer == qv::IDOK ? "OK" : "Cancel");
    CHanSunpouDlg::Driver::Set([answer](CHanSunpouDlg& dlg) {
      // Arguments are column, then row. Grid row 7 is record 6, because the grid's data rows count
      // from 1 and Sunpou from 0.
      dlg.Grid().SetText(1, 7, "700");
      dlg.Grid().SetText(4, 7, "特注枠");
      if (answer == qv::IDOK) {
        Picture(&dlg, "frame_sections.png");
        dlg.TakeOK();
      }
      return answer;
    });
    Command(qv::ID_FRAME_SECTION);
    // After Cancel the width is still unset, although 700 had been typed into the grid.
    EXPECT_EQ(settings.Sunpou(6).m_b, answer == qv::IDOK ? 700 : qv::kNoValue);
  }
  EXPECT_EQ(settings.Sunpou(6).m_name, "特注枠");
  // A record nobody edited must still equal that of a freshly built CHanSettei after the OK.
  EXPECT_EQ(settings.Sunpou(0), CHanSettei().Sunpou(0));
}

TEST_F(FrameLoadDialogs, UnitWeightTablesEditTheirOwnTable) {
  CHanSettei& settings = *theApp.GetHanSettei();
  // A mark in table 1: it must survive the OK on table 0 and vanish when table 1 is restored.
  settings.Juuryo(1, 0).m_name = "edited";
  int table = -1;
  // One driver serves both commands and branches on the table the dialog reports, which the test
  // reads back through the captured variable.
  CHanJuuryoDlg::Driver::Set([&table](CHanJuuryoDlg& dlg) {
    table = dlg.Logic().Table();
    EXPECT_TRUE(dlg.RestoreButton().IsShown());
    if (table == 1) {
      qv::RecordingPrompts prompts;
      // Answers the restore question with OK, so OnRestore goes ahead without anyone at the
      // screen.
      prompts.fallback = qv::IDOK;
      dlg.OnRestore();
      EXPECT_EQ(prompts.Texts(),
                std::vector<std::string>{"単位体積重量を出荷時の初期値に戻します。\nよろしいですか？"});
      Picture(&dlg, "frame_infill_weights.png");
    } else {
      dlg.Grid().SetText(2, 1, "22.5");
    }
    dlg.TakeOK();
    return qv::IDOK;
  });
  Command(qv::ID_FRAME_UNIT_WEIGHT);
  EXPECT_EQ(table, 0);
  EXPECT_EQ(settings.Juuryo(0, 0).m_weightKn, 22.5);
  EXPECT_EQ(settings.Juuryo(1, 0).m_name, "edited");
  Command(qv::ID_FILL_UNIT_WEIGHT);
  EXPECT_EQ(table, 1);
  EXPECT_EQ(settings.Juuryo(1, 0), CHanSettei().Juuryo(1, 0));
  EXPECT_EQ(settings.Juuryo(0, 0).m_weightKn, 22.5) << "table 0 stays as edited";
}

TEST_F(FrameLoadDialogs, LoadAidFromTheLoadForm) {
  qvtest::LoadFormOnSite f;
  CSpOverLoad* load = f.load;

  // The section table is opened from inside the load aid, so its driver has to be in place before
  // the aid's driver runs. Here it offers no restore button, and the active cell's row decides
  // which section is taken.
  CHanSunpouDlg::Driver::Set([](CHanSunpouDlg& dlg) {
    EXPECT_FALSE(dlg.RestoreButton().IsShown());
    EXPECT_EQ(dlg.OkButton().GetLabel().utf8_string(), "代入");
    dlg.Grid().SetActiveCell(1, 2);
    dlg.TakeOK();
    return qv::IDOK;
  });
  CInputOverloadWakuDlg::Driver::Set([](CInputOverloadWakuDlg& dlg) {
    dlg.Logic().OnRefSunpou();  // section 2: b = h = 200
    dlg.Edit(CInputOverloadWakuDlg::kIdLx).SetValue(1.2);
    dlg.Edit(CInputOverloadWakuDlg::kIdLy).SetValue(1.2);
    dlg.Edit(CInputOverloadWakuDlg::kIdGammaC).SetValue(24.5);
    dlg.Edit(CInputOverloadWakuDlg::kIdHe).SetValue(155);
    dlg.Edit(CInputOverloadWakuDlg::kIdGammaE).SetValue(18);
    // wxCheckBox::SetValue sends no event, so the click handler is called by hand.
    dlg.InfillBox().SetValue(true);
    dlg.OnInfillClicked();
    EXPECT_TRUE(dlg.Edit(CInputOverloadWakuDlg::kIdHe).IsInputEnabled());
    EXPECT_EQ(dlg.PerLineText().GetLabel().utf8_string(), "3.4");
    Picture(&dlg, "frame_load_aid.png");
    dlg.OnAssign();
    return qv::IDOK;
  });
  // Built like a real click, with the button's id and object, and sent to the button so that it
  // travels up to the form's handler.
  wxCommandEvent click(wxEVT_BUTTON, CInputOverloadDlg::kIdFrameAid);
  click.SetEventObject(&f.form->FrameAidButton());
  f.form->FrameAidButton().GetEventHandler()->ProcessEvent(click);
  // Assigning must reach the stored load and the form's own field alike, and count as a
  // modification.
  EXPECT_EQ(load->m_dWakuB, 200);
  EXPECT_DOUBLE_EQ(load->m_dLoad, 4.9);
  EXPECT_DOUBLE_EQ(f.form->Load().GetValue(), 4.9);
  EXPECT_GT(f.modified, 0);
}

TEST_F(FrameLoadDialogs, SlopeBarAddsAFace) {
  CConditionList site;
  CShape* t = site.CreateShape(kKindTopograph);
  t->SetName("地形1");
  t->Add(CDPoint(0, 20));
  t->Add(CDPoint(10, 20));
  site.SetEditable(kKindTopograph, 0);
  // Points 0 and 1 exist, so 2 is the place of the next point.
  site.SetEditablePointId(2);
  qv::SlopeFaceHost host;
  host.site = [&site] { return &site; };
  auto* frame = new wxFrame(nullptr, wxID_ANY, "slope");
  CInputSlopeDlg* bar = nullptr;
  // Captures bar by reference because it is still null here; it is set below, before the first
  // call. Advancing the point id and refreshing the bar moves the start to the new point.
  host.addPoint = [&site, &bar](const CDPoint& p) {
    site.GetEditableShape(kKindTopograph)->Add(p);
    site.SetEditablePointId(site.GetEditablePointId() + 1);
    bar->UpdateStartPoint();
  };
  bar = new CInputSlopeDlg(frame, host);
  bar->UpdateStartPoint();
  EXPECT_FALSE(bar->Edit(CInputSlopeDlg::kIdStartX).IsInputEnabled());
  // A gradient of 1.5 over a height of 5 gives a run of 7.5, so the face goes from (10, 20) to
  // (17.5, 25).
  bar->Edit(CInputSlopeDlg::kIdGradient).SetValue(1.5);
  bar->Edit(CInputSlopeDlg::kIdHeight).SetValue(5);
  bar->OnSlopeFace();
  ASSERT_EQ(t->GetSize(), 3);
  EXPECT_DOUBLE_EQ(t->Points()[2].x, 17.5);
  EXPECT_DOUBLE_EQ(t->Points()[2].y, 25);
  EXPECT_DOUBLE_EQ(bar->Edit(CInputSlopeDlg::kIdStartX).GetValue(), 17.5);
  Picture(bar, "frame_slope_bar.png");
  // wxWidgets defers deleting a top-level window, so events are pumped while site and host still
  // exist.
  frame->Destroy();
  Pump();
}

}  // namespace
