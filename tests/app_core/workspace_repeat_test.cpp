// The repeated-arc settings tree without its window: contents for a site
// and arc case, set/unset with the messages it sends, rename, delete and a
// new centre range, and the context menu by item kind.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "lib/shell/messages.h"
#include "app/core/workspace_repeat.h"
#include "lib/engine/arc_case.h"
#include "lib/engine/repeat_list.h"
#include "lib/engine/site_fixture.h"
#include "lib/shell/prompt_recorder.h"
#include "lib/sitemodel/shape_kinds.h"

namespace {
using qv::RepeatTree;
using qv::WsHit;
using qv::IDOK;
using qv::PromptKind;
using qv::RecordingPrompts;
using qv::WsItem;

// Defaulted equality lets a test compare the whole message history with one expected vector, so an
// extra, absent or reordered message fails as well as a wrong one.
struct Sent {
  unsigned msg;
  long w, l;
  bool operator==(const Sent&) const = default;
};

// A stand-in frame: records the messages; adds elements as the frame does.
class Frame : public qv::MessageTarget {
 public:
  // Not owned. Must be set before an add message arrives, because the handler uses it unchecked.
  CRepeatList* list = nullptr;
  // Also not owned. An element added to the list gets a slot in these arc cases at the same index,
  // which keeps the two sides parallel.
  std::vector<CArcCase*> arcs;
  std::function<void()> rebuild;
  // Records first, so ignored messages show up too. For an add, w is the list's kind, l is the way
  // (used for kind 0), and the result is the new index or -1. The set and unset messages return 0
  // and touch no arc case, so marks seen after a click were not placed by this frame.
  qv::LRESULT HandleMessage(unsigned msg, qv::WPARAM w, qv::LPARAM l) override {
    sent.push_back({msg, static_cast<long>(w), static_cast<long>(l)});
    if (msg != qv::UM_ADDREPEATELEMENT) return 0;
    const int kind = static_cast<int>(w);
    const int index = kind == 0   ? list->AddArc(static_cast<int>(l))
                      : kind == 3 ? list->AddPassLine()
                                  : list->AddNotLine();
    // A refused add must leave before the arc cases grow; otherwise they would hold one slot more
    // than the list and later indices would no longer match.
    if (index < 0) return -1;
    for (CArcCase* a : arcs) a->Add(kind);
    // Runs after the arc cases have grown, since the rebuild reads both the list and the arc case.
    if (rebuild) rebuild();
    return index;
  }
  std::vector<Sent> sent;
};

// Flattens a folder to "name|status" with a trailing * for a set item, so name, status and mark
// are checked together. The number is the tree's folder, not the list's kind: folder 1 shows the
// passing lines, which the list keeps as kind 3.
std::vector<std::string> Folder(const RepeatTree& t, int kind) {
  std::vector<std::string> out;
  for (WsItem i : t.Tree().Item(t.GetFolder(kind)).children)
    out.push_back(t.Tree().GetText(i) + "|" + t.Tree().GetStatusText(i) + (t.IsSet(i) ? "*" : ""));
  return out;
}

// Two centre ranges (ways 0 and 2) and three passing lines A, B, C are shared by two arc cases.
// The tree displays arc; other is there to show that a change of the list reaches an arc case that
// is not displayed.
class RepeatTreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    arc.Init(&list);
    other.Init(&list);
    frame.list = &list;
    frame.arcs = {&arc, &other};
    frame.rebuild = [this] { Rebuild(); };
    qv::SetMainMessageTarget(&frame);
    // RebuildTree is given arc alone, so this hook is how the tree learns of other when a deletion
    // has to reach both.
    tree.Hooks().allArcCases = [this] { return std::vector<CArcCase*>{&arc, &other}; };
    tree.Hooks().refreshWorkspace = [this] { Rebuild(); };
    for (int way : {0, 2}) {
      list.AddArc(way);
      arc.Add(0), other.Add(0);
    }
    for (int i = 0; i < 3; ++i) {
      list.AddPassLine();
      arc.Add(3), other.Add(3);
    }
    list.RenameRepSet(3, 0, "A"), list.RenameRepSet(3, 1, "B"), list.RenameRepSet(3, 2, "C");
    // Marks the second range and line "C" in arc. Neither sits at index 0, so a mix-up of index
    // and default would show.
    arc.SetActive(0, 1, true);
    arc.SetActive(3, 2, true);
    Rebuild();
  }
  // The target is a global pointer to a member of this fixture, so it has to be cleared before the
  // fixture is destroyed.
  void TearDown() override { qv::SetMainMessageTarget(nullptr); }
  void Rebuild() { tree.RebuildTree(&list, &site.list, &site.kase, &arc); }
  // Looks the item up by position at the time of the call; i must be below the folder's count.
  // Tests call it again after an action, because a rebuild or deletion can put another element at
  // that position.
  WsItem Element(int kind, int i) const {
    return tree.Tree().Item(tree.GetFolder(kind)).children[static_cast<size_t>(i)];
  }

  // The site, list and arc cases are declared before the tree that receives their addresses, so
  // the tree is destroyed first.
  qv::engine::testing::Site site;
  CRepeatList list;
  CArcCase arc, other;
  Frame frame;
  RepeatTree tree;
};

