/*
 * Builds small sites for recognition tests and measures the polygons that come out. A test makes a
 * site from point lists or from a benchmark JSON file, runs recognition itself, then reads the
 * polygons back from terrain 0. Nothing here starts a recognition.
 */
#include "strata_fixture.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace stratatest {

namespace {

Line ReadLine(const nlohmann::json& j) {
  Line l;
  for (const auto& p : j) l.push_back({p.at(0).get<double>(), p.at(1).get<double>()});
  return l;
}

void Fill(CShape* s, const Line& pts) {
  for (const qv::Pt& p : pts) s->Add(CDPoint(p.x, p.y));
}

}  // namespace

std::unique_ptr<CConditionList> MakeStrataSite(const Line& terrain, const std::vector<Line>& lines,
                                               double bottom) {
  auto site = std::make_unique<CConditionList>();
  Fill(site->CreateShape(kKindTopograph), terrain);
  for (const Line& l : lines) AddLine(*site, l);
  site->m_dModelBottom = bottom;
  return site;
}

void AddLine(CConditionList& site, const Line& line) { Fill(site.CreateShape(kKindStratumLine), line); }

// A missing terrain and a terrain not yet recognised both give null.
const CShapeArray* Polygons(const CConditionList& site) {
  auto* t = dynamic_cast<CSpTopograph*>(site.GetShape(kKindTopograph, 0));
  return t ? t->GetPolyArray() : nullptr;
}

std::vector<qv::Pt> PointsOf(const CShape* s) { return s->ValidPts(); }

// An empty result means a gap or a point on an edge, two or more indices an overlap.
std::vector<int> Holders(const CShapeArray& polys, qv::Pt p) {
  std::vector<int> out;
  for (int i = 0; i < polys.GetSize(); ++i)
    if (qv::PointInPolygon(p, PointsOf(polys.GetAt(i)), 1e-9) == qv::Containment::Inside) out.push_back(i);
  return out;
}

// Overlaps count twice, so a matching total alone does not prove a tiling.
double TotalArea(const CShapeArray& polys) {
  double a = 0.0;
  for (const auto& s : polys) a += qv::Area(PointsOf(s.get()));
  return a;
}

Layered ReadLayered(const std::string& file) {
  std::ifstream f(std::string(QV_SHARED_DIR) + "/benchmarks/" + file);
  if (!f) throw std::runtime_error("cannot open " + file);
  const nlohmann::json j = nlohmann::json::parse(f);
  Layered out;
  out.file = file;
  out.terrain = ReadLine(j.at("terrain"));
  out.base = j.at("base").get<double>();
  for (const auto& layer : j.at("layers")) {
    // A null top is skipped, so tops can hold fewer entries than the file has layers.
    if (!layer.at("top").is_null()) out.tops.push_back(ReadLine(layer.at("top")));
  }
  return out;
}

}  // namespace stratatest
