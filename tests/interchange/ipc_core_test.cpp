// The server core's transactions, commands and advise buffer, and the
// socket folder's checks, without any socket server.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>

#include "interchange/ipc_core.h"
#include "interchange/ipc_paths.h"

namespace {

using qv::ipc::Transaction;
using namespace qv::ipc;

// Records the commands the application gets and answers "1.234".
struct CoreFixture : ::testing::Test {
  // The handler and the advise buffer belong to the process, not to the fixture. Each test
  // therefore starts with an empty call list, a fresh buffer and a handler that records
  // "command|parameter". Only the safety factor command gets text back.
  void SetUp() override {
    ResetAdviseBuffer();
    SetRequestHandler([this](const std::string& c, const std::string& p) {
      calls.push_back(c + "|" + p);
      return Reply{c == kCmdCalcFs ? answer : std::string(), true};
    });
  }
  void TearDown() override {
    // The handler captures this, so it has to be removed before the fixture object is destroyed.
    SetRequestHandler({});
    ResetAdviseBuffer();
  }
  std::vector<std::string> calls;
  std::string answer = "1.234";
};

// A wrong topic or item is turned down before the application hears of it. Executes and pokes
// answer with kFack or kFNotProcessed, the others with kTrue or kFalse. A poke on the right item
// is acknowledged, but its data goes nowhere.
TEST_F(CoreFixture, EveryTransaction) {
  const std::string T = kTopic, I = kItem;
  struct Row {
    Transaction t;
    std::string topic, item, data;
    long result;
    bool hasData;
    std::string reply;
    std::string call;  // what reached the application ("" nothing)
  } rows[] = {
      {Transaction::Connect, T, "", "", kTrue, false, "", ""},
      {Transaction::Connect, "qklv dde TOPIC", "", "", kTrue, false, "", ""},  // string handles ignore case
      {Transaction::Connect, "other", "", "", kFalse, false, "", ""},
      {Transaction::AdvStart, T, I, "", kTrue, false, "", ""},
      {Transaction::AdvStart, T, "other", "", kFalse, false, "", ""},
      {Transaction::AdvReq, T, "other", "", kFalse, false, "", ""},
      {Transaction::Request, T, I, "", kTrue, true, "1.234", "DDEREQ_CALC_FS|"},
      {Transaction::Request, "other", I, "", kFalse, false, "", ""},
      {Transaction::Execute, T, "", "DDE_FILEOPEN_XML,/a,b.xml", kFack, false, "",
       "DDE_FILEOPEN_XML|/a,b.xml"},
      {Transaction::Execute, T, "", "DDE_ENDPROCESS", kFack, false, "", "DDE_ENDPROCESS|"},
      {Transaction::Execute, "other", "", "DDE_ENDPROCESS", kFNotProcessed, false, "", ""},
      {Transaction::Poke, T, I, "ignored", kFack, false, "", ""},
      {Transaction::Poke, T, "other", "ignored", kFNotProcessed, false, "", ""},
      {Transaction::AdvStop, "", "", "", kTrue, false, "", ""},
      {Transaction::Disconnect, "", "", "", kTrue, false, "", ""},
      {Transaction::Other, T, I, "", kFalse, false, "", ""},
  };
  for (const Row& r : rows) {
    // The list is cleared for each row so that calls[0] can only come from this transaction.
    calls.clear();
    const Answer a = DdeServerCallback(r.t, r.topic, r.item, r.data);
    EXPECT_EQ(a.result, r.result) << static_cast<int>(r.t) << " " << r.topic;
    EXPECT_EQ(a.hasData, r.hasData);
    EXPECT_EQ(a.data, r.reply);
    EXPECT_EQ(calls.empty() ? std::string() : calls[0], r.call);
  }
}

// The buffer carries state from one transaction to the next, so the order of the calls matters: an
// advise request returns whatever the last advise start or request left there.
TEST_F(CoreFixture, AdviseBuffer) {
  // Advise start, then advise request: the start text with a leading 0.
  DdeServerCallback(Transaction::AdvStart, kTopic, kItem, "");
  EXPECT_EQ(DdeServerCallback(Transaction::AdvReq, kTopic, kItem, "").data, "0DVDATA INITILIZED VALUE");
  // A request after an advise start answers the safety factor, which the
  // next advise request repeats.
  EXPECT_EQ(DdeServerCallback(Transaction::Request, kTopic, kItem, "").data, "1.234");
  EXPECT_EQ(DdeServerCallback(Transaction::AdvReq, kTopic, kItem, "").data, "1.234");
  // A long answer goes out whole but is cut in the buffer, on a whole
  // character.
  answer = std::string(253, 'a') + "安全";  // 253 + 3 + 3 bytes
  EXPECT_EQ(DdeServerCallback(Transaction::Request, kTopic, kItem, "").data, answer);
  // The buffer has room for 255 bytes of text. After 253 letters the first three-byte character
  // would end at 256, so it is left out whole and two bytes stay unused.
  EXPECT_EQ(AdviseBufferText(), std::string(253, 'a'));
  answer = std::string(300, 'x');
  DdeServerCallback(Transaction::Request, kTopic, kItem, "");
  // Single-byte text can fill the buffer to the last byte, so 300 letters are cut to exactly 255.
  EXPECT_EQ(AdviseBufferText(), std::string(255, 'x'));
}

// Only the first comma separates the command from its parameter, so paths may contain commas. Text
// without a comma has an empty parameter, and even an empty command is passed on: the core leaves
// it to the application to reject it.
TEST_F(CoreFixture, CommandSplitting) {
  struct Case {
    std::string text, call;
  } cases[] = {
      {"DDE_FILEOPEN_XML,C:/x,y,z.xml", "DDE_FILEOPEN_XML|C:/x,y,z.xml"},
      {"DDE_FILEOPEN_XML", "DDE_FILEOPEN_XML|"},
      {",x", "|x"},
      {"", "|"},
  };
  for (const Case& k : cases) {
    calls.clear();
    DdeExecuteCommand(k.text);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], k.call);
  }
}

