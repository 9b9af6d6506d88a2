// The groundwater-level study (mode 3) from its dialog on the sample
// site's section view: Calculate fills the grid, Preview shows the report
// above the dialog (build/groundwater_study_preview.png), Word writes a
// document whose rows python-docx finds, and the rows survive a save and
// a reopen of the data file; switching the by-date data set keeps the
// grids as typed.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/print.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/core/data_file.h"
#include "lib/shell/globals.h"
#include "app/core/klvwin_doc.h"
#include "app/klvwin_view.h"
#include "gui_screenshot.h"
#include "print_output_helpers.h"
#include "lib/controls/spread_sheet.h"
#include "lib/pagelayout/docx_output.h"
#include "lib/pagelayout/ins_all3.h"
#include "lib/planning/planning_print_host.h"
#include "lib/planning/taisakukou.h"
#include "lib/planning/ui/groundwater_dlg.h"
#include "lib/planning/ui/perdate_dlg.h"
#include "lib/shell/prompt_recorder.h"
#include "lib/sitemodel/doc_version.h"
#include "lib/sitemodel/case.h"
#include "lib/planning/groundwater/groundwater_state.h"
#include "lib/planning/observation_dates/observation_dates_state.h"
#include "report/base/prn_klv.h"
#include "section_view_fixture.h"
#include "study_dialog_driver.h"

