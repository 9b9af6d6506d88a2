// The impounded-water calculation on the specified slip surface (mode 5)
// run from its menu command on the sample site's case: the levels typed
// into the dialog, Calculate, the rows in the list, the report of kind 7
// in the print preview (screenshots of the dialog and the preview go to
// the build folder), and a level out of order refused naming the level.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/modalhook.h>
#include <wx/print.h>
#include <wx/textctrl.h>

#include "app/core/command_ids.h"
#include "calc/safety_details.h"
#include "calc/ui/calc_dialog_support.h"
#include "calc/ui/calc_safety_rate_dlg.h"
#include "lib/controls/spread_sheet.h"
#include "lib/sitemodel/unit_filter.h"
#include "app/core/globals.h"
#include "app/klvwin_view.h"
#include "click_button.h"
#include "gui_screenshot.h"
#include "lib/planning/taisakukou.h"
#include "lib/planning/impounded_water/tansui_data.h"
#include "lib/planning/ui/study_dlgs.h"
#include "lib/shell/globals.h"
#include "lib/shell/prompt_recorder.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/planning/impounded_water/impounded_water_state.h"
#include "report/base/prn_klv.h"
#include "section_view_fixture.h"
#include "study_dialog_driver.h"

namespace {

// The steps inside the study dialog run in a hook while the menu command holds it open, so
// RunCommand returns after they are done and captured variables carry the outcome to the checks
// behind it. Water levels are taken from the height range of the case's active slip surface rather
// than fixed numbers. Calculate leaves its rows in the impounded-water state of theTaisakukou, in
// one array for rising and one for falling water, and the result list shows the rising rows first.
class TansuiDialog : public qvtest::SectionViewTest {
 protected:
  void SetUp() override {
    CPrnKLV::SetTemplateFolderOverride(std::string(QV_SOURCE_DIR) + "/src/resources/PrnFiles");
    ASSERT_NO_FATAL_FAILURE(OpenSectionView("impounded water"));
    ASSERT_TRUE(theTaisakukou);
  }
  // The mode is reset while theTaisakukou still exists, before the view is closed. The null check
  // covers a SetUp that stopped early.
  void TearDown() override {
    if (theTaisakukou) theTaisakukou->SetMode(CTaisakukou::kIdle);
    CloseSectionView();
    CPrnKLV::SetTemplateFolderOverride("");
  }
  // Finds the field by its label and uses the same index for its control. A text control takes the
  // text as it is; a choice takes it as a zero-based index, so "2" picks the third entry, and text
  // that is not a number would throw. An unknown label fails the test instead of leaving an input
  // silently untyped.
  static void Type(CStudyDlg& dlg, const std::string& label, const std::string& text) {
    for (int i = 0; i < dlg.GetFieldCount(); ++i) {
      if (dlg.GetForm().Fields()[static_cast<std::size_t>(i)].label != label) continue;
      if (auto* t = dynamic_cast<wxTextCtrl*>(dlg.GetFieldControl(i))) t->SetValue(wxString::FromUTF8(text));
      if (auto* c = dynamic_cast<wxChoice*>(dlg.GetFieldControl(i))) c->SetSelection(std::stoi(text));
      return;
    }
    ADD_FAILURE() << "no field " << label;
  }
  // Returns the first preview among the open top-level windows, or null when none has opened.
  static wxPreviewFrame* FindPreview() {
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* p = dynamic_cast<wxPreviewFrame*>(w)) return p;
    return nullptr;
  }
  qv::RecordingPrompts prompts;
};

using qvtest::StudyDialogHook;

