// Reading the main data file into new objects, and putting them in force.
#include <cstdint>

#include "app/core/data_file.h"
#include "app/core/globals.h"
#include "lib/shell/globals.h"
#include "calc/calc_results.h"
#include "checksheet/moridokou_hantei.h"
#include "lib/base/archive.h"
#include "lib/engine/arc_case.h"
#include "lib/engine/repeat_list.h"
#include "lib/engine/slice_list.h"
#include "lib/planning/taisakukou.h"
#include "lib/planning/tansui_arc.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/doc_version.h"
#include "lib/sitemodel/section_io.h"
#include "lib/sitemodel/shape_kinds.h"

namespace qv {

namespace {

// The smallest case record in any version (name, flags, six state counts,
// method, results) is well above this.
constexpr std::size_t kMinCaseRecordBytes = 64;
// Versions below this were never written.
constexpr int kOldestDocVersion = 100;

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

// Puts back the version in force and the static settings that the
// sections set while they are read, whatever the outcome.
class ReadStateGuard {
 public:
  ReadStateGuard()
      : libVersion_(QklvGetDocVer()), appVersion_(theDocVersion), statics_(FileStatics::Capture()) {}
  ~ReadStateGuard() {
    QklvSetDocVer(libVersion_);
    theDocVersion = appVersion_;
    statics_.Apply();
  }
  ReadStateGuard(const ReadStateGuard&) = delete;
  ReadStateGuard& operator=(const ReadStateGuard&) = delete;

 private:
  int libVersion_;
  int appVersion_;
  FileStatics statics_;
};

std::unique_ptr<LoadedSite> ReadSections(CArchive& ar, int version) {
  auto site = std::make_unique<LoadedSite>();
  site->version = version;
  // Settings an older file does not hold take the values of a new site.
  CCase::ResetStatics();

  site->list = std::make_unique<CConditionList>(false);
  site->list->Serialize(ar);                                   // 3
  site->repeat = std::make_unique<CRepeatList>();
  site->repeat->Serialize(ar);                                 // 4
  site->taisaku = std::make_unique<CTaisakukou>();
  site->taisaku->Serialize(ar);                                // 5
  site->hantei = std::make_unique<CMoridokouHantei>();
  site->hantei->Serialize(ar);                                 // 6
  FileStatics caseStatics = FileStatics::Capture();
  site->cases = LoadCases(ar, version, site->repeat.get(), caseStatics);  // 7-14
  CUnitFilter::Serialize(ar);                                  // 15
  double regDist = 0;
  ar >> regDist;                                               // 16
  const int enRegDist = GetFlag(ar, "slice-width switch");     // 17
  const int fit = GetInt(ar);                                  // 18
  const int hmax = GetInt(ar);                                 // 19
  const int si = GetFlag(ar, "SI unit switch");                // 20
  CSpSlideFace::SerializeStrechStatus(ar);                     // 21
  SerializeResultBlock(ar, *site->results, site->flow);         // 22
  CCase::SerializeStatic(ar);                                  // 23
  if (version >= 350) site->picture = LoadPictureSettings(ar);  // 24-30

  site->list->SetFitWtoG(fit);
  site->list->SetHMax(hmax);
  // The shapes a case keeps of its composition are not stored: enter them
  // again from the site just read, with its water-fitting setting.
  for (CaseRecord& r : site->cases) {
    if (r.kase->GetActive(kKindSlideFace) != -1) site->list->EntryCutSlide(r.kase.get());
    if (r.kase->GetActive(kKindWaterLevel) != -1) site->list->EntryFitWater(r.kase.get());
  }
  // What the sections set, with the fields the file itself holds.
  FileStatics s = FileStatics::Capture();
  s.ganmaW = caseStatics.ganmaW;
  s.nu0 = caseStatics.nu0;
  s.quakeKaju = caseStatics.quakeKaju;
  s.anchor = caseStatics.anchor;
  s.galUnit = caseStatics.galUnit;
  s.kyMinusTo0 = caseStatics.kyMinusTo0;
  s.units.siUnit = si;
  s.regDist = regDist;
  s.enRegDist = enRegDist;
  site->statics = s;
  return site;
}

}  // namespace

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

ReadOutcome ReadDataFile(CArchive& ar, const std::string& displayPath) {
  ReadOutcome out;
  if (ar.Remaining() == 0) {
    out.status = ReadStatus::NewSite;
    return out;
  }
  ReadStateGuard guard;
  int version = 0;
  std::string magic;
  try {
    version = GetInt(ar);
    magic = ar.ReadRawString();
  } catch (const std::exception&) {
    magic.clear();
  }
  if (magic != theDocMagic || version > kDocVersionCurrent || version < kOldestDocVersion) {
    out.status = ReadStatus::Refused;
    out.message = MessageNotDataFile(displayPath);
    return out;
  }
  QklvSetDocVer(version);
  theDocVersion = version;
  if (version == 300 || version == 301) out.warnings.push_back(MessageDevVersion(displayPath));
  try {
    out.site = ReadSections(ar, version);
    out.status = ReadStatus::Loaded;
  } catch (...) {
    // A damaged or truncated file (or one the sections cannot hold): the
    // site in force stays.
    out.site.reset();
    out.status = ReadStatus::Failed;
    out.message = MessageDamaged(displayPath);
  }
  return out;
}

ReadOutcome ReadDataFile(const std::filesystem::path& path) {
  std::optional<CArchive> ar;
  try {
    ar.emplace(CArchive::LoadFile(path));
  } catch (const std::exception&) {
    ReadOutcome out;
    out.status = ReadStatus::Failed;
    out.message = MessageCannotOpen(path.string());
    return out;
  }
  return ReadDataFile(*ar, path.string());
}

std::vector<CaseRecord> InstallLoadedSite(std::unique_ptr<LoadedSite> site) {
  if (!site) return {};
  delete theConditionList;
  theConditionList = site->list.release();
  delete theRepeatList;
  theRepeatList = site->repeat.release();
  delete theTaisakukou;
  theTaisakukou = site->taisaku.release();
  delete theMoridokouHantei;
  theMoridokouHantei = site->hantei.release();
  site->statics.Apply();
  InstallCalcResults(std::move(site->results), std::move(site->flow));
  if (site->picture) thePictureSettings = *site->picture;
  theDocVersion = site->version;
  QklvSetDocVer(site->version);
  return std::move(site->cases);
}

}  // namespace qv
