// The countermeasure record kinds: those of every study.
#include "lib/planning/taisaku_records.h"

#include <algorithm>

#include "lib/base/archive.h"
#include "lib/planning/study_registry.h"

const std::vector<TaisakuRecordKind>& TaisakuRecordKinds() {
  // Built on the first call and then unchanged for the life of the program, so pointers handed out
  // by FindTaisakuRecordKind stay valid.
  static const std::vector<TaisakuRecordKind> kinds = [] {
    std::vector<TaisakuRecordKind> k;
    for (const auto& study : qv::planning::PlanningStudies())
      k.insert(k.end(), study.records.begin(), study.records.end());
    std::sort(k.begin(), k.end(), [](const auto& a, const auto& b) { return a.kind < b.kind; });
    return k;
  }();
  return kinds;
}

const TaisakuRecordKind* FindTaisakuRecordKind(int kind) {
  for (const auto& k : TaisakuRecordKinds())
    if (k.kind == kind) return &k;
  return nullptr;
}

// Takes what lies between the archive's current position and its end, so the caller must already
// have read any fields that come before these bytes.
std::vector<std::uint8_t> ReadRecordRest(CArchive& ar) {
  std::vector<std::uint8_t> bytes(ar.Remaining());
  // data() of an empty vector may be null, so a zero-length record skips the read.
  if (!bytes.empty()) ar.Read(bytes.data(), bytes.size());
  return bytes;
}

void WriteRecordBytes(CArchive& ar, const std::vector<std::uint8_t>& bytes) {
  if (!bytes.empty()) ar.Write(bytes.data(), bytes.size());
}
