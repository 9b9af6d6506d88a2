// The page-layout engine: slots copied when a block is laid, rows shared by
// advance-0 blocks, block lists, page breaks, orientation, the space test
// and the drawing of a page.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "lib/base/recording_dc.h"
#include "lib/pagelayout/ins_all3.h"

namespace {

namespace fs = std::filesystem;
using namespace qv::layout;

class Engine : public ::testing::Test {
 protected:
  void SetUp() override {
    // A folder of its own per test: ctest runs the tests as parallel
    // processes, and one test rewriting a template another is reading made
    // the reader see half a file.
    dir = fs::path(QV_BINARY_DIR) / "test-templates" /
          ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::create_directories(dir);
    Write("T.hfm",
          "block 0 height=1000\nfield slot=0 x=0 y=0 w=2000\nfield slot=1 x=3000 y=0\nend\n"
          "block 1 height=400\ntext x=0 y=0 \"固定\"\nframe x=0 y=0 w=500 h=300 title=\"断面図\"\nend\n"
          "block big height=9000\nend\n");
    Write("One.hfm", "block only height=300\nfield slot=2 x=0 y=0\nend\n");
    slots.assign(256, "");
    engine.BeginPrinting();
    engine.SetSpace(1200, 0);
    engine.SetStart(&slots, dir.string());
  }
  void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
  std::vector<const TraceEntry*> Blocks() const {
    std::vector<const TraceEntry*> out;
    for (const TraceEntry& t : engine.Trace())
      if (t.kind == TraceEntry::Kind::Block) out.push_back(&t);
    return out;
  }

  fs::path dir;
  std::vector<std::string> slots;
  CInsAll3 engine;
};

TEST_F(Engine, CopiesTheSlotTextsWhenABlockIsLaid) {
  slots[0] = "一";
  slots[1] = "A";
  engine.SetPage("T.hfm", 1, "0");
  slots[0] = "二";  // set after the first block: only the second shows it
  engine.SetPage("T.hfm", 1, "0");
  engine.SetEnd();
  ASSERT_EQ(engine.GetPageCount(), 1);
  EXPECT_EQ(engine.GetPage(1)->Texts(), (std::vector<std::string>{"一", "A", "二", "A"}));
  const auto b = Blocks();
  ASSERT_EQ(b.size(), 2u);
  EXPECT_EQ(b[1]->fields, (std::vector<std::pair<int, std::string>>{{0, "二"}, {1, "A"}}));
  // The second block sits 1000 twips below the first.
  const PageElement& first = engine.GetPage(1)->elements[0];
  const PageElement& second = engine.GetPage(1)->elements[2];
  EXPECT_EQ(second.rect.top - first.rect.top, 1000);
}

TEST_F(Engine, AdvanceZeroSharesTheRowAndListsAreLaidInOrder) {
  engine.SetPage("T.hfm", 0, "1");
  engine.SetPage("T.hfm", 1, "0");  // same row as the block before
  engine.SetPage("T.hfm", 1, "1,0");
  engine.SetPage("One.hfm", 1, "");  // the template's only block
  engine.SetPage("T.hfm", 1, "");    // several blocks: nothing
  engine.SetPage("Missing.hfm", 1, "0");
  engine.SetPage("T.hfm", 1, "nope");
  engine.SetPage("", 1, "0");
  engine.SetEnd();
  const auto b = Blocks();
  ASSERT_EQ(b.size(), 9u);
  std::vector<std::string> ids;
  for (const TraceEntry* t : b) ids.push_back(t->block + (t->found ? "" : "?"));
  EXPECT_EQ(ids, (std::vector<std::string>{"1", "0", "1", "0", "only", "?", "0?", "nope?", "0?"}));
  const Page* p = engine.GetPage(1);
  ASSERT_TRUE(p);
  // Rows: 1+0 together (max 1000), then 1 (400), then 0 (1000), then only.
  EXPECT_EQ(p->elements[0].rect.top, p->elements[2].rect.top);
  EXPECT_EQ(p->elements[4].rect.top - p->elements[0].rect.top, 1000);
  EXPECT_EQ(p->elements[6].rect.top - p->elements[4].rect.top, 400);
  EXPECT_EQ(p->elements[8].rect.top - p->elements[6].rect.top, 1000);
  EXPECT_EQ(engine.GetCurrentY(), -(1000 + 400 + 1000 + 300));
}

TEST_F(Engine, ABlockThatDoesNotFitStartsANewPage) {
  const PageGeometry g = GeometryOf(Orientation::Portrait);
  engine.SetPage("T.hfm", 1, "big");
  EXPECT_EQ(std::abs(engine.GetLimitY()) - std::abs(engine.GetCurrentY()), g.contentH - 9000);
  engine.SetPage("T.hfm", 1, "big");  // 18000 > the page
  engine.SetReturn();
  engine.SetSpace(600, 0);
  engine.SetPage("T.hfm", 1, "1");
  engine.SetEnd();
  ASSERT_EQ(engine.GetPageCount(), 3);
  const auto b = Blocks();
  EXPECT_FALSE(b[0]->overflow);
  EXPECT_TRUE(b[1]->overflow);
  EXPECT_EQ(b[1]->page, 2);
  EXPECT_FALSE(b[2]->overflow);
  EXPECT_EQ(engine.GetPage(2)->orientation, Orientation::Portrait);
  EXPECT_EQ(engine.GetPage(3)->orientation, Orientation::Landscape);
  // The landscape page's frame, in the graph DC's units (y up).
  const auto frames = engine.GetPage(3)->GetGraphFrames();
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].title, "断面図");
  EXPECT_EQ(frames[0].rect, (qv::Rect{1134, -850, 1634, -1150}));
}

