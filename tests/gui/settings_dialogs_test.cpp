// The slip-surface, boring and settings dialogs as windows: each opens once
// and is saved as a picture; their buttons drive the same logic as the
// headless tests, so only what the windows add is checked here.
#include <gtest/gtest.h>

#include "gui/gui_screenshot.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcmemory.h>
#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/image.h>

#include "lib/shell/dialog_ids.h"
#include "lib/shell/globals.h"
#include "app/dialogs/settings_dlgs.h"
#include "input/ui/input_boring_dlg.h"
#include "input/ui/slide_face_dlgs.h"
#include "lib/controls/h_edit.h"
#include "lib/controls/spread_sheet.h"
#include "lib/engine/slice_list.h"
#include "lib/shell/prompt_recorder.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/unit_filter.h"

namespace {

// Shows the window, lets queued paint and layout events run, saves its client area under the build
// folder and hides it again. The yields come before the save because a window just shown may not
// have drawn yet. The PNG handler is added only when none is registered, so repeated calls do not
// stack handlers.
void Snapshot(wxWindow* w, const std::string& name) {
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  w->Show();
  for (int i = 0; i < 20; ++i) wxTheApp->Yield(true);
  w->Update();
  EXPECT_TRUE(qvtest::SaveClientPng(w, std::string(QV_BINARY_DIR) + "/" + name));
  w->Hide();
}

// A site of its own in theConditionList, and the static settings kept.
class SettingsDialogs : public ::testing::Test {
 protected:
  // Points the global list at this fixture's own site, which is how a dialog built with nothing
  // but a parent finds its data. The site holds a flat ground line at elevation 10 from x 0 to 100
  // and one boring, B-1, at x 20.
  void SetUp() override {
    saved_ = theConditionList;
    theConditionList = &site_;
    // Kept before the reset so TearDown can put them back. The reset makes the expected digits
    // independent of what earlier tests set.
    units_ = CUnitFilter::GetSettings();
    CUnitFilter::ResetDefaults();
    site_.m_dSpecC1 = 12.345;
    site_.m_dSpecPhi1 = 30.0;
    CShape* t = site_.CreateShape(0);
    t->Add({0, 10});
    t->Add({100, 10});
    auto* b = dynamic_cast<CSpBoring*>(site_.CreateShape(5));
    b->SetName("B-1");
    b->m_dX = 20;
    b->m_dValues[0] = 10;
    theBoringStartup = 0;
    prompts_.agree = true;
  }
  // site_ is a member and dies with the fixture, so the global pointer has to leave it here or it
  // would dangle.
  void TearDown() override {
    theConditionList = saved_;
    CUnitFilter::SetSettings(units_);
    theDataModified = 0;
  }
  CConditionList site_;
  CConditionList* saved_ = nullptr;
  qv::UnitSettings units_;
  qv::RecordingPrompts prompts_;
};

TEST_F(SettingsDialogs, ArcTypeDialog) {
  CSpSlideFace face;
  for (CDPoint p : {CDPoint(0, 20), CDPoint(10, 10), CDPoint(20, 10)}) face.Add(p);
  {
    CInputArcTypeDlg dlg(nullptr);
    dlg.SetData(&face, site_.GetShape(0, 0));
    dlg.SetStyle(2, 0);
    EXPECT_TRUE(dlg.ReplaceButton()->IsEnabled());
    // Radius and X are filled and Y stays blank, so the click must produce exactly one message.
    // Comparing the whole list also proves that the steps before it prompted nothing.
    dlg.EditR().SetValue(15);
    dlg.EditX().SetValue(50);
    dlg.ClickSingleArc();  // no Y: refused
    EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{"項目を入力してください。"});
    Snapshot(&dlg, "dlg_arc_type.png");
  }
}

TEST_F(SettingsDialogs, StrengthDialogShowsThePairsWithTheFiltersDigits) {
  // The driver runs inside DoModal in place of a user, and the value it returns is DoModal's
  // result. What it picks, method 3 and apply to all, is read back from the dialog after it
  // closes.
  CInputSlideFaceStrengthDlg::Driver::Set([&](CInputSlideFaceStrengthDlg& dlg) {
    EXPECT_EQ(dlg.FieldText(0), "Ｃ=12.3");  // one decimal for c by default
    EXPECT_EQ(dlg.FieldText(1), "φ=30.0");
    // SetUp gives the site only the first c and φ, so the second pair shows as blank.
    EXPECT_EQ(dlg.FieldText(2), "");
    EXPECT_TRUE(dlg.MethodEnabled(4));
    EXPECT_FALSE(dlg.MethodEnabled(5));
    Snapshot(&dlg, "dlg_slide_strength.png");
    dlg.SetApplyAll(true);
    dlg.ClickMethod(3);
    return qv::IDOK;
  });
  CInputSlideFaceStrengthDlg dlg(nullptr);
  dlg.SetStrengthData(&site_);
  EXPECT_EQ(dlg.DoModal(), qv::IDOK);
  // The driver is static and outlives this test unless it is cleared.
  CInputSlideFaceStrengthDlg::Driver::Set(nullptr);
  EXPECT_EQ(dlg.GetMethod(), 3);
  EXPECT_TRUE(dlg.IsApplyAll());

  CReserevedCFaiDlg strengths(nullptr);
  strengths.SetStrengths(site_);
  Snapshot(&strengths, "dlg_reserved_cfai.png");
  // An emptied field is written back as kNoValue, not as zero, while the untouched φ keeps its
  // 30.0.
  strengths.Field(0).SetText("");
  strengths.TakeOK();
  strengths.GetStrengths(site_);
  EXPECT_EQ(site_.m_dSpecC1, qv::kNoValue);
  EXPECT_EQ(site_.m_dSpecPhi1, 30.0);
}

