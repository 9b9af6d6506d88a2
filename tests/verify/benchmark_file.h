#pragma once
// Reads a verification problem (shared/benchmarks/*.json) into the engine
// core's plain structures.  Header-only so that the verification runner and
// the benchmarks share it.

#include <cmath>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "lib/engine/core/search.h"
#include "lib/engine/repeat/repeat_search.h"

namespace qv::verify {

struct Expectation {
  std::string method;
  double fs = 0, tol = 0;
};

// A seepage problem's settings and expected quantities.
struct SeepageSetup {
  std::string analysis;          // "steady"
  std::vector<double> k;         // saturated conductivity per layer (m/s)
  double gardnerAlpha = 0;       // 1/m; 0 without an unsaturated model
  double leftHead = 0, rightHead = 0;  // NaN: impermeable face
  double rainMmPerHour = 0;
  struct Quantity {
    std::string what;  // "discharge" or "head"
    Pt at;             // for "head"
    double value = 0, tol = 0;
  };
  std::vector<Quantity> expect;
};

struct Problem {
  std::string name;
  engine::SectionInput input;  // what the section was built from
  engine::Section section;
  engine::SlipSurface surface;
  std::vector<Pt> polyline;  // the specified polyline, when the surface is one
  bool isSearch = false;
  engine::GridAxis xc, yc, r;
  engine::SliceOptions slicing;
  double kh = 0;
  std::vector<Expectation> expect;
  std::optional<SeepageSetup> seepage;  // set for seepage problems (no surface)
};

inline std::vector<Pt> ReadLine(const nlohmann::json& j) {
  std::vector<Pt> pts;
  if (j.is_null()) return pts;
  for (const auto& p : j) pts.push_back({p.at(0).get<double>(), p.at(1).get<double>()});
  return pts;
}

inline engine::Material ReadMaterial(const nlohmann::json& j) {
  return {j.at("c").get<double>(), j.at("phi").get<double>(), j.at("gamma_t").get<double>(),
          j.at("gamma_sat").get<double>()};
}

inline std::optional<engine::Method> MethodByName(const std::string& m) {
  if (m == "fellenius") return engine::Method::kFellenius;
  if (m == "modified_fellenius") return engine::Method::kModifiedFellenius;
  if (m == "bishop") return engine::Method::kBishop;
  if (m == "janbu") return engine::Method::kJanbu;
  return std::nullopt;
}

// Loads a problem file; nullopt with a message on failure.
inline std::optional<Problem> LoadProblem(const std::string& path, std::string* error) {
  try {
    std::ifstream f(path);
    if (!f) {
      *error = "cannot open file";
      return std::nullopt;
    }
    const nlohmann::json j = nlohmann::json::parse(f);
    Problem pb;
    pb.name = j.value("name", path);
    engine::SectionInput in;
    in.terrain = ReadLine(j.at("terrain"));
    in.base = j.at("base").get<double>();
    for (const auto& l : j.at("layers")) {
      in.materials.push_back(ReadMaterial(l));
      in.layers.push_back({ReadLine(l.at("top")), static_cast<int>(in.materials.size()) - 1});
    }
    for (const auto& z : j.value("zones", nlohmann::json::array())) {
      in.materials.push_back(ReadMaterial(z));
      in.zones.push_back({ReadLine(z.at("polygon")), static_cast<int>(in.materials.size()) - 1});
    }
    in.water = ReadLine(j.value("water", nlohmann::json()));
    in.gammaW = j.value("gamma_w", 9.81);
    for (const auto& ld : j.value("loads", nlohmann::json::array()))
      in.loads.push_back({ld.at("x1").get<double>(), ld.at("x2").get<double>(), ld.at("q1").get<double>(),
                          ld.at("q2").get<double>()});
    auto sec = engine::Section::Build(in, error);
    if (!sec) return std::nullopt;
    pb.input = in;
    pb.section = std::move(*sec);
    pb.kh = j.value("kh", 0.0);
    pb.slicing.maxWidth = j.value("slice_width", 1.0);
    pb.slicing.direction = j.value("downhill", std::string("left")) == "left" ? -1 : 1;
    if (j.contains("seepage")) {
      const auto& sj = j.at("seepage");
      SeepageSetup sp;
      sp.analysis = sj.value("analysis", std::string("steady"));
      for (const auto& k : sj.at("k")) sp.k.push_back(k.get<double>());
      if (sj.contains("unsaturated") && sj.at("unsaturated").value("model", std::string()) == "gardner")
        sp.gardnerAlpha = sj.at("unsaturated").at("alpha").get<double>();
      auto head = [&](const char* key) {
        return sj.contains(key) && !sj.at(key).is_null() ? sj.at(key).get<double>() : std::nan("");
      };
      sp.leftHead = head("left_head");
      sp.rightHead = head("right_head");
      sp.rainMmPerHour = sj.value("rain", 0.0);
      for (const auto& e : j.at("expect")) {
        SeepageSetup::Quantity q;
        q.what = e.at("quantity").get<std::string>();
        if (e.contains("at")) q.at = {e.at("at").at(0).get<double>(), e.at("at").at(1).get<double>()};
        q.value = e.at("value").get<double>();
        q.tol = e.at("tol").get<double>();
        sp.expect.push_back(q);
      }
      pb.seepage = std::move(sp);
      return pb;
    }
    const auto& s = j.at("surface");
    if (s.contains("circle")) {
      const auto& c = s.at("circle");
      pb.surface = engine::SlipSurface::MakeCircle(c.at("xc"), c.at("yc"), c.at("r"));
    } else if (s.contains("polyline")) {
      pb.polyline = ReadLine(s.at("polyline"));
      pb.surface = engine::SlipSurface::MakePolyline(pb.polyline);
    } else if (s.contains("search")) {
      pb.isSearch = true;
      auto axis = [](const nlohmann::json& a) {
        return engine::GridAxis{a.at(0).get<double>(), a.at(1).get<double>(), a.at(2).get<int>()};
      };
      const auto& g = s.at("search");
      pb.xc = axis(g.at("xc"));
      pb.yc = axis(g.at("yc"));
      pb.r = axis(g.at("r"));
    } else {
      *error = "surface is neither circle, polyline nor search";
      return std::nullopt;
    }
    for (const auto& e : j.at("expect"))
      pb.expect.push_back({e.at("method").get<std::string>(), e.at("fs").get<double>(), e.at("tol").get<double>()});
    return pb;
  } catch (const std::exception& e) {
    *error = e.what();
    return std::nullopt;
  }
}

// The trial arcs of a search grid in the repeated-arc search's order: rows
// of centres from the lowest y, each centre with every radius.
inline std::vector<engine::TrialArc> SearchTrials(engine::GridAxis xc, engine::GridAxis yc, engine::GridAxis r) {
  std::vector<engine::TrialArc> t;
  int node = 0;
  for (int j = 0; j < yc.count; ++j)
    for (int i = 0; i < xc.count; ++i, ++node)
      for (int k = 0; k < r.count; ++k) t.push_back({xc.At(i), yc.At(j), r.At(k), node, true});
  return t;
}

}  // namespace qv::verify
