#pragma once
// The impounded-water calculation of the specified slip surface (mode 5).
// The study's state in the countermeasure object, its typed accessor and
// its entry in the list of studies (study_registry.h).

#include <memory>
#include <string>

#include "lib/base/dc_types.h"
#include "lib/planning/impounded_water/tansui_data.h"
#include "lib/planning/study_registry.h"
#include "lib/planning/taisakukou.h"

namespace qv::planning {

struct ImpoundedWaterState : StudyState {
  CTansuiData* m_pTansuiData = nullptr;  // the data of mode 5 (while it runs: m_tansui)
  int m_nTansuiLevel = 0;                // its current level
  int m_nTansuiDirection = 0;            // 0 rising, 1 falling
  // The calculation of the specified slip surface and the name of its case.
  std::unique_ptr<CTansuiData> m_tansui;
  std::string m_strTansuiCase;
};

// The study's entry in the list of studies.
PlanningStudy ImpoundedWaterStudy();

}  // namespace qv::planning

// Its record in the data file (tansui_record.cpp).
TaisakuRecordKind TansuiRecordKind();

namespace qv {
// Its form (tansui_form.cpp).
std::unique_ptr<StudyForm> MakeTansuiForm(CTaisakukou& t, const CConditionList* list);
}  // namespace qv

// The study's state in the object.
inline qv::planning::ImpoundedWaterState& ImpoundedWater(CTaisakukou& t) {
  return t.Study<qv::planning::ImpoundedWaterState>();
}
inline const qv::planning::ImpoundedWaterState& ImpoundedWater(const CTaisakukou& t) {
  return t.Study<qv::planning::ImpoundedWaterState>();
}

// The printed impounded-water graphs of the object's impounded-water data
// (see qv::DrawTansuiGraph); false without the data.
bool DrawImpoundedWaterGraph(const CTaisakukou& t, qv::DC* fsDC, qv::Rect fsRect, qv::DC* prDC,
                             qv::Rect prRect, qv::DC* legendDC, qv::Rect legendRect, int word);
