/*
 * Runs the stratum commands against a small site with two terrains and checks what they change and
 * what they tell the user. Each test builds a Site and a Recorder, and Recorder::Context ties both
 * into the context that the commands take. The commands work on the site directly, while their
 * requests to the program end up as counters, index pairs and prompt texts in the Recorder. The
 * context holds pointers to the site and the recorder, so both must outlive it, and a scripted
 * answer has to be queued before the command that asks.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "lib/sitemodel/stratum_recognition.h"
#include "strata_site.h"

namespace {

using stratatest::Recorder;
using stratatest::Site;
using ::testing::ElementsAre;

TEST(StratumNaming, OnePassOverTheRecordsInOrder) {
  // The first candidate is the record count plus one, and each record that clashes raises it by
  // one. With 地層3 and 地層4 present the candidate starts at 3, meets the first record and becomes 4,
  // meets the second and becomes 5. In the opposite order 地層4 is passed while the candidate is
  // still 3, so raising it to 4 goes unnoticed.
  struct Row {
    std::vector<std::string> existing;
    const char* expected;
  } rows[] = {
      {{}, "地層1"},
      {{"砂", "粘土"}, "地層3"},
      {{"地層2", "地層3"}, "地層4"},  // 地層3 clashes with the second record
      {{"地層3", "地層2"}, "地層4"},
      {{"地層4", "地層3"}, "地層4"},  // the single pass yields a second 地層4
      {{"地層3", "地層4"}, "地層5"},
  };
  for (const Row& r : rows) {
    Site s;
    for (const auto& n : r.existing) s.AddProp(n);
    EXPECT_EQ(qv::NewStratumName(s.list), r.expected) << ::testing::PrintToString(r.existing);
  }
}

TEST(StratumRecognition, NamesNewStrataAndOffersTheirSettings) {
  Site s;
  s.AddProp("地層3");
  Recorder rec;
  // Cancel declines the offered settings but keeps the recognised strata, which is why the records
  // and polygons below are still expected.
  rec.prompts.answers = {qv::IDCANCEL};
  auto ctx = rec.Context(s, false);
  ASSERT_EQ(qv::RunStratumRecognition(ctx), 2);
  ASSERT_EQ(s.list.GetStratumPropSize(), 3);
  EXPECT_EQ(s.list.GetStratumProp(1)->m_strName, "地層2");
  // With two records present the candidate is 地層3, which record 0 already holds, so the name moves
  // on to 地層4.
  EXPECT_EQ(s.list.GetStratumProp(2)->m_strName, "地層4");  // 地層3 is taken
  for (int p = 0; p < 2; ++p) {
    // Record 0 existed before recognition and is not reused, so polygon 0 belongs to record 1 and
    // polygon 1 to record 2. The ID and the pointer have to name the same record.
    EXPECT_EQ(s.Poly(p)->GetPropID(), p + 1);
    EXPECT_EQ(s.Poly(p)->GetPropPtr(), s.list.GetStratumProp(p + 1));
  }
  EXPECT_THAT(
      rec.Texts(),
      ElementsAre(
          "2個の地層を認識しました。\nまだ属性が設定されていない地層が 2個あります。\n\n今すぐ地層の設定を行いますか？",
          "[設定]-[地層の設定]メニューを使用して\nあとで地層の設定を行うことができます。"));
  EXPECT_EQ(rec.prompts.shown[0].kind, qv::PromptKind::OkCancel);
  EXPECT_EQ(rec.propLists, 0);
  EXPECT_EQ(rec.modified, 1);
  EXPECT_EQ(rec.refreshed, 1);
  EXPECT_THAT(rec.editShape, ElementsAre(std::make_pair(0, 0)));
  EXPECT_TRUE(s.kase.IsActive(0, 0));
  EXPECT_TRUE(s.kase.IsVisible(0, 0));
  EXPECT_FALSE(s.kase.IsVisible(0, 1));
}

TEST(StratumRecognition, OkOpensThePropertyListAndAgainReportsOnlyTheCount) {
  Site s;
  Recorder rec;
  rec.prompts.answers = {qv::IDOK};
  auto ctx = rec.Context(s, false);
  ASSERT_EQ(qv::RunStratumRecognition(ctx), 2);
  EXPECT_EQ(rec.propLists, 1);
  // Drops the prompts of the first run so that index 0 below is the first prompt of the second
  // run.
  rec.prompts.shown.clear();
  // The same strata keep their records: nothing new, no question.
  ASSERT_EQ(qv::RunStratumRecognition(ctx), 2);
  EXPECT_THAT(rec.Texts(), ElementsAre("2個の地層を認識しました。"));
  EXPECT_EQ(rec.prompts.shown[0].kind, qv::PromptKind::Info);
  EXPECT_EQ(s.list.GetStratumPropSize(), 2);
}

TEST(StratumRecognition, InputScreenUsesTheEditableTerrainAndLeavesTerrainsInactive) {
  Site s;
  // The editable terrain is the second one and the case has no active terrain, so a result can
  // come only from the input screen's own choice of terrain.
  s.list.SetEditable(kKindTopograph, 1);
  s.kase.SetInActiveAll(kKindTopograph);
  Recorder rec;
  auto ctx = rec.Context(s, true);
  ASSERT_GT(qv::RunStratumRecognition(ctx), 0);
  EXPECT_NE(s.Polys(1), nullptr);
  EXPECT_EQ(s.Polys(0), nullptr);
  EXPECT_EQ(s.kase.GetActive(kKindTopograph), -1);
  EXPECT_THAT(rec.editShape, ElementsAre(std::make_pair(0, 1)));
}

TEST(StratumRecognition, ARefusalChangesNothingAndSaysWhy) {
  Site s;
  // The highest ground point is at 20, so a bottom at 50 leaves no section to divide.
  s.list.m_dModelBottom = 50.0;  // above the ground
  Recorder rec;
  auto ctx = rec.Context(s, false);
  EXPECT_EQ(qv::RunStratumRecognition(ctx), -1);
  EXPECT_EQ(s.Polys(), nullptr);
  EXPECT_EQ(s.list.GetStratumPropSize(), 0);
  EXPECT_EQ(rec.modified, 0);
  ASSERT_EQ(rec.prompts.shown.size(), 1u);
  EXPECT_EQ(rec.prompts.shown[0].text, qv::TisoStatusText(qv::TisoStatus::BottomNotBelow));
}

// The result tells whether recognition took place, not how many strata it found: Yes returns 1
// although this site yields two.
TEST(StratumRecognition, OfferAfterANewCase) {
  struct Row {
    int answer;
    int result;
    bool polygons;
  } rows[] = {{qv::IDYES, 1, true}, {qv::IDNO, 0, false}};
  for (const Row& r : rows) {
    Site s;
    Recorder rec;
    rec.prompts.answers = {r.answer};
    auto ctx = rec.Context(s, false);
    EXPECT_EQ(qv::OfferStratumRecognition(ctx), r.result);
    EXPECT_EQ(s.Polys() != nullptr, r.polygons);
    ASSERT_FALSE(rec.prompts.shown.empty());
    EXPECT_EQ(rec.prompts.shown[0].text,
              "\"地形A\"はまだ [地層の認識] がされていません。\n今すぐ [地層の認識] を行いますか？");
    EXPECT_EQ(rec.prompts.shown[0].kind, qv::PromptKind::YesNo);
    if (!r.polygons) {
      EXPECT_EQ(rec.prompts.shown.back().text,
                "[作成]-[地層の認識]コマンドで\nあとから [地層の認識] を行ってください。");
    }
  }
  // Already recognised, or no terrain: no question.
  Site s;
  Recorder rec;
  auto ctx = rec.Context(s, false);
  qv::RunStratumRecognition(ctx);
  rec.prompts.shown.clear();
  EXPECT_EQ(qv::OfferStratumRecognition(ctx), 0);
  // Without an active terrain the offer has nothing to ask about and returns 0 silently, the same
  // result as for a terrain already recognised.
  s.kase.SetInActiveAll(kKindTopograph);
  EXPECT_EQ(qv::OfferStratumRecognition(ctx), 0);
  EXPECT_TRUE(rec.prompts.shown.empty());
}

TEST(StratumRecognition, UndoRestoresThePolygonsAndReloadsTheGrid) {
  Site s;
  Recorder rec;
  auto ctx = rec.Context(s, false);
  qv::RunStratumRecognition(ctx);
  // Recognition itself marks the document modified, so the counter is cleared to count the undo
  // alone.
  rec.modified = 0;
  qv::UndoStratumRecognition(ctx);
  EXPECT_EQ(s.Polys(), nullptr);
  EXPECT_EQ(rec.modified, 1);
  EXPECT_THAT(rec.reloaded, ElementsAre(std::make_pair(0, 0)));
  qv::UndoStratumRecognition(ctx);  // nothing left to undo
  EXPECT_EQ(rec.reloaded.size(), 1u);
  EXPECT_EQ(rec.modified, 1);
}

TEST(StratumPropList, RefusalsAndTheCommitAfterOk) {
  Site s;
  Recorder rec;
  auto ctx = rec.Context(s, false);
  qv::ShowStratumPropList(ctx);
  EXPECT_EQ(
      rec.Texts().back(),
      "地形の”地形A”において、まだ地層の認識がされていません。\n作成-地層の認識 メニューで地層の認識をおこなってください。");
  s.kase.SetInActiveAll(kKindTopograph);
  qv::ShowStratumPropList(ctx);
  EXPECT_EQ(rec.Texts().back(), "編集中の地形データは充分ではありません。");
  s.kase.SetActive(kKindTopograph, 0, true);
  qv::RunStratumRecognition(ctx);
  rec.Reset();
  ctx = rec.Context(s, false);
  bool inUse = true;
  // The lambda reads inUse by reference, so changing the variable later opens the guard without
  // building a new context.
  ctx.planningInUse = [&] { return inUse; };
  qv::ShowStratumPropList(ctx);
  // The sum is zero only if neither the dialog nor a prompt appeared: while planning is in use the
  // command returns without a message.
  EXPECT_EQ(rec.propLists + static_cast<int>(rec.prompts.shown.size()), 0);
  inUse = false;
  rec.propListAnswer = false;  // Cancel: nothing to do afterwards
  qv::ShowStratumPropList(ctx);
  EXPECT_EQ(rec.modified, 0);
  rec.propListAnswer = true;
  // Breaks the link to the record on purpose; after OK the command has to bind the polygon again
  // from its property ID.
  s.Poly(0)->SetPropPtr(nullptr);
  qv::ShowStratumPropList(ctx);
  EXPECT_EQ(rec.propLists, 2);
  EXPECT_EQ(rec.modified, 1);
  EXPECT_EQ(rec.refreshed, 1);
  EXPECT_EQ(s.Poly(0)->GetPropPtr(), s.list.GetStratumProp(0));
}

TEST(StratumPropList, EmptyRecordListAndADoubleClickBeyondIt) {
  Site s;
  Recorder rec;
  auto ctx = rec.Context(s, false);
  int t = 0;
  ASSERT_EQ(s.list.CreateTisoPoly(&t), 2);  // polygons without records
  qv::ShowStratumPropList(ctx);
  EXPECT_EQ(rec.Texts().back(), "まだ地層は１つも作成されていません。\n地層を作成してください。");
  s.AddProp("砂");
  s.AddProp("粘土");
  // With two records the valid indices are 0 and 1, so ID 5 points past the list. Double-clicking
  // that polygon brings the ID back to 1, the last record.
  s.Poly(1)->SetPropID(5);
  ctx.doubleClicked = s.Poly(1);
  rec.propListAnswer = false;
  qv::ShowStratumPropList(ctx);
  EXPECT_EQ(s.Poly(1)->GetPropID(), 1);
  // Bound to that record even though the list was cancelled.
  EXPECT_EQ(s.Poly(1)->GetPropPtr(), s.list.GetStratumProp(1));
  EXPECT_EQ(rec.propLists, 1);
}

TEST(StratumCoordinates, OpensOnlyWithPolygonsAndNonPassingNeedsThem) {
  Site s;
  Recorder rec;
  auto ctx = rec.Context(s, false);
  int beforeCalls = 0;
  ctx.beforeCoordinateEdit = [&] { ++beforeCalls; };
  qv::EditStratumCoordinates(ctx);
  ASSERT_EQ(rec.prompts.shown.size(), 1u);
  EXPECT_EQ(rec.prompts.shown[0].text, "Can't Open Edit Dialog.");
  EXPECT_EQ(rec.prompts.shown[0].caption, "Quenvale");
  CShapeArray* passed = nullptr;
  ctx.notPassDialog = [&](CShapeArray* p) { passed = p; };
  const std::string refusal =
      "[地層の認識]がされていないため、[不通過層の設定]コマンドを\n実行することができません。";
  qv::EditNotPassStrata(ctx);
  EXPECT_EQ(rec.Texts().back(), refusal);
  // An empty polygon array has no strata to set either.
  s.Terrain(0)->SetPolyArray(std::make_unique<CShapeArray>());
  rec.prompts.shown.clear();
  qv::EditNotPassStrata(ctx);
  EXPECT_EQ(rec.Texts(), std::vector<std::string>{refusal});
  EXPECT_EQ(passed, nullptr);
  qv::RunStratumRecognition(ctx);
  qv::EditStratumCoordinates(ctx);
  EXPECT_EQ(rec.polygonDialogs, 1);
  // The hook ran for the refused call as well as for the one that opened the dialog, so it comes
  // before the check for polygons.
  EXPECT_EQ(beforeCalls, 2);
  qv::EditNotPassStrata(ctx);
  // The dialog gets the terrain's own polygon array rather than a copy, so its edits act on the
  // site.
  EXPECT_EQ(passed, s.Polys());
}

}  // namespace
