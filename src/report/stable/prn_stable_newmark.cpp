// The slice tables of the stability report on the slip mass after a Newmark
// displacement: the Newmark report hands the report the moved mass
// (m_newmarkMove), calculated once among the report's calculations; the
// tables are the ordinary ones on its slices, and a mass that gives no
// slice prints the note of NewmarkResult1.hfm block "13" instead.
#include "lib/engine/calc_driver.h"
#include "lib/engine/slice_list.h"
#include "lib/pagelayout/ins_all3.h"
#include "lib/sitemodel/case.h"
#include "report/stable/prn_stable.h"

namespace {

constexpr const char* kNoSlices = "NewmarkResult1.hfm";
constexpr const char* kMovedName = "変化後円弧";

}  // namespace

const qv::CaseCalculation* CPrnStable::NewmarkCalculation() const {
  if (!m_pCase || !m_newmarkMove) return nullptr;
  return &Calculations().AfterMove(*m_pCase, m_nCalcType, *m_newmarkMove);
}

void CPrnStable::PrintNewmarkSliceSum() {
  const qv::CaseCalculation* calc = NewmarkCalculation();
  if (!calc) return;
  const CSliceList& slices = calc->Slices();
  m_strTitle = "スライス集計表";
  if (slices.GetSize() == 0) {
    if (CInsAll3* e = Engine()) e->SetSpace(1200, 900);
    PrintChapterTitle(false);
    LayBlock(kNoSlices, 1, "13");
    return;
  }
  PrintChapterTitle(true);
  LayKukanPages(*calc);
}

void CPrnStable::LayNewmarkSlices(const std::function<void(const qv::CaseCalculation&)>& lay) {
  const qv::CaseCalculation* calc = NewmarkCalculation();
  if (!calc) return;
  if (!calc->HasSlices()) {
    LayBlock(kNoSlices, 1, "13");
    return;
  }
  lay(*calc);
}

void CPrnStable::PrintNewmarkSliceDetailRows() {
  LayNewmarkSlices(
      [this](const qv::CaseCalculation& calc) { LaySliceDetailRows(calc.Slices(), calc.Sums().crack); });
}

void CPrnStable::PrintNewmarkSliceCoordRows() {
  LayNewmarkSlices([this](const qv::CaseCalculation& calc) {
    const CSliceList& slices = calc.Slices();
    PrintSliceCoordHeader(kMovedName);
    std::vector<unsigned> heads;
    for (int i = 0; i < slices.GetSize(); ++i) heads.push_back(slices.IsGroupHead(i) ? 1u : 0u);
    LaySliceCoordRows(slices, heads, kMovedName);
  });
}
