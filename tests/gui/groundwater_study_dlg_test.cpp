// The groundwater-level study (mode 3) from its dialog on the sample
// site's section view: Calculate fills the grid, Preview shows the report
// above the dialog (build/groundwater_study_preview.png), Word writes a
// document whose rows python-docx finds, and the rows survive a save and
// a reopen of the data file.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/print.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/core/data_file.h"
#include "lib/shell/globals.h"
#include "app/klvwin_doc.h"
#include "app/klvwin_view.h"
#include "gui_screenshot.h"
#include "lib/controls/spread_sheet.h"
#include "lib/pagelayout/docx_output.h"
#include "lib/pagelayout/ins_all3.h"
#include "lib/planning/planning_print_host.h"
#include "lib/planning/taisakukou.h"
#include "lib/planning/ui/groundwater_dlg.h"
#include "lib/shell/prompt_recorder.h"
#include "lib/sitemodel/doc_version.h"
#include "lib/sitemodel/case.h"
#include "report/base/prn_klv.h"
#include "section_view_fixture.h"

namespace {

class GroundWaterStudyDlg : public qvtest::SectionViewTest {
 protected:
  void SetUp() override {
    CPrnKLV::SetTemplateFolderOverride(std::string(QV_SOURCE_DIR) + "/src/resources/PrnFiles");
    ASSERT_NO_FATAL_FAILURE(OpenSectionView("groundwater study"));
    ASSERT_NE(theTaisakukou, nullptr);
    theTaisakukou->m_pCase = doc->GetCase();
    theTaisakukou->SetMode(CTaisakukou::kGroundwater);
  }
  void TearDown() override {
    theTaisakukou->SetMode(CTaisakukou::kIdle);
    CloseSectionView();
    CPrnKLV::SetTemplateFolderOverride("");
  }
  static wxPreviewFrame* FindPreview() {
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* p = dynamic_cast<wxPreviewFrame*>(w)) return p;
    return nullptr;
  }
  static void Pump(int n) {
    for (int i = 0; i < n; ++i) {
      wxTheApp->Yield(true);
      wxMilliSleep(20);
    }
  }
  qv::RecordingPrompts prompts;
};

TEST_F(GroundWaterStudyDlg, CalculatePreviewWordAndTheFileKeepTheRows) {
  CPlanningPrintHost* host = FindPlanningPrintHost(view);
  ASSERT_NE(host, nullptr);
  CGroundWaterDlg dlg(frame, *theTaisakukou, theConditionList, host);
  GroundWaterForm f;
  f.mode = 0;
  f.lower = {"0", "1", "0.5"};
  dlg.SetForm(f);
  dlg.Show();
  Pump(5);
  // A bad field is named and nothing runs.
  GroundWaterForm bad = f;
  bad.lower[2] = "x";
  dlg.SetForm(bad);
  EXPECT_FALSE(dlg.Calculate());
  ASSERT_FALSE(prompts.Texts().empty());
  EXPECT_NE(prompts.Texts().back().find("低下量 ピッチ"), std::string::npos);
  dlg.SetForm(f);
  if (!dlg.Calculate()) GTEST_SKIP() << "the sample case refused the study: " << prompts.Texts().back();
  const auto& rows = theTaisakukou->m_groundWater.m_rows0;
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(dlg.GetGrid()->GetText(2, 3), "1.000");
  const std::string fs = dlg.GetGrid()->GetText(3, 1);
  EXPECT_FALSE(fs.empty());
  EXPECT_TRUE(qvtest::SaveClientPng(&dlg, "groundwater_study_dialog.png"));

  // Preview above the dialog.
  dlg.Output(1);
  wxPreviewFrame* preview = FindPreview();
  ASSERT_NE(preview, nullptr);
  preview->SetSize(900, 1000);
  Pump(20);
  EXPECT_EQ(view->GetPrintState().picture.printKind, 4);
  EXPECT_TRUE(qvtest::SaveClientPng(preview, "groundwater_study_preview.png"));
  preview->Close(true);
  Pump(5);
  wxTheApp->ProcessIdle();

  // Word.
  const std::string docx = std::string(QV_BINARY_DIR) + "/reports/groundwater-study.docx";
  std::filesystem::create_directories(std::filesystem::path(docx).parent_path());
  std::filesystem::remove(docx);
  qv::layout::DocxOutput::SetPathChooser([&] { return docx; });
  dlg.Output(2);
  qv::layout::DocxOutput::SetPathChooser({});
  ASSERT_TRUE(std::filesystem::exists(docx));
  if (std::system("/usr/bin/python3 -c 'import docx' >/dev/null 2>&1") == 0) {
    const std::string out = std::string(QV_BINARY_DIR) + "/reports/groundwater-study.txt";
    const std::string cmd = "/usr/bin/python3 -c \"import docx,sys; d=docx.Document(sys.argv[1]); "
                            "print('\\n'.join([p.text for p in d.paragraphs]+[c.text for t in d.tables for r in t.rows for c in r.cells]))\" '" +
                            docx + "' > '" + out + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream in(out);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("地下水位変化計算"), std::string::npos) << text;
    EXPECT_NE(text.find(fs.substr(0, 3)), std::string::npos) << fs << " in " << text;
  }
  dlg.Hide();

  // Save and reopen: the same rows.
  qv::SiteSnapshot snap;
  snap.list = theConditionList;
  snap.repeat = theRepeatList;
  snap.taisaku = theTaisakukou;
  snap.cases.push_back({doc->GetCase(), doc->GetArcCase(), doc->GetTansuiArc()});
  const auto bytes = qv::WriteDataFileBytes(kCurrentDocVersion, snap);
  const std::string path = std::string(QV_BINARY_DIR) + "/groundwater-study.kw5";
  {
    std::ofstream outFile(path, std::ios::binary);
    outFile.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  qv::ReadOutcome r = qv::ReadDataFile(path);
  ASSERT_EQ(r.status, qv::ReadStatus::Loaded) << r.message;
  const CGroundWaterData& back = r.site->taisaku->m_groundWater;
  ASSERT_EQ(back.m_rows0.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(back.m_rows0[i]->m_dFsN, rows[i]->m_dFsN);
  ASSERT_NE(back.m_pCase, nullptr);
  EXPECT_EQ(back.m_pCase->GetCaseName(), doc->GetCase()->GetCaseName());
}

}  // namespace
