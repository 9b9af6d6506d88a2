#pragma once
// Where the program's help is: the HTML pages installed beside the program
// (folder "help"), or the manual "manual.pdf" beside it.

#include <filesystem>
#include <string>

namespace qv {

inline constexpr char kHelpFolder[] = "help";
inline constexpr char kHelpIndex[] = "index.html";
inline constexpr char kManualFile[] = "manual.pdf";

struct HelpTarget {
  enum Kind { None, Html, Pdf } kind = None;
  std::filesystem::path path;  // the file to open; empty for None
};

// The help to open for a program in programDir: help/index.html when it is
// a regular file, else manual.pdf, else none.
HelpTarget FindHelp(const std::filesystem::path& programDir);

// What the user is told when no help is installed, naming where it was
// looked for.
std::string HelpMissingMessage(const std::filesystem::path& programDir);

}  // namespace qv
