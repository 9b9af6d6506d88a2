#pragma once
// KlvDosFile: reads an MS-DOS edition file (".klv") into a new site model
// and ten case copies, and writes the site with up to ten cases into that
// format.  One object serves one read or one write.
//
// Reading parses and checks the whole file and builds the new site without
// touching anything of the program: the caller asks its questions only
// then, and puts the file's settings in force with ApplyGeneralSettings
// once it has taken the site.  Writing fills every record in memory and
// refuses before anything is written.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "interchange/dosfile/dos_records.h"
#include "lib/base/safe_save.h"
#include "lib/sitemodel/case.h"

class CConditionList;
class CSpSlideFace;
class CStratumProp;
class CTaisakukou;

namespace qv::dos {

// The reader's message for every file it refuses.
inline constexpr const char* kReadFailedMessage = "ＫＬＶ（ＭＳ－ＤＯＳ版） ﾌｧｲﾙの読み込みに失敗しました";
// The file dialogs' filter.
inline constexpr const char* kDosFileFilter = "KLV(MS-DOS版)ﾌｧｲﾙ (*.klv)|*.klv|全てのﾌｧｲﾙ (*.*)|*.*||";

// The unit weight (tf/m³) the export proposes for a stratum property: its
// wet unit weight in the file's gravitational units, -1.0 without a value.
double ProposedUnitWeight(const CStratumProp* prop);

class KlvDosFile {
 public:
  KlvDosFile();
  virtual ~KlvDosFile();
  KlvDosFile(const KlvDosFile&) = delete;
  KlvDosFile& operator=(const KlvDosFile&) = delete;

  // The path of the last MS-DOS file chosen or given (empty at start).
  static std::string& LastPath();

  // ---- reading ----
  // Reads and checks the file; false with the reason in *error (the
  // message above, the file and what is wrong).  A point list shorter than
  // its count keeps the cases before it and says so in Warning().
  bool ReadFile(const std::string& path, std::string* error);
  bool ReadBytes(std::span<const std::uint8_t> bytes, const std::string& fileName, std::string* error);
  const std::string& Warning() const { return m_warning; }
  // After a read: the new site model (the caller owns it).
  std::unique_ptr<CConditionList> TakeSiteModel();
  // The file's settings put in force: rounding, gravitational units, the
  // regular slice width, NU0, the unit weight of water and, for a deluxe
  // file, the planning table of `plan` and the safety-factor decimals.
  void ApplyGeneralSettings(CTaisakukou* plan) const;

  // ---- writing ----
  void SetSiteModel(const CConditionList* list) { m_site = list; }
  // The stratum property the file's lower layer stands for (-1 none).
  void SetLowerStratum(int prop) { m_lowerProp = prop; }
  // Fills every record from the site, the case copies and `plan` (null:
  // the defaults).  Empty, or the refusal naming the case.
  std::string FillRecords(double upper, double lower, const CTaisakukou* plan);
  // The file's bytes from the filled records.
  std::vector<std::uint8_t> Encode() const;
  // Writes them, replacing the file only once all is written (through
  // links, keeping its mode; a read-only file only with
  // ReadOnlyFile::Replace); false with the path and the reason in *error.
  bool WriteFile(const std::string& path, std::string* error,
                 qv::ReadOnlyFile readOnly = qv::ReadOnlyFile::Refuse) const;

  // ---- the ten case copies (index 0 to 9) ----
  CCase& CaseCopy(int k) { return m_cases[static_cast<std::size_t>(k)]; }
  const CCase& CaseCopy(int k) const { return m_cases[static_cast<std::size_t>(k)]; }
  // An empty copy has no data: no case window, point count 0.
  bool IsCaseEmpty(int k) const { return CaseCopy(k).m_nInputScreen == 1; }
  void SetCaseEmpty(int k, bool empty) { CaseCopy(k).m_nInputScreen = empty ? 1 : 0; }

  int GetKind() const { return m_kind; }
  const NameBlock& GetNameBlock() const { return m_names; }
  const GeneralCommon& GetCommon() const { return m_common; }
  const GeneralDeluxe& GetDeluxe() const { return m_deluxe; }
  const CaseRecord& GetCaseRecord(int k) const { return m_caseRecords[static_cast<std::size_t>(k)]; }
  const std::vector<PointRecord>& GetPointList(int k) const { return m_points[static_cast<std::size_t>(k)]; }

 private:
  // Reader steps; each returns false with *error set.
  bool ReadHeader(Reader& in, std::string* error);
  bool ReadGeneralRecord(Reader& in, std::string* error);
  bool ReadCaseRecords(Reader& in, std::string* error);
  bool ReadPointLists(Reader& in, std::string* error);
  void BuildCase(int k, const std::vector<PointRecord>& records, double range[4]);
  static void SetSlipSegmentStyles(CSpSlideFace* slip);
  void SetCaseNames();
  void ApplyCaseRecords();
  std::string CaseLabel(int k) const;

  // Writer steps.
  void InitRecords();
  void WriteHeader(Writer& w) const;
  void WriteGeneralRecord(Writer& w) const;
  void WriteCaseRecords(Writer& w) const;
  void WritePointLists(Writer& w) const;

  int m_kind = kUnknown;
  NameBlock m_names;
  GeneralCommon m_common;
  GeneralDeluxe m_deluxe;
  GeneralStandard m_standard;
  std::array<CaseRecord, kCaseCount> m_caseRecords;
  std::array<std::vector<PointRecord>, kCaseCount> m_points;
  std::unique_ptr<CConditionList> m_newSite;  // reading
  const CConditionList* m_site = nullptr;     // writing
  std::array<CCase, kCaseCount> m_cases;
  int m_lowerProp = -1;
  std::string m_fileName;
  std::string m_warning;
};

}  // namespace qv::dos
