// Build step: writes the factory settings files into a folder: the
// slope-frame settings "klvHan.sti", the geology reference list
// "klvGeology.sti" and the check sheet's item lists "MoridokouHantei.ini".  Beside the program, a fresh build
// starts without the notice that a file is missing; in build/factory they are the copies installed.  A file
// already there is left alone: it holds the user's own settings (the program writes them), or it is damaged,
// which the program is to report rather than the build to hide.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>

#include "checksheet/moridokou_hantei.h"
#include "input/geology_array.h"
#include "input/han_settei.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: qv_write_factory_files <folder>\n", stderr);
    return 2;
  }
  const std::filesystem::path folder(argv[1]);
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::filesystem::path han = folder / CHanSettei::kFileName;
  const std::filesystem::path lists = CMoridokouHantei::GetIniPath(folder);
  const std::filesystem::path geology = folder / CGeologyArray::kFileName;
  try {
    if (!std::filesystem::exists(han, ec)) qv::SaveHanSetteiFile(CHanSettei(), han);
    if (!std::filesystem::exists(geology, ec)) {
      CGeologyArray factory;
      factory.SetData(CGeologyArray::FactoryRecords());
      factory.Save(geology);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "qv_write_factory_files: %s\n", e.what());
    return 1;
  }
  if (!std::filesystem::exists(lists, ec)) {
    CMoridokouHantei factory;
    factory.SetDefaultItems(-1);
    std::string reason;
    if (!factory.SaveItemLists(lists, &reason)) {
      std::fprintf(stderr, "qv_write_factory_files: %s\n", reason.c_str());
      return 1;
    }
  }
  return 0;
}
