#include "lib/engine/site_binding.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "lib/engine/slice_list.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/stratum.h"
#include "lib/sitemodel/unit_filter.h"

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

// A value with its unit as plain text ("0.0 (kN/m3)").
std::string ValueText(double v, int quantity) {
  std::string unit = CUnitFilter::UnitCaption(quantity);
  for (const char* markup : {"{^2}", "{^3}"})
    if (const auto at = unit.find(markup); at != std::string::npos)
      unit.replace(at, 4, std::string(1, markup[2]));
  return CUnitFilter::ValidValStr(v, quantity) + " " + unit;
}

bool Marked(const std::vector<char>& mask, std::size_t i) { return i < mask.size() && mask[i]; }

// A three-point arc (style 1 at point i) whose middle point i + 1 lies above
// the ground runs above the ground there, so it bounds no sliding mass; on
// one circle the calculation would take the circle's lower arc instead, a
// surface that nobody drew, and give its safety factor without a word.
// Such an arc is refused: the sentence naming the surface and the point,
// or empty.
std::string ArcAboveGround(const CSpSlideFace& face, const CShape& terrain) {
  constexpr double kTolerance = 1e-3;  // 1 mm: a middle point on the ground stands
  for (int i = 0; i + 2 < face.GetSize(); ++i) {
    if (face.GetStyle(i) != 1) continue;
    const CDPoint* m = face.GetAt(i + 1);
    if (!m || !m->IsValidPoint()) continue;
    const double ground = terrain.GetY(m->x);
    if (!isvalids(ground) || m->y - ground <= kTolerance) continue;
    char at[96];
    std::snprintf(at, sizeof at, "（x=%.3f, y=%.3f）が地表（y=%.3f）より上にあります。", m->x, m->y, ground);
    return "すべり面 “" + face.GetName() + "” の３点円弧（" + std::to_string(i + 1) + "～" +
           std::to_string(i + 3) + " 点目）の中間点 " + std::to_string(i + 2) + " 点目" + at +
           "地表の上を通る円弧では安全率を計算できません。中間点を地表より下に置いてください。";
  }
  return {};
}

}  // namespace

std::optional<Method> MethodOfCalcType(int calcType, int tansuiType) {
  switch (calcType) {
    case 0:
    case 3:
    case 7:
    case 9: return Method::kFellenius;
    case 2:
    case 8: return Method::kModifiedFellenius;
    case 1:
      if (tansuiType == 0 || tansuiType == 1) return Method::kFellenius;
      if (tansuiType >= 2 && tansuiType <= 5) return Method::kModifiedFellenius;
      return std::nullopt;
    case 4: return Method::kBishop;
    case 5:
    case 6: return Method::kJanbu;
    default: return std::nullopt;
  }
}

ExtensionRule SiteExtensionRule() {
  ExtensionRule r;
  r.tail = {CSpSlideFace::stretchTypeTail, CSpSlideFace::stretchAngleTail, CSpSlideFace::stretchStrengthTail};
  r.head = {CSpSlideFace::stretchTypeHead, CSpSlideFace::stretchAngleHead, CSpSlideFace::stretchStrengthHead};
  return r;
}

SurfaceExtension ExtendSurface(SlipSurface& surf, const std::vector<Pt>& terrain, int direction) {
  if (surf.isCircle || surf.pieces.empty() || terrain.size() < 2) return {};
  bool slidesLeft = direction < 0;
  if (direction == 0) {
    // The slicer's first guess, from the ground above the surface's ends.
    const SurfacePiece &a = surf.pieces.front(), &b = surf.pieces.back();
    const double xl = std::clamp(a.x0, terrain.front().x, terrain.back().x);
    const double xr = std::clamp(b.x1, terrain.front().x, terrain.back().x);
    const double tl = YAtX(terrain, xl).value_or(0.0), tr = YAtX(terrain, xr).value_or(0.0);
    slidesLeft = tr > tl + 1e-12 || (std::fabs(tr - tl) <= 1e-12 && b.YAt(b.x1) >= a.YAt(a.x0));
  }
  return ExtendToGround(surf, terrain, SiteExtensionRule(), slidesLeft);
}

