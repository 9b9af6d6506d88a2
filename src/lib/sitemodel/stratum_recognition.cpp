/*
 * Turns a terrain line and stratum lines into closed stratum polygons. InputOf gathers the valid
 * points of the shapes, RecognizeStrata checks them, settles the bottom and gets the regions from
 * RegionsInside, and BuildPolygons makes a CSpStratum of each region. CreateTisoPoly stores the
 * result in the terrain and hands the replaced array over for UndoTisoPoly; both call BindStrata
 * once the array has changed. The CShapeArray functions at the end run the same recognition on a
 * bare array and leave that array as it is.
 */
#include "lib/sitemodel/stratum_recognition.h"

#include <algorithm>
#include <cmath>

#include "lib/sitemodel/condition_list.h"

namespace qv {

std::string TisoStatusText(TisoStatus s) {
  switch (s) {
    case TisoStatus::Ok: return "";
    case TisoStatus::NoTerrain: return "地層を認識する地形データがありません。";
    case TisoStatus::TerrainTooShort: return "地形データの点が2点未満のため、地層を認識できません。";
    case TisoStatus::TerrainNoWidth: return "地形データに幅がないため、地層を認識できません。";
    case TisoStatus::BottomNotBelow:
      return "モデル下端が地形より下にないため、地層を認識できません。\nモデル下端の標高を確認してください。";
    case TisoStatus::NoRegion: return "閉じた地層が見つかりませんでした。";
  }
  return "";
}

namespace {

// Only the two ends decide the direction: x values 10, 5, 0 become 0, 5, 10, while a line that
// folds back midway keeps its order. Each point is compared with the last one kept, so a run of
// close points shrinks to its first. The result may hold fewer than two points, which the caller
// has to check.
std::vector<Pt> Ordered(const std::vector<Pt>& raw, double tol) {
  std::vector<Pt> pts;
  for (const Pt& p : raw) {
    if (!IsValidPt(p)) continue;
    if (pts.empty() || Distance(pts.back(), p) > tol) pts.push_back(p);
  }
  if (pts.size() >= 2 && pts.front().x > pts.back().x) std::reverse(pts.begin(), pts.end());
  return pts;
}

}  // namespace

double DefaultModelBottom(const StrataInput& in) {
  double lo = INFINITY, hi = -INFINITY, xl = INFINITY, xr = -INFINITY;
  for (const Pt& p : in.terrain) {
    if (!IsValidPt(p)) continue;
    lo = std::min(lo, p.y);
    hi = std::max(hi, p.y);
    xl = std::min(xl, p.x);
    xr = std::max(xr, p.x);
  }
  // Without a valid terrain point lo is still +infinity and hi -infinity, so the test fails and no
  // infinity reaches the formula below.
  if (!(lo <= hi)) return 0.0;
  for (const auto& line : in.lines)
    for (const Pt& p : line)
      if (IsValidPt(p) && p.x >= xl && p.x <= xr) lo = std::min(lo, p.y);
  // Terrain between 20 and 50 with a stratum point at 10 gives 10 - max(1, 4) = 6. The height uses
  // the highest terrain point; stratum lines only lower lo.
  return lo - std::max(1.0, 0.1 * (hi - lo));
}

double ModelBottomFor(const StrataInput& in) {
  // Returned even when it lies above the terrain; RecognizeStrata then reports BottomNotBelow.
  if (isvalids(in.bottom)) return in.bottom;
  if (isvalids(in.siteBottom)) {
    double lo = INFINITY, xl = INFINITY, xr = -INFINITY;
    for (const Pt& p : in.terrain) {
      if (!IsValidPt(p)) continue;
      lo = std::min(lo, p.y);
      xl = std::min(xl, p.x);
      xr = std::max(xr, p.x);
    }
    for (const auto& line : in.lines)
      for (const Pt& p : line)
        if (IsValidPt(p) && p.x >= xl && p.x <= xr) lo = std::min(lo, p.y);
    // Strictly below: with lo = 10 a site bound of 5 is used, while 10 or 12 falls through to the
    // default.
    if (in.siteBottom < lo) return in.siteBottom;
  }
  return DefaultModelBottom(in);
}

StrataResult RecognizeStrata(const StrataInput& in, const ArrangementOptions& opt) {
  StrataResult res;
  const double tol = opt.snapTol;
  // The same tolerance merges points here, tests width and bottom below and goes on to
  // RegionsInside in opt.
  const std::vector<Pt> terrain = Ordered(in.terrain, tol);
  if (terrain.size() < 2) {
    res.status = TisoStatus::TerrainTooShort;
    return res;
  }
  const Pt left = terrain.front(), right = terrain.back();
  if (right.x - left.x <= tol) {
    res.status = TisoStatus::TerrainNoWidth;
    return res;
  }
  double lowest = terrain.front().y;
  for (const Pt& p : terrain) lowest = std::min(lowest, p.y);
  res.bottom = ModelBottomFor(in);
  // A bottom within tol of the lowest terrain point is refused too, since the outline would then
  // all but touch itself there.
  if (res.bottom >= lowest - tol) {
    res.status = TisoStatus::BottomNotBelow;
    return res;
  }
  // The section: along the terrain, down its right end, back along the
  // bottom and up its left end.
  std::vector<Pt> outline = terrain;
  // The right corner comes first because the terrain ends at the right; swapped, the two sides
  // would cross.
  outline.push_back({right.x, res.bottom});
  outline.push_back({left.x, res.bottom});
  res.regions = RegionsInside(outline, in.lines, opt);
  if (res.regions.empty()) res.status = TisoStatus::NoRegion;
  return res;
}

}  // namespace qv

