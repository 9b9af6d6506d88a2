#include "calc/case_calculation.h"

#include "lib/sitemodel/condition_list.h"

namespace qv {

CaseCalculation::CaseCalculation(const CConditionList* site, const CCase& c, int calcType,
                                 const std::vector<int>& backStrata, bool bindOnly)
    : m_case(std::make_unique<CCase>(c)) {
  m_case->m_nCalcType = calcType;
  if (site && m_case->IsRepeatCaseSetting()) m_slices.SetRepeatArc(backStrata);
  Run(site, bindOnly);
}

CaseCalculation::CaseCalculation(const CConditionList* site, const CCase& c, const SlicedBy& sliced)
    : m_case(std::make_unique<CCase>(c)) {
  if (site && m_case->IsRepeatCaseSetting()) m_slices.SetRepeatArc({});
  Run(site, false, sliced.slice);
}

CaseCalculation::CaseCalculation(const CConditionList* site, const CCase& c, OwnSurface, bool bindOnly)
    : m_case(std::make_unique<CCase>(c)) {
  Run(site, bindOnly);
}

CaseCalculation::CaseCalculation(const CConditionList* site, const CCase& c, const AfterMove& move,
                                 int calcType)
    : m_case(std::make_unique<CCase>(c)) {
  m_case->m_nCalcType = calcType;
  m_driver.SetDataPtr(m_case.get(), site);
  m_driver.CreateCalc(m_case.get());
  const std::vector<int> noMarks;
  m_sliceCode = SliceCase(m_slices, site, *m_case, m_case->IsRepeatCaseSetting() ? &noMarks : nullptr);
  const bool moved = m_sliceCode == 0 &&
                     (!move.mass || m_slices.AdoptMovedSlices(
                                        m_case.get(), move.mass().value_or(qv::engine::SliceSet{})) == 0);
  if (moved) m_driver.KeisanFs(&fsN, &fsE, &m_slices);
  m_sums = SumSlices(m_slices, Method(), m_case->m_nJanbuType);
}

double CaseCalculation::Ru(int i) const {
  return m_driver.GetCalcBase()->GetRu(i, &m_slices, m_driver.GetCalcInfo(), fsN);
}

double CaseCalculation::Ky(int strength) {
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
  if (site) {
    m_bindOnly = bindOnly;
    m_sliceCode = slice ? slice(m_slices, site, *m_case) : SliceCase(m_slices, site, *m_case);
    if (m_slices.GetSize() > 0 || bindOnly) {
      m_driver.CreateCalc(m_case.get());
      m_driver.SetDataPtr(m_case.get(), site);
      if (!bindOnly) Calculate();
    }
  }
  m_sums = SumSlices(m_slices, Method(), m_case->m_nJanbuType);
}

void CaseCalculation::Calculate() {
  m_driver.KeisanFs(&fsN, &fsE, &m_slices);
  // The restraint force only reads the slices (its sums go to scratch), so
  // every section reads the same slice results afterwards.
  m_driver.KeisanPr(&prN, &prE, m_case->m_dPlanFsN, m_case->m_dPlanFsE, &m_slices);
}

void CaseCalculation::Recalculate() {
  // The slices are no longer as sliced: no yield coefficient of theirs.
  m_bindOnly = false;
  m_ky = {};
  Calculate();
  m_sums = SumSlices(m_slices, Method(), m_case->m_nJanbuType);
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

const CaseCalculation& CaseCalculations::OwnSurface(const CCase& c) {
  // Any other case is sliced on its own surface by Of as well.
  if (!c.IsRepeatCaseSetting()) return Of(c, c.m_nCalcType);
  for (const Item& i : m_own)
    if (i.source == &c && i.calcType == c.m_nCalcType) return *i.calc;
  m_own.push_back(
      {&c, c.m_nCalcType, std::make_unique<CaseCalculation>(m_site, c, CaseCalculation::OwnSurface{})});
  return *m_own.back().calc;
}

const CaseCalculation& CaseCalculations::Fresh(const CCase& c, int calcType) {
  for (const Item& i : m_items)
    if (&i.calc->Case() == &c && i.calcType == calcType) return *i.calc;
  m_items.push_back(
      {nullptr, calcType, std::make_unique<CaseCalculation>(m_site, c, calcType, m_backStrata)});
  return *m_items.back().calc;
}

}  // namespace qv
