// File Open, Save, Save As and the older-version saves driven through the
// application with a scripted file chooser.
#include <gtest/gtest.h>

#include "gui/app_shutdown.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <wx/fileconf.h>

#include "app/app.h"
#include "app/child_frame.h"
#include "app/commands/frame_hooks.h"
#include "lib/shell/dialog_ids.h"
#include "app/core/file_names.h"
#include "app/core/globals.h"
#include "lib/shell/globals.h"
#include "lib/shell/messages.h"
#include "app/core/old_version_loss.h"
#include "app/dialogs/input_new_data_dlg.h"
#include "app/file_commands.h"
#include "app/main_frame.h"
#include "lib/base/archive.h"
#include "lib/engine/arc_case.h"
#include "lib/engine/repeat/arc_set.h"
#include "lib/engine/repeat_list.h"
#include "lib/engine/slice_list.h"
#include "app/core/data_file.h"
#include "lib/shell/prompt_recorder.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/doc_version.h"
#include "lib/sitemodel/unit_filter.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes ReadBytes(const fs::path& p) { return CArchive::LoadFile(p).Bytes(); }

class FileCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / "qv_file_commands";
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "prog");
    qv::HanSetteiLocation location;
    location.programDir = dir_ / "prog";
    location.userDataDir = dir_ / "user";
    theApp.SetProfileConfig(std::make_unique<wxFileConfig>("test", "HEMLO", (dir_ / "quenva5.conf").string(),
                                                           wxString(), wxCONFIG_USE_LOCAL_FILE));
    theApp.SetSettingsLocation(location);
    prompts_.answer = [this](qv::PromptKind k) {
      return k == qv::PromptKind::OkCancel ? (ok_ ? qv::IDOK : qv::IDCANCEL) : answer_;
    };
    ASSERT_TRUE(theApp.InitInstance({}));
    prompts_.shown.clear();  // start-up notices (settings file missing)
    qv::InstallFileCommands(theApp);
    qv::SetFileChooser([this](const qv::FileDialogRequest& r) -> std::optional<std::string> {
      requests_.push_back(r);
      if (choices_.empty()) return std::nullopt;
      std::string c = choices_.front();
      choices_.erase(choices_.begin());
      return c;
    });
    fs::copy_file(fs::path(QV_SOURCE_DIR) / "examples/sample-site.kw5", dir_ / "site.kw5");
    fs::copy_file(fs::path(QV_SOURCE_DIR) / "examples/sample-site-v3.kw3", dir_ / "old.kw3");
  }

  void TearDown() override {
    qv::SetFileChooser(nullptr);
    qvtest::ShutDownApp();
    fs::remove_all(dir_);
  }

  std::vector<std::string> WindowNames() {
    std::vector<std::string> names;
    for (CChildFrame* w : theApp.GetMainFrame()->GetCaseWindows())
      names.push_back(w->GetDocument()->GetTitle());
    return names;
  }

  int Open(const fs::path& p) {
    choices_.push_back(p.string());
    return qv::FileOpen(theApp);
  }

  fs::path dir_;
  // The messages shown and the OK/Cancel questions asked (answered ok_;
  // the save question answer_).
  std::vector<std::string> Messages() const { return prompts_.MessageTexts(); }
  std::vector<std::string> OkCancels() const { return prompts_.Texts(qv::PromptKind::OkCancel); }

  qv::RecordingPrompts prompts_;
  std::vector<std::string> choices_;
  bool ok_ = true;
  std::vector<qv::FileDialogRequest> requests_;
  int answer_ = qv::IDNO;
};

const std::vector<std::string> kSampleCases{"入力画面", "常時　すべり面1", "地震時　すべり面2"};

TEST_F(FileCommands, OpenReplacesTheCaseWindowsAndSaveWritesTheSameFile) {
  ASSERT_EQ(Open(dir_ / "site.kw5"), 1);
  EXPECT_EQ(WindowNames(), kSampleCases);
  EXPECT_EQ(theDataPath, (dir_ / "site.kw5").string());
  EXPECT_EQ(theDataModified, 0);
  EXPECT_EQ(requests_.at(0).defaultExt, "kw5");
  EXPECT_TRUE(Messages().empty());
  // The first terrain is the shape the input window edits.
  EXPECT_EQ(theConditionList->GetEditableType(), kKindTopograph);
  EXPECT_EQ(theConditionList->GetEditableIndex(kKindTopograph), 0);

  const Bytes before = ReadBytes(dir_ / "site.kw5");
  ASSERT_TRUE(qv::FileSave(theApp));
  EXPECT_EQ(ReadBytes(dir_ / "site.kw5"), before);  // no dialog, the same bytes

  theConditionList->m_strSiteName = "変更";
  SetDataModified(1);
  ASSERT_TRUE(qv::FileSave(theApp));
  EXPECT_EQ(theDataModified, 0);
  ASSERT_EQ(Open(dir_ / "site.kw5"), 1);
  EXPECT_EQ(theConditionList->m_strSiteName, "変更");
}

