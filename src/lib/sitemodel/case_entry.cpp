// The shapes a case keeps of its composition: the active slip surface cut
// to the part under the active terrain, and the active water level fitted
// to the terrain.  Both work on the straight lines between the shapes'
// points; the drawn arcs of slip-surface sections play no part.
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "lib/base/geometry.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"

namespace {

// Parameters along a polyline (point index + fraction) closer than this are
// the same place.
constexpr double kParamTol = 1e-9;

int ValidCount(const CShape& s) {
  return static_cast<int>(
      std::count_if(s.Points().begin(), s.Points().end(), [](const CDPoint& p) { return p.IsValidPoint(); }));
}

// The case's active shape of the kind, when it has at least two valid points.
const CShape* ActiveShape(const CConditionList& site, const CCase& c, int kind) {
  const CShape* s = site.GetShape(kind, c.GetActive(kind));
  return (s && ValidCount(*s) >= 2) ? s : nullptr;
}

qv::Pt PointAt(const std::vector<qv::Pt>& pts, double s) {
  const std::size_t last = pts.size() - 1;
  const std::size_t k = std::min(static_cast<std::size_t>(std::max(s, 0.0)), last - 1);
  const double t = std::clamp(s - static_cast<double>(k), 0.0, 1.0);
  return pts[k] + (pts[k + 1] - pts[k]) * t;
}

// True when the polyline lies under the terrain between the parameters a
// and b, which no common point separates: judged at their middle.
bool IsUnder(const std::vector<qv::Pt>& pts, const std::vector<qv::Pt>& terrain, double a, double b) {
  if (b - a <= kParamTol) return false;
  const qv::Pt m = PointAt(pts, (a + b) / 2);
  const std::optional<double> ty = qv::YAtX(terrain, m.x);
  return ty && m.y < *ty - qv::kGeomTol;
}

// The part of the slip surface from parameter `from` to `to`: the points
// between keep their section attributes; an end inside a section takes
// that section's attributes.
std::unique_ptr<CSpSlideFace> CutPart(const CSpSlideFace& face, const std::vector<qv::Pt>& pts, double from,
                                      double to) {
  auto out = std::make_unique<CSpSlideFace>(face);
  out->RemoveAll();
  const int last = face.GetSize() - 1;
  auto add = [&](const CDPoint& p, int attrs) {
    attrs = std::clamp(attrs, 0, last);
    out->InsertPoint(out->GetSize(), p, face.GetStyle(attrs), face.GetStrengthType(attrs),
                     face.GetStrengthIndex(attrs));
  };
  const qv::Pt a = PointAt(pts, from), b = PointAt(pts, to);
  add(CDPoint(a.x, a.y), static_cast<int>(std::floor(from + kParamTol)));
  for (int k = static_cast<int>(std::floor(from)) + 1; k <= last; ++k) {
    if (k <= from + kParamTol) continue;
    if (k >= to - kParamTol) break;
    add(*face.GetAt(k), k);
  }
  add(CDPoint(b.x, b.y), static_cast<int>(std::floor(to + kParamTol)));
  out->DelSamePoint();
  return out;
}

// A copy of the slip surface without its invalid points (empty grid rows).
std::unique_ptr<CSpSlideFace> ValidCopy(const CSpSlideFace& face) {
  auto out = std::make_unique<CSpSlideFace>(face);
  for (int i = out->GetSize() - 1; i >= 0; --i)
    if (!out->GetAt(i)->IsValidPoint()) out->RemoveAt(i);
  return out;
}

std::unique_ptr<CSpSlideFace> CutSlide(const CSpSlideFace& raw, const std::vector<qv::Pt>& terrain) {
  std::unique_ptr<CSpSlideFace> face = ValidCopy(raw);
  const std::vector<qv::Pt> pts = face->ValidPts();
  const std::vector<qv::PolyCrossing> hits = qv::IntersectPolylines(pts, terrain);
  if (hits.empty()) return face;
  const double end = static_cast<double>(pts.size() - 1);
  const double first = static_cast<double>(hits.front().segA) + hits.front().ta;
  if (hits.size() >= 2) {
    const double lastHit = static_cast<double>(hits.back().segA) + hits.back().ta;
    return CutPart(*face, pts, first, lastHit);
  }
  // One common point: keep the side or sides of it under the terrain,
  // judged on the piece next to it.
  const double s = first;
  const double before = std::max(std::ceil(s - kParamTol) - 1, 0.0);
  const double after = std::min(std::floor(s + kParamTol) + 1, end);
  const bool underBefore = IsUnder(pts, terrain, before, s);
  const bool underAfter = IsUnder(pts, terrain, s, after);
  if (underBefore && underAfter) return face;  // touches the terrain from below
  if (underBefore) return CutPart(*face, pts, 0.0, s);
  if (underAfter) return CutPart(*face, pts, s, end);
  return face;
}

std::unique_ptr<CSpWaterLevel> FitWater(const CSpWaterLevel& raw, const std::vector<qv::Pt>& terrain) {
  const std::vector<qv::Pt> pts = raw.ValidPts();
  const std::vector<qv::PolyCrossing> hits = qv::IntersectPolylines(pts, terrain);
  auto out = std::make_unique<CSpWaterLevel>(raw);
  out->RemoveAll();
  // Every place where the lowered line may bend: the water's points, its
  // crossings with the terrain and the terrain's points under it.  Between
  // two of them both lines are straight and one lies under the other.
  auto addLowered = [&](qv::Pt p) {
    const std::optional<double> ty = qv::YAtX(terrain, p.x);
    if (ty && *ty < p.y) p.y = *ty;
    out->Add(CDPoint(p.x, p.y));
  };
  for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
    const qv::Pt w0 = pts[i], w1 = pts[i + 1];
    std::vector<double> ts{0.0};
    for (const qv::PolyCrossing& h : hits)
      if (h.segA == i) ts.push_back(h.ta);
    const double dx = w1.x - w0.x;
    if (std::abs(dx) > qv::kGeomTol) {
      for (const qv::Pt& g : terrain) {
        const double t = (g.x - w0.x) / dx;
        if (t <= kParamTol || t >= 1 - kParamTol) continue;
        if (g.y < w0.y + (w1.y - w0.y) * t) ts.push_back(t);
      }
    }
    std::sort(ts.begin(), ts.end());
    for (double t : ts) addLowered(w0 + (w1 - w0) * t);
  }
  addLowered(pts.back());
  out->DelSamePoint();
  return out;
}

}  // namespace

void CConditionList::EntryCutSlide(CCase* c) const {
  if (!c) return;
  const CShape* terrain = ActiveShape(*this, *c, kKindTopograph);
  const auto* slide = dynamic_cast<const CSpSlideFace*>(ActiveShape(*this, *c, kKindSlideFace));
  c->SetCutSlideFace(terrain && slide ? CutSlide(*slide, terrain->ValidPts()) : nullptr);
}

void CConditionList::EntryFitWater(CCase* c) const {
  if (!c) return;
  const CShape* terrain = ActiveShape(*this, *c, kKindTopograph);
  const auto* water = dynamic_cast<const CSpWaterLevel*>(ActiveShape(*this, *c, kKindWaterLevel));
  if (!terrain || !water) {
    c->SetFitWaterLevel(nullptr);
  } else if (GetFitWtoG() == 1) {
    c->SetFitWaterLevel(FitWater(*water, terrain->ValidPts()));
  } else {
    c->SetFitWaterLevel(std::make_unique<CSpWaterLevel>(*water));
  }
}
