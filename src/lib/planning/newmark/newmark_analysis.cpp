// The Newmark analysis run on a case (see newmark_analysis.h).
#include "lib/planning/newmark/newmark_analysis.h"

#include <cmath>
#include <limits>

#include "lib/engine/arc_case.h"
#include "lib/engine/calc_driver.h"
#include "lib/engine/newmark/moved_arc.h"
#include "lib/engine/newmark/ra_block.h"
#include "lib/engine/newmark/strength.h"
#include "lib/engine/newmark/yield.h"
#include "lib/engine/repeat/arc_set.h"
#include "lib/engine/repeat/chunk_runner.h"
#include "lib/engine/repeat/rep_mesh.h"
#include "lib/engine/repeat/repeat_context.h"
#include "lib/engine/repeat_list.h"
#include "lib/engine/slice_list.h"
#include "lib/planning/newmark/newmark_common.h"
#include "lib/sitemodel/case.h"

namespace {

using namespace qv::engine;
using qv::engine::newmark::ApplyStrength;
using qv::engine::newmark::BlockState;
using qv::engine::newmark::CircleBlockState;
using qv::engine::newmark::Integrate;
using qv::engine::newmark::KhReverse;
using qv::engine::newmark::MaterialProps;
using qv::engine::newmark::MovedArc;
using qv::engine::newmark::MovedBlockState;
using qv::engine::newmark::NewmarkArc;
using qv::engine::newmark::NewmarkArcList;
using qv::engine::newmark::RaBlock;
using qv::engine::newmark::RaBlockState;
using qv::engine::newmark::RaSection;
using qv::engine::newmark::Regeometry;

// The gal setting is in cm/s², so dividing by 100 gives m/s²: a setting of 980 gives 9.8.
double Gravity() { return CCase::GetGalUnit() / 100.0; }

// The ky the integration runs with: a missing one never slides; a negative
// one reads 0 when the case says so.
BlockState ForMotion(BlockState b) {
  // The infinity set here is for the integration only. Kept turns it back into kNewmarkNoKy before
  // anything is stored.
  if (qv::IsNoValue(b.ky)) b.ky = std::numeric_limits<double>::infinity();
  else if (b.ky < 0.0 && CCase::GetKyMinusTo0()) b.ky = 0.0;
  return b;
}

// A ky as the data keep it: kNewmarkNoKy when there is none.
double Kept(double ky) { return std::isfinite(ky) && qv::isvalids(ky) ? ky : kNewmarkNoKy; }

// Copies the engine's series into the data's step type, one step for one. Only ky is altered,
// because the infinity of ForMotion would otherwise end up in the stored steps.
DatNewmarkArray Kept(const qv::engine::newmark::DatNewmarkArray& series) {
  DatNewmarkArray out;
  out.steps.reserve(series.size());
  for (const auto& s : series) {
    DatNewmark d(s);
    d.m.ky = Kept(s.ky);
    out.steps.push_back(d);
  }
  return out;
}

// The search of the arc case: its own, or made again from its settings.
const RepeatContext* SearchOf(CNewmarkCommon& nm, bool runWhenNone, std::string* error) {
  // Tries the cheapest source first: the search context the arc case still holds, then one
  // restored from its stored result mesh, and only then a full run. On failure it returns null and
  // puts the message for the user in *error.
  CArcCase* arc = nm.m_pArcCase;
  if (!arc || !nm.m_pCase || !nm.m_pList) {
    *error = "繰り返し円弧計算の設定が行われていません";
    return nullptr;
  }
  if (arc->GetSearchContext()) return arc->GetSearchContext();
  CArcSetRadius* set = nm.m_pRepeats ? nm.m_pRepeats->GetActiveArcset(arc) : nullptr;
  if (!set) {
    *error = "繰り返し円弧計算の設定が行われていません";
    return nullptr;
  }
  // The set is bound to the current case, list and arc case before it is asked to restore, check
  // or run anything for them.
  set->SetDataPtr(nm.m_pCase, nm.m_pList, arc, nm.m_pRepeats);
  if (arc->GetResultMesh() && set->RestoreSearchContext()) return arc->GetSearchContext();
  // Only CalcNewmarkArcList passes true here. The sliding calculation and the moved arc stop with
  // a message instead of starting a whole search themselves.
  if (!runWhenNone) {
    *error = "繰り返し円弧計算の結果がありません";
    return nullptr;
  }
  if (const int code = set->CheckCondition()) {
    *error = CArcSet::CheckMessage(code, set->GetName());
    return nullptr;
  }
  set->CalcRepeat(nullptr, nullptr, 0, 0);
  // Whether the run worked is judged by the context it leaves in the arc case. The set's own error
  // text is preferred to the general message.
  if (!arc->GetSearchContext()) {
    *error = set->GetLastRunError().empty() ? std::string("繰り返し円弧計算ができませんでした")
                                            : set->GetLastRunError();
    return nullptr;
  }
  return arc->GetSearchContext();
}

// The peak and residual masses of one arc of the search.
bool ArcMasses(const RepeatContext& ctx, const std::vector<const CStratumProp*>& props, double x, double y,
               double r, SliceSet& peak, SliceSet& residual) {
  // A mesh point with just the centre, the radius and an ok status is enough to slice the arc
  // again, so arcs from the Newmark list can be used as well as those of the mesh.
  CRepMeshPoint p;
  p.m_dX = x, p.m_dY = y, p.m_dR = r;
  p.m_nStatus = kRepArcOk;
  if (!SliceResultArc(ctx.input, p, peak)) return false;
  // The arc is sliced once and copied, so both masses have the same geometry and differ only in
  // the strengths applied next (false: peak, true: residual).
  residual = peak;
  ApplyStrength(peak, props, false);
  ApplyStrength(residual, props, true);
  return true;
}

// Residual strength takes effect after the start of sliding only when the data's switch is on.
// CalcArcRecord and CalcSlipRecord both also pass a null residual state when it is off.
qv::engine::newmark::Options OptionsOf(const CNewmarkData& d) {
  qv::engine::newmark::Options o;
  o.galUnit = CCase::GetGalUnit();
  o.residualAfterStart = d.m_bResidual != 0;
  return o;
}

// Slides the selected arc under rec. It finds the search context, slices the arc with both
// strengths, gets the state at rest of each mass and integrates the motion. Results go into nm and
// rec, which the caller passes as working copies, so an early return needs no undoing.
std::string CalcArcRecord(CNewmarkCommon& nm, NewmarkRecord& rec) {
  std::string error;
  const RepeatContext* ctx = SearchOf(nm, false, &error);
  if (!ctx) return error;
  const NewmarkArc* arc = nm.m_pArcCase->m_newmarkArcs.Selected();
  if (!arc) return "解析する円弧が選択されていません";
  const auto props = MaterialProps(nm.m_pList, nm.m_pCase, ctx->bound);
  SliceSet peak, residual;
  if (!ArcMasses(*ctx, props, arc->x, arc->y, arc->r, peak, residual) || !peak.isCircle)
    return "選択された円弧のスライスを作成できません";
  const MethodParams p = ctx->input.method;
  const double g = Gravity();
  const BlockState bp = CircleBlockState(peak, p, g), br = CircleBlockState(residual, p, g);
  MovedArc mp{&peak, &ctx->bound.section, p, g, CCase::GetGanmaW(), nm.m_bLiftedSlices != 0};
  // The copy shares the section, method and constants; only the mass at rest differs. Both hold
  // pointers to locals of this function and to the context, so regeo must not be used after the
  // return.
  MovedArc mr = mp;
  mr.rest = &residual;
  // Receives the slices of each moved position. It is reused from call to call and its contents
  // are not read here.
  SliceSet scratch;
  Regeometry regeo;
  // With the moved arc switched off regeo stays empty, and Integrate gets only the two states at
  // rest.
  if (nm.m_bMovedArc)
    regeo = [&](double theta, bool res) { return ForMotion(MovedBlockState(res ? mr : mp, theta, scratch)); };
  // The motion runs on adjusted copies, while bp and br keep the calculated ky for the data. With
  // ky = −0.02 and the switch of ForMotion on, the block moves with 0 but m_dKyPeak still records
  // −0.02.
  const BlockState rp = ForMotion(bp), rr = ForMotion(br);
  rec.result = Kept(Integrate(rec.Record(), rp, nm.m_bResidual ? &rr : nullptr, OptionsOf(nm), regeo));
  nm.m_dKyPeak = Kept(bp.ky);
  nm.m_dKyResidual = nm.m_bResidual ? Kept(br.ky) : kNewmarkNoKy;
  nm.m_cont = {arc->x, arc->y, arc->r};
  return {};
}

// The R/a kind's sections of an arc–straight–arc surface (pieces in x:
// arc, line, arc): each arc's radius and its centre's distance a from the
// line, a = R / (R/a) of the slices' correction.
std::array<RaSection, 3> RaSectionsOf(const CSliceList& sl) {
  // The middle entry, the line, keeps its defaults. The caller must have checked that the surface
  // has three pieces, since pieces 0 and 2 are read without a test.
  std::array<RaSection, 3> out;
  const SlipSurface& s = sl.Bound()->surface;
  for (std::size_t k : {std::size_t{0}, std::size_t{2}}) {
    const SurfacePiece& a = s.pieces[k];
    const double ra = sl.GetKukanRa(static_cast<int>(k));
    out[k].arc = true;
    out[k].centre = {a.cx, a.cy};
    out[k].r = a.r;
    // With R = 12 and R/a = 1.2 the distance is a = 10. A missing or non-positive R/a gives a = 0,
    // which also avoids a division by zero.
    out[k].a = qv::isvalids(ra) && ra > 0.0 ? a.r / ra : 0.0;
  }
  return out;
}

// The R/a counterpart of CalcArcRecord: the slices come from the case's own calculation driver
// instead of a search, and both strengths are applied to copies of them.
std::string CalcSlipRecord(CNewmarkCommon& nm, NewmarkRecord& rec) {
  if (std::string m = NewmarkSlipParamsMessage(nm.m_pList, nm.m_pCase); !m.empty()) return m;
  CCalcDriver drv;
  drv.SetDataPtr(nm.m_pCase, nm.m_pList);
  drv.CreateCalc(nm.m_pCase);
  CSliceList* sl = drv.CreateSliceList();
  // Three pieces are a precondition of RaSectionsOf, so the count is tested before the sections
  // are taken.
  if (!sl || sl->GetSize() == 0 || !sl->Bound() || sl->Bound()->surface.pieces.size() != 3)
    return "指定すべり面のスライスを作成できません";
  MethodParams p;
  if (!drv.MethodFor(sl, &p)) return "計算方法が不明です";
  const auto props = MaterialProps(nm.m_pList, nm.m_pCase, *sl->Bound());
  // Copies, because ApplyStrength changes the slices it is given and both sets must start from the
  // driver's values.
  SliceSet peak = sl->Core(), residual = sl->Core();
  ApplyStrength(peak, props, false);
  ApplyStrength(residual, props, true);
  const double g = Gravity();
  const auto secs = RaSectionsOf(*sl);
  const RaBlock bp = RaBlockState(peak, p, g, secs), br = RaBlockState(residual, p, g, secs);
  const BlockState rp = ForMotion(bp.state), rr = ForMotion(br.state);
  // No regeometry is passed for this kind: the states at rest serve for the whole motion.
  rec.result = Kept(Integrate(rec.Record(), rp, nm.m_bResidual ? &rr : nullptr, OptionsOf(nm)));
  nm.m_dKyPeak = Kept(bp.state.ky);
  nm.m_dKyResidual = nm.m_bResidual ? Kept(br.state.ky) : kNewmarkNoKy;
  // The stored bases are those of the peak strength, also when the residual strength is switched
  // on. The line has no radius or distance, so its R and a are written as 0.
  for (std::size_t k = 0; k < 3; ++k) {
    const RaSection& s = bp.sections[k];
    CNewmarkRA_CalcBase& b = nm.m_ra[k];
    b.m_dR = s.arc ? s.r : 0.0;
    b.m_dA = s.arc ? s.a : 0.0;
    b.m_dRa = s.ra;
    b.m_dDrive = s.drive;
    b.m_dResist = s.resist;
    b.m_dJ = s.j;
    b.m_dMass = s.mass;
  }
  return {};
}

}  // namespace