TEST_F(FileCommands, RefusedFileKeepsTheSiteItsWindowsAndPath) {
  ASSERT_EQ(Open(dir_ / "site.kw5"), 1);
  Bytes newer = ReadBytes(dir_ / "site.kw5");
  newer[0] = 413 & 0xFF;
  newer[1] = 413 >> 8;
  {
    std::ofstream(dir_ / "newer.kw5", std::ios::binary)
        .write(reinterpret_cast<const char*>(newer.data()), newer.size());
  }
  CConditionList* list = theConditionList;
  ASSERT_EQ(Open(dir_ / "newer.kw5"), 0);
  EXPECT_EQ(theConditionList, list);
  EXPECT_EQ(WindowNames(), kSampleCases);
  EXPECT_EQ(theDataPath, (dir_ / "site.kw5").string());
  EXPECT_EQ(QklvGetDocVer(), 412);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("Quenvaleが読み込めるﾌｧｲﾙ形式ではありません。"), std::string::npos);
}

TEST_F(FileCommands, OlderFileIsSavedAsKw5AndOlderSavesLeaveTheSiteAlone) {
  ASSERT_EQ(Open(dir_ / "old.kw3"), 1);
  EXPECT_EQ(QklvGetDocVer(), 302);
  EXPECT_EQ(theDocVersion, 302);
  choices_.push_back((dir_ / "old.kw5").string());
  ASSERT_TRUE(qv::FileSave(theApp));  // turns into Save As
  EXPECT_EQ(requests_.back().initialName, (dir_ / "old.kw5").string());
  EXPECT_EQ(theDataPath, (dir_ / "old.kw5").string());
  EXPECT_EQ(CArchive::LoadFile(dir_ / "old.kw5").Bytes()[0], 412 & 0xFF);

  SetDataModified(1);
  choices_.push_back((dir_ / "v1.klw").string());
  ASSERT_TRUE(qv::SaveOldVersion(theApp, 1));
  // The site's own name and folder, with the format's extension.
  EXPECT_EQ(requests_.back().initialName, (dir_ / "old.klw").string());
  EXPECT_EQ(requests_.back().filter, "Quenvale Version1 DataFile (*.klw)|*.klw||");
  EXPECT_EQ(CArchive::LoadFile(dir_ / "v1.klw").Bytes()[0], 104);
  EXPECT_EQ(theDataPath, (dir_ / "old.kw5").string());
  EXPECT_EQ(theDataModified, 1);
  EXPECT_EQ(QklvGetDocVer(), 412);
}

// Saving over a read-only file asks first; declining keeps the file (and
// the data modified, so the save question that led there stops its caller).
TEST_F(FileCommands, ReadOnlyFileIsReplacedOnlyAfterTheUsersOK) {
  ASSERT_EQ(Open(dir_ / "site.kw5"), 1);
  const fs::path file = dir_ / "site.kw5";
  const Bytes original = ReadBytes(file);
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  theConditionList->m_strSiteName = "変更";
  SetDataModified(1);

  ok_ = false;
  EXPECT_FALSE(qv::FileSave(theApp));
  ASSERT_EQ(OkCancels().size(), 1u);
  EXPECT_NE(OkCancels()[0].find("読み取り専用"), std::string::npos);
  EXPECT_EQ(ReadBytes(file), original);
  EXPECT_EQ(theDataModified, 1);
  answer_ = qv::IDYES;  // "save?" Yes, then No to replacing the read-only file
  EXPECT_EQ(theApp.SaveModifiedPrompt(), qv::IDCANCEL);
  EXPECT_EQ(ReadBytes(file), original);
  // An older-format save over it asks the same.
  choices_.push_back(file.string());
  prompts_.shown.clear();
  ok_ = true;
  prompts_.answers = {qv::IDOK, qv::IDCANCEL};  // yes to the loss notice only
  EXPECT_FALSE(qv::SaveOldVersion(theApp, 4));
  EXPECT_EQ(OkCancels().size(), 2u);
  EXPECT_EQ(ReadBytes(file), original);

  EXPECT_TRUE(qv::FileSave(theApp));
  EXPECT_NE(ReadBytes(file), original);
  EXPECT_EQ(theDataModified, 0);
  // Still read-only: the user replaced the contents, not the permissions.
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::permissions(file, fs::perms::owner_all);
}

