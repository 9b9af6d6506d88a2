// Every reader of an outside file against a FIFO without a writer, a
// device (/dev/zero), a folder and a file that cannot be opened: each is
// refused with the file's name, and none waits or reads forever.  Each
// reader runs in a child process the test gives up on after a while, so a
// reader that blocks fails the test instead of hanging it.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "app/core/data_file.h"
#include "checksheet/moridokou_hantei.h"
#include "checksheet/sheets/item_lists_editor.h"
#include "input/geology_array.h"
#include "input/han_settei.h"
#include "interchange/dosfile/klv_dos_file.h"
#include "interchange/pe_version.h"
#include "lib/cad/cad_file.h"
#include "lib/engine/newmark/accelerogram.h"
#include "lib/pagelayout/hfm_template.h"
#include "lib/shell/prompt_recorder.h"
#include "lib/xlsreport/xls_template.h"
#include "modelexchange/exchange_state.h"

namespace {

namespace fs = std::filesystem;

// What a reader made of the path: refused or not, and what it said.
struct Outcome {
  bool refused = false;
  std::string message;
};

// Runs `read` in a child process; nullopt when it has not finished within
// the time (it blocked), killed then.
std::optional<Outcome> RunBounded(const std::function<Outcome()>& read) {
  int fds[2];
  if (::pipe(fds) != 0) return std::nullopt;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    const Outcome o = read();
    const std::string out = std::string(o.refused ? "1" : "0") + o.message;
    ssize_t ignored = ::write(fds[1], out.data(), out.size());
    (void)ignored;
    ::_exit(0);
  }
  ::close(fds[1]);
  std::string got;
  bool done = false;
  for (;;) {
    pollfd p{fds[0], POLLIN, 0};
    if (::poll(&p, 1, 20000) <= 0) break;  // 20 s without a word: it hangs
    char buf[4096];
    const ssize_t n = ::read(fds[0], buf, sizeof buf);
    if (n <= 0) {
      done = true;
      break;
    }
    got.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fds[0]);
  if (!done) ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!done || got.empty()) return std::nullopt;
  return Outcome{got[0] == '1', got.substr(1)};
}

struct Reader {
  const char* name;
  const char* fileName;  // the name the reader expects (its extension counts)
  bool namesTheFile;     // false: the interface returns only a failure value
  std::function<Outcome(const fs::path&)> read;
};

// The drawing readers choose the format by the extension.
Outcome OpenDrawing(const fs::path& p) {
  qv::cad::Drawing d;
  const auto r = qv::cad::OpenDrawing(p.string(), d);
  return Outcome{!r.ok, r.Message()};
}