int NewmarkArcMethod(const CArcCase& arc, const CCase* c) {
  // A negative formula means that the arc case has none of its own and follows the case. Without a
  // case the result is −1, which NewmarkRepeatParamsMessage rejects like any other unsuitable
  // method.
  if (arc.m_key.m_nFormula >= 0) return arc.m_key.m_nFormula;
  return c ? c->m_nCalcType : -1;
}

std::string NewmarkRepeatParamsMessage(const CArcCase& arc, const CCase* c) {
  const int m = NewmarkArcMethod(arc, c);
  if (m == 2 || m == 8) return {};
  return "ニューマーク法計算（繰り返し円弧）は、計算式が「修正Fellenius法」または"
         "「修正Fellenius法(道路土工)」の場合のみ計算できます。";
}

std::string NewmarkSlipParamsMessage(const CConditionList* list, CCase* c) {
  const std::string need =
      "ニューマーク法計算（指定すべり）は、計算式が「Fellenius法(R/a補正)」で、"
      "すべり面が円弧－直線－円弧の場合のみ計算できます。";
  // The method number is tested first, so a driver is built only for a case of method 3.
  if (!list || !c || c->m_nCalcType != 3) return need;
  CCalcDriver drv;
  drv.SetDataPtr(c, list);
  drv.CreateCalc(c);
  if (!drv.CheckCaseParams()) return need;
  return {};
}

