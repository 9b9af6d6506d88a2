// The slip surface cut to the terrain and the water level fitted to it:
// entered when a case is composed, and on a changed case entry only for
// what the change touches.
#include <utility>
#include <vector>

#include "lib/shell/dialog_ids.h"
#include "lib/shell/globals.h"
#include "lib/shell/messages.h"
#include "app/dialogs/new_case_dlg.h"
#include "app/main_frame.h"
#include "cases_fixture.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/planning/taisakukou.h"
#include "lib/sitemodel/shape_kinds.h"

namespace casetest {
namespace {

using Pts = std::vector<std::pair<double, double>>;

void ExpectPoints(const CShape* s, const Pts& expected) {
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->GetSize(), static_cast<int>(expected.size()));
  for (int i = 0; i < s->GetSize(); ++i) {
    EXPECT_NEAR(s->GetAt(i)->x, expected[static_cast<std::size_t>(i)].first, 1e-9) << i;
    EXPECT_NEAR(s->GetAt(i)->y, expected[static_cast<std::size_t>(i)].second, 1e-9) << i;
  }
}

class CaseEntry : public CasesTest {
 protected:
  // The fixture's site and shapes that the entry changes: a third terrain
  // (combo position 1), a slip surface that crosses terrain 1 twice (slip
  // position 3) and a water level partly above it (water position 2).
  void SetUp() override {
    CasesTest::SetUp();
    BuildSite();
    auto add = [](int kind, const char* name, Pts pts) {
      CShape* s = theConditionList->CreateShape(kind);
      s->SetName(name);
      for (auto [x, y] : pts) s->Add(CDPoint(x, y));
    };
    add(kKindTopograph, "地形3", {{0, 12}, {100, 32}});
    add(kKindSlideFace, "すべり面3", {{0, 20}, {25, 10}, {80, 0}, {90, 40}});
    add(kKindWaterLevel, "水位2", {{0, 20}, {100, 20}});
    qv::SendToMainFrame(qv::UM_ADJUSTDATASIZE);
    theConditionList->SetFitWtoG(1);
    SetDataModified(0);
  }

  // Recomposes the active case through the case-entry command.
  void ChangeEntry(int terrainPos, int slidePos, int waterPos) {
    CNewCaseDlg::Driver::Set([=](CNewCaseDlg& dlg) {
      dlg.SelectTerrainItem(terrainPos);
      dlg.SelectSlideItem(slidePos);
      dlg.SelectWaterItem(waterPos);
      dlg.OnLoadGridClick(2, 1);  // a load changes, which enters nothing
      return dlg.TakeOK() ? qv::IDOK : qv::IDCANCEL;
    });
    Frame()->OnChangeCaseEntry();
    CNewCaseDlg::Driver::Set(nullptr);
  }
};

TEST_F(CaseEntry, NewCaseEntersTheCutSlipSurfaceAndTheFittedWaterLevel) {
  CCase* c = AddCase("常時", 0, 3, 2);
  ASSERT_NE(c, nullptr);
  // Terrain 1 is y = 10 + 0.4 x up to x 50, then level at 30.
  ExpectPoints(c->GetCutSlideFace(), {{12.5, 15}, {25, 10}, {80, 0}, {87.5, 30}});
  ExpectPoints(c->GetFitWaterLevel(), {{0, 10}, {25, 20}, {100, 20}});
  ExpectPoints(theConditionList->GetShape(kKindSlideFace, 2), {{0, 20}, {25, 10}, {80, 0}, {90, 40}});

  CCase* arcs = AddCase("円弧", 0, 0, 0);
  ASSERT_NE(arcs, nullptr);
  EXPECT_EQ(arcs->GetCutSlideFace(), nullptr);
  EXPECT_EQ(arcs->GetFitWaterLevel(), nullptr);
}

TEST_F(CaseEntry, ChangedEntryEntersOnlyWhatTheChangeTouches) {
  const struct Row {
    const char* what;
    int slideFrom;  // slip position of the case before (0: repeated arcs)
    int terrain, slide, water;
    bool slideEntered, waterEntered;
  } rows[] = {
      {"the same composition (a load changed)", 2, 0, 2, 1, false, false},
      {"another slip surface", 2, 0, 3, 1, true, false},
      {"another water level", 2, 0, 2, 2, false, true},
      {"the water level taken away", 2, 0, 2, 0, false, true},
      {"another terrain", 2, 1, 2, 1, true, true},
      {"repeated arcs instead of the slip surface", 2, 0, 0, 1, true, false},
      {"repeated arcs, kept", 0, 0, 0, 1, false, false},
      {"a slip surface instead of repeated arcs", 0, 0, 3, 1, true, false},
  };
  int n = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    CCase* c = AddCase("ケース" + std::to_string(++n) + "A", 0, r.slideFrom, 1);
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(Frame()->GetActiveCase(), c);
    // Marks in place of what was entered: an entry replaces them.
    auto mark = std::make_unique<CSpSlideFace>();
    mark->SetName("mark");
    c->SetCutSlideFace(std::move(mark));
    auto wmark = std::make_unique<CSpWaterLevel>();
    wmark->SetName("mark");
    c->SetFitWaterLevel(std::move(wmark));

    ChangeEntry(r.terrain, r.slide, r.water);

    const CShape* cut = c->GetCutSlideFace();
    const CShape* fit = c->GetFitWaterLevel();
    EXPECT_EQ(!cut || cut->GetName() != "mark", r.slideEntered);
    EXPECT_EQ(!fit || fit->GetName() != "mark", r.waterEntered);
    // What was entered comes from the case's new composition.
    if (r.slideEntered) {
      const CShape* active = c->GetActiveShape(kKindSlideFace, theConditionList);
      if (c->GetActive(kKindSlideFace) < 0) {
        EXPECT_EQ(cut, nullptr);
      } else {
        ASSERT_NE(cut, nullptr);
        EXPECT_EQ(cut->GetName(), active->GetName());
      }
    }
    if (r.waterEntered) {
      if (c->GetActive(kKindWaterLevel) < 0) {
        EXPECT_EQ(fit, nullptr);
      } else {
        ASSERT_NE(fit, nullptr);
        EXPECT_EQ(fit->GetName(),
                  theConditionList->GetShape(kKindWaterLevel, c->GetActive(kKindWaterLevel))->GetName());
      }
    }
  }
}

TEST_F(CaseEntry, RenamedCaseIsFollowedByTheCountermeasureObject) {
  CCase* c = AddCase("ケースX", 0, 2, 1);
  ASSERT_NE(c, nullptr);
  for (const char* kept : {"ケースX", "ほかのケース"}) {
    SCOPED_TRACE(kept);
    c->SetCaseName("ケースX");
    theTaisakukou->m_strCaseName = kept;
    CNewCaseDlg::Driver::Set([](CNewCaseDlg& dlg) {
      dlg.SetNameText("ケースY");
      return dlg.TakeOK() ? qv::IDOK : qv::IDCANCEL;
    });
    Frame()->OnChangeCaseEntry();
    CNewCaseDlg::Driver::Set(nullptr);
    EXPECT_EQ(c->GetCaseName(), "ケースY");
    EXPECT_EQ(theTaisakukou->m_strCaseName, std::string(kept) == "ケースX" ? "ケースY" : kept);
  }
}

}  // namespace
}  // namespace casetest
