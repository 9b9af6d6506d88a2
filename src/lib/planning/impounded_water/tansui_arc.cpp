/*
 * Runs a case's impounded-water search over repeated arcs, one water level at a time, and stores,
 * draws and prints what it finds. SetArcCase and SetData bind the objects to work on, KeisanJouken
 * fills in missing conditions from the case, and Keisan then searches a copy of the case for each
 * complete level and moves the resulting mesh into that level. Drawing and the printed case read
 * those meshes through the chosen level, column and direction. The same level and fall-method
 * rules feed the search, the printed case and the drawn water line, so the three agree.
 */
#include "lib/planning/impounded_water/tansui_arc.h"

#include <cmath>
#include <utility>

#include "lib/base/archive.h"
#include "lib/planning/impounded_water/tansui_chart.h"
#include "lib/base/dc.h"
#include "lib/base/geometry.h"
#include "lib/engine/arc_case.h"
#include "lib/engine/repeat/arc_set.h"
#include "lib/engine/repeat_list.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/section_io.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/view_inf.h"

namespace {
// A static inside the function is built on first use, so a dialog can be installed during static
// initialisation in any order.
CTansuiArc::Dialog& JoukenDialog() {
  static CTansuiArc::Dialog d;
  return d;
}
CTansuiArc::Dialog& ZuDialog() {
  static CTansuiArc::Dialog d;
  return d;
}
// Added to the result flag of the section when the impounded-water block
// follows (docs/data-file-sections.md, "Impounded-water arc").
constexpr int kBlockFlag = 0x100;
// The newest block layout: it is the one written, and reading accepts 1 up to this number.
constexpr int kBlockLayout = 2;
}  // namespace

// Only conditions and results are copied. The arc case, case, list, arc set, redraw callback and
// drawn level belong to one dialog session, so a copy starts without them.
CTansuiArc::CTansuiArc(const CTansuiArc& o)
    : m_bShowResult(o.m_bShowResult),
      m_dHighWater(o.m_dHighWater),
      m_dLowWater(o.m_dLowWater),
      m_nSteps(o.m_nSteps),
      m_data(o.m_data),
      m_nFallMethod(o.m_nFallMethod),
      m_bLegacyResult(o.m_bLegacyResult) {
  for (int i = 0; i < 4; ++i) m_dLegacy[i] = o.m_dLegacy[i];
}

// The target keeps its own session pointers and drawn level; only the conditions and results are
// replaced. A new persistent field has to be added here, in the copy constructor and in the
// comparison.
CTansuiArc& CTansuiArc::operator=(const CTansuiArc& o) {
  if (this != &o) {
    m_bShowResult = o.m_bShowResult;
    m_dHighWater = o.m_dHighWater;
    m_dLowWater = o.m_dLowWater;
    m_nSteps = o.m_nSteps;
    m_data = o.m_data;
    m_nFallMethod = o.m_nFallMethod;
    m_bLegacyResult = o.m_bLegacyResult;
    for (int i = 0; i < 4; ++i) m_dLegacy[i] = o.m_dLegacy[i];
  }
  return *this;
}

bool operator==(const CTansuiArc& a, const CTansuiArc& b) {
  // Two missing values count as equal, even if they are stored as different numbers.
  auto same = [](double x, double y) { return x == y || (!isvalids(x) && !isvalids(y)); };
  for (int i = 0; i < 4; ++i)
    if (!same(a.m_dLegacy[i], b.m_dLegacy[i])) return false;
  return same(a.m_dHighWater, b.m_dHighWater) && same(a.m_dLowWater, b.m_dLowWater) &&
         a.m_nSteps == b.m_nSteps && a.m_bLegacyResult == b.m_bLegacyResult &&
         a.m_nFallMethod == b.m_nFallMethod && a.m_data == b.m_data;
}

// Fills the single result that the file section carries beside the levels; IsResult falls back on
// it when no level holds one.
void CTansuiArc::SetResult(double minFs, double centreX, double centreY, double radius) {
  m_bLegacyResult = 1;
  m_dLegacy[0] = qv::Canonical(minFs);
  m_dLegacy[1] = qv::Canonical(centreX);
  m_dLegacy[2] = qv::Canonical(centreY);
  m_dLegacy[3] = qv::Canonical(radius);
}

int CTansuiArc::IsResult() const {
  // The result rows the report lays: every rising and falling level once
  // any of them holds a result (the kept result of an earlier file counts
  // as one).
  int rows = 0;
  bool any = false;
  for (int d : {0, 1})
    for (const CTansui& t : m_data.GetArray(d)) {
      ++rows;
      any = any || t.HasResult();
    }
  // With 3 rising and 2 falling levels, one calculated level is enough to answer 5. With none
  // calculated, the answer is the kept result's flag, 0 or 1.
  return any ? rows : m_bLegacyResult;
}

