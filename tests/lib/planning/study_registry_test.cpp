// The list of studies the countermeasure object is made from: every record
// kind and every mode belongs to one study only (a second one would be
// passed over without a word), each study's state is made with the object
// and reached through its folder's accessor, and asking for a state no
// study keeps is refused.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <typeindex>

#include "lib/planning/construction/construction_state.h"
#include "lib/planning/earthwork/earthwork_state.h"
#include "lib/planning/groundwater/groundwater_state.h"
#include "lib/planning/impounded_water/impounded_water_state.h"
#include "lib/planning/newmark/newmark_state.h"
#include "lib/planning/observation_dates/observation_dates_state.h"
#include "lib/planning/piles/piles_state.h"
#include "lib/planning/road/road_state.h"
#include "lib/planning/seepage/seepage_state.h"
#include "lib/planning/study_registry.h"
#include "lib/planning/taisaku_records.h"
#include "lib/planning/uplift/uplift_state.h"

namespace qv::planning {
namespace {

TEST(StudyRegistry, EachKindModeAndStateBelongsToOneStudy) {
  std::set<int> kinds, modes;
  std::set<std::type_index> states;
  for (const PlanningStudy& s : PlanningStudies()) {
    EXPECT_TRUE(states.insert(s.state).second) << s.state.name();
    ASSERT_TRUE(s.makeState);
    for (const auto& k : s.records) {
      EXPECT_TRUE(kinds.insert(k.kind).second) << "record kind " << k.kind;
      EXPECT_TRUE(k.store && k.load) << "record kind " << k.kind;
    }
    for (const auto& m : s.modes) EXPECT_TRUE(modes.insert(m.mode).second) << "mode " << m.mode;
  }
  EXPECT_EQ(states.size(), 10u);
  // The records the data file knows: those of the studies, each once.
  EXPECT_EQ(TaisakuRecordKinds().size(), kinds.size());
  for (int k : kinds) EXPECT_NE(FindTaisakuRecordKind(k), nullptr) << k;
}

TEST(StudyRegistry, EveryStudysStateComesWithTheObject) {
  CTaisakukou t;
  const CTaisakukou& c = t;
  // Each accessor reaches a state of its own, the same one from a const object.
  const std::set<const void*> distinct = {
      &Earthwork(t), &Road(t),         &Groundwater(t),      &Uplift(t),  &ImpoundedWater(t),
      &Piles(t),     &Construction(t), &ObservationDates(t), &Newmark(t), &Seepage(t)};
  EXPECT_EQ(distinct.size(), 10u);
  EXPECT_EQ(&Earthwork(c), &Earthwork(t));
  EXPECT_EQ(&Seepage(c), &Seepage(t));
  // A second object keeps states of its own.
  CTaisakukou u;
  Earthwork(t).m_haido.m_strCaseName = "ケース1";
  EXPECT_TRUE(Earthwork(u).m_haido.m_strCaseName.empty());

  struct NotAStudy : StudyState {};
  EXPECT_THROW(t.Study<NotAStudy>(), std::logic_error);
}

}  // namespace
}  // namespace qv::planning
