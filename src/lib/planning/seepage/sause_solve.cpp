// The run of the seepage analysis (see sause_run.h): steady or transient
// flow on the case's model, then the stability of every output step on its
// pore-pressure field.
#include <cmath>
#include <limits>
#include <memory>

#include "lib/engine/arc_case.h"
#include "lib/engine/repeat/arc_set.h"
#include "lib/engine/repeat_list.h"
#include "lib/engine/seepage/phreatic.h"
#include "lib/engine/seepage/steady.h"
#include "lib/engine/seepage/transient.h"
#include "lib/planning/seepage/sause_run.h"
#include "lib/planning/step_runner.h"
#include "lib/sitemodel/case.h"

using namespace qv::engine;
namespace sp = qv::engine::seepage;
using qv::isvalids;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

double Level(double v, int fixed) { return fixed && isvalids(v) ? v : kNaN; }

// m³/s per metre into the driver's unit (a volume is summed by the caller).
double RateInUnit(double q, int unit) {
  switch (unit) {
    case CSauseDriver::kPerMinute: return q * 60.0;
    case CSauseDriver::kPerHour: return q * 3600.0;
    case CSauseDriver::kPerDay: return q * 86400.0;
    default: return q;
  }
}

sp::GroundFaces FacesOf(const CSauseDriver& d) {
  sp::GroundFaces f;
  if (d.m_nFaceSetting != 1) return f;
  for (const CSauseFace& x : d.m_faces[0]) f.noInfiltration.emplace_back(x.m_dX1, x.m_dX2);
  for (const CSauseFace& x : d.m_faces[1]) f.noSeepage.emplace_back(x.m_dX1, x.m_dX2);
  return f;
}

// Stability of the steps of one run: the specified slip through the case's
// own route, or the repeated-arc search on a copy of the arc case.
class StepStability {
 public:
  StepStability(const CSauseDriver& d, const CConditionList* list, const SauseArcs& arcs)
      : d_(d), list_(list) {
    CCase* c = d.m_pCase;
    repeated_ = c && c->IsRepeatCaseSetting() && arcs.arcCase && arcs.repeats;
    if (repeated_) {
      arc_ = std::make_unique<CArcCase>(*arcs.arcCase);
      arc_->ClearOldResult();
      set_ = arcs.repeats->GetActiveArcset(arcs.arcCase);
      if (!set_) reason_ = "繰り返し円弧の設定がありません。";
      repeats_ = arcs.repeats;
    } else if (!runner_.SetCase(list, c, &reason_) && reason_.empty()) {
      reason_ = "ケースを計算できません。";
    }
  }
  ~StepStability() {
    if (set_) {
      set_->SetPoreField(nullptr);
      set_->SetDataPtr(d_.m_pCase, list_, nullptr, repeats_);
    }
  }

  // The result of one step on its pore field (null: `err` says why);
  // keepMesh: the search mesh stays with it.
  std::unique_ptr<CSauseResultSuii> Run(const std::shared_ptr<const sp::MeshPoreField>& field,
                                        const std::string& err, bool keepMesh) {
    auto r = std::make_unique<CSauseResultSuii>();
    if (!field) {
      r->m_strReason = "水頭分布を使えません: " + err;
      return r;
    }
    if (!reason_.empty()) {
      r->m_strReason = reason_;
      return r;
    }
    if (!repeated_) {
      const StepValues v = runner_.Run([&](CaseInput& in, std::string*) {
        in.slicing.pore = field.get();
        return true;
      });
      r->m_dFsN = v.fsN, r->m_dFsE = v.fsE, r->m_strReason = v.reason;
      return r;
    }
    set_->SetPoreField(field);
    set_->SetDataPtr(d_.m_pCase, list_, arc_.get(), repeats_);
    set_->CalcRepeat(nullptr, nullptr, 0, 0);
    CRepMesh* m = arc_->GetResultMesh();
    if (set_->GetLastRunStatus() != CArcSet::kRunDone || !m) {
      r->m_strReason =
          set_->GetLastRunError().empty() ? "繰り返し円弧計算ができませんでした。" : set_->GetLastRunError();
      return r;
    }
    // The accepted arc: the least safety factor (the seismic one when the
    // seismic values are shown and were computed).
    const CRepMeshPoint* best = nullptr;
    for (int i = 0; i < m->GetSize(); ++i) {
      const CRepMeshPoint* p = m->GetAt(i);
      if (!p->IsValid()) continue;
      const double fs = d_.m_nSeismic && isvalids(p->m_dFsE) ? p->m_dFsE : p->m_dFs;
      const double bf = best ? (d_.m_nSeismic && isvalids(best->m_dFsE) ? best->m_dFsE : best->m_dFs) : 0;
      if (isvalids(fs) && (!best || fs < bf)) best = p;
    }
    r->SetAcceptData(best);
    if (best) r->m_dFsN = best->m_dFs, r->m_dFsE = best->m_dFsE;
    else r->m_strReason = "安全率を求められる円弧がありません。";
    if (keepMesh) r->SetResultMesh(std::make_unique<CRepMesh>(*m));
    arc_->ClearOldResult();
    return r;
  }

