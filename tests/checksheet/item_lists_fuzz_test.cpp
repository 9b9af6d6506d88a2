// The lists reader on damaged files: every truncation and random byte
// changes of a real lists file give lists (never a crash), and a list is
// never fed by a line that begins "[item".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "checksheet/moridokou_hantei.h"

namespace fs = std::filesystem;

TEST(ItemListsFuzz, TruncatedAndMutatedFilesReadWithoutHarm) {
  const fs::path dir = fs::temp_directory_path() / ("qv_listsfuzz_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path path = CMoridokouHantei::GetIniPath(dir);
  CMoridokouHantei source;
  source.GetItemList(1).push_back("");
  ASSERT_TRUE(source.SaveItemLists(path));
  std::string bytes;
  {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  auto readBack = [&](const std::string& content) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
    CMoridokouHantei h;
    h.LoadItemLists(path);
    for (int i = 0; i < CMoridokouHantei::kListCount; ++i)
      for (const std::string& e : h.GetItemList(i)) EXPECT_NE(e.rfind("[item", 0), 0u) << e;
  };
  for (std::size_t n = 0; n <= bytes.size(); ++n) readBack(bytes.substr(0, n));
  std::mt19937 rng(6102);
  for (int round = 0; round < 400; ++round) {
    std::string m = bytes;
    for (int k = 0; k < 3; ++k) {
      const std::size_t at = rng() % m.size();
      if (rng() % 2) m[at] = static_cast<char>(rng() % 256);
      else m.insert(at, 1, "\r\n[\x82\xA0"[rng() % 5]);
    }
    readBack(m);
  }
  fs::remove_all(dir);
}
