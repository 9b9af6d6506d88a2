// The non-passing strata of an arc case: the rows the dialog shows and
// what OK and Cancel leave in the arc case.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "lib/engine/arc_case.h"
#include "lib/engine/repeat/arc_set.h"
#include "lib/engine/repeat/notpass_strata.h"
#include "site_fixture.h"

namespace qv::engine::testing {
namespace {

// The slope's two named strata and a third polygon bound to no record.
struct NotPassSite : Site {
  CArcCase arc;
  CShapeArray* polys = nullptr;

  NotPassSite() {
    auto* terrain = static_cast<CSpTopograph*>(list.GetShape(kKindTopograph, 0));
    auto s = std::make_unique<CSpStratum>();
    for (auto p : {CDPoint(0, 0), CDPoint(1, 0), CDPoint(1, 1)}) s->Add(p);
    terrain->AddNewStratum(std::move(s));
    polys = terrain->GetPolyArray();
    arc.SetActive(CArcCase::kNotStratum, 1, true);
  }
  std::vector<bool> States() const {
    std::vector<bool> v;
    for (int i = 0; i < polys->GetSize(); ++i) v.push_back(arc.IsActive(CArcCase::kNotStratum, i));
    return v;
  }
};

struct HookScope {
  explicit HookScope(CArcSet::NotpassDialog hook) { CArcSet::SetNotpassDialog(std::move(hook)); }
  ~HookScope() { CArcSet::SetNotpassDialog({}); }
};

TEST(NotPassStrata, EveryPolygonIsARowWithItsNameAndState) {
  NotPassSite s;
  ASSERT_EQ(s.polys->GetSize(), 3);
  NotPassStrata rows(s.arc, *s.polys);
  ASSERT_EQ(rows.GetCount(), 3);
  EXPECT_EQ(rows.GetText(0), "上層");
  EXPECT_EQ(rows.GetText(1), "下層");
  EXPECT_EQ(rows.GetText(2), "");  // unnamed, but listed
  EXPECT_FALSE(rows.IsChecked(0));
  EXPECT_TRUE(rows.IsChecked(1));
  EXPECT_FALSE(rows.IsChecked(2));
  // Checking rows touches the arc case only on Apply.
  rows.SetChecked(2, true);
  rows.SetChecked(1, false);
  rows.SetChecked(7, true);  // no such row
  EXPECT_EQ(s.States(), (std::vector<bool>{false, true, false}));
  EXPECT_TRUE(rows.Apply());
  EXPECT_EQ(s.States(), (std::vector<bool>{false, false, true}));
  EXPECT_FALSE(rows.Apply());  // nothing left to change
}

TEST(NotPassStrata, DialogResultDecidesWhatTheArcCaseKeeps) {
  struct Row {
    const char* name;
    bool ok;
    std::vector<bool> checks;  // what the user leaves checked
    int result;
    std::vector<bool> after;
  } rows[] = {
      {"OK with a change", true, {true, true, false}, 1, {true, true, false}},
      {"OK with nothing changed", true, {false, true, false}, 0, {false, true, false}},
      {"Cancel after checking", false, {true, false, true}, 0, {false, true, false}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    NotPassSite s;
    const int stored = s.arc.GetSize(CArcCase::kNotStratum);
    std::vector<std::string> shown;
    HookScope hook([&](NotPassStrata& strata) {
      for (int i = 0; i < strata.GetCount(); ++i) {
        shown.push_back(strata.GetText(i));
        strata.SetChecked(i, r.checks[static_cast<std::size_t>(i)]);
      }
      return r.ok;
    });
    EXPECT_EQ(CArcSet::SetNotpassStratum(&s.arc, s.polys), r.result);
    EXPECT_EQ(shown, (std::vector<std::string>{"上層", "下層", ""}));
    EXPECT_EQ(s.States(), r.after);
    // Only states that changed are written: an unchanged list keeps its length.
    if (r.result == 0) {
      EXPECT_EQ(s.arc.GetSize(CArcCase::kNotStratum), stored);
    }
  }
}

TEST(NotPassStrata, NothingIsShownWithoutADialogAnArcCaseOrPolygons) {
  NotPassSite s;
  EXPECT_EQ(CArcSet::SetNotpassStratum(&s.arc, s.polys), 0);  // no dialog installed
  int shown = 0;
  HookScope hook([&](NotPassStrata&) {
    ++shown;
    return true;
  });
  EXPECT_EQ(CArcSet::SetNotpassStratum(nullptr, s.polys), 0);
  EXPECT_EQ(CArcSet::SetNotpassStratum(&s.arc, nullptr), 0);
  EXPECT_EQ(shown, 0);
}

}  // namespace
}  // namespace qv::engine::testing
