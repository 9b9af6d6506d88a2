// The engine's method-specific condition dialogs, driven through
// CCalcSelectDriver with the modal run taken over: fields shown for the
// method, a refused value keeps the dialog open, OK stores into every case.
// Each dialog is shown once and saved as a picture in the build folder
// (engine_janbu_dialog.png, engine_tansui_dialog.png) for a person to look at.

#include <gtest/gtest.h>

#include "gui/gui_screenshot.h"

#include <string>

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/radiobut.h>

#include "lib/controls/h_edit.h"
#include "lib/engine/ui/calc_select_driver.h"
#include "lib/sitemodel/case.h"
#include "lib/shell/prompt_recorder.h"

namespace {

// The modal run is replaced by a hook, so nothing else puts the dialog on screen. It is shown
// here, given 20 rounds of pending events to lay out and paint, and hidden again once the picture
// is taken.
void SavePicture(wxWindow* w, const std::string& name) {
  w->Show();
  for (int i = 0; i < 20; ++i) wxTheApp->Yield(true);
  w->Update();
  EXPECT_TRUE(qvtest::SaveClientPng(w, std::string(QV_BINARY_DIR) + "/" + name));
  w->Hide();
}

// Two cases share one list, so a test can tell a value stored in every case from one stored in the
// first case only.
class EngineDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    list_.Add(&a_);
    list_.Add(&b_);
  }
  // The hook is static and the tests' lambdas capture locals by reference, so it must be cleared
  // before the next test could call it.
  void TearDown() override { CCalcSelectDriver::SetModalHook({}); }
  CCase a_, b_;
  CCaseArray list_;
  qv::RecordingPrompts prompts_;
};

TEST_F(EngineDialogs, JanbuDialogChecksAndStoresTheCollapseZone) {
  int shown = 0;
  CCalcSelectDriver::SetModalHook([&](CConditionDlgBase& d) {
    ++shown;
    EXPECT_EQ(d.GetTitle().utf8_string(), "計算式固有の条件 (SHIN-Janbu法(単独すべり))");
    EXPECT_EQ(d.GetFieldCount(), 5);
    EXPECT_TRUE(d.GetEdit(4)->IsEnabled());
    // Nothing given: OK names the wall height and the dialog stays.
    EXPECT_FALSE(d.TakeOK());
    EXPECT_EQ(prompts_.shown.back(),
              (qv::RecordingPrompts::Shown{qv::PromptKind::Warning, "下流壁の高さの値が不正です",
                                           "計算式固有の条件 (SHIN-Janbu法(単独すべり))"}));
    // The order is that of the field indexes: field 0 takes 4 and ends in m_dCollapseWall, field 4
    // takes 20 and ends in m_dCollapseGammaSat.
    const char* typed[] = {"4", "1.5", "30", "18", "20"};
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(d.GetEdit(i)->TypeText(typed[i])) << i;
    SavePicture(&d, "engine_janbu_dialog.png");
    EXPECT_TRUE(d.TakeOK());
    return wxID_OK;
  });
  // The result is 1 when the dialog ended with OK, and 0 below for a cancelled dialog or a method
  // that has none.
  EXPECT_EQ(CCalcSelectDriver::ShowJanbuDlg(&list_, nullptr, 6, 2), 1);
  EXPECT_EQ(shown, 1);
  for (CCase* c : {&a_, &b_}) {
    EXPECT_DOUBLE_EQ(c->m_dCollapseWall, 4);
    EXPECT_DOUBLE_EQ(c->m_dCollapseWall2, 1.5);
    EXPECT_DOUBLE_EQ(c->m_dCollapseAngle, 30);
    EXPECT_DOUBLE_EQ(c->m_dCollapseGammaT, 18);
    EXPECT_DOUBLE_EQ(c->m_dCollapseGammaSat, 20);
  }
  // Cancel stores nothing; a method without such settings shows nothing.
  CCalcSelectDriver::SetModalHook([&](CConditionDlgBase& d) {
    ++shown;
    d.GetEdit(0)->TypeText("9");
    return wxID_CANCEL;
  });
  // The 9 typed into field 0 is dropped, so the second case still holds the 4 stored by the first
  // dialog.
  EXPECT_EQ(CCalcSelectDriver::ShowJanbuDlg(&list_, nullptr, 6, 3), 0);
  EXPECT_DOUBLE_EQ(b_.m_dCollapseWall, 4);
  EXPECT_EQ(CCalcSelectDriver::ShowJanbuDlg(&list_, nullptr, 4, -1), 0);
  // One run with OK and one cancelled make 2; the call for method 4 never reached the hook.
  EXPECT_EQ(shown, 2);
}

