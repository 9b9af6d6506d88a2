// The list of the studies: the one place that names them all (see
// study_registry.h).  A new study folder adds its entry here.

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
#include "lib/planning/uplift/uplift_state.h"

namespace qv::planning {

const std::vector<PlanningStudy>& PlanningStudies() {
  static const std::vector<PlanningStudy> studies = {
      EarthworkStudy(), RoadStudy(),         GroundwaterStudy(),      UpliftStudy(),  ImpoundedWaterStudy(),
      PilesStudy(),     ConstructionStudy(), ObservationDatesStudy(), NewmarkStudy(), SeepageStudy(),
  };
  return studies;
}

}  // namespace qv::planning