namespace {

std::vector<qv::Pt> PolygonPts(const CShape* s) { return s->ValidPts(); }

// The previous polygon that clearly is the same stratum as the region: each
// holds the other's interior point.
const CSpStratum* Counterpart(const qv::Region& r, const CShapeArray* old,
                              const std::vector<std::optional<qv::Pt>>& oldInner) {
  if (!old) return nullptr;
  for (int i = 0; i < old->GetSize(); ++i) {
    auto* s = dynamic_cast<const CSpStratum*>(old->GetAt(i));
    // oldInner has one entry for each old shape, including those that are no CSpStratum, so both
    // share the index i.
    const auto& in = oldInner[static_cast<std::size_t>(i)];
    if (!s || !in) continue;
    // When a stratum is split in two, its interior point lies in at most one half, so the name and
    // property are not given to both.
    if (qv::PointInPolygon(*in, r.pts, 0.0) != qv::Containment::Inside) continue;
    if (qv::PointInPolygon(r.inner, PolygonPts(s), 0.0) != qv::Containment::Inside) continue;
    return s;
  }
  return nullptr;
}

std::unique_ptr<CShapeArray> BuildPolygons(const std::vector<qv::Region>& regions, const CShapeArray* old) {
  std::vector<std::optional<qv::Pt>> oldInner;
  if (old) {
    for (int i = 0; i < old->GetSize(); ++i) oldInner.push_back(qv::InteriorPoint(PolygonPts(old->GetAt(i))));
  }
  auto polys = std::make_unique<CShapeArray>();
  for (const qv::Region& r : regions) {
    auto s = std::make_unique<CSpStratum>();
    for (const qv::Pt& p : r.pts) s->Add(CDPoint(p.x, p.y));
    if (const CSpStratum* prev = Counterpart(r, old, oldInner)) {
      s->SetPropID(prev->GetPropID());
      s->SetName(prev->GetName());
    }
    polys->Add(std::move(s));
  }
  return polys;
}

qv::StrataInput InputOf(const CShape* terrain, std::vector<const CShape*> lines, double bottom,
                        double siteBottom = qv::kNoValue) {
  qv::StrataInput in;
  in.terrain = terrain->ValidPts();
  // Null lines are skipped, but terrain is dereferenced above, so callers check it first.
  for (const CShape* l : lines)
    if (l) in.lines.push_back(l->ValidPts());
  in.bottom = bottom;
  in.siteBottom = siteBottom;
  return in;
}

}  // namespace

double CConditionList::StrataBottomFor(double siteYMin) const {
  const CShape* terrain = GetShape(kKindTopograph, 0);
  if (!terrain || terrain->ValidPts().size() < 2) return qv::kNoValue;
  std::vector<const CShape*> lines;
  for (const auto& l : m_shapes[kKindStratumLine]) lines.push_back(l.get());
  return qv::ModelBottomFor(InputOf(terrain, lines, m_dModelBottom, siteYMin));
}

