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
#include "app/core/globals.h"
#include "app/klvwin_view.h"
#include "gui_screenshot.h"
#include "lib/planning/taisakukou.h"
#include "lib/planning/impounded_water/tansui_data.h"
#include "lib/planning/ui/study_dlgs.h"
#include "lib/shell/globals.h"
#include "lib/shell/prompt_recorder.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"
#include "report/base/prn_klv.h"
#include "section_view_fixture.h"
#include "study_dialog_driver.h"

namespace {

class TansuiDialog : public qvtest::SectionViewTest {
 protected:
  void SetUp() override {
    CPrnKLV::SetTemplateFolderOverride(std::string(QV_SOURCE_DIR) + "/src/resources/PrnFiles");
    ASSERT_NO_FATAL_FAILURE(OpenSectionView("impounded water"));
    ASSERT_TRUE(theTaisakukou);
  }
  void TearDown() override {
    if (theTaisakukou) theTaisakukou->SetMode(CTaisakukou::kIdle);
    CloseSectionView();
    CPrnKLV::SetTemplateFolderOverride("");
  }
  static void Type(CStudyDlg& dlg, const std::string& label, const std::string& text) {
    for (int i = 0; i < dlg.GetFieldCount(); ++i) {
      if (dlg.GetForm().Fields()[static_cast<std::size_t>(i)].label != label) continue;
      if (auto* t = dynamic_cast<wxTextCtrl*>(dlg.GetFieldControl(i))) t->SetValue(wxString::FromUTF8(text));
      if (auto* c = dynamic_cast<wxChoice*>(dlg.GetFieldControl(i))) c->SetSelection(std::stoi(text));
      return;
    }
    ADD_FAILURE() << "no field " << label;
  }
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
  double y0 = 1e300, y1 = -1e300;
  for (const CDPoint& p : face->Points()) y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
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
    SetDataModified(0);
    calculated = dlg.Calculate();
    if (!calculated) return;
    EXPECT_GT(dlg.GetResults()->GetItemCount(), 2);
    EXPECT_EQ(theDataModified, 1);
    EXPECT_EQ(theTaisakukou->GetMode(), CTaisakukou::kTansuiSpecified);
    for (const CTansui& r : theTaisakukou->m_tansui->GetArrayUp()) EXPECT_EQ(r.m_bPrint, 0);
    for (const CTansui& r : theTaisakukou->m_tansui->GetArrayDown()) EXPECT_EQ(r.m_bPrint, 1);
    wxTheApp->Yield(true);
    EXPECT_TRUE(qvtest::SaveClientPng(&dlg, "tansui_dlg_mode5.png"));
    dlg.PrintReport(1);
    if (wxPreviewFrame* preview = FindPreview()) {
      previewed = true;
      preview->SetSize(900, 1000);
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
  EXPECT_EQ(theTaisakukou->m_pTansuiData, nullptr);
}

}  // namespace
