#pragma once
// Field helpers for the records of the countermeasure studies as the data
// file keeps them (a mode's bytes of the countermeasure section): values
// that must read back as the record wrote them, words within their range,
// rows with a count that must fit in what is left.  A damaged record throws
// qv::ArchiveError naming what is wrong.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "lib/base/archive.h"
#include "lib/sitemodel/section_io.h"

namespace qv::study {

inline void IoNumber(CArchive& ar, double& v) { qv::site::IoValue(ar, v, "countermeasure value"); }
inline void IoText(CArchive& ar, std::string& s) { qv::site::IoString(ar, s); }
inline void IoWord(CArchive& ar, int& v, int lo, int hi) {
  const std::size_t at = ar.Position();
  qv::site::IoInt(ar, v);
  if (ar.IsLoading() && (v < lo || v > hi))
    throw qv::ArchiveError("bad countermeasure word " + std::to_string(v), at);
}

// Rows: a count, then per row a presence byte (0: a row not computed) and
// the row's fields.
template <class Row, class Fields>
void IoRows(CArchive& ar, std::vector<std::unique_ptr<Row>>& rows, Fields fields) {
  if (ar.IsStoring()) {
    qv::site::WriteCount32(ar, static_cast<int>(rows.size()));
    for (auto& r : rows) {
      ar << static_cast<std::int32_t>(r ? 1 : 0);
      if (r) fields(ar, *r);
    }
    return;
  }
  const int n = qv::site::ReadCount32(ar, 100000, 4, "countermeasure rows");
  rows.clear();
  for (int i = 0; i < n; ++i) {
    int present = 0;
    IoWord(ar, present, 0, 1);
    if (!present) {
      rows.push_back(nullptr);
      continue;
    }
    auto r = std::make_unique<Row>();
    fields(ar, *r);
    rows.push_back(std::move(r));
  }
}

}  // namespace qv::study

// A record must use all of its bytes.
inline void StudyIoEnd(CArchive& ar, const char* what) {
  if (!ar.AtEnd())
    throw qv::ArchiveError(std::string("trailing bytes in the record of ") + what, ar.Position());
}

// How far a point typed by the user may lie from the slip surface (m).
inline constexpr double StudyPointTolerance = 0.01;

// A record's bytes through its Io(CArchive&), and back: a damaged record
// throws and leaves r unchanged.
template <class Record>
std::vector<std::uint8_t> StudyRecordBytes(const Record& r) {
  CArchive ar(CArchive::Mode::Store);
  const_cast<Record&>(r).Io(ar);
  return ar.TakeBytes();
}
template <class Record>
void StudyRecordFromBytes(Record& r, const std::vector<std::uint8_t>& bytes, const char* what) {
  CArchive ar(CArchive::Mode::Load, bytes);
  Record read;
  read.Io(ar);
  StudyIoEnd(ar, what);
  r = std::move(read);
}
