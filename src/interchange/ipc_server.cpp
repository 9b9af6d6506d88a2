#include "interchange/ipc_server.h"

#include <sys/epoll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include "interchange/ipc_core.h"
#include "interchange/ipc_paths.h"
#include "lib/base/outside_file.h"

namespace qv::ipc {

using TimePoint = std::chrono::steady_clock::time_point;

struct SocketServer::Conn {
  std::uint64_t id = 0;
  int fd = -1;
  bool open = false;  // the topic was accepted
  std::string topic;
  std::string in, out;       // received and not yet taken; answers not yet sent
  std::size_t queued = 0;    // messages in the queue or running
  bool refused = false;      // closes once the failure is sent; reads nothing more
  bool stalled = false;      // in m_stalled: waits for room in the queue
  std::uint32_t events = 0;  // what epoll watches for it
  // A message begun (or the topic awaited) since; an answer unsent since.
  std::optional<TimePoint> inSince, outSince;
  TimePoint lastActive{};  // accepted, read from, or a request of it ended
};

namespace {

constexpr std::uint64_t kListenId = 0;
// Bytes read from one connection per wake-up, so that one busy client does
// not keep the others waiting.
constexpr std::size_t kReadBudget = 64 * 1024;
// What a departed client left unread in its socket is read at most this far
// (the socket's own buffer holds far less).
constexpr std::size_t kLeftOverBudget = 4 * 1024 * 1024;

std::string Errno(const std::string& what) { return what + ": " + ErrnoTextJa(errno); }

}  // namespace

std::shared_ptr<SocketServer> SocketServer::Create(ServerLimits limits, Clock clock, Log log) {
  return std::shared_ptr<SocketServer>(new SocketServer(limits, std::move(clock), std::move(log)));
}

SocketServer::SocketServer(ServerLimits limits, Clock clock, Log log)
    : m_limits(limits), m_clock(std::move(clock)), m_log(std::move(log)) {
  if (!m_clock) m_clock = [] { return std::chrono::steady_clock::now(); };
  if (!m_log) m_log = [](const std::string& line) { std::fprintf(stderr, "quenva5: %s\n", line.c_str()); };
  m_epoll = epoll_create1(EPOLL_CLOEXEC);
}

SocketServer::~SocketServer() {
  Shutdown();
  if (m_epoll >= 0) close(m_epoll);
}

bool SocketServer::Listen(const std::string& path, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    if (m_listen >= 0) close(m_listen);
    m_listen = -1;
    return false;
  };
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  if (m_epoll < 0) return fail(Errno("epoll"));
  if (path.size() >= sizeof addr.sun_path) return fail("“" + path + "” はソケットには長すぎるパスです");
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  m_listen = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (m_listen < 0) return fail(Errno("socket"));
  // Created 0600 (no moment in which another user could connect).
  const mode_t old = umask(077);
  const int bound = bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  umask(old);
  if (bound != 0) return fail(Errno("“" + path + "” で待ち受けできません"));
  chmod(path.c_str(), 0600);
  struct stat st {};
  if (stat(path.c_str(), &st) == 0) {
    m_dev = st.st_dev;
    m_ino = st.st_ino;
  }
  m_path = path;
  epoll_event ev{};
  ev.events = EPOLLIN;
  ev.data.u64 = kListenId;
  if (listen(m_listen, SOMAXCONN) != 0 || epoll_ctl(m_epoll, EPOLL_CTL_ADD, m_listen, &ev) != 0) {
    const std::string why = Errno("“" + path + "” で待ち受けできません");
    unlink(path.c_str());
    m_path.clear();
    return fail(why);
  }
  return true;
}

SocketServer::Conn* SocketServer::Find(std::uint64_t id) {
  const auto it = m_conns.find(id);
  return it == m_conns.end() ? nullptr : it->second.get();
}

void SocketServer::Poll(int timeoutMs) {
  PollIo(timeoutMs);
  RunQueue();
}

void SocketServer::PollIo(int timeoutMs) {
  if (m_epoll < 0) return;
  const auto keep = shared_from_this();
  epoll_event events[64];
  const int n = epoll_wait(m_epoll, events, 64, timeoutMs);
  for (int i = 0; i < n; ++i) {
    if (events[i].data.u64 == kListenId) {
      AcceptAll();
    } else {
      OnEvents(events[i].data.u64, events[i].events);
    }
  }
  CloseTimedOut();
}