TEST_F(RepeatTreeTest, ShowsEveryKindWithItsSetStateAndCounts) {
  const std::string c0 = list.GetSettingObjectPtr(0, 0)->GetName(),
                    c1 = list.GetSettingObjectPtr(0, 1)->GetName();
  EXPECT_EQ(Folder(tree, 0), (std::vector<std::string>{c0 + "|【未設定】", c1 + "|【設定】*"}));
  EXPECT_EQ(Folder(tree, 1), (std::vector<std::string>{"A|【未設定】", "B|【未設定】", "C|【設定】*"}));
  EXPECT_EQ(tree.GetCount(2), 0);
  // The two strata of the active terrain are the non-passing layers.
  EXPECT_EQ(tree.GetCount(3), 2);
  EXPECT_EQ(tree.Tree().GetStatusText(tree.GetFolder(1)), "3");
  // The icon follows the way, not the position: the element at index 1 was added with way 2, hence
  // offset 2.
  EXPECT_EQ(tree.Tree().GetImage(Element(0, 1)), qv::kRepImgCentreFirst + 2);
  EXPECT_NE(list.GetTopographPtr(), nullptr);
}

TEST_F(RepeatTreeTest, WithoutACaseOnlyTheSkeleton) {
  // The list still holds five elements and the tree was already filled by SetUp, so this also
  // shows that old items are cleared.
  tree.RebuildTree(&list, &site.list, nullptr, &arc);
  EXPECT_EQ(tree.Tree().GetText(tree.GetRoot()), "繰り返し円弧");
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(tree.GetCount(k), 0);
    EXPECT_EQ(tree.Tree().GetStatusText(tree.GetFolder(k)), "0");
  }
}

TEST_F(RepeatTreeTest, ClicksSetAndUnset) {
  // A second centre range takes the set mark; clicking it again keeps it.
  tree.OnClick(Element(0, 0), WsHit::Label);
  EXPECT_TRUE(tree.IsSet(Element(0, 0)));
  EXPECT_FALSE(tree.IsSet(Element(0, 1)));
  tree.OnClick(Element(0, 0), WsHit::Icon);
  EXPECT_TRUE(tree.IsSet(Element(0, 0)));
  // A passing line toggles; a click beside the label or on a folder does nothing.
  tree.OnClick(Element(1, 2), WsHit::Label);
  tree.OnClick(Element(1, 0), WsHit::Right);
  tree.OnClick(tree.GetFolder(1), WsHit::Label);
  // Clicking the range that is already set sends the set message again. The line's message carries
  // list kind 3 although it was clicked in folder 1, and the last two clicks add nothing.
  EXPECT_EQ(frame.sent,
            (std::vector<Sent>{
                {qv::UM_SETARCACTIVE, 0, 0}, {qv::UM_SETARCACTIVE, 0, 0}, {qv::UM_SETARCINACTIVE, 3, 2}}));
  EXPECT_EQ(Folder(tree, 1)[2], "C|【未設定】");
}

