// The check-sheet dialog's page and save protocol, on fake sheets and on
// the real sheet logic, and the flow buttons' caption rule.
#include <gtest/gtest.h>

#include "checksheet/moridokou_hantei.h"
#include "checksheet/sheets/kentou_dlg_logic.h"
#include "checksheet/sheets/sheet_logic.h"

using namespace qv::checksheet;

namespace {

// Records what the dialog asks of it.
struct FakeSheet : KentouSheet {
  std::vector<std::string>* log;
  int page;
  // -1 is the category of a sheet with no list in focus; a test overwrites it to see it passed on.
  int category = -1;
  FakeSheet(std::vector<std::string>* l, int p) : log(l), page(p) {}
  void ShowSheet(bool shown) override { Log(shown ? "show" : "hide"); }
  void SaveSheet() override { Log("save"); }
  void ReloadSheet() override { Log("reload"); }
  int GetEditCategory() const override { return category; }
  // Entries look like "save5". All sheets write to one log, so the order of calls between
  // different sheets can be checked.
  void Log(const char* what) const { log->push_back(std::string(what) + std::to_string(page)); }
};

// The real sheet logic behind the dialog's interface.
struct LogicSheet : KentouSheet {
  // Not owned: the sheet logic must live as long as this adapter.
  KentouSheetLogic* s;
  explicit LogicSheet(KentouSheetLogic* l) : s(l) {}
  void ShowSheet(bool shown) override { s->OnShow(shown); }
  void SaveSheet() override { s->SaveSheet(false); }
  void ReloadSheet() override { s->LoadSheet(false); }
  int GetEditCategory() const override { return s->GetEditCategory(); }
};

// The sheets keep a pointer to `log` and the help callback captures `this`, so a fixture must stay
// where it was built.
struct Fixture {
  std::vector<std::string> log;
  std::vector<std::string> help;
  std::array<std::unique_ptr<FakeSheet>, 6> sheets;
  KentouDlgLogic dlg{{}};
  Fixture() {
    std::array<KentouSheet*, 6> ptrs{};
    for (int i = 0; i < 6; ++i) {
      sheets[static_cast<std::size_t>(i)] = std::make_unique<FakeSheet>(&log, i);
      ptrs[static_cast<std::size_t>(i)] = sheets[static_cast<std::size_t>(i)].get();
    }
    // The dialog starts with no sheets and is replaced here once they exist. The help callback is
    // set afterwards because this assignment would overwrite it.
    dlg = KentouDlgLogic(ptrs);
    dlg.showHelp = [this](const std::string& f) { help.push_back(f); };
  }
};

}  // namespace

TEST(KentouDlgLogic, PageProtocol) {
  Fixture f;
  // The dialog opens on the last page, index 5. Help files count from 1, so page 5 asks for
  // md6.htm and page 1 for md2.htm.
  f.dlg.Init();
  EXPECT_EQ(f.dlg.CurrentPage(), 5);
  EXPECT_TRUE(f.dlg.IsSelected(5));
  EXPECT_EQ(f.log, (std::vector<std::string>{"show5"}));
  EXPECT_EQ(f.help.back(), "md6.htm");

  f.log.clear();
  f.dlg.SelectPage(1);
  // The page being left is saved before anything else, and the new page is shown before the old
  // one is hidden.
  EXPECT_EQ(f.log, (std::vector<std::string>{"save5", "show1", "hide5"}));
  EXPECT_EQ(f.help.back(), "md2.htm");
  EXPECT_FALSE(f.dlg.IsSelected(5));

  // The page in view: the help page again, the sheet untouched.
  f.log.clear();
  f.help.clear();
  f.dlg.SelectPage(1);
  EXPECT_TRUE(f.log.empty());
  EXPECT_EQ(f.help, (std::vector<std::string>{"md2.htm"}));

  // Output: the sheet saves, the page and the buttons stay.
  int outputs = 0;
  f.dlg.runOutput = [&] { ++outputs; };
  f.dlg.OnOutput();
  EXPECT_EQ(outputs, 1);
  EXPECT_EQ(f.log, (std::vector<std::string>{"save1"}));
  EXPECT_EQ(f.dlg.CurrentPage(), 1);
  EXPECT_FALSE(f.dlg.IsSelected(KentouDlgLogic::kOutputButton));

  f.dlg.SelectPage(2);
  EXPECT_EQ(f.help.back(), "md3.htm");  // an HTML page, not a web archive
}