const std::vector<Reader>& Readers() {
  static const std::vector<Reader> readers = {
      {"DXF drawing", "d.dxf", true, OpenDrawing},
      {".zvk drawing", "d.zvk", true, OpenDrawing},
      {"SXF drawing", "d.sfc", true, OpenDrawing},
      {"SXF drawing (STEP)", "d.p21", true, OpenDrawing},
      {"MS-DOS edition file", "d.klv", true,
       [](const fs::path& p) {
         qv::dos::KlvDosFile f;
         std::string error;
         const bool ok = f.ReadFile(p.string(), &error);
         return Outcome{!ok, error};
       }},
      {"accelerogram", "wave.csv", true,
       [](const fs::path& p) {
         qv::engine::newmark::Accelerogram a;
         const std::string m = qv::engine::newmark::ReadAccelerogramFile(p.string(), a);
         return Outcome{!m.empty(), m};
       }},
      {"klvHan.sti", "klvHan.sti", true,
       [](const fs::path& p) {
         CHanSettei s;
         std::string refusal;
         const auto status = qv::LoadHanSetteiFile(s, p, &refusal);
         return Outcome{status == qv::HanFileStatus::BadFormat, refusal};
       }},
      {"geology list", "klvGeology.sti", false,
       [](const fs::path& p) {
         CGeologyArray g;
         return Outcome{g.Load(p) == qv::GeologyFileStatus::BadFormat, ""};
       }},
      {"MoridokouHantei.ini", "MoridokouHantei.ini", true,
       [](const fs::path& p) {
         CMoridokouHantei h;
         const std::string m = h.LoadItemLists(p);
         // The factory entries stand in for the refused file.
         const bool factory = h.GetItemList(0) == CMoridokouHantei::GetDefaultItems(0);
         return Outcome{!m.empty() && factory, m};
       }},
      {"MoridokouHantei.ini in the check-sheet dialog", "MoridokouHantei.ini", true,
       [](const fs::path& p) {
         qv::RecordingPrompts prompts;
         CMoridokouHantei h;
         qv::checksheet::LoadItemLists(h, {p.parent_path(), p.parent_path() / "no-user-copy", p.filename()});
         const auto warnings = prompts.Texts(qv::PromptKind::Warning);
         return Outcome{warnings.size() == 1, warnings.empty() ? "" : warnings[0]};
       }},
      {"report template", "Midasi.hfm", true,
       [](const fs::path& p) {
         qv::layout::TemplateStore store(p.parent_path().string());
         const bool none = store.Get(p.filename().string()) == nullptr;
         const auto& r = store.Refusals();
         return Outcome{none && r.size() == 1, r.empty() ? "" : r[0]};
       }},
      {"xls template", "KLV帳票関連.xml", true,
       [](const fs::path& p) {
         qv::XlsTemplate t;
         std::string error;
         const bool ok = qv::LoadXlsTemplate(p.string(), t, error);
         return Outcome{!ok, error};
       }},
      {"model-exchange Load", "site.kw5", false,
       [](const fs::path& p) {
         qv::mx::ExchangeState s;
         s.Init();
         return Outcome{s.Load(p.string()) == 0, ""};
       }},
      {"data file", "site.kw5", true,
       [](const fs::path& p) {
         const qv::ReadOutcome r = qv::ReadDataFile(p);
         return Outcome{r.status == qv::ReadStatus::Failed, r.message};
       }},
      {"program version", "prog.exe", false,
       [](const fs::path& p) {
         return Outcome{!qv::ReadPeFileVersion(p.string()), ""};
       }},
  };
  return readers;
}

class OutsideReaders : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("qv_outside_readers_" + std::to_string(::getpid()));
    fs::create_directories(root_);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  // A path of that name in a folder of its own, made into the kind of
  // thing asked for.
  fs::path Make(const std::string& kind, const std::string& reader, const std::string& name) {
    const fs::path dir = root_ / kind / reader;
    fs::create_directories(dir);
    const fs::path p = dir / name;
    if (kind == "fifo") {
      EXPECT_EQ(::mkfifo(p.c_str(), 0600), 0);
    } else if (kind == "device") {
      fs::create_symlink("/dev/zero", p);
    } else if (kind == "folder") {
      fs::create_directories(p);
    } else if (::geteuid() != 0) {
      // Unreadable: no read permission.
      std::ofstream(p) << "x";
      fs::permissions(p, fs::perms::none);
    } else {
      // Root reads every file whatever its mode: a link to itself cannot be
      // opened either.
      fs::create_symlink(p.filename(), p);
    }
    return p;
  }

  fs::path root_;
};

TEST_F(OutsideReaders, RefuseWhatIsNoReadableRegularFileWithItsNameWithoutHanging) {
  int index = 0;
  for (const Reader& r : Readers()) {
    for (const char* kind : {"fifo", "device", "folder", "unreadable"}) {
      const fs::path p = Make(kind, std::to_string(index), r.fileName);
      SCOPED_TRACE(std::string(r.name) + " × " + kind + ": " + p.string());
      const std::optional<Outcome> o = RunBounded([&] { return r.read(p); });
      ASSERT_TRUE(o.has_value()) << "the reader did not return (it blocked or crashed)";
      EXPECT_TRUE(o->refused) << o->message;
      if (r.namesTheFile) {
        EXPECT_NE(o->message.find(p.string()), std::string::npos) << o->message;
      }
    }
    ++index;
  }
}

}  // namespace