TEST_F(RepeatTreeTest, DoubleClickOpensTheSettingsOfTheElementAndKeepsALineAsItWas) {
  std::vector<std::pair<int, int>> opened;
  // The dialog hook is static and captures a local by reference, so it is emptied again before the
  // test ends.
  CRepeatList::SetSettingsDialog([&](CRepeatList*, int kind, int index) {
    opened.emplace_back(kind, index);
    return 1;
  });
  tree.OnClick(Element(1, 0), WsHit::Label);  // the first click of the double click
  tree.OnDoubleClick(Element(1, 0), WsHit::Label);
  tree.OnDoubleClick(Element(3, 0), WsHit::Label);  // layers have no dialog
  CRepeatList::SetSettingsDialog({});
  // The first click had set the line, so the double click has to take that mark back.
  EXPECT_FALSE(tree.IsSet(Element(1, 0)));
  EXPECT_EQ(opened, (std::vector<std::pair<int, int>>{{3, 0}}));
}

TEST_F(RepeatTreeTest, RenameChangesItemAndList) {
  tree.Hooks().editName = [](std::string& n) {
    EXPECT_EQ(n, "B");
    n = "新名";
    return true;
  };
  // The command acts on the selected item, whereas OnRename further down is given its item
  // directly.
  tree.Tree().Select(Element(1, 1));
  ASSERT_TRUE(tree.OnCommand(qv::kCmdArcRename));
  EXPECT_EQ(list.GetSettingObjectPtr(3, 1)->GetName(), "新名");
  EXPECT_EQ(tree.Tree().GetText(Element(1, 1)), "新名");
  tree.Hooks().editName = [](std::string&) { return false; };
  tree.OnRename(Element(1, 0));
  EXPECT_EQ(list.GetSettingObjectPtr(3, 0)->GetName(), "A");
}

TEST_F(RepeatTreeTest, DeleteRemovesFromListAndEveryArcCase) {
  RecordingPrompts prompts;  // the question answered Cancel
  tree.OnDelete(Element(1, 1));
  EXPECT_EQ(list.GetRepeatSize(3), 3);
  EXPECT_EQ(prompts.Texts(PromptKind::OkCancel), std::vector<std::string>{"削除してよろしいですか？"});
  prompts.fallback = IDOK;
  tree.OnDelete(Element(1, 1));
  EXPECT_EQ(list.GetRepeatSize(3), 2);
  EXPECT_EQ(other.GetSize(3), 2);
  // "C" was index 2; with "B" gone from index 1 it becomes 1, and its mark must shift along with
  // it.
  EXPECT_TRUE(arc.IsActive(3, 1));  // "C" moved up and keeps its mark
  EXPECT_EQ(Folder(tree, 1), (std::vector<std::string>{"A|【未設定】", "C|【設定】*"}));
  tree.OnDelete(Element(3, 0));  // layers cannot be deleted
  EXPECT_EQ(tree.GetCount(3), 2);
}

TEST_F(RepeatTreeTest, NewCentreRangeIsNamedAndARefusedOneIsLeftAlone) {
  tree.Hooks().newCentreRange = [](std::string& name, int& way) {
    name = "範囲X";
    way = 4;
    return true;
  };
  tree.NewCentreRange();
  ASSERT_EQ(list.GetRepeatSize(0), 3);
  EXPECT_EQ(list.GetArcSet(2)->GetName(), "範囲X");
  EXPECT_EQ(Folder(tree, 0).back(), "範囲X|【未設定】");
  // An unknown way is refused by the list: nothing is named or added.
  tree.Hooks().newCentreRange = [](std::string& name, int& way) {
    name = "bad";
    way = 7;
    return true;
  };
  tree.NewCentreRange();
  EXPECT_EQ(list.GetRepeatSize(0), 3);
  // Had the refused result been ignored, the name "bad" could have landed on the last existing
  // range.
  EXPECT_EQ(list.GetArcSet(2)->GetName(), "範囲X");
}

