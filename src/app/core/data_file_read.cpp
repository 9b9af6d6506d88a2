// Reading the main data file into new objects, and putting them in force.
#include "app/core/data_file.h"
#include "app/core/globals.h"
#include "lib/shell/globals.h"
#include "calc/calc_results.h"
#include "checksheet/moridokou_hantei.h"
#include "lib/base/archive.h"
#include "lib/base/outside_archive.h"
#include "lib/picture/picture.h"
#include "lib/engine/arc_case.h"
#include "lib/engine/repeat_list.h"
#include "lib/engine/slice_list.h"
#include "lib/planning/taisakukou.h"
#include "lib/planning/impounded_water/tansui_arc.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/doc_version.h"

namespace qv {

namespace {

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
  ReadSiteSections(ar, version, *site, [](CArchive& a, SiteSections& s) {  // 3-22
    auto& loaded = static_cast<LoadedSite&>(s);
    SerializeResultBlock(a, *loaded.results, loaded.flow);
  });
  CCase::SerializeStatic(ar);                                   // 23
  if (version >= 350) site->picture = LoadPictureSettings(ar);  // 24-30
  CompleteSiteSections(*site);
  return site;
}

}  // namespace

ReadOutcome ReadDataFile(CArchive& ar, const std::string& displayPath) {
  ReadOutcome out;
  if (ar.Remaining() == 0) {
    out.status = ReadStatus::NewSite;
    return out;
  }
  ReadStateGuard guard;
  int version = 0;
  if (!ReadDocHeader(ar, &version)) {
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
    // The file opens (nothing is lost); its calculations are refused until
    // the width is set again.
    if (out.site->statics.enRegDist) {
      if (const std::string why = CSliceList::WidthProblem(out.site->statics.regDist); !why.empty())
        out.warnings.push_back(MessageNarrowSlices(displayPath, why));
    }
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
    // Regular files only, read without blocking and within the cap.
    ar.emplace(LoadOutsideArchive(path, kOutsideFileCapLarge));
  } catch (const std::exception& e) {
    ReadOutcome out;
    out.status = ReadStatus::Failed;
    // A missing file keeps its familiar message; anything else in its place
    // (a folder, a device, too large, no permission) says what it is.
    const bool missing = CheckOutsideFile(path, kOutsideFileCapLarge) == OutsideFileProblem::Missing;
    out.message = missing ? MessageCannotOpen(path.string()) : std::string(e.what());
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
  // The picture window showed the site replaced: it closes without giving
  // its settings back, and the file's are in force.
  Z_EREDIDORODE_ClosePictWindow();
  Z_EREDIDORODE_ClearObjects();
  if (site->picture) thePictureSettings = *site->picture;
  theDocVersion = site->version;
  QklvSetDocVer(site->version);
  return std::move(site->cases);
}

}  // namespace qv