// Each older format says, before anything is written, what it cannot
// hold; Cancel writes nothing and asks for no name.
TEST_F(FileCommands, OlderSavesSayWhatTheFormatCannotHold) {
  ASSERT_EQ(Open(dir_ / "site.kw5"), 1);
  struct Row {
    int n;
    int version;
    std::vector<const char*> lost, kept;
  };
  const Row rows[] = {
      {1,
       104,
       {"ボーリング", "ケースの湛水円弧", "断面図ピクチャの設定", "盛土工検討チェックリストの回答"},
       {}},
      {2, 200, {"地震時荷重とアンカーの条件", "のり面の向きの指定"}, {"ボーリング", "ケースの湛水円弧"}},
      {3,
       302,
       {"断面図ピクチャの設定", "荷重ののり枠の寸法と単位体積重量"},
       {"ボーリング", "地震時荷重とアンカーの条件"}},
      {4,
       375,
       {"盛土工検討チェックリストの回答", "震度の単位（gal）と負の Ky の扱い"},
       {"断面図ピクチャの設定", "荷重ののり枠の寸法と単位体積重量", "ボーリング"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.n);
    const qv::OldVersionFormat* f = qv::GetOldVersionFormat(r.n);
    const fs::path out = dir_ / (std::string("out.") + f->defaultExt);
    for (bool ok : {false, true}) {
      prompts_.shown.clear();
      requests_.clear();
      ok_ = ok;
      if (ok) choices_.push_back(out.string());
      EXPECT_EQ(qv::SaveOldVersion(theApp, r.n), ok);
      ASSERT_EQ(OkCancels().size(), 1u);
      const std::string notice = OkCancels()[0];
      EXPECT_EQ(notice.rfind("Version" + std::to_string(r.n) + " 形式", 0), 0u) << notice;
      for (const char* l : r.lost) EXPECT_NE(notice.find(std::string("・") + l), std::string::npos) << l;
      for (const char* k : r.kept) EXPECT_EQ(notice.find(std::string("・") + k), std::string::npos) << k;
      EXPECT_EQ(requests_.size(), ok ? 1u : 0u);
      EXPECT_EQ(fs::exists(out), ok);
    }
    EXPECT_EQ(CArchive::LoadFile(out).Bytes()[0], r.version & 0xFF);
  }
  EXPECT_TRUE(qv::OldVersionLosses(412).empty());
  EXPECT_EQ(theDataPath, (dir_ / "site.kw5").string());
}

// The search options of a centre range (half-pitch mesh, perimeter
// tracing) came with the current version: an older version's readers do
// not know them, so an older save leaves them out and says so, while the
// current format keeps them.
TEST_F(FileCommands, OlderSavesLeaveOutTheSearchOptions) {
  ASSERT_EQ(Open(dir_ / "site.kw5"), 1);
  // A centre range as the workspace pane adds one, with both options on.
  ASSERT_EQ(qv::SendToMainFrame(qv::UM_ADDREPEATELEMENT, CArcCase::kCentreRange, 0), 0);
  CArcSetRadius* range = theRepeatList->GetArcSet(0);
  ASSERT_NE(range, nullptr);
  range->m_nHalfPitch = 1;
  range->m_nTraceCount = 3;
  choices_.push_back((dir_ / "site.kw5").string());
  ASSERT_TRUE(qv::FileSaveAs(theApp));
  struct Row {
    int n;  // older version, 0 the current one
    bool kept;
  };
  for (const Row& r : {Row{4, false}, Row{3, false}, Row{0, true}}) {
    SCOPED_TRACE(r.n);
    prompts_.shown.clear();
    const fs::path out = dir_ / (r.n ? std::string("options.") + qv::GetOldVersionFormat(r.n)->defaultExt
                                     : std::string("options.kw5"));
    choices_.push_back(out.string());
    if (r.n) {
      ASSERT_TRUE(qv::SaveOldVersion(theApp, r.n));
      ASSERT_EQ(OkCancels().size(), 1u);
      EXPECT_NE(OkCancels()[0].find("・繰返し円弧の探索オプション（半ピッチメッシュ、外周追跡）"),
                std::string::npos)
          << OkCancels()[0];
    } else {
      ASSERT_TRUE(qv::FileSaveAs(theApp));
    }
    // Read back in place of the site; the site keeps its own until then.
    EXPECT_EQ(theRepeatList->GetArcSet(0)->m_nHalfPitch, 1);
    ASSERT_EQ(Open(out), 1) << (Messages().empty() ? "" : Messages()[0]);
    const CArcSetRadius* back = theRepeatList->GetArcSet(0);
    EXPECT_EQ(back->m_nHalfPitch, r.kept ? 1 : 0);
    EXPECT_EQ(back->m_nTraceCount, r.kept ? 3 : 0);
    ASSERT_EQ(Open(dir_ / "site.kw5"), 1);
  }
}

// A file whose slice width in use is below the narrowest one opens whole
// (nothing is lost) and says which field cannot be used; its calculations
// are refused until the width is set again.
TEST_F(FileCommands, NarrowSliceWidthOpensWithANotice) {
  ASSERT_EQ(Open(dir_ / "site.kw5"), 1);
  CSliceList::m_bEnRegDist = 1;
  CSliceList::m_regDist = 0.001;
  const fs::path narrow = dir_ / "narrow.kw5";
  choices_.push_back(narrow.string());
  ASSERT_TRUE(qv::FileSaveAs(theApp));
  CSliceList::m_regDist = 1.0;
  prompts_.shown.clear();
  ASSERT_EQ(Open(narrow), 1);
  EXPECT_EQ(WindowNames(), kSampleCases);
  EXPECT_EQ(CSliceList::m_regDist, 0.001);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0], qv::MessageNarrowSlices(narrow.string(), CSliceList::WidthProblem(0.001)));
  EXPECT_NE(Messages()[0].find("スライス最大幅 d max = 0.001 m"), std::string::npos);
  CSliceList::m_regDist = 1.0;
  CSliceList::m_bEnRegDist = 0;
}

