#pragma once
// Reads a verification problem (shared/benchmarks/*.json, tests/verify/cases)
// into the engine core's plain structures.  Header-only so that the
// verification runner and the benchmarks share it.  The format of every
// kind: docs/verification.md.

#include <cmath>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "lib/engine/core/search.h"
#include "lib/engine/repeat/repeat_search.h"
#include "verify/problem_fields.h"

namespace qv::verify {

struct Expectation {
  std::string method;
  double fs = 0, tol = 0;
};

// One expected quantity of the analyses other than the stability methods:
// what, the reference value with its absolute tolerance, and where it is
// taken (a time, a row, a point, a force), each where the quantity needs it.
struct Quantity {
  std::string what;
  double value = 0, tol = 0;
  double time = std::nan("");  // NaN: the end of the run
  int row = -1;                // a row of the analysis (anchor row, study row, level)
  bool hasAt = false;
  Pt at;
  double force = std::nan("");  // an anchor force (kN per anchor)
  std::string label;            // how the result line names it
};

// A seepage problem's settings and expected quantities.
struct SeepageSetup {
  std::string analysis;     // "steady" or "transient"
  std::vector<double> k;    // saturated conductivity per layer (m/s)
  double gardnerAlpha = 0;  // 1/m; 0 without an unsaturated model
  double thetaS = 0.4, thetaR = 0.0;
  double leftHead = 0, rightHead = 0;  // NaN: impermeable face
  double rainMmPerHour = 0;
  double meshSize = 0;  // 0: about forty elements across
  // Transient: the stage table and the initial state.
  struct Stage {
    double start = 0, end = 0, dt = 0, rain = 0, left = 0, right = 0;
  };
  std::vector<Stage> stages;
  double initialLevel = std::nan("");  // a flat water table at the start
  double initialRain = std::nan("");   // or steady vertical flow under this rain (mm/h)
  std::vector<Quantity> expect;
};

struct Problem {
  std::string name;
  std::string file;                // the problem file (files it names are relative to it)
  std::string kind = "stability";  // or "seepage", "newmark", "anchor", "earthwork", "impounded_water"
  engine::SectionInput input;      // what the section was built from
  engine::Section section;
  // Per material: the residual strength where the layer gives one, else
  // the material itself.
  std::vector<engine::Material> residual;
  engine::SlipSurface surface;
  std::vector<Pt> polyline;  // the specified polyline, when the surface is one
  bool hasSurface = false;
  bool isSearch = false;
  engine::GridAxis xc, yc, r;
  engine::SliceOptions slicing;
  double kh = 0;
  std::vector<Expectation> expect;
  std::optional<SeepageSetup> seepage;  // set for seepage problems (no surface)
  nlohmann::json doc;  // the whole file, for the other kinds' runners (their block and expect)
};

inline engine::Material ReadMaterial(const Fields& f) {
  return {f.Num("c"), f.Num("phi"), f.Num("gamma_t"), f.Num("gamma_sat")};
}
inline engine::Material ReadResidual(const Fields& f, engine::Material m) {
  m.c = f.Num("c_residual", m.c);
  m.phiDeg = f.Num("phi_residual", m.phiDeg);
  return m;
}

inline std::optional<engine::Method> MethodByName(const std::string& m) {
  if (m == "fellenius") return engine::Method::kFellenius;
  if (m == "modified_fellenius") return engine::Method::kModifiedFellenius;
  if (m == "bishop") return engine::Method::kBishop;
  if (m == "janbu") return engine::Method::kJanbu;
  return std::nullopt;
}

// An expected quantity of the kinds other than stability (the caller has
// checked which fields the object may hold).
inline Quantity ReadQuantity(const Fields& e, std::initializer_list<const char*> quantities) {
  Quantity q;
  q.what = e.Choice("quantity", quantities);
  q.value = e.Num("value");
  q.tol = e.Num("tol");
  q.time = e.Num("time", std::nan(""));
  q.row = e.Int("row", -1);
  if (e.Has("at")) {
    q.hasAt = true;
    q.at = e.Point("at");
  }
  q.force = e.Num("force", std::nan(""));
  auto num = [](double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%g", v);
    return std::string(b);
  };
  q.label = q.what;
  if (q.row >= 0) q.label += "[" + std::to_string(q.row) + "]";
  if (q.hasAt) q.label += "@(" + num(q.at.x) + "," + num(q.at.y) + ")";
  if (!std::isnan(q.force)) q.label += "@T=" + num(q.force);
  if (!std::isnan(q.time)) q.label += "@t=" + num(q.time);
  return q;
}

// The expected quantities of a kind's problem.
inline std::vector<Quantity> ReadQuantities(const Fields& top, std::initializer_list<const char*> fields,
                                            std::initializer_list<const char*> quantities) {
  std::vector<Quantity> out;
  for (const Fields& e : top.Objects("expect")) {
    e.Only(fields);
    out.push_back(ReadQuantity(e, quantities));
  }
  return out;
}

inline SeepageSetup ReadSeepage(const Fields& sj, const Fields& top) {
  SeepageSetup sp;
  sj.Only(
      {"analysis", "k", "unsaturated", "left_head", "right_head", "rain", "mesh_size", "stages", "initial"});
  sp.analysis = sj.Choice("analysis", {"steady", "transient"});
  sp.k = sj.Numbers("k");
  if (sj.Has("unsaturated")) {
    const Fields u = sj.Object("unsaturated");
    u.Only({"model", "alpha", "theta_s", "theta_r"});
    u.Choice("model", {"gardner"});
    sp.gardnerAlpha = u.Num("alpha");
    sp.thetaS = u.Num("theta_s", sp.thetaS);
    sp.thetaR = u.Num("theta_r", sp.thetaR);
  }
  sp.meshSize = sj.Num("mesh_size", 0.0);
  // A level given as null is a face without water (impermeable); the field
  // itself must be there.
  auto level = [](const Fields& f, const char* k) { return f.Has(k) ? f.Num(k) : (f.Raw(k), std::nan("")); };
  const bool transient = sp.analysis == "transient";
  if (!transient) {
    sp.leftHead = level(sj, "left_head");
    sp.rightHead = level(sj, "right_head");
    sp.rainMmPerHour = sj.Num("rain", 0.0);
    for (const char* k : {"stages", "initial"})
      if (sj.Has(k)) throw FieldError("項目 \"" + sj.Path(k) + "\" は transient の解析だけのものです");
  } else {
    for (const char* k : {"left_head", "right_head", "rain"})
      if (sj.Has(k))
        throw FieldError("項目 \"" + sj.Path(k) + "\" は steady の解析だけのものです (transient は stages)");
    for (const Fields& st : sj.Objects("stages")) {
      st.Only({"start", "end", "dt", "rain", "left_level", "right_level"});
      sp.stages.push_back({st.Num("start"), st.Num("end"), st.Num("dt"), st.Num("rain", 0.0),
                           level(st, "left_level"), level(st, "right_level")});
    }
    const Fields init = sj.Object("initial");
    init.Only({"water_level", "steady_rain"});
    if (init.Has("water_level") == init.Has("steady_rain"))
      throw FieldError("項目 \"" + init.Path("water_level") + "\" と \"" + init.Path("steady_rain") +
                       "\" のどちらか一つを指定してください");
    sp.initialLevel = init.Num("water_level", std::nan(""));
    sp.initialRain = init.Num("steady_rain", std::nan(""));
  }
  for (const Fields& e : top.Objects("expect")) {
    if (transient) {
      e.Only({"quantity", "value", "tol", "at", "time"});
      sp.expect.push_back(
          ReadQuantity(e, {"head", "pressure_head", "discharge", "total_discharge", "storage"}));
    } else {
      e.Only({"quantity", "value", "tol", "at"});
      sp.expect.push_back(ReadQuantity(e, {"head", "pressure_head", "discharge", "total_discharge"}));
    }
    if ((sp.expect.back().what == "head" || sp.expect.back().what == "pressure_head") &&
        !sp.expect.back().hasAt)
      e.Raw("at");
  }
  return sp;
}

// Loads a problem file; nullopt with a message on failure that names the
// problem and the field at fault.
inline std::optional<Problem> LoadProblem(const std::string& path, std::string* error) {
  Problem pb;
  pb.name = path;
  pb.file = path;
  try {
    std::ifstream f(path);
    if (!f) {
      *error = "ファイルを開けません";
      return std::nullopt;
    }
    const nlohmann::json j = nlohmann::json::parse(f);
    const Fields top(j, "");
    pb.name = top.Text("name", path);
    top.Only({"name",    "source", "notes",   "units",   "downhill", "terrain",   "base",
              "layers",  "zones",  "water",   "gamma_w", "loads",    "kh",        "slice_width",
              "surface", "expect", "seepage", "newmark", "anchor",   "earthwork", "impounded_water"});
    engine::SectionInput in;
    in.terrain = top.Line("terrain");
    in.base = top.Num("base");
    for (const Fields& l : top.Objects("layers")) {
      l.Only({"top", "c", "phi", "gamma_t", "gamma_sat", "c_residual", "phi_residual"});
      in.materials.push_back(ReadMaterial(l));
      pb.residual.push_back(ReadResidual(l, in.materials.back()));
      in.layers.push_back({l.Line("top"), static_cast<int>(in.materials.size()) - 1});
    }
    // The first layer lies under the terrain; zones only override layers.
    if (in.layers.empty()) throw FieldError("項目 \"layers\" が空です (地表の下の地層を 1 つ以上)");
    if (top.Has("zones"))
      for (const Fields& z : top.Objects("zones")) {
        z.Only({"polygon", "c", "phi", "gamma_t", "gamma_sat", "c_residual", "phi_residual"});
        in.materials.push_back(ReadMaterial(z));
        pb.residual.push_back(ReadResidual(z, in.materials.back()));
        in.zones.push_back({z.Line("polygon"), static_cast<int>(in.materials.size()) - 1});
      }
    if (top.Has("water")) in.water = top.Line("water");
    in.gammaW = top.Num("gamma_w", 9.81);
    if (top.Has("loads"))
      for (const Fields& ld : top.Objects("loads")) {
        ld.Only({"x1", "x2", "q1", "q2"});
        in.loads.push_back({ld.Num("x1"), ld.Num("x2"), ld.Num("q1"), ld.Num("q2")});
      }
    std::string buildError;
    auto sec = engine::Section::Build(in, &buildError);
    if (!sec) throw FieldError("断面を作れません: " + buildError);
    pb.input = in;
    pb.section = std::move(*sec);
    pb.kh = top.Num("kh", 0.0);
    pb.slicing.maxWidth = top.Num("slice_width", 1.0);
    pb.slicing.direction =
        top.Has("downhill") && top.Choice("downhill", {"left", "right"}) == "right" ? 1 : -1;

    int kinds = 0;
    for (const char* k : {"seepage", "newmark", "anchor", "earthwork", "impounded_water"})
      if (top.Has(k)) {
        pb.kind = k;
        ++kinds;
      }
    if (kinds > 1)
      throw FieldError(
          "解析の項目 (seepage, newmark, anchor, earthwork, impounded_water) は一つだけにしてください");
    if (pb.kind == "seepage") {
      if (top.Has("surface")) throw FieldError("項目 \"surface\" は seepage の問題では使えません");
      pb.seepage = ReadSeepage(top.Object("seepage"), top);
      return pb;
    }
    const Fields s = top.Object("surface");
    s.Only({"circle", "polyline", "search"});
    pb.hasSurface = true;
    if (s.Has("circle")) {
      const Fields c = s.Object("circle");
      c.Only({"xc", "yc", "r"});
      pb.surface = engine::SlipSurface::MakeCircle(c.Num("xc"), c.Num("yc"), c.Num("r"));
    } else if (s.Has("polyline")) {
      pb.polyline = s.Line("polyline");
      pb.surface = engine::SlipSurface::MakePolyline(pb.polyline);
    } else if (s.Has("search")) {
      pb.isSearch = true;
      const Fields g = s.Object("search");
      g.Only({"xc", "yc", "r"});
      auto axis = [&](const char* k) {
        const auto v = g.Numbers(k);
        if (v.size() != 3 || v[2] != std::floor(v[2]) || v[2] < 1)
          throw FieldError("項目 \"" + g.Path(k) + "\" は [from, to, count] ではありません");
        return engine::GridAxis{v[0], v[1], static_cast<int>(v[2])};
      };
      pb.xc = axis("xc");
      pb.yc = axis("yc");
      pb.r = axis("r");
    } else {
      throw FieldError("項目 \"surface\" に circle, polyline, search のどれもありません");
    }
    if (pb.kind != "stability") {
      top.Raw("expect");
      pb.doc = j;  // the kind's runner reads its block and expectations
      return pb;
    }
    for (const Fields& e : top.Objects("expect")) {
      e.Only({"method", "fs", "tol"});
      pb.expect.push_back({e.Choice("method", {"fellenius", "modified_fellenius", "bishop", "janbu"}),
                           e.Num("fs"), e.Num("tol")});
    }
    return pb;
  } catch (const std::exception& e) {
    *error = "問題 \"" + pb.name + "\": " + e.what();
    return std::nullopt;
  }
}

// The trial arcs of a search grid in the repeated-arc search's order: rows
// of centres from the lowest y, each centre with every radius.
inline std::vector<engine::TrialArc> SearchTrials(engine::GridAxis xc, engine::GridAxis yc,
                                                  engine::GridAxis r) {
  std::vector<engine::TrialArc> t;
  int node = 0;
  for (int j = 0; j < yc.count; ++j)
    for (int i = 0; i < xc.count; ++i, ++node)
      for (int k = 0; k < r.count; ++k) t.push_back({xc.At(i), yc.At(j), r.At(k), node, true});
  return t;
}

}  // namespace qv::verify
