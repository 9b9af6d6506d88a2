#pragma once
// CGeologyArray: the geology reference list, soil names with typical unit
// weights and strengths that the stratum property list copies into its
// records ("参考値").  It lives for the whole run (a new site keeps it),
// reads its file at start-up and writes it at exit.  The file layout is in
// docs/geology-list.md.
//
// The file is looked for like the slope-frame settings: a copy in the
// user's data folder first, else beside the program.  A file that could not
// be read (wrong magic, damaged, truncated) is never overwritten: the list
// then starts empty and exit writes the user's folder only when that is not
// the damaged file.

#include <filesystem>
#include <string>
#include <vector>

#include "lib/base/safe_save.h"
#include "lib/base/sentinel.h"

class CArchive;

// One reference record.  Values in SI units (kN/m3, kN/m2, degrees)
// whatever the site's unit system: the dialogs show and take them in the
// site's units (InSiteUnits, FromSiteUnits).  An empty value is the
// no-value sentinel.
struct CGeologyData {
  std::string m_strName;              // soil name
  double m_dGammaT = qv::kNoValue;    // wet unit weight γt
  double m_dGammaSat = qv::kNoValue;  // saturated unit weight γsat
  double m_dPhi = qv::kNoValue;       // friction angle φ (degrees)
  double m_dC = qv::kNoValue;         // cohesion c
  bool operator==(const CGeologyData&) const = default;
};

namespace qv {

// The record in the unit system in force (converted from SI with the
// coefficient in force when the site uses tf), and back.
CGeologyData InSiteUnits(const CGeologyData& d);
CGeologyData FromSiteUnits(const CGeologyData& d);

enum class GeologyFileStatus {
  Loaded,     // the file's records are in force
  Missing,    // no file: the list is empty
  BadFormat,  // wrong magic, newer version, damaged or truncated: list unchanged
};

// Where the list is read and written.
struct GeologyFileLocation {
  std::filesystem::path programDir;
  std::filesystem::path userDataDir;
  bool IsSet() const { return !programDir.empty() || !userDataDir.empty(); }
  std::filesystem::path ProgramFile() const;
  std::filesystem::path UserFile() const;
  // The user-data copy when it exists, else the file beside the program.
  std::filesystem::path ReadPath() const;
  // Where exit writes, best first, given what start-up read and how; empty
  // when nothing may be written.
  std::vector<std::filesystem::path> WriteTargets(const std::filesystem::path& readPath,
                                                  GeologyFileStatus readStatus) const;
};

}  // namespace qv

class CGeologyArray {
 public:
  static constexpr const char* kFileName = "klvGeology.sti";
  static constexpr const char* kMagic = "QUENVALE_GEOLOGY_REFERENCE_LIST";
  static constexpr int kFileVersion = 100;

  // The records the program ships (and starts with when no file is
  // found): the general soil constants of the road-earthwork guidelines by
  // soil kind and state (docs/geology-list.md names the table).
  static std::vector<CGeologyData> FactoryRecords();

  CGeologyArray();
  virtual ~CGeologyArray();
  CGeologyArray(const CGeologyArray&) = delete;
  CGeologyArray& operator=(const CGeologyArray&) = delete;

  int GetSize() const { return static_cast<int>(m_items.size()); }
  // The record at i, or null.
  const CGeologyData* GetAt(int i) const;
  const std::vector<CGeologyData>& GetData() const { return m_items; }
  void SetData(std::vector<CGeologyData> items) { m_items = std::move(items); }

  // Where ReadData and WriteData look; the application sets it before it
  // creates the list.  Without one both do nothing (tests, tools).
  static void SetFileLocation(const qv::GeologyFileLocation& loc);
  static const qv::GeologyFileLocation& GetFileLocation();

  // Reads the list from its place; remembers what it read and how.
  void ReadData();
  // Writes it back; a file that could not be read is left alone.  Failures
  // are reported on stderr (this runs at exit).
  void WriteData();
  qv::GeologyFileStatus GetReadStatus() const { return m_readStatus; }

  // One file.  Load keeps the list unchanged unless the whole file is good.
  qv::GeologyFileStatus Load(const std::filesystem::path& path);
  // Throws qv::FileError; the previous file survives a failed write (a
  // read-only one is replaced only with ReadOnlyFile::Replace).
  void Save(const std::filesystem::path& path, qv::ReadOnlyFile readOnly = qv::ReadOnlyFile::Refuse) const;
  // The layout itself.  Loading returns false (list unchanged) for a wrong
  // magic or a newer version; a truncated stream throws qv::ArchiveError,
  // also leaving the list unchanged.
  bool Serialize(CArchive& ar);

 private:
  std::vector<CGeologyData> m_items;
  std::filesystem::path m_readPath;
  qv::GeologyFileStatus m_readStatus = qv::GeologyFileStatus::Missing;
  bool m_bRead = false;
};
