// The visible program's server while a request holds the save question
// open: the client that asked leaves, another asks meanwhile.  The answer
// to the question is honoured, nothing runs inside it, nothing is written
// into a connection that has gone, and the other client is answered after.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/fileconf.h>
#include <wx/frame.h>
#include <wx/timer.h>

#include "app/app.h"
#include "app/core/case_list.h"
#include "app/main_frame.h"
#include "gui/app_shutdown.h"
#include "interchange/ipc_core.h"
#include "interchange/ipc_paths.h"
#include "interchange/ipc_wire.h"
#include "lib/shell/dialog_ids.h"
#include "lib/shell/globals.h"
#include "lib/shell/prompt_recorder.h"

namespace fs = std::filesystem;
using namespace qv::ipc;

namespace {

// A raw client of the server, as wx's client writes; reads never block.
struct RawClient {
  explicit RawClient(const std::string& path) {
    fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
    EXPECT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  }
  ~RawClient() { Close(); }
  void Send(const std::string& b) { (void)!send(fd, b.data(), b.size(), MSG_NOSIGNAL); }
  void Close() {
    if (fd >= 0) close(fd);
    fd = -1;
  }
  std::string TakeReceived(std::size_t most = 512) {
    char buf[512];
    const ssize_t n = recv(fd, buf, std::min(sizeof buf, most), MSG_DONTWAIT);
    return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
  }
  int fd = -1;
};

// What a modal question box does while the user thinks: an event loop of
// its own, here for a fixed stretch.
void UserThinks(int ms) {
  wxGUIEventLoop loop;
  wxTimer timer;
  timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { loop.Exit(); });
  timer.StartOnce(ms);
  loop.Run();
}

// Runs the program's events until the client has received `want` (bounded).
std::string ReceiveWhilePumping(RawClient& c, std::size_t want) {
  std::string got;
  for (int i = 0; i < 2000 && got.size() < want; ++i) {
    wxTheApp->Yield(true);
    got += c.TakeReceived(want - got.size());
    if (got.size() < want) usleep(2000);
  }
  return got;
}

// The visible program started with its server, in a folder of its own.
class AppServer : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("qv_app_server_" + std::to_string(getpid()));
    fs::create_directories(dir / "prog");
    oldCwd = fs::current_path();
    fs::current_path(dir);  // a request's result file lands here
    theApp.SetProfileConfig(std::make_unique<wxFileConfig>("test", "HEMLO", (dir / "q.conf").string(),
                                                           wxString(), wxCONFIG_USE_LOCAL_FILE));
    qv::HanSetteiLocation location;
    location.programDir = dir / "prog";
    location.userDataDir = dir / "user";
    theApp.SetSettingsLocation(location);
    theApp.SetFileSaveHandler([this] {
      ++saves;
      SetDataModified(0);
    });
    ASSERT_TRUE(theApp.InitInstance({}));
    ASSERT_NE(theApp.m_dwDdeInst, 0u);
    socketPath = PrepareSocketPlace(false).socket;
  }
  void TearDown() override {
    qvtest::ShutDownApp();
    fs::current_path(oldCwd);
    fs::remove_all(dir);
  }
  std::unique_ptr<RawClient> Open() {
    auto c = std::make_unique<RawClient>(socketPath);
    c->Send(wire::EncodeNamed(wire::kConnect, kTopic));
    EXPECT_EQ(ReceiveWhilePumping(*c, 1), wire::EncodeCode(wire::kConnect));
    return c;
  }
  // The text of the answer to a request sent before.
  std::string Answer(RawClient& c) {
    const std::string head = ReceiveWhilePumping(c, 5);
    if (head.size() < 5 || head[0] != wire::kRequestReply) return "no answer";
    const std::string text = ReceiveWhilePumping(c, static_cast<unsigned char>(head[1]));
    return text.substr(0, text.find('\0'));
  }

  fs::path dir, oldCwd;
  std::string socketPath;
  qv::RecordingPrompts prompts;
  int saves = 0;
};

TEST_F(AppServer, ClientLeavesWhileTheSaveQuestionIsOpen) {
  auto asker = Open(), other = Open();
  std::string otherDuringQuestion;
  int questions = 0;
  prompts.answer = [&](qv::PromptKind) {
    ++questions;
    asker->Close();  // the client's time-out, or Ctrl-C
    other->Send(wire::EncodeRequest(kItem));
    UserThinks(400);
    otherDuringQuestion = other->TakeReceived();
    return qv::IDYES;
  };
  SetDataModified(1);
  const std::string sample = std::string(QV_SOURCE_DIR) + "/examples/common-terrain-slope.xml";
  asker->Send(wire::EncodeRequest(std::string(kAnsweredPrefix) + "execute\tDDE_FILEOPEN_XML," + sample));

  // The other client is answered after the question, for the loaded site.
  const std::string fs = Answer(*other);
  EXPECT_EQ(questions, 1);
  EXPECT_EQ(otherDuringQuestion, "");
  EXPECT_NE(fs.find('.'), std::string::npos) << fs;  // a number, not "Error" or none
  EXPECT_EQ(saves, 1);                               // Yes: the work was saved first
  EXPECT_EQ(theApp.GetCaseList().GetCount(), 3);     // then the file loaded
}

// The save question a request raises comes with the main window in front:
// shown again when it was hidden, raised and focused over the window the
// user was in.
TEST_F(AppServer, TheSaveQuestionOfARequestBringsTheMainWindowForward) {
  CMainFrame* frame = theApp.GetMainFrame();
  ASSERT_NE(frame, nullptr);
  frame->Hide();
  wxFrame other(nullptr, wxID_ANY, "another program");
  other.Show();
  other.Raise();
  wxTheApp->Yield(true);
  auto c = Open();
  bool shownAtQuestion = false;
  prompts.answer = [&](qv::PromptKind) {
    shownAtQuestion = frame->IsShown() && !frame->IsIconized();
    return qv::IDNO;
  };
  SetDataModified(1);
  const std::string sample = std::string(QV_SOURCE_DIR) + "/examples/common-terrain-slope.xml";
  c->Send(wire::EncodeRequest(std::string(kAnsweredPrefix) + "execute\tDDE_FILEOPEN_XML," + sample));
  EXPECT_EQ(Answer(*c), kAccepted);
  EXPECT_TRUE(shownAtQuestion);
  EXPECT_EQ(saves, 0);  // No: loaded without saving
}

// A request waits while the user has any modal dialog open.
TEST_F(AppServer, NoRequestRunsWhileADialogIsOpen) {
  auto c = Open();
  wxDialog dialog(nullptr, wxID_ANY, "dialog");
  std::string duringDialog = "not reached";
  wxTimer timer;
  timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    duringDialog = c->TakeReceived();
    dialog.EndModal(wxID_OK);
  });
  c->Send(wire::EncodeRequest(kItem));
  timer.StartOnce(400);
  dialog.ShowModal();
  EXPECT_EQ(duringDialog, "");
  EXPECT_NE(Answer(*c), "no answer");  // answered once the dialog closed
}

}  // namespace
