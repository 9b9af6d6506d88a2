#pragma once
// CHanSettei: the slope-frame load reference settings: ten standard frame
// sections and two tables of ten material unit weights (table 0 the frame
// material "のり枠", table 1 the infill material "中詰材").  The application
// holds one instance, read from "klvHan.sti" at start-up and written back at
// exit; the load aid offers its records as choices.

#include <array>
#include <filesystem>
#include <string>

#include "lib/base/safe_save.h"

class CArchive;

// One standard frame section; sizes in mm.
class CDataSunpou {
 public:
  CDataSunpou();
  CDataSunpou(double b, double h, double he, std::string name);
  virtual ~CDataSunpou() = default;
  CDataSunpou(const CDataSunpou&) = default;
  CDataSunpou& operator=(const CDataSunpou&) = default;
  bool operator==(const CDataSunpou&) const = default;

  double m_b;   // frame width
  double m_h;   // frame height
  double m_he;  // infill thickness
  std::string m_name;

  // The spans a section's name gives ("...1.200m×1.500m": lx 1.2, ly 1.5);
  // false when the name gives none.
  static bool SpanOfName(const std::string& name, double* lx, double* ly);
};

// One material unit weight.  The two values stand side by side and are
// never converted into each other.
class CDataJuuryo {
 public:
  CDataJuuryo();
  CDataJuuryo(std::string name, double weightTf, double weightKn);
  virtual ~CDataJuuryo() = default;
  CDataJuuryo(const CDataJuuryo&) = default;
  CDataJuuryo& operator=(const CDataJuuryo&) = default;
  bool operator==(const CDataJuuryo&) const = default;

  std::string m_name;
  double m_weightTf;  // tf/m3, for the older gravitational units
  double m_weightKn;  // kN/m3, for SI units
};

class CHanSettei {
 public:
  static constexpr int kSunpouCount = 10;
  static constexpr int kJuuryoPerTable = 10;
  static constexpr int kJuuryoCount = 2 * kJuuryoPerTable;
  static constexpr int kFileVersion = 100;
  static constexpr const char* kFileName = "klvHan.sti";
  static constexpr const char* kMagic = "QUENVALE_WAKUJUURYO_SETTEI_FILE_HEMLO_DEVELOPMENT_CORP";

  // Message for a settings file that is not of this format.
  static constexpr const char* kBadFormatMessage =
      "ファイル形式が正しくありません。このファイルは読み込めませんでした。";
  // Message for a missing settings file at start-up.
  static constexpr const char* kMissingFileMessage =
      "のり面工の設定ファイル klvHan.sti が見つかりませんでした。\n初期設定値を使用します。";

  CHanSettei();  // factory values
  virtual ~CHanSettei() = default;
  CHanSettei(const CHanSettei&) = default;
  CHanSettei& operator=(const CHanSettei&) = default;
  bool operator==(const CHanSettei&) const = default;

  void SetDefault();
  void SetDefaultSunpou();
  void SetDefaultJuuryo(int table);

  CDataSunpou& Sunpou(int i) { return m_sunpou.at(i); }
  const CDataSunpou& Sunpou(int i) const { return m_sunpou.at(i); }
  // Record `i` (0-9) of table 0 or 1.
  CDataJuuryo& Juuryo(int table, int i) { return m_juuryo.at(Index(table, i)); }
  const CDataJuuryo& Juuryo(int table, int i) const { return m_juuryo.at(Index(table, i)); }

  // Writes or reads the file layout.  Reading returns 0, changing nothing,
  // when the magic differs; a truncated stream throws qv::ArchiveError, also
  // without changing anything.  Returns 1 otherwise.
  int Serialize(CArchive& ar);
  // The storing half of Serialize.
  void Store(CArchive& ar) const;

 private:
  static std::size_t Index(int table, int i);

  std::array<CDataSunpou, kSunpouCount> m_sunpou;
  std::array<CDataJuuryo, kJuuryoCount> m_juuryo;
};

namespace qv {

enum class HanFileStatus {
  Loaded,     // the file's values are in force
  Missing,    // no file: nothing changed
  BadFormat,  // wrong magic, truncated or unreadable: nothing changed
};

// Reads the settings file into `settings`.  Never throws; on anything but
// Loaded the settings keep their values.  A path that is no readable
// regular file (a folder, a FIFO, a device, no permission) is BadFormat with
// the reason, naming the file, in *refusal.
HanFileStatus LoadHanSetteiFile(CHanSettei& settings, const std::filesystem::path& path,
                                std::string* refusal = nullptr);

// Writes the settings file, replacing an existing one only once the new
// contents are complete (qv::SafeSave: through links, mode kept; a
// read-only file only with ReadOnlyFile::Replace).  Throws qv::FileError.
void SaveHanSetteiFile(const CHanSettei& settings, const std::filesystem::path& path,
                       qv::ReadOnlyFile readOnly = qv::ReadOnlyFile::Refuse);
// True when the file already holds exactly these settings.
bool HanSetteiFileHolds(const CHanSettei& settings, const std::filesystem::path& path);

}  // namespace qv
