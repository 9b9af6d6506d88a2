// The socket server against misbehaving clients: a client that leaves while
// its request holds a question open, claimed lengths, cut messages, idle
// connections and two hundred clients at once, each checked by what the
// other clients still get, never by how long it took.  Waits are bounded by
// a generous number of polls, so a fault fails the test rather than hang it.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <thread>

#include "interchange/ipc_core.h"
#include "interchange/ipc_paths.h"
#include "interchange/ipc_server.h"
#include "interchange/ipc_wire.h"

namespace {

namespace fs = std::filesystem;
using namespace qv::ipc;
using namespace std::chrono_literals;

class Client {
 public:
  explicit Client(const std::string& path) {
    fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
    connected = connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    // A client thread never waits for ever either.
    timeval tv{60, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  }
  ~Client() { Close(); }
  void Send(const std::string& bytes) const { (void)!send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
  void Close() {
    if (fd >= 0) close(fd);
    fd = -1;
  }
  // Blocking read of exactly n bytes (or what came before the end).
  std::string Read(std::size_t n) const {
    std::string got;
    char buf[256];
    while (got.size() < n) {
      const ssize_t r = recv(fd, buf, std::min(sizeof buf, n - got.size()), 0);
      if (r <= 0) break;
      got.append(buf, static_cast<std::size_t>(r));
    }
    return got;
  }
  int fd = -1;
  bool connected = false;
};

const std::string kConnectOk = wire::EncodeCode(wire::kConnect);
const std::string kFail = wire::EncodeCode(wire::kFail);

class IpcServer : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("qv_ipcsrv_" + std::to_string(getpid()));
    fs::create_directories(dir);
    path = (dir / "sock").string();
    Start(ServerLimits{});
    ResetAdviseBuffer();
    SetRequestHandler([this](const std::string& c, const std::string& p) {
      calls.push_back(c + "|" + p);
      if (onCommand) return onCommand(c, p);
      return Reply{c == kCmdCalcFs ? "1.234" : std::string(), true};
    });
  }
  void TearDown() override {
    SetRequestHandler({});
    server.reset();
    fs::remove_all(dir);
  }
  // A server with these limits in place of the one running.
  void Start(const ServerLimits& limits) {
    server.reset();
    server = SocketServer::Create(
        limits, [this] { return now; }, [this](const std::string& line) { log.push_back(line); });
    std::string error;
    ASSERT_TRUE(server->Listen(path, &error)) << error;
  }
  // Polls the server until the client has n bytes or its end; returns them.
  std::string Receive(Client& c, std::size_t n, bool* ended = nullptr) {
    std::string got;
    for (int i = 0; i < 4000 && got.size() < n; ++i) {
      server->Poll(5);
      char buf[4096];
      const ssize_t r = recv(c.fd, buf, std::min(sizeof buf, n - got.size()), MSG_DONTWAIT);
      if (r > 0) got.append(buf, static_cast<std::size_t>(r));
      if (r == 0) {
        if (ended) *ended = true;
        break;
      }
    }
    return got;
  }
  // Whether the server closed the client's connection (polled, bounded).
  bool Ended(Client& c) {
    bool ended = false;
    Receive(c, std::size_t(-1), &ended);
    return ended;
  }
  std::unique_ptr<Client> Open(const std::string& topic = kTopic) {
    auto c = std::make_unique<Client>(path);
    c->Send(wire::EncodeNamed(wire::kConnect, topic));
    EXPECT_EQ(Receive(*c, 1), kConnectOk);
    return c;
  }
  std::string Request(Client& c, const std::string& item = kItem) {
    c.Send(wire::EncodeRequest(item));
    const std::string head = Receive(c, 1);
    if (head != wire::EncodeCode(wire::kRequestReply)) return head;
    std::string body = Receive(c, 4);
    if (body.size() < 4) return "short";
    const std::size_t n = static_cast<unsigned char>(body[0]) | static_cast<unsigned char>(body[1]) << 8;
    const std::string text = Receive(c, n);
    return text.substr(0, text.find('\0'));
  }

