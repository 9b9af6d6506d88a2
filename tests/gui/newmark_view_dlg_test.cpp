// The Newmark analysis run from its menu command on the sample site's
// section view, searched over repeated arcs: the dialog loads a record,
// calculates, and its Preview and Word go through the view, which prints
// the Newmark report while the dialog is open (the preview screenshot goes
// to build/newmark_preview.png); the document holds the displacement the
// dialog shows.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/print.h>
#include <wx/stattext.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/core/command_ids.h"
#include "app/core/klvwin_doc.h"
#include "app/klvwin_view.h"
#include "gui_screenshot.h"
#include "lib/engine/arc_case.h"
#include "lib/engine/repeat_list.h"
#include "lib/pagelayout/docx_output.h"
#include "lib/planning/taisakukou.h"
#include "lib/planning/ui/newmark_dlg.h"
#include "lib/shell/globals.h"
#include "lib/shell/prompt_recorder.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/shape_kinds.h"
#include "report/base/prn_klv.h"
#include "section_view_fixture.h"
#include "study_dialog_driver.h"

namespace {

using NewmarkDialogHook = qvtest::DialogHook<CNewmarkDialog>;

void Pump(int n) {
  for (int i = 0; i < n; ++i) {
    wxTheApp->Yield(true);
    wxMilliSleep(20);
  }
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The paragraph and cell texts of a .docx (empty without python-docx).
std::string DocxText(const std::string& docx) {
  if (std::system("/usr/bin/python3 -c 'import docx' >/dev/null 2>&1") != 0) return {};
  const std::string out = docx + ".txt";
  const std::string cmd =
      "/usr/bin/python3 -c \"import docx,sys; d=docx.Document(sys.argv[1]); "
      "print('\\n'.join([p.text for p in d.paragraphs]+[c.text for t in d.tables for r in t.rows "
      "for c in r.cells]))\" '" +
      docx + "' > '" + out + "'";
  if (std::system(cmd.c_str()) != 0) return {};
  return ReadText(out);
}

// The dialog's displacement ("最終変位 D = 0.1234 m") at the report's three decimals.
std::string DisplacementText(const std::string& line) {
  const std::size_t at = line.find("D = ");
  if (at == std::string::npos) return {};
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", std::atof(line.c_str() + at + 4));
  return buf;
}

class NewmarkFromTheView : public qvtest::SectionViewTest {
 protected:
  void SetUp() override {
    CPrnKLV::SetTemplateFolderOverride(std::string(QV_SOURCE_DIR) + "/src/resources/PrnFiles");
    ASSERT_NO_FATAL_FAILURE(OpenSectionView("newmark"));
    ASSERT_NE(theTaisakukou, nullptr);
    // The case becomes a modified-Fellenius repeated-arc case over the
    // sample's slope, searched as the search dialog's start button does.
    CCase* kase = doc->GetCase();
    kase->m_nCalcType = 2;
    CArcSet* set = nullptr;
    ASSERT_NO_FATAL_FAILURE(SearchCentreRange(set));
    CArcCase* arc = doc->GetArcCase();
    arc->SerialResult(&arc->m_results);
    // A strong rectangular pulse of 1 s (0.01 s samples), then rest.
    std::ofstream f(record);
    f << "time,acc\n";
    for (int k = 0; k <= 300; ++k) f << 0.01 * k << "," << (k <= 100 ? 600.0 : 0.0) << "\n";
    prompts.agree = true;
  }
  void TearDown() override {
    if (theTaisakukou) theTaisakukou->SetMode(CTaisakukou::kIdle);
    if (theRepeatList) theRepeatList->SetShowResult(0);
    CloseSectionView();
    CPrnKLV::SetTemplateFolderOverride("");
    SetDataModified(0);
  }
  std::string record = std::string(QV_BINARY_DIR) + "/newmark_view_pulse.csv";
  qv::RecordingPrompts prompts;
};

TEST_F(NewmarkFromTheView, CalculatePreviewAndWordPrintTheNewmarkReport) {
  const std::string docx = std::string(QV_BINARY_DIR) + "/reports/newmark_dialog.docx";
  std::filesystem::create_directories(std::filesystem::path(docx).parent_path());
  std::filesystem::remove(docx);
  std::string shown;
  bool previewed = false;
  NewmarkDialogHook hook([&](CNewmarkDialog& dlg) {
    ASSERT_EQ(dlg.GetForm().LoadRecord(record), "");
    ASSERT_TRUE(dlg.Calculate()) << (prompts.Texts().empty() ? "" : prompts.Texts().back());
    shown = std::string(dlg.GetResultLine()->GetLabel().utf8_str());
    // With the dialog open the view prints the Newmark report.
    EXPECT_EQ(theTaisakukou->GetMode(), CTaisakukou::kNewmarkArcs);
    EXPECT_EQ(view->GetPrintKind(), 17);
    dlg.PrintReport(1);
    if (wxPreviewFrame* preview = qvtest::FindPreviewFrame()) {
      previewed = true;
      preview->SetSize(900, 1000);
      Pump(20);
      EXPECT_EQ(view->GetPrintState().picture.printKind, 17);
      EXPECT_TRUE(qvtest::SaveClientPng(preview, "newmark_preview.png"));
      preview->Close(true);
      Pump(5);
      wxTheApp->ProcessIdle();
    }
    qv::layout::DocxOutput::SetPathChooser([&] { return docx; });
    dlg.PrintReport(2);
    qv::layout::DocxOutput::SetPathChooser({});
  });
  EXPECT_TRUE(view->RunCommand(qv::ID_NEWMARK));
  ASSERT_EQ(hook.shown, 1) << (prompts.Texts().empty() ? "" : prompts.Texts().back());
  EXPECT_TRUE(previewed);
  EXPECT_EQ(theTaisakukou->GetMode(), CTaisakukou::kIdle);
  const std::string d = DisplacementText(shown);
  ASSERT_FALSE(d.empty()) << shown;
  EXPECT_NE(d, "0.000") << shown;
  ASSERT_TRUE(std::filesystem::exists(docx));
  const std::string text = DocxText(docx);
  if (!text.empty()) {
    EXPECT_NE(text.find(d), std::string::npos) << d;
  }
}

// The method the Newmark search needs is checked before the question that
// clears the repeated-arc search's results: a refusal after Yes would leave
// them gone and nothing computed.
TEST_F(NewmarkFromTheView, ANewmarkRefusedForItsMethodKeepsTheSearchResults) {
  CArcCase* arc = doc->GetArcCase();
  ASSERT_NE(arc->GetResultMesh(), nullptr);
  const std::size_t listed = arc->m_results.size();
  ASSERT_GT(listed, 0u);
  doc->GetCase()->m_nCalcType = 0;  // Fellenius
  arc->m_key.m_nFormula = -1;       // the search follows the case's method
  NewmarkDialogHook hook([](CNewmarkDialog&) {});
  EXPECT_TRUE(view->RunCommand(qv::ID_NEWMARK));
  EXPECT_EQ(hook.shown, 0);
  ASSERT_EQ(prompts.Texts().size(), 1u);
  EXPECT_NE(prompts.Texts()[0].find("の場合のみ計算できます"), std::string::npos) << prompts.Texts()[0];
  EXPECT_EQ(arc->m_results.size(), listed);
  EXPECT_NE(arc->GetResultMesh(), nullptr);
  EXPECT_EQ(arc->m_bNewmark, 0);
  EXPECT_EQ(theTaisakukou->GetMode(), CTaisakukou::kIdle);
}

}  // namespace
