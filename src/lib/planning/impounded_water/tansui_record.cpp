// The record of the impounded-water calculation of the specified slip
// surface (mode 5) in the countermeasure section: the case's name, then the
// impounded-water data in its full layout (docs/data-file-sections.md,
// "Impounded-water model"); nothing without a case.

#include "lib/base/archive.h"
#include "lib/planning/impounded_water/impounded_water_state.h"
#include "lib/planning/impounded_water/tansui_data.h"
#include "lib/planning/study_io.h"

TaisakuRecordKind TansuiRecordKind() {
  TaisakuRecordKind k;
  k.kind = CTaisakukou::kTansuiSpecified;
  k.layout = 1;
  k.store = [](const CTaisakukou& t, CArchive& ar) {
    const auto& w = ImpoundedWater(t);
    if (w.m_strTansuiCase.empty() || !w.m_tansui) return false;
    std::string name = w.m_strTansuiCase;
    qv::site::IoString(ar, name);
    w.m_tansui->Serialize(ar, 2);
    return true;
  };
  k.load = [](CTaisakukou& t, CArchive& ar, int) {
    std::string name;
    qv::site::IoString(ar, name);
    auto d = std::make_unique<CTansuiData>();
    d->Serialize(ar, 2);
    StudyIoEnd(ar, "impounded water");
    // The running mode's pointer follows the data it read over.
    auto& w = ImpoundedWater(t);
    const bool bound = w.m_pTansuiData && w.m_pTansuiData == w.m_tansui.get();
    w.m_tansui = std::move(d);
    w.m_strTansuiCase = name;
    if (bound) w.m_pTansuiData = w.m_tansui.get();
  };
  k.rebind = [](CTaisakukou& t, const TaisakuCaseFinder& find) {
    auto& w = ImpoundedWater(t);
    if (w.m_tansui) w.m_tansui->m_pCase = w.m_strTansuiCase.empty() ? nullptr : find(w.m_strTansuiCase);
  };
  return k;
}