TEST_F(SettingsDialogs, BoringDialogReplacesTheBorings) {
  CInputBoringAllDlg dlg(nullptr);
  EXPECT_EQ(dlg.Grid().Model().Text(1, 1), "B-1");
  dlg.Grid().SetActiveCell(1, 1);
  // Adds a second row after B-1. On OK the site holds two borings, with B-1 still first.
  dlg.OnAdd();
  EXPECT_EQ(dlg.Grid().GetMaxRows(), 2);
  Snapshot(&dlg, "dlg_boring.png");
  dlg.StartupCheck().SetValue(true);
  dlg.TakeOK();
  EXPECT_EQ(site_.GetShapeSize(5), 2);
  EXPECT_EQ(site_.GetShape(5, 0)->GetName(), "B-1");
  EXPECT_EQ(theBoringStartup, 1);
  // TearDown does not restore this global, so the test clears it itself.
  theBoringStartup = 0;
}

TEST_F(SettingsDialogs, SettingsDialogsOpenAndWriteOnOk) {
  {
    CSetUnitDlg dlg(nullptr);
    EXPECT_EQ(dlg.PrDigitCaption(0), "0桁");
    dlg.Form().system = 1;
    // Form() only holds the values; ShowForm carries them to the controls, which is when the
    // caption changes from 0 to 1 digit.
    dlg.ShowForm();
    EXPECT_EQ(dlg.PrDigitCaption(0), "1桁");
    Snapshot(&dlg, "dlg_units.png");
    EXPECT_FALSE(dlg.TakeOK());  // no coefficient chosen
    EXPECT_EQ(CUnitFilter::IsEnableSIUnit(), 1);
  }
  {
    CShowGridDlg dlg(nullptr);
    dlg.SetConditionList(&site_);
    // Field 0 gets 100 and field 1 gets 0. After OK the site has 0 as its minimum and 100 as its
    // maximum.
    dlg.Field(0).SetValue(100);
    dlg.Field(1).SetValue(0);
    EXPECT_EQ(dlg.WidthText(0), "100.0");
    dlg.Field(4).SetValue(0);
    Snapshot(&dlg, "dlg_grid.png");
    EXPECT_FALSE(dlg.TakeOK());  // a grid step of zero
    EXPECT_EQ(site_.m_dGridXMin, 0.0);
    // The refusal leaves the dialog usable: correcting this one field is enough for the next OK to
    // write the range and the step.
    dlg.Field(4).SetValue(5);
    ASSERT_TRUE(dlg.TakeOK());
    EXPECT_EQ(site_.m_dGridXMin, 0.0);
    EXPECT_EQ(site_.m_dGridXMax, 100.0);
    EXPECT_EQ(site_.m_dGridPitchX, 5.0);
  }
  {
    CSetCalcConditionDlg dlg(nullptr, &site_);
    Snapshot(&dlg, "dlg_calc_conditions.png");
  }
  {
    const double width = CSliceList::m_regDist;
    CSetSliceWidthDlg dlg(nullptr);
    dlg.SetEnabled(false);
    EXPECT_FALSE(dlg.Width().IsInputEnabled());
    Snapshot(&dlg, "dlg_slice_width.png");
    EXPECT_EQ(CSliceList::m_regDist, width);  // nothing written before OK
  }
  {
    CShowSliceInfoDlg dlg(nullptr);
    SHOWINFO info;
    dlg.SetData(info);
    Snapshot(&dlg, "dlg_slice_info.png");
    dlg.SetAll(false);
    // SetAll changes only the dialog; GetData then copies its state into info.
    dlg.GetData(info);
    EXPECT_EQ(info.items[0], 0);
  }
  {
    const int tail = CSpSlideFace::stretchTypeTail;
    CSlideStretchDlg dlg(nullptr);
    dlg.Form().typeTail = 1;
    dlg.ShowForm();
    EXPECT_FALSE(dlg.AngleEditable(false));
    Snapshot(&dlg, "dlg_slide_stretch.png");
    // The form was changed and shown but OK was never pressed, so the static setting must still
    // equal the value read before the dialog opened.
    EXPECT_EQ(CSpSlideFace::stretchTypeTail, tail);
  }
}

}  // namespace

namespace {

// The rounding switch governs the rounding radios only: the digits of every
// quantity stay choosable with rounding off.
TEST_F(SettingsDialogs, UnitDialogRoundingSwitchLeavesTheDigitsChoosable) {
  // A fresh dialog for each state keeps the second pass free of the first one's changes.
  for (const bool round : {false, true}) {
    SCOPED_TRACE(round ? "rounding on" : "rounding off");
    CSetUnitDlg dlg(nullptr);
    dlg.Form().round = round;
    dlg.ShowForm();
    // Fs 1194-1196, Pr 1200-1202, C 1203-1205, phi 1206 and 1211-1214.
    for (int id : {1194, 1195, 1196, 1200, 1201, 1202, 1203, 1204, 1205, 1206, 1211, 1212, 1213, 1214}) {
      wxWindow* w = dlg.FindWindow(id);
      ASSERT_NE(w, nullptr) << id;
      EXPECT_TRUE(w->IsEnabled()) << id;
    }
    // Calculation 1088-1090, Fs 1091-1093, Pr 1097-1099.
    for (int id : {1088, 1089, 1090, 1091, 1092, 1093, 1097, 1098, 1099}) {
      wxWindow* w = dlg.FindWindow(id);
      ASSERT_NE(w, nullptr) << id;
      EXPECT_EQ(w->IsEnabled(), round) << id;
    }
  }
}

}  // namespace