TEST_F(TansuiDialog, RunsFromItsMenuCalculatesAndPreviewsTheImpoundedWaterReport) {
  CCase* kase = doc->GetCase();
  const CShape* face = kase->GetActiveShape(kKindSlideFace, theConditionList);
  ASSERT_NE(face, nullptr);
  // The limits start reversed, so the first point replaces both.
  double y0 = 1e300, y1 = -1e300;
  for (const CDPoint& p : face->Points()) y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  // Whole-number levels inside the surface's range: for positive heights the cast rounds down, so
  // 12.4 to 31.7 would give 13 and 31.
  const int top = static_cast<int>(y1), bottom = static_cast<int>(y0) + 1;
  bool calculated = false, previewed = false;
  StudyDialogHook hook([&](CStudyDlg& dlg) {
    Type(dlg, "計画安全率 常時", "1.2");
    Type(dlg, "残留率 (0～1)", "0.5");
    Type(dlg, "最高水位 標高", std::to_string(top));
    Type(dlg, "最高水位 上昇時", "1");
    Type(dlg, "最高水位 刻み幅", "3");
    Type(dlg, "最低水位 標高", std::to_string(bottom));
    Type(dlg, "最低水位 上昇時", "1");
    Type(dlg, "最低水位 下降時", "1");
    Type(dlg, "最低水位 中間水位", "1");
    Type(dlg, "印刷: 湛水計算結果", "1");
    Type(dlg, "印刷する水位", "2");  // the falling rows' sections only
    // Cleared after the typing, so that the 1 expected below comes from Calculate.
    SetDataModified(0);
    calculated = dlg.Calculate();
    if (!calculated) return;
    EXPECT_GT(dlg.GetResults()->GetItemCount(), 2);
    EXPECT_EQ(theDataModified, 1);
    EXPECT_EQ(theTaisakukou->GetMode(), CTaisakukou::kTansuiSpecified);
    // Choice 2 typed above leaves the rising rows unmarked for printing and marks the falling
    // ones.
    for (const CTansui& r : ImpoundedWater(*theTaisakukou).m_tansui->GetArrayUp()) EXPECT_EQ(r.m_bPrint, 0);
    for (const CTansui& r : ImpoundedWater(*theTaisakukou).m_tansui->GetArrayDown()) EXPECT_EQ(r.m_bPrint, 1);
    wxTheApp->Yield(true);
    EXPECT_TRUE(qvtest::SaveClientPng(&dlg, "tansui_dlg_mode5.png"));
    dlg.PrintReport(1);
    if (wxPreviewFrame* preview = FindPreview()) {
      previewed = true;
      preview->SetSize(900, 1000);
      // At least 0.4 s of event handling, so that the preview is laid out and painted before the
      // capture.
      for (int i = 0; i < 20; ++i) {
        wxTheApp->Yield(true);
        wxMilliSleep(20);
      }
      EXPECT_TRUE(qvtest::SaveClientPng(preview, "tansui_preview_mode5.png"));
      preview->Close(true);
      for (int i = 0; i < 5; ++i) wxTheApp->Yield(true);
    }
    // A lowest level above the highest is refused naming the level.
    const std::size_t before = prompts.Texts().size();
    // With a highest level of 31 this types 36 as the lowest.
    Type(dlg, "最低水位 標高", std::to_string(top + 5));
    EXPECT_FALSE(dlg.Calculate());
    ASSERT_GT(prompts.Texts().size(), before);
    EXPECT_NE(prompts.Texts().back().find("最低水位"), std::string::npos) << prompts.Texts().back();
  });
  EXPECT_TRUE(view->RunCommand(qv::ID_TANSUI_SPECIFIED_SLIP));
  EXPECT_EQ(hook.shown, 1) << (prompts.Texts().empty() ? "" : prompts.Texts().back());
  EXPECT_TRUE(calculated) << (prompts.Texts().empty() ? "" : prompts.Texts().back());
  EXPECT_TRUE(previewed);
  EXPECT_EQ(theTaisakukou->GetMode(), CTaisakukou::kIdle);
  // Once the dialog is closed, neither the study's mode nor this pointer may stay set.
  EXPECT_EQ(ImpoundedWater(*theTaisakukou).m_pTansuiData, nullptr);
}

