#pragma once
// The slip-surface registration dialog ("すべり面登録") as a user answers
// it in the tests of the three arc lists' buttons: the arc's centre and
// radius shown, a 15-byte name refused naming the field "名称" (the
// dialog stays), a 14-byte name taken.
#include <gtest/gtest.h>

#include <string>

#include <wx/dialog.h>

#include "calc/ui/slide_name_dlg.h"
#include "gui/click_button.h"
#include "gui/gui_screenshot.h"
#include "gui/laptop_fit.h"
#include "lib/engine/repeat/rep_mesh_point.h"
#include "lib/shell/prompt_recorder.h"
#include "lib/sitemodel/unit_filter.h"

namespace qvtest {

struct SlipNameAnswer {
  static constexpr const char* kTooLong = "すべり面ＡＢＣ1";  // 15 CP932 bytes
  static constexpr const char* kTaken = "すべり面ＡＢＣ";     // 14
  explicit SlipNameAnswer(qv::RecordingPrompts& p) : prompts(p) {}

  int operator()(CSlideNameDlg& d) {
    ++asked;
    EXPECT_NE(arc, nullptr);
    if (!arc) return wxID_CANCEL;
    // The name proposed is the radius; centre and radius are shown.
    EXPECT_EQ(d.GetNameText().rfind("R", 0), 0u) << d.GetNameText();
    EXPECT_EQ(d.GetRadiusText(), CUnitFilter::ValidValStr(arc->m_dR, 33));
    EXPECT_EQ(d.GetCentreXText(), CUnitFilter::ValidValStr(arc->m_dX, 33));
    EXPECT_EQ(d.GetCentreYText(), CUnitFilter::ValidValStr(arc->m_dY, 34));
    EXPECT_FALSE(d.GetRadiusText().empty());
    if (asked == 1) {
      d.Show();
      SettleWindow(&d);
      EXPECT_TRUE(SaveClientPng(&d, Shot("slide_name_dlg")));
      d.Hide();
    }
    const std::size_t before = prompts.Texts().size();
    d.SetNameText(kTooLong);
    EXPECT_FALSE(d.TakeOK());
    EXPECT_EQ(prompts.Texts().size(), before + 1);
    if (prompts.Texts().size() > before) {
      EXPECT_NE(prompts.Texts().back().find("「名称」は半角14文字"), std::string::npos)
          << prompts.Texts().back();
    }
    d.SetNameText(kTaken);
    return d.TakeOK() ? wxID_OK : wxID_CANCEL;
  }

  qv::RecordingPrompts& prompts;
  const CRepMeshPoint* arc = nullptr;
  int asked = 0;
};

}  // namespace qvtest
