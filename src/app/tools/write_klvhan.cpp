// Build step: writes the factory slope-frame settings file "klvHan.sti"
// beside the program, so that a fresh install starts without the notice
// that the file is missing.  A file already there is left alone: it holds
// the user's own settings (the program writes them at exit), or it is
// damaged, which the program is to report rather than the build to hide.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <system_error>

#include "input/han_settei.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: qv_write_klvhan <path of klvHan.sti>\n", stderr);
    return 2;
  }
  const std::filesystem::path path(argv[1]);
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) return 0;
  try {
    qv::SaveHanSetteiFile(CHanSettei(), path);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "qv_write_klvhan: %s\n", e.what());
    return 1;
  }
  return 0;
}
