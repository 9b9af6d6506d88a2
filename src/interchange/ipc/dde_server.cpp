#include "interchange/ipc/dde_server.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

#include <wx/ipc.h>
#include <wx/socket.h>

#include "interchange/ipc_core.h"
#include "interchange/ipc_paths.h"

namespace {

using qv::ipc::Transaction;

std::string Utf8(const wxString& s) { return s.utf8_string(); }

class ServerConnection : public wxConnection {
 public:
  bool OnExec(const wxString& topic, const wxString& data) override {
    if (!Trusted()) return false;
    return Call(Transaction::Execute, topic, wxString(), Utf8(data)).result == qv::ipc::kFack;
  }
  const void* OnRequest(const wxString& topic, const wxString& item, size_t* size,
                        wxIPCFormat format) override {
    if (!Trusted()) return nullptr;
    std::string answered;
    if (qv::ipc::AnsweredRequest(Utf8(topic), Utf8(item), &answered)) {
      m_reply = answered;
    } else {
      const qv::ipc::Answer a = Call(Transaction::Request, topic, item, std::string());
      if (!a.hasData) return nullptr;
      m_reply = a.data;
    }
    if (size) *size = m_reply.size() + 1;  // the text with its NUL
    (void)format;
    return m_reply.c_str();
  }
  bool OnPoke(const wxString& topic, const wxString& item, const void* data, size_t size,
              wxIPCFormat) override {
    if (!Trusted()) return false;
    const std::string bytes(static_cast<const char*>(data), data ? size : 0);
    return Call(Transaction::Poke, topic, item, bytes).result == qv::ipc::kFack;
  }
  bool OnStartAdvise(const wxString& topic, const wxString& item) override {
    return Trusted() && Call(Transaction::AdvStart, topic, item, std::string()).result == qv::ipc::kTrue;
  }
  bool OnStopAdvise(const wxString& topic, const wxString& item) override {
    return Trusted() && Call(Transaction::AdvStop, topic, item, std::string()).result == qv::ipc::kTrue;
  }
  bool OnDisconnect() override {
    qv::ipc::DdeServerCallback(Transaction::Disconnect, std::string(), std::string(), std::string());
    delete this;
    return true;
  }

 private:
  static qv::ipc::Answer Call(Transaction t, const wxString& topic, const wxString& item, const std::string& data) {
    return qv::ipc::DdeServerCallback(t, Utf8(topic), Utf8(item), data);
  }
  // The folder keeps other users out; the peer's user id is checked as
  // well, at every transaction.
  bool Trusted() {
    if (m_sock && qv::ipc::PeerIsOurUser(static_cast<int>(m_sock->GetSocket()))) return true;
    std::fputs("quenva5: a connection from another user was refused\n", stderr);
    return false;
  }
  std::string m_reply;
};

class Server : public wxServer {
 public:
  wxConnectionBase* OnAcceptConnection(const wxString& topic) override {
    const qv::ipc::Answer a =
        qv::ipc::DdeServerCallback(Transaction::Connect, Utf8(topic), std::string(), std::string());
    return a.result == qv::ipc::kTrue ? new ServerConnection : nullptr;
  }
};

std::unique_ptr<Server> g_server;
std::string g_socket;

}  // namespace

std::uint32_t DdeServerInit(std::string* error) {
  auto fail = [&](const std::string& why) -> std::uint32_t {
    if (error) *error = why;
    return 0;
  };
  if (g_server) return fail("the server is already running");
  const qv::ipc::SocketPlace place = qv::ipc::PrepareSocketPlace(true);
  if (!place.ok) return fail(place.error);
  switch (qv::ipc::ProbeSocket(place.socket)) {
    case qv::ipc::SocketState::Live:
      return fail(place.socket + ": another instance's server is running");
    case qv::ipc::SocketState::Stale:
      unlink(place.socket.c_str());
      break;
    case qv::ipc::SocketState::None:
      break;
  }
  qv::ipc::ResetAdviseBuffer();
  auto server = std::make_unique<Server>();
  if (!server->Create(wxString::FromUTF8(place.socket))) return fail(place.socket + ": cannot listen");
  chmod(place.socket.c_str(), 0600);
  g_server = std::move(server);
  g_socket = place.socket;
  return 1;
}

void DdeServerUninit(std::uint32_t inst) {
  if (inst == 0 || !g_server) return;
  g_server.reset();
  // wx removes its socket file; make sure none is left for the next start.
  if (qv::ipc::ProbeSocket(g_socket) == qv::ipc::SocketState::Stale) unlink(g_socket.c_str());
  g_socket.clear();
}
