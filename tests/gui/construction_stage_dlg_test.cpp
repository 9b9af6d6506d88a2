// The cut and fill construction-stage checks run from their menu commands
// on the sample site: the view's case gets a planned terrain (a cut of the
// upper slope, a berm at the toe) and a copy of the case with the ground
// before the works is the base case.  The question is answered OK, the
// base case chosen, Calculate fills the stages, a chosen row is the stage
// the printed drawing shows, the report previews (build/cut_stage_preview.png,
// build/fill_stage_preview.png) and goes to PDF and .docx in build/reports,
// where pdftotext and python-docx find its title and the stages' factors;
// after the dialog the mode is idle and the view draws the site again.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/listctrl.h>
#include <wx/print.h>

#include <filesystem>

#include "app/core/command_ids.h"
#include "app/core/globals.h"
#include "app/klvwin_view.h"
#include "gui_screenshot.h"
#include "lib/base/sentinel.h"
#include "lib/pagelayout/docx_output.h"
#include "lib/base/recording_dc.h"
#include "lib/planning/step_picture.h"
#include "lib/planning/taisakukou.h"
#include "lib/planning/ui/study_dlgs.h"
#include "lib/shell/globals.h"
#include "lib/shell/prompt_recorder.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/stratum.h"
#include "lib/planning/construction/construction_state.h"
#include "print_output_helpers.h"
#include "report/base/prn_klv.h"
#include "report/base/report_view.h"
#include "report/driver/report_render.h"
#include "section_view_fixture.h"
#include "study_dialog_driver.h"

