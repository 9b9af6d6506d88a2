// Newmark problems of the verification runner: the rigid-block
// coefficients of the problem's circle and its sliding under a record, by
// the engine's sliding-displacement analysis (lib/engine/newmark).

#include <cmath>
#include <filesystem>

#include "lib/engine/newmark/accelerogram.h"
#include "lib/engine/newmark/rigid_block.h"
#include "lib/engine/newmark/yield.h"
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
      if (!(record.t[i] > record.t[i - 1])) throw FieldError("項目 \"newmark.record\" の時刻が増えていません");
  } else {
    // A file in the program's record format, named relative to the problem.
    const std::filesystem::path path =
        std::filesystem::path(pb.file).parent_path() / std::filesystem::path(b.Text("record_file"));
    const std::string err = nm::ReadAccelerogramFile(path.string(), record);
    if (!err.empty()) throw FieldError("項目 \"newmark.record_file\": " + err);
  }
  if (!pb.surface.isCircle || pb.isSearch) throw FieldError("項目 \"surface.circle\" がありません (Newmark は円弧だけ)");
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
