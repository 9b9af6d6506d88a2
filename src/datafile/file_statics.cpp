// The static settings that travel with the data file, and the owners of
// what the section reader reads.
#include "checksheet/moridokou_hantei.h"
#include "datafile/site_reader.h"
#include "lib/engine/arc_case.h"
#include "lib/engine/repeat_list.h"
#include "lib/engine/slice_list.h"
#include "lib/planning/taisakukou.h"
#include "lib/planning/impounded_water/tansui_arc.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"

namespace qv {

// Takes the snapshot that ReadSiteSections hands to LoadCases after ResetStatics, so a field an
// old file lacks keeps its new-site value. CompleteSiteSections takes a second one once the
// sections are read and then overwrites part of it.
FileStatics FileStatics::Capture() {
  FileStatics s;
  s.ganmaW = CCase::GetGanmaW();
  s.nu0 = CCase::GetNU0();
  s.quakeKaju = CCase::GetQuakeKaju();
  for (int i = 0; i < 6; ++i) s.anchor[i] = CCase::GetAnchorCondition(i);
  s.galUnit = CCase::GetGalUnit();
  s.kyMinusTo0 = CCase::GetKyMinusTo0();
  s.bunkenFs = CCase::GetBunkenFs();
  s.bunkenPFs = CCase::GetBunkenPFs();
  s.units = CUnitFilter::GetSettings();
  s.regDist = CSliceList::m_regDist;
  s.enRegDist = CSliceList::m_bEnRegDist;
  s.stretchTypeTail = CSpSlideFace::stretchTypeTail;
  s.stretchTypeHead = CSpSlideFace::stretchTypeHead;
  s.stretchAngleTail = CSpSlideFace::stretchAngleTail;
  s.stretchAngleHead = CSpSlideFace::stretchAngleHead;
  s.stretchStrengthTail = CSpSlideFace::stretchStrengthTail;
  s.stretchStrengthHead = CSpSlideFace::stretchStrengthHead;
  return s;
}

// Writes back each field that Capture reads, so Capture followed later by Apply restores the
// earlier settings. A setting added to FileStatics must go into both functions, or it silently
// stays out of the round trip.
void FileStatics::Apply() const {
  CCase::SetGanmaW(ganmaW);
  CCase::SetNU0(nu0);
  CCase::SetQuakeKaju(quakeKaju);
  for (int i = 0; i < 6; ++i) CCase::SetAnchorCondition(i, anchor[i]);
  CCase::SetGalUnit(galUnit);
  CCase::SetKyMinusTo0(kyMinusTo0);
  CCase::SetBunkenFs(bunkenFs);
  CCase::SetBunkenPFs(bunkenPFs);
  CUnitFilter::SetSettings(units);
  CSliceList::m_regDist = regDist;
  CSliceList::m_bEnRegDist = enRegDist;
  CSpSlideFace::stretchTypeTail = stretchTypeTail;
  CSpSlideFace::stretchTypeHead = stretchTypeHead;
  CSpSlideFace::stretchAngleTail = stretchAngleTail;
  CSpSlideFace::stretchAngleHead = stretchAngleHead;
  CSpSlideFace::stretchStrengthTail = stretchStrengthTail;
  CSpSlideFace::stretchStrengthHead = stretchStrengthHead;
}

// These are defaulted here because the header only forward-declares the classes behind the
// unique_ptrs, and deleting them needs the complete types.
CaseRecord::CaseRecord() = default;
CaseRecord::~CaseRecord() = default;
// The declared destructor suppresses the implicit moves, and the unique_ptr members rule out
// copying, so std::vector<CaseRecord> depends on these.
CaseRecord::CaseRecord(CaseRecord&&) noexcept = default;
CaseRecord& CaseRecord::operator=(CaseRecord&&) noexcept = default;

// Kept out of the header for the same reason: list, repeat, taisaku and hantei point to types that
// are incomplete there.
SiteSections::SiteSections() = default;
SiteSections::~SiteSections() = default;

}  // namespace qv
