// The slice tables of the stability report on the slip mass after a Newmark
// displacement: the Newmark report hands the report a builder of the moved
// mass's slices (m_newmarkSlices); the tables are the ordinary ones on
// that list, and a mass that gives no slice prints the note of
// NewmarkResult1.hfm block "13" instead.
#include "lib/engine/calc_driver.h"
#include "lib/engine/slice_list.h"
#include "lib/pagelayout/ins_all3.h"
#include "lib/sitemodel/case.h"
#include "report/stable/prn_stable.h"

namespace {

constexpr const char* kNoSlices = "NewmarkResult1.hfm";
constexpr const char* kMovedName = "変化後円弧";

}  // namespace

void CPrnStable::PrintNewmarkSliceSum() {
  if (!m_newmarkSlices) return;
  auto work = WorkCopy(nullptr);
  if (!work) return;
  CSliceList slices;
  CCalcDriver driver;
  m_newmarkSlices(work.get(), slices, driver);
  m_strTitle = "スライス集計表";
  if (slices.GetSize() == 0) {
    if (CInsAll3* e = Engine()) e->SetSpace(1200, 900);
    PrintChapterTitle(false);
    LayBlock(kNoSlices, 1, "13");
    return;
  }
  PrintChapterTitle(true);
  LayKukanPages(slices, &slices);
}

void CPrnStable::LayNewmarkSlices(const std::function<void(const CSliceList&)>& lay) {
  auto work = WorkCopy(nullptr);
  if (!work || !m_newmarkSlices) return;
  CSliceList slices;
  CCalcDriver driver;
  m_newmarkSlices(work.get(), slices, driver);
  if (slices.GetSize() == 0) {
    LayBlock(kNoSlices, 1, "13");
    return;
  }
  lay(slices);
}

void CPrnStable::PrintNewmarkSliceDetailRows() {
  LayNewmarkSlices([this](const CSliceList& slices) { LaySliceDetailRows(slices); });
}

void CPrnStable::PrintNewmarkSliceCoordRows() {
  LayNewmarkSlices([this](const CSliceList& slices) {
    PrintSliceCoordHeader(kMovedName);
    std::vector<unsigned> heads;
    for (int i = 0; i < slices.GetSize(); ++i) heads.push_back(slices.IsGroupHead(i) ? 1u : 0u);
    LaySliceCoordRows(slices, heads, kMovedName);
  });
}
