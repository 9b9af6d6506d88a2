#pragma once
// Reading files that come from outside the program (terrain XML, CAD
// drawings, templates, accelerograms, settings files, the MS-DOS edition's
// files, the model-exchange library's inputs).
//
// A path typed by a user or handed over by another program may name a
// folder, a FIFO, a device such as /dev/zero or a file of any size.  Every
// such reader goes through ReadOutsideFile: it opens without blocking (a
// FIFO with no writer never stalls the caller), takes only regular files,
// and refuses a file larger than the cap before reading it, so nothing is
// allocated from the file's claim and nothing reads forever.  Refusals are
// qv::FileError with a Japanese message that names the file.

#include <cstddef>
#include <filesystem>
#include <string>

#include "lib/base/archive.h"  // qv::FileError

namespace qv {

// Caps for the kinds of outside files; a reader passes the one that fits.
inline constexpr std::size_t kOutsideFileCapSmall = 16u << 20;   // settings, templates, records
inline constexpr std::size_t kOutsideFileCapLarge = 256u << 20;  // drawings, terrain, meshes

// What is wrong with a path as an outside file to read.
enum class OutsideFileProblem {
  None,
  Missing,     // no such file (or a dangling link)
  Folder,      // a directory
  NotRegular,  // a FIFO, socket or device
  Unreadable,  // permission or other OS error on open or read
  TooLarge,    // larger than the cap
};

// The message for a problem, naming the file (Japanese, as every message of
// the program).  `detail` is the OS reason where there is one.
std::string OutsideFileMessage(const std::filesystem::path& path, OutsideFileProblem problem,
                               std::size_t cap = 0, const std::string& detail = {});

// The OS reason for an errno value, in Japanese for the common ones
// ("アクセスが拒否されました" for EACCES, …); rare ones give the number
// and the system's text after a Japanese word.
std::string ErrnoTextJa(int err);

// Checks a path without reading it: opens it without blocking and looks at
// what it is.  For libraries that must open the file themselves.
OutsideFileProblem CheckOutsideFile(const std::filesystem::path& path, std::size_t cap,
                                    std::string* message = nullptr);

// Reads a whole regular file of at most `cap` bytes.  Throws qv::FileError
// with OutsideFileMessage's text for anything else.
std::string ReadOutsideFile(const std::filesystem::path& path, std::size_t cap);

}  // namespace qv
