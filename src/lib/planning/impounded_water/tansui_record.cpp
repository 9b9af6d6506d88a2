// The record of the impounded-water calculation of the specified slip
// surface (mode 5) in the countermeasure section: the case's name, then the
// impounded-water data in its full layout (docs/data-file-sections.md,
// "Impounded-water model"); nothing without a case.

#include "lib/base/archive.h"
#include "lib/planning/study_io.h"
#include "lib/planning/taisaku_records.h"
#include "lib/planning/taisakukou.h"
#include "lib/planning/impounded_water/tansui_data.h"

TaisakuRecordKind TansuiRecordKind() {
  TaisakuRecordKind k;
  k.kind = CTaisakukou::kTansuiSpecified;
  k.layout = 1;
  k.store = [](const CTaisakukou& t, CArchive& ar) {
    if (t.m_strTansuiCase.empty() || !t.m_tansui) return false;
    std::string name = t.m_strTansuiCase;
    qv::site::IoString(ar, name);
    t.m_tansui->Serialize(ar, 2);
    return true;
  };
  k.load = [](CTaisakukou& t, CArchive& ar, int) {
    std::string name;
    qv::site::IoString(ar, name);
    auto d = std::make_unique<CTansuiData>();
    d->Serialize(ar, 2);
    StudyIoEnd(ar, "impounded water");
    // The running mode's pointer follows the data it read over.
    const bool bound = t.m_pTansuiData && t.m_pTansuiData == t.m_tansui.get();
    t.m_tansui = std::move(d);
    t.m_strTansuiCase = name;
    if (bound) t.m_pTansuiData = t.m_tansui.get();
  };
  k.rebind = [](CTaisakukou& t, const TaisakuCaseFinder& find) {
    if (t.m_tansui) t.m_tansui->m_pCase = t.m_strTansuiCase.empty() ? nullptr : find(t.m_strTansuiCase);
  };
  return k;
}
