// The centre-range dialog's search options: shown from the range, written
// back on OK, a bad trace count refused with the range unchanged, none for
// the way without a centre grid; a screenshot of the dialog.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>

#include "calc/repeat_settings.h"
#include "calc/ui/calc_dialog_support.h"
#include "calc/ui/repeat_settings_dlg.h"
#include "gui/gui_screenshot.h"
#include "lib/engine/repeat/arc_set.h"
#include "lib/engine/repeat_list.h"
#include "lib/shell/prompt_recorder.h"

namespace {

// Looks at direct children only, so a control nested inside a panel is not found. The dynamic_cast
// filters by type, and derived classes of T match too.
template <class T>
std::vector<T*> Children(wxWindow* w) {
  std::vector<T*> out;
  for (wxWindow* c : w->GetChildren())
    if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
  return out;
}

// Compares the whole label and returns null when none matches, which the test without options
// relies on.
wxCheckBox* Check(wxDialog& d, const char* label) {
  for (wxCheckBox* c : Children<wxCheckBox>(&d))
    if (c->GetLabel() == wxString::FromUTF8(label)) return c;
  return nullptr;
}

class RepeatSettingsDialog : public ::testing::Test {
 protected:
  // The hook left by Edit refers to a function object that is gone once Edit returns, so it must
  // not outlive the test.
  void TearDown() override { qv::SetCalcModalHook(nullptr); }
  // Runs the dialog of range i; edit changes its controls, then OK.
  void Edit(int i, const std::function<void(wxDialog&)>& edit) {
    qv::SetCalcModalHook([&](wxDialog& d) {
      edit(d);
      // OK goes through the dialog's own handlers, yet the hook returns wxID_OK even if they
      // refuse the input. A refusal therefore shows only in the prompts and the unchanged range.
      wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
      d.ProcessWindowEvent(ok);
      return wxID_OK;
    });
    qv::ShowRepeatSettingsDialog(nullptr, &list, 0, i);
  }
  CRepeatList list;
  qv::RecordingPrompts prompts;
};

TEST_F(RepeatSettingsDialog, SearchOptionsShowAndWriteBack) {
  const int i = list.AddArc(0);
  CArcSetRadius* set = list.GetArcSet(i);
  set->m_nTraceCount = 4;
  Edit(i, [&](wxDialog& d) {
    wxCheckBox* half = Check(d, "ピッチ1/2のメッシュ作成");
    wxCheckBox* trace = Check(d, "外周追跡する");
    ASSERT_TRUE(half && trace);
    EXPECT_FALSE(half->GetValue());
    EXPECT_TRUE(trace->GetValue());
    bool countShown = false;
    // The count field is recognised by its text, so the 4 set above has to reach some text
    // control.
    for (wxTextCtrl* t : Children<wxTextCtrl>(&d)) countShown |= t->GetValue() == "4";
    EXPECT_TRUE(countShown);
    half->SetValue(true);
    d.Fit();
    EXPECT_LE(d.GetSize().GetHeight(), 700);
    d.Show();
    // Pending paint events are handled before the screenshot reads the window.
    for (int k = 0; k < 20; ++k) wxTheApp->Yield(true);
    EXPECT_TRUE(qvtest::SaveClientPng(&d, "repeat_settings_dialog.png"));
    d.Hide();
  });
  EXPECT_EQ(set->m_nHalfPitch, 1);
  EXPECT_EQ(set->m_nTraceCount, 4);

  // An empty count: no limit.  A bad one: refused, nothing changes.
  Edit(i, [&](wxDialog& d) {
    for (wxTextCtrl* t : Children<wxTextCtrl>(&d))
      if (t->GetValue() == "4") t->SetValue("");
  });
  // An empty field is stored as -1.
  EXPECT_EQ(set->m_nTraceCount, -1);
  // Drops earlier prompts so that Texts()[0] below belongs to the refusal.
  prompts.shown.clear();
  // The copy holds m_nHalfPitch 1. The next edit clears that box as well as typing a bad count, so
  // a partial write would make the comparison fail.
  const CArcSetRadius before = *set;
  Edit(i, [&](wxDialog& d) {
    Check(d, "ピッチ1/2のメッシュ作成")->SetValue(false);
    // The count is now empty, so it is found as an enabled empty field; the text 0 must be
    // refused.
    for (wxTextCtrl* t : Children<wxTextCtrl>(&d))
      if (t->IsEnabled() && t->GetValue().empty()) t->SetValue("0");
  });
  EXPECT_TRUE(*set == before);
  ASSERT_FALSE(prompts.Texts().empty());
  EXPECT_NE(prompts.Texts()[0].find("外周追跡の回数"), std::string::npos) << prompts.Texts()[0];
}

TEST_F(RepeatSettingsDialog, TwoPassPointsHaveNoOptions) {
  const int i = list.AddArc(3);
  Edit(i, [&](wxDialog& d) {
    EXPECT_EQ(Check(d, "ピッチ1/2のメッシュ作成"), nullptr);
    EXPECT_EQ(Check(d, "外周追跡する"), nullptr);
  });
  EXPECT_FALSE(list.GetArcSet(i)->HasSearchOptions());
}

}  // namespace