TEST(KentouDlgLogic, EditorGetsTheSheetsCategoryAndReloadsOnlyAfterOK) {
  Fixture f;
  f.dlg.Init();
  f.dlg.SelectPage(4);
  f.sheets[4]->category = 5;
  // -2 is neither a list index nor the -1 of a sheet without a category, so it shows whether the
  // editor was called.
  int asked = -2;
  bool answer = false;
  // The comma expression records the category and then returns `answer`, which plays the part of
  // OK or Cancel.
  f.dlg.runEditor = [&](int category) { return asked = category, answer; };
  f.log.clear();
  f.dlg.OnEditItems();
  EXPECT_EQ(asked, 5);
  // The sheet is saved before the editor opens, whatever the outcome; a cancelled editor causes no
  // reload.
  EXPECT_EQ(f.log, (std::vector<std::string>{"save4"}));
  answer = true;
  f.log.clear();
  f.dlg.OnEditItems();
  EXPECT_EQ(f.log, (std::vector<std::string>{"save4", "reload4"}));
}

TEST(KentouDlgLogic, CloseBoxKeepsOnlyEditsSavedByAPageSwitch) {
  for (bool switchFirst : {false, true}) {
    CMoridokouHantei data;
    auto logic = MakeSheets(&data);
    std::array<std::unique_ptr<LogicSheet>, 6> sheets;
    std::array<KentouSheet*, 6> ptrs{};
    for (int i = 0; i < 6; ++i) {
      // The logic objects stay owned by `logic`; the adapters and the dialog only point to them.
      logic[static_cast<std::size_t>(i)]->InitDialog();
      sheets[static_cast<std::size_t>(i)] =
          std::make_unique<LogicSheet>(logic[static_cast<std::size_t>(i)].get());
      ptrs[static_cast<std::size_t>(i)] = sheets[static_cast<std::size_t>(i)].get();
    }
    KentouDlgLogic dlg(ptrs);
    dlg.Init();
    dlg.SelectPage(1);
    logic[1]->m_check = 1;
    logic[1]->OnCheckClicked();
    logic[1]->Judge().UserComboSelect(1, 2, 2);
    logic[1]->OnJudgeSelChange(1, 2);
    // Emptied after the judgement was chosen, so a "1.30" found at the end can only come from the
    // edit below being saved.
    data.m_strStabilityFs[0].clear();
    ASSERT_TRUE(logic[1]->Second().UserEdit(2, 4, "1.30"));
    // Leaving page 1 saves it. Without the switch the edit stays in the sheet's grid and the
    // record keeps its empty text.
    if (switchFirst) dlg.SelectPage(0);
    // The close box: nothing more is saved.
    EXPECT_EQ(data.m_strStabilityFs[0], switchFirst ? "1.30" : "") << switchFirst;
  }
}

TEST(FowButton, CaptionOffsetCountsFileBytes) {
  // Up to 12 bytes the offset is 16, beyond that 10. Kanji and kana count two bytes each: six make
  // exactly 12 and stay at 16, seven make 14 and drop to 10. A line break does not restart the
  // count.
  const std::pair<const char*, int> cases[] = {
      {"出力", 16},
      {"現場の設定", 16},      // 10 bytes
      {"重要度判定性能", 10},  // 14 bytes
      {"重要度判定性", 16},    // exactly 12 bytes
      {"ABCDEFGHIJKLM", 10},   // 13 bytes
      {"重要度判定\n性能レベル", 10},
  };
  for (auto [caption, offset] : cases) EXPECT_EQ(FowCaptionOffset(caption), offset) << caption;
}
