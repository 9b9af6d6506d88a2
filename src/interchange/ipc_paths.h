#pragma once
// Where the server for other programs listens: a Unix-domain socket named
// after the service in a folder only this user may enter, and the checks
// that keep other users out (folder owner and mode, the peer's user id).

#include <string>

namespace qv::ipc {

struct SocketPlace {
  bool ok = false;
  std::string folder;  // $XDG_RUNTIME_DIR/quenva5, or /tmp/quenva5-<uid>
  std::string socket;  // folder/"QKLV DDE service"
  std::string error;   // why the folder cannot be used
};

// The folder and socket path.  create: make the folder (0700) when
// missing.  A folder that is not a real folder, not ours or open to
// anyone else (mode beyond 0700) is refused, never repaired.
SocketPlace PrepareSocketPlace(bool create);

enum class SocketState { None, Live, Stale };
// Whether a server answers on the socket path (Live), a socket file is
// left over from one that ended (Stale), or there is nothing (None).
SocketState ProbeSocket(const std::string& path);

// Whether a peer may talk to the server: its credentials could be read
// and it runs as our user (root included, only when we are root).
bool PeerAllowed(bool credentialsRead, unsigned peerUid, unsigned ourUid);

// The peer of a connected Unix socket runs as this process's user
// (SO_PEERCRED: the credentials at connect time, which the peer cannot
// change afterwards).
bool PeerIsOurUser(int fd);

}  // namespace qv::ipc
