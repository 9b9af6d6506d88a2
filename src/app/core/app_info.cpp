/*
 * Builds the texts that name the program and its data: version, option names, frame title and
 * shortened paths. Lengths are counted in characters, not bytes, because the texts are UTF-8.
 */
#include "app/core/app_info.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

const char* const theRecentEntryNames[qv::kRecentFileCount] = {"File1", "File2", "File3", "File4", "File5"};

namespace {

std::string Format(const char* fmt, double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, fmt, v);
  return buf;
}

// Number of characters (code points) of a UTF-8 text.
std::size_t CharCount(const std::string& s) {
  std::size_t n = 0;
  // Bytes of the form 10xxxxxx continue a character and are not counted, so a three-byte kanji
  // adds 1.
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

}  // namespace

// The constant holds the version times 100. Rounding down keeps a short form from running ahead:
// 596 gives "5", "5.9" and "5.96".
std::string GetVersionString(int digits) {
  const double v = qv::kProgramVersion;
  if (digits == 0) return Format("%.0lf", std::floor(v / 100));
  if (digits == 1) return Format("%.1lf", std::floor(v / 10) / 10);
  return Format("%.2lf", v / 100);
}

std::string GetOptionNames(const int flags[3]) {
  static const char* const kNames[3] = {"湛水地すべり緊急対応", "浸透流解析", "変形解析"};
  std::string text;
  for (int i = 0; i < 3; ++i) {
    if (!flags[i]) continue;
    if (!text.empty()) text += ", ";
    text += kNames[i];
  }
  return text;
}

namespace qv {

std::string ApplicationName() { return std::string(kProductName) + " Version" + GetVersionString(0); }

std::string FormatFrameTitle(const std::string& appName, const std::string& dataPath) {
  const std::string name = dataPath.empty() ? kUntitledName : std::filesystem::path(dataPath).stem().string();
  return appName + " - [" + name + "]";
}

// Keeps the file name and as many folders before it as fit. With maxChars 16,
// "/home/user/data/a.txt" becomes "/.../data/a.txt". If even the root and file name are too long,
// the bare file name is returned, whatever its length.
std::string AbbreviatePath(const std::string& path, std::size_t maxChars) {
  if (CharCount(path) <= maxChars) return path;
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == '/') {
      parts.push_back(path.substr(start, i - start));
      start = i + 1;
    }
  }
  const std::string& fileName = parts.back();
  // parts[0] is empty for an absolute path: the root is then "/".
  const std::string root = parts.front() + "/...";
  std::string tail = "/" + fileName;
  if (CharCount(root + tail) > maxChars) return fileName;
  for (std::size_t i = parts.size() - 1; i-- > 1;) {
    const std::string longer = "/" + parts[i] + tail;
    if (CharCount(root + longer) > maxChars) break;
    tail = longer;
  }
  return root + tail;
}

}  // namespace qv
