// The groundwater-level study's record in the countermeasure section of the
// data file (kind 3): its case by name, the inputs of both calculation
// modes and the computed rows.  Layout: docs/data-file.md.
#include "lib/base/archive.h"
#include "lib/planning/groundwater/groundwater_state.h"
#include "lib/sitemodel/section_io.h"

namespace {

using Rows = std::vector<std::unique_ptr<CGroundWaterRow>>;

bool HasData(const CGroundWaterData& d) {
  if (!d.m_rows0.empty() || !d.m_rows1.empty() || !d.m_strCaseName.empty() || d.m_nCalcMode != 0 ||
      d.m_nShift != CGroundWaterData::kParallel)
    return true;
  for (double v : {d.m_dLower[0], d.m_dLower[1], d.m_dLower[2], d.m_dX1, d.m_dY1, d.m_dX2, d.m_dY2,
                   d.m_dLevel[0], d.m_dLevel[1], d.m_dLevel[2]})
    if (v != qv::kNoValue) return true;
  return false;
}

// The row's values, the same way both directions.
void IoRow(CArchive& ar, CGroundWaterRow& r) {
  using qv::site::IoValue;
  IoValue(ar, r.m_dLevel, "groundwater row level");
  IoValue(ar, r.m_dFsN, "groundwater row Fs");
  IoValue(ar, r.m_dFsE, "groundwater row Fs");
  IoValue(ar, r.m_dPrN, "groundwater row Pr");
  IoValue(ar, r.m_dPrE, "groundwater row Pr");
  qv::site::IoString(ar, r.m_strReason);
}

// The inputs of both modes, the same way both directions.
void IoInputs(CArchive& ar, CGroundWaterData& d) {
  using qv::site::IoValue;
  qv::site::IoString(ar, d.m_strCaseName);
  qv::site::IoInt(ar, d.m_nCalcMode);
  for (double& v : d.m_dLower) IoValue(ar, v, "groundwater lowering");
  IoValue(ar, d.m_dX1, "groundwater line P1 x");
  IoValue(ar, d.m_dY1, "groundwater line P1 y");
  IoValue(ar, d.m_dX2, "groundwater line P2 x");
  IoValue(ar, d.m_dY2, "groundwater line P2 y");
  for (double& v : d.m_dLevel) IoValue(ar, v, "groundwater level");
  qv::site::IoInt(ar, d.m_nShift);
}

void StoreRows(CArchive& ar, const Rows& rows) {
  qv::site::WriteCount32(ar, static_cast<int>(rows.size()));
  for (const auto& r : rows) {
    ar << static_cast<std::uint8_t>(r ? 1 : 0);
    if (r) IoRow(ar, *r);
  }
}

void LoadRows(CArchive& ar, Rows& rows) {
  const int n = qv::site::ReadCount32(ar, CGroundWaterData::kMaxSteps + 1, 1, "groundwater rows");
  rows.clear();
  for (int i = 0; i < n; ++i) {
    const std::size_t at = ar.Position();
    std::uint8_t present = 0;
    ar >> present;
    if (present > 1) throw qv::ArchiveError("bad groundwater row mark", at);
    if (!present) {
      rows.emplace_back();
      continue;
    }
    auto r = std::make_unique<CGroundWaterRow>();
    IoRow(ar, *r);
    rows.push_back(std::move(r));
  }
}

}  // namespace

TaisakuRecordKind GroundWaterRecordKind() {
  TaisakuRecordKind k;
  k.kind = CTaisakukou::kGroundwater;
  k.layout = 1;
  k.store = [](const CTaisakukou& t, CArchive& ar) {
    const CGroundWaterData& d = Groundwater(t).m_groundWater;
    if (!HasData(d)) return false;
    IoInputs(ar, const_cast<CGroundWaterData&>(d));  // storing only reads it
    StoreRows(ar, d.m_rows0);
    StoreRows(ar, d.m_rows1);
    return true;
  };
  k.load = [](CTaisakukou& t, CArchive& ar, int) {
    CGroundWaterData d;
    // Modes and shifts other than 0 and 1 are kept: the report and the
    // dialog handle them (nothing is printed or computed for them).
    IoInputs(ar, d);
    LoadRows(ar, d.m_rows0);
    LoadRows(ar, d.m_rows1);
    Groundwater(t).m_groundWater = std::move(d);
  };
  k.rebind = [](CTaisakukou& t, const TaisakuCaseFinder& find) {
    CGroundWaterData& d = Groundwater(t).m_groundWater;
    d.m_pCase = d.m_strCaseName.empty() ? nullptr : find(d.m_strCaseName);
  };
  return k;
}
