/*
 * Calculates the safety factors and restraint forces of each water level on the specified slip
 * surface, and builds the picture of a single level. Both paths copy the data's case and let
 * ApplyLevel set the level on the copy, so the case itself keeps its own water. The calculation
 * writes its results into the rows, while the picture reads the data without changing it.
 */
#include "lib/planning/impounded_water/tansui_slip.h"

#include "lib/engine/calc_driver.h"
#include "lib/engine/slice_list.h"
#include "lib/planning/impounded_water/tansui_data.h"
#include "lib/planning/impounded_water/tansui_water.h"
#include "lib/planning/step_picture.h"
#include "lib/planning/step_runner.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/shape_kinds.h"

bool RunTansuiSlip(CTansuiData& data, const CConditionList* list, std::string* message) {
  auto fail = [&](const std::string& m) {
    if (message) *message = m;
    return false;
  };
  if (!data.m_pCase || !list) return fail("ケースが選ばれていません。");
  data.m_pList = list;
  if (const std::string m = data.CheckConditions(); !m.empty()) return fail(m);
  // Clearing waits until the checks have passed, so a refused start returns with the earlier
  // results untouched.
  data.ClearResult();
  const CTansuiData::Base& base = data.GetTansuiBase();
  for (int d : {0, 1}) {
    for (CTansui& row : data.GetArray(d)) {
      // A fresh copy for each row keeps one level's water from carrying over to the next.
      CCase work(*data.m_pCase);
      data.ApplyLevel(row, d == 1, &work);
      CSliceList slices;
      // Set before the slices are made, so a row that yields none still counts as calculated and
      // can be chosen for details.
      row.m_bCalculated = 1;
      // This call takes a rising flag, whereas ApplyLevel above takes a falling one.
      if (data.CreatePeculiarData(d == 0, slices, nullptr, &work, list) != 0 || slices.GetSize() == 0)
        continue;
      CCalcDriver driver;
      driver.CreateCalc(&work);
      driver.SetDataPtr(&work, list);
      driver.KeisanFsPr(&row.m_dMinFs, &row.m_dMinFsE, &row.m_dMaxPr, &row.m_dMaxPrE, base.plannedFsN,
                        base.plannedFsE, &slices);
      if (!data.m_bQuake) row.m_dMinFsE = row.m_dMaxPrE = qv::kNoValue;
    }
  }
  // Needs the results of all rows, so it follows the loops.
  data.SetReferenceLevel();
  return true;
}

namespace qv {

bool TansuiRowPicture(const CTansuiData& data, bool falling, int row, const CConditionList* list,
                      StepPicture* out, std::string* message) {
  auto fail = [&](const std::string& m) {
    if (message) *message = m;
    return false;
  };
  const auto& rows = data.GetArray(falling ? 1 : 0);
  if (row < 0 || row >= static_cast<int>(rows.size())) return fail("水位がありません。");
  if (!data.m_pCase || !list) return fail("ケースが選ばれていません。");
  const CTansui& level = rows[static_cast<std::size_t>(row)];
  CCase work(*data.m_pCase);
  data.ApplyLevel(level, falling, &work);
  CStepRunner runner;
  std::string why;
  if (!runner.SetCase(list, &work, &why)) return fail(why);
  const engine::CaseInput& in = runner.Input();
  StepPicture p;
  p.slip = SlipLines(in.surface, in.section.terrain);
  p.reservoir = ReservoirLines(in.section.terrain, level.m_dLevel);
  // LineOf turns a null water into an empty line, and the section's own water is then shown.
  if (auto w = data.LevelWater(level, falling, work, list))
    for (const CDPoint& q : tansui::LineOf(w.get())) p.water.push_back({q.x, q.y});
  if (p.water.empty()) p.water = in.section.water;
  if (out) *out = std::move(p);
  return true;
}

}  // namespace qv
