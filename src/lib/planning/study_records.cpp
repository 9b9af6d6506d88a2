// The record kinds of the soil-removal, counterweight-fill and road
// cut-and-fill studies (modes 0, 1 and 2), the uplift and the two
// pile-range studies (modes 4, 7 and 8), the anchor works (mode 12) and the
// seepage analysis (mode 16) in the countermeasure section: each record is
// the study's own bytes (ToBytes/FromBytes); a study without a case keeps no
// record.

#include <string>

#include "lib/base/archive.h"
#include "lib/planning/taisaku_records.h"
#include "lib/planning/taisakukou.h"

namespace {

template <class Record>
TaisakuRecordKind StudyRecordKind(int mode, Record CTaisakukou::*member) {
  TaisakuRecordKind k;
  k.kind = mode;
  k.layout = 1;
  k.store = [member](const CTaisakukou& t, CArchive& ar) {
    const Record& r = t.*member;
    if (r.m_strCaseName.empty()) return false;
    WriteRecordBytes(ar, r.ToBytes());
    return true;
  };
  k.load = [member](CTaisakukou& t, CArchive& ar, int) {
    Record r;
    r.FromBytes(ReadRecordRest(ar));  // throws on damaged bytes; the live record stays
    t.*member = std::move(r);
  };
  k.rebind = [member](CTaisakukou& t, const TaisakuCaseFinder& find) {
    Record& r = t.*member;
    r.m_pCase = r.m_strCaseName.empty() ? nullptr : find(r.m_strCaseName);
  };
  return k;
}

}  // namespace

TaisakuRecordKind SoilRemovalRecordKind() {
  return StudyRecordKind(CTaisakukou::kSoilRemoval, &CTaisakukou::m_haido);
}
TaisakuRecordKind CounterweightFillRecordKind() {
  return StudyRecordKind(CTaisakukou::kCounterweightFill, &CTaisakukou::m_morido);
}
TaisakuRecordKind UpliftRecordKind() { return StudyRecordKind(CTaisakukou::kUplift, &CTaisakukou::m_haneage); }
TaisakuRecordKind PileRangeRecordKind() {
  return StudyRecordKind(CTaisakukou::kPileResistance, &CTaisakukou::m_kuiTeikou);
}
TaisakuRecordKind PileCheckRecordKind() { return StudyRecordKind(CTaisakukou::kPileUplift, &CTaisakukou::m_kuihani); }
TaisakuRecordKind RoadCutFillRecordKind() {
  return StudyRecordKind(CTaisakukou::kRoadCutFill, &CTaisakukou::m_kiriMori);
}
TaisakuRecordKind SeepageRecordKind() { return StudyRecordKind(CTaisakukou::kSeepage, &CTaisakukou::m_sause); }
TaisakuRecordKind AnchorRecordKind() { return StudyRecordKind(CTaisakukou::kAnchorStage, &CTaisakukou::m_anchor); }