TEST_F(EngineDialogs, HeadCrackBoxEnablesItsDepth) {
  CCalcSelectDriver::SetModalHook([&](CConditionDlgBase& base) {
    // Casting to a reference throws if the driver built another kind of dialog, so the test fails
    // here.
    auto& d = dynamic_cast<CJanbuConditionDlg&>(base);
    EXPECT_FALSE(d.GetHeadCrackBox()->GetValue());
    EXPECT_FALSE(d.GetEdit(0)->IsEnabled());
    d.SetHeadCrack(true);
    EXPECT_TRUE(d.GetEdit(0)->IsEnabled());
    EXPECT_FALSE(d.TakeOK());  // switched on without a depth
    d.GetEdit(0)->TypeText("2.5");
    EXPECT_TRUE(d.TakeOK());
    return wxID_OK;
  });
  EXPECT_EQ(CCalcSelectDriver::ShowJanbuDlg(&list_, nullptr, 5, -1), 1);
  // Checking the second case shows that the values went past the first one.
  EXPECT_EQ(b_.m_bHeadCrack, 1);
  EXPECT_DOUBLE_EQ(b_.m_dHeadCrack, 2.5);
}

TEST_F(EngineDialogs, TansuiDialogEnablesTheSecondLevelWithAChangeOfWater) {
  // Only the first case gets 12. The dialog starts from that value, and OK then copies it into the
  // second case too, as checked below.
  a_.m_dWaterLevel1 = 12;
  CCalcSelectDriver::SetModalHook([&](CConditionDlgBase& base) {
    auto& d = dynamic_cast<CTansuiConditionDlg&>(base);
    EXPECT_EQ(d.GetTitle().utf8_string(), "計算式固有の条件 (Fellenius法(フィルダム法))");
    EXPECT_DOUBLE_EQ(d.GetEdit(0)->GetValue(), 12);
    EXPECT_FALSE(d.GetEdit(1)->IsEnabled());
    EXPECT_TRUE(d.GetEdit(2)->IsEnabled());  // fill dam, earthquake considered
    // State 2 is what switches field 1 on; it was disabled before this call, and OK is then
    // refused until a level is typed there.
    d.SetWaterState(2);
    EXPECT_TRUE(d.GetStateRadio(2)->GetValue());
    EXPECT_TRUE(d.GetEdit(1)->IsEnabled());
    EXPECT_FALSE(d.TakeOK());
    EXPECT_EQ(prompts_.shown.back().text, "変動後の湛水標高の値が不正です");
    d.GetEdit(1)->TypeText("8");
    d.GetEdit(2)->TypeText("26.6");
    SavePicture(&d, "engine_tansui_dialog.png");
    EXPECT_TRUE(d.TakeOK());
    return wxID_OK;
  });
  EXPECT_EQ(CCalcSelectDriver::ShowTansuiDlg(&list_, nullptr, 1, 1, 1), 1);
  for (CCase* c : {&a_, &b_}) {
    EXPECT_DOUBLE_EQ(c->m_dWaterLevel1, 12);
    EXPECT_EQ(c->m_nWaterState, 2);
    EXPECT_DOUBLE_EQ(c->m_dWaterLevel2, 8);
    EXPECT_DOUBLE_EQ(c->m_dFillAngle, 26.6);
  }
  // The hook above is still set and ends with OK, so a result of 0 means that no dialog was run.
  EXPECT_EQ(CCalcSelectDriver::ShowTansuiDlg(&list_, nullptr, 0, -1, 0), 0);
}

}  // namespace
