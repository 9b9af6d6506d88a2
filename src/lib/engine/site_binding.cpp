#include "lib/engine/site_binding.h"

#include <algorithm>
#include <cmath>

#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/stratum.h"

namespace qv::engine {
namespace {

// Without a regular slice width the mass is divided into this many slices
// at least: fewer would make the chord of an arc a poor base.
constexpr int kDefaultDivisions = 50;

std::vector<Pt> AscendingPts(const CShape* s) {
  std::vector<Pt> pts;
  if (!s) return pts;
  for (const CDPoint& p : s->Points()) {
    if (!p.IsValidPoint()) break;
    pts.push_back(p.ToPt());
  }
  if (pts.size() >= 2 && pts.back().x < pts.front().x) std::reverse(pts.begin(), pts.end());
  return pts;
}

const CShapeArray* StrataOf(const CShape* terrain) {
  auto* t = dynamic_cast<const CSpTopograph*>(terrain);
  return t ? t->GetPolyArray() : nullptr;
}

const CStratumProp* PropOf(const CConditionList* list, const CSpStratum* s) {
  if (const CStratumProp* p = s->GetPropPtr()) return p;
  return list ? list->GetStratumProp(s->GetPropID()) : nullptr;
}

struct RawSection {
  Pt a, b;
  bool isArc = false;
  Arc arc;
  int style = 0;
  int type = kStrengthStratum;
};

}  // namespace

std::optional<Method> MethodOfCalcType(int calcType, int tansuiType) {
  switch (calcType) {
    case 0: case 3: case 7: case 9: return Method::kFellenius;
    case 2: case 8: return Method::kModifiedFellenius;
    case 1:
      if (tansuiType == 0 || tansuiType == 1) return Method::kFellenius;
      if (tansuiType >= 2 && tansuiType <= 5) return Method::kModifiedFellenius;
      return std::nullopt;
    case 4: return Method::kBishop;
    case 5: case 6: return Method::kJanbu;
    default: return std::nullopt;
  }
}

SlipSurface SurfaceFromSlideFace(const CSpSlideFace& face, bool* singleArc, bool* arcLineArc,
                                 std::vector<double>* raFactors) {
  std::vector<Pt> pts;
  for (const CDPoint& p : face.Points()) {
    if (!p.IsValidPoint()) break;
    pts.push_back(p.ToPt());
  }
  if (singleArc) *singleArc = false;
  if (arcLineArc) *arcLineArc = false;
  if (raFactors) raFactors->clear();
  SlipSurface surf;
  if (pts.size() < 2) return surf;

  std::vector<RawSection> secs;
  for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
    RawSection r;
    r.a = pts[i];
    r.b = pts[i + 1];
    r.style = face.GetStyle(static_cast<int>(i));
    r.type = face.GetStrengthType(static_cast<int>(i));
    if (r.style != 0) {
      if (auto arc = SectionArc(pts, i, r.style)) {
        r.isArc = true;
        r.arc = *arc;
        r.a = ArcStart(*arc);
        r.b = ArcEnd(*arc);
      }
    }
    secs.push_back(r);
  }
  // Tangent–tangent arcs move a point of their neighbour.
  for (std::size_t i = 0; i < secs.size(); ++i) {
    if (!secs[i].isArc) continue;
    if (secs[i].style == 4 && i + 1 < secs.size()) secs[i + 1].a = secs[i].b;
    if (secs[i].style == 5 && i > 0) secs[i - 1].b = secs[i].a;
  }
  // One circle throughout: the surface is a single arc.
  bool oneCircle = std::all_of(secs.begin(), secs.end(), [&](const RawSection& r) {
    return r.isArc && std::fabs(r.arc.c.x - secs[0].arc.c.x) < 1e-6 && std::fabs(r.arc.c.y - secs[0].arc.c.y) < 1e-6 &&
           std::fabs(r.arc.r - secs[0].arc.r) < 1e-6;
  });
  double ox = kNoValue, oy = kNoValue, orr = kNoValue;
  face.GetOR(&ox, &oy, &orr);
  if (oneCircle || (isvalids(ox) && isvalids(oy) && isvalids(orr) && orr > 0)) {
    if (!oneCircle) secs[0].arc = Arc{{ox, oy}, orr, 0, 0};
    if (singleArc) *singleArc = true;
    return SlipSurface::MakeCircle(secs[0].arc.c.x, secs[0].arc.c.y, secs[0].arc.r, secs[0].type);
  }
  // Arc – straight – arc: the R/a correction's shape; R/a of each arc is its
  // radius over the distance from its centre to the straight section's line.
  if (secs.size() == 3 && secs[0].isArc && !secs[1].isArc && secs[2].isArc) {
    if (arcLineArc) *arcLineArc = true;
    if (raFactors) {
      const Pt a = secs[1].a, b = secs[1].b;
      const double len = std::hypot(b.x - a.x, b.y - a.y);
      raFactors->assign(3, 1.0);
      for (int k : {0, 2}) {
        const Pt c = secs[k].arc.c;
        const double dist = len > 0 ? std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / len : 0;
        if (dist > 1e-9) (*raFactors)[k] = secs[k].arc.r / dist;
      }
    }
  }
  const bool reversed = secs.back().b.x < secs.front().a.x;
  if (reversed) {
    std::reverse(secs.begin(), secs.end());
    for (auto& r : secs) std::swap(r.a, r.b);
  }
  const int n = static_cast<int>(secs.size());
  for (int k = 0; k < n; ++k) {
    const RawSection& r = secs[k];
    // Sections are numbered in x order, as the slices run.
    const int index = static_cast<int>(surf.pieces.size());
    if (r.isArc) surf.AddArc(r.a, r.b, Circle{r.arc.c, r.arc.r}, ArcMid(r.arc), r.type, index);
    else surf.AddSegment(r.a, r.b, r.type, index);
  }
  if (raFactors && reversed) std::reverse(raFactors->begin(), raFactors->end());
  return surf;
}