void SocketServer::AcceptAll() {
  while (m_listen >= 0) {
    const int fd = accept4(m_listen, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      if (errno == EMFILE || errno == ENFILE) {
        // Out of descriptors: stop listening until a connection closes,
        // rather than waking up for a connection that cannot be taken.
        m_log("接続を受け付けられません（ファイル記述子が足りません）");
        epoll_ctl(m_epoll, EPOLL_CTL_DEL, m_listen, nullptr);
        m_acceptPaused = true;
      }
      return;
    }
    // The peer first, before a byte of it is read.
    if (!PeerIsOurUser(fd)) {
      m_log("別のユーザーからの接続を拒否しました");
      close(fd);
      continue;
    }
    if (m_conns.size() >= m_limits.maxConnections && !MakeRoom()) {
      m_log("接続が多すぎるため、新しい接続を閉じました（上限 " + std::to_string(m_limits.maxConnections) +
            "）");
      close(fd);
      continue;
    }
    const std::uint64_t id = m_nextId++;
    auto c = std::make_unique<Conn>();
    c->id = id;
    c->fd = fd;
    c->inSince = m_clock();  // the topic is awaited
    c->lastActive = *c->inSince;
    epoll_event ev{};
    ev.events = EPOLLIN | EPOLLRDHUP;
    ev.data.u64 = id;
    if (epoll_ctl(m_epoll, EPOLL_CTL_ADD, fd, &ev) != 0) {
      close(fd);
      continue;
    }
    c->events = ev.events;
    m_conns.emplace(id, std::move(c));
  }
}

void SocketServer::OnEvents(std::uint64_t id, std::uint32_t events) {
  Conn* c = Find(id);
  if (!c) return;
  const bool hangUp = (events & (EPOLLHUP | EPOLLRDHUP | EPOLLERR)) != 0;
  if (events & EPOLLOUT) {
    Flush(id);
    if (!(c = Find(id))) return;
  }
  if (!(events & (EPOLLIN | EPOLLHUP | EPOLLRDHUP | EPOLLERR))) return;
  // A connection that is not being read (its queue is full, or it was
  // refused) and hangs up leaves; its one-way commands are read then.
  if (!(c->events & EPOLLIN)) {
    if (hangUp) Depart(id);
    return;
  }
  const bool alive = ReadSome(*c);
  TakeMessages(id);
  if (!alive) Depart(id);
}

// The client has gone: the requests it left get no answer and are not run,
// but its one-way executes and pokes, complete in its buffer or its socket,
// join the queue, as far as the queue has room.
void SocketServer::Depart(std::uint64_t id) {
  Conn* c = Find(id);
  if (!c) return;
  if (c->open && !c->refused) {
    char buf[16384];
    std::size_t total = 0;
    while (total < kLeftOverBudget) {
      const ssize_t n = recv(c->fd, buf, sizeof buf, MSG_DONTWAIT);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      c->in.append(buf, static_cast<std::size_t>(n));
      total += static_cast<std::size_t>(n);
    }
    std::size_t pos = 0, dropped = 0;
    for (;;) {
      wire::Message m;
      std::size_t used = 0;
      std::uint32_t claimed = 0;
      if (wire::ParseMessage(std::string_view(c->in).substr(pos), m_limits.maxField, &m, &used, &claimed) !=
              wire::Parse::Complete ||
          m.code == wire::kDisconnect) {
        break;
      }
      pos += used;
      if (wire::ExpectsAnswer(m.code)) continue;
      if (QueueFull()) {
        ++dropped;
      } else {
        m_queue.push_back(Pending{id, c->topic, std::move(m)});
      }
    }
    if (dropped > 0) {
      m_log("待ち行列が満杯のため、切断したクライアントのコマンド " + std::to_string(dropped) +
            " 件を捨てました");
    }
  }
  Close(id);
}

// The table is full: the connection idle the longest (nothing of it queued,
// running or waiting for room in the queue) is closed to let a new client
// in.  False: every connection has work.
bool SocketServer::MakeRoom() {
  Conn* oldest = nullptr;
  for (const auto& [id, c] : m_conns) {
    if (c->queued == 0 && !c->stalled && (!oldest || c->lastActive < oldest->lastActive)) oldest = c.get();
  }
  if (!oldest) return false;
  m_log("接続が多すぎるため、最も長く使われていない接続を閉じました（上限 " +
        std::to_string(m_limits.maxConnections) + "）");
  Close(oldest->id);
  return true;
}

