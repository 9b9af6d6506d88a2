// The anchor works' check (mode 12) and the cut with anchors (mode 13) run
// from their menu commands on the sample site's case: the dialog stays open
// beside the view with the mode set, Calculate fills the stage list, the
// report previews (screenshots of the dialog and the preview go to the
// build folder), prints as kind 14 or 15 while the mode is set (to PDF and
// .docx in mode 13); closing the dialog ends the check and sets the view
// idle, keeping the inputs and stages (opened again, it shows them); typed
// values not calculated are asked about before the dialog closes.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/print.h>
#include <wx/textctrl.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "app/core/command_ids.h"
#include "app/core/globals.h"
#include "app/klvwin_view.h"
#include "interchange/ui/cad_export_dlg.h"
#include "lib/shell/modal_driver.h"
#include "../lib/cad/cad_test_util.h"
#include "gui_screenshot.h"
#include "lib/engine/slice_list.h"
#include "lib/pagelayout/docx_output.h"
#include "lib/planning/construction/ground_before_cut.h"
#include "lib/planning/taisakukou.h"
#include "lib/planning/ui/study_dlgs.h"
#include "lib/shell/dialog_ids.h"
#include "lib/shell/globals.h"
#include "lib/shell/prompt_recorder.h"
#include "lib/sitemodel/case.h"
#include "lib/planning/construction/construction_state.h"
#include "report/base/prn_klv.h"
#include "print_output_helpers.h"
#include "section_view_fixture.h"
#include "sliding_mass.h"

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
    if (savedLister) CTaisakukou::SetSiteCaseLister(savedLister);
    CKLVwinView::SetPrintDriver(CKLVwinView::MakeReportPrintDriver());
    qv::layout::DocxOutput::SetPathChooser({});
    CloseSectionView();
    CPrnKLV::SetTemplateFolderOverride("");
  }
  // The sliding mass's x range on the view's case.
  std::pair<double, double> MassRange() {
    const auto mass = qvtest::SlidingMassOf(theConditionList, doc->GetCase());
    return mass ? std::make_pair(mass->xMin, mass->xMax) : std::make_pair(0.0, 0.0);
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
  CTaisakukou::SiteCaseLister savedLister;  // the program's, put back after a test that replaces it
};

TEST_F(AnchorDialog, StaysSetWhileOpenCalculatesPreviewsAndEndsWhenClosed) {
  // A range over the middle of the sliding mass.
  const auto [x0, x1] = MassRange();
  ASSERT_LT(x0, x1);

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

  // The refused check left no stages; with the angle put back it runs again.
  Type(*dlg, "範囲 1 打設角 θ", "20");
  ASSERT_TRUE(dlg->Calculate()) << prompts.Texts().back();
  const long stages = Construction(*theTaisakukou).m_anchor.GetSizeAllAnchor();
  const double lastFs = Construction(*theTaisakukou).m_anchor.GetArrayAnchor(stages - 1)->m_dFs;

  // A typed value not calculated: closing asks; "No" puts the calculated
  // value back.
  Type(*dlg, "範囲 1 打設角 θ", "25");
  EXPECT_TRUE(dlg->HasUncalculatedInput());
  prompts.answers.push_back(qv::IDCANCEL);
  dlg->Close();
  qvtest::Pump(5);
  ASSERT_EQ(qv::OpenAnchorDialog(), dlg);  // Cancel: stays open
  EXPECT_NE(prompts.Texts().back().find("まだ計算されていません"), std::string::npos)
      << prompts.Texts().back();
  prompts.answers.push_back(qv::IDNO);
  // Closing ends the check: the drawing ends and the view goes idle; the
  // inputs and the stages stay in the site.
  dlg->Close();
  qvtest::Pump(10);
  EXPECT_EQ(qv::OpenAnchorDialog(), nullptr);
  EXPECT_EQ(theTaisakukou->GetMode(), CTaisakukou::kIdle);
  EXPECT_EQ(theTaisakukou->m_bDrawing, 0);
  EXPECT_FALSE(theTaisakukou->IsUseTaisaku());
  const CAnchorData& d = Construction(*theTaisakukou).m_anchor;
  EXPECT_EQ(d.GetSizeAllAnchor(), stages);
  EXPECT_EQ(d.m_dPlanFs, 1.5);
  EXPECT_EQ(d.GetAtStep(0)->m_dTheta, 20);
  EXPECT_EQ(d.GetArrayAnchor(stages - 1)->m_dFs, lastFs);

  // Opened again, the dialog shows them, and the File menu prints them.
  prompts.answers.push_back(qv::IDOK);
  ASSERT_TRUE(view->RunCommand(qv::ID_ANCHOR_STAGE_CHECK));
  dlg = qv::OpenAnchorDialog();
  ASSERT_TRUE(dlg);
  EXPECT_EQ(dlg->GetResults()->GetItemCount(), stages);
  EXPECT_FALSE(dlg->HasUncalculatedInput());
  EXPECT_EQ(view->GetPrintKind(), 14);
  dlg->Close();
  qvtest::Pump(10);
  EXPECT_EQ(qv::OpenAnchorDialog(), nullptr);
}

