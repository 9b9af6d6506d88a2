#pragma once
// The site model's side of the common terrain-data XML file: one case of a
// site turned into a structure (what the case shows: its terrain with the
// strata, every stratum line, its slip surface, water level and loads), and
// a structure turned into the shapes of an empty site.

#include <string>
#include <vector>

class CCase;
class CConditionList;
class CHCmnStructure;

namespace qv {

// What the heading names as the writing program.
struct CommonTerrainApp {
  std::string name;
  std::string version;
  std::string options;
};

// Fills an empty structure from the case of the site, vertex table made.
// fillLayers: each stratum polygon also carries its property's fill-layer
// flag (the deformation-analysis hand-over).
void BuildCommonTerrain(const CConditionList& site, const CCase& c, const CommonTerrainApp& app,
                        CHCmnStructure* out, bool fillLayers = false);

// Adds the structure's heading, range, grid and features to the site
// (CConditionList::CreateDataFromGIS).  Returns one line for each thing
// left out or read only in part, naming the file line of its feature.
std::vector<std::string> ReadCommonTerrain(const CHCmnStructure& s, CConditionList* site);

}  // namespace qv
