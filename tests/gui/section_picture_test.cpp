// The section-picture window ("イメージ ウィンドウ") through the program:
// it opens whole on a laptop's screen as a window of its own (a modal
// dialog opened later stands above it), zooms, saves its picture as a PNG
// image (build/screenshots/section_picture_saved.png), and a data file
// saved and opened again shows the region that was left.
#include <gtest/gtest.h>

#include "gui/app_shutdown.h"
#include "gui/click_button.h"
#include "gui/gui_screenshot.h"
#include "gui/laptop_fit.h"

#include <filesystem>
#include <optional>
#include <string>

#include <dlfcn.h>

#include <wx/fileconf.h>
#include <wx/image.h>

#include "app/app.h"
#include "app/core/command_ids.h"
#include "app/core/picture_settings.h"
#include "app/file_commands.h"
#include "app/main_frame.h"
#include "app/view/section_picture_window.h"
#include "lib/picture/picture.h"
#include "lib/shell/prompt_recorder.h"

namespace fs = std::filesystem;

namespace {

class SectionPictureWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / "qv_section_picture";
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "prog");
    qv::HanSetteiLocation location;
    location.programDir = dir_ / "prog";
    location.userDataDir = dir_ / "user";
    theApp.SetProfileConfig(std::make_unique<wxFileConfig>("test", "HEMLO", (dir_ / "quenva5.conf").string(),
                                                           wxString(), wxCONFIG_USE_LOCAL_FILE));
    theApp.SetSettingsLocation(location);
    ASSERT_TRUE(theApp.InitInstance({}));
    prompts_.shown.clear();  // start-up notices (settings file missing)
    qv::InstallFileCommands(theApp);
    qv::SetFileChooser(
        [this](const qv::FileDialogRequest&) -> std::optional<std::string> { return file_.string(); });
    file_ = dir_ / "site.kw5";
    fs::copy_file(fs::path(QV_SOURCE_DIR) / "examples/sample-site.kw5", file_);
    saved_ = thePictureSettings;
  }
  void TearDown() override {
    qv::SectionPictureWindow::SetPathChooser(nullptr);
    qv::SetFileChooser(nullptr);
    if (auto* w = qv::SectionPictureWindow::Get()) w->Close(true);
    qvtest::ShutDownApp();
    thePictureSettings = saved_;
    fs::remove_all(dir_);
  }

  static void Pump() {
    for (int i = 0; i < 10; ++i) wxTheApp->Yield(true);
  }
  void Command(int id) {
    wxCommandEvent e(wxEVT_MENU, id);
    theApp.GetMainFrame()->ProcessWindowEvent(e);
    Pump();
  }
  bool OpenFile() {
    const bool opened = qv::FileOpen(theApp) == 1;
    Pump();
    return opened;
  }
  // The picture window of the active case.
  qv::SectionPictureWindow* ShowPicture() {
    Command(qv::ID_SECTION_PICTURE);
    return qv::SectionPictureWindow::Get();
  }
  static void Click(wxWindow* w, const char* label) {
    qvtest::ClickButton(w, label);
    Pump();
  }
  static qv::Rect CanvasRect(const qv::SectionPictureWindow* w) {
    const wxSize s = w->GetCanvas()->GetClientSize();
    return {0, 0, s.x, s.y};
  }

  fs::path dir_, file_;
  qv::PictureSettings saved_;
  qv::RecordingPrompts prompts_;
};

// A picture size left by a larger screen: the window shrinks to a laptop's
// work area, title bar and close box on the screen, and is no window that
// floats over the main window (which kept later dialogs under it).
TEST_F(SectionPictureWindowTest, OpensWholeOnALaptopAndBelowLaterDialogs) {
  qvtest::LaptopScreen laptop;
  ASSERT_TRUE(OpenFile());
  thePictureSettings.param32a = 2400;
  thePictureSettings.param32b = 1600;
  qv::SectionPictureWindow* w = ShowPicture();
  ASSERT_NE(w, nullptr);
  qvtest::SettleWindow(w);
  qvtest::ExpectFits(w, w->GetCanvas(), "section picture");
  EXPECT_FALSE(w->HasFlag(wxFRAME_FLOAT_ON_PARENT));
  // Not kept above the main window by the toolkit (a transient window
  // stands above its parent's later dialogs too).
  using TransientFor = void* (*)(void*);
  auto transientFor = reinterpret_cast<TransientFor>(dlsym(RTLD_DEFAULT, "gtk_window_get_transient_for"));
  ASSERT_NE(transientFor, nullptr);
  EXPECT_EQ(transientFor(w->GetHandle()), nullptr);
  EXPECT_TRUE(qvtest::SaveClientPng(w, qvtest::Shot("section_picture_laptop")));
}