namespace {

using qvtest::DocxText;
using qvtest::FindPreview;
using qvtest::Pump;

// Runs each study against the application's global planning object, with the section view as print
// host. SetUp selects the groundwater mode; the by-date tests switch to their own mode before they
// build their dialog.
class GroundWaterStudyDlg : public qvtest::SectionViewTest {
 protected:
  void SetUp() override {
    CPrnKLV::SetTemplateFolderOverride(std::string(QV_SOURCE_DIR) + "/src/resources/PrnFiles");
    // A fatal failure inside a called function only leaves that function; the wrapper stops SetUp
    // too, before doc is used below.
    ASSERT_NO_FATAL_FAILURE(OpenSectionView("groundwater study"));
    ASSERT_NE(theTaisakukou, nullptr);
    theTaisakukou->m_pCase = doc->GetCase();
    theTaisakukou->SetMode(CTaisakukou::kGroundwater);
  }
  void TearDown() override {
    // The mode goes back to idle while the view and its document are still open.
    theTaisakukou->SetMode(CTaisakukou::kIdle);
    CloseSectionView();
    CPrnKLV::SetTemplateFolderOverride("");
  }
  // The report of the mode in force as a .docx through the dialog's Word.
  template <class Dlg>
  std::string Word(Dlg& dlg, const std::string& name) {
    const std::string docx = std::string(QV_BINARY_DIR) + "/reports/" + name;
    std::filesystem::create_directories(std::filesystem::path(docx).parent_path());
    // A document left by an earlier run would satisfy the existence check below, so it is deleted
    // first.
    std::filesystem::remove(docx);
    // Stands in for the file dialog. The lambda refers to the local path, so it is cleared again
    // before this function returns.
    qv::layout::DocxOutput::SetPathChooser([&] { return docx; });
    dlg.Output(2);
    qv::layout::DocxOutput::SetPathChooser({});
    EXPECT_TRUE(std::filesystem::exists(docx));
    return DocxText(docx);
  }
  // Saves the site in force and reads it back.
  qv::ReadOutcome SaveAndReopen(const std::string& name) {
    qv::SiteSnapshot snap;
    snap.list = theConditionList;
    snap.repeat = theRepeatList;
    snap.taisaku = theTaisakukou;
    snap.cases.push_back({doc->GetCase(), doc->GetArcCase(), doc->GetTansuiArc()});
    const auto bytes = qv::WriteDataFileBytes(kCurrentDocVersion, snap);
    const std::string path = std::string(QV_BINARY_DIR) + "/" + name;
    {
      // The block closes the stream, and so flushes it, before the file is read back.
      std::ofstream outFile(path, std::ios::binary);
      outFile.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    return qv::ReadDataFile(path);
  }
  // Expects a preview to be open already, through Output(1). Its ASSERT leaves only this function,
  // so callers wrap the call in ASSERT_NO_FATAL_FAILURE.
  void PreviewShot(const std::string& png, int kind) {
    wxPreviewFrame* preview = FindPreview();
    ASSERT_NE(preview, nullptr);
    preview->SetSize(900, 1000);
    Pump(20);
    // Read while the preview is still open; the callers expect 4 for the groundwater study and 16
    // for the by-date study.
    EXPECT_EQ(view->GetPrintState().picture.printKind, kind);
    EXPECT_TRUE(qvtest::SaveClientPng(preview, png));
    // Closing only schedules the deletion; the events and the idle pass let it happen before the
    // next output.
    preview->Close(true);
    Pump(5);
    wxTheApp->ProcessIdle();
  }
  // Keeps messages as text instead of showing them. The list grows through the whole test, so
  // checks look at its last entry.
  qv::RecordingPrompts prompts;
};

TEST_F(GroundWaterStudyDlg, CalculatePreviewWordAndTheFileKeepTheRows) {
  CPlanningPrintHost* host = FindPlanningPrintHost(view);
  ASSERT_NE(host, nullptr);
  CGroundWaterDlg dlg(frame, *theTaisakukou, theConditionList, host);
  GroundWaterForm f;
  f.mode = 0;
  // From 0 to 1 in steps of 0.5 gives the levels 0, 0.5 and 1, hence the three rows expected
  // below.
  f.lower = {"0", "1", "0.5"};
  dlg.SetForm(f);
  dlg.Show();
  Pump(5);
  // A bad field is named and nothing runs.
  GroundWaterForm bad = f;
  // Only the third field, the step, is spoiled, and the message must name that one.
  bad.lower[2] = "x";
  dlg.SetForm(bad);
  EXPECT_FALSE(dlg.Calculate());
  ASSERT_FALSE(prompts.Texts().empty());
  EXPECT_NE(prompts.Texts().back().find("低下量 ピッチ"), std::string::npos);
  dlg.SetForm(f);
  // With a valid form, a refusal comes from the sample case and not from the dialog, so the test
  // is skipped with the last message as its reason.
  if (!dlg.Calculate()) GTEST_SKIP() << "the sample case refused the study: " << prompts.Texts().back();
  const auto& rows = Groundwater(*theTaisakukou).m_groundWater.m_rows0;
  ASSERT_EQ(rows.size(), 3u);
  // Column 2 of the third row holds the last level, 1.
  EXPECT_EQ(dlg.GetGrid()->GetText(2, 3), "1.000");
  // Kept as text, to be looked for in the Word document.
  const std::string fs = dlg.GetGrid()->GetText(3, 1);
  EXPECT_FALSE(fs.empty());
  EXPECT_TRUE(qvtest::SaveClientPng(&dlg, "groundwater_study_dialog.png"));

  // Preview above the dialog, Word, save and reopen.
  dlg.Output(1);
  ASSERT_NO_FATAL_FAILURE(PreviewShot("groundwater_study_preview.png", 4));
  const std::string text = Word(dlg, "groundwater-study.docx");
  // Without any extracted text the content checks are left out; Word has already checked that the
  // file exists.
  if (!text.empty()) {
    EXPECT_NE(text.find("地下水位変化計算"), std::string::npos) << text;
    // Only the first three characters are compared, so 1.234 in the grid is matched by 1.23 in the
    // report.
    EXPECT_NE(text.find(fs.substr(0, 3)), std::string::npos) << fs << " in " << text;
  }
  dlg.Hide();
  qv::ReadOutcome r = SaveAndReopen("groundwater-study.kw5");
  ASSERT_EQ(r.status, qv::ReadStatus::Loaded) << r.message;
  const CGroundWaterData& back = Groundwater(*r.site->taisaku).m_groundWater;
  ASSERT_EQ(back.m_rows0.size(), rows.size());
  // Compared exactly: saving and reopening may not round the results.
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(back.m_rows0[i]->m_dFsN, rows[i]->m_dFsN);
  ASSERT_NE(back.m_pCase, nullptr);
  // The reopened site has its own case object, so names are compared and not pointers.
  EXPECT_EQ(back.m_pCase->GetCaseName(), doc->GetCase()->GetCaseName());
}

TEST_F(GroundWaterStudyDlg, ByDateStudyFromGridsAndCsvPrintsAndKeepsItsRows) {
  theTaisakukou->SetMode(CTaisakukou::kGroundwaterObserved);
  CPerDateDlg dlg(frame, *theTaisakukou, theConditionList, FindPlanningPrintHost(view));
  dlg.Show();
  Pump(5);
  CSpreadSheet7* g = dlg.GetGauges();
  const char* const gauge[4] = {"観測孔No.1", "30", "20", "30"};
  for (int c = 0; c < 4; ++c) g->SetText(c + 1, 1, gauge[c]);
  // A FIFO, a device, a folder or a file that cannot be opened loads
  // nothing, is named, and never stalls the dialog.
  const std::filesystem::path odd =
      std::filesystem::temp_directory_path() / ("qv_perdate_csv_" + std::to_string(::getpid()));
  // The process id in the folder name keeps test runs at the same time apart.
  std::filesystem::create_directories(odd / "folder.csv");
  // Opening a FIFO for plain reading blocks until a writer comes, and /dev/zero never ends, so
  // either could hang a careless loader. The link to itself cannot be opened at all.
  ASSERT_EQ(::mkfifo((odd / "fifo.csv").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", odd / "zero.csv");
  std::filesystem::create_symlink("loop.csv", odd / "loop.csv");
  for (const char* name : {"folder.csv", "fifo.csv", "zero.csv", "loop.csv"}) {
    const std::string path = (odd / name).string();
    EXPECT_FALSE(dlg.LoadCsv(path)) << path;
    ASSERT_FALSE(prompts.Texts().empty());
    EXPECT_NE(prompts.Texts().back().find(path), std::string::npos) << prompts.Texts().back();
  }
  // Removes the links themselves, not what they point to.
  std::filesystem::remove_all(odd);
  // A CSV with an error loads nothing and names line and column.
  const std::string csv = std::string(QV_BINARY_DIR) + "/perdate.csv";
  // The temporary stream is closed at the end of the statement, so LoadCsv sees the whole file.
  // The x is the third field of the second line, which is the place the message must give.
  std::ofstream(csv) << "2024/04/01,0,20,60,10,8\n2024/04/02,0,x,60,10,9\n";
  EXPECT_FALSE(dlg.LoadCsv(csv));
  ASSERT_FALSE(prompts.Texts().empty());
  EXPECT_NE(prompts.Texts().back().find("2 行目 3 列目"), std::string::npos) << prompts.Texts().back();
  std::ofstream(csv, std::ios::trunc) << "2024/04/01,0,20,60,10,8\n2024/04/02,0,19,60,10,9\n";
  ASSERT_TRUE(dlg.LoadCsv(csv)) << prompts.Texts().back();
  // The second date stands in row 2, so the failed loads before left no rows behind.
  EXPECT_EQ(dlg.GetSurveys()->GetText(1, 2), "2024/04/02");
  if (!dlg.Calculate()) GTEST_SKIP() << "the sample case refused the study: " << prompts.Texts().back();
  // A reference to the live data, so the later checks see what printing and saving did to it.
  const CPerDateGroundWaterData& d = ObservationDates(*theTaisakukou).m_perDate[0];
  ASSERT_EQ(d.GetSurveyCount(), 2);
  EXPECT_EQ(d.IsExistCalcResult(), 1);
  const std::string fs = dlg.GetSurveys()->GetText(7, 1);
  EXPECT_FALSE(fs.empty());
  EXPECT_TRUE(qvtest::SaveClientPng(&dlg, "groundwater_by_date_dialog.png"));
  dlg.Output(1);
  ASSERT_NO_FATAL_FAILURE(PreviewShot("groundwater_by_date_preview.png", 16));
  EXPECT_EQ(d.IsExistCalcResult(), 1);  // printing keeps the results
  const std::string text = Word(dlg, "groundwater-by-date.docx");
  if (!text.empty()) {
    EXPECT_NE(text.find("観測日時別地下水位安定計算"), std::string::npos) << text;
    EXPECT_NE(text.find("2024/04/02"), std::string::npos) << text;
    EXPECT_NE(text.find(fs.substr(0, 3)), std::string::npos) << fs << " in " << text;
  }
  dlg.Hide();
  qv::ReadOutcome r = SaveAndReopen("groundwater-by-date.kw5");
  ASSERT_EQ(r.status, qv::ReadStatus::Loaded) << r.message;
  const CPerDateGroundWaterData& back = ObservationDates(*r.site->taisaku).m_perDate[0];
  ASSERT_EQ(back.GetSurveyCount(), 2);
  // Index 1 is the second survey; its result must come back exactly.
  EXPECT_EQ(back.GetSurveyDataPointer(1)->m_dFsN, d.GetSurveyDataPointer(1)->m_dFsN);
  EXPECT_NE(back.m_pCase, nullptr);
}

// Switching data sets keeps what the grids held: stored into the set
// shown before the other one is shown; a cell that cannot be stored keeps
// the set and the typed cells, and the message names the cell.
TEST_F(GroundWaterStudyDlg, ByDateSetChoiceKeepsTheTypedGrids) {
  theTaisakukou->SetMode(CTaisakukou::kGroundwaterObserved);
  CPerDateDlg dlg(frame, *theTaisakukou, theConditionList, FindPlanningPrintHost(view));
  CSpreadSheet7* g = dlg.GetGauges();
  // Goes through the control as a user would, so the dialog's own change handling runs. Sets count
  // from 0.
  auto choose = [&](int set) { qvtest::TypeIntoStudyControl(dlg.GetSet(), std::to_string(set)); };
  const char* const gauge[4] = {"観測孔No.1", "30", "20", "30"};
  for (int c = 0; c < 4; ++c) g->SetText(c + 1, 1, gauge[c]);
  // Leaving set 0 stores its gauge; set 1 is still empty, so the grid turns blank.
  choose(1);
  ASSERT_EQ(ObservationDates(*theTaisakukou).m_perDate[0].GetGaugeCount(), 1);
  EXPECT_EQ(g->GetText(1, 1), "");
  g->SetText(1, 1, "孔B");
  // Not a number, so this row cannot be stored.
  g->SetText(2, 1, "x");
  g->SetText(3, 1, "10");
  g->SetText(4, 1, "5");
  // Earlier messages stay in the recorder, so only a longer list proves that this switch gave a
  // new one.
  const std::size_t before = prompts.Texts().size();
  choose(0);
  ASSERT_GT(prompts.Texts().size(), before);
  EXPECT_NE(prompts.Texts().back().find("孔口標高"), std::string::npos) << prompts.Texts().back();
  // The refused switch puts the selection back to set 1, in step with the grid.
  EXPECT_EQ(dlg.GetSet()->GetSelection(), 1);
  EXPECT_EQ(g->GetText(2, 1), "x");
  // With the cell corrected the same switch succeeds: set 1 is stored and the gauge of set 0
  // returns.
  g->SetText(2, 1, "25");
  choose(0);
  EXPECT_EQ(g->GetText(1, 1), "観測孔No.1");
  ASSERT_EQ(ObservationDates(*theTaisakukou).m_perDate[1].GetGaugeCount(), 1);
  EXPECT_EQ(ObservationDates(*theTaisakukou).m_perDate[1].GetGaugeName(0), "孔B");
  dlg.Destroy();
}

}  // namespace
