#pragma once
// The second road through the engine: the problem is built as a site model
// (terrain, one stratum polygon per layer, water level, loads, a slip
// surface and a case) and calculated through CSliceList and CCalcDriver, as
// the program does.

#include <optional>
#include <string>
#include <vector>

#include "verify/benchmark_file.h"

class CConditionList;
class CCase;

namespace qv::verify {

// The stratum polygon of each layer: between its top line (never above the
// lines over it, never above the ground) and the next layer's top or the base.
std::vector<std::vector<Pt>> LayerPolygons(const engine::SectionInput& in);

// Calculation type of a method name ("bishop" → 4, ...), -1 for none.
int CalcTypeOf(const std::string& method);

// The site model and the case of the problem (no slip surface); false
// when the problem cannot be written as a site model (zones, loads varying
// along their width).
bool BuildSiteModel(const Problem& pb, int calcType, CConditionList& list, CCase& c);

// Adds the slip surface (a circle, or the polyline) to the site model and
// makes it the case's active one.
void AddSlideFace(const engine::SlipSurface& surface, const std::vector<Pt>& polyline, CConditionList& list,
                  CCase& c);

// The safety factor of the problem's surface (or of the given circle) by the
// calculation type through the site model; nullopt when the problem cannot
// be written as a site model (zones, loads varying along their width).
std::optional<double> SiteModelFs(const Problem& pb, int calcType, const engine::SlipSurface& surface);

// The least safety factor of a search problem through the program's
// repeated-arc search: the file's centre grid and radii as one centre range
// given with its radii, searched by CArcSetRadius for the case.
struct SearchOutcome {
  double fs = kNoValue, xc = 0, yc = 0, r = 0;
  long trials = 0, valid = 0;
};
std::optional<SearchOutcome> SiteModelSearch(const Problem& pb, int calcType);

}  // namespace qv::verify
