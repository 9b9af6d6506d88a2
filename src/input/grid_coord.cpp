// The coordinate grid: cells, rows and the clipboard to and from the
// site's editable shape.

#include "input/grid_coord.h"

#include <algorithm>
#include <cstdlib>

#include "lib/controls/logic/grid_cells.h"
#include "lib/controls/logic/sheet_core.h"
#include "lib/shell/prompts.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"

namespace qv {

namespace {

constexpr Colour kBlue = Rgb(0, 0, 255);
constexpr Colour kNavy = Rgb(0, 0, 128);
constexpr Colour kRed = Rgb(255, 0, 0);
constexpr Colour kGrey = Rgb(128, 128, 128);
constexpr Colour kGreen = Rgb(0, 128, 0);
constexpr Colour kYellow = Rgb(255, 255, 0);

// A grid cell as a coordinate; the no-value sentinel for an empty cell.
double CellValue(const SheetModel& m, int col, int row) {
  if (!m.IsCell(col, row)) return kNoValue;
  return GetText(m, col, row, kNoValue);
}

CDPoint CellPoint(const SheetModel& m, int row) {
  return CDPoint(CellValue(m, 1, row), CellValue(m, 2, row));
}

}  // namespace

const char* StyleCellText(int style) { return style == 0 ? "直線" : "円弧"; }
Colour StyleCellColour(int style) { return style == 0 ? kBlue : kRed; }

const char* StrengthCellText(int type) {
  switch (type) {
    case 1: return "逆算C=0";
    case 2: return "地層値";
    case 3: return "地層値C=0";
    case 4: return "指定１";
    case 5: return "指定２";
    default: return "逆算";
  }
}

Colour StrengthCellColour(int type) {
  switch (type) {
    case 2:
    case 3: return kGreen;
    case 4:
    case 5: return kYellow;
    default: return kNavy;
  }
}

CoordGrid::CoordGrid(SheetCore& core, const InputHost& host, int kind, int columns, std::string nameLabel)
    : core_(core), host_(host), kind_(kind), columns_(columns), nameLabel_(std::move(nameLabel)) {
  SheetModel& m = core_.Model();
  m.SetMaxCols(columns_);
  m.SetMaxRows(kCoordMinRows);
  SetColsDecPlaces(m, 1, 2, kCoordDecimals);
  m.SetText(1, 0, "X座標 (m)");
  m.SetText(2, 0, "Y座標 (m)");
  if (columns_ > 2) {
    m.SetText(3, 0, "形状");
    m.SetText(4, 0, "強度");
    m.SetCellType(3, -1, CellType::Button);
    m.SetCellType(4, -1, CellType::Button);
    for (int r = 1; r <= m.MaxRows(); ++r) ResetButtonCells(r);
  }
  BindEvents();
}

void CoordGrid::BindEvents() {
  SheetEvents& e = core_.Events();
  e.change = [this](int col, int row) { OnCellChanged(col, row); };
  e.leaveCell = [this](int col, int row, int nc, int nr, bool& cancel) {
    OnLeaveCell(col, row, nc, nr, cancel);
  };
  e.blockSelected = [this](int c, int r, int c2, int r2) { OnBlockSelected(c, r, c2, r2); };
  e.mouseDown = [this](int, int, int, int) { OnMouseDown(); };
  e.keyDown = [this](int& key, int shift) { OnKeyDown(key, shift); };
  e.buttonClicked = [this](int col, int row, int) {
    if (buttonClicked) buttonClicked(col, row);
  };
}

CShape* CoordGrid::Shape() const {
  // The editable shape of the page's own kind: while another kind (a
  // boring, say) is the current editable shape, a cell typed here must
  // still land in the shape this grid shows.
  CConditionList* site = Site();
  return site ? site->GetEditableShape(kind_) : nullptr;
}

CShape* CoordGrid::RowsShape() const {
  CShape* editable = Shape();
  if (!shown_ || shown_ == editable) return editable;
  // Another shape was made editable while a cell of these rows was still
  // being edited: the typed value is for the shape the rows show.
  CConditionList* site = Site();
  const int n = site ? site->GetShapeSize(kind_) : 0;
  for (int i = 0; i < n; ++i)
    if (site->GetShape(kind_, i) == shown_) return site->GetShape(kind_, i);
  return nullptr;  // that shape is gone
}

void CoordGrid::EnsureRows(int rows) {
  SheetModel& m = core_.Model();
  if (m.MaxRows() >= rows) return;
  const int old = m.MaxRows();
  m.SetMaxRows(std::max(rows, old + kCoordMinRows / 4));
  for (int r = old + 1; r <= m.MaxRows(); ++r) ResetButtonCells(r);
}

void CoordGrid::ResetButtonCells(int row) {
  if (columns_ <= 2) return;
  SheetModel& m = core_.Model();
  m.SetText(3, row, kStyleButtonText);
  m.SetForeColor(3, row, kBlue);
  m.SetLock(3, row, false);
  m.SetText(4, row, kStrengthButtonText);
  m.SetForeColor(4, row, kNavy);
  m.SetLock(4, row, false);
}

void CoordGrid::WritePointRow(int row, const CDPoint& p) {
  SheetModel& m = core_.Model();
  SetText(m, 1, row, p.x, kCoordDecimals);
  SetText(m, 2, row, p.y, kCoordDecimals);
}

namespace {

// Whether point i lies inside a three-point arc that can be built, read as
// the calculation reads the sections; a half-typed point ends the run of
// points the reading sees, as it ends the calculated surface.
bool CoveredByThreePointArc(const CSpSlideFace& face, int i) {
  const int n = face.GetSize();
  if (i <= 0 || i >= n || !face.GetAt(i)->IsValidPoint()) return false;
  int first = i;
  while (first > 0 && face.GetAt(first - 1)->IsValidPoint()) --first;
  std::vector<Pt> pts;
  std::vector<int> styles;
  for (int k = first; k < n && face.GetAt(k)->IsValidPoint(); ++k) {
    pts.push_back(face.GetAt(k)->ToPt());
    styles.push_back(face.GetStyle(k));
  }
  const std::vector<SlipSection> secs = SlipSections(pts, styles);
  const auto at = static_cast<std::size_t>(i - first);
  const SlipSection* over = SectionOver(secs, at);
  return over && over->point + 1 == at;
}

}  // namespace

void CoordGrid::ShowSlideRow(int row) {
  const auto* face = dynamic_cast<const CSpSlideFace*>(Shape());
  if (!face || columns_ <= 2) return;
  SheetModel& m = core_.Model();
  const int i = row - 1;
  if (i >= 0 && CoveredByThreePointArc(*face, i)) {
    // The middle point of a three-point arc: its section belongs to the arc.
    m.SetText(3, row, "円弧");
    m.SetForeColor(3, row, kGrey);
    m.SetLock(3, row, true);
  } else {
    const int style = face->GetStyle(i);
    m.SetText(3, row, StyleCellText(style));
    m.SetForeColor(3, row, StyleCellColour(style));
    m.SetLock(3, row, false);
  }
  const int type = face->GetStrengthType(i);
  m.SetText(4, row, StrengthCellText(type));
  m.SetForeColor(4, row, StrengthCellColour(type));
  m.SetLock(4, row, false);
}

// ---- page operations ------------------------------------------------------------

void CoordGrid::ReloadGrid(int /*index*/) {
  // A cell still being edited ends now, while the rows still show the shape
  // it was typed for; the editor would otherwise close later and put the
  // value into whatever shape the rows show by then.
  CommitEdit();
  SheetModel& m = core_.Model();
  m.ClearRange(1, 1, columns_, m.MaxRows());
  for (int r = 1; r <= m.MaxRows(); ++r) ResetButtonCells(r);
  const CShape* shape = Shape();
  shown_ = shape;
  if (!shape) return;
  const int n = shape->GetSize();
  EnsureRows(n + 2);
  const bool slide = shape->WhatKind() == kKindSlideFace;
  for (int i = 0; i < n; ++i) {
    const CDPoint& p = *shape->GetAt(i);
    // A slip surface shows only whole points: a half-typed one is no section.
    if (slide && !p.IsValidPoint()) continue;
    WritePointRow(i + 1, p);
  }
  core_.SetActiveCell(1, std::clamp(currentRow_, 1, m.MaxRows()));
  if (slide)
    for (int i = 0; i < n; ++i) ShowSlideRow(i + 1);
}

void CoordGrid::SetShapeName(const std::string& name, int kind, int index) {
  name_ = name;
  nameChanged_ = false;
  if (showName) showName(name_);
  kind_ = kind;
  if (index != -1) index_ = index;
}

void CoordGrid::EnableInput(bool enable) {
  enabled_ = enable;
  if (onEnable) onEnable(enable);
}

void CoordGrid::Relayout() {
  name_.clear();
  nameChanged_ = false;
  if (showName) showName(name_);
  SheetModel& m = core_.Model();
  m.ClearRange(1, 1, columns_, m.MaxRows());
  for (int r = 1; r <= m.MaxRows(); ++r) ResetButtonCells(r);
}

int CoordGrid::AddPoint(const CDPoint& p) {
  CConditionList* site = Site();
  CShape* shape = Shape();
  if (!site || !shape) return 0;
  const int ep = site->GetEditablePointId();
  int index;
  if (ep >= 0 && ep < shape->GetSize()) {
    shape->SetAt(ep, p);
    index = ep;
  } else {
    index = shape->Add(p);
  }
  const int n = index + 1;  // the grid row of the point
  EnsureRows(n + 2);
  WritePointRow(n, p);
  if (kind_ == kKindSlideFace) ShowSlideRow(n);
  core_.SetActiveCell(1, n + 1);
  site->SetEditablePointId(n);
  currentRow_ = n + 1;
  host_.SetModified();
  return n;
}

void CoordGrid::OnCellChanged(int col, int row) {
  if (col != 1 && col != 2) return;
  const std::string text = core_.Model().Text(col, row);
  if (text.empty()) return;
  CConditionList* site = Site();
  CShape* shape = RowsShape();
  if (!site || !shape) return;
  if (shape == Shape()) site->SetEditablePointId(row - 1);
  const int n = shape->GetSize();
  CDPoint* p = nullptr;
  bool existed = true;
  if (row - 1 == n) {
    shape->Add(CDPoint());
    existed = false;
  } else if (row > n || row < 1) {
    return;  // past the append row: not a point
  }
  p = shape->GetAt(row - 1);
  const double v = std::atof(text.c_str());
  if (col == 1) p->x = v;
  else p->y = v;
  if (existed) host_.RedrawIfAuto();
  host_.SetModified();
}

int CoordGrid::InsertPointAt(int /*col*/, int row) {
  CShape* shape = Shape();
  if (!shape || row < 1 || row - 1 > shape->GetSize()) return 0;
  EnsureRows(shape->GetSize() + 2);
  core_.InsertRows(row, 1);
  ResetButtonCells(row);
  if (auto* face = dynamic_cast<CSpSlideFace*>(shape)) {
    face->InsertPoint(row - 1, CDPoint(), 0, 0, 0);
    ReloadGrid(index_);
  } else {
    shape->InsertAt(row - 1, CDPoint());
  }
  host_.RedrawIfAuto();
  host_.SetModified();
  return 0;
}

int CoordGrid::DeletePointAt(int /*col*/, int row) {
  CShape* shape = Shape();
  if (!shape || row < 1) return 0;
  core_.DeleteRows(row, 1);
  const bool removed = shape->RemoveAt(row - 1);
  // The next row's style cell depends on the point before it.
  if (removed && shape->WhatKind() == kKindSlideFace) ReloadGrid(index_);
  host_.RedrawIfAuto();
  if (removed) host_.SetModified();
  return 0;
}

int CoordGrid::InsertSelectedPoints() {
  const CellBlock b = core_.Selection();
  if (b.row2 > b.row) {
    for (int r = b.row; r <= b.row2; ++r) InsertPointAt(b.col, r);
    if (CConditionList* site = Site()) site->SetEditablePointId2(-1);
    core_.SetActiveCell(b.col, b.row);
  } else {
    InsertPointAt(b.col, b.row);
  }
  host_.RedrawIfAuto();
  return 0;
}

int CoordGrid::DeleteSelectedPoints() {
  const CellBlock b = core_.Selection();
  if (b.row2 > b.row) {
    for (int k = b.row; k <= b.row2; ++k) DeletePointAt(b.col, b.row);
    if (CConditionList* site = Site()) site->SetEditablePointId2(-1);
    core_.SetActiveCell(b.col, b.row);
  } else {
    DeletePointAt(b.col, b.row);
  }
  host_.RedrawIfAuto();
  return 0;
}

std::string CoordGrid::CopyPoints() { return core_.CopyText(); }

std::string CoordGrid::CutPoints() {
  if (!Shape()) return CopyPoints();
  std::string text = core_.UserCut();
  DeleteSelectedPoints();
  return text;
}

void CoordGrid::PastePoints(const std::string& text) {
  if (!Shape()) return;
  host_.SetAutoRedraw(0);
  core_.UserPaste(text);
  // Cells that reached no point (below the append row) must not stay on
  // screen as if they were data: show the shape as it now is.
  ReloadGrid(index_);
  host_.SetAutoRedraw(1);
}

void CoordGrid::CorrectSelectedPoints() {
  CConditionList* site = Site();
  CShape* shape = Shape();
  if (!site || !shape) return;
  const CellBlock b = core_.Selection();
  const bool several = b.col2 > b.col;
  const bool xOn = several || b.col == 1;
  const bool yOn = several || b.col == 2;
  core_.SetActiveCell(1, b.row2);
  double dx = 0.0, dy = 0.0;
  if (host_.correctDialog && host_.correctDialog(xOn, yOn, dx, dy)) {
    if (!xOn) dx = 0.0;
    if (!yOn) dy = 0.0;
    bool changed = false;
    SheetModel& m = core_.Model();
    for (int i = b.row - 1; i <= b.row2 - 1; ++i) {
      CDPoint* p = shape->GetAt(i);
      if (!p) continue;
      // An empty coordinate stays empty: shifting it would invent a value.
      if (dx != 0.0 && isvalids(p->x)) {
        p->x += dx;
        SetText(m, 1, i + 1, p->x, 4);
        changed = true;
      }
      if (dy != 0.0 && isvalids(p->y)) {
        p->y += dy;
        SetText(m, 2, i + 1, p->y, 4);
        changed = true;
      }
    }
    if (changed) host_.SetModified();
  }
  site->SetEditablePointId2(-1);
  CShape::bMovCap = false;
  host_.InvalidateActiveView();
}

void CoordGrid::InterpolateCell() {
  CConditionList* site = Site();
  CShape* shape = Shape();
  if (!site || !shape) return;
  const CellBlock b = core_.Selection();
  const int col = b.col, r = b.row, n = shape->GetSize();
  if (col != 1 && col != 2) return;
  const SheetModel& m = core_.Model();
  CDPoint a, bb;
  if (r == 1) {
    a = CellPoint(m, 3);
    bb = CellPoint(m, 2);
  } else if (r == n) {
    a = CellPoint(m, r - 2);
    bb = CellPoint(m, r - 1);
  } else {
    a = CellPoint(m, r - 1);
    bb = CellPoint(m, r + 1);
  }
  const CDPoint c = CellPoint(m, r);
  if (!a.IsValidPoint() || !bb.IsValidPoint()) return;
  double v;
  if (col == 1) {
    // X from the line A-B at the row's Y; without a Y there is nothing to
    // interpolate from.
    if (!isvalids(c.y) || bb.y == a.y) return;
    v = (bb.x - a.x) * (c.y - a.y) / (bb.y - a.y) + a.x;
  } else {
    if (!isvalids(c.x) || bb.x == a.x) return;
    v = (bb.y - a.y) * (c.x - a.x) / (bb.x - a.x) + a.y;
  }
  SetText(core_.Model(), col, r, v, 4);
  if (CDPoint* p = shape->GetAt(r - 1)) (col == 1 ? p->x : p->y) = v;
  // Applied as a typed cell, so that the point keeps the value as shown.
  OnCellChanged(col, r);
  CShape::bMovCap = false;
  host_.InvalidateActiveView();
  currentRow_ = r + 1;
}

// ---- name ----------------------------------------------------------------------------

void CoordGrid::NameEdited(const std::string& text) {
  if (text == name_ && !nameChanged_) return;
  name_ = text;
  nameChanged_ = true;
}

void CoordGrid::CommitName() {
  CConditionList* site = Site();
  CShape* shape = Shape();
  if (!site || !shape || !nameChanged_) return;
  if (name_.empty()) {
    PromptInfo(nameLabel_ + "を入力してください");
    return;
  }
  shape->SetName(name_);
  site->CorrectShapeName(shape);
  name_ = shape->GetName();
  if (showName) showName(name_);
  host_.ShapeRenamed(kind_, index_);
  nameChanged_ = false;
  host_.SetModified();
}

// ---- grid events -----------------------------------------------------------------------

void CoordGrid::AfterCursorMove(int pointIndex) {
  if (CConditionList* site = Site()) site->SetEditablePointId(pointIndex);
  CShape::bMovCap = false;
  host_.InvalidateActiveView();
  host_.UpdateSlopeBar();
}

void CoordGrid::OnLeaveCell(int /*col*/, int row, int /*newCol*/, int newRow, bool& cancel) {
  CConditionList* site = Site();
  const CShape* shape = Shape();
  if (!site || !shape) {
    cancel = true;
    ReloadGrid(index_);
    return;
  }
  site->SetEditablePointId2(-1);
  if (newRow > shape->GetSize() + 1) {
    cancel = true;
    return;
  }
  if (newRow != row && newRow >= 1) {
    AfterCursorMove(newRow - 1);
    currentRow_ = newRow;
  }
}

void CoordGrid::OnBlockSelected(int col, int row, int col2, int row2) {
  CConditionList* site = Site();
  const CShape* shape = Shape();
  if (!site || !shape) {
    ReloadGrid(index_);
    return;
  }
  site->SetEditablePointId2(-1);
  const int n = shape->GetSize();
  if (row2 > n) {
    const bool twoRows = row2 - row + 1 == 2;
    row2 = n;
    if (row2 < row) {  // nothing of the block holds a point
      core_.SetActiveCell(col, std::min(row, n + 1));
      return;
    }
    if (twoRows) core_.SetActiveCell(col, n);
    core_.SetSelection(col, row, col2, row2);
  }
  if (row2 >= 1) {
    site->SetEditablePointId(row - 1);
    site->SetEditablePointId2(row2 - 1);
    CShape::bMovCap = false;
    host_.InvalidateActiveView();
    host_.UpdateSlopeBar();
  }
}

void CoordGrid::OnMouseDown() {
  if (closeIme) closeIme();
  CConditionList* site = Site();
  if (site && site->GetEditablePointId2() != -1) {
    site->SetEditablePointId2(-1);
    host_.InvalidateActiveView();
    host_.UpdateSlopeBar();
  }
}

void CoordGrid::OnKeyDown(int& key, int shift) {
  const int col = core_.ActiveCol(), row = core_.ActiveRow();
  switch (key) {
    case key::kReturn:
      if (col == 1) {
        core_.UserMoveTo(2, row);
        key = 0;
      } else if (col == 2) {
        // The move goes through LeaveCell, which keeps the cursor within
        // the append row and makes the row's point the editable one.
        core_.UserMoveTo(1, row + 1);
        key = 0;
      }
      break;
    case key::kUp:
      if (row == 1) {
        CConditionList* site = Site();
        if (site && site->GetEditablePointId2() != -1) {
          site->SetEditablePointId2(-1);
          site->SetEditablePointId(0);
          host_.InvalidateActiveView();
        }
      }
      break;
    case key::kMultiply:
      InterpolateCell();
      key = 0;
      break;
    case key::kEscape:
      CorrectSelectedPoints();
      key = 0;
      break;
    case key::kInsert:
      if (shift == 0) {
        InsertSelectedPoints();
        key = 0;
      }
      break;
    case key::kDelete:
      if (shift == 0) {
        DeleteSelectedPoints();
        key = 0;
      }
      break;
    default: break;
  }
}

}  // namespace qv