int SlicingDirection(const CConditionList* list) {
  // Automatic: the way the weight drives the mass.  A direction set by hand
  // for the site fixes it for every slip surface (the toe on the lower
  // side), whatever the ground at the mass's ends says.
  switch (list != nullptr ? list->GetNorimenProperty() : CConditionList::kSlopeAutomatic) {
    case CConditionList::kSlopeRisesRight: return -1;
    case CConditionList::kSlopeRisesLeft: return 1;
    default: return 0;
  }
}

SurfaceExtension SlideFaceExtension(const CSpSlideFace& face, const CShape& terrain, int direction) {
  SlipSurface surf = SurfaceFromSlideFace(face);
  return ExtendSurface(surf, AscendingPts(&terrain), direction);
}

SlipSurface SurfaceFromSlideFace(const CSpSlideFace& face, bool* singleArc, bool* arcLineArc,
                                 std::vector<double>* raFactors) {
  if (singleArc) *singleArc = false;
  if (arcLineArc) *arcLineArc = false;
  if (raFactors) raFactors->clear();
  SlipSurface surf;
  // A three-point arc covers the next section too (that section is not kept
  // as a chord, whatever style its own point still carries) and takes its
  // first point's strength; tangent–tangent arcs have moved their
  // neighbours' ends already.
  std::vector<SlipSection> secs = face.Sections();
  if (secs.empty()) return surf;
  // A section's strength is its first point's.
  const auto type = [&](const SlipSection& s) { return face.GetStrengthType(static_cast<int>(s.point)); };
  // One circle throughout, or its centre and radius given: the surface is a
  // single arc, with the strength of its arc section (not of a vertical
  // lead-in down to it).
  if (face.IsSingleCircle(secs)) {
    const bool oneCircle = OnOneCircle(secs);
    double ox = kNoValue, oy = kNoValue, orr = kNoValue;
    face.GetOR(&ox, &oy, &orr);
    const Circle c = oneCircle ? Circle{secs[0].arc->c, secs[0].arc->r} : Circle{{ox, oy}, orr};
    if (singleArc) *singleArc = true;
    return SlipSurface::MakeCircle(c.c.x, c.c.y, c.r, type(secs[CircleStrengthSection(secs)]));
  }
  // Arc – straight – arc: the R/a correction's shape; R/a of each arc is its
  // radius over the distance from its centre to the straight section's line.
  if (secs.size() == 3 && secs[0].arc && !secs[1].arc && secs[2].arc) {
    if (arcLineArc) *arcLineArc = true;
    if (raFactors) {
      const Pt a = secs[1].a, b = secs[1].b;
      const double len = std::hypot(b.x - a.x, b.y - a.y);
      raFactors->assign(3, 1.0);
      for (int k : {0, 2}) {
        const Pt c = secs[k].arc->c;
        const double dist =
            len > 0 ? std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / len : 0;
        if (dist > 1e-9) (*raFactors)[k] = secs[k].arc->r / dist;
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
    const SlipSection& r = secs[k];
    // Sections are numbered in x order, as the slices run.
    const int index = static_cast<int>(surf.pieces.size());
    if (r.arc) surf.AddArc(r.a, r.b, Circle{r.arc->c, r.arc->r}, ArcMid(*r.arc), type(r), index);
    else surf.AddSegment(r.a, r.b, type(r), index);
  }
  if (raFactors && reversed) std::reverse(raFactors->begin(), raFactors->end());
  return surf;
}

int CheckCaseData(const CConditionList* list, const CCase* c, const RepeatArcOptions* repeat,
                  std::string* reason) {
  auto fail = [reason](int code, const std::string& why) {
    if (reason) *reason = why;
    return code;
  };
  if (reason) reason->clear();
  if (!list || !c) return 1;
  if (c->m_nInputScreen == 1) return 1;
  if (c->IsRepeatCaseSetting() && (!repeat || !c->GetRepSlideFace())) return 1;
  auto* face = dynamic_cast<const CSpSlideFace*>(c->GetActiveShape(kKindSlideFace, list));
  if (!face || face->GetSize() < 2) return 1;
  const CShape* terrain = c->GetActiveShape(kKindTopograph, list);
  if (!terrain) return 2;
  const CShapeArray* polys = StrataOf(terrain);
  if (!polys || polys->GetSize() == 0) return 3;
  for (int i = 0; i < polys->GetSize(); ++i) {
    auto* st = dynamic_cast<const CSpStratum*>(polys->GetAt(i));
    if (!st || !PropOf(list, st))
      return fail(4, "地形 “" + terrain->GetName() + "” の " + std::to_string(i + 1) +
                         " 番目の地層に地層属性がありません。");
  }
  const auto named = [&](int i) {
    return "地層 “" + PropOf(list, static_cast<const CSpStratum*>(polys->GetAt(i)))->m_strName + "” の";
  };
  for (int i = 0; i < polys->GetSize(); ++i) {
    const CStratumProp* p = PropOf(list, static_cast<const CSpStratum*>(polys->GetAt(i)));
    if (!isvalids(p->GetValue(CStratumProp::kGammaT)))
      return fail(5, named(i) + "湿潤重量 γt が未設定です。");
    if (!isvalids(p->GetValue(CStratumProp::kGammaSat)))
      return fail(5, named(i) + "飽和重量 γsat が未設定です。");
  }
  // Only the strengths the calculation takes: none for a section covered by
  // a three-point arc, a vertical crack, or a lead-in to a single arc.
  bool usesStratum = false, usesStratumC0 = false, usesSpec1 = false, usesSpec2 = false;
  for (const std::size_t point : face->StrengthPoints()) {
    switch (face->GetStrengthType(static_cast<int>(point))) {
      case kStrengthStratum: usesStratum = true; break;
      case kStrengthStratumC0: usesStratumC0 = true; break;
      case kStrengthSpec1: usesSpec1 = true; break;
      case kStrengthSpec2: usesSpec2 = true; break;
      default: break;
    }
  }
  // The strengths an extension to the ground takes.
  const SurfaceExtension ext = SlideFaceExtension(*face, *terrain, SlicingDirection(list));
  for (const EndExtension* x : {&ext.left, &ext.right}) {
    if (!x->extended) continue;
    switch (x->piece.strengthType) {
      case kStrengthStratum: usesStratum = true; break;
      case kStrengthStratumC0: usesStratumC0 = true; break;
      case kStrengthSpec1: usesSpec1 = true; break;
      case kStrengthSpec2: usesSpec2 = true; break;
      default: break;
    }
  }
  if (usesStratum || usesStratumC0) {
    for (int i = 0; i < polys->GetSize(); ++i) {
      if (repeat && i < static_cast<int>(repeat->backStrata.size()) &&
          repeat->backStrata[static_cast<std::size_t>(i)])
        continue;  // takes the back-analysed strength
      const CStratumProp* p = PropOf(list, static_cast<const CSpStratum*>(polys->GetAt(i)));
      if (!isvalids(p->GetValue(CStratumProp::kPhi)))
        return fail(6, named(i) + "すべり面強度 φ が未設定です。");
      if (usesStratum && !isvalids(p->GetValue(CStratumProp::kC)))
        return fail(6, named(i) + "すべり面強度 C が未設定です。");
    }
  }
  if (usesSpec1 && (!isvalids(list->m_dSpecC1) || !isvalids(list->m_dSpecPhi1)))
    return fail(7, "指定値１の C、φ が未設定です（[設定]-[指定強度]）。");
  if (usesSpec2 && (!isvalids(list->m_dSpecC2) || !isvalids(list->m_dSpecPhi2)))
    return fail(7, "指定値２の C、φ が未設定です（[設定]-[指定強度]）。");
  if (const std::string why = ArcAboveGround(*face, *terrain); !why.empty()) return fail(8, why);
  return 0;
}

std::string BindErrorText(const std::string& err) {
  static const std::pair<const char*, const char*> kTexts[] = {
      {"terrain needs two or more valid points with x ascending",
       "地形の点が 2 つ未満か、X 座標が左から右へ順に並んでいません。"},
      {"terrain has no width", "地形に幅がありません。"},
      {"terrain does not cover the section", "地形が断面の全幅にわたっていません。"},
      {"section has no width", "断面に幅がありません。"},
      {"stratum polygon with fewer than three valid points", "点が 3 つ未満の地層があります。"},
      {"water level with invalid points or x not ascending", "水位の X 座標が左から右へ順に並んでいません。"},
      {"water level needs two or more points", "水位の点が 2 つ未満です。"},
      {"no slip surface", "ケースにすべり面がありません。"},
      {"no terrain or strata", "ケースに地形か地層がありません。"},
  };
  if (err == "slice width below the minimum")
    return CSliceList::WidthProblem(CSliceList::m_regDist) +
           "[設定]-[スライス最大幅] で設定し直してください。";
  for (const auto& [key, text] : kTexts)
    if (err == key) return text;
  return "地形・地層・水位から計算用の断面を作れませんでした（" + err + "）。";
}

std::string UnusableValueReason(const BoundCase& b, const std::vector<char>& weights,
                                const std::vector<char>& cohesion, const std::vector<char>& friction) {
  namespace q = qv::quantity;
  const std::vector<Material>& mats = b.section.Materials();
  const auto name = [&](std::size_t m) {
    return "地層 “" + (m < b.materialNames.size() ? b.materialNames[m] : std::string()) + "” の";
  };
  const std::string mend = "[設定]-[地層の設定] で直してください。";
  for (std::size_t m = 0; m < mats.size(); ++m) {
    const Material& x = mats[m];
    if (Marked(weights, m) && x.gammaT < 0)
      return name(m) + "湿潤重量 γt が負の値 (" + ValueText(x.gammaT, q::kWetWeight) + ") です。" + mend;
    if (Marked(weights, m) && !(x.gammaSat > 0))
      return name(m) + "飽和重量 γsat が " + ValueText(x.gammaSat, q::kSaturatedWeight) +
             " です。0 より大きい値が必要です。" + mend;
    if (Marked(cohesion, m) && x.c < 0)
      return name(m) + "粘着力 C が負の値 (" + ValueText(x.c, q::kCohesion) + ") です。" + mend;
    if (Marked(friction, m) && (x.phiDeg < 0 || x.phiDeg >= 90))
      return name(m) + "内部摩擦角 φ (" + ValueText(x.phiDeg, q::kFrictionAngle) +
             ") が 0 以上 90 未満の範囲にありません。" + mend;
  }
  return {};
}

double ReservoirLevel(const CCase& c) {
  const double level = c.m_nWaterState == 1 || c.m_nWaterState == 2 ? c.m_dWaterLevel2 : c.m_dWaterLevel1;
  return isvalids(level) ? level : kNoValue;
}

std::optional<CaseInput> TakeCaseInput(const CConditionList* list, const CCase* c, double maxWidth,
                                       std::string* error) {
  auto fail = [&](const char* m) -> std::optional<CaseInput> {
    if (error) *error = m;
    return std::nullopt;
  };
  if (!list || !c) return fail("no case");
  // A width below the narrowest one (a file's or an older program's)
  // would cut a surface into ever more slices: refused, never widened.
  if (!std::isfinite(maxWidth) || (maxWidth > 0 && maxWidth < kMinSliceWidth))
    return fail("slice width below the minimum");
  const CShape* terrain = c->GetActiveShape(kKindTopograph, list);
  const CShapeArray* polys = StrataOf(terrain);
  if (!terrain || !polys) return fail("no terrain or strata");
  auto* face = dynamic_cast<const CSpSlideFace*>(c->GetActiveShape(kKindSlideFace, list));
  if (!face) return fail("no slip surface");
  CaseInput out;
  SectionInput& in = out.section;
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
    out.materialNames.push_back(p ? p->m_strName : std::string());
    out.materialStrata.push_back(i);
    out.materialSoilNames.push_back(p ? p->m_strSoilName : std::string());
    in.zones.push_back({poly, static_cast<int>(in.materials.size()) - 1});
  }
  const std::vector<Pt> water = AscendingPts(c->GetActiveShape(kKindWaterLevel, list));
  if (water.size() >= 2) in.water = water;
  in.gammaW = CCase::GetGanmaW();
  std::vector<CShape*> loads;
  c->GetShapeActiveList(kKindOverLoad, list, loads);
  for (CShape* s : loads) {
    auto* ld = dynamic_cast<CSpOverLoad*>(s);
    if (ld && ld->IsValidSettings())
      in.loads.push_back({ld->m_dXStart, ld->m_dXEnd, ld->m_dLoad, ld->m_dLoad});
  }
  out.surface = SurfaceFromSlideFace(*face, &out.singleArc, &out.arcLineArc, &out.raFactors);
  out.slicing.maxWidth = maxWidth;
  out.slicing.divisions = kDefaultDivisions;
  out.slicing.direction = SlicingDirection(list);
  // An end under the ground is carried up to it by the site's rule.
  out.extension = ExtendSurface(out.surface, in.terrain, out.slicing.direction);
  if (out.extension.Any()) {
    const SurfaceExtension& x = out.extension;
    // The R/a factors follow the sections; a section added makes the
    // surface something other than arc – straight – arc.
    if (x.left.extended && x.left.ownSection) {
      out.arcLineArc = false;
      if (!out.raFactors.empty()) out.raFactors.insert(out.raFactors.begin(), 1.0);
    }
    if (x.right.extended && x.right.ownSection) {
      out.arcLineArc = false;
      if (!out.raFactors.empty()) out.raFactors.push_back(1.0);
    }
  }
  out.slicing.strengths.backC = ValueOr(c->m_dStrengthC, 0.0);
  out.slicing.strengths.backPhiDeg = ValueOr(c->m_dStrengthPhi, 0.0);
  out.slicing.strengths.spec1C = ValueOr(list->m_dSpecC1, 0.0);
  out.slicing.strengths.spec1PhiDeg = ValueOr(list->m_dSpecPhi1, 0.0);
  out.slicing.strengths.spec2C = ValueOr(list->m_dSpecC2, 0.0);
  out.slicing.strengths.spec2PhiDeg = ValueOr(list->m_dSpecPhi2, 0.0);
  // Impounded water: the reservoir level is the reference level; after a
  // rise or a fall of the reservoir, the level it has come to.
  if (c->m_nCalcType == 1 || (c->m_nCalcType == 7 && c->m_bTschebWater))
    out.slicing.referenceLevel = ReservoirLevel(*c);
  return out;
}

std::optional<BoundCase> BuildCase(const CaseInput& in, std::string* error) {
  auto sec = Section::Build(in.section, error);
  if (!sec) return std::nullopt;
  return BoundCase{std::move(*sec), in.surface,       in.slicing,        in.singleArc,         in.arcLineArc,
                   in.raFactors,    in.materialNames, in.materialStrata, in.materialSoilNames, in.extension};
}

std::optional<BoundCase> BindCase(const CConditionList* list, const CCase* c, double maxWidth,
                                  std::string* error) {
  auto in = TakeCaseInput(list, c, maxWidth, error);
  if (!in) return std::nullopt;
  return BuildCase(*in, error);
}

void SetStandInSlideFace(CCase& work) {
  CSpSlideFace stand;
  stand.InsertPoint(0, CDPoint(0, 0), 1, 2, 0);
  stand.InsertPoint(1, CDPoint(1, -1), 1, 2, 0);
  stand.InsertPoint(2, CDPoint(2, 0), 0, 2, 0);
  stand.SetOR(1, 0, 1);
  work.SetRepSlideFace(&stand);
}

}  // namespace qv::engine