// "円弧中心範囲の設定" leads on to entering the range; with a case that
// searches no repeated arcs the user is told how a case comes to use it.
TEST_F(RepeatTreeTest, NewCentreRangeAsksForTheRangeAndSaysWhereItIsUsed) {
  std::vector<std::pair<int, int>> dialogs;
  CRepeatList::SetSettingsDialog([&](CRepeatList*, int kind, int index) {
    dialogs.push_back({kind, index});
    return 1;
  });
  int shown = 0;
  RecordingPrompts prompts;
  tree.Hooks().showTree = [&] { ++shown; };
  tree.Hooks().newCentreRange = [](std::string& name, int& way) {
    name = "範囲Y";
    way = 0;
    return true;
  };
  list.SetActiveCase(&site.kase);  // a specified-slip case
  tree.NewCentreRange();
  using Shown = std::vector<std::pair<int, int>>;
  // SetUp made ranges 0 and 1, so the new one is index 2 of kind 0.
  EXPECT_EQ(dialogs, (Shown{{0, 2}}));
  EXPECT_EQ(shown, 0);
  const std::vector<std::string> notices = prompts.Texts(PromptKind::Info);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].find("中心範囲「範囲Y」を作成しました。"), std::string::npos);
  EXPECT_NE(notices[0].find("「（繰返し円弧）」"), std::string::npos);

  site.kase.SetInActiveAll(kKindSlideFace);  // now a repeated-arc case
  tree.NewCentreRange();
  // The hook returns the same name twice; the duplicate is accepted and becomes index 3.
  EXPECT_EQ(dialogs, (Shown{{0, 2}, {0, 3}}));
  EXPECT_EQ(shown, 1);
  // Still one notice: this time the tree is shown instead of the explanation.
  EXPECT_EQ(prompts.Texts(PromptKind::Info).size(), 1u);

  tree.Hooks().newCentreRange = [](std::string&, int&) { return false; };  // cancelled
  tree.NewCentreRange();
  // A cancelled name entry ends before the range dialog, so the count stays at two.
  EXPECT_EQ(dialogs.size(), 2u);
  CRepeatList::SetSettingsDialog({});
}

TEST_F(RepeatTreeTest, ContextMenuByKind) {
  // Reduces a menu to its command ids; the zeros in the expected lists are the entries between
  // groups.
  auto ids = [&](WsItem item) {
    std::vector<int> out;
    for (const auto& e : tree.ContextMenu(item)) out.push_back(e.id);
    return out;
  };
  using V = std::vector<int>;
  EXPECT_EQ(ids(tree.GetRoot()), V{});
  EXPECT_EQ(ids(tree.GetFolder(0)), V{qv::kCmdNewCentre});
  EXPECT_EQ(ids(tree.GetFolder(2)), V{qv::kCmdNewNotPass});
  EXPECT_EQ(ids(tree.GetFolder(3)), V{});
  EXPECT_EQ(ids(Element(1, 0)), (V{qv::kCmdNewPass, 0, qv::kCmdArcSet, qv::kCmdArcEdit, qv::kCmdArcRename, 0,
                                   qv::kCmdArcDelete}));
  // Layers offer neither rename nor delete, in line with OnDelete leaving them alone.
  EXPECT_EQ(ids(Element(3, 1)), (V{qv::kCmdArcSet, qv::kCmdArcEdit}));
}

TEST_F(RepeatTreeTest, FolderStatesSurviveRebuilds) {
  tree.OnItemExpanded(tree.GetFolder(1), false);
  Rebuild();
  // State 1 stands for collapsed, as the next check confirms on the rebuilt tree.
  EXPECT_EQ(tree.GetFolderState(1), 1);
  EXPECT_FALSE(tree.Tree().IsExpanded(tree.GetFolder(1)));
  EXPECT_TRUE(tree.Tree().IsExpanded(tree.GetFolder(0)));
}
}  // namespace
