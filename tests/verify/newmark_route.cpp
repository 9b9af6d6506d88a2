// Newmark problems of the verification runner: the rigid-block
// coefficients of the problem's circle and its sliding under a record, by
// the engine's sliding-displacement analysis (lib/engine/newmark).  With
// the modified Fellenius method and peak strength the run is made again the
// way the program's Newmark analysis makes it (the repeated-arc kind on a
// site model whose search grid is the one circle): its ky and θ must agree.

#include <cmath>
#include <filesystem>
#include <optional>

#include "lib/engine/newmark/accelerogram.h"
#include "lib/engine/newmark/rigid_block.h"
#include "lib/engine/newmark/strength.h"
#include "lib/engine/newmark/yield.h"
#include "lib/engine/repeat_list.h"
#include "lib/engine/arc_case.h"
#include "lib/planning/newmark/newmark_analysis.h"
#include "lib/planning/newmark/newmark_common.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/stratum.h"
#include "verify/site_model_route.h"
#include "verify/kind_routes.h"
#include "verify/report_line.h"

namespace qv::verify {
namespace {

namespace nm = engine::newmark;

// The circle sliced with the materials of one strength set; false with why.
bool Slice(const Problem& pb, bool residual, engine::SliceSet& set, std::string* why) {
  engine::SectionInput in = pb.input;
  if (residual) in.materials = pb.residual;
  std::string err;
  auto sec = engine::Section::Build(in, &err);
  if (!sec) {
    *why = "断面を作れません: " + err;
    return false;
  }
  if (engine::MakeSlices(*sec, pb.surface, pb.slicing, set) != engine::SliceStatus::kOk) {
    *why = "円弧をスライスに分けられません";
    return false;
  }
  return true;
}

// θ at time t: at the record's sample at t (θ is cubic between samples,
// so no value is made up between them); NaN without such a sample.
double RotationAt(const nm::DatNewmarkArray& s, double t) {
  if (s.empty()) return std::nan("");
  if (std::isnan(t)) return s.back().rot;
  for (const auto& d : s)
    if (std::fabs(d.time - t) <= 1e-9 * std::max(1.0, std::fabs(t))) return d.rot;
  return std::nan("");
}

// The program's road: ky at rest and the final θ of the repeated-arc kind
// on the site model, the problem's circle as a one-point centre range.
// nullopt (with why) when it cannot run.
struct ProgramNewmark {
  double ky = 0, theta = 0;
};
std::optional<ProgramNewmark> ProgramRoad(const Problem& pb, const nm::Accelerogram& record,
                                          bool residualAfterStart, double galUnit, std::string* why) {
  CConditionList list;
  CCase c;
  if (!BuildSiteModel(pb, CalcTypeOf("modified_fellenius"), list, c)) {
    *why = "区域や幅で変わる荷重のある断面は現場のモデルにできません";
    return std::nullopt;
  }
  // The residual strengths as the stratum records hold them.
  for (int i = 0; i < list.GetStratumPropSize() && i < static_cast<int>(pb.residual.size()); ++i) {
    list.GetStratumProp(i)->SetValue(engine::newmark::kPropResidualC,
                                     pb.residual[static_cast<std::size_t>(i)].c);
    list.GetStratumProp(i)->SetValue(engine::newmark::kPropResidualPhi,
                                     pb.residual[static_cast<std::size_t>(i)].phiDeg);
  }
  CRepeatList repeats;
  CArcCase arc;
  arc.Init(&repeats);
  const int index = repeats.AddArc(0);
  arc.Add(CArcCase::kCentreRange);
  arc.SetActive(CArcCase::kCentreRange, index, true);
  CArcSetRadius* set = repeats.GetArcSet(index);
  const Circle& k = pb.surface.circle;
  set->m_dX1 = set->m_dX2 = k.c.x, set->m_nCountX = 1;
  set->m_dY1 = set->m_dY2 = k.c.y, set->m_nCountY = 1;
  set->m_dFrom = set->m_dTo = k.r, set->m_nCount = 1;
  const double savedGal = CCase::GetGalUnit();
  CCase::SetGalUnit(galUnit);
  CNewmarkCommon nmc;
  nmc.SetData(nullptr, &list, &c, &repeats, &arc);
  nmc.m_bResidual = residualAfterStart ? 1 : 0;
  *why = CalcNewmarkArcList(nmc);
  if (why->empty()) {
    nmc.AddRecord(record);
    *why = CalcNewmarkRecord(nmc);
  }
  CCase::SetGalUnit(savedGal);
  if (!why->empty()) return std::nullopt;
  const auto* last = nmc.GetFinalResult();
  if (!last) {
    *why = "結果がありません";
    return std::nullopt;
  }
  return ProgramNewmark{nmc.m_dKyPeak, last->GetRot()};
}

}  // namespace

int RunNewmarkProblem(const std::string& file, const Problem& pb) {
  const Fields top(pb.doc, "");
  const Fields b = top.Object("newmark");
  b.Only({"method", "strength", "residual_after_start", "gal_unit", "record", "record_file"});
  const std::string method = b.Choice("method", {"fellenius", "modified_fellenius"});
  const bool residual = b.Text("strength", "peak") == "residual";
  if (b.Has("strength")) b.Choice("strength", {"peak", "residual"});
  const bool residualAfterStart = b.Flag("residual_after_start", false);
  if (residual && residualAfterStart)
    throw FieldError("項目 \"newmark.residual_after_start\" は strength が peak のときだけ使えます");
  nm::Options options;
  options.galUnit = b.Num("gal_unit", 980.0);
  options.residualAfterStart = residualAfterStart;
  if (!(options.galUnit > 0)) throw FieldError("項目 \"newmark.gal_unit\" は正の数にしてください");
  if (b.Has("record") == b.Has("record_file"))
    throw FieldError("項目 \"newmark.record\" と \"newmark.record_file\" のどちらか一つを指定してください");
  nm::Accelerogram record;
  if (b.Has("record")) {
    for (const auto& p : b.Array("record")) {
      const Pt ta = Fields::PointOf(p, b.Path("record"));
      record.t.push_back(ta.x);
      record.a.push_back(ta.y);
    }
    for (std::size_t i = 1; i < record.t.size(); ++i)
      if (!(record.t[i] > record.t[i - 1]))
        throw FieldError("項目 \"newmark.record\" の時刻が増えていません");
  } else {
    // A file in the program's record format, named relative to the problem.
    const std::filesystem::path path =
        std::filesystem::path(pb.file).parent_path() / std::filesystem::path(b.Text("record_file"));
    const std::string err = nm::ReadAccelerogramFile(path.string(), record);
    if (!err.empty()) throw FieldError("項目 \"newmark.record_file\": " + err);
  }
  if (!pb.surface.isCircle || pb.isSearch)
    throw FieldError("項目 \"surface.circle\" がありません (Newmark は円弧だけ)");
  const auto quantities = ReadQuantities(top, {"quantity", "value", "tol", "time"},
                                         {"ky", "Mdk", "Mrk", "J", "fs_at_ky", "theta", "displacement"});

  engine::MethodParams p;
  p.method = *MethodByName(method);
  const double g = options.galUnit / 100.0;
  std::string why;
  engine::SliceSet set, resSet;
  nm::BlockState state, resState;
  bool ok = Slice(pb, residual, set, &why);
  if (ok) {
    state = nm::CircleBlockState(set, p, g);
    if (!isvalids(state.ky)) ok = false, why = "降伏震度がありません (すべり土塊に滑動力がありません)";
  }
  if (ok && residualAfterStart) {
    ok = Slice(pb, true, resSet, &why);
    if (ok) resState = nm::CircleBlockState(resSet, p, g);
  }
  if (!ok) return ReportUncomputable(file, "newmark", why);
  const nm::DatNewmarkArray series =
      nm::Integrate(record, state, residualAfterStart ? &resState : nullptr, options);
  if (series.empty()) why = "加速度記録に 2 点以上ありません";

  int failures = 0;
  if (method == "modified_fellenius" && !residual && why.empty()) {
    std::string programWhy;
    const auto program = ProgramRoad(pb, record, residualAfterStart, options.galUnit, &programWhy);
    if (!program) {
      failures += ReportUncomputable(file, "newmark(program)", programWhy);
    } else {
      const double theta = series.back().rot;
      failures += ReportLine(file, "ky(program)", program->ky, state.ky, 1e-6 * std::fabs(state.ky));
      failures +=
          ReportLine(file, "theta(program)", program->theta, theta, 1e-6 * std::max(1e-3, std::fabs(theta)));
    }
  }
  for (const Quantity& q : quantities) {
    double v = std::nan("");
    std::string note = why;
    if (q.what == "ky") v = state.ky;
    else if (q.what == "Mdk") v = state.mdk;
    else if (q.what == "Mrk") v = state.mrk;
    else if (q.what == "J") v = state.j;
    else if (q.what == "fs_at_ky") {
      p.kh = state.ky;
      const double fs = engine::ComputeFs(set, p, engine::State::kSeismic).fs;
      v = isvalids(fs) ? fs : std::nan("");
    } else {
      v = RotationAt(series, q.time);
      if (std::isnan(v) && note.empty()) note = "加速度記録にその時刻の点がありません";
      if (q.what == "displacement") v *= pb.surface.circle.r;  // arc length at the slip surface
    }
    failures += ReportLine(file, q.label, v, q.value, q.tol, note.empty() ? "計算できません" : note);
  }
  return failures;
}

}  // namespace qv::verify
