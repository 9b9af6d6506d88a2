#include "input/geology_array.h"

#include <cstdio>
#include <system_error>

#include "lib/base/archive.h"
#include "lib/base/outside_archive.h"
#include "lib/base/safe_save.h"
#include "lib/base/side_file_location.h"
#include "lib/shell/save_question.h"
#include "lib/sitemodel/unit_filter.h"

namespace fs = std::filesystem;

namespace qv {

namespace {
SideFileLocation Side(const GeologyFileLocation& l) {
  return {l.programDir, l.userDataDir, CGeologyArray::kFileName};
}
}  // namespace

fs::path GeologyFileLocation::ProgramFile() const { return Side(*this).ProgramFile(); }
fs::path GeologyFileLocation::UserFile() const { return Side(*this).UserFile(); }
fs::path GeologyFileLocation::ReadPath() const { return Side(*this).ReadPath(); }

// The user's copy, once in use, stays the one written (the next start reads
// it first); a damaged file is kept for the user to look at.
std::vector<fs::path> GeologyFileLocation::WriteTargets(const fs::path& readPath,
                                                        GeologyFileStatus readStatus) const {
  return Side(*this).WriteTargets(readPath, readStatus == GeologyFileStatus::BadFormat);
}

namespace {
// The quantity kinds of the unit filter: wet and saturated unit weight,
// friction angle, cohesion.
CGeologyData Converted(const CGeologyData& d, int toSI) {
  if (CUnitFilter::IsEnableSIUnit()) return d;
  CGeologyData out = d;
  out.m_dGammaT = CUnitFilter::ConvertValue(d.m_dGammaT, 16, toSI);
  out.m_dGammaSat = CUnitFilter::ConvertValue(d.m_dGammaSat, 15, toSI);
  out.m_dPhi = CUnitFilter::ConvertValue(d.m_dPhi, 10, toSI);
  out.m_dC = CUnitFilter::ConvertValue(d.m_dC, 3, toSI);
  return out;
}
}  // namespace

CGeologyData InSiteUnits(const CGeologyData& d) { return Converted(d, 0); }
CGeologyData FromSiteUnits(const CGeologyData& d) { return Converted(d, 1); }

}  // namespace qv

namespace {
qv::GeologyFileLocation& Location() {
  static qv::GeologyFileLocation loc;
  return loc;
}
}  // namespace

std::vector<CGeologyData> CGeologyArray::FactoryRecords() {
  // Unit weight γ (kN/m3), friction angle φ (°) and cohesion c (kN/m2) of
  // the table; where it gives c as an upper limit ("30以下") the limit is
  // the value.  Below the water table the table takes γ − 9 as the
  // submerged unit weight, i.e. the same γ as the saturated one.
  struct Row {
    const char* name;
    double gamma, phi, c;
  };
  static constexpr Row kRows[] = {
      {"盛土 礫・礫まじり砂（締固めたもの）", 20, 40, 0},
      {"盛土 砂（締固め・粒径幅の広いもの）", 20, 35, 0},
      {"盛土 砂（締固め・分級されたもの）", 19, 30, 0},
      {"盛土 砂質土（締固めたもの）", 19, 25, 30},
      {"盛土 粘性土（締固めたもの）", 18, 15, 50},
      {"盛土 関東ローム（締固めたもの）", 14, 20, 10},
      {"自然地盤 礫（密実・粒径幅の広いもの）", 20, 40, 0},
      {"自然地盤 礫（密実でない・分級されたもの）", 18, 35, 0},
      {"自然地盤 礫まじり砂（密実なもの）", 21, 40, 0},
      {"自然地盤 礫まじり砂（密実でないもの）", 19, 35, 0},
      {"自然地盤 砂（密実・粒径幅の広いもの）", 20, 35, 0},
      {"自然地盤 砂（密実でない・分級されたもの）", 18, 30, 0},
      {"自然地盤 砂質土（密実なもの）", 19, 30, 30},
      {"自然地盤 砂質土（密実でないもの）", 17, 25, 0},
      {"自然地盤 粘性土（固いもの）", 18, 25, 50},
      {"自然地盤 粘性土（やや軟らかいもの）", 17, 20, 30},
      {"自然地盤 粘性土（軟らかいもの）", 16, 15, 15},
      {"自然地盤 粘土・シルト（固いもの）", 17, 20, 50},
      {"自然地盤 粘土・シルト（やや軟らかいもの）", 16, 15, 30},
      {"自然地盤 粘土・シルト（軟らかいもの）", 14, 10, 15},
      {"自然地盤 関東ローム", 14, 5, 30},
  };
  std::vector<CGeologyData> out;
  for (const Row& r : kRows) out.push_back({r.name, r.gamma, r.gamma, r.phi, r.c});
  return out;
}

