#pragma once
// The numeric fields of a stratum property record ("地層の設定"): how the
// property list heads and formats each column, and which values a
// calculation can use.  The list's window reads its headers and decimals
// from here, and the list refuses typed, pasted and confirmed values with
// the same limits, naming the field.

#include <string>
#include <vector>

namespace qv {

struct StratumField {
  int column;            // column of the property list
  int valueIndex;        // CStratumProp value index
  const char* caption;   // the field's name, in the header and in messages
  const char* unitSI;    // unit caption in SI units ("" when the field has none)
  const char* unitOld;   // unit caption in gravitational units
  const char* unitJoin;  // what stands between caption and "(unit)" in the header
  int quantity;          // CUnitFilter quantity giving the decimals; 0: `decimals`
  int decimals;
  double min, max;  // the values a calculation can use
  bool minOpen;     // min itself is refused (a unit weight of 0)
};

// Every numeric field, in column order.
const std::vector<StratumField>& StratumFields();
// The field shown in `column`, or null for the text, colour and check columns.
const StratumField* FindStratumField(int column);

// Decimals, unit caption and header text in the unit system given.
int FieldDecimals(const StratumField& f);
std::string FieldUnit(const StratumField& f, bool siUnits);
std::string FieldHeader(const StratumField& f, bool siUnits);

// "" when v is the no-value sentinel (a field left empty) or lies within
// the field's limits; otherwise the message that names the field and says
// what may be entered, e.g. "飽和重量 γsat には 0 より大きく 99.9 以下の値
// (kN/m3) を入力してください。".
std::string CheckStratumValue(const StratumField& f, double v, bool siUnits);

}  // namespace qv