void CTansuiArc::ClearResult() {
  m_data.ClearResult();
  m_bLegacyResult = 0;
  for (double& v : m_dLegacy) v = qv::kNoValue;
  // The drawn level is dropped as well, so the view does not go on showing a level whose result is
  // gone.
  m_nDrawLevel = -1;
}

void CTansuiArc::SetData(CCase* caseCopy, const CConditionList* list, std::function<void()> redraw) {
  m_pCase = caseCopy;
  m_pList = list;
  m_redraw = std::move(redraw);
  m_bDialog = 1;
  // The data holds its own copies of these pointers and of the fall method, so they have to be set
  // together with the members above.
  m_data.m_pCase = caseCopy;
  m_data.m_pList = list;
  m_data.m_nFallMethod = m_nFallMethod;
}

// Without m_pCase a later Keisan returns false, and without the callback SetDrawWaterLevel only
// stores the choice.
void CTansuiArc::EndDialog() {
  m_bDialog = 0;
  m_pCase = nullptr;
  m_data.m_pCase = nullptr;
  m_redraw = nullptr;
}

bool CTansuiArc::KeisanJouken(CArcSetRadius* set) {
  m_pSet = set;
  // The case can switch the seismic calculation on but not off, so a choice already made in the
  // data stands.
  if (m_pCase && !m_data.m_bQuake && m_pCase->m_bQuake) m_data.m_bQuake = 1;
  CTansuiData::Base& base = m_data.GetTansuiBase();
  // The planned factors come from the case only where none was entered.
  if (m_pCase && !isvalids(base.plannedFsN)) base.plannedFsN = m_pCase->m_dPlanFsN;
  if (m_pCase && !isvalids(base.plannedFsE)) base.plannedFsE = m_pCase->m_dPlanFsE;
  return true;
}

bool CTansuiArc::Keisan(CArcSetRadius* set, qv::DC* dc, ViewInf* vi) {
  if (!set || !m_pCase || !m_pList || !m_pArcCase) return false;
  m_pSet = set;
  m_data.m_pCase = m_pCase;
  m_data.m_pList = m_pList;
  m_data.m_nFallMethod = m_nFallMethod;
  // Old results go before the search, so a level that is skipped or whose search fails ends up
  // without a result instead of with an outdated one.
  m_data.ClearResult();
  // The impounded-water method decides the formula, not the search key's.
  CRepeateKey& key = m_pArcCase->m_key;
  // Saved here and put back after the loops, because the key belongs to the arc case and is used
  // outside this calculation too.
  const int formula = key.m_nFormula;
  key.m_nFormula = -1;
  bool any = false;
  for (int d : {0, 1}) {
    for (CTansui& level : m_data.GetArray(d)) {
      if (!level.IsComplete(d == 1)) continue;
      // Each level gets a fresh copy, so its water and fields do not carry over into the next
      // level or into the dialog's case.
      CCase work(*m_pCase);
      ApplyLevel(level, d == 1, m_pList, &work);
      set->SetDataPtr(&work, m_pList, m_pArcCase, m_pArcCase->GetRepeatList());
      set->CalcRepeat(dc, vi, 0, 0);
      // A search that was stopped or gave no mesh leaves this level empty, and the remaining
      // levels are still tried.
      if (set->GetLastRunStatus() != CArcSet::kRunDone || !m_pArcCase->GetResultMesh()) continue;
      // The level takes the search's points without a copy; the arc case's
      // emptied mesh is dropped below.
      level.SetResultMesh(std::make_unique<CRepMesh>(std::move(*m_pArcCase->GetResultMesh())));
      any = true;
    }
  }
  key.m_nFormula = formula;
  // Done after both directions, when the results of all levels are in place.
  m_data.SetReferenceLevel();
  // The levels keep their own meshes: the arc case holds none of them.
  m_pArcCase->ClearOldResult();
  // The set was last given a work copy that no longer exists, so it has to be pointed back at the
  // dialog's case.
  set->SetDataPtr(m_pCase, m_pList, m_pArcCase, m_pArcCase->GetRepeatList());
  m_nDrawLevel = -1;
  return any;
}

void CTansuiArc::SetDrawWaterLevel(int level, int column, int direction) {
  m_nDrawLevel = level;
  m_nDrawColumn = column;
  m_nDrawDirection = direction == 1 ? 1 : 0;
  if (m_redraw) m_redraw();
}