CGeologyArray::CGeologyArray() = default;
CGeologyArray::~CGeologyArray() = default;

const CGeologyData* CGeologyArray::GetAt(int i) const {
  return i >= 0 && i < GetSize() ? &m_items[static_cast<std::size_t>(i)] : nullptr;
}

void CGeologyArray::SetFileLocation(const qv::GeologyFileLocation& loc) { Location() = loc; }
const qv::GeologyFileLocation& CGeologyArray::GetFileLocation() { return Location(); }

void CGeologyArray::ReadData() {
  if (!Location().IsSet()) return;
  m_readPath = Location().ReadPath();
  m_readStatus = Load(m_readPath);
  m_bRead = true;
  // Without a file the reference values still offer the shipped records.
  if (m_readStatus == qv::GeologyFileStatus::Missing) m_items = FactoryRecords();
  if (m_readStatus == qv::GeologyFileStatus::BadFormat) {
    std::fprintf(stderr, "quenva5: the geology reference list %s could not be read; it is kept as it is.\n",
                 m_readPath.string().c_str());
  }
}

void CGeologyArray::WriteData() {
  if (!m_bRead) return;
  for (const fs::path& target : Location().WriteTargets(m_readPath, m_readStatus)) {
    try {
      std::error_code ec;
      fs::create_directories(target.parent_path(), ec);
      // An unchanged list needs no write (nor a question about a
      // read-only file); declining to replace a read-only file keeps it.
      CArchive ar(CArchive::Mode::Store);
      Serialize(ar);
      if (qv::FileHolds(target, ar.Bytes())) return;
      const std::optional<qv::ReadOnlyFile> readOnly = qv::AskBeforeReplacing(target);
      if (!readOnly) return;
      ar.SaveFile(target, *readOnly);
      return;
    } catch (const std::exception&) {
      // Not writable there: try the next place.
    }
  }
  std::fputs("quenva5: the geology reference list could not be written.\n", stderr);
}

qv::GeologyFileStatus CGeologyArray::Load(const fs::path& path) {
  if (qv::CheckOutsideFile(path, qv::kOutsideFileCapSmall) == qv::OutsideFileProblem::Missing)
    return qv::GeologyFileStatus::Missing;
  try {
    // A folder, FIFO or device in its place is refused unread.
    CArchive ar = qv::LoadOutsideArchive(path, qv::kOutsideFileCapSmall);
    return Serialize(ar) ? qv::GeologyFileStatus::Loaded : qv::GeologyFileStatus::BadFormat;
  } catch (const std::exception&) {
    return qv::GeologyFileStatus::BadFormat;
  }
}

void CGeologyArray::Save(const fs::path& path, qv::ReadOnlyFile readOnly) const {
  CArchive ar(CArchive::Mode::Store);
  const_cast<CGeologyArray*>(this)->Serialize(ar);
  ar.SaveFile(path, readOnly);
}

bool CGeologyArray::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << kMagic << static_cast<std::int32_t>(kFileVersion);
    ar.WriteCount(m_items.size());
    for (const CGeologyData& d : m_items)
      ar << d.m_strName << d.m_dGammaT << d.m_dGammaSat << d.m_dPhi << d.m_dC;
    return true;
  }
  std::string magic;
  ar >> magic;
  if (magic != kMagic) return false;
  std::int32_t version = 0;
  ar >> version;
  if (version < 100 || version > kFileVersion) return false;
  // A record is at least a length byte and four doubles.
  const std::size_t n = ar.ReadCount(1 + 4 * sizeof(double));
  std::vector<CGeologyData> items(n);
  for (CGeologyData& d : items) ar >> d.m_strName >> d.m_dGammaT >> d.m_dGammaSat >> d.m_dPhi >> d.m_dC;
  if (!ar.AtEnd() || ar.HadInvalidText()) return false;
  m_items = std::move(items);
  return true;
}
