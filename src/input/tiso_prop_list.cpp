/*
 * Keeps the grid and a set of record copies in step while the user edits strata. SetStrata makes
 * the copies and has to come before Init, which sizes the grid from them. After that, sheet events
 * keep the current row, the extent of the selected block and the row locks up to date, while typed
 * text stays in the grid until ReadAll collects it. CheckValues and Commit both begin with that
 * collection, and only Commit writes to the site.
 */
#include "input/tiso_prop_list.h"

#include <algorithm>

#include "input/geology_array.h"
#include "input/stratum_fields.h"
#include "lib/controls/logic/grid_cells.h"
#include "lib/controls/logic/number_text.h"
#include "lib/controls/logic/sheet_core.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/unit_filter.h"

namespace qv {

namespace {

// The lowest byte is red, so 0x000000FF becomes Rgb(255, 0, 0).
Colour ToColour(std::uint32_t c) { return Rgb(c & 0xff, (c >> 8) & 0xff, (c >> 16) & 0xff); }

// These are the columns that ApplyReference overwrites, soil name through cohesion.
bool IsReferenceColumn(int col) { return col >= TisoPropList::kColSoil && col <= TisoPropList::kColC; }

}  // namespace

TisoPropList::TisoPropList(SheetCore& core) : m_core(core) {
  SheetEvents& ev = m_core.Events();
  ev.buttonClicked = [this](int col, int row, int state) { OnButton(col, row, state); };
  ev.click = [this](int col, int row) { OnClick(col, row); };
  ev.leaveCell = [this](int, int, int newCol, int newRow, bool&) { OnLeave(0, 0, newCol, newRow); };
  ev.selChange = [this](int col, int row, int col2, int row2, int, int) {
    OnSelChange(col, row, col2, row2);
  };
  ev.keyDown = [this](int& key, int shift) { OnKey(key, shift); };
  // Columns without a numeric field accept any text. Text that yields no number is checked as
  // kNoValue, which passes as an empty field does.
  ev.validate = [this](int col, int, const std::string& text) {
    const StratumField* f = FindStratumField(col);
    if (!f) return std::string();
    const auto v = ParseNumber(text);
    return CheckStratumValue(*f, v ? *v : kNoValue, m_si);
  };
}

void TisoPropList::SetStrata(const CConditionList& site) {
  m_copies.clear();
  for (int i = 0; i < site.GetStratumPropSize(); ++i) {
    auto copy = std::make_unique<CStratumProp>();
    copy->Copy(site.GetStratumProp(i));
    m_copies.push_back(std::move(copy));
  }
}

// Row 1 is element 0. The header row 0 and rows past the end give null, which WriteRow and
// ApplyLock rely on to do nothing.
const CStratumProp* TisoPropList::Copy(int row) const {
  return row >= 1 && row <= GetCount() ? m_copies[static_cast<std::size_t>(row - 1)].get() : nullptr;
}

void TisoPropList::Init(bool siUnits) {
  SheetModel& g = m_core.Model();
  g.SetMaxCols(kColCount);
  g.SetMaxRows(GetCount());
  // Kept because later limit messages must show the same units as the headers.
  m_si = siUnits;
  g.SetText(kColName, 0, "地層名");
  g.SetText(kColColor, 0, "表示色");
  g.SetText(kColSoil, 0, "土質名");
  g.SetText(kColIncrease, 0, "強度増加係数 考慮");
  for (const StratumField& f : StratumFields()) {
    g.SetText(f.column, 0, FieldHeader(f, siUnits));
    SetColsDecPlaces(g, f.column, f.column, FieldDecimals(f));
  }
  g.SetCellType(kColColor, -1, CellType::StaticText);
  g.SetCellType(kColIncrease, -1, CellType::CheckBox);
  g.SetColHidden(kColResidual, true);
  WriteAll();
  m_row = 1;
  m_extent = 0;
  m_core.SetActiveCell(1, 1);
  SetReference(false);
}

void TisoPropList::WriteRow(int row) {
  const CStratumProp* p = Copy(row);
  if (!p) return;
  SheetModel& g = m_core.Model();
  SetText(g, kColName, row, p->m_strName);
  g.SetText(kColColor, row, "");
  SetBackColor(g, kColColor, row, ToColour(p->m_color));
  SetText(g, kColSoil, row, p->m_strSoilName);
  for (const StratumField& f : StratumFields())
    SetText(g, f.column, row, p->GetValue(f.valueIndex), FieldDecimals(f));
  g.SetText(kColIncrease, row, p->m_bStrengthIncrease ? "1" : "0");
  // Has to follow the record's own flag, since the lock state of k and H depends on it.
  ApplyLock(row);
}

// Colour is not read back, because OnClick stores a picked colour straight in the copy.
void TisoPropList::ReadRow(int row) {
  if (row < 1 || row > GetCount()) return;
  CStratumProp& p = *m_copies[static_cast<std::size_t>(row - 1)];
  const SheetModel& g = m_core.Model();
  p.m_strName = GetTextStr(g, kColName, row);
  p.m_strSoilName = GetTextStr(g, kColSoil, row);
  for (const StratumField& f : StratumFields()) p.SetValue(f.valueIndex, GetText(g, f.column, row));
  // The residual ratio is held twice in the record; the grid edits both.
  p.SetValue(CStratumProp::kResidual2, p.GetValue(CStratumProp::kResidual));
  p.m_bStrengthIncrease = g.Text(kColIncrease, row) == "1" ? 1 : 0;
}

void TisoPropList::ReadAll() {
  for (int r = 1; r <= GetCount(); ++r) ReadRow(r);
}

void TisoPropList::WriteAll() {
  for (int r = 1; r <= GetCount(); ++r) WriteRow(r);
}

// k and H can be edited only while the strength increase is switched on. Locking changes access
// and background but leaves the values in place.
void TisoPropList::ApplyLock(int row) {
  const CStratumProp* p = Copy(row);
  if (!p) return;
  SheetModel& g = m_core.Model();
  const bool on = p->m_bStrengthIncrease != 0;
  for (int col : {kColK, kColH}) {
    g.SetLock(col, row, !on);
    g.SetBackColor(col, row, on ? kWhite : kLockedBack);
  }
}

void TisoPropList::OnButton(int col, int row, int state) {
  if (col != kColIncrease || row < 1 || row > GetCount()) return;
  // The copy is updated first because ApplyLock decides from the copy, not from the check box.
  m_copies[static_cast<std::size_t>(row - 1)]->m_bStrengthIncrease = state ? 1 : 0;
  ApplyLock(row);
}

void TisoPropList::OnClick(int col, int row) {
  m_extent = 0;
  if (col != kColColor || row < 1 || row > GetCount() || !pickColour) return;
  CStratumProp& p = *m_copies[static_cast<std::size_t>(row - 1)];
  std::uint32_t colour = p.m_color;
  if (!pickColour(colour)) return;
  p.m_color = colour;
  SetBackColor(m_core.Model(), kColColor, row, ToColour(colour));
}

void TisoPropList::OnLeave(int, int, int newCol, int newRow) {
  // Without a new data row the current row and extent stay, so a reference value can still be
  // applied to them.
  if (newRow < 1) return;
  m_row = newRow;
  m_extent = 0;
  SetReference(IsReferenceColumn(newCol));
}

void TisoPropList::OnSelChange(int, int row, int, int row2) {
  // The block runs from the current row down (extent >= 0) or up (< 0).
  m_extent = row == m_row ? row2 - row : row - row2;
}

void TisoPropList::OnKey(int& key, int) {
  if (key != key::kDelete) return;
  const CellBlock b = m_core.Selection();
  SheetModel& g = m_core.Model();
  for (int r = b.row; r <= b.row2; ++r) {
    for (int c = b.col; c <= b.col2; ++c) {
      // Locked cells keep their text. Check boxes are skipped because ReadRow takes anything but
      // "1" as off, so blanking one would switch it off.
      if (g.IsEditable(c, r) && g.TypeAt(c, r) != CellType::CheckBox) g.SetText(c, r, "");
    }
  }
  key = 0;
}

void TisoPropList::SetReference(bool on) {
  m_bReference = on;
  if (enableReference) enableReference(on);
}

void TisoPropList::ApplyReference(const CGeologyData& ref) {
  // Collects pending edits from every row, since the WriteAll at the end repaints the whole grid
  // from the copies and would otherwise discard them.
  ReadAll();
  // A negative extent puts the current row at the bottom: row 5 with extent -2 covers rows 3 to 5.
  // Both ends are clamped to existing rows.
  const int first = std::max(1, m_extent >= 0 ? m_row : m_row + m_extent);
  const int last = std::min(GetCount(), m_extent >= 0 ? m_row + m_extent : m_row);
  for (int r = first; r <= last; ++r) {
    ReadRow(r);
    CStratumProp& p = *m_copies[static_cast<std::size_t>(r - 1)];
    p.m_strSoilName = ref.m_strName;
    p.SetValue(CStratumProp::kGammaT, ref.m_dGammaT);
    p.SetValue(CStratumProp::kGammaSat, ref.m_dGammaSat);
    p.SetValue(CStratumProp::kPhi, ref.m_dPhi);
    p.SetValue(CStratumProp::kC, ref.m_dC);
  }
  WriteAll();
}

std::string TisoPropList::CheckValues() {
  ReadAll();
  for (int r = 1; r <= GetCount(); ++r) {
    const CStratumProp& p = *m_copies[static_cast<std::size_t>(r - 1)];
    for (const StratumField& f : StratumFields()) {
      // A value in a hidden column is not refused, as the user could not reach the cell to correct
      // it.
      if (f.column == kColResidual && m_core.Model().ColHidden(kColResidual)) continue;
      std::string why = CheckStratumValue(f, p.GetValue(f.valueIndex), m_si);
      if (why.empty()) continue;
      // Moves the cursor to the refused cell and shrinks the block to that row, so the tracked
      // position matches what the user sees.
      m_core.SetActiveCell(f.column, r);
      m_row = r;
      m_extent = 0;
      return "地層「" + p.m_strName + "」（" + std::to_string(r) + " 行目）: " + why;
    }
  }
  return {};
}

// Records are matched by index, so the site must keep the order it had in SetStrata. If the counts
// differ, only the rows both sides have are written.
void TisoPropList::Commit(CConditionList& site) {
  ReadAll();
  for (int i = 0; i < GetCount() && i < site.GetStratumPropSize(); ++i)
    site.GetStratumProp(i)->Copy(m_copies[static_cast<std::size_t>(i)].get());
}

}  // namespace qv