  fs::path dir;
  std::string path;
  std::chrono::steady_clock::time_point now{};
  std::vector<std::string> log, calls;
  std::function<Reply(const std::string&, const std::string&)> onCommand;
  std::shared_ptr<SocketServer> server;
};

TEST_F(IpcServer, TransactionsOfOneClient) {
  auto c = Open();
  EXPECT_EQ(Request(*c), "1.234");
  c->Send(wire::EncodeNamed(wire::kAdviseStart, kItem));
  EXPECT_EQ(Receive(*c, 1), wire::EncodeCode(wire::kAdviseStart));
  c->Send(wire::EncodeNamed(wire::kAdviseStop, "other"));  // a stop is always granted
  EXPECT_EQ(Receive(*c, 1), wire::EncodeCode(wire::kAdviseStop));
  EXPECT_EQ(Request(*c, "other"), kFail);
  EXPECT_EQ(Request(*c, std::string(kAnsweredPrefix) + "execute\tDDE_ENDPROCESS"), kAccepted);
  c->Send(wire::EncodeExecute("X,1"));  // one-way
  c->Send(wire::EncodeCode(wire::kDisconnect));
  EXPECT_TRUE(Ended(*c));
  EXPECT_EQ(calls, (std::vector<std::string>{"DDEREQ_CALC_FS|", "DDE_ENDPROCESS|", "X|1"}));
  EXPECT_EQ(server->ConnectionCount(), 0u);

  // Another topic is refused and the connection closed.
  Client other(path);
  other.Send(wire::EncodeNamed(wire::kConnect, "other topic"));
  EXPECT_EQ(Receive(other, 1), kFail);
  EXPECT_TRUE(Ended(other));
}

// A load asks the save question; meanwhile its client leaves, a second
// client asks for the safety factor, a third asks and leaves, a fourth
// sends a one-way command and leaves.  Nothing runs inside the question,
// the answer is honoured, the second client is answered after it, the
// third's request never runs, the fourth's command does.
TEST_F(IpcServer, ClientLeavesWhileItsQuestionIsOpen) {
  auto a = Open(), b = Open(), c = Open(), d = Open();
  bool userSaved = false;
  std::vector<std::string> callsDuringQuestion;
  onCommand = [&](const std::string& cmd, const std::string&) {
    if (cmd != kCmdFileOpenXml) return Reply{cmd == kCmdCalcFs ? "1.234" : "", true};
    // The question's event loop runs while the user thinks.
    auto loop = [&] {
      for (int i = 0; i < 20; ++i) server->Poll(2);
    };
    a->Close();
    loop();
    b->Send(wire::EncodeRequest(kItem));
    loop();
    c->Send(wire::EncodeRequest(kItem));
    loop();
    d->Send(wire::EncodeExecute("X,1"));
    loop();
    c->Close();
    d->Close();
    loop();
    callsDuringQuestion = calls;
    userSaved = true;  // the user answered Yes: the work was saved, then the file loaded
    return Reply{"", true};
  };
  a->Send(wire::EncodeRequest(std::string(kAnsweredPrefix) + "execute\tDDE_FILEOPEN_XML,/x.xml"));
  for (int i = 0; i < 4000 && !userSaved; ++i) server->Poll(5);
  ASSERT_TRUE(userSaved);
  EXPECT_EQ(callsDuringQuestion, (std::vector<std::string>{"DDE_FILEOPEN_XML|/x.xml"}));
  EXPECT_EQ(Receive(*b, wire::EncodeReply("1.234").size()), wire::EncodeReply("1.234"));
  EXPECT_EQ(calls, (std::vector<std::string>{"DDE_FILEOPEN_XML|/x.xml", "DDEREQ_CALC_FS|", "X|1"}));
  EXPECT_EQ(server->ConnectionCount(), 1u);
  // The server goes on serving.
  auto e = Open();
  EXPECT_EQ(Request(*e), "1.234");
}

TEST_F(IpcServer, OversizedAndUnknownMessagesAreAnsweredWithAFailure) {
  using namespace std::string_literals;
  auto good = Open();
  const std::string bad[] = {
      "\x02\xf0\xff\xff\xff"s,  // an item of ~4 GB, nothing after the length
      "\x01\x01\0\0\0\x04"s,    // execute data of 64 MB
      "\x05"s,                  // no such message
  };
  for (const std::string& bytes : bad) {
    auto c = Open();
    c->Send(bytes);
    EXPECT_EQ(Receive(*c, 1), kFail);
    EXPECT_TRUE(Ended(*c));
    EXPECT_EQ(Request(*good), "1.234");
  }
  EXPECT_NE(log[0].find("4294967280"), std::string::npos) << log[0];
  EXPECT_EQ(server->ConnectionCount(), 1u);
}

TEST_F(IpcServer, CutMessagesAndSilentConnectionsWaitAloneThenTimeOut) {
  auto cut = Open();
  cut->Send("\x02");  // one byte of a request
  std::vector<std::unique_ptr<Client>> silent;
  for (int i = 0; i < 6; ++i) silent.push_back(std::make_unique<Client>(path));  // no topic
  auto good = Open();
  EXPECT_EQ(Request(*good), "1.234");
  EXPECT_EQ(server->ConnectionCount(), 8u);

  now += 11s;
  server->Poll(0);
  EXPECT_TRUE(Ended(*cut));
  for (auto& c : silent) EXPECT_TRUE(Ended(*c));
  // An open connection with nothing unfinished is not timed out.
  EXPECT_EQ(server->ConnectionCount(), 1u);
  EXPECT_EQ(Request(*good), "1.234");
  EXPECT_EQ(log.size(), 7u);
}

TEST_F(IpcServer, TwoHundredClientsAtOnceAmongHostileOnes) {
  using namespace std::string_literals;
  auto huge = std::make_unique<Client>(path);
  huge->Send(wire::EncodeNamed(wire::kConnect, kTopic) + "\x02\xf0\xff\xff\xff"s);
  auto cut = std::make_unique<Client>(path);
  cut->Send(wire::EncodeNamed(wire::kConnect, kTopic) + "\x02\x10");
  std::vector<std::unique_ptr<Client>> silent;
  for (int i = 0; i < 6; ++i) silent.push_back(std::make_unique<Client>(path));

  constexpr int kClients = 200;
  std::atomic<int> done{0}, answered{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < kClients; ++i) {
    threads.emplace_back([&] {
      Client c(path);
      c.Send(wire::EncodeNamed(wire::kConnect, kTopic));
      if (c.Read(1) == kConnectOk) {
        c.Send(wire::EncodeRequest(kItem));
        const std::string reply = wire::EncodeReply("1.234");
        if (c.Read(reply.size()) == reply) ++answered;
      }
      ++done;
    });
  }
  // A safety stop only: the clients' own time-outs end them in any case.
  const auto stop = std::chrono::steady_clock::now() + 120s;
  while (done < kClients && std::chrono::steady_clock::now() < stop) server->Poll(10);
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(answered, kClients);
  EXPECT_EQ(Receive(*huge, 2), kConnectOk + kFail);
}

// Connections that name the topic and then say nothing cannot shut the
// others out: when the table is full a new client takes the place of the
// one idle the longest, and an idle connection is closed after the idle
// time.  A connection whose request waits is neither.
TEST_F(IpcServer, IdleConnectionsMakeRoomAndTimeOut) {
  const ServerLimits limits;
  std::vector<std::unique_ptr<Client>> idle;
  idle.push_back(Open());
  now += 1s;  // the first is the one idle the longest
  while (idle.size() < limits.maxConnections) {
    now += 1ms;  // and the one opened next after it
    idle.push_back(Open());
  }
  now += 1s;
  EXPECT_EQ(Request(*idle[1]), "1.234");  // used again: no longer among the longest idle

  auto late = Open();
  EXPECT_EQ(Request(*late), "1.234");
  EXPECT_TRUE(Ended(*idle[0]));
  auto later = Open();
  EXPECT_EQ(Request(*later), "1.234");
  EXPECT_TRUE(Ended(*idle[2]));
  EXPECT_EQ(Request(*idle[1]), "1.234");
  EXPECT_EQ(server->ConnectionCount(), limits.maxConnections);

  // A request held in the queue keeps its connection through the idle time.
  bool hold = true;
  server->SetHold([&] { return hold; });
  later->Send(wire::EncodeRequest(kItem));
  now += limits.idleTimeout - 1s;
  auto fresh = Open();
  now += 1s;
  server->Poll(0);
  EXPECT_TRUE(Ended(*late));
  EXPECT_TRUE(Ended(*idle[1]));
  EXPECT_EQ(server->ConnectionCount(), 2u);  // fresh, and later with its request
  hold = false;
  EXPECT_EQ(Receive(*later, wire::EncodeReply("1.234").size()), wire::EncodeReply("1.234"));
  EXPECT_EQ(Request(*fresh), "1.234");
}

// With every connection's work queued or waiting for room, a new one is
// closed rather than someone's request dropped.
TEST_F(IpcServer, FullTableOfBusyConnectionsTurnsANewClientAway) {
  ServerLimits limits;
  limits.maxConnections = 6;
  limits.maxQueued = 2;
  Start(limits);
  server->SetHold([] { return true; });
  std::vector<std::unique_ptr<Client>> busy;
  for (std::size_t i = 0; i < limits.maxConnections; ++i) {
    busy.push_back(Open());
    busy.back()->Send(wire::EncodeRequest(kItem));
  }
  // Waiting for room in the queue is not a message cut short either.
  now += 11s;
  Client turnedAway(path);
  EXPECT_TRUE(Ended(turnedAway));
  EXPECT_EQ(server->ConnectionCount(), limits.maxConnections);
  server->SetHold({});
  for (auto& c : busy) EXPECT_EQ(Receive(*c, wire::EncodeReply("1.234").size()), wire::EncodeReply("1.234"));
}

// One-way commands of clients that hung up still run, also those still
// unread when they left (more than one connection may have queued), but
// the queue as a whole is bounded: when it is full they are dropped with a
// word, and a waiting client's request comes after at most a queueful.
TEST_F(IpcServer, DepartedClientsCommandsRunWithinTheQueueBound) {
  ServerLimits limits;
  limits.maxQueued = 16;
  Start(limits);
  struct Case {
    int clients, executesEach;
    std::size_t run;
  } const cases[] = {
      {1, 12, 12},  // more than one connection may have in the queue
      {5, 6, 16},   // more than the whole queue: the rest is dropped
  };
  for (const Case& k : cases) {
    calls.clear();
    log.clear();
    bool hold = true;
    server->SetHold([&] { return hold; });
    for (int i = 0; i < k.clients; ++i) {
      auto c = Open();
      std::string all;
      for (int j = 0; j < k.executesEach; ++j) all += wire::EncodeExecute("X," + std::to_string(i * 100 + j));
      c->Send(all);
      for (int p = 0; p < 5; ++p) server->Poll(2);
      c->Close();
      for (int p = 0; p < 5; ++p) server->Poll(2);
    }
    auto waiting = Open();
    waiting->Send(wire::EncodeRequest(kItem));
    for (int p = 0; p < 5; ++p) server->Poll(2);
    hold = false;
    EXPECT_EQ(Receive(*waiting, wire::EncodeReply("1.234").size()), wire::EncodeReply("1.234"));
    ASSERT_EQ(calls.size(), k.run + 1) << k.clients;
    EXPECT_EQ(calls.back(), "DDEREQ_CALC_FS|");
    EXPECT_EQ(calls[0], "X|0");
    const std::size_t dropped = std::size_t(k.clients * k.executesEach) - k.run;
    EXPECT_EQ(!log.empty(), dropped > 0);
    for (const std::string& line : log) EXPECT_NE(line.find("件を捨てました"), std::string::npos) << line;
  }
}

TEST_F(IpcServer, PipelinedRequestsAreAnsweredInOrder) {
  auto c = Open();
  std::string all;
  constexpr int kCount = 50;  // far more than one connection may have queued
  for (int i = 0; i < kCount; ++i) {
    all += wire::EncodeRequest(std::string(kAnsweredPrefix) + "execute\tN," + std::to_string(i));
  }
  c->Send(all);
  const std::string one = wire::EncodeReply(kAccepted);
  std::string expect;
  for (int i = 0; i < kCount; ++i) expect += one;
  EXPECT_EQ(Receive(*c, expect.size()), expect);
  ASSERT_EQ(calls.size(), std::size_t(kCount));
  for (int i = 0; i < kCount; ++i) EXPECT_EQ(calls[i], "N|" + std::to_string(i));
}

TEST_F(IpcServer, HeldQueueRunsWhenReleased) {
  bool hold = true;
  server->SetHold([&] { return hold; });
  auto c = Open();
  c->Send(wire::EncodeRequest(kItem));
  for (int i = 0; i < 20; ++i) server->Poll(2);
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(server->HasWork());
  hold = false;
  EXPECT_TRUE(server->HasWork());
  EXPECT_EQ(Receive(*c, wire::EncodeReply("1.234").size()), wire::EncodeReply("1.234"));
}

TEST_F(IpcServer, SocketFileIsOursOnlyAndGoesWithTheServer) {
  struct stat st {};
  ASSERT_EQ(lstat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  server->Shutdown();
  EXPECT_FALSE(fs::exists(path));
  // A second server on a path that is taken does not start.
  auto first = SocketServer::Create();
  ASSERT_TRUE(first->Listen(path, nullptr));
  std::string error;
  EXPECT_FALSE(SocketServer::Create()->Listen(path, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(fs::exists(path));
}

// Whether a peer is let in, by the credentials the kernel reports at
// accept (another user cannot be faked in a test, so the rule is checked
// on a table and the call on a real pair of sockets).
TEST(IpcPeer, OnlyOurOwnUser) {
  struct Case {
    bool read;
    unsigned peer, ours;
    bool allowed;
  } const cases[] = {
      {true, 1000, 1000, true}, {true, 1001, 1000, false}, {true, 0, 1000, false},
      {true, 1000, 0, false},   {true, 0, 0, true},        {false, 1000, 1000, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PeerAllowed(c.read, c.peer, c.ours), c.allowed) << c.peer << " " << c.ours;
  }
  int pair[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
  EXPECT_TRUE(PeerIsOurUser(pair[0]));
  close(pair[0]);
  close(pair[1]);
  EXPECT_FALSE(PeerIsOurUser(-1));
}

}  // namespace
