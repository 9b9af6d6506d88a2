/*
 * Rebuilds a verification problem as the program's own site model and case, then obtains safety
 * factors from it, either for one given slip surface or for the least one over a grid of circles.
 * Layer lines are first turned into closed polygons, which become strata beside the terrain, water
 * level and loads. The single-surface path then adds a slide face and runs the slice check before
 * the driver; the search path adds none and hands the same model to a repeated-arc set. Both give
 * nullopt when a step refuses the problem. Building a model also writes class-wide settings, so
 * the latest build governs later calculations.
 */
#include "verify/site_model_route.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "lib/engine/arc_case.h"
#include "lib/engine/calc_driver.h"
#include "lib/engine/repeat_list.h"
#include "lib/engine/slice_list.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/stratum.h"

namespace qv::verify {
namespace {

// Every x where a line bends or two lines cross, within [x0, x1].
std::vector<double> KeyXs(const std::vector<std::vector<Pt>>& lines, double x0, double x1) {
  std::vector<double> xs{x0, x1};
  for (const auto& l : lines)
    for (Pt p : l) xs.push_back(p.x);
  for (std::size_t i = 0; i < lines.size(); ++i)
    for (std::size_t j = i + 1; j < lines.size(); ++j) {
      // The probe is a sorted copy that already holds every vertex, so both lines are straight
      // between neighbours and their difference changes sign at most once there.
      std::vector<double> probe = xs;
      std::sort(probe.begin(), probe.end());
      for (std::size_t k = 0; k + 1 < probe.size(); ++k) {
        const double a = probe[k], b = probe[k + 1];
        const double fa = engine::PolylineYClamped(lines[i], a) - engine::PolylineYClamped(lines[j], a);
        const double fb = engine::PolylineYClamped(lines[i], b) - engine::PolylineYClamped(lines[j], b);
        // Linear interpolation of the zero of the difference: a = 0, b = 3, fa = 2, fb = -1 gives
        // x = 2. A difference of exactly zero at a or b adds nothing, because that x is already in
        // the list.
        if ((fa < 0 && fb > 0) || (fa > 0 && fb < 0)) xs.push_back(a + (b - a) * fa / (fa - fb));
      }
    }
  std::sort(xs.begin(), xs.end());
  std::vector<double> out;
  // Drops x outside the range and merges values within 1e-9, so the polygons get no near-duplicate
  // columns.
  for (double x : xs)
    if (x >= x0 && x <= x1 && (out.empty() || x - out.back() > 1e-9)) out.push_back(x);
  return out;
}

}  // namespace

// Needs at least one layer and a non-empty terrain. The first layer's own top line is not read;
// the ground serves as its top.
std::vector<std::vector<Pt>> LayerPolygons(const engine::SectionInput& in) {
  std::vector<std::vector<Pt>> lines{in.terrain};
  for (std::size_t i = 1; i < in.layers.size(); ++i) lines.push_back(in.layers[i].top);
  const double x0 = in.terrain.front().x, x1 = in.terrain.back().x;
  const std::vector<double> xs = KeyXs(lines, x0, x1);
  // Effective tops, layer by layer.
  std::vector<std::vector<double>> tops(in.layers.size(), std::vector<double>(xs.size()));
  for (std::size_t k = 0; k < xs.size(); ++k) {
    double above = engine::PolylineYClamped(in.terrain, xs[k]);
    tops[0][k] = above;
    for (std::size_t i = 1; i < in.layers.size(); ++i) {
      // Each top is held between the base and the effective top above it. With base 0 and ground
      // 10, a line at 12 becomes 10, giving the layer above zero thickness there, and a following
      // line at 4 stays 4.
      above = std::max(in.base, std::min(above, engine::PolylineYClamped(in.layers[i].top, xs[k])));
      tops[i][k] = above;
    }
  }
  std::vector<std::vector<Pt>> polys;
  for (std::size_t i = 0; i < in.layers.size(); ++i) {
    std::vector<Pt> poly;
    for (std::size_t k = 0; k < xs.size(); ++k) poly.push_back({xs[k], tops[i][k]});
    // The ring runs left to right along the top, then back along the bottom, so it has two points
    // per x and the first is not repeated at the end. The test decrements k afterwards because an
    // unsigned index cannot go below zero.
    for (std::size_t k = xs.size(); k-- > 0;)
      poly.push_back({xs[k], i + 1 < in.layers.size() ? tops[i + 1][k] : in.base});
    polys.push_back(std::move(poly));
  }
  return polys;
}

int CalcTypeOf(const std::string& m) {
  if (m == "fellenius") return 0;
  if (m == "modified_fellenius") return 2;
  if (m == "bishop") return 4;
  if (m == "janbu") return 5;
  return -1;
}

// A calcType of -1 from CalcTypeOf is refused here too. All refusals come before the list or the
// case is touched.
bool BuildSiteModel(const Problem& pb, int calcType, CConditionList& list, CCase& c) {
  const engine::SectionInput& in = pb.input;
  if (!in.zones.empty() || in.layers.empty() || in.terrain.size() < 2 || calcType < 0) return false;
  for (const auto& ld : in.loads)
    if (ld.q1 != ld.q2) return false;

  auto* terrain = static_cast<CSpTopograph*>(list.CreateShape(kKindTopograph));
  for (Pt p : in.terrain) terrain->Add(CDPoint(p.x, p.y));
  const auto polys = LayerPolygons(in);
  for (std::size_t i = 0; i < in.layers.size(); ++i) {
    const engine::Material& m = in.materials[in.layers[i].material];
    auto prop = std::make_unique<CStratumProp>();
    prop->m_strName = "layer " + std::to_string(i + 1);
    prop->SetValue(CStratumProp::kC, m.c);
    prop->SetValue(CStratumProp::kPhi, m.phiDeg);
    prop->SetValue(CStratumProp::kGammaT, m.gammaT);
    prop->SetValue(CStratumProp::kGammaSat, m.gammaSat);
    const int id = list.AddNewStratumProp(std::move(prop));
    auto st = std::make_unique<CSpStratum>();
    for (Pt p : polys[i]) st->Add(CDPoint(p.x, p.y));
    st->SetPropID(id);
    terrain->AddNewStratum(std::move(st));
  }
  list.BindStrata();
  list.m_dModelBottom = in.base;
  if (!in.water.empty()) {
    auto* w = list.CreateShape(kKindWaterLevel);
    for (Pt p : in.water) w->Add(CDPoint(p.x, p.y));
  }
  for (const auto& ld : in.loads) {
    auto* l = static_cast<CSpOverLoad*>(list.CreateShape(kKindOverLoad));
    l->m_dXStart = std::min(ld.x1, ld.x2);
    l->m_dXEnd = std::max(ld.x1, ld.x2);
    l->m_dLoad = ld.q1;
  }
  c.Init(&list);
  c.SetCaseName("verify");
  c.SetActive(kKindTopograph, 0, true);
  if (!in.water.empty()) c.SetActive(kKindWaterLevel, 0, true);
  for (int i = 0; i < list.GetShapeSize(kKindOverLoad); ++i) c.SetActive(kKindOverLoad, i, false);
  c.m_nCalcType = calcType;
  c.m_bQuake = pb.kh > 0 ? 1 : 0;
  c.m_dKh = pb.kh;
  // These three settings belong to the classes, not to this case, and stay in force after it is
  // gone. Finish calculating one problem before building another.
  CCase::SetGanmaW(in.gammaW);
  CSliceList::m_bEnRegDist = 1;
  CSliceList::m_regDist = pb.slicing.maxWidth;
  return true;
}

void AddSlideFace(const engine::SlipSurface& surface, const std::vector<Pt>& polyline, CConditionList& list,
                  CCase& c) {
  auto* face = static_cast<CSpSlideFace*>(list.CreateShape(kKindSlideFace));
  if (surface.isCircle) {
    const Circle& k = surface.circle;
    // Three points on the lower arc, left to right. For centre (0, 10) and radius 10 they are
    // about (-9.40, 6.58), (0, 0) and (9.40, 6.58). The exact centre and radius are set separately
    // afterwards.
    for (double a : {200.0, 270.0, 340.0}) {
      const double t = a * kPi / 180;
      face->InsertPoint(face->GetSize(), CDPoint(k.c.x + k.r * std::cos(t), k.c.y + k.r * std::sin(t)), 1, 2,
                        0);
    }
    face->SetOR(k.c.x, k.c.y, k.r);
  } else {
    for (Pt p : polyline) face->InsertPoint(face->GetSize(), CDPoint(p.x, p.y), 0, 2, 0);
  }
  // The face was created after the case was initialised, so the case is adjusted to the list
  // before the new last index is activated.
  c.AdjustDatasize(&list);
  c.SetActive(kKindSlideFace, list.GetShapeSize(kKindSlideFace) - 1, true);
}

// Besides an unsuitable problem, nullopt covers a surface that fails the slice check, rejected
// case parameters and an invalid factor.
std::optional<double> SiteModelFs(const Problem& pb, int calcType, const engine::SlipSurface& surface) {
  CConditionList list;
  CCase c;
  if (!BuildSiteModel(pb, calcType, list, c)) return std::nullopt;
  AddSlideFace(surface, pb.polyline, list, c);

  CSliceList slices;
  if (slices.CheckFsCalculatable(&list, &c) != 0) return std::nullopt;
  CCalcDriver d;
  d.CreateCalc(&c);
  d.SetDataPtr(&c, &list);
  if (!d.CheckCaseParams()) return std::nullopt;
  double fn = kNoValue, fe = kNoValue;
  d.KeisanFs(&fn, &fe, &slices);
  // Same test as the quake flag in BuildSiteModel, so the seismic factor is read only when kh is
  // positive.
  const double fs = pb.kh > 0 ? fe : fn;
  if (!isvalids(fs)) return std::nullopt;
  return fs;
}

std::optional<SearchOutcome> SiteModelSearch(const Problem& pb, int calcType) {
  CConditionList list;
  CCase c;
  if (!pb.isSearch || !BuildSiteModel(pb, calcType, list, c)) return std::nullopt;
  // The file's grid as one centre range given with its radii.
  CRepeatList repeats;
  const int index = repeats.AddArc(0);
  CArcSetRadius* set = repeats.GetArcSet(index);
  set->m_dX1 = pb.xc.from;
  set->m_dX2 = pb.xc.to;
  set->m_nCountX = pb.xc.count;
  set->m_dY1 = pb.yc.from;
  set->m_dY2 = pb.yc.to;
  set->m_nCountY = pb.yc.count;
  set->m_dFrom = pb.r.from;
  set->m_dTo = pb.r.to;
  set->m_nCount = pb.r.count;
  CArcCase arc;
  arc.Init(&repeats);
  arc.Add(CArcCase::kCentreRange);
  arc.SetActive(CArcCase::kCentreRange, index, true);
  // The set is fetched back through the arc case, so it is found only after the activation above.
  CArcSetRadius* active = repeats.GetActiveArcset(&arc);
  if (!active) return std::nullopt;
  active->SetDataPtr(&c, &list, &arc, &repeats);
  if (active->CheckCondition() != CArcSet::kCheckOk) return std::nullopt;
  CRepMesh* mesh = active->CalcRepeat(nullptr, nullptr, 0, 0);
  if (!mesh || active->GetLastRunStatus() != CArcSet::kRunDone) return std::nullopt;
  const CRepMeshPoint* best = mesh->GetAt(pb.kh > 0 ? mesh->m_nMinFsE : mesh->m_nMinFs);
  SearchOutcome out;
  out.trials = mesh->GetSize();
  out.valid = mesh->ValidCount();
  // With no best point the outcome is still returned, with its counts filled and fs left at
  // kNoValue, so callers must check fs.
  if (best) {
    out.fs = pb.kh > 0 ? best->m_dFsE : best->m_dFs;
    out.xc = best->m_dX;
    out.yc = best->m_dY;
    out.r = best->m_dR;
  }
  return out;
}

}  // namespace qv::verify