 private:
  const CSauseDriver& d_;
  const CConditionList* list_;
  bool repeated_ = false;
  CStepRunner runner_;
  std::unique_ptr<CArcCase> arc_;
  CArcSetRadius* set_ = nullptr;
  const CRepeatList* repeats_ = nullptr;
  std::string reason_;
};

double RainAt(const CSauseDriver& d, double t) {
  for (const CSauseStage& s : d.m_stages)
    if (t > s.m_dStart - 1e-9 && t <= s.m_dEnd + 1e-9) return s.m_dRain;
  return 0.0;
}

// The pore field of a step's heads; null when it cannot be made (`err`
// says why).
std::shared_ptr<const sp::MeshPoreField> FieldOf(const sp::SeepMesh& mesh, const std::vector<double>& head,
                                                 std::string* err) {
  auto made = sp::MeshPoreField::Make(mesh, head, err);
  if (!made) return nullptr;
  return std::make_shared<const sp::MeshPoreField>(std::move(*made));
}

std::vector<double> ObsHeads(const CSauseDriver& d, const sp::SeepMesh& mesh, const sp::MeshPoreField* f) {
  std::vector<double> out;
  for (const CSausePoint& p : d.m_points) {
    const bool inside =
        f && p.m_dX >= mesh.xMin - 1e-9 && p.m_dX <= mesh.xMax + 1e-9 && p.m_dY >= mesh.base - 1e-9;
    out.push_back(inside ? f->PressureHead(p.m_dX, p.m_dY) : qv::kNoValue);
  }
  return out;
}

// Step 2a: the steady flow under the first row's levels and rain, as one
// result row; empty text: solved.
std::string SolveSteadyRows(const CSauseDriver& d, const CConditionList* list, const SauseModel& model,
                            const SauseProgress& progress, std::vector<CSauseRow>& rows) {
  const int unit = d.m_nFlowUnit;
  sp::SteadyProblem p;
  p.soils = model.soils;
  p.faces = FacesOf(d);
  double l = 0, r = 0;
  if (!d.m_stages.empty()) {
    l = d.m_stages[0].m_dLeft, r = d.m_stages[0].m_dRight;
    p.rain = d.m_stages[0].m_dRain / 1000.0 / 3600.0;
  } else {
    WaterLevelEnds(d.m_pCase, list, &l, &r);
  }
  p.leftHead = Level(l, d.m_bFixLeft);
  p.rightHead = Level(r, d.m_bFixRight);
  p.maxIterations = 2000;
  if (progress && !progress(0.0)) return "中止しました。";
  const sp::SteadyResult s = sp::SolveSteady(model.mesh, p);
  if (!s.converged) return "定常流解析が収束しませんでした。" + s.message;
  CSauseRow row;
  row.m_dRain = d.m_stages.empty() ? 0.0 : d.m_stages[0].m_dRain;
  row.m_dFlow1 = RateInUnit(s.inflow, unit == CSauseDriver::kVolume ? -1 : unit);
  row.m_dFlow2 = RateInUnit(s.outflow, unit == CSauseDriver::kVolume ? -1 : unit);
  row.m_dHead = s.head;
  rows.push_back(std::move(row));
  return "";
}

// Step 2b: the transient flow through the stages, one result row per time
// step with the flows (or the volumes since the start); a run that stops
// early keeps its steps and leaves its reason in runMessage.  Empty text:
// solved.
std::string SolveTransientRows(const CSauseDriver& d, const SauseModel& model, const SauseProgress& progress,
                               std::vector<CSauseRow>& rows, std::string& runMessage) {
  const sp::SeepMesh& mesh = model.mesh;
  const int unit = d.m_nFlowUnit;
  sp::TransientProblem p;
  p.soils = model.soils;
  p.faces = FacesOf(d);
  for (const CSauseStage& s : d.m_stages)
    p.stages.push_back({s.m_dStart, s.m_dEnd, s.m_dDt, s.m_dRain, Level(s.m_dLeft, d.m_bFixLeft),
                        Level(s.m_dRight, d.m_bFixRight)});
  // The run starts from the steady flow under the first row's levels
  // without rain (hydrostatic when that does not converge).
  sp::SteadyProblem start;
  start.soils = model.soils;
  start.faces = p.faces;
  start.leftHead = p.stages[0].leftLevel, start.rightHead = p.stages[0].rightLevel;
  start.maxIterations = 2000;
  if (!std::isnan(start.leftHead) || !std::isnan(start.rightHead)) {
    const sp::SteadyResult s0 = sp::SolveSteady(mesh, start);
    if (s0.converged) p.initialHead = s0.head;
  }
  p.initialLevel = kNaN;
  const double end = p.stages.back().end;
  const sp::TransientResult run =
      sp::SolveTransient(mesh, p, [&](double t, double) { return !progress || progress(0.7 * t / end); });
  if (run.cancelled) return "中止しました。以前の結果はそのままです。";
  if (run.steps.empty()) return "浸透流解析ができませんでした。" + run.message;
  if (!run.completed) runMessage = run.message;
  double volIn = 0, volOut = 0, prevT = 0, prevIn = 0, prevOut = 0;
  for (std::size_t i = 0; i < run.steps.size(); ++i) {
    const sp::TransientStep& s = run.steps[i];
    if (i == 0) prevIn = s.inflow, prevOut = s.outflow;
    volIn += 0.5 * (prevIn + s.inflow) * (s.time - prevT);
    volOut += 0.5 * (prevOut + s.outflow) * (s.time - prevT);
    prevT = s.time, prevIn = s.inflow, prevOut = s.outflow;
    CSauseRow row;
    row.m_dTime = s.time;
    row.m_dRain = RainAt(d, s.time);
    row.m_dFlow1 = unit == CSauseDriver::kVolume ? volIn : RateInUnit(s.inflow, unit);
    row.m_dFlow2 = unit == CSauseDriver::kVolume ? volOut : RateInUnit(s.outflow, unit);
    row.m_dHead = s.head;
    rows.push_back(std::move(row));
  }
  return "";
}

