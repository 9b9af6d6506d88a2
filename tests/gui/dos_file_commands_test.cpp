// The MS-DOS edition's file through the program: File Open, dropped files
// and the recent-file road into the import, refusals that change nothing,
// the export of the case windows, and the options dialog.
#include <filesystem>
#include <fstream>

#include <wx/choice.h>

#include "app/app.h"
#include "app/child_frame.h"
#include "app/core/globals.h"
#include "app/core/klvwin_doc.h"
#include "app/file_commands.h"
#include "app/main_frame.h"
#include "cases_fixture.h"
#include "gui_screenshot.h"
#include "interchange/dosfile/dos_fixture.h"
#include "interchange/ui/save_dos_file_dlg.h"
#include "lib/controls/h_edit.h"
#include "lib/planning/taisakukou.h"
#include "lib/shell/globals.h"
#include "lib/sitemodel/unit_filter.h"

namespace fs = std::filesystem;

namespace casetest {
namespace {

using Strings = std::vector<std::string>;

class DosFileTest : public CasesTest {
 protected:
  void TearDown() override {
    CSaveDosFileDlg::Driver::Set(nullptr);
    CUnitFilter::ResetDefaults();
    CasesTest::TearDown();
  }
  // A deluxe file with cases A and B on one slope with one slip surface.
  fs::path WriteDosFile(const std::string& name) {
    using dosfx::P;
    const std::vector<dosfx::PointRecord> slope = {P(0, 10, 5), P(20, 10, 5, 8, 9), P(40, 20, 12, 14, 15),
                                                   P(70, 20, 12, 16)};
    dosfx::DosFile d;
    d.SetCase(0, "A", slope);
    d.SetCase(1, "B", slope);
    const auto bytes = d.Bytes();
    const fs::path path = dir_ / name;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return path;
  }
  void ChooseFile(const fs::path& path) {
    qv::SetFileChooser([path](const qv::FileDialogRequest&) -> std::optional<std::string> { return path.string(); });
  }
  void ReadBack(const fs::path& path, qv::dos::KlvDosFile* f) {
    std::string error;
    EXPECT_TRUE(f->ReadFile(path.string(), &error)) << error;
  }
};

TEST_F(DosFileTest, FileOpenOfACapitalisedKlvImportsAfterTheSaveQuestion) {
  BuildSite();
  AddCase("旧ケース", 0, 1, 0);
  SetDataModified(1);
  CUnitFilter::EnableSIUnit(1);
  int unitLabels = -1;
  qv::GetFrameHooks().setUnitLabels = [&](int si) { unitLabels = si; };
  const fs::path path = WriteDosFile("X.KLV");
  ChooseFile(path);
  answer_ = qv::IDNO;
  EXPECT_EQ(theApp.OnFileOpen(), 1);
  EXPECT_EQ(Questions().size(), 1u);
  EXPECT_EQ(Titles(), (Strings{"入力画面", "A", "B"}));
  EXPECT_EQ(theDataPath, path.string());
  EXPECT_EQ(theDataModified, 0);
  EXPECT_EQ(CUnitFilter::IsEnableSIUnit(), 0);
  EXPECT_EQ(unitLabels, 0) << "the unit captions follow the file's units";
  EXPECT_EQ(theConditionList->GetShapeSize(kKindTopograph), 1);
  EXPECT_EQ(theConditionList->GetStratumProp(1)->m_strName, "地層２");
}

TEST_F(DosFileTest, ADroppedKlvIsReadFirstThenTheSaveQuestionDecides) {
  BuildSite();
  AddCase("旧ケース", 0, 1, 0);
  SetDataModified(1);
  const CConditionList* before = theConditionList;
  const fs::path path = WriteDosFile("site.klv");

  answer_ = qv::IDCANCEL;  // Cancel: nothing changes
  Frame()->OnDropFile(path.string());
  EXPECT_EQ(Questions().size(), 1u);
  EXPECT_EQ(Titles(), (Strings{"入力画面", "旧ケース"}));
  EXPECT_EQ(theConditionList, before);
  EXPECT_EQ(theDataModified, 1);
  EXPECT_TRUE(theDataPath.empty());

  answer_ = qv::IDNO;
  Frame()->OnDropFile(path.string());
  EXPECT_EQ(Titles(), (Strings{"入力画面", "A", "B"}));
  EXPECT_EQ(theDataModified, 0);
  EXPECT_EQ(theDataPath, path.string());

  // The import entered the file in the recent-file list, which imports it
  // again after the save question.
  AddCase("追加", 0, 1, 0);
  SetDataModified(1);
  theApp.OnOpenRecentFile(CKLVwinApp::kFirstRecentFileCommand);
  EXPECT_EQ(Questions().size(), 3u);
  EXPECT_EQ(Titles(), (Strings{"入力画面", "A", "B"}));
  EXPECT_EQ(theDataModified, 0);
}

TEST_F(DosFileTest, ARefusedFileChangesNothingAndAsksNothing) {
  BuildSite();
  AddCase("旧ケース", 0, 1, 0);
  SetDataModified(1);
  theDataPath = "/d/site.kw5";
  const fs::path path = dir_ / "broken.klv";
  std::ofstream(path) << "not an MS-DOS file at all, and far too short";
  const CConditionList* before = theConditionList;
  Frame()->OnDropFile(path.string());
  EXPECT_TRUE(Questions().empty()) << "no save question for a file that cannot be read";
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find(qv::dos::kReadFailedMessage), std::string::npos);
  EXPECT_NE(Messages()[0].find("broken.klv"), std::string::npos);
  EXPECT_EQ(Titles(), (Strings{"入力画面", "旧ケース"}));
  EXPECT_EQ(theConditionList, before);
  EXPECT_EQ(theDataModified, 1);
  EXPECT_EQ(theDataPath, "/d/site.kw5");

