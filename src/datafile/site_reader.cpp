// The section reader of the main data file (fields 1 to 22), shared by the
// program's file commands and the model-exchange library.
#include "datafile/site_reader.h"

#include <cstdint>

#include "checksheet/moridokou_hantei.h"
#include "lib/base/archive.h"
#include "lib/engine/arc_case.h"
#include "lib/engine/repeat_list.h"
#include "lib/engine/slice_list.h"
#include "lib/planning/taisakukou.h"
#include "lib/planning/impounded_water/tansui_arc.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/section_io.h"
#include "lib/sitemodel/shape_kinds.h"

namespace qv {

namespace {

// The smallest case record in any version (name, flags, six state counts,
// method, results) is well above this.
constexpr std::size_t kMinCaseRecordBytes = 64;

int GetInt(CArchive& ar) {
  std::int32_t v = 0;
  ar >> v;
  return v;
}

int GetFlag(CArchive& ar, const char* what) {
  const std::size_t at = ar.Position();
  const int v = GetInt(ar);
  if (v != 0 && v != 1) throw ArchiveError(std::string("bad ") + what, at);
  return v;
}

}  // namespace

bool ReadDocHeader(CArchive& ar, int* version) {
  int v = 0;
  std::string magic;
  try {
    v = GetInt(ar);
    magic = ar.ReadRawString();
  } catch (const std::exception&) {
    magic.clear();
  }
  if (version) *version = v;
  return magic == theDocMagic && v <= kDocVersionCurrent && v >= kOldestDocVersion;
}

void ReadSiteSections(CArchive& ar, int version, SiteSections& site, const ResultBlockReader& results) {
  site.version = version;
  // Settings an older file does not hold take the values of a new site.
  CCase::ResetStatics();

  site.list = std::make_unique<CConditionList>(false);
  site.list->Serialize(ar);  // 3
  site.repeat = std::make_unique<CRepeatList>();
  site.repeat->Serialize(ar);  // 4
  site.taisaku = std::make_unique<CTaisakukou>();
  site.taisaku->Serialize(ar);  // 5
  site.hantei = std::make_unique<CMoridokouHantei>();
  site.hantei->Serialize(ar);  // 6
  site.caseStatics = FileStatics::Capture();
  site.cases = LoadCases(ar, version, site.repeat.get(), site.caseStatics);  // 7-14
  CUnitFilter::Serialize(ar);                                                // 15
  ar >> site.regDist;                                                        // 16
  site.enRegDist = GetFlag(ar, "slice-width switch");                        // 17
  site.fitWtoG = GetInt(ar);                                                 // 18
  site.hMax = GetInt(ar);                                                    // 19
  site.siUnit = GetFlag(ar, "SI unit switch");                               // 20
  CSpSlideFace::SerializeStrechStatus(ar);                                   // 21
  results(ar, site);                                                         // 22
}

void CompleteSiteSections(SiteSections& site) {
  site.list->SetFitWtoG(site.fitWtoG);
  site.list->SetHMax(site.hMax);
  // The shapes a case keeps of its composition are not stored: enter them
  // again from the site just read, with its water-fitting setting.
  for (CaseRecord& r : site.cases) {
    if (r.kase->GetActive(kKindSlideFace) != -1) site.list->EntryCutSlide(r.kase.get());
    if (r.kase->GetActive(kKindWaterLevel) != -1) site.list->EntryFitWater(r.kase.get());
  }
  // The countermeasure records name their cases: bind them to the cases read.
  if (site.taisaku)
    site.taisaku->RebindCases([&site](const std::string& name) -> CCase* {
      for (CaseRecord& r : site.cases)
        if (r.kase && r.kase->GetCaseName() == name) return r.kase.get();
      return nullptr;
    });
  // What the sections set, with the fields the file itself holds.
  const FileStatics& c = site.caseStatics;
  FileStatics s = FileStatics::Capture();
  s.ganmaW = c.ganmaW;
  s.nu0 = c.nu0;
  s.quakeKaju = c.quakeKaju;
  s.anchor = c.anchor;
  s.galUnit = c.galUnit;
  s.kyMinusTo0 = c.kyMinusTo0;
  s.units.siUnit = site.siUnit;
  s.regDist = site.regDist;
  s.enRegDist = site.enRegDist;
  site.statics = s;
}

std::vector<CaseRecord> LoadCases(CArchive& ar, int version, const CRepeatList* repeat,
                                  FileStatics& statics) {
  const int n = site::ReadCount32(ar, kMaxCaseRecords, kMinCaseRecordBytes, "case records");
  std::vector<CaseRecord> cases;
  cases.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    CaseRecord r;
    r.kase = std::make_unique<CCase>();
    r.kase->Serialize(ar);
    r.arc = std::make_unique<CArcCase>();
    r.arc->Init(repeat);
    r.arc->Serialize(ar);
    r.tansui = std::make_unique<CTansuiArc>();
    if (version >= 200) r.tansui->Serialize(ar);
    cases.push_back(std::move(r));
  }
  ar >> statics.ganmaW;
  statics.nu0 = GetInt(ar);
  if (version >= 300) {
    statics.quakeKaju = GetInt(ar);
    for (double& a : statics.anchor) ar >> a;
  }
  if (version >= 390) {
    ar >> statics.galUnit;
    statics.kyMinusTo0 = GetInt(ar);
  }
  return cases;
}

}  // namespace qv
