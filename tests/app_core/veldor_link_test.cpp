// The Veldor link: which executables may be linked (generated PE32 and
// PE32+ files), the drive test, and the dialog's unlink, OK and running
// window rules.
#include "app/core/veldor_link.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "../interchange/pe_fixture.h"
#include "app/core/profile.h"
#include "lib/shell/prompt_recorder.h"

namespace fs = std::filesystem;

namespace {

// Runs the link dialog's handlers without a window: the dialog tests replace its callbacks, call a
// handler and read back the path and the recorded prompts. The fixture supplies a scratch folder
// for generated executables, an in-memory profile for the stored path, and a recorder that queues
// answers and keeps the texts shown. The drive type lookups are checked directly, with no dialog.
class VeldorLink : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("qv_veldor_" + std::to_string(::getpid()));
    // The process id keeps parallel runs apart; clearing first removes what an aborted run with
    // the same id left.
    fs::remove_all(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Write(const std::string& rel, const petest::PeRecipe& recipe) {
    const fs::path p = dir_ / rel;
    fs::create_directories(p.parent_path());
    const auto bytes = petest::MakePe(recipe);
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned. Writing the same name again replaces the old content.
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return p.string();
  }

  fs::path dir_;
  qv::MemoryProfile profile_;
  qv::RecordingPrompts prompts_;
};

TEST_F(VeldorLink, ChosenProgramNeedsVersion603AndTheUpperCaseName) {
  struct Row {
    const char* path;
    petest::PeRecipe recipe;
    bool accepted;
  };
  // 6.2 is just too old and 6.3 just new enough, while 7.0 passes although its minor number is
  // below 3. The fourth row's version is high enough, so only the spelling in its path can refuse
  // it; the scratch folder's own name is lower case and must stay so.
  const Row rows[] = {
      {"VELDOR/Veldor6.exe", {false, 6, 2}, false},
      {"VELDOR/Veldor6.exe", {true, 6, 3}, true},
      {"VELDOR/Veldor7.exe", {false, 7, 0}, true},
      {"Veldor/Veldor6.exe", {true, 6, 10}, false},  // the word only as "Veldor"
      {"VELDOR/Veldor.exe", {.versionResource = false}, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.path);
    prompts_.shown.clear();
    const std::string file = Write(r.path, r.recipe);
    qv::SetAnchorCondition dlg;
    dlg.path = "/old/VELDOR.exe";
    dlg.chooseFile = [&] { return file; };
    dlg.OnSelectProgram();
    // A refused program empties the old path, whereas a refused drive keeps it.
    EXPECT_EQ(dlg.path, r.accepted ? file : "");
    EXPECT_EQ(prompts_.MessageTexts(), r.accepted ? std::vector<std::string>{}
                                                  : std::vector<std::string>{qv::kVeldorBadVersionMessage});
  }
  EXPECT_TRUE(qv::IsValidVeldorVersion(6, 3));
  EXPECT_FALSE(qv::IsValidVeldorVersion(6, 2));
  EXPECT_FALSE(qv::IsValidVeldorVersion(5, 99));
}

TEST_F(VeldorLink, NetworkOrMissingDrivesAreRefusedBeforeReading) {
  for (int drive : {qv::DRIVE_REMOTE, qv::DRIVE_NO_ROOT_DIR, qv::DRIVE_UNKNOWN}) {
    prompts_.shown.clear();
    int reads = 0;
    qv::SetAnchorCondition dlg;
    dlg.path = "/kept/VELDOR.exe";
    dlg.chooseFile = [] { return std::string("/net/VELDOR/Veldor7.exe"); };
    dlg.driveType = [drive](const std::string&) { return drive; };
    // Would report version 7 if asked, so the refusal can come only from the drive type.
    dlg.versionOf = [&](const std::string&, std::uint16_t v[2]) {
      ++reads;
      v[0] = 7;
      return true;
    };
    dlg.OnSelectProgram();
    EXPECT_EQ(reads, 0);
    EXPECT_EQ(dlg.path, "/kept/VELDOR.exe");
    EXPECT_EQ(prompts_.MessageTexts(), std::vector<std::string>{qv::kVeldorBadDriveMessage});
  }
  // Cancelling the file dialog changes nothing and says nothing.
  prompts_.shown.clear();
  qv::SetAnchorCondition dlg;
  dlg.path = "/kept";
  dlg.chooseFile = [] { return std::string(); };
  dlg.OnSelectProgram();
  EXPECT_EQ(dlg.path, "/kept");
  EXPECT_TRUE(prompts_.shown.empty());
}

TEST_F(VeldorLink, DriveTypesFromTheFileSystem) {
  EXPECT_EQ(qv::DriveTypeOfFileSystem(0x6969), qv::DRIVE_REMOTE);       // NFS
  EXPECT_EQ(qv::DriveTypeOfFileSystem(0xFF534D42), qv::DRIVE_REMOTE);   // CIFS
  EXPECT_EQ(qv::DriveTypeOfFileSystem(0xEF53), qv::DRIVE_FIXED);        // ext4
  EXPECT_EQ(qv::DriveTypeOfFileSystem(0x01021994), qv::DRIVE_RAMDISK);  // tmpfs
  EXPECT_EQ(qv::GetDriveType("/no/such/folder/Veldor.exe"), qv::DRIVE_NO_ROOT_DIR);
  // The file x.exe need not exist, since its folder decides. The type depends on the machine, so
  // only the two failure values are ruled out.
  const int here = qv::GetDriveType(fs::current_path().string() + "/x.exe");
  EXPECT_NE(here, qv::DRIVE_UNKNOWN);
  EXPECT_NE(here, qv::DRIVE_NO_ROOT_DIR);
}

TEST_F(VeldorLink, UnlinkOkStoresEmptyAndARunningVeldorKeepsTheDialog) {
  qv::_RegisterVeldorPath(profile_, "/opt/VELDOR/Veldor7.exe");
  qv::SetAnchorCondition dlg;
  dlg.Init(profile_);
  EXPECT_EQ(dlg.path, "/opt/VELDOR/Veldor7.exe");
  // Answers are used in order: the first unlink is cancelled and keeps the path, the second is
  // confirmed and empties it.
  prompts_.answers = {qv::IDCANCEL, qv::IDOK};
  dlg.OnUnlinkProgram();
  EXPECT_EQ(dlg.path, "/opt/VELDOR/Veldor7.exe");
  dlg.OnUnlinkProgram();
  EXPECT_EQ(dlg.path, "");
  EXPECT_EQ(prompts_.Texts(qv::PromptKind::OkCancel).back(), qv::kVeldorUnlinkQuestion);

  // Veldor runs: OK says so and stores nothing.
  std::string asked;
  dlg.windowExists = [&](const std::string& title) {
    asked = title;
    return true;
  };
  EXPECT_FALSE(dlg.OnOK(profile_));
  EXPECT_EQ(asked, "KLV_3D (VELDOR Version");
  EXPECT_EQ(prompts_.MessageTexts(), std::vector<std::string>{qv::kVeldorRunningMessage});
  // Unlinking changed only the dialog's path; the profile keeps the old one until OnOK succeeds.
  EXPECT_EQ(qv::_GetRegistratedVeldorPath(profile_), "/opt/VELDOR/Veldor7.exe");

  dlg.windowExists = [](const std::string&) { return false; };
  EXPECT_TRUE(dlg.OnOK(profile_));
  EXPECT_EQ(qv::_GetRegistratedVeldorPath(profile_), "");
}

}  // namespace
