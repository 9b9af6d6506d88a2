/*
 * Fills a sheet with soil records and turns its rows back into records. Init converts SI values to
 * the site's units, writes them from row 1 and keeps both the originals and the texts the cells
 * then show. Read compares each row with those texts to decide between the original and a fresh
 * conversion, so Init has to run first for originals to survive.
 */
#include "input/geology_list.h"

#include "lib/controls/logic/grid_cells.h"
#include "lib/controls/logic/sheet_core.h"
#include "lib/sitemodel/unit_filter.h"

namespace qv {

namespace {
bool IsEmpty(const CGeologyData& d) {
  return d.m_strName.empty() && !isvalids(d.m_dGammaT) && !isvalids(d.m_dGammaSat) && !isvalids(d.m_dPhi) &&
         !isvalids(d.m_dC);
}
// The same quantity codes as the unit conversion of the records; cohesion takes the default
// branch.
int Decimals(int col) {
  switch (col) {
    case GeologyList::kColGammaT: return CUnitFilter::ValidDigit(16);
    case GeologyList::kColGammaSat: return CUnitFilter::ValidDigit(15);
    case GeologyList::kColPhi: return CUnitFilter::ValidDigit(10);
    default: return CUnitFilter::ValidDigit(3);
  }
}
}  // namespace

GeologyList::GeologyList(SheetCore& core) : m_core(core) {}

// siUnits selects only the captions. Values and decimals follow CUnitFilter's own setting, so the
// two must agree or the headings name the wrong unit.
void GeologyList::Init(const std::vector<CGeologyData>& items, bool siUnits) {
  SheetModel& g = m_core.Model();
  g.SetMaxCols(kColCount);
  g.SetMaxRows(static_cast<int>(items.size()) + kSpareRows);
  g.SetText(kColName, 0, "土質名");
  g.SetText(kColGammaT, 0, siUnits ? "湿潤重量 γt (kN/m3)" : "湿潤重量 γt (tf/m3)");
  g.SetText(kColGammaSat, 0, siUnits ? "飽和重量 γsat (kN/m3)" : "飽和重量 γsat (tf/m3)");
  g.SetText(kColPhi, 0, "内部 摩擦角 φ(°)");
  g.SetText(kColC, 0, siUnits ? "粘着力 C (kN/m2)" : "粘着力 C (tf/m2)");
  for (int c = kColGammaT; c <= kColC; ++c) SetColsDecPlaces(g, c, c, Decimals(c));
  g.ClearRange(-1, -1, -1, -1);
  m_shown = items;
  m_shownTexts.clear();
  for (int r = 1; r <= static_cast<int>(items.size()); ++r) {
    const CGeologyData d = InSiteUnits(items[static_cast<std::size_t>(r - 1)]);
    SetText(g, kColName, r, d.m_strName);
    SetText(g, kColGammaT, r, d.m_dGammaT, Decimals(kColGammaT));
    SetText(g, kColGammaSat, r, d.m_dGammaSat, Decimals(kColGammaSat));
    SetText(g, kColPhi, r, d.m_dPhi, Decimals(kColPhi));
    SetText(g, kColC, r, d.m_dC, Decimals(kColC));
    // Read back from the cells rather than formatted again, so that Read compares like with like.
    m_shownTexts.push_back(RowTexts(r));
  }
  m_core.SetActiveCell(1, 1);
}

std::vector<std::string> GeologyList::RowTexts(int row) const {
  std::vector<std::string> texts;
  for (int c = kColName; c <= kColC; ++c) texts.push_back(GetTextStr(m_core.Model(), c, row));
  return texts;
}

CGeologyData GeologyList::ReadRow(int row) const {
  const SheetModel& g = m_core.Model();
  CGeologyData d;
  d.m_strName = GetTextStr(g, kColName, row);
  d.m_dGammaT = GetText(g, kColGammaT, row);
  d.m_dGammaSat = GetText(g, kColGammaSat, row);
  d.m_dPhi = GetText(g, kColPhi, row);
  d.m_dC = GetText(g, kColC, row);
  return d;
}

std::vector<CGeologyData> GeologyList::Read() const {
  std::vector<CGeologyData> items;
  for (int r = 1; r <= m_core.Model().MaxRows(); ++r) {
    const std::size_t i = static_cast<std::size_t>(r - 1);
    // Rows match by position: with 21 records, row 22 has i = 21 and is always read from its
    // cells. A record moved to another row loses its match and takes the displayed precision.
    if (i < m_shownTexts.size() && RowTexts(r) == m_shownTexts[i]) {
      items.push_back(m_shown[i]);
      continue;
    }
    CGeologyData d = ReadRow(r);
    if (!IsEmpty(d)) items.push_back(FromSiteUnits(d));
  }
  return items;
}

std::optional<CGeologyData> GeologyList::Chosen() const {
  // Row 0 holds the captions, so it is never a choice.
  const int r = m_core.ActiveRow();
  if (r < 1 || r > m_core.Model().MaxRows()) return std::nullopt;
  CGeologyData d = ReadRow(r);
  if (IsEmpty(d)) return std::nullopt;
  return d;
}

}  // namespace qv