// "詳細情報" of the study: the details of the selected level, the case
// recalculated under that level's water, show the level's Fs and Pr as the
// study computed them, rising and falling; without a calculated row it
// says so.
TEST_F(TansuiDialog, DetailsButtonShowsTheSelectedLevel) {
  CCase* kase = doc->GetCase();
  const CShape* face = kase->GetActiveShape(kKindSlideFace, theConditionList);
  ASSERT_NE(face, nullptr);
  double y0 = 1e300, y1 = -1e300;
  for (const CDPoint& p : face->Points()) y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  // The texts are copied out while the details dialog exists, so they can be compared after it has
  // closed.
  struct Shown {
    std::string title, fs, pr, length;
  };
  std::vector<Shown> shown;
  // Answers a calculation dialog in place of the user. A details dialog has its title and cells
  // recorded first; any other is cancelled unrecorded, which the count checks below would reveal.
  qv::SetCalcModalHook([&](wxDialog& d) -> int {
    auto* details = dynamic_cast<CCalcSafetyRateDlg*>(&d);
    if (!details) return wxID_CANCEL;
    shown.push_back({details->GetTitle().utf8_string(), details->ValuesGrid()->GetText(5, 1),
                     details->ValuesGrid()->GetText(5, 3), details->ValuesGrid()->GetText(5, 7)});
    return wxID_CANCEL;
  });
  // The hook refers to locals of this test, so it must be removed on every way out, including the
  // early return of a failed ASSERT. Declared after shown, the guard is destroyed before it.
  struct ResetHook {
    ~ResetHook() { qv::SetCalcModalHook(nullptr); }
  } reset;
  StudyDialogHook hook([&](CStudyDlg& dlg) {
    // Nothing calculated yet.
    qvtest::ClickButton(&dlg, "詳細情報");
    ASSERT_EQ(prompts.Texts().size(), 1u);
    EXPECT_NE(prompts.Texts()[0].find("詳細情報を表示する水位の計算結果がありません"), std::string::npos);
    EXPECT_TRUE(shown.empty());
    Type(dlg, "計画安全率 常時", "1.2");
    Type(dlg, "残留率 (0～1)", "0.5");
    Type(dlg, "最高水位 標高", std::to_string(static_cast<int>(y1)));
    Type(dlg, "最高水位 上昇時", "1");
    Type(dlg, "最低水位 標高", std::to_string(static_cast<int>(y0) + 1));
    Type(dlg, "最低水位 上昇時", "1");
    Type(dlg, "最低水位 下降時", "1");
    ASSERT_TRUE(dlg.Calculate());
    const CTansuiData& data = *ImpoundedWater(*theTaisakukou).m_tansui;
    const int up = data.GetArrayUpNum();
    ASSERT_GE(up, 1);
    ASSERT_GE(data.GetArrayDownNum(), 1);
    // The last rising level and the first falling one, as the user picks them.
    for (const int row : {up - 1, up}) {
      // List rows run through both arrays: with three rising levels, row 2 is the last rising one
      // and row 3 is entry 0 of the falling array.
      dlg.GetResults()->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
      qvtest::ClickButton(&dlg, "詳細情報");
      ASSERT_EQ(shown.size(), row == up ? 2u : 1u);
      const bool falling = row >= up;
      const CTansui& level =
          data.GetArray(falling ? 1 : 0)[static_cast<std::size_t>(falling ? row - up : row)];
      EXPECT_EQ(ImpoundedWater(*theTaisakukou).m_nTansuiDirection, falling ? 1 : 0);
      const Shown& s = shown.back();
      EXPECT_EQ(s.title.rfind("詳細情報 (" + kase->GetCaseName() + " : ", 0), 0u) << s.title;
      // The expected value goes through the cell formatter too, so the comparison is between
      // displayed texts and not between unrounded doubles.
      EXPECT_EQ(s.fs, qv::DetailValueCell(level.m_dMinFs, qv::quantity::kSafetyFactor).text) << row;
      EXPECT_EQ(s.pr, qv::DetailValueCell(level.m_dMaxPr, qv::quantity::kRestraintForce).text) << row;
      EXPECT_NE(s.length, "########");
    }
    // Rising and falling water give different factors.
    EXPECT_NE(shown[0].fs, shown[1].fs);
  });
  EXPECT_TRUE(view->RunCommand(qv::ID_TANSUI_SPECIFIED_SLIP));
  EXPECT_EQ(hook.shown, 1);
  // A failed ASSERT inside the hook leaves only the lambda, so the count is checked again here to
  // show that both levels were reached.
  EXPECT_EQ(shown.size(), 2u);
}

}  // namespace