  // Through File Open the save question comes first; No keeps the edits
  // marked when the file is then refused.
  ChooseFile(path);
  answer_ = qv::IDNO;
  EXPECT_EQ(theApp.OnFileOpen(), 0);
  EXPECT_EQ(Questions().size(), 1u);
  EXPECT_EQ(theDataModified, 1);
  EXPECT_EQ(Titles(), (Strings{"入力画面", "旧ケース"}));

  // While a countermeasure's dialog works on the site, no file replaces it
  // (a stand-in dialog of an unused mode number tries the import).
  const std::string good = WriteDosFile("good.klv").string();
  bool imported = true;
  CTaisakukou::RegisterModeDialog(9, {[&](CTaisakukou&, const CTaisakukou::ShowArgs&) {
                                         imported = theApp.ImportDosFile(good.c_str());
                                         return 0;
                                       },
                                       {},
                                       {},
                                       {}});
  theTaisakukou->SetMode(9);
  theTaisakukou->ShowDlg(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  CTaisakukou::UnregisterModeDialog(9);
  theTaisakukou->SetMode(CTaisakukou::kIdle);
  EXPECT_FALSE(imported);
  EXPECT_EQ(Messages().back(), "現在この動作はできません。");
  EXPECT_EQ(theConditionList, before);
}

TEST_F(DosFileTest, ExportOfTwelveCasesWarnsAndWritesTen) {
  BuildSite();
  for (int i = 1; i <= 12; ++i) ASSERT_NE(AddCase("C" + std::to_string(i), 0, 1, 0), nullptr);
  const fs::path path = dir_ / "out.klv";
  ChooseFile(path);
  const int modified = theDataModified;
  theApp.ExportDosFile();
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0], "KLVdx形式で保存できるｹｰｽは10個までです。\n\"C11\"以降のｹｰｽは保存されません。");
  qv::dos::KlvDosFile f;
  ReadBack(path, &f);
  for (int k = 0; k < 10; ++k) EXPECT_FALSE(f.IsCaseEmpty(k)) << k;
  EXPECT_EQ(f.CaseCopy(9).GetCaseName(), "C10");
  EXPECT_EQ(theDataModified, modified) << "writing changes neither the flag";
  EXPECT_TRUE(theDataPath.empty()) << "nor the data path";
}

TEST_F(DosFileTest, ExportWithoutCasesWritesTenEmptyCases) {
  BuildSite();
  const fs::path path = dir_ / "empty.klv";
  ChooseFile(path);
  theApp.ExportDosFile();
  EXPECT_EQ(fs::file_size(path), 3136u);
  EXPECT_TRUE(Messages().empty());
  qv::dos::KlvDosFile f;
  ReadBack(path, &f);
  EXPECT_EQ(f.GetCaseRecord(0).upperGamma, -1.0) << "no stratum property";
  EXPECT_EQ(f.GetCaseRecord(0).lowerGamma, -1.0);
}