// Reads what has arrived, within the budget.  False: the peer has gone.
bool SocketServer::ReadSome(Conn& c) {
  char buf[16384];
  std::size_t total = 0;
  while (total < kReadBudget) {
    const ssize_t n = recv(c.fd, buf, sizeof buf, MSG_DONTWAIT);
    if (n > 0) {
      c.in.append(buf, static_cast<std::size_t>(n));
      total += static_cast<std::size_t>(n);
      c.lastActive = m_clock();
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
    return false;  // end of stream or an error
  }
  return true;
}

// Takes the complete messages from the connection's buffer: the topic at
// once, the rest into the queue (as many as the connection may have).
void SocketServer::TakeMessages(std::uint64_t id) {
  Conn* c = Find(id);
  bool took = false;
  std::size_t pos = 0;  // taken so far; the buffer is cut once, not per message
  while (c && !c->refused && c->queued < m_limits.maxQueuedPerConnection) {
    if (c->open && QueueFull()) {
      // Read again, in turn, once the queue has room.
      if (!c->stalled) {
        c->stalled = true;
        m_stalled.push_back(id);
      }
      break;
    }
    wire::Message m;
    std::size_t used = 0;
    std::uint32_t claimed = 0;
    const wire::Parse p =
        wire::ParseMessage(std::string_view(c->in).substr(pos), m_limits.maxField, &m, &used, &claimed);
    if (p == wire::Parse::Incomplete) break;
    if (p == wire::Parse::TooLarge) {
      Refuse(*c, "長さ " + std::to_string(claimed) + " バイトを名乗るメッセージを拒否しました（上限 " +
                     std::to_string(m_limits.maxField) + " バイト）");
      break;
    }
    if (p == wire::Parse::Unknown) {
      Refuse(*c, "不明なメッセージ（コード " + std::to_string(static_cast<unsigned char>(c->in[pos])) +
                     "）を拒否しました");
      break;
    }
    pos += used;
    took = true;
    if (m.code == wire::kDisconnect) {
      DdeServerCallback(Transaction::Disconnect, c->topic, std::string(), std::string());
      Close(id);
      return;
    }
    if (c->open) {
      ++c->queued;
      m_queue.push_back(Pending{id, c->topic, std::move(m)});
      continue;
    }
    c->in.erase(0, pos);
    pos = 0;
    if (m.code == wire::kConnect &&
        DdeServerCallback(Transaction::Connect, m.name, std::string(), std::string()).result == kTrue) {
      c->open = true;
      c->topic = m.name;
      Send(id, wire::EncodeCode(wire::kConnect));
    } else {
      // Another topic (or no connect at all): refused, as wx's server does.
      c->refused = true;
      c->in.clear();
      Send(id, wire::EncodeCode(wire::kFail));
    }
    c = Find(id);  // a failed send closes it
  }
  if (!c) return;
  if (!c->refused) c->in.erase(0, pos);
  // The time-out runs while a message is unfinished (or the topic awaited).
  const bool waiting =
      !c->refused &&
      (!c->open || (!c->in.empty() && !c->stalled && c->queued < m_limits.maxQueuedPerConnection));
  if (!waiting || (took && c->open)) c->inSince.reset();
  if (waiting && !c->inSince) c->inSince = m_clock();
  Watch(*c);
}

void SocketServer::Refuse(Conn& c, const std::string& why) {
  m_log(why);
  c.refused = true;
  c.in.clear();
  c.in.shrink_to_fit();
  if (c.out.empty()) c.outSince = m_clock();
  c.out += wire::EncodeCode(wire::kFail);
}

void SocketServer::Send(std::uint64_t id, const std::string& bytes) {
  Conn* c = Find(id);
  if (!c) return;
  if (c->out.empty()) c->outSince = m_clock();
  c->out += bytes;
  if (c->out.size() > m_limits.maxUnsent) {
    m_log("答えを読まない接続を閉じました");
    Close(id);
    return;
  }
  Flush(id);
}

void SocketServer::Flush(std::uint64_t id) {
  Conn* c = Find(id);
  if (!c) return;
  while (!c->out.empty()) {
    const ssize_t n = send(c->fd, c->out.data(), c->out.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      c->out.erase(0, static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    Close(id);  // the peer has gone
    return;
  }
  if (c->out.empty()) {
    c->outSince.reset();
    if (c->refused) {
      Close(id);
      return;
    }
  }
  Watch(*c);
}

void SocketServer::Watch(Conn& c) {
  std::uint32_t want = 0;
  if (!c.refused && !c.stalled && c.queued < m_limits.maxQueuedPerConnection) want |= EPOLLIN | EPOLLRDHUP;
  if (!c.out.empty()) want |= EPOLLOUT;
  if (want == c.events) return;
  epoll_event ev{};
  ev.events = want;
  ev.data.u64 = c.id;
  if (epoll_ctl(m_epoll, EPOLL_CTL_MOD, c.fd, &ev) == 0) c.events = want;
}

void SocketServer::Close(std::uint64_t id) {
  const auto it = m_conns.find(id);
  if (it == m_conns.end()) return;
  if (it->second->stalled) m_stalled.erase(std::find(m_stalled.begin(), m_stalled.end(), id));
  epoll_ctl(m_epoll, EPOLL_CTL_DEL, it->second->fd, nullptr);
  close(it->second->fd);
  m_conns.erase(it);
  if (m_acceptPaused && m_listen >= 0) {
    epoll_event ev{};
    ev.events = EPOLLIN;
    ev.data.u64 = kListenId;
    if (epoll_ctl(m_epoll, EPOLL_CTL_ADD, m_listen, &ev) == 0) m_acceptPaused = false;
  }
}

void SocketServer::CloseTimedOut() {
  const TimePoint now = m_clock();
  std::vector<std::pair<std::uint64_t, const char*>> late;
  for (const auto& [id, c] : m_conns) {
    const bool in = c->inSince && now - *c->inSince >= m_limits.timeout;
    const bool out = c->outSince && now - *c->outSince >= m_limits.timeout;
    const bool idle = c->open && !c->refused && !c->stalled && c->queued == 0 && c->in.empty() &&
                      c->out.empty() && now - c->lastActive >= m_limits.idleTimeout;
    if (in || out) {
      late.emplace_back(id, c->open ? "時間内に届かなかったメッセージの接続を閉じました"
                                    : "話題を名乗らない接続を閉じました");
    } else if (idle) {
      late.emplace_back(id, "使われていない接続を閉じました");
    }
  }
  for (const auto& [id, why] : late) {
    m_log(why);
    Close(id);
  }
}

// Room in the queue again: the connections it left unread are read, in
// the order they waited.
void SocketServer::ResumeStalled() {
  while (!m_stalled.empty() && !QueueFull()) {
    const std::uint64_t id = m_stalled.front();
    m_stalled.pop_front();
    Conn* c = Find(id);
    if (!c) continue;
    c->stalled = false;
    TakeMessages(id);
  }
}

void SocketServer::RunQueue() {
  if (m_running) return;
  const auto keep = shared_from_this();
  m_running = true;
  while (!m_queue.empty() && !m_stopped && !(m_hold && m_hold())) {
    // Taken out of the queue before it runs: the queue grows meanwhile.
    const Pending p = std::move(m_queue.front());
    m_queue.pop_front();
    std::string answer;
    if (Find(p.conn) || !wire::ExpectsAnswer(p.message.code)) answer = Run(p);
    // The client may have left while the request ran: look it up again.
    Conn* c = Find(p.conn);
    if (c) {
      --c->queued;
      c->lastActive = m_clock();
      if (!answer.empty()) Send(p.conn, answer);
      TakeMessages(p.conn);
    }
    ResumeStalled();
  }
  m_running = false;
}

// One message through the core; returns the bytes of its answer (none for
// execute and poke).
std::string SocketServer::Run(const Pending& p) {
  const wire::Message& m = p.message;
  switch (m.code) {
    case wire::kExecute:
      DdeServerCallback(Transaction::Execute, p.topic, std::string(), wire::TextOf(m.format, m.data));
      return std::string();
    case wire::kPoke: DdeServerCallback(Transaction::Poke, p.topic, m.name, m.data); return std::string();
    case wire::kRequest: {
      std::string answered;
      if (AnsweredRequest(p.topic, m.name, &answered)) return wire::EncodeReply(answered);
      const Answer a = DdeServerCallback(Transaction::Request, p.topic, m.name, std::string());
      return a.hasData ? wire::EncodeReply(a.data) : wire::EncodeCode(wire::kFail);
    }
    case wire::kAdviseStart:
    case wire::kAdviseStop: {
      const Transaction t = m.code == wire::kAdviseStart ? Transaction::AdvStart : Transaction::AdvStop;
      const bool ok = DdeServerCallback(t, p.topic, m.name, std::string()).result == kTrue;
      return wire::EncodeCode(ok ? m.code : static_cast<std::uint8_t>(wire::kFail));
    }
    default: return wire::EncodeCode(wire::kFail);
  }
}

void SocketServer::Shutdown(std::chrono::milliseconds linger) {
  m_stopped = true;
  if (m_listen >= 0) {
    close(m_listen);
    m_listen = -1;
  }
  // wx's client writes its disconnect after the last answer and crashes
  // when the socket is closed under it: clients still connected get a
  // moment to send theirs (nothing more runs meanwhile).
  const TimePoint until = std::chrono::steady_clock::now() + linger;
  while (!m_conns.empty() && m_epoll >= 0) {
    using std::chrono::duration_cast, std::chrono::milliseconds;
    const auto left = duration_cast<milliseconds>(until - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    PollIo(static_cast<int>(left.count()));
  }
  // Answers already made go out if the socket takes them now.
  std::vector<std::uint64_t> ids;
  for (const auto& [id, c] : m_conns) ids.push_back(id);
  for (const std::uint64_t id : ids) {
    Flush(id);
    Close(id);
  }
  m_queue.clear();
  m_stalled.clear();
  // Only our own socket file: a later server may have replaced it.
  struct stat st {};
  if (!m_path.empty() && lstat(m_path.c_str(), &st) == 0 && st.st_dev == m_dev && st.st_ino == m_ino) {
    unlink(m_path.c_str());
  }
  m_path.clear();
}

}  // namespace qv::ipc
