// The countermeasure section of the data file (field 5): the section's own
// framing around the records of the studies.  Layout: docs/data-file.md,
// "Countermeasure section".
#include <cstdint>
#include <map>

#include "lib/base/archive.h"
#include "lib/planning/taisakukou.h"
#include "lib/planning/taisaku_records.h"
#include "lib/sitemodel/doc_version.h"

namespace {

constexpr std::int32_t kSectionLayout = 1;
constexpr int kMaxKind = 64;

[[noreturn]] void Refuse(const std::string& what, std::size_t at) {
  throw qv::ArchiveError("countermeasure data (field 5): " + what, at);
}

void PutRecord(CArchive& ar, int kind, int layout, const std::vector<std::uint8_t>& bytes) {
  ar << static_cast<std::int32_t>(kind) << static_cast<std::int32_t>(layout)
     << static_cast<std::uint32_t>(bytes.size());
  if (!bytes.empty()) ar.Write(bytes.data(), bytes.size());
}

// A byte count that must fit between the end of the count and end.
std::uint32_t GetU32(CArchive& ar, std::size_t end, const char* what) {
  const std::size_t at = ar.Position();
  std::uint32_t n = 0;
  ar >> n;
  if (ar.Position() > end || n > end - ar.Position())
    Refuse(std::string(what) + " " + std::to_string(n) + " exceeds the bytes that remain", at);
  return n;
}

}  // namespace

void CTaisakukou::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    // Files of an older version keep the section the older program reads:
    // the single zero.
    if (QklvGetDocVer() < kCurrentDocVersion) {
      ar << std::int32_t{0};
      return;
    }
    // The studies this program knows write their records from the live
    // data; the records of other kinds go back as they were read.
    std::map<int, ModeData> out = m_data;
    for (const auto& k : TaisakuRecordKinds()) {
      out.erase(k.kind);
      CArchive rec(CArchive::Mode::Store);
      if (k.store && k.store(*this, rec)) out[k.kind] = ModeData{k.layout, rec.TakeBytes()};
    }
    if (out.empty()) {
      ar << std::int32_t{0};
      return;
    }
    CArchive body(CArchive::Mode::Store);
    for (const auto& [kind, d] : out) PutRecord(body, kind, d.layout, d.bytes);
    ar << kSectionLayout << static_cast<std::uint32_t>(body.Bytes().size());
    ar.Write(body.Bytes().data(), body.Bytes().size());
    return;
  }

  std::size_t at = ar.Position();
  std::int32_t layout = 0;
  ar >> layout;
  if (layout == 0) {  // written before any study kept data
    m_data.clear();
    return;
  }
  if (layout < 0) Refuse("bad layout version " + std::to_string(layout), at);
  if (layout > kSectionLayout)
    Refuse("layout version " + std::to_string(layout) + " was written by a newer program", at);
  const std::uint32_t size = GetU32(ar, ar.Position() + ar.Remaining(), "byte count");
  const std::size_t end = ar.Position() + size;

  std::map<int, ModeData> read;
  while (ar.Position() < end) {
    at = ar.Position();
    if (end - at < 12) Refuse("truncated record", at);
    std::int32_t kind = 0, recLayout = 0;
    ar >> kind >> recLayout;
    if (kind < 0 || kind > kMaxKind) Refuse("bad record kind " + std::to_string(kind), at);
    if (read.count(kind)) Refuse("record kind " + std::to_string(kind) + " appears twice", at);
    if (recLayout < 1) Refuse("bad layout of record kind " + std::to_string(kind), at);
    ModeData d;
    d.layout = recLayout;
    d.bytes.resize(GetU32(ar, end, "record byte count"));
    if (!d.bytes.empty()) ar.Read(d.bytes.data(), d.bytes.size());
    read.emplace(kind, std::move(d));
  }

  // The known kinds decode into the live data (the reader reads into a new
  // object, dropped whole when anything is refused).
  for (auto it = read.begin(); it != read.end();) {
    const TaisakuRecordKind* k = FindTaisakuRecordKind(it->first);
    if (!k || !k->load) {
      ++it;
      continue;
    }
    const std::string name = "record kind " + std::to_string(it->first);
    if (it->second.layout > k->layout) Refuse(name + " was written by a newer program", at);
    try {
      CArchive rec(CArchive::Mode::Load, it->second.bytes);
      k->load(*this, rec, it->second.layout);
      if (!rec.AtEnd()) Refuse(name + ": bytes left over", rec.Position());
    } catch (const qv::ArchiveError& e) {
      const std::string what = e.what();
      if (what.rfind("countermeasure data", 0) == 0) throw;
      Refuse(name + ": " + what, at);
    }
    it = read.erase(it);
  }
  m_data = std::move(read);
}
