#pragma once
// The rows that the stability report's input sections and the input-data
// report print alike: a load, a boring with its depth entries, a stratum
// and the unit weight of water under the strata, and the texts of the
// strength types of a slip-surface section.  Each fills the report's slots;
// the tables around them (heads, page breaks) are the reports' own.

#include <functional>
#include <string>
#include <vector>

class CPrnKLV;
class CSpBoring;
class CSpOverLoad;

namespace qv::report {

// "逆算", "逆算C=0", "地層値", "地層値C=0", "指定1", "指定2" for codes 0 to 5;
// "" for any other code.
std::string StrengthTypeText(int code);

// Slots 0 name, 1 X start, 2 X end, 3 q of a load ("InpKajyu.hfm" block 1).
// The input-data report prints q with three decimals, the stability report
// with the digits of an X coordinate.
void SetLoadRow(CPrnKLV& report, const CSpOverLoad& load, bool qThreeDecimals);

// Slots 0 name, 1 X, 2 collar elevation, 3 drilled depth of a boring, and
// slots 4 and 5 emptied ("InpBoring.hfm" block 1).
void SetBoringColumns(CPrnKLV& report, const CSpBoring& boring);

// The depth entries of a boring in their order: water level, slip surface,
// stratum boundaries 1 to 10; empty entries are left out.
struct BoringDepth {
  std::string depth;  // slot 4
  std::string label;  // slot 5
};
std::vector<BoringDepth> BoringDepths(const CSpBoring& boring);

// Sets the boring's columns and lays one row per depth entry: block "1"
// for the first, "2" for the further ones; beforeRow runs before each row
// (a page break), afterRow after it (the row count).  Returns the number of
// rows laid (0 for a boring without entries, which lays nothing here).
int LayBoringDepthRows(CPrnKLV& report, const CSpBoring& boring, const std::function<void()>& beforeRow,
                       const std::function<void()>& afterRow);

// A row of a table that counts its own rows: when count is above limit,
// the end block, a new portrait page and the head block again (count 0);
// then the row block, and count goes up by 1.
struct CountedTable {
  const char* file;
  std::string head, row, end;
  int limit;
  int count = 0;
  void LayRow(CPrnKLV& report);
};

// Slots 0-7 of a row of the strata table ("InpTisou.hfm" block 1): number,
// stratum and soil name, γt, γsat, c, φ and tan φ.
struct StratumValues {
  std::string name, soil;
  double gammaT, gammaSat, c, phi;
};
void SetStratumRow(CPrnKLV& report, int number, const StratumValues& v);

// The unit weight of water under the strata table (slot 9, block "7").
void LayWaterUnitWeight(CPrnKLV& report);

}  // namespace qv::report