// Returns the number of polygons, or -1 with the reason in why; both pointers may be null. Nothing
// is stored before recognition has succeeded, so a failure leaves the terrain's polygons and
// *terrainIndex as they were.
int CConditionList::CreateTisoPoly(int* terrainIndex, qv::TisoStatus* why) {
  auto fail = [&](qv::TisoStatus s) {
    if (why) *why = s;
    return -1;
  };
  // The fixed number wins over the caller's index; when both are negative, terrain 0 is used.
  int t = CCreatePolygonDlg::GetFixedNum();
  if (t < 0 && terrainIndex) t = *terrainIndex;
  if (t < 0) t = 0;
  auto* terrain = dynamic_cast<CSpTopograph*>(GetShape(kKindTopograph, t));
  if (!terrain) return fail(qv::TisoStatus::NoTerrain);

  std::vector<const CShape*> lines;
  for (const auto& l : m_shapes[kKindStratumLine]) lines.push_back(l.get());
  qv::StrataResult res = qv::RecognizeStrata(InputOf(terrain, lines, m_dModelBottom, m_dYMin));
  if (res.status != qv::TisoStatus::Ok) return fail(res.status);

  // Must run before TakePolyArray below, because names and properties are read from the current
  // array.
  std::unique_ptr<CShapeArray> polys = BuildPolygons(res.regions, terrain->GetPolyArray());
  // Read now, as polys is null after the move.
  const int count = polys->GetSize();
  terrain->SetPolyUndo(terrain->TakePolyArray());
  terrain->SetPolyArray(std::move(polys));
  BindStrata();
  if (terrainIndex) *terrainIndex = t;
  if (why) *why = qv::TisoStatus::Ok;
  return count;
}

int CConditionList::UndoTisoPoly(const CCase* c) {
  int t = c ? c->GetActive(kKindTopograph) : -1;
  if (t < 0) t = GetEditableIndex(kKindTopograph);
  auto* terrain = dynamic_cast<CSpTopograph*>(GetShape(kKindTopograph, t));
  if (!terrain || !terrain->UndoPolyArray()) return -1;
  BindStrata();
  return t;
}

// Recognised polygons have their own copies of the points, so they are moved along with the
// terrain and stratum lines to stay joined to them.
int CConditionList::MoveAtSamePoint(std::span<const qv::PointMove> moves) {
  int moved = 0;
  for (const auto& t : m_shapes[kKindTopograph]) {
    auto* topo = static_cast<CSpTopograph*>(t.get());
    if (!topo->GetPolyArray()) continue;
    for (const auto& s : *topo->GetPolyArray()) moved += s->MoveAtSamePoint(moves);
  }
  for (int kind : {kKindTopograph, kKindStratumLine})
    for (const auto& s : m_shapes[static_cast<std::size_t>(kind)]) moved += s->MoveAtSamePoint(moves);
  return moved;
}

// Item 0 is the terrain and the rest are stratum lines. Every failure gives null without its
// reason, and no names carry over, as there is no old array.
std::unique_ptr<CShapeArray> CShapeArray::CreatePolygon(double bottom) const {
  const CShape* terrain = GetAt(0);
  if (!terrain) return nullptr;
  std::vector<const CShape*> lines;
  for (int i = 1; i < GetSize(); ++i) lines.push_back(GetAt(i));
  qv::StrataResult res = qv::RecognizeStrata(InputOf(terrain, lines, bottom));
  if (res.status != qv::TisoStatus::Ok) return nullptr;
  return BuildPolygons(res.regions, nullptr);
}

std::unique_ptr<CShapeArray> CShapeArray::CreatePolygon_RoundEdge() const {
  CShapeArray rounded;
  for (const auto& s : m_items) {
    // Works on clones, so this array's own points keep their coordinates.
    std::unique_ptr<CShape> c = s->Clone();
    for (int i = 0; i < c->GetSize(); ++i) {
      CDPoint* p = c->GetAt(i);
      if (p->IsValidPoint()) p->SetDigit(3);
    }
    rounded.Add(std::move(c));
  }
  return rounded.CreatePolygon(qv::kNoValue);
}
