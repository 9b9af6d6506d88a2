// quenva5-ipc: talks to a running program's server from a script.
//
//   quenva5-ipc [TOPIC] VERB [ARG]... [VERB [ARG]...]...
//
// TOPIC defaults to "QKLV DDE topic".  Verbs, run in order on one
// connection:
//   execute TEXT        run a command ("DDE_FILEOPEN_XML,<path>", ...)
//   request [ITEM]      ask for the safety factor; prints the answer
//   poke DATA [ITEM]    send data to the item
//   advstart [ITEM]     start an advise loop
//   advstop [ITEM]      stop it
// ITEM defaults to "DDE_ADVICEITEM_FS".  Each verb prints its answer or
// "accepted" / "refused".  Exit status: 0 every verb accepted, 1 one was
// refused (or the topic was), 2 no server runs, 64 bad usage.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <wx/init.h>
#include <wx/ipc.h>

#include "interchange/ipc_core.h"
#include "interchange/ipc_paths.h"
#include "lib/base/ui/wx_string.h"

namespace {

bool IsVerb(const std::string& s) {
  return s == "execute" || s == "request" || s == "poke" || s == "advstart" || s == "advstop";
}

int Usage() {
  std::fputs(
      "usage: quenva5-ipc [TOPIC] {execute TEXT | request [ITEM] | poke DATA [ITEM] |"
      " advstart [ITEM] | advstop [ITEM]}...\n",
      stderr);
  return 64;
}

using qv::ToWx;

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::size_t i = 0;
  std::string topic = qv::ipc::kTopic;
  if (!args.empty() && !IsVerb(args[0])) topic = args[i++];
  if (i >= args.size()) return Usage();

  const qv::ipc::SocketPlace place = qv::ipc::PrepareSocketPlace(false);
  if (!place.ok || qv::ipc::ProbeSocket(place.socket) != qv::ipc::SocketState::Live) {
    std::fprintf(stderr, "quenva5-ipc: サーバーが動いていません（%s）\n",
                 place.ok ? place.socket.c_str() : place.error.c_str());
    return 2;
  }
  wxInitializer init;
  if (!init.IsOk()) {
    std::fputs("quenva5-ipc: wx を初期化できません\n", stderr);
    return 2;
  }
  wxClient client;
  wxConnectionBase* conn = client.MakeConnection("localhost", ToWx(place.socket), ToWx(topic));
  if (!conn) {
    std::fprintf(stderr, "quenva5-ipc: 話題 “%s” は受け付けられませんでした\n", topic.c_str());
    return 1;
  }
  int status = 0;
  // Execute and poke go as requests that bring their answer back.
  auto answered = [&](const std::string& item) {
    size_t size = 0;
    const void* data = conn->Request(ToWx(qv::ipc::kAnsweredPrefix + item), &size, wxIPC_TEXT);
    return data && std::string(static_cast<const char*>(data),
                               strnlen(static_cast<const char*>(data), size)) == qv::ipc::kAccepted;
  };
  auto say = [&](bool ok) {
    std::puts(ok ? "accepted" : "refused");
    if (!ok) status = 1;
  };
  auto item = [&](std::size_t& k) {
    return k < args.size() && !IsVerb(args[k]) ? args[k++] : std::string(qv::ipc::kItem);
  };
  while (i < args.size()) {
    const std::string verb = args[i++];
    if (verb == "execute") {
      if (i >= args.size()) return Usage();
      say(answered("execute\t" + args[i++]));
    } else if (verb == "request") {
      size_t size = 0;
      const void* data = conn->Request(ToWx(item(i)), &size, wxIPC_TEXT);
      if (data) {
        std::printf("%s\n",
                    std::string(static_cast<const char*>(data), strnlen(static_cast<const char*>(data), size))
                        .c_str());
      } else {
        say(false);
      }
    } else if (verb == "poke") {
      if (i >= args.size()) return Usage();
      const std::string data = args[i++];
      say(answered("poke\t" + item(i) + "\t" + data));
    } else if (verb == "advstart") {
      say(conn->StartAdvise(ToWx(item(i))));
    } else if (verb == "advstop") {
      say(conn->StopAdvise(ToWx(item(i))));
    } else {
      return Usage();
    }
    std::fflush(stdout);
  }
  conn->Disconnect();
  delete conn;
  return status;
}