TEST_F(SectionPictureWindowTest, ZoomSaveImageAndTheRegionComesBackWithTheFile) {
  ASSERT_TRUE(OpenFile());
  thePictureSettings = qv::PictureSettings{};
  qv::SectionPictureWindow* w = ShowPicture();
  ASSERT_NE(w, nullptr);
  qvtest::SettleWindow(w);
  EXPECT_EQ(w->GetZoomText(), "表示倍率 100%");
  Click(w, "拡大");
  Click(w, "拡大");
  EXPECT_EQ(w->GetZoomText(), "表示倍率 156%");
  Click(w, "縮小");
  EXPECT_EQ(w->GetZoomText(), "表示倍率 125%");

  // "画像として保存..." with a name typed without its extension.
  std::string proposed = "none";
  qv::SectionPictureWindow::SetPathChooser([&](wxWindow*, const std::string& proposal) {
    proposed = proposal;
    return (dir_ / "断面").string();
  });
  Click(w, "画像として保存...");
  EXPECT_EQ(proposed, "");
  const fs::path png = dir_ / "断面.png";
  ASSERT_TRUE(fs::exists(png));
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  wxImage image;
  ASSERT_TRUE(image.LoadFile(wxString::FromUTF8(png.string()), wxBITMAP_TYPE_PNG));
  const qv::Rect rect = CanvasRect(w);
  EXPECT_EQ(image.GetWidth(), rect.Width());
  EXPECT_EQ(image.GetHeight(), rect.Height());
  EXPECT_GT(qvtest::InkPixels(image, wxRect(0, 0, image.GetWidth(), image.GetHeight())), 1000);
  fs::copy_file(png, fs::path(QV_BINARY_DIR) / qvtest::Shot("section_picture_saved"),
                fs::copy_options::overwrite_existing);
  // The next save proposes it.
  Click(w, "画像として保存...");
  EXPECT_EQ(proposed, png.string());
  EXPECT_TRUE(prompts_.Texts().empty());

  // Closed, saved with the file, and the file opened again.
  const qv::picture::Area shown = qv::picture::VisibleArea(rect);
  w->Close();
  Pump();
  EXPECT_EQ(qv::SectionPictureWindow::Get(), nullptr);
  EXPECT_EQ(thePictureSettings.param16a, 1);
  EXPECT_EQ(thePictureSettings.path, png.string());
  ASSERT_TRUE(qv::FileSave(theApp));
  thePictureSettings = qv::PictureSettings{};  // the file's come back
  ASSERT_TRUE(OpenFile());
  w = ShowPicture();
  ASSERT_NE(w, nullptr);
  qvtest::SettleWindow(w);
  ASSERT_EQ(CanvasRect(w).Size(), rect.Size());
  EXPECT_EQ(w->GetZoomText(), "表示倍率 125%");
  const qv::picture::Area again = qv::picture::VisibleArea(CanvasRect(w));
  EXPECT_NEAR(again.left, shown.left, 1e-9);
  EXPECT_NEAR(again.right, shown.right, 1e-9);
  EXPECT_NEAR(again.bottom, shown.bottom, 1e-9);
  EXPECT_NEAR(again.top, shown.top, 1e-9);
  // "全体表示" shows the whole section again.
  Click(w, "全体表示");
  EXPECT_EQ(w->GetZoomText(), "表示倍率 100%");
  EXPECT_FALSE(qv::picture::HasShownRegion());

  // A file that cannot be written: the reason, naming the file.
  qv::SectionPictureWindow::SetPathChooser(
      [&](wxWindow*, const std::string&) { return (dir_ / "なし" / "x.png").string(); });
  Click(w, "画像として保存...");
  ASSERT_EQ(prompts_.Texts().size(), 1u);
  EXPECT_NE(prompts_.Texts()[0].find("x.png"), std::string::npos) << prompts_.Texts()[0];
}

}  // namespace
