#pragma once
// The stratum property list ("地層の設定") without its window: one grid row
// per stratum property record of the site, edited on copies so that Cancel
// leaves the site as it was.  The grid is the window's qv::SheetCore; the
// logic listens to its events, so tests drive it as the user does.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "lib/base/dc_types.h"
#include "lib/sitemodel/stratum.h"

class CConditionList;
struct CGeologyData;

namespace qv {

class SheetCore;

class TisoPropList {
 public:
  enum Column : int {
    kColName = 1,
    kColColor,
    kColSoil,
    kColGammaT,
    kColGammaSat,
    kColPhi,
    kColC,
    kColIncrease,
    kColK,
    kColH,
    kColResidual,
    kColCount = kColResidual,
  };
  static constexpr Colour kLockedBack = Rgb(208, 208, 208);

  explicit TisoPropList(SheetCore& core);
  TisoPropList(const TisoPropList&) = delete;
  TisoPropList& operator=(const TisoPropList&) = delete;

  // The colour dialog: true with the picked colour (0x00BBGGRR) in `colour`.
  std::function<bool(std::uint32_t& colour)> pickColour;
  // Called when "参考値" becomes enabled or disabled.
  std::function<void(bool)> enableReference;

  // Copies of every record of the site, in order.
  void SetStrata(const CConditionList& site);
  // Columns, headers (kN or tf captions), rows; the cursor on row 1.
  void Init(bool siUnits);

  int GetCount() const { return static_cast<int>(m_copies.size()); }
  // The working copy of row `row` (1-based), or null.
  const CStratumProp* Copy(int row) const;
  int CurrentRow() const { return m_row; }
  int Extent() const { return m_extent; }
  bool ReferenceEnabled() const { return m_bReference; }

  void WriteRow(int row);
  void ReadRow(int row);
  void ReadAll();
  void WriteAll();

  // "参考値" chosen: the block of rows from the current row over the extent
  // takes the record's soil name, γt, γsat, φ and c.
  void ApplyReference(const CGeologyData& ref);
  // Before OK: the grid into the copies, then every value checked against
  // its field's limits.  "" when all can be used; otherwise the message
  // naming the stratum and the field of the first refused value, whose cell
  // becomes the active one.
  std::string CheckValues();
  // OK: the grid into the copies, the copies into the site's records.
  void Commit(CConditionList& site);

 private:
  void OnButton(int col, int row, int state);
  void OnClick(int col, int row);
  void OnLeave(int col, int row, int newCol, int newRow);
  void OnSelChange(int col, int row, int col2, int row2);
  void OnKey(int& key, int shift);
  void ApplyLock(int row);
  void SetReference(bool on);

  SheetCore& m_core;
  std::vector<std::unique_ptr<CStratumProp>> m_copies;
  int m_row = 1;
  int m_extent = 0;
  bool m_bReference = false;
  bool m_si = true;
};

}  // namespace qv
