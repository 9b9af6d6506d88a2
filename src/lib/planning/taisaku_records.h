#pragma once
// The record kinds of the countermeasure section of the data file: how the
// study of a mode keeps its inputs and results.  Each study adds its kind to
// TaisakuRecordKinds() (taisaku_records.cpp); a record of a kind this
// program does not know is kept as bytes and written back unchanged.
//
// A record names its case by name; after the whole site is read the
// records are bound to the site's cases again (RebindCases).  A record
// whose case is gone keeps its name and a null case.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CArchive;
class CCase;
class CTaisakukou;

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

// The record kinds this program reads and writes, in ascending kind.
const std::vector<TaisakuRecordKind>& TaisakuRecordKinds();
const TaisakuRecordKind* FindTaisakuRecordKind(int kind);

// A record kept as the study's own bytes: the rest of the record read, and
// the bytes written.
std::vector<std::uint8_t> ReadRecordRest(CArchive& ar);
void WriteRecordBytes(CArchive& ar, const std::vector<std::uint8_t>& bytes);

// The kinds of the studies (one function each, beside the study's code).
TaisakuRecordKind GroundWaterRecordKind();
TaisakuRecordKind PerDateGroundWaterRecordKind();
TaisakuRecordKind SoilRemovalRecordKind();
TaisakuRecordKind CounterweightFillRecordKind();
TaisakuRecordKind UpliftRecordKind();
TaisakuRecordKind PileRangeRecordKind();
TaisakuRecordKind PileCheckRecordKind();
TaisakuRecordKind AnchorRecordKind();
TaisakuRecordKind CutProjectRecordKind();
TaisakuRecordKind FillProjectRecordKind();
TaisakuRecordKind CutAnchorRecordKind();
TaisakuRecordKind NewmarkArcsRecordKind();
TaisakuRecordKind NewmarkSlipRecordKind();
TaisakuRecordKind RoadCutFillRecordKind();
TaisakuRecordKind TansuiRecordKind();
TaisakuRecordKind SeepageRecordKind();