std::string CalcNewmarkArcList(CNewmarkCommon& nm, const NewmarkProgress& progress) {
  if (!nm.m_pArcCase) return "繰り返し円弧計算の設定が行われていません";
  // Checked before SearchOf, which may run the whole search: an unsuitable method is refused
  // without that wait.
  if (std::string m = NewmarkRepeatParamsMessage(*nm.m_pArcCase, nm.m_pCase); !m.empty()) return m;
  std::string error;
  const RepeatContext* ctx = SearchOf(nm, true, &error);
  if (!ctx) return error;
  const CRepMesh* mesh = nm.m_pArcCase->GetResultMesh();
  if (!mesh) return "繰り返し円弧計算の結果がありません";
  const auto props = MaterialProps(nm.m_pList, nm.m_pCase, ctx->bound);
  NewmarkArcList list;
  // Only the filters are taken over from the old list. They are in place before LeastKy picks the
  // selection below.
  list.filters = nm.m_pArcCase->m_newmarkArcs.filters;
  const long total = static_cast<long>(mesh->m_points.size());
  const MethodParams p = ctx->input.method;
  // The arcs on every core: each chunk's list is made by its worker and
  // the lists are joined in the order of the arcs.
  constexpr long kChunk = 64;
  // Rounded up so that a last, partly filled chunk has its own list: 130 arcs give (130 + 63) / 64
  // = 3.
  std::vector<std::vector<NewmarkArc>> chunks(static_cast<std::size_t>((total + kChunk - 1) / kChunk));
  struct Masses {
    SliceSet peak, residual;
  };
  ChunkProgress report;
  if (progress)
    report = [&](long done, long all) { return progress(static_cast<int>(done), static_cast<int>(all)); };
  const int threads = ChunkThreads(0, total, kChunk, 4 * kChunk);
  const bool done = RunInChunks<Masses>(total, threads, kChunk, report, [&](Masses& m, long from, long to) {
    // Each chunk writes to its own vector, so the workers need no lock. The index relies on chunks
    // starting at multiples of kChunk: from = 128 gives list 2.
    std::vector<NewmarkArc>& out = chunks[static_cast<std::size_t>(from / kChunk)];
    for (long i = from; i < to; ++i) {
      const CRepMeshPoint& pt = mesh->m_points[static_cast<std::size_t>(i)];
      // Arcs that are invalid or cannot be sliced are left out, so the list may be shorter than
      // the mesh. The serial number kept below ties an entry to its mesh point, its position does
      // not.
      if (!pt.IsValid() || !ArcMasses(*ctx, props, pt.m_dX, pt.m_dY, pt.m_dR, m.peak, m.residual)) continue;
      NewmarkArc a;
      a.serial = pt.m_nSerial;
      a.x = pt.m_dX, a.y = pt.m_dY, a.r = pt.m_dR;
      a.fs = pt.m_dFs;
      a.depth = pt.m_dDepth;
      a.xl = pt.m_dXL, a.yl = pt.m_dYL, a.xr = pt.m_dXR, a.yr = pt.m_dYR;
      a.kyPeak = KhReverse(m.peak, p, 1.0);
      a.kyResidual = KhReverse(m.residual, p, 1.0);
      out.push_back(a);
    }
  });
  // A cancelled run returns here, before the arc case's list or the results are touched.
  if (!done) return "計算を中止しました";
  // Joining by chunk number makes the order of the list independent of which worker finished
  // first.
  for (auto& c : chunks) list.all.insert(list.all.end(), c.begin(), c.end());
  list.selected = list.LeastKy();
  nm.m_pArcCase->m_newmarkArcs = std::move(list);
  // The series of all records go too, since they were calculated for the arc selected before.
  nm.ClearResults();
  return {};
}