// Neither argument is used: the contours follow the arc case's key alone. Levels without a mesh
// are skipped.
void CTansuiArc::RemakeConter(double, CArcSetRadius*) {
  const CRepeateKey* key = m_pArcCase ? &m_pArcCase->m_key : nullptr;
  if (!key) return;
  for (int d : {0, 1})
    for (CTansui& t : m_data.GetArray(d))
      if (CRepMesh* m = t.GetResultMesh()) {
        m->CreateContour(key);
        m->MovTypicalFromResarray(key);
      }
}

void CTansuiArc::SetJoukenDialog(Dialog d) { JoukenDialog() = std::move(d); }
void CTansuiArc::SetZuDialog(Dialog d) { ZuDialog() = std::move(d); }
// With no dialog installed the answer is 0, as if the user had cancelled.
int CTansuiArc::ShowTansuiJoukenDlg() { return JoukenDialog() ? JoukenDialog()(*this) : 0; }
int CTansuiArc::ShowTansuiZuDlg() { return ZuDialog() ? ZuDialog()(*this) : 0; }

// ---- file section ----------------------------------------------------------------

bool CTansuiArc::HasBlock() const {
  // The block is written only when something differs from a fresh object, so a section without
  // such conditions keeps the short form.
  if (m_nFallMethod != 0) return true;
  const CTansuiData& d = m_data;
  return !(d == CTansuiData());
}

// Layout: docs/data-file-sections.md, "Impounded-water arc".
void CTansuiArc::Exchange(CArchive& ar) {
  using namespace qv::site;
  IoDouble(ar, m_dHighWater);
  IoDouble(ar, m_dLowWater);
  // The position is taken before each checked value, so the error points at the value itself and
  // not behind it.
  std::size_t at = ar.Position();
  IoInt(ar, m_nSteps);
  if (ar.IsLoading() && (m_nSteps < 1 || m_nSteps > kMaxSteps))
    throw qv::ArchiveError("bad number of drawdown steps", at);
  // The flag carries two facts: a kept result with a block is written as 0x101, and reading splits
  // it into block = true and result = 1. Any other remainder, such as 2 from 0x102, is refused.
  int flag = m_bLegacyResult + (ar.IsStoring() && HasBlock() ? kBlockFlag : 0);
  at = ar.Position();
  IoInt(ar, flag);
  const bool block = (flag & kBlockFlag) != 0;
  m_bLegacyResult = flag & ~kBlockFlag;
  if (ar.IsLoading() && m_bLegacyResult != 0 && m_bLegacyResult != 1)
    throw qv::ArchiveError("bad flag impounded-water result", at);
  if (m_bLegacyResult)
    for (double& v : m_dLegacy) IoDouble(ar, v);
  // Without the block the fall method and data stay as they are, which on reading means the
  // defaults of the temporary object.
  if (!block) return;
  int layout = kBlockLayout;
  at = ar.Position();
  IoInt(ar, layout);
  if (ar.IsLoading() && (layout < 1 || layout > kBlockLayout))
    throw qv::ArchiveError("unknown impounded-water layout", at);
  at = ar.Position();
  IoInt(ar, m_nFallMethod);
  if (ar.IsLoading() && m_nFallMethod != 0 && m_nFallMethod != 1)
    throw qv::ArchiveError("bad impounded-water fall method", at);
  // The layout number is passed on, so the data can read the older layout as well.
  m_data.Serialize(ar, layout);
}

void CTansuiArc::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    Exchange(ar);
    return;
  }
  // Reading goes into a temporary, so an exception halfway leaves this object unchanged. The
  // assignment then keeps the session pointers, while m_bShowResult returns to 0.
  CTansuiArc tmp;
  tmp.Exchange(ar);
  *this = tmp;
}

const CRepMeshPoint* CTansuiArc::DecidingArc(const CRepMesh& mesh, int column) {
  // The mesh's own extremes: the level's may name the rows of an arc list
  // sorted or filtered while it is open.
  const int idx[] = {mesh.m_nMinFs, mesh.m_nMaxPr, mesh.m_nMinFsE, mesh.m_nMaxPrE};
  // The order of idx is the column order of SetDrawWaterLevel; -1 or any other column outside 0 to
  // 3 falls back to the least normal Fs.
  return mesh.GetAt(column >= 0 && column < 4 ? idx[column] : mesh.m_nMinFs);
}

