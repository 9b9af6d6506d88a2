#pragma once
// Saving a file so that nothing is lost: the one road every writer of the
// program takes (data files, CAD drawings, the MS-DOS edition's files,
// terrain XML, settings files, spreadsheets, documents).
//
// - A symbolic link is written through: the chain is followed to its final
//   target, and that file is replaced, so the link stays a link and the
//   linked file holds the new content.
// - The new content goes to a temporary file beside the target, is flushed
//   to disk and renamed over the target: a failed save leaves the previous
//   file as it was and no half-written file anywhere.
// - The replaced file's mode (and, where the system allows, its owner) is
//   kept; a new file gets the usual mode (0666 less the umask).
// - A read-only file is replaced only when the caller says so, after asking
//   the user (lib/shell/save_question.h); otherwise the save is refused.
//   The new file stays read-only, as the old one was.
// - A folder, a device or a pipe where the file should be is refused.
//
// Failures are qv::SaveError: its text names the file and gives the reason
// in Japanese.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "lib/base/archive.h"  // qv::FileError

namespace qv {

// What a save does with a read-only file in its place.
enum class ReadOnlyFile {
  Refuse,   // the save fails (the caller did not ask)
  Replace,  // the user agreed: replace it, keeping it read-only
};

// Why a save failed.
enum class SaveProblem {
  ReadOnly,    // a read-only file, and the caller did not agree to replace it
  Folder,      // a folder where the file should be
  NotRegular,  // a device, pipe or socket where the file should be
  LinkLoop,    // the symbolic links do not end in a file
  Io,          // the system refused creating, writing or renaming
};

class SaveError : public FileError {
 public:
  SaveError(std::filesystem::path file, SaveProblem problem, std::string reason);
  const std::filesystem::path& File() const { return file_; }
  SaveProblem Problem() const { return problem_; }
  // The reason alone, in Japanese ("アクセスが拒否されました", …), for
  // callers that name the file in a message of their own.
  const std::string& Reason() const { return reason_; }

 private:
  std::filesystem::path file_;
  SaveProblem problem_;
  std::string reason_;
};

// The file a save to `path` replaces: the final target of a chain of
// symbolic links (relative links taken from the link's folder), else the
// path itself.  Throws SaveError (LinkLoop) for a chain that never ends.
std::filesystem::path SaveTargetOf(const std::filesystem::path& path);

// True when a regular file (through links) stands at `path` that its mode or
// its permissions make read-only for this user.  A read-only file system
// is not a read-only file: the save fails there with its own reason.
bool IsReadOnlyFile(const std::filesystem::path& path);

// True when the folder the save to `path` writes in (the link target's)
// lets this user create files: only then can a read-only file be replaced.
bool SaveFolderWritable(const std::filesystem::path& path);

// The question put before replacing a read-only file (OK/Cancel).
std::string ReadOnlyReplaceQuestion(const std::filesystem::path& path);

// True when a regular file at `path` (through links) holds exactly these
// bytes: saving them would change nothing (settings written at exit skip
// the write, and with it any question).
bool FileHolds(const std::filesystem::path& path, std::string_view bytes);
bool FileHolds(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

// One save in progress.  The constructor checks the target and creates the
// temporary file; Write appends to it, or a library writes the whole file
// at TempPath() (it may recreate it); Commit puts it in the target's
// place.  Destroyed without Commit, it removes the temporary file.
class SafeSave {
 public:
  explicit SafeSave(const std::filesystem::path& path, ReadOnlyFile readOnly = ReadOnlyFile::Refuse);
  ~SafeSave();
  SafeSave(const SafeSave&) = delete;
  SafeSave& operator=(const SafeSave&) = delete;

  const std::filesystem::path& Path() const { return path_; }      // as the caller named it
  const std::filesystem::path& Target() const { return target_; }  // the file replaced
  const std::filesystem::path& TempPath() const { return temp_; }

  void Write(const void* data, std::size_t n);
  void Write(std::string_view bytes) { Write(bytes.data(), bytes.size()); }
  void Commit();

  // A failure of this save, for a library's own error (the reason in
  // Japanese; errno 0 when the library gave none).
  [[noreturn]] void Fail(int err, const std::string& reason = {});

 private:
  void CloseTemp();
  void RemoveTemp();

  std::filesystem::path path_;
  std::filesystem::path target_;
  std::filesystem::path temp_;
  int fd_ = -1;
  bool haveOld_ = false;
  unsigned oldMode_ = 0;
  unsigned oldUid_ = 0;
  unsigned oldGid_ = 0;
  bool done_ = false;
};

// Saves the bytes in one go.  Throws SaveError.
void SafeSaveFile(const std::filesystem::path& path, std::string_view bytes,
                  ReadOnlyFile readOnly = ReadOnlyFile::Refuse);

}  // namespace qv