int CheckCaseData(const CConditionList* list, const CCase* c, const RepeatArcOptions* repeat) {
  if (!list || !c) return 1;
  if (c->m_nInputScreen == 1) return 1;
  if (c->IsRepeatCaseSetting() && (!repeat || !c->GetRepSlideFace())) return 1;
  auto* face = dynamic_cast<const CSpSlideFace*>(c->GetActiveShape(kKindSlideFace, list));
  if (!face || face->GetSize() < 2) return 1;
  const CShape* terrain = c->GetActiveShape(kKindTopograph, list);
  if (!terrain) return 2;
  const CShapeArray* polys = StrataOf(terrain);
  if (!polys || polys->GetSize() == 0) return 3;
  for (const auto& s : *polys) {
    auto* st = dynamic_cast<const CSpStratum*>(s.get());
    if (!st || !PropOf(list, st)) return 4;
  }
  for (const auto& s : *polys) {
    const CStratumProp* p = PropOf(list, static_cast<const CSpStratum*>(s.get()));
    if (!isvalids(p->GetValue(CStratumProp::kGammaT)) || !isvalids(p->GetValue(CStratumProp::kGammaSat))) return 5;
  }
  bool usesStratum = false, usesStratumC0 = false, usesSpec1 = false, usesSpec2 = false;
  for (int i = 0; i + 1 < face->GetSize(); ++i) {
    switch (face->GetStrengthType(i)) {
      case kStrengthStratum: usesStratum = true; break;
      case kStrengthStratumC0: usesStratumC0 = true; break;
      case kStrengthSpec1: usesSpec1 = true; break;
      case kStrengthSpec2: usesSpec2 = true; break;
      default: break;
    }
  }
  if (usesStratum || usesStratumC0) {
    for (int i = 0; i < polys->GetSize(); ++i) {
      if (repeat && i < static_cast<int>(repeat->backStrata.size()) && repeat->backStrata[static_cast<std::size_t>(i)])
        continue;  // takes the back-analysed strength
      const CStratumProp* p = PropOf(list, static_cast<const CSpStratum*>(polys->GetAt(i)));
      if (!isvalids(p->GetValue(CStratumProp::kPhi))) return 6;
      if (usesStratum && !isvalids(p->GetValue(CStratumProp::kC))) return 6;
    }
  }
  if (usesSpec1 && (!isvalids(list->m_dSpecC1) || !isvalids(list->m_dSpecPhi1))) return 7;
  if (usesSpec2 && (!isvalids(list->m_dSpecC2) || !isvalids(list->m_dSpecPhi2))) return 7;
  return 0;
}

double ReservoirLevel(const CCase& c) {
  const double level = c.m_nWaterState == 1 || c.m_nWaterState == 2 ? c.m_dWaterLevel2 : c.m_dWaterLevel1;
  return isvalids(level) ? level : kNoValue;
}

