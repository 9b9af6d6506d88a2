// Where the IPC server puts its socket: the per-user folder and its checks.
#include "interchange/ipc_paths.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "interchange/ipc_core.h"
#include "lib/base/outside_file.h"

namespace qv::ipc {

namespace {

std::string Octal(unsigned mode) {
  char buf[8];
  // The mask drops the file type bits, leaving at most four digits: 040755 gives "0755".
  std::snprintf(buf, sizeof buf, "%04o", mode & 07777);
  return buf;
}

}  // namespace

SocketPlace PrepareSocketPlace(bool create) {
  SocketPlace place;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  // An empty variable counts as unset; otherwise the folder would land in the root directory.
  if (runtime && *runtime) {
    place.folder = std::string(runtime) + "/quenva5";
  } else {
    place.folder = "/tmp/quenva5-" + std::to_string(getuid());
  }
  place.socket = place.folder + "/" + kService;
  struct stat st {};
  // lstat does not follow a symbolic link, so a link to a folder fails the S_ISDIR test below.
  if (lstat(place.folder.c_str(), &st) != 0) {
    if (errno != ENOENT || !create) {
      place.error = "“" + place.folder + "”: " + ErrnoTextJa(errno);
      return place;
    }
    // The second lstat fills st for the new folder, which then passes through the same checks as
    // an existing one.
    if (mkdir(place.folder.c_str(), 0700) != 0 || lstat(place.folder.c_str(), &st) != 0) {
      place.error = "フォルダ “" + place.folder + "” を作れません: " + ErrnoTextJa(errno);
      return place;
    }
  }
  if (!S_ISDIR(st.st_mode)) {
    place.error = "“" + place.folder + "” はフォルダではありません";
  } else if (st.st_uid != getuid()) {
    place.error = "フォルダ “" + place.folder + "” は別のユーザーのものです";
  } else if ((st.st_mode & 077) != 0) {
    // Any group or other bit is enough: 0750 & 077 is 050, so the folder is refused.
    place.error = "フォルダ “" + place.folder + "” は権限 " + Octal(st.st_mode) +
                  " で他のユーザーにも開いています（0700 が必要です）";
  } else if (place.socket.size() >= sizeof(sockaddr_un{}.sun_path)) {
    // A path of exactly the size of sun_path is refused too, since its terminating zero needs a
    // byte.
    place.error = "“" + place.socket + "” はソケットには長すぎるパスです";
  } else {
    place.ok = true;
  }
  return place;
}

SocketState ProbeSocket(const std::string& path) {
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) return SocketState::None;
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  if (path.size() >= sizeof addr.sun_path) return SocketState::Stale;
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return SocketState::Stale;
  // A socket file outlives its server, so only a connection that succeeds proves one is listening.
  // The server sees this probe as a client that leaves without naming a topic.
  const bool live = connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  close(fd);
  return live ? SocketState::Live : SocketState::Stale;
}

bool PeerAllowed(bool credentialsRead, unsigned peerUid, unsigned ourUid) {
  // The flag matters when we are root: a failed read leaves the zeroed uid 0, which would
  // otherwise match.
  return credentialsRead && peerUid == ourUid;
}

bool PeerIsOurUser(int fd) {
  ucred cred{};
  socklen_t len = sizeof cred;
  const bool read = getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && len == sizeof cred;
  return PeerAllowed(read, cred.uid, getuid());
}

}  // namespace qv::ipc
