#include "lib/base/safe_save.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "lib/base/outside_file.h"  // ErrnoTextJa

namespace qv {

namespace fs = std::filesystem;

namespace {

std::string Quoted(const fs::path& p) { return "“" + p.string() + "”"; }

// The mode the kernel gives a new file of mode 0666 (read once: umask can
// only be read by setting it).
mode_t NewFileMode() {
  static const mode_t mode = [] {
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
  }();
  return mode;
}

fs::path FolderOf(const fs::path& target) {
  fs::path dir = target.parent_path();
  return dir.empty() ? fs::path(".") : dir;
}

}  // namespace

SaveError::SaveError(fs::path file, SaveProblem problem, std::string reason)
    : FileError(Quoted(file) + "に保存できませんでした（" + reason + "）。"),
      file_(std::move(file)),
      problem_(problem),
      reason_(std::move(reason)) {}

fs::path SaveTargetOf(const fs::path& path) {
  fs::path p = path;
  // The kernel's own limit on links followed in one lookup.
  for (int hop = 0; hop < 40; ++hop) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
    std::error_code ec;
    const fs::path link = fs::read_symlink(p, ec);
    if (ec) return p;
    p = link.is_absolute() ? link : p.parent_path() / link;
  }
  throw SaveError(path, SaveProblem::LinkLoop, ErrnoTextJa(ELOOP));
}

bool IsReadOnlyFile(const fs::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  // The mode counts even for the superuser, whom access() always lets write.
  if ((st.st_mode & 0222) == 0) return true;
  return ::access(path.c_str(), W_OK) != 0 && errno != EROFS;
}

bool SaveFolderWritable(const fs::path& path) {
  try {
    return ::access(FolderOf(SaveTargetOf(path)).c_str(), W_OK | X_OK) == 0;
  } catch (const SaveError&) {
    return false;
  }
}

bool FileHolds(const fs::path& path, std::string_view bytes) {
  try {
    return ReadOutsideFile(path, bytes.size()) == bytes;
  } catch (const FileError&) {
    return false;  // missing, larger, unreadable: not the same
  }
}

bool FileHolds(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  return FileHolds(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string ReadOnlyReplaceQuestion(const fs::path& path) {
  return "'" + path.string() +
         "'は読み取り専用のファイルです。\n上書きすると内容が置き換わります（読み取り専用の設定は"
         "そのまま残ります）。\n上書きしますか？";
}

SafeSave::SafeSave(const fs::path& path, ReadOnlyFile readOnly) : path_(path), target_(SaveTargetOf(path)) {
  struct stat st {};
  if (::stat(target_.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) throw SaveError(path_, SaveProblem::Folder, "同じ名前のフォルダーがあります");
    if (!S_ISREG(st.st_mode)) {
      throw SaveError(path_, SaveProblem::NotRegular, "通常のファイルではありません（デバイス、パイプなど）");
    }
    if (readOnly == ReadOnlyFile::Refuse && IsReadOnlyFile(target_)) {
      throw SaveError(path_, SaveProblem::ReadOnly, "読み取り専用のファイルです");
    }
    haveOld_ = true;
    oldMode_ = st.st_mode & 07777;
    oldUid_ = st.st_uid;
    oldGid_ = st.st_gid;
  } else if (errno != ENOENT) {
    throw SaveError(path_, SaveProblem::Io, ErrnoTextJa(errno));
  }
  const fs::path dir = FolderOf(target_);
  static std::atomic<unsigned> counter{0};
  int err = 0;
  for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
    temp_ = dir / ("." + target_.filename().string() + "." + std::to_string(::getpid()) + "." +
                   std::to_string(counter++) + ".tmp");
    fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    err = errno;
    if (fd_ < 0 && err != EEXIST) break;
  }
  if (fd_ < 0) {
    temp_.clear();
    const std::string where = "保存先のフォルダー" + Quoted(dir);
    if (err == ENOENT) throw SaveError(path_, SaveProblem::Io, where + "がありません");
    if (err == EACCES || err == EPERM || err == EROFS) {
      throw SaveError(path_, SaveProblem::Io, where + "に書き込めません: " + ErrnoTextJa(err));
    }
    throw SaveError(path_, SaveProblem::Io, "一時ファイルを作成できません: " + ErrnoTextJa(err));
  }
}

SafeSave::~SafeSave() {
  if (!done_) {
    CloseTemp();
    RemoveTemp();
  }
}

void SafeSave::CloseTemp() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void SafeSave::RemoveTemp() {
  if (!temp_.empty()) ::unlink(temp_.c_str());
}

void SafeSave::Fail(int err, const std::string& reason) {
  CloseTemp();
  RemoveTemp();
  done_ = true;
  throw SaveError(path_, SaveProblem::Io, reason.empty() ? ErrnoTextJa(err) : reason);
}

void SafeSave::Write(const void* data, std::size_t n) {
  if (fd_ < 0) Fail(EBADF);
  const char* p = static_cast<const char*>(data);
  while (n > 0) {
    const ssize_t w = ::write(fd_, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      Fail(errno);
    }
    p += w;
    n -= static_cast<std::size_t>(w);
  }
}

void SafeSave::Commit() {
  if (done_) return;
  if (fd_ >= 0) {
    // A library may have put a new file of its own at TempPath(): the
    // descriptor then holds the replaced one.
    struct stat mine {
    }, there{};
    if (::fstat(fd_, &mine) != 0 || ::lstat(temp_.c_str(), &there) != 0 || mine.st_ino != there.st_ino ||
        mine.st_dev != there.st_dev) {
      CloseTemp();
    }
  }
  if (fd_ < 0) {
    // A library wrote the file at TempPath() (perhaps as a new file).
    fd_ = ::open(temp_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd_ < 0) Fail(errno);
    struct stat st {};
    if (::fstat(fd_, &st) != 0) Fail(errno);
    if (!S_ISREG(st.st_mode)) Fail(0, "一時ファイルが通常のファイルではありません");
  }
  if (haveOld_) {
    // Owner first: a change of owner clears the set-id bits chmod restores.
    if (::fchown(fd_, oldUid_, oldGid_) != 0) {
      // Only the superuser may give a file away; the new file is the user's.
    }
    if (::fchmod(fd_, oldMode_) != 0) Fail(errno);
  } else if (::fchmod(fd_, NewFileMode()) != 0) {
    Fail(errno);
  }
  if (::fsync(fd_) != 0) Fail(errno);
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) Fail(errno);
  if (::rename(temp_.c_str(), target_.c_str()) != 0) Fail(errno);
  done_ = true;
  // Make the rename itself durable (best effort: not every file system
  // supports syncing a folder).
  const int dfd = ::open(FolderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
}

void SafeSaveFile(const fs::path& path, std::string_view bytes, ReadOnlyFile readOnly) {
  SafeSave save(path, readOnly);
  save.Write(bytes);
  save.Commit();
}

}  // namespace qv
