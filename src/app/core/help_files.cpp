/*
 * Picks the help to open by checking the disk, HTML before PDF, and words the message for when
 * there is none.
 */
#include "app/core/help_files.h"

#include <system_error>

namespace qv {

namespace {

bool IsFile(const std::filesystem::path& p) {
  std::error_code ec;
  // With ec, a path that cannot be examined counts as no file instead of throwing.
  return std::filesystem::is_regular_file(p, ec);
}

}  // namespace

HelpTarget FindHelp(const std::filesystem::path& programDir) {
  // An empty folder would make the paths relative to the current directory.
  if (programDir.empty()) return {};
  const std::filesystem::path html = programDir / kHelpFolder / kHelpIndex;
  if (IsFile(html)) return {HelpTarget::Html, html};
  const std::filesystem::path pdf = programDir / kManualFile;
  if (IsFile(pdf)) return {HelpTarget::Pdf, pdf};
  return {};
}

std::string HelpMissingMessage(const std::filesystem::path& programDir) {
  const std::filesystem::path html = programDir / kHelpFolder / kHelpIndex;
  return "ヘルプがインストールされていません。\n" + html.string() + " が見つかりませんでした。";
}

}  // namespace qv
