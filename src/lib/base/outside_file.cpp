/*
 * Opens a path once, judges the open descriptor, and then either reports what is wrong or reads
 * the contents. OpenChecked is the common gate: CheckOutsideFile just closes the descriptor it
 * gets back, while ReadOutsideFile reads it to the end. A problem kind, with an errno value when a
 * system call failed, becomes the message text through ErrnoTextJa and OutsideFileMessage. The cap
 * is applied twice, to the size reported at opening and to the bytes that actually arrive.
 */
#include "lib/base/outside_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace qv {

namespace {

// Opens for reading without blocking on a FIFO; fills `st`.  Returns the
// descriptor (or -1) and the problem.
int OpenChecked(const std::filesystem::path& path, std::size_t cap, struct stat& st,
                OutsideFileProblem& problem, int& err) {
  problem = OutsideFileProblem::None;
  err = 0;
  // O_NOCTTY keeps a terminal device named by the path from becoming the controlling terminal, and
  // O_CLOEXEC keeps the descriptor out of programs started by exec.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    err = errno;
    if (err == ENOENT || err == ENOTDIR) {
      problem = OutsideFileProblem::Missing;
    } else if (err == EISDIR) {
      problem = OutsideFileProblem::Folder;
    } else if (err == ENXIO) {
      problem = OutsideFileProblem::NotRegular;  // a socket, or a FIFO opened oddly
    } else {
      problem = OutsideFileProblem::Unreadable;
    }
    return -1;
  }
  // Asking the descriptor rather than the path means type and size belong to the very file that
  // was opened, even if the path is replaced meanwhile.
  if (::fstat(fd, &st) != 0) {
    err = errno;
    ::close(fd);
    problem = OutsideFileProblem::Unreadable;
    return -1;
  }
  // err stays 0 for these three refusals, so their messages carry no OS reason. A file of exactly
  // cap bytes passes.
  if (S_ISDIR(st.st_mode)) {
    problem = OutsideFileProblem::Folder;
  } else if (!S_ISREG(st.st_mode)) {
    problem = OutsideFileProblem::NotRegular;
  } else if (static_cast<unsigned long long>(st.st_size) > cap) {
    problem = OutsideFileProblem::TooLarge;
  }
  if (problem != OutsideFileProblem::None) {
    ::close(fd);
    return -1;
  }
  // A regular file never blocks; reading it in blocking mode is simpler.
  int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

std::string SizeText(std::size_t bytes) {
  // Only whole multiples of 1 MB are shortened: 16777216 gives "16 MB", while 1500000 is written
  // out in bytes.
  if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MB";
  return std::to_string(bytes) + " バイト";
}

}  // namespace

std::string ErrnoTextJa(int err) {
  switch (err) {
    case 0: return "原因不明のエラー";
    case EACCES:
    case EPERM: return "アクセスが拒否されました";
    case ENOENT: return "ファイルまたはフォルダーがありません";
    case EISDIR: return "フォルダーです";
    case ENOTDIR: return "パスの途中がフォルダーではありません";
    case EROFS: return "読み取り専用のファイルシステムです";
    case ENOSPC: return "ディスクの空き容量が足りません";
    case EDQUOT: return "ディスク使用量の上限を超えました";
    case EEXIST: return "同じ名前のファイルがすでにあります";
    case ENAMETOOLONG: return "ファイル名が長すぎます";
    case ELOOP: return "シンボリックリンクが循環しています";
    case EMFILE:
    case ENFILE: return "開いているファイルが多すぎます";
    case EIO: return "入出力エラーが発生しました";
    case EBUSY: return "ファイルが使用中です";
    case EXDEV: return "別のファイルシステムへは移動できません";
    case ETXTBSY: return "ファイルが使用中です";
    case EFBIG: return "ファイルが大きすぎます";
    case EINVAL: return "ファイル名またはその扱いが正しくありません";
    case ENOMEM: return "メモリーが足りません";
    case ENXIO:
    case ENODEV: return "装置がありません";
    case EAGAIN: return "一時的に使用できません";
    case EBADF: return "ファイルが開かれていません";
    case EMLINK: return "リンクが多すぎます";
    case ENOTEMPTY: return "フォルダーが空ではありません";
    case ESTALE: return "ネットワーク上のファイルが無効になりました";
    case EOPNOTSUPP: return "このファイルシステムでは使用できない操作です";
    default: break;
  }
  // Rare ones: the number and the system's own text, under a Japanese word.
  return "システムエラー " + std::to_string(err) + "（" + std::generic_category().message(err) + "）";
}

std::string OutsideFileMessage(const std::filesystem::path& path, OutsideFileProblem problem, std::size_t cap,
                               const std::string& detail) {
  const std::string name = "“" + path.string() + "”";
  switch (problem) {
    case OutsideFileProblem::None: return {};
    case OutsideFileProblem::Missing: return "ファイル" + name + "が見つかりません。";
    case OutsideFileProblem::Folder: return name + "はフォルダーです。ファイルを指定してください。";
    case OutsideFileProblem::NotRegular:
      return name + "は通常のファイルではありません（デバイス、パイプなど）。読み込めません。";
    case OutsideFileProblem::Unreadable:
      // Only this problem shows detail; without one the sentence closes directly, with no empty
      // brackets.
      return "ファイル" + name + "を読み込めません" +
             (detail.empty() ? std::string("。") : "（" + detail + "）。");
    case OutsideFileProblem::TooLarge:
      return "ファイル" + name + "は大きすぎます（上限 " + SizeText(cap) + "）。読み込めません。";
  }
  return {};
}

OutsideFileProblem CheckOutsideFile(const std::filesystem::path& path, std::size_t cap,
                                    std::string* message) {
  struct stat st {};
  OutsideFileProblem problem;
  int err;
  int fd = OpenChecked(path, cap, st, problem, err);
  if (fd >= 0) ::close(fd);
  // Written on success too: None gives an empty string, which clears an earlier message.
  if (message) *message = OutsideFileMessage(path, problem, cap, err ? ErrnoTextJa(err) : "");
  return problem;
}

std::string ReadOutsideFile(const std::filesystem::path& path, std::size_t cap) {
  struct stat st {};
  OutsideFileProblem problem;
  int err;
  int fd = OpenChecked(path, cap, st, problem, err);
  if (fd < 0) {
    throw FileError(OutsideFileMessage(path, problem, cap, err ? ErrnoTextJa(err) : ""));
  }
  std::string out;
  // The reservation cannot exceed cap, since OpenChecked has already refused a larger st_size.
  out.reserve(static_cast<std::size_t>(st.st_size));
  char chunk[65536];
  for (;;) {
    // The loop runs until read returns 0 instead of counting to st_size, so a file that shrinks or
    // grows after opening still ends correctly.
    ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      // Saved before close, which may overwrite errno.
      int e = errno;
      ::close(fd);
      throw FileError(OutsideFileMessage(path, OutsideFileProblem::Unreadable, cap, ErrnoTextJa(e)));
    }
    if (n == 0) break;
    out.append(chunk, static_cast<std::size_t>(n));
    // A file that grows while it is read is still held to the cap.
    if (out.size() > cap) {
      ::close(fd);
      throw FileError(OutsideFileMessage(path, OutsideFileProblem::TooLarge, cap));
    }
  }
  ::close(fd);
  return out;
}

}  // namespace qv