TEST_F(DosFileTest, OneStratumPropertySkipsTheOptionsDialog) {
  BuildSite();
  CUnitFilter::EnableSIUnit(0);
  auto p = std::make_unique<CStratumProp>();
  p->SetValue(CStratumProp::kGammaT, 1.8);
  theConditionList->AddNewStratumProp(std::move(p));
  ASSERT_NE(AddCase("常時", 0, 1, 0), nullptr);
  int shown = 0;
  CSaveDosFileDlg::Driver::Set([&](CSaveDosFileDlg&) {
    ++shown;
    return qv::IDCANCEL;
  });
  const fs::path path = dir_ / "one.klv";
  ChooseFile(path);
  theApp.ExportDosFile();
  EXPECT_EQ(shown, 0);
  qv::dos::KlvDosFile f;
  ReadBack(path, &f);
  EXPECT_EQ(f.GetCaseRecord(0).upperGamma, 1.8);
  EXPECT_EQ(f.GetCaseRecord(0).lowerGamma, -1.0);
  EXPECT_FALSE(f.IsCaseEmpty(0));
}

TEST_F(DosFileTest, OptionsDialogRestoresTheUpperWeightAndRefusesBadWeights) {
  // An SI site: the dialog proposes the weights in the file's tf/m3.
  CUnitFilter::EnableSIUnit(1);
  const double g = CUnitFilter::GetCoefValue();
  for (auto [name, gamma] : {std::pair{"盛土", 18.0}, std::pair{"砂質土", 19.0}, std::pair{"粘性土", 17.0}}) {
    auto p = std::make_unique<CStratumProp>();
    p->m_strName = name;
    p->SetValue(CStratumProp::kGammaT, gamma);
    theConditionList->AddNewStratumProp(std::move(p));
  }
  CSaveDosFileDlg dlg(Frame());
  dlg.SetData(theConditionList);
  dlg.OnInitDialog();
  EXPECT_EQ(dlg.Combo().GetCount(), 4u);
  EXPECT_EQ(dlg.Combo().GetString(0).utf8_string(), "( 地層なし )");
  EXPECT_FALSE(dlg.LowerEdit().IsInputEnabled());
  EXPECT_NEAR(dlg.UpperEdit().GetValue(), 18.0 / g, 1e-3);

  dlg.Combo().SetSelection(2);
  dlg.OnSelChangeLowerStratum(2);
  EXPECT_TRUE(dlg.LowerEdit().IsInputEnabled());
  EXPECT_NEAR(dlg.LowerEdit().GetValue(), 19.0 / g, 1e-3);
  dlg.UpperEdit().TypeText("2.5");
  dlg.Combo().SetSelection(3);
  dlg.OnSelChangeLowerStratum(3);
  EXPECT_NEAR(dlg.UpperEdit().GetValue(), 18.0 / g, 1e-3) << "the first property's weight comes back";
  EXPECT_NEAR(dlg.LowerEdit().GetValue(), 17.0 / g, 1e-3);

  dlg.Show();
  for (int i = 0; i < 20; ++i) wxTheApp->Yield(true);
  EXPECT_TRUE(qvtest::SaveClientPng(&dlg, "save_dos_file_dialog.png"));
  dlg.Hide();

  const struct {
    const char* upper;
    const char* lower;
    bool ok;
    const char* names;
  } cases[] = {
      {"0", "1.7", false, "「上層」"},
      {"-1", "1.7", false, "「上層」の単位体積重量を入力してください。"},
      {"1.8", "", false, "「下層」"},
      {"1.8", "1.7", true, ""},
  };
  for (const auto& c : cases) {
    prompts_.shown.clear();
    dlg.UpperEdit().TypeText(c.upper);
    dlg.LowerEdit().TypeText(c.lower);
    EXPECT_EQ(dlg.TakeOK(), c.ok) << c.upper << " " << c.lower;
    if (!c.ok) {
      ASSERT_EQ(Messages().size(), 1u);
      EXPECT_NE(Messages()[0].find(c.names), std::string::npos) << Messages()[0];
    }
  }
  EXPECT_EQ(dlg.GetLowerStratum(), 2);
  EXPECT_DOUBLE_EQ(dlg.GetLowerWeight(), 1.7);
}

}  // namespace
}  // namespace casetest
