/*
 * Edits one polygon's vertices through a two-column grid without touching the site until the
 * changes are applied. Loading copies the polygon into m_work and fills the grid; the grid's
 * change event then writes valid coordinates into that copy, and moving between rows moves the
 * highlighted point. Applying compares copy and polygon vertex by vertex and passes the
 * differences to the site in one batch. Grid row r is vertex r - 1 throughout.
 */
#include "input/edit_polygon.h"

#include "lib/controls/logic/grid_cells.h"
#include "lib/controls/logic/sheet_core.h"
#include "lib/shell/dialog_ids.h"
#include "lib/shell/prompts.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"

namespace qv {

EditPolygon::EditPolygon(SheetCore& core, CConditionList& site, const CCase* kase)
    : m_core(core), m_site(site) {
  CShape* t = kase ? kase->GetActiveShape(kKindTopograph, &site) : nullptr;
  if (!t) t = site.GetEditableShape(kKindTopograph);
  // If the shape found is not a CSpTopograph this is null, Polys() returns null, and the methods
  // treat the terrain as having nothing to edit.
  m_terrain = dynamic_cast<CSpTopograph*>(t);
  SheetModel& g = m_core.Model();
  g.SetMaxCols(2);
  g.SetText(1, 0, "X");
  g.SetText(2, 0, "Y");
  SetColsDecPlaces(g, 1, 2, kDecimals);
  m_core.Events().change = [this](int col, int row) { OnChange(col, row); };
  m_core.Events().leaveCell = [this](int, int, int, int newRow, bool&) { OnLeave(newRow); };
}

// A default CDPoint is also what Highlight sets when there is no vertex to show.
EditPolygon::~EditPolygon() { m_site.SetSpecialPoint(CDPoint()); }

CShapeArray* EditPolygon::Polys() const { return m_terrain ? m_terrain->GetPolyArray() : nullptr; }

bool EditPolygon::HasPolygons() const { return Polys() && Polys()->GetSize() > 0; }

std::vector<std::string> EditPolygon::PolygonNames() const {
  std::vector<std::string> names;
  if (!Polys()) return names;
  for (int i = 0; i < Polys()->GetSize(); ++i) {
    auto* s = dynamic_cast<CSpStratum*>(Polys()->GetAt(i));
    // A polygon that is not a stratum gets an empty name instead of being skipped, so list
    // positions remain valid indexes for SelectPolygon.
    names.push_back(s ? s->GetPropString(0) : std::string());
  }
  return names;
}

std::uint32_t EditPolygon::CurrentColour() const {
  const auto* s = dynamic_cast<const CSpStratum*>(Polys() ? Polys()->GetAt(m_current) : nullptr);
  return s ? s->GetPropColor() : CStratumProp().m_color;
}

// An index without a polygon leaves the current polygon, working copy and grid as they were.
void EditPolygon::Load(int i) {
  CShape* poly = Polys() ? Polys()->GetAt(i) : nullptr;
  if (!poly) return;
  m_current = i;
  m_work = std::make_unique<CShape>();
  m_work->CShape::Copy(poly);
  SheetModel& g = m_core.Model();
  g.SetMaxRows(m_work->GetSize());
  for (int r = 1; r <= m_work->GetSize(); ++r) {
    const CDPoint* p = m_work->GetAt(r - 1);
    SetText(g, 1, r, p->x, kDecimals);
    SetText(g, 2, r, p->y, kDecimals);
  }
  m_core.SetActiveCell(1, 1);
  Highlight(0);
}

// Reads both cells of the row whichever one changed, and moves the vertex only when both are
// valid.
void EditPolygon::OnChange(int, int row) {
  CDPoint* p = m_work ? m_work->GetAt(row - 1) : nullptr;
  if (!p) return;
  const double x = GetText(m_core.Model(), 1, row);
  const double y = GetText(m_core.Model(), 2, row);
  if (!isvalids(x) || !isvalids(y)) {
    // An emptied cell does not move the vertex anywhere: it shows the
    // vertex's position again.
    SetText(m_core.Model(), 1, row, p->x, kDecimals);
    SetText(m_core.Model(), 2, row, p->y, kDecimals);
    return;
  }
  p->x = x;
  p->y = y;
  Highlight(row - 1);
}

void EditPolygon::OnLeave(int newRow) {
  // A new row below 1 is no vertex row, so the highlight stays where it is.
  if (newRow >= 1) Highlight(newRow - 1);
}

void EditPolygon::Highlight(int point) {
  const CDPoint* p = m_work ? m_work->GetAt(point) : nullptr;
  m_site.SetSpecialPoint(p ? *p : CDPoint());
  if (invalidate) invalidate();
}

bool EditPolygon::IsChanged() const {
  const CShape* poly = Polys() ? Polys()->GetAt(m_current) : nullptr;
  // A missing polygon or a differing vertex count reports no change; Apply refuses the same cases,
  // since vertices are paired by index.
  if (!poly || !m_work || poly->GetSize() != m_work->GetSize()) return false;
  for (int i = 0; i < poly->GetSize(); ++i) {
    if (*poly->GetAt(i) != *m_work->GetAt(i)) return true;
  }
  return false;
}

// If only vertex 2 was edited, from (10, 0) to (12, 0), the batch holds the single move (10, 0) to
// (12, 0). The result counts points moved in the site, so it can exceed the number of edited
// vertices.
int EditPolygon::Apply() {
  const CShape* poly = Polys() ? Polys()->GetAt(m_current) : nullptr;
  if (!poly || !m_work || poly->GetSize() != m_work->GetSize()) return 0;
  std::vector<PointMove> moves;
  for (int i = 0; i < poly->GetSize(); ++i) {
    if (*poly->GetAt(i) != *m_work->GetAt(i)) moves.push_back({*poly->GetAt(i), *m_work->GetAt(i)});
  }
  if (moves.empty()) return 0;
  const int moved = m_site.MoveAtSamePoint(moves);
  // The callback is skipped when the site moved nothing.
  if (moved > 0 && modified) modified();
  return moved;
}

bool EditPolygon::SelectPolygon(int i) {
  if (i == m_current || !Polys() || !Polys()->GetAt(i)) return true;
  if (IsChanged()) {
    // Cancelling returns before anything is applied or loaded, so the pending edits stay in
    // m_work.
    if (PromptOkCancel(kSwitchQuestion) != IDOK) return false;
    // Must come before Load, which replaces both m_current and m_work, the two things Apply
    // compares.
    Apply();
  }
  Load(i);
  if (invalidate) invalidate();
  return true;
}

}  // namespace qv
