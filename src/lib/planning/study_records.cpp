// The records of the uplift and the two pile-range studies in the
// countermeasure object's data blocks (modes 4, 7 and 8).

#include "lib/planning/taisakukou.h"

#include <string>

#include "lib/base/archive.h"

namespace {

template <class Record>
void StoreBlock(CTaisakukou& t, int mode, const Record& r) {
  if (r.m_strCaseName.empty())
    t.RemoveModeData(mode);
  else
    t.SetModeData(mode, {1, r.ToBytes()});
}

template <class Record>
Record LoadBlock(const std::map<int, CTaisakukou::ModeData>& blocks, int mode) {
  Record r;
  auto it = blocks.find(mode);
  if (it == blocks.end()) return r;
  // A layout of a later version is refused, never misread.
  if (it->second.layout != 1)
    throw qv::ArchiveError("unknown layout " + std::to_string(it->second.layout) + " of countermeasure mode " +
                               std::to_string(mode),
                           0);
  r.FromBytes(it->second.bytes);
  return r;
}

}  // namespace

void CTaisakukou::StoreStudyRecords() {
  StoreBlock(*this, kUplift, m_haneage);
  StoreBlock(*this, kPileResistance, m_kuiTeikou);
  StoreBlock(*this, kPileUplift, m_kuihani);
}

void CTaisakukou::LoadStudyRecords(const std::map<int, ModeData>& blocks) {
  // All three are read before any is kept.
  auto hane = LoadBlock<CHaneageData>(blocks, kUplift);
  auto teikou = LoadBlock<CKuiTeikouData>(blocks, kPileResistance);
  auto kuihani = LoadBlock<CKuihaniData>(blocks, kPileUplift);
  m_haneage = std::move(hane);
  m_kuiTeikou = std::move(teikou);
  m_kuihani = std::move(kuihani);
}
