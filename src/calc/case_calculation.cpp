#include "calc/case_calculation.h"

#include "lib/sitemodel/condition_list.h"

namespace qv {

CaseCalculation::CaseCalculation(const CConditionList* site, const CCase& c, int calcType,
                                 const std::vector<int>& backStrata, bool bindOnly)
    : m_case(std::make_unique<CCase>(c)) {
  m_case->m_nCalcType = calcType;
  if (!site) return;
  if (m_case->IsRepeatCaseSetting()) m_slices.SetRepeatArc(backStrata);
  Run(site, bindOnly);
}

CaseCalculation::CaseCalculation(const CConditionList* site, const CCase& c, OwnSurface, bool bindOnly)
    : m_case(std::make_unique<CCase>(c)) {
  if (site) Run(site, bindOnly);
}

void CaseCalculation::Run(const CConditionList* site, bool bindOnly) {
  m_sliceCode = m_slices.SetSliceArray(site, m_case.get(), nullptr, nullptr, nullptr);
  if (m_slices.GetSize() == 0 && !bindOnly) return;
  m_driver.CreateCalc(m_case.get());
  m_driver.SetDataPtr(m_case.get(), site);
  if (bindOnly) return;
  m_driver.KeisanFs(&fsN, &fsE, &m_slices);
  // The restraint force only reads the slices (its sums go to scratch), so
  // every section reads the same slice results afterwards.
  m_driver.KeisanPr(&prN, &prE, m_case->m_dPlanFsN, m_case->m_dPlanFsE, &m_slices);
}

const CaseCalculation& CaseCalculations::Of(const CCase& c, int calcType) {
  // A calculated copy asked for again is its own calculation: slicing a
  // copy of it gives the same slices.
  for (const Item& i : m_items)
    if ((i.source == &c || &i.calc->Case() == &c) && i.calcType == calcType) return *i.calc;
  m_items.push_back({&c, calcType, std::make_unique<CaseCalculation>(m_site, c, calcType, m_backStrata)});
  return *m_items.back().calc;
}

const CaseCalculation& CaseCalculations::Fresh(const CCase& c, int calcType) {
  for (const Item& i : m_items)
    if (&i.calc->Case() == &c && i.calcType == calcType) return *i.calc;
  m_items.push_back({nullptr, calcType, std::make_unique<CaseCalculation>(m_site, c, calcType, m_backStrata)});
  return *m_items.back().calc;
}

}  // namespace qv
