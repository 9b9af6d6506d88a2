#pragma once
// The flat, precomputed site representation that slip surfaces are sliced
// against.  The section is cut at every x where any line of the site has a
// vertex or where two lines cross, so that inside one interval every line is
// straight and no two lines cross: the soil column at any x of an interval is
// a fixed stack of bands, each with one material and straight top and bottom.
// A slice whose base does not cross a band line is then integrated exactly
// by its midpoint.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "lib/base/geometry.h"
#include "lib/engine/core/types.h"

namespace qv::engine {

// A straight line inside one interval: y = a + s·(x − xa).
struct LinearY {
  double a = 0, s = 0;
  double At(double dx) const { return a + s * dx; }
};

struct Band {
  LinearY top, bottom;
  int material = -1;
};

struct Interval {
  double xa = 0, xb = 0;
  std::uint32_t firstBand = 0, bandCount = 0;  // top band first
  LinearY terrain;
  bool hasWater = false;
  LinearY water;
  LinearY load;  // surcharge intensity (force per horizontal length)
};

// What the section is built from.  Lines are polylines with x ascending.
struct SectionInput {
  std::vector<Pt> terrain;
  double base = kNoValue;  // model bottom; below the lowest line when absent
  // Layers from the top down: layer 0's top is the terrain (its line is
  // ignored); every further layer's top line is clipped so that it never
  // rises above the lines over it.  Outside its x range a line continues
  // horizontally from its end point.
  struct Layer {
    std::vector<Pt> top;
    int material = -1;
  };
  std::vector<Layer> layers;
  // Closed polygons that override the layers where they lie (the first zone
  // containing a point wins).  A site of stratum polygons uses zones only.
  struct Zone {
    std::vector<Pt> polygon;
    int material = -1;
  };
  std::vector<Zone> zones;
  std::vector<Material> materials;
  std::vector<Pt> water;  // piezometric line; empty for none (no water beyond its ends)
  double gammaW = 9.81;
  struct Load {
    double x1 = 0, x2 = 0, q1 = 0, q2 = 0;
  };
  std::vector<Load> loads;
};

class Section {
 public:
  // Builds the section; on failure returns nullopt and sets *error.
  static std::optional<Section> Build(const SectionInput& in, std::string* error = nullptr);

  const std::vector<Interval>& Intervals() const { return intervals_; }
  const std::vector<Band>& Bands() const { return bands_; }
  const std::vector<Material>& Materials() const { return materials_; }
  // tan φ of each material, computed once.
  const std::vector<double>& TanPhis() const { return tanPhi_; }
  double GammaW() const { return gammaW_; }
  double Base() const { return base_; }
  double XMin() const { return intervals_.empty() ? 0 : intervals_.front().xa; }
  double XMax() const { return intervals_.empty() ? 0 : intervals_.back().xb; }
  // The highest ground of the section (its intervals' ends).
  double GroundTop() const { return groundTop_; }

  // Index of the interval containing x (clamped to the ends), -1 when empty.
  int IntervalAt(double x) const;
  // Ground surface height at x (kNoValue outside the section).
  double TerrainAt(double x) const;

 private:
  std::vector<Interval> intervals_;
  std::vector<Band> bands_;
  std::vector<Material> materials_;
  std::vector<double> tanPhi_;
  double gammaW_ = 9.81;
  double base_ = 0;
  double groundTop_ = 0;
};

// y of a polyline at x, continued horizontally beyond its ends.
double PolylineYClamped(const std::vector<Pt>& line, double x);

}  // namespace qv::engine
