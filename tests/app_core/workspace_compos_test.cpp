// The case components tree without its window: items, state images and
// status texts for a site and case, the messages sent to the main frame by
// each action, and the context menu by kind and case.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/core/command_ids.h"
#include "app/core/data_file.h"
#include "lib/shell/globals.h"
#include "lib/shell/messages.h"
#include "app/core/workspace_compos.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"

namespace {

using qv::ComposTree;
using qv::WsHit;
using qv::WsItem;
using namespace qv;  // command ids

// One message as the main frame would receive it, with the two parameters already narrowed to int.
// The defaulted comparison lets a test compare a whole sequence of messages, order included, with
// a single EXPECT_EQ.
struct Sent {
  unsigned msg;
  int kind;
  int index;
  bool operator==(const Sent&) const = default;
};

// Used by gtest to print a mismatch. The stream goes back to decimal after the message number,
// since hex is sticky and would turn a kind of -1 into ffffffff.
std::ostream& operator<<(std::ostream& os, const Sent& s) {
  return os << std::hex << "0x" << s.msg << std::dec << "(" << s.kind << ", " << s.index << ")";
}

// Takes the main frame's place as message target, so tests can read what the tree sent, in order.
// It also marks the data modified on show and hide, which lets the tests see whether a rebuild
// puts that flag back.
class Recorder : public qv::MessageTarget {
 public:
  qv::LRESULT HandleMessage(unsigned msg, qv::WPARAM w, qv::LPARAM l) override {
    // Going through the signed LPARAM first brings a kind of -1, which is sent for a folder, back
    // as -1.
    sent.push_back({msg, static_cast<int>(static_cast<qv::LPARAM>(w)), static_cast<int>(l)});
    // As the main frame does for a click on a check box.
    if (msg == qv::UM_SHOWSHAPE || msg == qv::UM_HIDESHAPE) SetDataModified(1);
    return 0;
  }
  std::vector<Sent> sent;
};

// One line per item in display order (every folder expanded):
// depth, name, status text, state image, overlay.
std::vector<std::string> Dump(const ComposTree& t) {
  std::vector<std::string> out;
  const qv::WsTree& tree = t.Tree();
  // A std::function held by name, because the lambda has to call itself for the children. It
  // follows the child lists and not the visible rows, so collapsed folders are dumped too. An
  // active second-level item with a checked state gives four spaces, then "地形B|【ｱｸﾃｨﾌﾞ】|2*".
  std::function<void(WsItem, int)> walk = [&](WsItem i, int depth) {
    const auto& it = tree.Item(i);
    out.push_back(std::string(static_cast<size_t>(depth) * 2, ' ') + it.text + "|" + it.status + "|" +
                  std::to_string(it.stateImage) + (it.overlay ? "*" : ""));
    for (WsItem c : it.children) walk(c, depth + 1);
  };
  for (WsItem r : tree.RootItems()) walk(r, 0);
  return out;
}

// Adds a named shape with a two-point line. Shapes of one kind are indexed in the order they are
// added, so the second call for kind 3 makes shape (3, 1).
void AddShape(CConditionList& site, int kind, const std::string& name) {
  CShape* s = site.CreateShape(kind);
  s->SetName(name);
  s->Add(CDPoint(0, 10));
  s->Add(CDPoint(10, 10));
}

// A site with every kind, borings included, and one case of it.
class ComposFixture : public ::testing::Test {
 protected:
  // Gives kinds 0 and 3 two shapes and the others one, then makes (0, 1), (3, 0) and (5, 0) both
  // active and visible. The expected dumps and messages below follow from these calls.
  void SetUp() override {
    qv::SetMainMessageTarget(&rec_);
    AddShape(site_, 0, "地形A");
    AddShape(site_, 0, "地形B");
    AddShape(site_, 1, "層1");
    AddShape(site_, 2, "水位A");
    AddShape(site_, 3, "すべりA");
    AddShape(site_, 3, "すべりB");
    AddShape(site_, 4, "荷重A");
    AddShape(site_, 5, "B-1");
    case_.Init(&site_);
    case_.SetCaseName("ケース1");
    case_.SetActive(0, 1, true);
    case_.SetVisible(true, 0, 1);
    case_.SetVisible(true, 1, 0);  // the rebuild hides it all the same
    case_.SetActive(3, 0, true);
    case_.SetVisible(true, 3, 0);
    case_.SetActive(5, 0, true);  // borings are never shown active
    case_.SetVisible(true, 5, 0);
    // A shape that is neither active nor visible is made the editable one, so the selection after
    // a rebuild can't be confused with the active shape (3, 0).
    site_.SetEditable(3, 1);
    // Cleared last, so that nothing done while building the site counts as a modification in the
    // test itself.
    theDataModified = 0;
  }
  // The target is a global pointer to a member of this fixture, so it has to be dropped before the
  // fixture is destroyed.
  void TearDown() override { qv::SetMainMessageTarget(nullptr); }