// While the check is open, "DXF 形式で保存" writes the anchors on the
// countermeasure layer: a line from head to tip and the body's outline per
// row (the body's length and diameter typed), which ezdxf reads back.
TEST_F(AnchorDialog, CadOutputWhileOpenCarriesTheAnchors) {
  const auto [x0, x1] = MassRange();
  ASSERT_LT(x0, x1);
  prompts.answers.push_back(qv::IDOK);  // the construction-stage question
  ASSERT_TRUE(view->RunCommand(qv::ID_ANCHOR_STAGE_CHECK));
  CStudyDlg* dlg = qv::OpenAnchorDialog();
  ASSERT_TRUE(dlg);
  // The limit anchor force: the tendon, and the bond of a 0.135 m body 6 m long.
  Type(*dlg, "アンカー力", "0");
  Type(*dlg, "アンカー体径 dA (m)", "0.135");
  Type(*dlg, "周面摩擦抵抗 τ (kN/m2)", "600");
  Type(*dlg, "定着長 La (m)", "6");
  Type(*dlg, "範囲 1 始点 x", std::to_string(std::round(x0 + 0.3 * (x1 - x0))));
  Type(*dlg, "範囲 1 終点 x", std::to_string(std::round(x0 + 0.6 * (x1 - x0))));
  Type(*dlg, "範囲 1 ピッチ", "2");
  Type(*dlg, "範囲 1 水平間隔", "2.5");
  Type(*dlg, "範囲 1 打設角 θ", "20");
  ASSERT_TRUE(dlg->Calculate()) << (prompts.Texts().empty() ? "" : prompts.Texts().back());
  const long rows = Construction(*theTaisakukou).m_anchor.GetSizeAllAnchor() - 1;
  ASSERT_GT(rows, 0);

  const std::string path = cadtest::Scratch("anchor_section.dxf");
  std::filesystem::remove(path);
  int opened = 0;
  qv::ModalDriver<CCadExportDlg>::Set([&](CCadExportDlg& cad) {
    ++opened;
    CCadExportDlg::SetFileChooser([path](wxWindow*) { return path; });
    EXPECT_TRUE(cad.OnCadOutput());
    return cad.GetClosedCode();
  });
  view->RunCommand(qv::ID_DXF_OUTPUT);
  qv::ModalDriver<CCadExportDlg>::Set({});
  CCadExportDlg::SetFileChooser({});
  EXPECT_EQ(opened, 1);
  const std::string script = R"(
from ezdxf import recover
doc, auditor = recover.readfile(')" +
                             path + R"(')
lines = bodies = 0
for e in doc.modelspace().query('*[layer=="TAISAKUKOU"]'):
    n = len(list(e.vertices())) if e.dxftype() == 'LWPOLYLINE' else len(list(e.points()))
    if n == 2: lines += 1
    elif n == 6: bodies += 1
print('lines', lines, 'bodies', bodies)
)";
  std::string out;
  ASSERT_EQ(cadtest::RunPython(script, out), 0) << out;
  EXPECT_NE(out.find("lines " + std::to_string(rows) + " bodies " + std::to_string(rows)), std::string::npos)
      << out;
  dlg->Close();
  qvtest::Pump(10);
}

