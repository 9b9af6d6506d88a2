/*
 * Derives file names for the save commands from the current data path, and looks up the format
 * entry for each older version.
 */
#include "app/core/file_names.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "app/core/app_info.h"

namespace qv {

bool IsOldExtension(const std::string& ext) {
  std::string e = ext;
  // The unsigned char parameter keeps bytes above 127 from reaching tolower as negative values,
  // which is undefined.
  std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return std::tolower(c); });
  return e == ".k45" || e == ".kw4" || e == ".kw3" || e == ".kw2" || e == ".klw" || e == ".klv";
}

std::string ExtensionOf(const std::string& path) { return std::filesystem::path(path).extension().string(); }

std::string SuggestSaveAsName(const std::string& dataPath) {
  if (dataPath.empty()) return kUntitledName;
  // Cutting two characters keeps the dot and the "k": "site.kw3" becomes "site.k" and then
  // "site.kw5".
  if (IsOldExtension(ExtensionOf(dataPath)) && dataPath.size() >= 2)
    return dataPath.substr(0, dataPath.size() - 2) + "w5";
  return dataPath;
}

std::string SuggestOldVersionName(const std::string& dataPath, const std::string& ext) {
  if (dataPath.empty()) return kUntitledName;
  return std::filesystem::path(dataPath).replace_extension("." + ext).string();
}

const OldVersionFormat* GetOldVersionFormat(int n) {
  static const OldVersionFormat kFormats[] = {
      {"klw", "Quenvale Version1 DataFile (*.klw)|*.klw||", 104},
      {"kw2", "Quenvale Version2 DataFile (*.kw2)|*.kw2||", 200},
      {"kw3", "Quenvale Version3 DataFile (*.kw3)|*.kw3||", 302},
      {"kw4", "Quenvale Version4 DataFile (*.kw4)|*.kw4||", 375},
  };
  // n counts from 1, so 3 picks index 2 (version 302), while 0 and 5 give null.
  return (n >= 1 && n <= 4) ? &kFormats[n - 1] : nullptr;
}

}  // namespace qv