// These requests carry an execute or a poke in the item name, with tabs between the fields, so
// that the client gets a text answer. The return value only says whether the prefix was there; a
// refused command still counts as handled. A plain item returns false and leaves the answer empty.
TEST_F(CoreFixture, ExecuteAndPokeWithAnAnswer) {
  struct Case {
    std::string topic, item;
    bool handled;
    std::string answer, call;
  } cases[] = {
      {kTopic, std::string(kAnsweredPrefix) + "execute\tDDE_FILEOPEN_XML,/x,y", true, kAccepted,
       "DDE_FILEOPEN_XML|/x,y"},
      {"other", std::string(kAnsweredPrefix) + "execute\tDDE_ENDPROCESS", true, kRefused, ""},
      {kTopic, std::string(kAnsweredPrefix) + "poke\t" + kItem + "\tdata", true, kAccepted, ""},
      {kTopic, std::string(kAnsweredPrefix) + "poke\tother\tdata", true, kRefused, ""},
      {kTopic, std::string(kAnsweredPrefix) + "unknown", true, kRefused, ""},
      {kTopic, kItem, false, "", ""},
  };
  for (const Case& k : cases) {
    calls.clear();
    // This local hides the fixture member of the same name; it receives the answer text and does
    // not feed the handler.
    std::string answer;
    EXPECT_EQ(AnsweredRequest(k.topic, k.item, &answer), k.handled) << k.item;
    EXPECT_EQ(answer, k.answer) << k.item;
    EXPECT_EQ(calls.empty() ? std::string() : calls[0], k.call);
  }
}