std::string CalcNewmarkRecord(CNewmarkCommon& nm) {
  NewmarkRecord* cur = nm.GetCurrentData();
  if (!cur) return "地震波が選択されていません";
  if (cur->t.size() < 2) return "地震波「" + cur->name + "」のデータが足りません";
  if (!nm.m_pCase || !nm.m_pList) return "ケースが設定されていません";
  // The run works on a copy of the record and a copy of the data, so a failure at any point leaves
  // nm unchanged.
  NewmarkRecord rec = *cur;
  CNewmarkCommon work = nm;  // the data change only when the run succeeds
  const std::string m =
      nm.WhatNM() == CNewmarkData::kArcsKind ? CalcArcRecord(work, rec) : CalcSlipRecord(work, rec);
  if (!m.empty()) return m;
  // Only the CNewmarkData part is assigned; the bound objects and the case name of nm stay. The
  // record follows afterwards because this assignment brings in work's records, whose current one
  // still has the old series. It is looked up anew, as the assignment may have moved the records.
  static_cast<CNewmarkData&>(nm) = static_cast<const CNewmarkData&>(work);
  *nm.GetCurrentData() = std::move(rec);
  nm.SetResultCase(nm.m_pCase->GetCaseName());
  return {};
}

double NewmarkRestRotation(const CNewmarkCommon& nm) {
  const DatNewmarkArray* s = nm.GetCurrentResult();
  if (!s) return 0.0;
  // Searched from the end: with velocities 0, 0.2, 0, 0.1 the rotation of the third step is
  // returned, although the last step has turned further.
  for (int k = s->GetSize() - 1; k >= 0; --k)
    if (s->GetResult(k)->GetVel() <= 0.0) return s->GetResult(k)->GetRot();
  return 0.0;
}

