#include "input/han_settei.h"

#include <cstdlib>
#include <regex>
#include <stdexcept>
#include <system_error>

#include "lib/base/archive.h"
#include "lib/base/outside_archive.h"
#include "lib/base/sentinel.h"

CDataSunpou::CDataSunpou() : m_b(qv::kNoValue), m_h(qv::kNoValue), m_he(qv::kNoValue) {}

CDataSunpou::CDataSunpou(double b, double h, double he, std::string name)
    : m_b(b), m_h(h), m_he(he), m_name(std::move(name)) {}

bool CDataSunpou::SpanOfName(const std::string& name, double* lx, double* ly) {
  // "<lx>m×<ly>m" (or "x"), the last such pair in the name.  The name is
  // UTF-8 and the expression works on bytes: the full-width "ｍ" (three
  // bytes) is an alternative, not a member of a bracket.
  static const std::regex span(
      R"(([0-9]+(?:\.[0-9]+)?)\s*(?:m|ｍ)\s*(?:×|x|X|＊|\*)\s*([0-9]+(?:\.[0-9]+)?)\s*(?:m|ｍ))");
  std::smatch m, last;
  for (auto it = name.cbegin(); std::regex_search(it, name.cend(), m, span); it = m[0].second) last = m;
  if (last.empty()) return false;
  const double x = std::strtod(last[1].str().c_str(), nullptr);
  const double y = std::strtod(last[2].str().c_str(), nullptr);
  if (!(x > 0) || !(y > 0)) return false;
  if (lx) *lx = x;
  if (ly) *ly = y;
  return true;
}

CDataJuuryo::CDataJuuryo() : m_weightTf(qv::kNoValue), m_weightKn(qv::kNoValue) {}

CDataJuuryo::CDataJuuryo(std::string name, double weightTf, double weightKn)
    : m_name(std::move(name)), m_weightTf(weightTf), m_weightKn(weightKn) {}

CHanSettei::CHanSettei() { SetDefault(); }

std::size_t CHanSettei::Index(int table, int i) {
  if (table < 0 || table > 1 || i < 0 || i >= kJuuryoPerTable) {
    throw std::out_of_range("CHanSettei: unit-weight record out of range");
  }
  return static_cast<std::size_t>(table * kJuuryoPerTable + i);
}

void CHanSettei::SetDefault() {
  SetDefaultSunpou();
  SetDefaultJuuryo(0);
  SetDefaultJuuryo(1);
}

void CHanSettei::SetDefaultSunpou() {
  m_sunpou.fill(CDataSunpou());
  // Each name gives the frame section and the spans, so that no two rows
  // read alike and the spans can be taken from the name (SpanOfName).
  m_sunpou[0] = {150, 150, 105, "標準枠 150×150　スパン　1.150m×1.150m"};
  m_sunpou[1] = {200, 200, 155, "標準枠 200×200　スパン　1.200m×1.200m"};
  m_sunpou[2] = {300, 300, 235, "標準枠 300×300　スパン　2.000m×2.000m"};
  m_sunpou[3] = {400, 400, 315, "標準枠 400×400　スパン　2.000m×2.000m"};
  m_sunpou[4] = {500, 500, 410, "標準枠 500×500　スパン　3.000m×3.000m"};
  m_sunpou[5] = {600, 600, 510, "標準枠 600×600　スパン　3.000m×3.000m"};
}

void CHanSettei::SetDefaultJuuryo(int table) {
  for (int i = 0; i < kJuuryoPerTable; ++i) Juuryo(table, i) = CDataJuuryo();
  if (table == 0) {
    Juuryo(0, 0) = {"モルタル", 2.1, 21};
    Juuryo(0, 1) = {"モルタル＋鉄筋", 2.3, 23};
    Juuryo(0, 2) = {"コンクリート", 2.3, 23};
    Juuryo(0, 3) = {"コンクリート＋鉄筋", 2.45, 24.5};
  } else {
    Juuryo(1, 0) = {"植生基材", 1.4, 14};
    Juuryo(1, 1) = {"植生土のう", 1.8, 18};
    Juuryo(1, 2) = {"モルタル", 2.1, 21};
    Juuryo(1, 3) = {"コンクリート", 2.3, 23};
  }
}

void CHanSettei::Store(CArchive& ar) const {
  ar << kMagic << static_cast<std::int32_t>(kFileVersion);
  for (const auto& s : m_sunpou) ar << s.m_b << s.m_h << s.m_he << s.m_name;
  for (const auto& j : m_juuryo) ar << j.m_name << j.m_weightTf << j.m_weightKn;
}

int CHanSettei::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    Store(ar);
    return 1;
  }
  std::string magic;
  ar >> magic;
  if (magic != kMagic) return 0;
  std::int32_t version = 0;  // written as 100, not tested
  ar >> version;
  // Read into a copy so a stream that ends early leaves this object as it was.
  CHanSettei read(*this);
  for (auto& s : read.m_sunpou) ar >> s.m_b >> s.m_h >> s.m_he >> s.m_name;
  for (auto& j : read.m_juuryo) ar >> j.m_name >> j.m_weightTf >> j.m_weightKn;
  *this = read;
  return 1;
}

namespace qv {

HanFileStatus LoadHanSetteiFile(CHanSettei& settings, const std::filesystem::path& path,
                                std::string* refusal) {
  if (CheckOutsideFile(path, kOutsideFileCapSmall) == OutsideFileProblem::Missing)
    return HanFileStatus::Missing;
  try {
    CArchive ar = LoadOutsideArchive(path, kOutsideFileCapSmall);
    return settings.Serialize(ar) ? HanFileStatus::Loaded : HanFileStatus::BadFormat;
  } catch (const FileError& e) {
    // Not a file that can be read (a folder, a device, no permission): the
    // caller keeps its values and tells why.
    if (refusal) *refusal = e.what();
    return HanFileStatus::BadFormat;
  } catch (const std::exception&) {
    // Truncated: the caller keeps its values.
    return HanFileStatus::BadFormat;
  }
}

void SaveHanSetteiFile(const CHanSettei& settings, const std::filesystem::path& path, ReadOnlyFile readOnly) {
  CArchive ar(CArchive::Mode::Store);
  settings.Store(ar);
  ar.SaveFile(path, readOnly);
}

bool HanSetteiFileHolds(const CHanSettei& settings, const std::filesystem::path& path) {
  CArchive ar(CArchive::Mode::Store);
  settings.Store(ar);
  return FileHolds(path, ar.Bytes());
}

}  // namespace qv
