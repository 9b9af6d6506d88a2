#pragma once
// Names, version and title texts of the program.

#include <string>

namespace qv {

inline constexpr const char* kProductName = "Quenvale PRO";
inline constexpr int kProgramVersion = 503;  // shown as 5, 5.0 or 5.03
inline constexpr const char* kRegistryKey = "HEMLO";
inline constexpr const char* kProfileSection = "Quenvale_Info";
inline constexpr const char* kRecentFileSection = "Recent File List";
// The size and place of each dialog, "x y width height" under its key.
inline constexpr const char* kDialogPlaceSection = "Dialog Places";
inline constexpr int kRecentFileCount = 5;
inline constexpr int kRecentMenuChars = 30;
inline constexpr const char* kUntitledName = "無題";
inline constexpr const char* kInputScreenName = "入力画面";

// "Quenvale PRO Version5": names the profile, message-box captions and the
// main window title.
std::string ApplicationName();

// "%s - [%s]": the application name and the data file's name without folder
// and extension, or "無題" for an empty path.
std::string FormatFrameTitle(const std::string& appName, const std::string& dataPath);

// A path shortened for a menu to at most maxChars characters: the root, then
// "..." and as many trailing folders as fit before the file name.  A file
// name that alone is longer is returned whole.
std::string AbbreviatePath(const std::string& path, std::size_t maxChars);

}  // namespace qv

// The program version: digits 0 gives "5", 1 gives "5.0", any other "5.03".
std::string GetVersionString(int digits);

// The names of the optional modules whose flag is set, in the order
// "湛水地すべり緊急対応", "浸透流解析", "変形解析", joined by ", ".
std::string GetOptionNames(const int flags[3]);

// Value names of the recent-file list: "File1" to "File5".
extern const char* const theRecentEntryNames[qv::kRecentFileCount];
