#pragma once
// The main data file: a whole site in one archive, written and read in one
// pass in a fixed order of sections (layout and version rules in
// docs/data-file.md).  No wx here: the file commands of the application sit
// on top of these functions.
//
// Reading never touches the site in force: ReadDataFile fills new objects
// and restores every static setting it passed through, and only
// InstallLoadedSite puts the result in place.  A refused or failed read thus
// leaves the previous site, its results and the version in force as they
// were.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/picture_settings.h"
#include "lib/base/safe_save.h"
#include "datafile/site_reader.h"
#include "lib/sitemodel/safty_danmen.h"

namespace qv {

// One case window's objects as the file stores them.
struct CaseRecordRef {
  CCase* kase = nullptr;
  CArcCase* arc = nullptr;
  CTansuiArc* tansui = nullptr;
};

// What a save writes: the site's objects (not owned) and the case records
// in window order, input screen included.  The static settings, the result
// store and the slice width are taken from where they live.
struct SiteSnapshot {
  CConditionList* list = nullptr;
  CRepeatList* repeat = nullptr;
  CTaisakukou* taisaku = nullptr;
  CMoridokouHantei* hantei = nullptr;
  std::vector<CaseRecordRef> cases;
  const PictureSettings* picture = nullptr;
};

// A whole site read from a file, not yet in force: the sections of fields 3 to 22 (datafile/site_reader.h) and the rest of
// the file.
struct LoadedSite : SiteSections {
  LoadedSite();
  ~LoadedSite() override;
  CSaftyDanmen flow;
  // Absent below version 350: the settings in force are then kept.
  std::optional<PictureSettings> picture;
};

enum class ReadStatus {
  Loaded,   // site holds the file's site
  NewSite,  // a zero-length file: the caller makes a new site, marked modified
  Refused,  // not a data file of this program, or a newer version
  Failed,   // the file could not be read or is damaged
};

struct ReadOutcome {
  ReadStatus status = ReadStatus::Failed;
  std::unique_ptr<LoadedSite> site;  // when Loaded
  // The message for Refused and Failed, naming the file.
  std::string message;
  // Shown before the site is taken (the development-version warning).
  std::vector<std::string> warnings;
};

// Fields 1 to 30 with the version in field 1 and the version rules.  The
// site model's version in force is set to `version` for the write and put
// back afterwards.
void WriteDataFile(CArchive& ar, int version, const SiteSnapshot& site);
// The bytes of a whole file.
std::vector<std::uint8_t> WriteDataFileBytes(int version, const SiteSnapshot& site);

// Fields 7 to 14: the case records and the case statics (LoadCases of
// datafile/site_reader.h reads them).
void StoreCases(CArchive& ar, int version, const std::vector<CaseRecordRef>& cases);

// Reads a whole file from the archive; `displayPath` names it in messages.
ReadOutcome ReadDataFile(CArchive& ar, const std::string& displayPath);
// Reads the file at path (a file that cannot be read gives Failed).
ReadOutcome ReadDataFile(const std::filesystem::path& path);

// Puts a read site in force: replaces the four recreated global objects
// (the geology reference list stays), the static settings, the stored
// results and the flow data, the picture settings when the file held them,
// and the version in force.  Returns the case records, for which the
// caller opens one case window each.
std::vector<CaseRecord> InstallLoadedSite(std::unique_ptr<LoadedSite> site);

// Writes the file so that the previous file survives any failure (a
// temporary file beside the file a link points to, flushed, then renamed
// over it; the file's mode kept).  A read-only file is replaced only with
// ReadOnlyFile::Replace (the user agreed).  Returns an empty string on
// success, else the message to show.
std::string SaveDataFile(const std::filesystem::path& path, int version, const SiteSnapshot& site,
                         ReadOnlyFile readOnly = ReadOnlyFile::Refuse);

// The messages of the file commands ('%s' is the path).
std::string MessageCannotOpen(const std::string& path);   // missing file
std::string MessageNotDataFile(const std::string& path);  // refused header
std::string MessageDevVersion(const std::string& path);   // versions 300, 301
std::string MessageDamaged(const std::string& path);      // failed read
// A file whose regular slice width is on below the narrowest one (why:
// CSliceList::WidthProblem): it opens, its calculations are refused.
std::string MessageNarrowSlices(const std::string& path, const std::string& why);
std::string MessageEmptyFile(const std::string& path);  // zero-length file
// A failed save; hadFile: a previous file was there (and is kept as it was).
std::string MessageSaveFailed(const std::string& path, const std::string& detail, bool hadFile);

}  // namespace qv