std::optional<NewmarkMovedMass> MakeCalcDriverAfterMoveEnko(const CNewmarkCommon& nm, double theta) {
  CNewmarkCommon& n = const_cast<CNewmarkCommon&>(nm);  // only a stored search may be made again
  std::string error;
  // The error text is dropped; the caller learns only that there is no moved mass.
  const RepeatContext* ctx = nm.WhatNM() == CNewmarkData::kArcsKind ? SearchOf(n, false, &error) : nullptr;
  const NewmarkArc* arc = nm.m_pArcCase ? nm.m_pArcCase->m_newmarkArcs.Selected() : nullptr;
  if (!ctx || !arc) return std::nullopt;
  const auto props = MaterialProps(nm.m_pList, nm.m_pCase, ctx->bound);
  SliceSet peak, residual;
  if (!ArcMasses(*ctx, props, arc->x, arc->y, arc->r, peak, residual) || !peak.isCircle) return std::nullopt;
  // The switch alone decides the strength: when it is on, the residual mass is used at every θ,
  // including 0.
  const SliceSet& rest = nm.m_bResidual ? residual : peak;
  MovedArc m{&rest,     &ctx->bound.section, ctx->input.method,
             Gravity(), CCase::GetGanmaW(),  nm.m_bLiftedSlices != 0};
  NewmarkMovedMass out;
  // MovedBlockState fills out.slices and returns the state that belongs to them, so both describe
  // the same rotation.
  out.state = MovedBlockState(m, theta, out.slices);
  return out;
}

void NewmarkTurnedArc::Turn(double x, double y, double& ox, double& oy) const {
  // A plain rotation about the centre, anticlockwise for a positive angle: with a quarter turn, a
  // point 1 m to the right of the centre goes to 1 m above it.
  const double dx = x - cx, dy = y - cy;
  ox = cx + dx * std::cos(angle) - dy * std::sin(angle);
  oy = cy + dx * std::sin(angle) + dy * std::cos(angle);
}

std::optional<NewmarkTurnedArc> TurnedArc(const CNewmarkCommon& nm, double theta) {
  const NewmarkArc* arc = nm.m_pArcCase ? nm.m_pArcCase->m_newmarkArcs.Selected() : nullptr;
  if (!arc || !qv::isvalids(arc->xl) || !qv::isvalids(arc->xr)) return std::nullopt;
  NewmarkTurnedArc out;
  out.cx = arc->x, out.cy = arc->y, out.r = arc->r;
  // The mass slides toward its lower end: clockwise when that is the left one.
  out.angle = arc->yl <= arc->yr ? -theta : theta;
  // Turn reads the centre and the signed angle, so the ends come after both are set. With the left
  // end lower and θ > 0, a point straight below the centre moves to x = cx − r·sin θ, toward the
  // left.
  out.Turn(arc->xl, arc->yl, out.xl, out.yl);
  out.Turn(arc->xr, arc->yr, out.xr, out.yr);
  return out;
}
