#include "interchange/ipc/dde_server.h"

#include <unistd.h>

#include <memory>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/evtloopsrc.h>
#include <wx/modalhook.h>
#include <wx/timer.h>

#include "interchange/ipc_core.h"
#include "interchange/ipc_paths.h"
#include "interchange/ipc_server.h"

namespace {

std::shared_ptr<qv::ipc::SocketServer> g_server;
bool g_queuePosted = false;

// The requests run from the application's event queue, not from inside the
// descriptor's callback: a request that asks a question runs a nested
// event loop, in which the server must go on reading (and queueing).
void PostQueue() {
  if (!g_server || !g_server->HasWork() || g_queuePosted || !wxTheApp) return;
  g_queuePosted = true;
  wxTheApp->CallAfter([] {
    g_queuePosted = false;
    if (const std::shared_ptr<qv::ipc::SocketServer> s = g_server) s->RunQueue();
  });
}

void Pump() {
  if (const std::shared_ptr<qv::ipc::SocketServer> server = g_server) server->PollIo(0);
  PostQueue();
}

// No request starts while a modal dialog or question box is open: a load
// would replace the site under a dialog that edits it, and a request's own
// question must not have another request run inside it.  The queue runs
// again when the last one closes.
class ModalDialogs : public wxModalDialogHook {
 public:
  int open = 0;

 protected:
  int Enter(wxDialog*) override {
    ++open;
    return wxID_NONE;
  }
  void Exit(wxDialog*) override {
    if (open > 0 && --open == 0) PostQueue();
  }
};
ModalDialogs g_modal;

// Wakes on the server's descriptor; the timer checks the time-outs when
// nothing else happens.
class ServerWatch : public wxEventLoopSourceHandler, public wxTimer {
 public:
  void OnReadWaiting() override { Pump(); }
  void OnWriteWaiting() override { Pump(); }
  void OnExceptionWaiting() override { Pump(); }
  void Notify() override { Pump(); }
};

std::unique_ptr<ServerWatch> g_watch;
std::unique_ptr<wxEventLoopSource> g_source;

}  // namespace

std::uint32_t DdeServerInit(std::string* error) {
  auto fail = [&](const std::string& why) -> std::uint32_t {
    if (error) *error = why;
    return 0;
  };
  if (g_server) return fail("サーバーはすでに動いています");
  const qv::ipc::SocketPlace place = qv::ipc::PrepareSocketPlace(true);
  if (!place.ok) return fail(place.error);
  switch (qv::ipc::ProbeSocket(place.socket)) {
    case qv::ipc::SocketState::Live:
      return fail("ほかに起動しているプログラムがサーバーを動かしています（" + place.socket + "）");
    case qv::ipc::SocketState::Stale:
      // Left by a server that ended without removing it (killed, crashed).
      unlink(place.socket.c_str());
      break;
    case qv::ipc::SocketState::None: break;
  }
  qv::ipc::ResetAdviseBuffer();
  std::shared_ptr<qv::ipc::SocketServer> server = qv::ipc::SocketServer::Create();
  server->SetHold([] { return g_modal.open > 0; });
  std::string why;
  if (!server->Listen(place.socket, &why)) return fail(why);
  auto watch = std::make_unique<ServerWatch>();
  std::unique_ptr<wxEventLoopSource> source(wxEventLoopBase::AddSourceForFD(
      server->WaitFd(), watch.get(), wxEVENT_SOURCE_INPUT | wxEVENT_SOURCE_EXCEPTION));
  if (!source) return fail("“" + place.socket + "” をイベントループで見張れません");
  watch->Start(1000);
  g_modal.open = 0;
  g_modal.Register();
  g_server = std::move(server);
  g_watch = std::move(watch);
  g_source = std::move(source);
  return 1;
}

void DdeServerUninit(std::uint32_t inst) {
  if (inst == 0 || !g_server) return;
  g_source.reset();
  g_modal.Unregister();
  if (g_watch) g_watch->Stop();
  g_watch.reset();
  // A request still running (inside a question) keeps the server alive
  // until it returns; the socket goes now.
  g_server->Shutdown(std::chrono::milliseconds(1000));
  g_server.reset();
}
