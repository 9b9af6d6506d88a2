#include "lib/planning/impounded_water/tansui_slip.h"

#include "lib/engine/calc_driver.h"
#include "lib/engine/slice_list.h"
#include "lib/planning/impounded_water/tansui_data.h"
#include "lib/sitemodel/case.h"

bool RunTansuiSlip(CTansuiData& data, const CConditionList* list, std::string* message) {
  auto fail = [&](const std::string& m) {
    if (message) *message = m;
    return false;
  };
  if (!data.m_pCase || !list) return fail("ケースが選ばれていません。");
  data.m_pList = list;
  if (const std::string m = data.CheckConditions(); !m.empty()) return fail(m);
  data.ClearResult();
  const CTansuiData::Base& base = data.GetTansuiBase();
  for (int d : {0, 1}) {
    for (CTansui& row : data.GetArray(d)) {
      CCase work(*data.m_pCase);
      data.ApplyLevel(row, d == 1, &work);
      CSliceList slices;
      row.m_bCalculated = 1;
      if (data.CreatePeculiarData(d == 0, slices, nullptr, &work, list) != 0 || slices.GetSize() == 0) continue;
      CCalcDriver driver;
      driver.CreateCalc(&work);
      driver.SetDataPtr(&work, list);
      driver.KeisanFsPr(&row.m_dMinFs, &row.m_dMinFsE, &row.m_dMaxPr, &row.m_dMaxPrE, base.plannedFsN,
                        base.plannedFsE, &slices);
      if (!data.m_bQuake) row.m_dMinFsE = row.m_dMaxPrE = qv::kNoValue;
    }
  }
  data.SetReferenceLevel();
  return true;
}
