// The answer-list editor: the split of its texts, the refusal of entries
// read back as headers, the reset reaching the data only through OK, the
// round trip through the lists file and its place.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "checksheet/moridokou_hantei.h"
#include "checksheet/sheets/item_lists_editor.h"
#include "lib/shell/prompt_recorder.h"

namespace fs = std::filesystem;
using namespace qv::checksheet;

namespace {

// A program folder and a user folder under one temporary root, removed with the object. The root
// is also cleared on construction, in case an earlier run with the same process id left files
// behind.
struct Folder {
  fs::path root;
  explicit Folder(const std::string& name) {
    root = fs::temp_directory_path() / ("qv_lists_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "prog");
    fs::create_directories(root / "user");
  }
  ~Folder() { fs::remove_all(root); }
  qv::SideFileLocation Where() const { return ItemListsLocation(root / "prog", root / "user"); }
};

}  // namespace

TEST(ItemListsEditor, SplitAtLineEnds) {
  // A line end closes an entry instead of starting another, so a final one adds nothing. An empty
  // text therefore has no entries, while a lone line end is one empty entry.
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"A\r\n\r\nB\r\n", {"A", "", "B"}}, {"A", {"A"}}, {"A\r\nB", {"A", "B"}}, {"", {}}, {"\r\n", {""}},
  };
  for (const auto& [text, pieces] : cases) EXPECT_EQ(SplitEditorText(text), pieces) << text;
}

TEST(ItemListsEditor, EntryLookingLikeAHeaderIsRefusedNamingListAndLine) {
  Folder folder("refuse");
  // Not handed to the editor: while it lives, messages are collected in `shown` instead of
  // appearing on screen.
  qv::RecordingPrompts prompts;
  CMoridokouHantei data;
  const auto before = data.GetItemList(1);
  ItemListsEditor ed(&data, folder.Where());
  ed.Open();
  ed.Select(1);
  ed.SetText("自重\r\n[item3:変形計算式]\r\n");
  // Leaving list 1 before OK shows two things: the text typed there is kept across the switch, and
  // the refusal brings the editor back to the list at fault.
  ed.Select(0);
  EXPECT_FALSE(ed.TakeOK());
  ASSERT_EQ(prompts.shown.size(), 1u);
  EXPECT_NE(prompts.shown[0].text.find("荷重の組合せ"), std::string::npos);
  EXPECT_NE(prompts.shown[0].text.find("2 行目"), std::string::npos);
  EXPECT_EQ(ed.Category(), 1);
  // The refusal comes before anything is taken over, so neither the record nor the file changes.
  EXPECT_EQ(data.GetItemList(1), before);
  EXPECT_FALSE(fs::exists(folder.Where().ProgramFile()));
}

TEST(ItemListsEditor, ResetReachesTheDataOnlyThroughOK) {
  Folder folder("reset");
  qv::RecordingPrompts prompts;
  CMoridokouHantei data;
  data.GetItemList(2) = {"自作の式"};
  {
    // The inner block ends the editor's life without TakeOK, which is what Cancel amounts to. The
    // reset shows in its text but goes no further.
    ItemListsEditor cancelled(&data, folder.Where());
    cancelled.Open();
    cancelled.Select(2);
    cancelled.ResetSelected();
    EXPECT_EQ(cancelled.Text(), "一次元圧密計算\r\n有限要素法解析\r\n");
  }  // closed with Cancel
  EXPECT_EQ(data.GetItemList(2), (std::vector<std::string>{"自作の式"}));
  ItemListsEditor ok(&data, folder.Where());
  ok.Open();
  // The selected list outlives the editor object, even one that was cancelled, so ResetSelected
  // below acts on list 2 without a Select.
  EXPECT_EQ(ok.Category(), 2);  // remembered
  ok.ResetSelected();
  EXPECT_TRUE(ok.TakeOK());
  EXPECT_EQ(data.GetItemList(2), CMoridokouHantei::GetDefaultItems(2));
}

TEST(ItemListsEditor, ListsRoundTripThroughTheFileEmptyEntriesIncluded) {
  Folder folder("roundtrip");
  qv::RecordingPrompts prompts;
  CMoridokouHantei data;
  ItemListsEditor ed(&data, folder.Where());
  ed.Open();
  ed.Select(3);
  // The last entry has no line end and the middle one is empty; both must survive as entries.
  ed.SetText("浸透流解析による推定\r\n\r\n観測による推定");
  ASSERT_TRUE(ed.TakeOK());
  EXPECT_TRUE(prompts.shown.empty());
  CMoridokouHantei back;
  // Emptied so that the factory entries of a new record cannot be mistaken for loaded ones.
  for (int i = 0; i < CMoridokouHantei::kListCount; ++i) back.GetItemList(i).clear();
  LoadItemLists(back, folder.Where());
  for (int i = 0; i < CMoridokouHantei::kListCount; ++i)
    EXPECT_EQ(back.GetItemList(i), data.GetItemList(i)) << i;
  EXPECT_EQ(back.GetItemList(3), (std::vector<std::string>{"浸透流解析による推定", "", "観測による推定"}));
}

TEST(ItemListsLocation, ReadOnlyProgramFolderFallsBackToTheUserCopy) {
  Folder folder("place");
  qv::RecordingPrompts prompts;
  // The program "folder" is a file: nothing can be written below it.
  fs::remove_all(folder.root / "prog");
  std::ofstream(folder.root / "prog") << "x";
  CMoridokouHantei data;
  data.GetItemList(0) = {"A"};
  EXPECT_TRUE(SaveItemLists(data, folder.Where()));
  // Saving counts as successful with the user copy alone, and loading through the same location
  // finds it.
  EXPECT_TRUE(fs::exists(folder.Where().UserFile()));
  CMoridokouHantei back;
  LoadItemLists(back, folder.Where());
  EXPECT_EQ(back.GetItemList(0), (std::vector<std::string>{"A"}));

  // Neither place writable: a message naming the file, not a silent OK.
  const qv::SideFileLocation nowhere = ItemListsLocation(folder.root / "prog", folder.root / "prog" / "user");
  // The user folder is placed below the same plain file, so both attempts fail.
  EXPECT_FALSE(SaveItemLists(data, nowhere));
  ASSERT_EQ(prompts.shown.size(), 1u);
  EXPECT_NE(prompts.shown[0].text.find("MoridokouHantei.ini"), std::string::npos);
}