TEST_F(AnchorDialog, CutWithAnchorsFromTheMenuCalculatesPrintsAndEndsWhenClosed) {
  CCase* kase = doc->GetCase();
  const auto [x0, x1] = MassRange();
  ASSERT_LT(x0, x1);
  // The view's case is the planned terrain; the ground before the works is
  // 3 m higher over the middle of the mass, a case of its own.
  auto before = planningtest::GroundBeforeCut(*theConditionList, *kase, x0 + 0.2 * (x1 - x0),
                                              x0 + 0.8 * (x1 - x0), 3.0);
  ASSERT_TRUE(before);
  kase->AdjustDatasize(theConditionList);
  CCase* base = before.get();
  savedLister = CTaisakukou::SetSiteCaseLister([kase, base] { return std::vector<CCase*>{kase, base}; });
  const double from = std::round(x0 + 0.3 * (x1 - x0)), to = std::round(x0 + 0.6 * (x1 - x0));
  double low = 1e300, high = -1e300;
  for (const CDPoint& p : kase->GetActiveShape(kKindTopograph, theConditionList)->Points())
    high = std::max(high, p.y);
  {
    const auto ground = kase->GetActiveShape(kKindTopograph, theConditionList)->ValidPts();
    for (double x = from; x <= to + 1e-9; x += 2) low = std::min(low, *qv::YAtX(ground, x));
  }

  prompts.answers.push_back(qv::IDOK);  // the construction-stage question
  ASSERT_TRUE(view->RunCommand(qv::ID_CUT_ANCHOR_STAGE_CHECK));
  CStudyDlg* dlg = qv::OpenCutAnchorDialog();
  ASSERT_TRUE(dlg) << (prompts.Texts().empty() ? "" : prompts.Texts().back());
  EXPECT_EQ(theTaisakukou->GetMode(), CTaisakukou::kCutAnchorStage);
  // Choices first: a choice loads every field from the record again.
  Type(*dlg, "現況地形のケース", "1");
  Type(*dlg, "アンカー力", "1");
  Type(*dlg, "切土開始標高", std::to_string(std::ceil(high + 3)));
  Type(*dlg, "切土終了標高", std::to_string(std::floor(low)));
  Type(*dlg, "計画安全率", "1.5");
  Type(*dlg, "設計アンカー力 (kN)", "400");
  Type(*dlg, "範囲 1 始点 x", std::to_string(from));
  Type(*dlg, "範囲 1 終点 x", std::to_string(to));
  Type(*dlg, "範囲 1 ピッチ", "2");
  Type(*dlg, "範囲 1 水平間隔", "2.5");
  Type(*dlg, "範囲 1 打設角 θ", "20");
  ASSERT_TRUE(dlg->Calculate()) << (prompts.Texts().empty() ? "" : prompts.Texts().back());
  ASSERT_TRUE(Construction(*theTaisakukou).m_pCutAnchor);
  const CAnchorData& d = Construction(*theTaisakukou).m_pCutAnchor->m_anchor;
  EXPECT_EQ(Construction(*theTaisakukou).m_pCutAnchor->m_project.GetBase()->m_pBaseCase, base);
  EXPECT_EQ(dlg->GetResults()->GetItemCount(), d.GetSizeAllAnchor());
  ASSERT_GE(d.GetSizeAllAnchor(), 3);
  EXPECT_EQ(d.GetArrayAnchor(d.GetSizeAllAnchor() - 1)->m_strLabel, "切土末端");
  EXPECT_EQ(theTaisakukou->GetMode(), CTaisakukou::kCutAnchorStage);
  EXPECT_EQ(view->GetPrintKind(), 15);
  EXPECT_EQ(theTaisakukou->m_bDrawing, 1);  // the view shows where the cut ends, with every row
  qvtest::Pump(10);
  EXPECT_TRUE(qvtest::SaveClientPng(dlg, "cut_anchor_dlg.png"));
  // The view's paint (the dialog covers the window): the ground where the
  // cut ends, with every row.
  EXPECT_TRUE(qvtest::SavePaintPng(
      view->GetClientSize(), [this](wxDC& dc) { view->PaintTo(dc); }, "cut_anchor_view.png"));

  // Preview, PDF and .docx through the dialog's buttons.
  dlg->PrintReport(1);
  if (wxPreviewFrame* preview = FindPreview()) {
    preview->SetSize(900, 1000);
    qvtest::Pump(20);
    EXPECT_TRUE(qvtest::SaveClientPng(preview, "cut_anchor_preview.png"));
    preview->Close(true);
    qvtest::Pump(5);
  } else {
    ADD_FAILURE() << "no preview";
  }
  const std::string reports = std::string(QV_BINARY_DIR) + "/reports";
  std::filesystem::create_directories(reports);
  const std::string pdf = reports + "/cut-anchor-dialog.pdf", docx = reports + "/cut-anchor-dialog.docx";
  std::filesystem::remove(pdf);
  std::filesystem::remove(docx);
  auto printer = std::make_unique<qvtest::PdfPrinter>(pdf);
  qvtest::PdfPrinter* job = printer.get();
  CKLVwinView::SetPrintDriver(std::move(printer));
  dlg->PrintReport(0);
  EXPECT_TRUE(job->written);
  qv::layout::DocxOutput::SetPathChooser([&] { return docx; });
  dlg->PrintReport(2);
  ASSERT_TRUE(std::filesystem::exists(docx));
  const std::string fs =
      CPrnKLV::FormatValueBlank(d.GetArrayAnchor(d.GetSizeAllAnchor() - 1)->m_dFs, 8, 13, qv::kNoValue, true);
  const std::string fsText = fs.substr(fs.find_first_not_of(' '));
  if (std::system("command -v pdftotext >/dev/null 2>&1") == 0 &&
      std::system(("pdftotext -enc UTF-8 '" + pdf + "' '" + pdf + ".txt'").c_str()) == 0) {
    const std::string text = qvtest::ReadTextFile(pdf + ".txt");
    for (const std::string& s : {std::string("切土 + アンカー工施工時の安定度照査"), std::string("当初状態"),
                                 std::string("切土末端"), fsText})
      EXPECT_NE(text.find(s), std::string::npos) << s;
  }
  if (const std::string text = qvtest::DocxText(docx); !text.empty()) {
    for (const std::string& s : {std::string("当初状態"), std::string("切土末端"), fsText})
      EXPECT_NE(text.find(s), std::string::npos) << s;
  }
  EXPECT_EQ(theTaisakukou->GetMode(), CTaisakukou::kCutAnchorStage);

  // Closing ends the check: the drawing ends and the view goes idle; the
  // project and its stages stay in the site.
  const long stages = d.GetSizeAllAnchor();
  dlg->Close();
  qvtest::Pump(10);
  EXPECT_EQ(qv::OpenCutAnchorDialog(), nullptr);
  EXPECT_EQ(theTaisakukou->GetMode(), CTaisakukou::kIdle);
  ASSERT_NE(Construction(*theTaisakukou).m_pCutAnchor, nullptr);
  EXPECT_EQ(Construction(*theTaisakukou).m_pCutAnchor->m_anchor.GetSizeAllAnchor(), stages);
  EXPECT_EQ(theTaisakukou->m_bDrawing, 0);
}

}  // namespace
