#pragma once
// The socket side of the server for other programs, free of any toolkit:
// a listening Unix-domain socket and its connections, read and written
// without blocking, each message handed to the core (ipc_core.h) as one
// transaction.  The toolkit's event loop only watches WaitFd() and calls
// PollIo(); the requests run from RunQueue(), outside the fd callback.
//
// What a client cannot do to the program or to the other clients:
// - talk to it as another user: the peer's user id is checked when the
//   connection is accepted, before anything is read from it;
// - make it allocate or wait on a length it claims: a string or data block
//   above the limit is answered with a failure and the connection closed;
// - stall it with a message cut short or a connection that never says its
//   topic: reads never block, every connection has its own buffer, and a
//   message not complete within the time-out closes its connection;
// - pile up work: each connection has a few messages in the queue at most
//   and the queue as a whole is bounded (further bytes wait in the socket),
//   as are the number of connections and the unsent answers;
// - shut the others out by holding connections: a connection with nothing
//   to do is closed after the idle time, and when the table is full a new
//   client takes the place of the connection idle the longest.
//
// Requests run one at a time, in the order they arrived, from the queue
// (and none while the program holds it, see SetHold).
// A request may open a question and so run a nested event loop; meanwhile
// the server keeps reading and queues what arrives, and nothing it runs
// refers to a connection by anything but its number.  A client that leaves
// cancels its answer: the request in progress runs to its end (so the
// user's answer to the question is honoured) and its answer is dropped;
// its queued requests, advise calls included, are dropped unrun, since
// nobody waits for them.  Its one-way executes and pokes, complete before
// it left, still run (also those still unread in its socket): a client may
// send one and hang up.  Only when the whole queue is full are they
// dropped, with a line in the log.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "interchange/ipc_wire.h"

namespace qv::ipc {

struct ServerLimits {
  std::size_t maxField = 64 * 1024;          // a string or data block of a message
  std::size_t maxConnections = 256;          // beyond: the longest idle one makes room
  std::size_t maxQueuedPerConnection = 8;    // beyond: its socket is not read
  std::size_t maxQueued = 32;                // all connections: beyond, no socket is read
  std::size_t maxUnsent = 1 << 20;           // answers a client does not read
  std::chrono::milliseconds timeout{10000};  // a message started, an answer unsent
  // An open connection with nothing started, queued or unsent.
  std::chrono::milliseconds idleTimeout{5 * 60 * 1000};
};

class SocketServer : public std::enable_shared_from_this<SocketServer> {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  using Log = std::function<void(const std::string&)>;

  // clock: the time for time-outs (tests pass their own); log: one line per
  // refusal (default: standard error).
  static std::shared_ptr<SocketServer> Create(ServerLimits limits = {}, Clock clock = {}, Log log = {});
  ~SocketServer();
  SocketServer(const SocketServer&) = delete;
  SocketServer& operator=(const SocketServer&) = delete;

  // Listens on path (which must not exist), mode 0600.
  bool Listen(const std::string& path, std::string* error);
  // Readable whenever something waits for PollIo.
  int WaitFd() const { return m_epoll; }

  // Accepts, reads and writes what is ready (waiting up to timeoutMs for
  // something), queues the complete messages and closes connections past
  // their time-out.  Never runs a request; safe inside one.
  void PollIo(int timeoutMs);
  // Whether requests wait in the queue and may run now.
  bool HasWork() const { return !m_queue.empty() && !m_running && !(m_hold && m_hold()); }
  // Runs the queue to its end, one request at a time; returns at once when
  // called from inside a request, and stops while hold says so.
  void RunQueue();
  // While hold() is true no request starts (the program has a dialog open
  // whose data a request could replace); the caller runs the queue again
  // when it turns false.
  void SetHold(std::function<bool()> hold) { m_hold = std::move(hold); }
  // PollIo, then RunQueue.
  void Poll(int timeoutMs);

  // Closes the socket (its file removed) and every connection, after
  // waiting up to linger for connected clients to hang up themselves.
  void Shutdown(std::chrono::milliseconds linger = std::chrono::milliseconds(0));
  std::size_t ConnectionCount() const { return m_conns.size(); }

 private:
  struct Conn;
  struct Pending {
    std::uint64_t conn;
    std::string topic;
    wire::Message message;
  };

  SocketServer(ServerLimits limits, Clock clock, Log log);
  Conn* Find(std::uint64_t id);
  void AcceptAll();
  void OnEvents(std::uint64_t id, std::uint32_t events);
  bool ReadSome(Conn& c);
  void TakeMessages(std::uint64_t id);
  void Refuse(Conn& c, const std::string& why);
  void Send(std::uint64_t id, const std::string& bytes);
  void Flush(std::uint64_t id);
  void Watch(Conn& c);
  void Close(std::uint64_t id);
  void Depart(std::uint64_t id);
  bool MakeRoom();
  bool QueueFull() const { return m_queue.size() >= m_limits.maxQueued; }
  void ResumeStalled();
  void CloseTimedOut();
  std::string Run(const Pending& p);

  ServerLimits m_limits;
  Clock m_clock;
  Log m_log;
  int m_epoll = -1;
  int m_listen = -1;
  bool m_acceptPaused = false;
  std::string m_path;
  std::uint64_t m_dev = 0, m_ino = 0;  // our socket file, to remove only ours
  std::uint64_t m_nextId = 1;          // 0 is the listening socket
  std::unordered_map<std::uint64_t, std::unique_ptr<Conn>> m_conns;
  std::deque<Pending> m_queue;
  std::deque<std::uint64_t> m_stalled;  // connections left unread by a full queue, in order
  std::function<bool()> m_hold;
  bool m_running = false;
  bool m_stopped = false;
};

}  // namespace qv::ipc