std::optional<BoundCase> BindCase(const CConditionList* list, const CCase* c, double maxWidth, std::string* error) {
  auto fail = [&](const char* m) -> std::optional<BoundCase> {
    if (error) *error = m;
    return std::nullopt;
  };
  if (!list || !c) return fail("no case");
  const CShape* terrain = c->GetActiveShape(kKindTopograph, list);
  const CShapeArray* polys = StrataOf(terrain);
  if (!terrain || !polys) return fail("no terrain or strata");
  SectionInput in;
  std::vector<std::string> names;
  std::vector<int> strata;
  in.terrain = AscendingPts(terrain);
  in.base = list->m_dModelBottom;
  for (int i = 0; i < polys->GetSize(); ++i) {
    auto* st = dynamic_cast<const CSpStratum*>(polys->GetAt(i));
    if (!st) continue;
    const CStratumProp* p = PropOf(list, st);
    Material m;
    if (p) {
      m.c = ValueOr(p->GetValue(CStratumProp::kC), 0.0);
      m.phiDeg = ValueOr(p->GetValue(CStratumProp::kPhi), 0.0);
      m.gammaT = ValueOr(p->GetValue(CStratumProp::kGammaT), 0.0);
      m.gammaSat = ValueOr(p->GetValue(CStratumProp::kGammaSat), 0.0);
      const double k = p->GetValue(CStratumProp::kIncK), h = p->GetValue(CStratumProp::kIncH);
      if (p->m_bStrengthIncrease && isvalids(k) && isvalids(h)) {
        m.incK = k;
        m.incH = h;
      }
    }
    std::vector<Pt> poly;
    for (const CDPoint& q : st->Points())
      if (q.IsValidPoint()) poly.push_back(q.ToPt());
    if (poly.size() < 3) continue;
    in.materials.push_back(m);
    names.push_back(p ? p->m_strName : std::string());
    strata.push_back(i);
    in.zones.push_back({poly, static_cast<int>(in.materials.size()) - 1});
  }
  const std::vector<Pt> water = AscendingPts(c->GetActiveShape(kKindWaterLevel, list));
  if (water.size() >= 2) in.water = water;
  in.gammaW = CCase::GetGanmaW();
  std::vector<CShape*> loads;
  c->GetShapeActiveList(kKindOverLoad, list, loads);
  for (CShape* s : loads) {
    auto* ld = dynamic_cast<CSpOverLoad*>(s);
    if (ld && ld->IsValidSettings()) in.loads.push_back({ld->m_dXStart, ld->m_dXEnd, ld->m_dLoad, ld->m_dLoad});
  }
  auto sec = Section::Build(in, error);
  if (!sec) return std::nullopt;
  auto* face = dynamic_cast<const CSpSlideFace*>(c->GetActiveShape(kKindSlideFace, list));
  if (!face) return fail("no slip surface");
  BoundCase bc{std::move(*sec), {}, {}, false, false, {}, std::move(names), std::move(strata)};
  bc.surface = SurfaceFromSlideFace(*face, &bc.singleArc, &bc.arcLineArc, &bc.raFactors);
  bc.slicing.maxWidth = maxWidth;
  bc.slicing.divisions = kDefaultDivisions;
  bc.slicing.direction = 0;  // the way the weight drives the mass
  bc.slicing.strengths.backC = ValueOr(c->m_dStrengthC, 0.0);
  bc.slicing.strengths.backPhiDeg = ValueOr(c->m_dStrengthPhi, 0.0);
  bc.slicing.strengths.spec1C = ValueOr(list->m_dSpecC1, 0.0);
  bc.slicing.strengths.spec1PhiDeg = ValueOr(list->m_dSpecPhi1, 0.0);
  bc.slicing.strengths.spec2C = ValueOr(list->m_dSpecC2, 0.0);
  bc.slicing.strengths.spec2PhiDeg = ValueOr(list->m_dSpecPhi2, 0.0);
  // Impounded water: the reservoir level is the reference level; after a
  // rise or a fall of the reservoir, the level it has come to.
  if (c->m_nCalcType == 1 || (c->m_nCalcType == 7 && c->m_bTschebWater))
    bc.slicing.referenceLevel = ReservoirLevel(*c);
  return bc;
}

}  // namespace qv::engine