  // Finds the item at the time of the call. Tests call it after the rebuild whose items they mean,
  // and don't keep a handle from before it.
  WsItem Item(int kind, int index) const { return tree_.FindShapeItem(kind, index); }

  // Declared before case_, which is given its address, so the site is destroyed after the case.
  CConditionList site_;
  CCase case_;
  ComposTree tree_;
  Recorder rec_;
};

// Checks both results of a rebuild from one case: the items on display and the show or hide
// message for each shape.
TEST_F(ComposFixture, RebuildShowsTheCaseAndTellsTheFrame) {
  tree_.RebuildTree(&site_, &case_, false);
  // A folder's status is its item count. State image 2 means shown, 1 hidden and 0 no check box;
  // the star marks the active shape. Display order differs from kind order: slip surfaces (3) come
  // before water levels (2). The stratum line reads 【表示】 although the frame is told to hide it,
  // and the boring has no star although the case has it active.
  EXPECT_EQ(Dump(tree_), (std::vector<std::string>{
                             "構成||0",
                             "  地形|2|0",
                             "    地形A|【非表示】|1",
                             "    地形B|【ｱｸﾃｨﾌﾞ】|2*",
                             "  すべり面|2|0",
                             "    すべりA|【ｱｸﾃｨﾌﾞ】|2*",
                             "    すべりB|【非表示】|1",
                             "  水位|1|0",
                             "    水位A|【非表示】|1",
                             "  荷重|1|0",
                             "    荷重A|【非表示】|1",
                             "地層線|1|0",
                             "  層1|【表示】|0",
                             "ボーリング|1|0",
                             "  B-1|【表示】|2",
                         }));
  // Every shape in model order; stratum lines always hidden.
  using qv::UM_HIDESHAPE, qv::UM_SHOWSHAPE;
  // Eight shapes give eight messages, ordered by kind and then by index, not by their place in the
  // tree.
  EXPECT_EQ(rec_.sent, (std::vector<Sent>{{UM_HIDESHAPE, 0, 0},
                                          {UM_SHOWSHAPE, 0, 1},
                                          {UM_HIDESHAPE, 1, 0},
                                          {UM_HIDESHAPE, 2, 0},
                                          {UM_SHOWSHAPE, 3, 0},
                                          {UM_HIDESHAPE, 3, 1},
                                          {UM_HIDESHAPE, 4, 0},
                                          {UM_SHOWSHAPE, 5, 0}}));
  // The editable shape is selected.
  EXPECT_EQ(tree_.Tree().GetSelection(), Item(3, 1));
  // The item's position among its siblings equals the shape's index in its kind, which is how an
  // item leads back to its shape.
  EXPECT_EQ(tree_.GetItemKind(Item(3, 1)), 3);
  EXPECT_EQ(tree_.Tree().GetSiblingIndex(Item(3, 1)), 1);
}

// The control lays out after each change it hears of; a whole rebuild is
// one change, so a site with thousands of shapes is laid out once.
TEST_F(ComposFixture, ARebuildIsOneChangeForTheControl) {
  int heard = 0;
  // The listener holds a reference to a local of this test while the tree lives on in the fixture,
  // hence the reset to nullptr at the end.
  tree_.Tree().SetChangeListener([&heard] { ++heard; });
  tree_.RebuildTree(&site_, &case_, false);
  EXPECT_EQ(heard, 1);
  tree_.Tree().SetText(Item(3, 0), "すべりC");
  EXPECT_EQ(heard, 2);
  tree_.Tree().SetChangeListener(nullptr);
}

// Covers the rebuild's third argument, then the modified flag, then a null case.
TEST_F(ComposFixture, InputScreenAndMissingCase) {
  SetDataModified(0);
  tree_.RebuildTree(&site_, &case_, true);
  // With the input screen flag set no item is labelled active, although the case has active
  // shapes.
  for (const std::string& line : Dump(tree_)) EXPECT_EQ(line.find("ｱｸﾃｨﾌﾞ"), std::string::npos) << line;
  EXPECT_EQ(tree_.Tree().GetText(tree_.Tree().GetParent(Item(1, 0))), "地層線");
  // The input screen, where stratum lines are edited, keeps their state;
  // showing the case as it is marks nothing modified.
  for (const Sent& s : rec_.sent) EXPECT_NE(s.kind, 1) << s;
  // The recorder sets the flag on show and hide messages, so 0 here means the rebuild puts the
  // earlier value back afterwards. It restores and does not simply clear: below, a flag of 1 is
  // still 1 after a rebuild.
  EXPECT_EQ(theDataModified, 0);
  tree_.RebuildTree(&site_, &case_, false);
  EXPECT_EQ(theDataModified, 0);
  SetDataModified(1);
  tree_.RebuildTree(&site_, &case_, false);
  EXPECT_EQ(theDataModified, 1);

  // No case: the folders only, each counting 0, in the standard layout.
  tree_.RebuildTree(&site_, nullptr, false);
  // The site still holds its shapes, but without a case none of them is listed.
  EXPECT_EQ(Dump(tree_), (std::vector<std::string>{"構成||0", "  地形|0|0", "  すべり面|0|0", "  水位|0|0",
                                                   "  荷重|0|0", "地層線|0|0", "ボーリング|0|0"}));
}

// The new-site layout has a second stratum folder nested under the terrain, beside the one at root
// level. The terrain count of 1 covers 現地形 and leaves the nested folder out.
TEST_F(ComposFixture, NewSiteLayoutFilesStratumLinesUnderTheTerrain) {
  tree_.ClearTree(true);
  EXPECT_EQ(Dump(tree_), (std::vector<std::string>{"構成||0", "  地形|1|0", "    現地形|【表示】|2",
                                                   "    地層線|0|0", "  すべり面|0|0", "  水位|0|0",
                                                   "  荷重|0|0", "地層線|0|0", "ボーリング|0|0"}));
  // A checked state is passed in, yet a stratum line gets no check box; only its status text says
  // it is shown.
  tree_.AddNewShapeItem(1, "層X", qv::kStateChecked, true);
  const WsItem item = Item(1, 0);
  // Two steps up: from the item to the nested stratum folder, and from there to the terrain
  // folder.
  EXPECT_EQ(tree_.Tree().GetParent(tree_.Tree().GetParent(item)), tree_.GetFolder(0));
  EXPECT_EQ(tree_.Tree().Item(item).stateImage, qv::kStateNone);
  EXPECT_EQ(tree_.Tree().GetStatusText(item), "【表示】");
}

// Each row rebuilds the tree, clicks one check box and compares the messages sent and the status
// text left on the item.
TEST_F(ComposFixture, CheckBoxClicksOnlyOnTheInputScreenOrForBorings) {
  struct Case {
    bool inputScreen;
    int kind, index;
    std::vector<Sent> sent;
    std::string status;
  };
  const std::vector<Case> cases = {
      {false, 0, 0, {}, "【非表示】"},                          // normal case: no change
      {false, 5, 0, {{qv::UM_HIDESHAPE, 5, 0}}, "【非表示】"},  // borings in any case
      {true, 0, 0, {{qv::UM_SHOWSHAPE, 0, 0}}, "【表示】"},
      {true, 4, 0, {{qv::UM_SHOWSHAPE, 4, 0}}, "【表示】"},
  };
  for (const Case& c : cases) {
    tree_.RebuildTree(&site_, &case_, c.inputScreen);
    // The rebuild has just sent its own show and hide messages; they are dropped so that only the
    // click's remain.
    rec_.sent.clear();
    const WsItem item = Item(c.kind, c.index);
    tree_.OnClick(item, WsHit::StateIcon);
    EXPECT_EQ(rec_.sent, c.sent) << c.inputScreen << " kind " << c.kind;
    EXPECT_EQ(tree_.Tree().GetStatusText(item), c.status);
  }
}

TEST_F(ComposFixture, TheActiveShapeCannotBeHidden) {
  tree_.RebuildTree(&site_, &case_, false);
  // The case itself is set to the input screen while the rebuild below still gets false. With true
  // the shape would lose its active label, and there would be no active item to click.
  case_.m_nInputScreen = 1;  // even where ticks count
  tree_.RebuildTree(&site_, &case_, false);
  rec_.sent.clear();
  const WsItem active = Item(0, 1);
  ASSERT_EQ(tree_.Tree().GetStatusText(active), "【ｱｸﾃｨﾌﾞ】");
  tree_.OnClick(active, WsHit::StateIcon);
  tree_.Tree().Select(active);
  // The menu command is refused like the click, so neither way of toggling can hide an active
  // shape.
  tree_.OnCommand(ID_TOGGLE_SHOW);
  EXPECT_TRUE(rec_.sent.empty());
  EXPECT_EQ(tree_.Tree().GetStateImage(active), qv::kStateChecked);
}

TEST_F(ComposFixture, ActionsSendTheirMessages) {
  tree_.RebuildTree(&site_, &case_, false);
  // Returns a copy of the messages one action sent, having cleared those of earlier actions, so
  // each expectation stands alone.
  auto run = [&](auto action) {
    rec_.sent.clear();
    action();
    return rec_.sent;
  };
  using qv::UM_SETEDITSHAPE, qv::UM_HIDESHAPE, qv::UM_SHOWSHAPE, qv::UM_DELETESHAPE;
  // A click on a label makes the shape editable; borings and folders do not.
  EXPECT_EQ(run([&] { tree_.OnClick(Item(2, 0), WsHit::Label); }),
            (std::vector<Sent>{{UM_SETEDITSHAPE, 2, 0}}));
  EXPECT_EQ(run([&] { tree_.OnClick(Item(3, 1), WsHit::Icon); }),
            (std::vector<Sent>{{UM_SETEDITSHAPE, 3, 1}}));
  EXPECT_TRUE(run([&] { tree_.OnClick(Item(5, 0), WsHit::Label); }).empty());
  EXPECT_TRUE(run([&] { tree_.OnClick(tree_.GetFolder(0), WsHit::Label); }).empty());
  EXPECT_TRUE(run([&] { tree_.OnClick(Item(2, 0), WsHit::Button); }).empty());

  // "表示" toggles the selected shape in any case, and is checked while shown.
  tree_.OnRightClick(Item(3, 1));
  // Shape (3, 1) starts hidden. The command shows it and then hides it again, although a check box
  // click in this same kind of case would do nothing.
  EXPECT_FALSE(tree_.IsToggleShowChecked());
  EXPECT_EQ(run([&] { tree_.OnCommand(ID_TOGGLE_SHOW); }), (std::vector<Sent>{{UM_SHOWSHAPE, 3, 1}}));
  EXPECT_TRUE(tree_.IsToggleShowChecked());
  EXPECT_EQ(run([&] { tree_.OnCommand(ID_TOGGLE_SHOW); }), (std::vector<Sent>{{UM_HIDESHAPE, 3, 1}}));

  // The context menu first tells the frame which shape it is for; delete
  // asks the frame for the item right-clicked, never for a folder.
  EXPECT_EQ(run([&] { tree_.ContextMenu(); }), (std::vector<Sent>{{UM_SETEDITSHAPE, 3, 1}}));
  EXPECT_EQ(run([&] { tree_.OnCommand(ID_DELETE_SHAPE); }), (std::vector<Sent>{{UM_DELETESHAPE, 3, 1}}));
  tree_.OnRightClick(tree_.GetFolder(4));
  // A folder has no shape, so the frame gets -1 for both kind and index.
  EXPECT_EQ(run([&] { tree_.ContextMenu(); }), (std::vector<Sent>{{UM_SETEDITSHAPE, -1, -1}}));
  EXPECT_TRUE(run([&] { tree_.OnCommand(ID_DELETE_SHAPE); }).empty());
  // False tells the caller that the tree did not handle the command.
  EXPECT_FALSE(tree_.OnCommand(ID_NEW_LOAD));  // the frame's command
  tree_.OnRightClick(tree_.GetRootFolder());
  EXPECT_TRUE(tree_.ContextMenu().empty());
}

TEST_F(ComposFixture, NewItemsSelectionRenameAndFolders) {
  tree_.RebuildTree(&site_, &case_, false);
  rec_.sent.clear();
  // The new shape follows 水位A, so its index is 1. Adding it also makes it editable, selects it,
  // raises the folder's count to 2 and gives the folder its open image.
  tree_.AddNewShapeItem(2, "水位B", qv::kStateChecked, false);
  EXPECT_EQ(rec_.sent, (std::vector<Sent>{{qv::UM_SETEDITSHAPE, 2, 1}}));
  EXPECT_EQ(tree_.Tree().GetSelection(), Item(2, 1));
  EXPECT_EQ(tree_.Tree().GetStatusText(tree_.GetFolder(2)), "2");
  EXPECT_EQ(tree_.Tree().GetImage(tree_.GetFolder(2)), qv::kImgFolderOpen);

  // An index of -1 means the first shape of the kind, here and in RenameShapeItem below.
  tree_.SelectShape(0, -1);
  EXPECT_EQ(tree_.Tree().GetSelection(), Item(0, 0));
  tree_.SelectShape(7, 0);  // no such kind: unchanged
  EXPECT_EQ(tree_.Tree().GetSelection(), Item(0, 0));
  tree_.SelectShape(4, 5);  // no such shape: nothing selected
  EXPECT_EQ(tree_.Tree().GetSelection(), qv::kNoItem);

  tree_.RenameShapeItem("新しい名前", 3, 1);
  EXPECT_EQ(tree_.Tree().GetText(Item(3, 1)), "新しい名前");
  tree_.RenameShapeItem("先頭", 3, -1);
  EXPECT_EQ(tree_.Tree().GetText(Item(3, 0)), "先頭");
  EXPECT_EQ(theDataModified, 1);

  // A folder the user collapsed stays collapsed over rebuilds.
  tree_.OnItemExpanded(tree_.GetFolder(4), false);
  // State 1 is a collapsed folder. The tree keeps it per folder: after the rebuild folder 4 is
  // still closed while folder 2 is open.
  EXPECT_EQ(tree_.GetFolderState(4), 1);
  EXPECT_EQ(tree_.Tree().GetImage(tree_.GetFolder(4)), qv::kImgFolderClosed);
  tree_.RebuildTree(&site_, &case_, false);
  EXPECT_FALSE(tree_.Tree().IsExpanded(tree_.GetFolder(4)));
  EXPECT_TRUE(tree_.Tree().IsExpanded(tree_.GetFolder(2)));
}

// Compares the menu for each kind in four situations: on an item or a folder, on the normal or the
// input screen. In this table separators occur only on the input screen, slope input only for
// terrain, and borings have no delete entry.
TEST(ComposMenu, ByKindFolderAndCase) {
  // "-" a separator, "new" the kind's creation command.
  struct Row {
    int kind;
    std::vector<std::string> item, folder, inputItem, inputFolder;
  };
  const std::vector<Row> table = {
      {0,
       {"new", "表示", "勾配入力...", "削除"},
       {"new", "勾配入力..."},
       {"new", "-", "表示", "-", "勾配入力...", "削除"},
       {"new", "-", "勾配入力..."}},
      {1, {"new", "削除"}, {"new"}, {"new", "-", "削除"}, {"new"}},
      {2, {"new", "表示", "削除"}, {"new"}, {"new", "-", "表示", "-", "削除"}, {"new"}},
      {3, {"new", "表示", "削除"}, {"new"}, {"new", "-", "表示", "-", "削除"}, {"new"}},
      {4, {"new", "表示", "削除"}, {"new"}, {"new", "-", "表示", "-", "削除"}, {"new"}},
      {5, {"new"}, {"new"}, {"new", "-", "表示"}, {"new"}},
  };
  // Indexed by kind, so the order of these pairs must stay 0 to 5.
  const std::vector<std::pair<int, std::string>> creation = {
      {ID_NEW_TERRAIN, "新規作成－地形"},     {ID_NEW_STRATUM_LINE, "新規作成－地層線"},
      {ID_NEW_WATER_LEVEL, "新規作成－水位"}, {ID_NEW_SLIP_SURFACE, "新規作成－すべり面"},
      {ID_NEW_LOAD, "新規作成－荷重"},        {ID_BORING_INPUT, "ボーリング入力"}};
  // Reduces a menu to its texts, checking the creation entry's text on the way. The kind indexes
  // the creation list, so it must be 0 to 5; the kind of -1 below is therefore passed to
  // BuildComposMenu directly.
  auto texts = [&](int kind, bool folder, bool input) {
    std::vector<std::string> out;
    for (const qv::MenuEntry& e : qv::BuildComposMenu(kind, folder, input)) {
      if (e.id == 0) {
        out.push_back("-");
      } else if (e.id == creation[static_cast<size_t>(kind)].first) {
        EXPECT_EQ(e.text, creation[static_cast<size_t>(kind)].second);
        out.push_back("new");
      } else {
        out.push_back(e.text);
      }
    }
    return out;
  };
  for (const Row& r : table) {
    EXPECT_EQ(texts(r.kind, false, false), r.item) << r.kind;
    EXPECT_EQ(texts(r.kind, true, false), r.folder) << r.kind;
    EXPECT_EQ(texts(r.kind, false, true), r.inputItem) << r.kind;
    EXPECT_EQ(texts(r.kind, true, true), r.inputFolder) << r.kind;
  }
  // The normal screen's terrain menu has no separators, so entries 1 to 3 are the ones right after
  // the creation command. Here their ids are checked as well as their texts.
  const auto menu = qv::BuildComposMenu(0, false, false);
  EXPECT_EQ(menu[1], (qv::MenuEntry{ID_TOGGLE_SHOW, "表示"}));
  EXPECT_EQ(menu[2], (qv::MenuEntry{ID_SLOPE_INPUT_DIALOG, "勾配入力..."}));
  EXPECT_EQ(menu[3], (qv::MenuEntry{ID_DELETE_SHAPE, "削除"}));
  EXPECT_TRUE(qv::BuildComposMenu(-1, true, true).empty());
}

TEST(ComposSample, SampleSiteCaseOne) {
  qv::ReadOutcome r = qv::ReadDataFile(std::filesystem::path(QV_SOURCE_DIR) / "examples/sample-site.kw5");
  ASSERT_EQ(r.status, qv::ReadStatus::Loaded) << r.message;
  // Stops the test before cases[1] is read if the file holds fewer than two cases.
  ASSERT_GE(r.site->cases.size(), 2u);
  // Declared after r, so the tree is gone before the site whose raw pointers it was given.
  ComposTree tree;
  tree.RebuildTree(r.site->list.get(), r.site->cases[1].kase.get(), false);
  EXPECT_EQ(Dump(tree), (std::vector<std::string>{
                            "構成||0",
                            "  地形|1|0",
                            "    地形線|【ｱｸﾃｨﾌﾞ】|2*",
                            "  すべり面|2|0",
                            "    すべり面1|【ｱｸﾃｨﾌﾞ】|2*",
                            "    すべり面2|【非表示】|1",
                            "  水位|1|0",
                            "    常時水位|【ｱｸﾃｨﾌﾞ】|2*",
                            "  荷重|1|0",
                            "    上載荷重|【ｱｸﾃｨﾌﾞ】|2*",
                            "地層線|2|0",
                            "  表土下面|【表示】|0",
                            "  岩盤線|【表示】|0",
                            "ボーリング|0|0",
                        }));
}

TEST(WsTreeStore, StateImagesAndSiblings) {
  // Columns are the state bits, the image index and the index after a toggle. The index sits from
  // bit 12 up: 0x2000 shifted right by 12 is 2, which toggles to 1. Indexes 0 and 3 toggle to
  // themselves. A value above 3, such as 0x4000, or one with other bits set, such as 0x1001, gives
  // -1 for both.
  const std::vector<std::tuple<std::uint32_t, int, int>> bits = {
      {0, 0, 0},        {0x1000, 1, 2},   {0x2000, 2, 1}, {0x3000, 3, 3},
      {0x4000, -1, -1}, {0x1001, -1, -1}, {0x100, -1, -1}};
  for (auto [b, idx, toggled] : bits) {
    EXPECT_EQ(qv::StateImageIndex(b), idx) << b;
    EXPECT_EQ(qv::ToggledStateImageIndex(b), toggled) << b;
  }
  qv::WsTree t;
  const WsItem a = t.InsertItem(qv::kNoItem, "a", 0, 0);
  const WsItem b = t.InsertItem(qv::kNoItem, "b", 0, 0);
  const WsItem a1 = t.InsertItem(a, "a1", 0, 0);
  const WsItem a2 = t.InsertItem(a, "a2", 0, 0);
  EXPECT_EQ(t.GetSiblingIndex(a1), 0);
  EXPECT_EQ(t.GetSiblingIndex(a2), 1);
  EXPECT_EQ(t.GetSiblingIndex(b), 1);  // a root item counts the roots before it
  EXPECT_EQ(t.GetSiblingIndex(qv::kNoItem), -1);
  // Nothing is expanded yet, so only the two roots are rows.
  EXPECT_EQ(t.VisibleRows().size(), 2u);
  // Selecting a2 expands its parent, which adds a1 and a2 to the two roots and makes four rows.
  t.Select(a2);  // selecting brings the item into view
  EXPECT_EQ(t.VisibleRows().size(), 4u);
  t.Expand(a, false);  // collapsing moves the selection out of the hidden branch
  EXPECT_EQ(t.GetSelection(), a);
}

}  // namespace