// Step 3: one pore field per row, for the observation points and the
// stability; empty text: done.
std::string StepStabilities(CSauseDriver& d, const CConditionList* list, const SauseArcs& arcs,
                            const sp::SeepMesh& mesh, const SauseProgress& progress,
                            std::vector<CSauseRow>& rows,
                            std::vector<std::unique_ptr<CSauseResultSuii>>& results) {
  StepStability stab(d, list, arcs);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (progress && !progress(0.7 + 0.3 * static_cast<double>(i) / static_cast<double>(rows.size())))
      return "中止しました。以前の結果はそのままです。";
    std::string why;
    const auto field = FieldOf(mesh, rows[i].m_dHead, &why);
    rows[i].m_dObsHead = ObsHeads(d, mesh, field.get());
    results.push_back(stab.Run(field, why, false));
  }
  return "";
}

}  // namespace

bool RunSause(CSauseDriver& d, const CConditionList* list, const SauseArcs& arcs,
              const SauseProgress& progress, std::string* message) {
  auto fail = [&](const std::string& m) {
    if (message) *message = m;
    return false;
  };
  // Step 1: the input and the model.
  if (auto f = CheckSauseInput(d, list, d.m_pCase); !f.empty()) return fail(f);
  std::string err;
  auto model = BuildSauseModel(d, list, d.m_pCase, &err);
  if (!model) return fail(err);
  const sp::SeepMesh& mesh = model->mesh;

  // Step 2: the flow, as result rows.
  std::vector<CSauseRow> rows;
  std::string runMessage;
  err = d.IsTeijouKeisan() ? SolveSteadyRows(d, list, *model, progress, rows)
                           : SolveTransientRows(d, *model, progress, rows, runMessage);
  if (!err.empty()) return fail(err);

  std::vector<std::unique_ptr<CSauseResultSuii>> results;
  err = StepStabilities(d, list, arcs, mesh, progress, rows, results);
  if (!err.empty()) return fail(err);

  // Step 4: the results replace the previous ones.
  if (progress) progress(1.0);
  d.m_rows = std::move(rows);
  d.m_results = std::move(results);
  d.m_nMeshNodes = static_cast<int>(mesh.nodes.size());
  if (d.m_nSelected < 0 || d.m_nSelected >= static_cast<int>(d.m_rows.size()))
    d.m_nSelected = static_cast<int>(d.m_rows.size()) - 1;
  d.m_strRunMessage = runMessage;
  if (message) *message = runMessage;
  return true;
}

bool RecomputeStepSearch(CSauseDriver& d, int step, const CConditionList* list, const SauseArcs& arcs,
                         std::string* message) {
  auto fail = [&](const std::string& m) {
    if (message) *message = m;
    return false;
  };
  if (step < 0 || step >= static_cast<int>(d.m_rows.size()) || step >= static_cast<int>(d.m_results.size()) ||
      !d.m_results[static_cast<std::size_t>(step)])
    return fail("選択したステップに結果がありません。");
  std::string err;
  auto model = BuildSauseModel(d, list, d.m_pCase, &err);
  if (!model) return fail(err);
  if (static_cast<int>(model->mesh.nodes.size()) != d.m_nMeshNodes)
    return fail("メッシュが計算時と異なります。もう一度計算してください。");
  StepStability stab(d, list, arcs);
  auto r = stab.Run(FieldOf(model->mesh, d.m_rows[static_cast<std::size_t>(step)].m_dHead, &err), err, true);
  if (!r->GetResultMesh()) return fail(r->m_strReason);
  d.m_results[static_cast<std::size_t>(step)]->SetResultMesh(std::make_unique<CRepMesh>(*r->GetResultMesh()));
  return true;
}
