// Build step: writes the factory item lists of the check sheet,
// "MoridokouHantei.ini", beside the program, so that an installed program
// has the file its settings dialog edits.  A file already there is left
// alone: it holds the user's own lists.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "checksheet/moridokou_hantei.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: qv_write_moridokou <path of MoridokouHantei.ini>\n", stderr);
    return 2;
  }
  const std::filesystem::path path(argv[1]);
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) return 0;
  CMoridokouHantei lists;
  lists.SetDefaultItems(-1);
  std::string reason;
  if (!lists.SaveItemLists(path, &reason)) {
    std::fprintf(stderr, "qv_write_moridokou: %s\n", reason.c_str());
    return 1;
  }
  return 0;
}
