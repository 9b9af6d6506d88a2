#pragma once
// Names, extensions and dialog texts of the data-file commands.

#include <string>

namespace qv {

// True when the extension (with its dot, any case) is one of the older or
// foreign formats: ".k45", ".kw4", ".kw3", ".kw2", ".klw" or ".klv".
bool IsOldExtension(const std::string& ext);
// The extension of the path with its dot ("" when it has none).
std::string ExtensionOf(const std::string& path);
// The name Save As suggests: "無題" for an unsaved site; an older file's
// name with its last two characters replaced by "w5" (".kw3" -> ".kw5").
std::string SuggestSaveAsName(const std::string& dataPath);
// The name an older-version save suggests: the site's own file, in its
// folder, with the format's extension (ext without the dot); "無題" for an
// unsaved site.
std::string SuggestOldVersionName(const std::string& dataPath, const std::string& ext);

inline constexpr char kOpenFilter[] =
    "Quenvale Version5 DataFile (*.kw5)|*.kw5|Quenvale Versions (*.k45, *.kw4, *.kw3, *.kw2, "
    "*.klw)|*.k45; *.kw4; *.kw3; *.kw2; *.klw|KLV(MS-DOS) DataFile (*.klv)|*.klv||";
inline constexpr char kSaveFilter[] = "Quenvale Version5 DataFile (*.kw5)|*.kw5||";

// The older-version saves, n = 1 to 4.
struct OldVersionFormat {
  const char* defaultExt;
  const char* filter;
  int version;
};
// null for another n.
const OldVersionFormat* GetOldVersionFormat(int n);

}  // namespace qv