bool CTansuiArc::MakeArcPrintCase(const CCase& base, const CConditionList* list, CCase* out) const {
  if (!out) return false;
  int direction = m_nDrawDirection;
  const CTansui* level = nullptr;
  const auto& shown = m_data.GetArray(direction);
  // The index may be -1 or left over from a longer list, so both bounds are checked before the
  // level is read.
  if (m_nDrawLevel >= 0 && m_nDrawLevel < static_cast<int>(shown.size()) &&
      shown[static_cast<std::size_t>(m_nDrawLevel)].HasResult())
    level = &shown[static_cast<std::size_t>(m_nDrawLevel)];
  // Fallback when the shown level has no result: rising levels come before falling ones, and the
  // direction follows the level found, since ApplyLevel depends on it.
  for (int d = 0; d < 2 && !level; ++d)
    for (const CTansui& t : m_data.GetArray(d))
      if (t.HasResult()) {
        level = &t;
        direction = d;
        break;
      }
  if (!level) return false;
  const CRepMesh* mesh = level->GetResultMesh();
  // An arc picked in the level's list takes precedence over the deciding arc. *out is written only
  // once an arc is known.
  const CRepMeshPoint* arc = mesh->m_pSelect;
  if (!arc) arc = DecidingArc(*mesh, m_nDrawColumn);
  if (!arc) return false;
  // The level's fields and water exactly as the search wrote them.
  *out = base;
  ApplyLevel(*level, direction == 1, list, out);
  out->SetRepSlideFace(arc->TransSpSlide().get());
  return true;
}

void CTansuiArc::ApplyLevel(const CTansui& level, bool falling, const CConditionList* list, CCase* c) const {
  m_data.ApplyLevel(level, falling, c, list, m_nFallMethod);
}

std::shared_ptr<CSpWaterLevel> CTansuiArc::LevelWater(const CTansui& level, bool falling, const CCase& c,
                                                      const CConditionList* list) const {
  return m_data.LevelWater(level, falling, c, list, m_nFallMethod);
}

// ---- drawing ---------------------------------------------------------------------

void CTansuiArc::DrawTansuiGraph(qv::DC* fsDC, qv::Rect fsRect, qv::DC* prDC, qv::Rect prRect,
                                 qv::DC* legendDC, qv::Rect legendRect, int word) const {
  qv::DrawTansuiGraph(m_data, fsDC, fsRect, prDC, prRect, legendDC, legendRect, word);
}

void CTansuiArc::Draw(qv::DC* dc, ViewInf* vi, const CConditionList* list, const CCase* kase,
                      bool rightUpper) const {
  if (!dc || !vi || !m_bShowResult || !list) return;
  const auto& levels = m_data.GetArray(m_nDrawDirection);
  // The caller's pen is kept here and selected again at the end; the early return above comes
  // before any pen change.
  const qv::Pen old = dc->SelectPen(qv::SolidPen(0, qv::Rgb(128, 160, 255)));
  // Every level of the shown direction, the chosen one over them.
  for (const CTansui& t : levels)
    if (isvalids(t.m_dLevel))
      CSpWaterLevel::LineWaterLev(dc, vi, rightUpper, list->m_dXMin, t.m_dLevel, list->m_dXMax, t.m_dLevel);
  if (m_nDrawLevel >= 0 && m_nDrawLevel < static_cast<int>(levels.size())) {
    const CTansui& t = levels[static_cast<std::size_t>(m_nDrawLevel)];
    dc->SelectPen(qv::SolidPen(2, qv::Rgb(0, 0, 255)));
    if (isvalids(t.m_dLevel))
      CSpWaterLevel::LineWaterLev(dc, vi, rightUpper, list->m_dXMin, t.m_dLevel, list->m_dXMax, t.m_dLevel);
    // The water of the level as the calculation takes it.
    if (kase) {
      // The line can be absent, and then only the level itself is drawn.
      if (auto line = LevelWater(t, m_nDrawDirection == 1, *kase, list)) {
        dc->SelectPen(qv::Pen{qv::PenStyle::Dash, 1, qv::Rgb(0, 0, 255)});
        std::vector<qv::Point> pts;
        for (const CDPoint& p : line->Points()) pts.push_back(vi->LPtoDP(p.ToPt()));
        dc->Polyline(pts);
      }
    }
    if (const CRepMesh* m = t.GetResultMesh()) {
      if (m_pArcCase && m_pArcCase->m_key.m_bContour)
        CRepeatList::DrawContour(dc, vi, *m, m_pArcCase->m_key, m_nDrawColumn == 1 || m_nDrawColumn == 3);
      // The pictures are layered: contour first, then the deciding arc in red, then the arc picked
      // in the list.
      const CRepMeshPoint* deciding = DecidingArc(*m, m_nDrawColumn);
      if (deciding) {
        dc->SelectPen(qv::SolidPen(2, qv::Rgb(255, 0, 0)));
        CRepeatList::DrawArc(dc, vi, *deciding);
      }
      // Skipped when the picked arc is the deciding one, which would otherwise be drawn over in
      // the second colour.
      if (m->m_pSelect && m->m_pSelect != deciding) {
        dc->SelectPen(qv::SolidPen(1, qv::Rgb(255, 0, 255)));
        CRepeatList::DrawArc(dc, vi, *m->m_pSelect);
      }
    }
  }
  dc->SelectPen(old);
}