namespace {

namespace fs = std::filesystem;

class ConstructionStageDialog : public qvtest::SectionViewTest {
 protected:
  void SetUp() override {
    CPrnKLV::SetTemplateFolderOverride(std::string(QV_SOURCE_DIR) + "/src/resources/PrnFiles");
    ASSERT_NO_FATAL_FAILURE(OpenSectionView("construction stages"));
    ASSERT_TRUE(theTaisakukou);
    saved = CTaisakukou::SetSiteCaseLister({});
  }
  void TearDown() override {
    CTaisakukou::SetSiteCaseLister(saved);
    if (theTaisakukou) theTaisakukou->SetMode(CTaisakukou::kIdle);
    CloseSectionView();
    CPrnKLV::SetTemplateFolderOverride("");
  }
  // Makes `planned` the active terrain of the view's case (one stratum of
  // the sample's top soil under it).
  void PlanTerrain(const std::vector<CDPoint>& planned) { qvtest::PlanTerrainOf(doc->GetCase(), planned); }
  qv::RecordingPrompts prompts;
  CTaisakukou::SiteCaseLister saved;
};

struct StageRun {
  int command, mode, printKind;
  const char* what;
  std::vector<CDPoint> planned;
  std::vector<std::pair<std::string, std::string>> fields;
  int stages;
  const char* title;
};

TEST_F(ConstructionStageDialog, FromTheMenuCalculatePreviewPdfWordAndBackToIdle) {
  // The sample's ground: (0,30) (20,30) (45,15) (70,15).
  const StageRun runs[] = {
      {qv::ID_CUT_STAGE_CHECK,
       CTaisakukou::kCutStage,
       12,
       "cut",
       {{0, 30}, {14, 30}, {26, 22}, {32, 22}, {45, 15}, {70, 15}},
       {{"切土開始標高", "30"}, {"切土終了標高", "22"}, {"照査間隔", "2"}},
       5,
       "切土施工時の安定度照査"},
      {qv::ID_FILL_STAGE_CHECK,
       CTaisakukou::kFillStage,
       13,
       "fill",
       {{0, 30}, {20, 30}, {40, 18}, {50, 18}, {54, 15}, {70, 15}},
       {{"盛土上端標高", "18"},
        {"盛土下端標高", "15"},
        {"照査間隔", "1"},
        {"盛土材 湿潤重量 γt", "19"},
        {"盛土材 粘着力 c", "5"},
        {"盛土材 内部摩擦角 φ", "30"}},
       4,
       "盛土施工時の安定度照査"},
  };
  const fs::path reports = fs::path(QV_BINARY_DIR) / "reports";
  fs::create_directories(reports);
  std::vector<std::unique_ptr<CCase>> bases;  // outlive the projects that point at them
  for (const StageRun& run : runs) {
    SCOPED_TRACE(run.what);
    CCase* plan = doc->GetCase();
    plan->SetActive(kKindTopograph, 0, true);
    bases.push_back(std::make_unique<CCase>(*plan));  // the ground before the works
    CCase& base = *bases.back();
    base.SetCaseName("現況地形");
    ASSERT_NO_FATAL_FAILURE(PlanTerrain(run.planned));
    CTaisakukou::SetSiteCaseLister([&] { return std::vector<CCase*>{plan, &base}; });

    const std::string name = std::string(run.what) + "_stage";
    const std::string pdf =
        (reports / ("construction-kind" + std::to_string(run.printKind) + ".pdf")).string();
    const std::string docx =
        (reports / ("construction-kind" + std::to_string(run.printKind) + ".docx")).string();
    fs::remove(pdf);
    fs::remove(docx);
    std::vector<std::string> fsTexts;
    bool calculated = false, previewed = false;
    qvtest::StudyDialogHook hook([&](CStudyDlg& dlg) {
      qvtest::TypeIntoStudyField(dlg, "現況地形のケース", "0");
      for (const auto& [label, text] : run.fields) qvtest::TypeIntoStudyField(dlg, label, text);
      SetDataModified(0);
      calculated = dlg.Calculate();
      if (!calculated) return;
      EXPECT_EQ(theDataModified, 1);
      ASSERT_EQ(dlg.GetResults()->GetItemCount(), run.stages);
      CProjectLineData* p = run.mode == CTaisakukou::kCutStage
                                ? Construction(*theTaisakukou).m_pProjectKirido.get()
                                : Construction(*theTaisakukou).m_pProjectMorido.get();
      ASSERT_NE(p, nullptr);
      CProjectLineBase& b = *p->GetBase();
      EXPECT_EQ(b.m_pBaseCase, &base);
      EXPECT_EQ(b.m_pPlanCase, plan);
      for (int i = 0; i < b.GetSize(); ++i) {
        EXPECT_EQ(b.GetAt(i)->m_bComputed, 1) << i << ": " << b.GetAt(i)->m_strReason;
        fsTexts.push_back(
            qvtest::Squeeze(CPrnKLV::FormatValueBlank(b.GetAt(i)->m_dFs, 8, 13, qv::kNoValue, true)));
      }
      // The works move earth: the last stage's volume is the whole body's.
      const CProjectStage& last = *b.GetAt(b.GetSize() - 1);
      EXPECT_GT(run.mode == CTaisakukou::kCutStage ? last.m_dCutVolume : last.m_dFillVolume, 1.0);
      // The stage the view and the printed drawing show: the one chosen.
      ASSERT_TRUE(dlg.ShowRow(1));
      EXPECT_EQ(b.m_nCurStage, 1);
      EXPECT_EQ(b.StageNearestReference(), 1);
      EXPECT_EQ(theTaisakukou->m_bDrawing, 1);
      {  // the earth moved so far is hatched in its colour (the printed drawing is the same paint)
        qv::RecordingDC rec;
        view->OnDraw(rec);
        const qv::Colour moved = run.mode == CTaisakukou::kCutStage ? qv::kCutColour : qv::kFillColour;
        EXPECT_GT(rec.CountIf([&](const qv::DrawRecord& r) {
          return r.op == qv::DrawOp::PolyPolygon && r.brush.style == qv::BrushStyle::Hatched &&
                 r.brush.colour == moved;
        }),
                  0u)
            << name;
      }
      wxTheApp->Yield(true);
      EXPECT_TRUE(qvtest::SaveClientPng(&dlg, name + "_dlg.png"));
      EXPECT_TRUE(qvtest::SavePaintPng(view, name + "_view.png"));

      dlg.PrintReport(1);
      if (wxPreviewFrame* preview = qvtest::FindPreview()) {
        previewed = true;
        preview->SetSize(900, 1000);
        qvtest::Pump(20);
        EXPECT_EQ(view->GetPrintState().picture.printKind, run.printKind);
        EXPECT_TRUE(qvtest::SaveClientPng(preview, name + "_preview.png"));
        EXPECT_TRUE(qv::report::RenderPlanToPdf(view->GetReportView(), pdf));
        preview->Close(true);
        qvtest::Pump(5);
      }
      qv::layout::DocxOutput::SetPathChooser([&] { return docx; });
      dlg.PrintReport(2);
      qv::layout::DocxOutput::SetPathChooser({});
      // The stage chosen is still the one shown after printing.
      EXPECT_EQ(b.m_nCurStage, 1);
    });
    prompts.answers.push_back(qv::IDOK);  // "現在選択のケースを施工後地形として…"
    EXPECT_TRUE(view->RunCommand(run.command));
    ASSERT_EQ(hook.shown, 1) << (prompts.Texts().empty() ? "" : prompts.Texts().back());
    ASSERT_TRUE(calculated) << (prompts.Texts().empty() ? "" : prompts.Texts().back());
    EXPECT_TRUE(previewed);
    // The dialog closed: the mode idle, the view draws the site again.
    EXPECT_EQ(theTaisakukou->GetMode(), CTaisakukou::kIdle);
    EXPECT_EQ(theTaisakukou->m_bDrawing, 0);

    ASSERT_TRUE(fs::exists(pdf));
    ASSERT_TRUE(fs::exists(docx));
    const std::string pdfText = qvtest::PdfText(pdf), docxText = qvtest::Squeeze(qvtest::DocxText(docx));
    for (const std::string* text : {&pdfText, &docxText}) {
      if (text->empty()) continue;  // no pdftotext or python-docx here
      EXPECT_NE(text->find(run.title), std::string::npos) << *text;
      for (const std::string& fs : fsTexts)
        EXPECT_NE(text->find(fs), std::string::npos) << fs << " in " << *text;
    }
    CTaisakukou::SetSiteCaseLister({});
  }
}

}  // namespace
