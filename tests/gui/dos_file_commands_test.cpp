// The MS-DOS edition's file through the program: File Open, dropped files
// and the recent-file road into the import, refusals that change nothing,
// the export of the case windows, and the options dialog.
#include <filesystem>
#include <fstream>

#include <wx/choice.h>
#include <wx/menu.h>

#include "app/app.h"
#include "app/child_frame.h"
#include "app/core/command_ids.h"
#include "app/frame/tool_images.h"
#include "app/frame/toolbar_tables.h"
#include "app/core/globals.h"
#include "app/core/klvwin_doc.h"
#include "app/file_commands.h"
#include "app/main_frame.h"
#include "cases_fixture.h"
#include "gui_screenshot.h"
#include "interchange/dosfile/dos_fixture.h"
#include "interchange/ui/save_dos_file_dlg.h"
#include "lib/controls/h_edit.h"
#include "lib/engine/calc_driver.h"
#include "lib/planning/taisakukou.h"
#include "lib/shell/globals.h"
#include "lib/sitemodel/stratum.h"
#include "lib/sitemodel/unit_filter.h"

namespace fs = std::filesystem;

namespace casetest {
namespace {

using Strings = std::vector<std::string>;

// The tests share the base fixture's temporary folder and its recorders of questions, messages and
// window titles. What this class adds is a way to make an MS-DOS file, a way to answer the file
// dialog without showing it, and the reset of the static state that the tests change.
class DosFileTest : public CasesTest {
 protected:
  void TearDown() override {
    // The driver and the unit filter are static and outlive a test. A driver may hold references
    // to a test's locals, such as the counter of shown dialogs, so it has to go before another
    // test can open the options dialog.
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
    // Binary mode keeps bytes that look like line ends unchanged. The stream is a temporary that
    // closes at the end of this statement, so the file is complete on disk before the path is
    // returned.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
  }
  void ChooseFile(const fs::path& path) {
    // The path is captured by value because the chooser stays installed after this call returns.
    // It gives the same answer to open and save requests until another chooser replaces it.
    qv::SetFileChooser(
        [path](const qv::FileDialogRequest&) -> std::optional<std::string> { return path.string(); });
  }
  void ReadBack(const fs::path& path, qv::dos::KlvDosFile* f) {
    std::string error;
    // A failed read is reported without stopping the test, so the caller's later checks still run
    // on whatever the object holds.
    EXPECT_TRUE(f->ReadFile(path.string(), &error)) << error;
  }
};

TEST_F(DosFileTest, FileOpenOfACapitalisedKlvImportsAfterTheSaveQuestion) {
  BuildSite();
  AddCase("旧ケース", 0, 1, 0);
  SetDataModified(1);
  // SI units are switched on first so that the 0 expected after the import can only come from the
  // file. In the same way, unitLabels starts at -1, a value that shows the hook never ran.
  CUnitFilter::EnableSIUnit(1);
  int unitLabels = -1;
  qv::GetFrameHooks().setUnitLabels = [&](int si) { unitLabels = si; };
  // The upper-case extension is the point of this name: File Open must still take the file for an
  // MS-DOS one.
  const fs::path path = WriteDosFile("X.KLV");
  ChooseFile(path);
  answer_ = qv::IDNO;
  EXPECT_EQ(theApp.OnFileOpen(), 1);
  EXPECT_EQ(Questions().size(), 1u);
  // The input window stays first and the old case is gone, so the import replaces the cases and
  // does not append to them.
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
  // Only the address is compared later. An import that went through would put another site in
  // place, so an equal pointer together with the old titles shows that Cancel left the site alone.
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
  // The import has just cleared the flag, so it is set again to give the recent-file command
  // unsaved edits to ask about. The extra case must then vanish, which shows that the file was
  // really read again.
  SetDataModified(1);
  theApp.OnOpenRecentFile(CKLVwinApp::kFirstRecentFileCommand);
  // The recorder counts over the whole test: one question for the cancelled drop, one for the drop
  // answered No, and one for the recent file.
  EXPECT_EQ(Questions().size(), 3u);
  EXPECT_EQ(Titles(), (Strings{"入力画面", "A", "B"}));
  EXPECT_EQ(theDataModified, 0);
}

TEST_F(DosFileTest, ARefusedFileChangesNothingAndAsksNothing) {
  BuildSite();
  AddCase("旧ケース", 0, 1, 0);
  SetDataModified(1);
  // A path that is not empty makes any change to it visible, whether the refused import cleared it
  // or put the broken file's path there.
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
  // OnFileOpen returns 0 for a refused file and 1 for an imported one, as the first test shows.
  // The one question counted next belongs to this call, since the drop above asked none.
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
  // The mode has to be set before ShowDlg, because it selects the registered dialog to run.
  // ShowDlg then calls the lambda above, which tries the import while the countermeasure is busy.
  theTaisakukou->SetMode(9);
  theTaisakukou->ShowDlg(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  // The registered lambda refers to locals of this test, so it is removed before they go out of
  // scope. The mode then returns to idle because theTaisakukou is a shared object.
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
  // The flag is compared with its value just before the export, not with a fixed number, since
  // building the site and adding cases may already have set it.
  const int modified = theDataModified;
  theApp.ExportDosFile();
  ASSERT_EQ(Messages().size(), 1u);
  // The message names the first case left out: with C1 to C12 and ten places, that is C11. Places
  // count from 0, so C10 must be found in place 9.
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
  // Ten empty cases still give a file of full length; the read-only test below expects the same
  // size for a site without cases.
  EXPECT_EQ(fs::file_size(path), 3136u);
  EXPECT_TRUE(Messages().empty());
  qv::dos::KlvDosFile f;
  ReadBack(path, &f);
  // A weight of -1 stands for one that was not given. Without any stratum property, both layers
  // are written that way.
  EXPECT_EQ(f.GetCaseRecord(0).upperGamma, -1.0) << "no stratum property";
  EXPECT_EQ(f.GetCaseRecord(0).lowerGamma, -1.0);
}

// The export asks before it replaces a read-only file (Cancel keeps it, OK
// replaces it and it stays read-only) and writes through a link.
TEST_F(DosFileTest, ExportAsksBeforeAReadOnlyFileAndWritesThroughALink) {
  BuildSite();
  const fs::path real = dir_ / "real.klv", link = dir_ / "link.klv";
  std::ofstream(real) << "old";
  fs::permissions(real, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // The link's target is relative, so it resolves in the link's own folder, next to the real file.
  fs::create_symlink("real.klv", link);
  ChooseFile(link);
  ok_ = false;
  theApp.ExportDosFile();
  ASSERT_EQ(OkCancels().size(), 1u);
  EXPECT_NE(OkCancels()[0].find("読み取り専用"), std::string::npos);
  // Three bytes are the length of "old", so the refused export has not touched the file.
  EXPECT_EQ(fs::file_size(real), 3u);
  ok_ = true;
  theApp.ExportDosFile();
  EXPECT_EQ(OkCancels().size(), 2u);
  EXPECT_TRUE(Messages().empty());
  // If the export put a new file at the chosen path, the link would become an ordinary file and
  // the real one would keep its three bytes. Both this check and the size check are needed to show
  // that the data went through the link.
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(fs::file_size(real), 3136u);
  EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

// The save dialog proposes the data file's name with ".klv", never an
// empty name.
TEST_F(DosFileTest, ExportProposesTheDataFilesNameWithKlv) {
  BuildSite();
  // The rows give the order of preference. The data path wins over the last export path and has
  // its extension replaced, also when that is ".KLV"; without a data path the last export path is
  // proposed as it is, and without either a fixed name.
  struct Case {
    std::string dataPath, lastPath, proposed;
  } const cases[] = {
      {"/d/現場A.kw5", "/e/old.klv", "/d/現場A.klv"},
      {"/d/imported.KLV", "", "/d/imported.klv"},
      {"", "/e/old.klv", "/e/old.klv"},
      {"", "", "無題.klv"},
  };
  for (const Case& c : cases) {
    theDataPath = c.dataPath;
    qv::dos::KlvDosFile::LastPath() = c.lastPath;
    // This text remains if the chooser is never called, so a missing dialog fails the comparison
    // with a readable value.
    std::string proposed = "no dialog";
    // Returning no path acts as Cancel, so nothing is written and the folders in the table need
    // not exist.
    qv::SetFileChooser([&](const qv::FileDialogRequest& r) -> std::optional<std::string> {
      proposed = r.initialName;
      return std::nullopt;
    });
    theApp.ExportDosFile();
    EXPECT_EQ(proposed, c.proposed) << c.dataPath << " " << c.lastPath;
  }
  // Both paths are shared and outlive the test; left filled, they would change what a later export
  // proposes.
  theDataPath.clear();
  qv::dos::KlvDosFile::LastPath().clear();
}

TEST_F(DosFileTest, OneStratumPropertySkipsTheOptionsDialog) {
  BuildSite();
  CUnitFilter::EnableSIUnit(0);
  auto p = std::make_unique<CStratumProp>();
  p->SetValue(CStratumProp::kGammaT, 1.8);
  theConditionList->AddNewStratumProp(std::move(p));
  ASSERT_NE(AddCase("常時", 0, 1, 0), nullptr);
  int shown = 0;
  // The driver only counts and cancels. If the dialog did come up, the count would be 1 and the
  // cancelled export would leave no file to read back.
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
  // With SI units off, the 1.8 reaches the file without conversion. A single property can only be
  // the upper layer, so the lower weight stays at -1.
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
  // The dialog is not shown yet, so its initialisation is called by hand. SetData comes first
  // because the list and the proposed weights are taken from the site.
  dlg.OnInitDialog();
  // Three properties and the leading "none" entry make four. Property k therefore stands at list
  // position k + 1, and the lower weight is locked while "none" is chosen.
  EXPECT_EQ(dlg.Combo().GetCount(), 4u);
  EXPECT_EQ(dlg.Combo().GetString(0).utf8_string(), "( 地層なし )");
  EXPECT_FALSE(dlg.LowerEdit().IsInputEnabled());
  EXPECT_NEAR(dlg.UpperEdit().GetValue(), 18.0 / g, 1e-3);

  dlg.Combo().SetSelection(2);
  // Setting the selection from code sends no event in wxWidgets, so the handler has to be called
  // as well. Position 2 is the second property, whose 19.0 is proposed after division by the unit
  // factor.
  dlg.OnSelChangeLowerStratum(2);
  EXPECT_TRUE(dlg.LowerEdit().IsInputEnabled());
  EXPECT_NEAR(dlg.LowerEdit().GetValue(), 19.0 / g, 1e-3);
  // This typed weight is there to be lost: the next change of the lower stratum must put the first
  // property's weight back into the upper field.
  dlg.UpperEdit().TypeText("2.5");
  dlg.Combo().SetSelection(3);
  dlg.OnSelChangeLowerStratum(3);
  EXPECT_NEAR(dlg.UpperEdit().GetValue(), 18.0 / g, 1e-3) << "the first property's weight comes back";
  EXPECT_NEAR(dlg.LowerEdit().GetValue(), 17.0 / g, 1e-3);

  dlg.Show();
  // Handling the pending events lets the dialog lay itself out and paint before the picture is
  // taken.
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
    // Clearing the recorder for each row lets the check expect exactly one message, so a refusal
    // names one layer and is not reported twice.
    prompts_.shown.clear();
    dlg.UpperEdit().TypeText(c.upper);
    dlg.LowerEdit().TypeText(c.lower);
    EXPECT_EQ(dlg.TakeOK(), c.ok) << c.upper << " " << c.lower;
    if (!c.ok) {
      ASSERT_EQ(Messages().size(), 1u);
      EXPECT_NE(Messages()[0].find(c.names), std::string::npos) << Messages()[0];
    }
  }
  // The accepted row is the last one, so these values come from it. The list still stands at
  // position 3, which is property 2 counted from 0, and the weight is the 1.7 just typed.
  EXPECT_EQ(dlg.GetLowerStratum(), 2);
  EXPECT_DOUBLE_EQ(dlg.GetLowerWeight(), 1.7);
}

// The menu item at the end of a path of captions, as the menu bar in force
// shows them; null when there is none.
wxMenuItem* MenuItemAt(wxMenuBar* bar, const Strings& path) {
  wxMenu* menu = nullptr;
  // The labels are compared with their "&" marks, so a path has to spell them too, as in
  // "ファイル(&F)". A null menu bar skips the loop and the result is null.
  for (size_t m = 0; bar && m < bar->GetMenuCount(); ++m)
    if (bar->GetMenuLabel(m).utf8_string() == path[0]) menu = bar->GetMenu(m);
  for (size_t i = 1; menu && i < path.size(); ++i) {
    wxMenuItem* found = nullptr;
    for (wxMenuItem* item : menu->GetMenuItems())
      if (item->GetItemLabel().utf8_string() == path[i]) found = item;
    // A caption that is not found gives null, and the last caption gives its item. Otherwise the
    // search goes down one level; an item without a submenu sets menu to null, which ends the loop
    // and also returns null.
    if (!found || i + 1 == path.size()) return found;
    menu = found->GetSubMenu();
  }
  return nullptr;
}

// The normal-state safety factor of the named case, computed as the
// program's request does.
double FsOf(const std::vector<CChildFrame*>& windows, const std::string& name) {
  for (CChildFrame* w : windows) {
    CCase* c = w->GetDocument()->GetCase();
    if (c->GetCaseName() != name) continue;
    // The calculation type and the results are written into the case itself, so calling this
    // function changes the open document.
    c->m_nCalcType = 8;
    CCalcDriver driver;
    driver.CreateCalc(c);
    driver.SetDataPtr(c, theConditionList);
    CSliceList* slices = driver.CreateSliceList();
    driver.KeisanFsPr(&c->m_dFs, &c->m_dFsE, &c->m_dPr, &c->m_dPrE, c->m_dPlanFsN, c->m_dPlanFsE, slices);
    return c->m_dFs;
  }
  // An unknown name gives the "no value" mark instead of a number, so the caller has to check the
  // first result before comparing with it.
  return qv::kNoValue;
}

// The unit weights the MS-DOS file does not bring, as the user enters them.
void EnterUnitWeights() {
  const double weights[2][2] = {{1.8, 2.0}, {1.9, 2.1}};
  // A fatal assertion only leaves the function it stands in, so callers wrap this one in
  // ASSERT_NO_FATAL_FAILURE. The size check keeps the loop from asking for properties the import
  // did not create.
  ASSERT_EQ(theConditionList->GetStratumPropSize(), 2);
  for (int k = 0; k < 2; ++k) {
    theConditionList->GetStratumProp(k)->SetValue(CStratumProp::kGammaT, weights[k][0]);
    theConditionList->GetStratumProp(k)->SetValue(CStratumProp::kGammaSat, weights[k][1]);
  }
}

TEST_F(DosFileTest, TheFileMenuWritesAFileThatReadsBackToTheSameFs) {
  // A slope with a lower stratum, a water level and a slip surface taking
  // specified strength 1 (c = 1.0, tan φ = 0.5) in every section.
  using dosfx::P;
  constexpr double kNo = qv::kNoValue;
  dosfx::DosFile d;
  d.SetCase(
      0, "A",
      {P(0, 10, 5), P(10, 10, kNo, kNo, 10, 1, 3), P(20, 10, 5, 8), P(25, kNo, kNo, kNo, 4, 1, 3),
       P(40, 20, 12, 14), P(50, kNo, kNo, kNo, 8, 1, 3), P(65, kNo, kNo, kNo, 20, 1, 3), P(70, 20, 12, 16)});
  d.cases[0].c1 = 1.0;
  d.cases[0].tan1 = 0.5;
  const auto bytes = d.Bytes();
  const fs::path start = dir_ / "start.klv";
  std::ofstream(start, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

  const Strings importPath = {"ファイル(&F)", "データ互換", "KLV(MS-DOS版)形式", "読み込み"};
  const Strings exportPath = {"ファイル(&F)", "データ互換", "KLV(MS-DOS版)形式", "保存"};
  auto fire = [this](const Strings& path) {
    // The menu bar depends on which windows are open, so it is brought up to date before the item
    // is looked up. The update event then asks whether the command is enabled, as opening the menu
    // would, and the click goes straight to the frame.
    Frame()->SyncMenuBar();
    wxMenuItem* item = MenuItemAt(Frame()->GetMenuBar(), path);
    ASSERT_NE(item, nullptr) << path.back();
    wxUpdateUIEvent update(item->GetId());
    update.SetEventObject(Frame());
    Frame()->ProcessWindowEvent(update);
    EXPECT_TRUE(update.GetEnabled()) << path.back();
    wxCommandEvent click(wxEVT_MENU, item->GetId());
    click.SetEventObject(Frame());
    EXPECT_TRUE(Frame()->ProcessWindowEvent(click)) << path.back();
  };

  // Without a case window only the import stands in the File menu.
  Frame()->CloseAllCaseWindows();
  Frame()->SyncMenuBar();
  wxMenuItem* first =
      MenuItemAt(Frame()->GetMenuBar(), {"ファイル(&F)", "データ互換", "KLV(MS-DOS版)ﾌｧｲﾙの読込み(&K)..."});
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetHelp().utf8_string(), "KLV(MS-DOS版)ﾌｧｲﾙの読込みをおこないます");
  ChooseFile(start);
  ASSERT_NO_FATAL_FAILURE(fire({"ファイル(&F)", "データ互換", "KLV(MS-DOS版)ﾌｧｲﾙの読込み(&K)..."}));
  EXPECT_EQ(Titles(), (Strings{"入力画面", "A"}));
  // The import says which values the file leaves to be entered.
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0],
            "KLV(MS-DOS版)ﾌｧｲﾙからは地層の単位体積重量が読み込まれません。\n"
            "計算の前に［設定］－［土質定数の設定］で次の値を入力してください。\n"
            "「地層１」: 湿潤重量 γt、飽和重量 γsat\n"
            "「地層２」: 湿潤重量 γt、飽和重量 γsat");
  ASSERT_NO_FATAL_FAILURE(EnterUnitWeights());
  const double before = FsOf(Windows(), "A");
  ASSERT_TRUE(qv::isvalids(before));
  // A lower bound keeps the later comparison meaningful: two runs that both gave zero would
  // otherwise agree as well.
  ASSERT_GT(before, 0.5);

  // The export, from the case menu, with the second stratum as the lower layer.
  Frame()->SyncMenuBar();
  ASSERT_NE(MenuItemAt(Frame()->GetMenuBar(), exportPath), nullptr);
  EXPECT_EQ(MenuItemAt(Frame()->GetMenuBar(), exportPath)->GetHelp().utf8_string(),
            "KLV(MS-DOS版)ﾌｧｲﾙの書込みをおこないます");
  CSaveDosFileDlg::Driver::Set([](CSaveDosFileDlg& dlg) {
    // Position 2 is the second stratum, because position 0 is "none". The export should then write
    // 1.8 as the upper and 1.9 as the lower weight, the first number of each pair entered above.
    dlg.Combo().SetSelection(2);
    dlg.OnSelChangeLowerStratum(2);
    return dlg.TakeOK() ? qv::IDOK : qv::IDCANCEL;
  });
  const fs::path out = dir_ / "out.klv";
  ChooseFile(out);
  ASSERT_NO_FATAL_FAILURE(fire(exportPath));
  ASSERT_TRUE(fs::exists(out));
  qv::dos::KlvDosFile written;
  ReadBack(out, &written);
  EXPECT_DOUBLE_EQ(written.GetCaseRecord(0).upperGamma, 1.8);
  EXPECT_DOUBLE_EQ(written.GetCaseRecord(0).lowerGamma, 1.9);

  // Read back through the case menu: the same section, the same Fs once
  // the unit weights are entered again.
  prompts_.shown.clear();
  ChooseFile(out);
  ASSERT_NO_FATAL_FAILURE(fire(importPath));
  EXPECT_EQ(Titles(), (Strings{"入力画面", "A"}));
  ASSERT_EQ(Messages().size(), 1u);
  // Unlike the starting file, the exported one carries the two layer weights, so the message now
  // quotes them. They are only shown as a hint, and the weights must still be entered before the
  // safety factor can be compared.
  EXPECT_NE(
      Messages()[0].find("「地層１」: 湿潤重量 γt、飽和重量 γsat（ﾌｧｲﾙの上層の単位体積重量: 1.8 tf/m3）"),
      std::string::npos)
      << Messages()[0];
  EXPECT_NE(
      Messages()[0].find("「地層２」: 湿潤重量 γt、飽和重量 γsat（ﾌｧｲﾙの下層の単位体積重量: 1.9 tf/m3）"),
      std::string::npos)
      << Messages()[0];
  ASSERT_NO_FATAL_FAILURE(EnterUnitWeights());
  EXPECT_NEAR(FsOf(Windows(), "A"), before, 1e-9);

  // Both commands have button images of their own.
  EXPECT_TRUE(qv::HasPictogram(qv::ID_DOS_IMPORT));
  EXPECT_TRUE(qv::HasPictogram(qv::ID_DOS_EXPORT));
  EXPECT_STREQ(qv::FindOwnToolTip(qv::ID_DOS_EXPORT), "KLV(MS-DOS版)ﾌｧｲﾙの書込み");
}

}  // namespace
}  // namespace casetest
