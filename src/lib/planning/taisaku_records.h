#pragma once
// The record kinds of the countermeasure section of the data file: how the
// study of a mode keeps its inputs and results.  Each study lists its kinds
// in its PlanningStudy (study_registry.h); a record of a kind this program
// does not know is kept as bytes and written back unchanged.
//
// A record names its case by name; after the whole site is read the
// records are bound to the site's cases again (RebindCases).  A record
// whose case is gone keeps its name and a null case.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "lib/planning/taisakukou.h"

class CArchive;
class CCase;

using TaisakuCaseFinder = std::function<CCase*(const std::string& name)>;

struct TaisakuRecordKind {
  int kind = -1;   // the countermeasure mode the record belongs to
  int layout = 1;  // the record layout this program writes
  // Writes the record; false when the mode has nothing to keep.
  std::function<bool(const CTaisakukou&, CArchive&)> store;
  // Reads a record of the given layout (≤ layout above) into the object;
  // throws qv::ArchiveError for a malformed record.
  std::function<void(CTaisakukou&, CArchive&, int layout)> load;
  // Binds the record's case pointers by the names it keeps.
  std::function<void(CTaisakukou&, const TaisakuCaseFinder&)> rebind;
};

// The record kinds this program reads and writes (those of every study),
// in ascending kind.
const std::vector<TaisakuRecordKind>& TaisakuRecordKinds();
const TaisakuRecordKind* FindTaisakuRecordKind(int kind);

// A record kept as the study's own bytes: the rest of the record read, and
// the bytes written.
std::vector<std::uint8_t> ReadRecordRest(CArchive& ar);
void WriteRecordBytes(CArchive& ar, const std::vector<std::uint8_t>& bytes);

// The kind of a study whose record is one object of its state kept as its
// own bytes (ToBytes/FromBytes): nothing is written while the object has
// no case; a damaged record throws and leaves the live object as it was.
template <class State, class Record>
TaisakuRecordKind StudyRecordKind(int mode, Record State::*member) {
  TaisakuRecordKind k;
  k.kind = mode;
  k.layout = 1;
  k.store = [member](const CTaisakukou& t, CArchive& ar) {
    const Record& r = t.Study<State>().*member;
    if (r.m_strCaseName.empty()) return false;
    WriteRecordBytes(ar, r.ToBytes());
    return true;
  };
  k.load = [member](CTaisakukou& t, CArchive& ar, int) {
    Record r;
    r.FromBytes(ReadRecordRest(ar));
    t.Study<State>().*member = std::move(r);
  };
  k.rebind = [member](CTaisakukou& t, const TaisakuCaseFinder& find) {
    Record& r = t.Study<State>().*member;
    r.m_pCase = r.m_strCaseName.empty() ? nullptr : find(r.m_strCaseName);
  };
  return k;
}
