/*
 * Passes the six registered answer lists through a real file and checks what comes back. The
 * fixture gives each test its own folder and the file path inside it. Tests either write Shift-JIS
 * text by hand or save from one record, then load into a second record and compare list by list.
 * The factory entries appear only when there is no file; once one exists, its headers alone decide
 * what each list holds.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "checksheet/moridokou_hantei.h"
#include "lib/base/cp932.h"

namespace {

namespace fs = std::filesystem;

class ItemListsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test name in the folder keeps tests apart, since each TearDown deletes its whole folder.
    dir_ = fs::temp_directory_path() /
           ("qv_itemlists_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
    path_ = CMoridokouHantei::GetIniPath(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  void WriteUtf8AsCp932(const std::string& text) {
    // Binary mode keeps the CR LF pairs of the test texts as they are on every platform.
    std::ofstream out(path_, std::ios::binary);
    const std::string bytes = qv::Utf8ToCp932(text);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  fs::path dir_, path_;
};

TEST_F(ItemListsFile, MissingFileGivesTheFactoryEntries) {
  CMoridokouHantei h;
  // Emptied first, because a new record already holds the factory entries and would pass without
  // the load doing anything.
  for (auto& l : {0, 1, 2, 3, 4, 5}) h.GetItemList(l).clear();
  h.LoadItemLists(path_);
  const std::size_t sizes[] = {5, 4, 2, 2, 4, 3};
  for (int l = 0; l < 6; ++l) EXPECT_EQ(h.GetItemList(l).size(), sizes[l]) << l;
  EXPECT_EQ(h.GetItemList(4)[1], "ニューマーク法");
  EXPECT_EQ(path_.filename(), "MoridokouHantei.ini");
}

TEST_F(ItemListsFile, HeadersDecideTheList) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::vector<std::string>> lists;
  };
  // Lists without a header end up empty, not at their defaults. Lines before the first header go
  // to list 0. A header must match exactly: the blank after the item1 header makes it unknown, so
  // T is dropped along with S. The last line counts even without a line end.
  const Case cases[] = {
      {"one list only", "[item3:変形計算式]\r\nA\r\nB\r\n", {{}, {}, {"A", "B"}, {}, {}, {}}},
      {"lines before any header", "X\r\n[item2:荷重の組合せ]\r\nY\r\n", {{"X"}, {"Y"}, {}, {}, {}, {}}},
      {"unknown header skips",
       "[item7:その他]\r\nS\r\n[item1:安定計算式] \r\nT\r\n[item6:地震時計算式（レベル２）]\r\nU",
       {{}, {}, {}, {}, {}, {"U"}}},
      {"repeated header appends, empty lines kept",
       "[item1:安定計算式]\r\nA\r\n\r\n[item4:間隙水圧の推定法]\r\nB\r\n[item1:安定計算式]\r\nC\r\n",
       {{"A", "", "C"}, {}, {}, {"B"}, {}, {}}},
  };
  for (const Case& c : cases) {
    WriteUtf8AsCp932(c.text);
    CMoridokouHantei h;
    h.LoadItemLists(path_);
    for (int l = 0; l < 6; ++l)
      EXPECT_EQ(h.GetItemList(l), c.lists[static_cast<std::size_t>(l)]) << c.what << " list " << l;
  }
}

TEST_F(ItemListsFile, SaveThenLoadGivesTheSameLists) {
  CMoridokouHantei h;
  // Empty entries in the middle and at the end, and a list with no entries at all, must stay
  // distinct after the round trip.
  h.GetItemList(0) = {"修正Fellenius法", "", "独自の式"};
  h.GetItemList(3).clear();
  h.GetItemList(5).push_back("");
  ASSERT_TRUE(h.SaveItemLists(path_));
  CMoridokouHantei back;
  back.LoadItemLists(path_);
  for (int l = 0; l < 6; ++l) EXPECT_EQ(back.GetItemList(l), h.GetItemList(l)) << l;
  // Shift-JIS with CR LF on disk.
  std::ifstream in(path_, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // 20 bytes is the whole first line: 7 for the opening, 10 for five two-byte characters, 1 for
  // the bracket and 2 for the line end.
  EXPECT_EQ(bytes.substr(0, 20), qv::Utf8ToCp932("[item1:安定計算式]\r\n"));

  // Saving does not create the folder; it reports failure.
  EXPECT_FALSE(h.SaveItemLists(dir_ / "no_such_folder" / "MoridokouHantei.ini"));
}

TEST(ItemLists, SetDefaultItemsOneOrAll) {
  CMoridokouHantei h;
  h.GetItemList(1).clear();
  h.GetItemList(2).clear();
  h.SetDefaultItems(1);
  EXPECT_EQ(h.GetItemList(1), CMoridokouHantei::GetDefaultItems(1));
  // Resetting one list leaves the others alone; -1 below resets them all.
  EXPECT_TRUE(h.GetItemList(2).empty());
  h.SetDefaultItems(-1);
  EXPECT_EQ(h.GetItemList(2).size(), 2u);
  EXPECT_EQ(CMoridokouHantei::GetItemListName(3), "間隙水圧の推定法");
  EXPECT_EQ(CMoridokouHantei::GetItemListName(6), "");
}

}  // namespace