TEST_F(FileCommands, FailedSaveKeepsTheFlagAndShowsTheFile) {
  ASSERT_EQ(Open(dir_ / "site.kw5"), 1);
  theDataPath = (dir_ / "missing" / "site.kw5").string();
  SetDataModified(1);
  EXPECT_FALSE(qv::FileSave(theApp));
  EXPECT_EQ(theDataModified, 1);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("site.kw5'に保存できませんでした。"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir_ / "missing"));
}

TEST_F(FileCommands, EmptyFileIsANewSiteAndCancelChangesNothing) {
  ASSERT_EQ(Open(dir_ / "site.kw5"), 1);
  EXPECT_EQ(qv::FileOpen(theApp), 0);  // cancelled dialog
  EXPECT_EQ(WindowNames(), kSampleCases);
  { std::ofstream(dir_ / "empty.kw5"); }
  // It goes the way of a new site: its site settings are offered (taken
  // or not, the site is marked modified), it is unsaved and in SI units.
  struct Case {
    int answer;
    const char* siteName;
  };
  for (const Case& c : {Case{qv::IDCANCEL, ""}, Case{qv::IDOK, "空の現場"}}) {
    SCOPED_TRACE(c.answer);
    ASSERT_EQ(Open(dir_ / "site.kw5"), 1);
    CUnitFilter::m_bSIUnit = 0;
    int shown = 0;
    CInputNewDataDlg::Driver::Set([&](CInputNewDataDlg& dlg) {
      ++shown;
      if (c.answer != qv::IDOK) return qv::IDCANCEL;
      qv::SiteSettingsForm f = dlg.GetFields();
      f.siteName = c.siteName;
      dlg.SetFields(f);
      return dlg.TakeOK() ? qv::IDOK : qv::IDCANCEL;
    });
    const int opened = Open(dir_ / "empty.kw5");
    CInputNewDataDlg::Driver::Set(nullptr);
    ASSERT_EQ(opened, 1);
    EXPECT_EQ(shown, 1);
    // The user is told why the site is empty.
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], qv::MessageEmptyFile((dir_ / "empty.kw5").string()));
    prompts_.shown.clear();
    EXPECT_EQ(WindowNames(), std::vector<std::string>{"入力画面"});
    EXPECT_EQ(theDataModified, 1);
    EXPECT_EQ(theConditionList->GetShapeSize(0), 0);
    EXPECT_EQ(theConditionList->m_strSiteName, c.siteName);
    EXPECT_EQ(CUnitFilter::m_bSIUnit, 1);
    EXPECT_TRUE(theDataPath.empty());
    EXPECT_EQ(theApp.GetMainFrame()->GetTitle().utf8_string(), "Quenvale PRO Version5 - [無題]");
  }
}

}  // namespace