TEST_F(Engine, AnEmptyPlanHasNoPageAndAWordJobWithoutATargetPlansNothing) {
  engine.SetEnd();
  EXPECT_EQ(engine.GetPageCount(), 0);
  EXPECT_EQ(engine.GetCurrentPage(), nullptr);
  qv::RecordingDC dc;
  engine.DrawPage(&dc, 1, 1);  // no such page: nothing
  EXPECT_TRUE(dc.Drawings().empty());

  CInsAll3 word;
  word.SetOutputToWord(1);
  EXPECT_FALSE(word.BeginPrinting());
  EXPECT_FALSE(word.IsContinue());
  EXPECT_TRUE(engine.IsContinue());
}

TEST_F(Engine, DrawsAPageInTwipsWithTheSlotTextsAndThePageNumber) {
  slots[0] = "m{^2}";
  engine.SetPrintPageNum(1);
  engine.SetSoejiFlag(1);
  engine.SetPage("T.hfm", 1, "0,1");
  engine.SetEnd();
  qv::RecordingDC dc({1440, 1440, {11906, 16838}}, true);
  engine.DrawPage(&dc, 1, 1);
  EXPECT_EQ(dc.GetMapMode(), qv::MapMode::Twips);
  EXPECT_EQ(dc.Texts(), (std::vector<std::string>{"m", "2", "固定", "- 1 -"}));
  // The superscript is smaller than its base.
  const qv::DrawRecord* base = dc.FindText("m");
  const qv::DrawRecord* sup = dc.FindText("2");
  EXPECT_LT(-sup->font().height, -base->font().height);
  // Fields are placed at the writing area's left edge, 850 twips down; a
  // 10-point text stands on its baseline 176 twips below its top.
  EXPECT_EQ(base->points[0], (qv::Point{1134, -(850 + 176)}));
  EXPECT_EQ(base->state.textAlign, qv::kTaLeft | qv::kTaBaseline);
}

}  // namespace

namespace {

TEST_F(Engine, RaisedFieldPrintsItsTextAsASuperscript) {
  Write("Exp.hfm",
        "block 0 height=300\nfield slot=3 x=0 y=0 w=400\nfield slot=4 x=400 y=0 w=100 raised\nend\n");
  slots[3] = "l・cos α";
  slots[4] = "2";
  engine.SetPage("Exp.hfm", 1, "0");
  slots[4] = "";  // an empty exponent stays empty
  engine.SetPage("Exp.hfm", 1, "0");
  engine.SetEnd();
  EXPECT_EQ(engine.GetPage(1)->Texts(), (std::vector<std::string>{"l・cos α", "{^2}", "l・cos α"}));
  // The trace keeps the slot's own text.
  EXPECT_EQ(Blocks()[0]->fields, (std::vector<std::pair<int, std::string>>{{3, "l・cos α"}, {4, "2"}}));
}

}  // namespace