// Seeded random transactions (answered executes and pokes among them):
// nothing crashes, the buffer always holds valid UTF-8 within its size.
TEST_F(CoreFixture, MutatedTransactionsStayBounded) {
  // The fixed seed makes a failing trial repeatable.
  std::mt19937 rng(32);
  // The pieces include a complete three-byte character, its lead byte alone, a stray continuation
  // byte and a zero byte, so that joined strings are often invalid UTF-8.
  const std::string pieces[] = {kTopic,           kItem,  kCmdFileOpenXml,
                                kCmdCalcFs,       ",",    "\xE5\xAE\x89",
                                "\xE5",           "\x80", std::string(1, '\0'),
                                "qklv dde topic", "x",    kAnsweredPrefix,
                                "execute",        "poke", "\t"};
  for (int i = 0; i < 5000; ++i) {
    auto random = [&] {
      std::string s;
      const int n = static_cast<int>(rng() % 6);
      for (int k = 0; k < n; ++k) s += pieces[rng() % std::size(pieces)];
      // A tail of up to 399 bytes takes some strings past the end of the advise buffer.
      if (rng() % 3 == 0) s += std::string(rng() % 400, 'y');
      return s;
    };
    // The handler returns this text for a safety factor request, which is how malformed and
    // overlong answers reach the buffer.
    answer = random();
    const auto t = static_cast<Transaction>(rng() % 9);
    // Topic and item are the real ones about half of the time; with random names alone, few
    // transactions would get past the name check.
    DdeServerCallback(t, rng() % 2 ? std::string(kTopic) : random(),
                      rng() % 2 ? std::string(kItem) : random(), random());
    std::string answered;
    if (AnsweredRequest(kTopic, kAnsweredPrefix + random(), &answered)) {
      ASSERT_TRUE(answered == kAccepted || answered == kRefused) << answered;
    }
    const std::string b = AdviseBufferText();
    ASSERT_LT(b.size(), kAdviseBufferSize);
    // Cutting at the text's own length must change nothing, which would not hold if it ended in
    // the middle of a character.
    ASSERT_EQ(CutUtf8(b, b.size()), b);
  }
}

// The runtime folder is redirected to a private one named after the process id, so that neither a
// running server nor a parallel test run is touched.
TEST(SocketPlace, FolderMustBeOursAndClosed) {
  namespace fs = std::filesystem;
  const fs::path root = fs::temp_directory_path() / ("qv_ipc_" + std::to_string(getpid()));
  fs::create_directories(root);
  const char* saved = std::getenv("XDG_RUNTIME_DIR");
  // The value is copied because setenv may invalidate the pointer from getenv. The pointer is used
  // later only to tell an unset variable from an empty one.
  const std::string savedValue = saved ? saved : "";
  setenv("XDG_RUNTIME_DIR", root.c_str(), 1);

  // With false the folder is only looked for, not created, so a client cannot leave an empty one
  // behind.
  SocketPlace missing = PrepareSocketPlace(false);
  EXPECT_FALSE(missing.ok);
  SocketPlace made = PrepareSocketPlace(true);
  ASSERT_TRUE(made.ok) << made.error;
  EXPECT_EQ(made.socket, (root / "quenva5" / "QKLV DDE service").string());
  struct stat st {};
  ASSERT_EQ(stat(made.folder.c_str(), &st), 0);
  // The mask drops the file type bits and keeps the permissions, which must give access to the
  // owner alone.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(ProbeSocket(made.socket), SocketState::None);

  // Opening the folder to other users must make the next call fail, even with leave to create it.
  chmod(made.folder.c_str(), 0755);
  const SocketPlace open = PrepareSocketPlace(true);
  EXPECT_FALSE(open.ok);
  EXPECT_NE(open.error.find("0755"), std::string::npos) << open.error;
  EXPECT_EQ(stat(made.folder.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0755u);  // refused, not repaired

  if (saved) {
    setenv("XDG_RUNTIME_DIR", savedValue.c_str(), 1);
  } else {
    unsetenv("XDG_RUNTIME_DIR");
  }
  fs::remove_all(root);
}

}  // namespace
