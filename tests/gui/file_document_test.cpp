// Opening, saving and starting anew with the program's own panes (the
// workspace tree and the input window), as a user meets them: a file only
// looked at is not marked modified and saves to the same bytes, and a new
// site shows nothing of the document before it.
#include <gtest/gtest.h>

#include "cases_fixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/grid.h>
#include <wx/textctrl.h>

#include "app/app.h"
#include "app/child_frame.h"
#include "app/commands/frame_hooks.h"
#include "app/core/command_ids.h"
#include "lib/shell/dialog_ids.h"
#include "app/core/globals.h"
#include "lib/shell/globals.h"
#include "lib/shell/messages.h"
#include "app/dialogs/input_new_data_dlg.h"
#include "app/file_commands.h"
#include "app/input_install.h"
#include "app/main_frame.h"
#include "app/workspace/workspace_install.h"
#include "input/ui/input_base_dlg.h"
#include "input/ui/input_wnd.h"
#include "input/ui/iw_pages.h"
#include "lib/base/archive.h"
#include "lib/controls/spread_sheet.h"
#include "lib/sitemodel/condition_list.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

// The cases fixture's running program and recorders, with the program's
// own workspace pane and input window in place of the recorded hooks.
class FileDocument : public casetest::CasesTest {
 protected:
  void SetUp() override {
    qv::InstallWorkspacePane();
    qv::InstallInputWindow();
    CasesTest::SetUp();
    qv::InstallWorkspacePane();  // the fixture cleared the frame's hooks
    qv::InstallInputWindow();
    qv::SendToMainFrame(qv::UM_CASEACTIVATED, 0, 0);
    qv::SetFileChooser([this](const qv::FileDialogRequest&) -> std::optional<std::string> {
      if (choices_.empty()) return std::nullopt;
      std::string c = choices_.front();
      choices_.erase(choices_.begin());
      return c;
    });
    // The new site's settings dialog is cancelled: the reset site stays.
    CInputNewDataDlg::Driver::Set([](CInputNewDataDlg&) { return qv::IDCANCEL; });
    for (const auto& e : fs::directory_iterator(fs::path(QV_SOURCE_DIR) / "examples"))
      examples_.push_back(e.path());
    std::sort(examples_.begin(), examples_.end());
  }
  void TearDown() override {
    CasesTest::TearDown();
    CMainFrame::SetWorkspaceFactory(nullptr);
    CMainFrame::SetInputWindowFactory(nullptr);
  }

  static void Pump() {
    for (int i = 0; i < 5; ++i) wxTheApp->Yield(true);
  }
  int Open(const fs::path& p) {
    choices_.push_back(p.string());
    const int r = qv::FileOpen(theApp);
    Pump();
    return r;
  }
  void Command(int id) {
    wxCommandEvent e(wxEVT_MENU, id);
    theApp.GetMainFrame()->ProcessWindowEvent(e);
    Pump();
  }
  fs::path Copy(const fs::path& example) {
    const fs::path to = dir_ / example.filename();
    fs::copy_file(example, to, fs::copy_options::overwrite_existing);
    return to;
  }
  // What a point page of the input window shows: its name and first cells.
  std::string Shown(int kind) {
    CInputBaseDlg* d = qv::GetInputWnd()->GetPage(kind)->GetInputDialog();
    wxGrid& g = *d->Grid().GridWindow();
    return d->NameEdit().GetValue().utf8_string() + "|" + g.GetCellValue(0, 0).utf8_string() + "|" +
           g.GetCellValue(0, 1).utf8_string();
  }

  std::vector<fs::path> examples_;
  std::vector<std::string> choices_;
};

TEST_F(FileDocument, AFileOnlyLookedAtIsNotModifiedAndSavesToTheSameBytes) {
  ASSERT_GE(examples_.size(), 2u);
  for (const fs::path& example : examples_) {
    SCOPED_TRACE(example.filename().string());
    const fs::path file = Copy(example);
    ASSERT_EQ(Open(file), 1);
    EXPECT_EQ(theDataModified, 0);
    // Each case window activated in turn, as a user looks through them.
    for (CChildFrame* w : theApp.GetMainFrame()->GetCaseWindows()) {
      theApp.GetMainFrame()->ActivateCaseWindow(w);
      Pump();
    }
    EXPECT_EQ(theDataModified, 0);
    // Ctrl+N: no save question for a file only looked at.
    Command(qv::ID_NEW_SITE);
    EXPECT_TRUE(Questions().empty() && OkCancels().empty());
    EXPECT_TRUE(theDataPath.empty());

    if (file.extension() != ".kw5") continue;  // an older file saves as .kw5
    ASSERT_EQ(Open(file), 1);
    const Bytes before = CArchive::LoadFile(file).Bytes();
    ASSERT_TRUE(qv::FileSave(theApp));
    EXPECT_EQ(CArchive::LoadFile(file).Bytes(), before);
  }
  EXPECT_TRUE(Messages().empty());
}

// After a new site, or a zero-length file, the input window shows nothing
// of the document before, and the names of the new site start at 1.
TEST_F(FileDocument, ANewSiteShowsNothingOfTheDocumentBefore) {
  const fs::path sample = Copy(fs::path(QV_SOURCE_DIR) / "examples/sample-site.kw5");
  { std::ofstream(dir_ / "empty.kw5"); }
  for (bool emptyFile : {false, true}) {
    SCOPED_TRACE(emptyFile ? "zero-length file" : "new site");
    ASSERT_EQ(Open(sample), 1);
    qv::SendToMainFrame(qv::UM_SETEDITSHAPE, kKindTopograph, 0);
    qv::SendToMainFrame(qv::UM_RELOADGRID, kKindTopograph, 0);
    Pump();
    ASSERT_NE(Shown(kKindTopograph), "||") << "the sample's terrain is shown";
    if (emptyFile) {
      ASSERT_EQ(Open(dir_ / "empty.kw5"), 1);
    } else {
      Command(qv::ID_NEW_SITE);
    }
    for (int kind = kKindTopograph; kind <= kKindSlideFace; ++kind)
      EXPECT_EQ(Shown(kind), "||") << "page of kind " << kind;
    Command(qv::ID_NEW_TERRAIN);
    ASSERT_EQ(theConditionList->GetShapeSize(kKindTopograph), 1);
    EXPECT_EQ(theConditionList->GetShape(kKindTopograph, 0)->GetName(), "地形1");
    EXPECT_EQ(Shown(kKindTopograph), "地形1||");
    SetDataModified(0);
  }
}

}  // namespace
