// The anchor works' check run from its menu command on the sample site's
// case: the dialog stays open beside the view with the mode set, Calculate
// fills the stage list, the report previews (screenshots of the dialog and
// the preview go to the build folder) and prints as kind 14 while the mode
// is set; closing the dialog ends the check, drops the work and sets the
// view idle.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/print.h>
#include <wx/textctrl.h>

#include <cmath>

#include "app/core/command_ids.h"
#include "app/core/globals.h"
#include "app/klvwin_view.h"
#include "gui_screenshot.h"
#include "lib/engine/slice_list.h"
#include "lib/planning/branch_surface.h"
#include "lib/planning/taisakukou.h"
#include "lib/planning/ui/study_dlgs.h"
#include "lib/shell/globals.h"
#include "lib/shell/prompt_recorder.h"
#include "lib/sitemodel/case.h"
#include "report/base/prn_klv.h"
#include "section_view_fixture.h"

namespace {

class AnchorDialog : public qvtest::SectionViewTest {
 protected:
  void SetUp() override {
    CPrnKLV::SetTemplateFolderOverride(std::string(QV_SOURCE_DIR) + "/src/resources/PrnFiles");
    ASSERT_NO_FATAL_FAILURE(OpenSectionView("anchor works"));
    ASSERT_TRUE(theTaisakukou);
  }
  void TearDown() override {
    if (theTaisakukou) {
      theTaisakukou->CloseAllModelessDialog();
      theTaisakukou->SetMode(CTaisakukou::kIdle);
    }
    for (int i = 0; i < 5; ++i) wxTheApp->Yield(true);
    CloseSectionView();
    CPrnKLV::SetTemplateFolderOverride("");
  }
  static void Type(CStudyDlg& dlg, const std::string& label, const std::string& text) {
    for (int i = 0; i < dlg.GetFieldCount(); ++i) {
      if (dlg.GetForm().Fields()[static_cast<std::size_t>(i)].label != label) continue;
      if (auto* t = dynamic_cast<wxTextCtrl*>(dlg.GetFieldControl(i))) t->SetValue(wxString::FromUTF8(text));
      if (auto* c = dynamic_cast<wxChoice*>(dlg.GetFieldControl(i))) {
        c->SetSelection(std::stoi(text));
        wxCommandEvent e(wxEVT_CHOICE, c->GetId());
        e.SetEventObject(c);
        e.SetInt(c->GetSelection());
        c->ProcessWindowEvent(e);
      }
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

TEST_F(AnchorDialog, StaysSetWhileOpenCalculatesPreviewsAndEndsWhenClosed) {
  CCase* kase = doc->GetCase();
  // A range over the middle of the sliding mass.
  std::string why;
  CStepRunner runner;
  ASSERT_TRUE(runner.SetCase(theConditionList, kase, &why)) << why;
  const auto base = MakeBranchBase(runner.Input(), &why);
  ASSERT_TRUE(base) << why;
  const double x0 = std::min(base->xL, base->xR), x1 = std::max(base->xL, base->xR);

  prompts.answers.push_back(qv::IDOK);  // the construction-stage question
  ASSERT_TRUE(view->RunCommand(qv::ID_ANCHOR_STAGE_CHECK));
  CStudyDlg* dlg = qv::OpenAnchorDialog();
  ASSERT_TRUE(dlg) << (prompts.Texts().empty() ? "" : prompts.Texts().back());
  EXPECT_EQ(theTaisakukou->GetMode(), CTaisakukou::kAnchorStage);
  Type(*dlg, "計画安全率", "1.5");
  Type(*dlg, "アンカー力", "1");
  Type(*dlg, "設計アンカー力 (kN)", "400");
  Type(*dlg, "範囲 1 始点 x", std::to_string(std::round(x0 + 0.3 * (x1 - x0))));
  Type(*dlg, "範囲 1 終点 x", std::to_string(std::round(x0 + 0.6 * (x1 - x0))));
  Type(*dlg, "範囲 1 ピッチ", "2");
  Type(*dlg, "範囲 1 水平間隔", "2.5");
  Type(*dlg, "範囲 1 打設角 θ", "20");
  ASSERT_TRUE(dlg->Calculate()) << (prompts.Texts().empty() ? "" : prompts.Texts().back());
  EXPECT_GT(dlg->GetResults()->GetItemCount(), 1);
  EXPECT_EQ(theTaisakukou->GetMode(), CTaisakukou::kAnchorStage);
  EXPECT_EQ(view->GetPrintKind(), 14);  // the File menu prints the anchor report
  wxTheApp->Yield(true);
  EXPECT_TRUE(qvtest::SaveClientPng(dlg, "anchor_stage_dlg.png"));
  EXPECT_TRUE(qvtest::SaveClientPng(view, "anchor_stage_view.png"));
  dlg->PrintReport(1);
  if (wxPreviewFrame* preview = FindPreview()) {
    preview->SetSize(900, 1000);
    for (int i = 0; i < 20; ++i) {
      wxTheApp->Yield(true);
      wxMilliSleep(20);
    }
    EXPECT_TRUE(qvtest::SaveClientPng(preview, "anchor_stage_preview.png"));
    preview->Close(true);
    for (int i = 0; i < 5; ++i) wxTheApp->Yield(true);
  } else {
    ADD_FAILURE() << "no preview";
  }
  EXPECT_EQ(theTaisakukou->GetMode(), CTaisakukou::kAnchorStage);

  // A bad field is named and nothing is lost.
  const std::size_t before = prompts.Texts().size();
  Type(*dlg, "範囲 1 打設角 θ", "95");
  EXPECT_FALSE(dlg->Calculate());
  ASSERT_GT(prompts.Texts().size(), before);
  EXPECT_NE(prompts.Texts().back().find("打設角"), std::string::npos) << prompts.Texts().back();

  // Closing ends the check: the view drops the work and goes idle.
  dlg->Close();
  for (int i = 0; i < 10; ++i) wxTheApp->Yield(true);
  EXPECT_EQ(qv::OpenAnchorDialog(), nullptr);
  EXPECT_EQ(theTaisakukou->GetMode(), CTaisakukou::kIdle);
  EXPECT_EQ(theTaisakukou->m_anchor.GetSizeAllAnchor(), 0);
  EXPECT_EQ(theTaisakukou->m_bDrawing, 0);
}

}  // namespace
