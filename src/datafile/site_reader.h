#pragma once
// The section reader of the main data file, shared by the program and the
// model-exchange library: the header with its version window, the site's
// sections from the site model to the stored results (fields 1 to 22 of
// docs/data-file.md), the case records and the case-wide statics.  No wx.
//
// Everything is read into new objects; the caller decides what to put in
// force.  The static settings that the sections set while they are read
// (the case-wide statics, the unit settings, the slice width, the
// slip-surface extension) are captured into SiteSections::statics; the
// caller restores or applies them.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lib/engine/calc_res_array.h"
#include "lib/sitemodel/unit_filter.h"

class CArchive;
class CArcCase;
class CCase;
class CConditionList;
class CMoridokouHantei;
class CRepeatList;
class CTaisakukou;
class CTansuiArc;

// The magic string of field 2.
inline constexpr char theDocMagic[] = "QUENVALE_DOC";

namespace qv {

// Versions the commands write.
inline constexpr int kDocVersionCurrent = 412;  // ".kw5"
inline constexpr int kDocVersion4 = 375;        // ".kw4"
inline constexpr int kDocVersion3 = 302;        // ".kw3"
inline constexpr int kDocVersion2 = 200;        // ".kw2"
inline constexpr int kDocVersion1 = 104;        // ".klw"
// Versions below this were never written.
inline constexpr int kOldestDocVersion = 100;
// Largest number of case records a file may hold.
inline constexpr int kMaxCaseRecords = 10000;

// The static settings the file's sections carry: the case-wide statics, the
// unit settings with the SI switch, the slice width and the slip-surface
// extension.
struct FileStatics {
  double ganmaW = 0;
  int nu0 = 0;
  int quakeKaju = 0;
  std::array<double, 6> anchor{};
  double galUnit = 0;
  int kyMinusTo0 = 0;
  int bunkenFs = 0;
  int bunkenPFs = 0;
  UnitSettings units;
  double regDist = 0;
  int enRegDist = 0;
  int stretchTypeTail = 0, stretchTypeHead = 0;
  double stretchAngleTail = 0, stretchAngleHead = 0;
  int stretchStrengthTail = -1, stretchStrengthHead = -1;

  // The values in force / puts these in force.
  static FileStatics Capture();
  void Apply() const;
  bool operator==(const FileStatics&) const = default;
};

// One case record read from a file.
struct CaseRecord {
  CaseRecord();
  ~CaseRecord();
  CaseRecord(CaseRecord&&) noexcept;
  CaseRecord& operator=(CaseRecord&&) noexcept;
  std::unique_ptr<CCase> kase;
  std::unique_ptr<CArcCase> arc;
  std::unique_ptr<CTansuiArc> tansui;
};

// The sections of fields 3 to 22, read into new objects.
struct SiteSections {
  SiteSections();
  virtual ~SiteSections();
  int version = kDocVersionCurrent;
  std::unique_ptr<CConditionList> list;
  std::unique_ptr<CRepeatList> repeat;
  std::unique_ptr<CTaisakukou> taisaku;
  std::unique_ptr<CMoridokouHantei> hantei;
  std::vector<CaseRecord> cases;
  // Set by CompleteSiteSections: the settings in force after the sections,
  // with the file's own case statics, slice width and SI switch.
  FileStatics statics;
  std::unique_ptr<CCalcResArray> results = std::make_unique<CCalcResArray>();

  // Fields as read, before CompleteSiteSections applies them.
  FileStatics caseStatics;  // fields 9 to 14
  double regDist = 0;       // 16
  int enRegDist = 0;        // 17
  int fitWtoG = 0;          // 18
  int hMax = 0;             // 19
  int siUnit = 0;           // 20
};

// Reads fields 1 and 2.  True when the magic matches and the version lies
// within kOldestDocVersion..kDocVersionCurrent (older or newer numbers
// would misparse); *version is the number read either way (0 when the
// header could not be read).
bool ReadDocHeader(CArchive& ar, int* version);

// Field 22 as the caller reads it: the program reads the whole result block,
// the model-exchange library only the stored-results array.
using ResultBlockReader = std::function<void(CArchive&, SiteSections&)>;

// Fields 3 to 22 of a file of the given version (the version in force of the
// site model must already be `version`).  The case-wide statics start from
// those of a new site.  Throws on a damaged or truncated file; the static
// settings are left as the sections set them (the caller restores them).
void ReadSiteSections(CArchive& ar, int version, SiteSections& site, const ResultBlockReader& results);

// After the last section the caller reads: the site takes the file's
// FitWtoG and HMax, each case enters its cut slip surface and fitted water
// level again, and `statics` becomes the settings in force with the file's
// own case statics, slice width and SI switch.
void CompleteSiteSections(SiteSections& site);

// Fields 7 to 14: the case records and the case statics.  Reads into new
// objects bound to `repeat` and returns the case statics in `statics`
// (fields absent in older versions keep the values given).
std::vector<CaseRecord> LoadCases(CArchive& ar, int version, const CRepeatList* repeat, FileStatics& statics);

}  // namespace qv
