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

CaseCalculation::CaseCalculation(const CConditionList* site, const CCase& c, const SlicedBy& sliced)
    : m_case(std::make_unique<CCase>(c)) {
  if (!site) return;
  if (m_case->IsRepeatCaseSetting()) m_slices.SetRepeatArc({});
  Run(site, false, sliced.slice);
}

CaseCalculation::CaseCalculation(const CConditionList* site, const CCase& c, OwnSurface, bool bindOnly)
    : m_case(std::make_unique<CCase>(c)) {
  if (site) Run(site, bindOnly);
}

CaseCalculation::CaseCalculation(const CConditionList* site, const CCase& c, const AfterMove& move,
                                 int calcType)
    : m_case(std::make_unique<CCase>(c)) {
  m_case->m_nCalcType = calcType;
  m_driver.SetDataPtr(m_case.get(), site);
  m_driver.CreateCalc(m_case.get());
  const std::vector<int> noMarks;
  m_sliceCode = SliceCase(m_slices, site, *m_case, m_case->IsRepeatCaseSetting() ? &noMarks : nullptr);
  if (m_sliceCode != 0) return;
  if (move.mass && m_slices.AdoptMovedSlices(m_case.get(), move.mass().value_or(qv::engine::SliceSet{})) != 0)
    return;
  m_driver.KeisanFs(&fsN, &fsE, &m_slices);
}

double CaseCalculation::Ky(int strength) const {
  if (!m_bindOnly || strength < 0 || strength > 1) return kNoValue;
  std::optional<double>& ky = m_ky[static_cast<std::size_t>(strength)];
  // The coefficient works on a copy of the slices: they stay as sliced.
  if (!ky) ky = m_driver.KeisanKhReverse(&m_slices, 1.0, strength);
  return *ky;
}

int SliceCase(CSliceList& slices, const CConditionList* site, const CCase& c,
              const std::vector<int>* repeatMarks) {
  if (repeatMarks) slices.SetRepeatArc(*repeatMarks);
  return slices.SetSliceArray(site, &c);
}

void CaseCalculation::Run(const CConditionList* site, bool bindOnly, const Slicer& slice) {
  m_bindOnly = bindOnly;
  m_sliceCode = slice ? slice(m_slices, site, *m_case) : SliceCase(m_slices, site, *m_case);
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

const CaseCalculation& CaseCalculations::AfterMove(const CCase& c, int calcType,
                                                   const CaseCalculation::AfterMove& move) {
  // The case's own surface: the slices of its calculation, whose restraint
  // force reads them and changes nothing.
  if (!move.mass && (!c.IsRepeatCaseSetting() || m_backStrata.empty())) return Of(c, calcType);
  for (const Item& i : m_moved)
    if (i.source == &c && i.calcType == calcType) return *i.calc;
  m_moved.push_back({&c, calcType, std::make_unique<CaseCalculation>(m_site, c, move, calcType)});
  return *m_moved.back().calc;
}

const CaseCalculation& CaseCalculations::Fresh(const CCase& c, int calcType) {
  for (const Item& i : m_items)
    if (&i.calc->Case() == &c && i.calcType == calcType) return *i.calc;
  m_items.push_back({nullptr, calcType, std::make_unique<CaseCalculation>(m_site, c, calcType, m_backStrata)});
  return *m_items.back().calc;
}

}  // namespace qv
