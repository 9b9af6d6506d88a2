#pragma once
// Sites of one terrain and some stratum lines for the recognition tests.

#include <memory>
#include <string>
#include <vector>

#include "lib/base/geometry.h"
#include "lib/sitemodel/condition_list.h"

namespace stratatest {

using Line = std::vector<qv::Pt>;

// A site with the terrain (index 0) and the stratum lines, model bottom set.
std::unique_ptr<CConditionList> MakeStrataSite(const Line& terrain, const std::vector<Line>& lines,
                                               double bottom);
// Appends a stratum line to the site.
void AddLine(CConditionList& site, const Line& line);

// The polygons of terrain 0 (null before a recognition).
const CShapeArray* Polygons(const CConditionList& site);
std::vector<qv::Pt> PointsOf(const CShape* s);
// Indices of the polygons that hold p strictly inside.
std::vector<int> Holders(const CShapeArray& polys, qv::Pt p);
double TotalArea(const CShapeArray& polys);

// A published problem of shared/benchmarks: terrain, base and the tops of
// the layers below the first.
struct Layered {
  std::string file;
  Line terrain;
  double base = 0.0;
  std::vector<Line> tops;
};
Layered ReadLayered(const std::string& file);

}  // namespace stratatest
