#pragma once
// The water in the slope at one level of a reservoir, for the impounded-
// water calculations of the specified slip surface and of repeated arcs.
//
// Rising water: the reservoir stands at `level` and the groundwater line is
// raised to it wherever it lies lower, w(x) = max(gw(x), level).
// Falling water from H to h: the residual head R = h + r·(H − h) stands in
// the slope up to the ground, the groundwater and the reservoir never lower,
// w(x) = max(gw(x), h, min(R(x), ground(x))); the ratio r may vary along x
// (per stratum).  With drawn residual lines the head is h + r·(L(x) − h) of
// the highest line instead, and the groundwater line does not count.
//
// The lines are exact polylines: they break where any two of their pieces
// cross and carry no collinear vertex, so equal water gives equal lines (and
// equal slices).

#include <functional>
#include <memory>
#include <vector>

#include "lib/sitemodel/shape.h"

class CShape;
class CSpWaterLevel;

namespace qv::tansui {

// A polyline in x (ascending); outside its x range it has no value.
using Line = std::vector<CDPoint>;

// The points of a shape as a line in ascending x (invalid points dropped).
Line LineOf(const CShape* shape);

// Rising water at `level` over the terrain's x range; null without a
// terrain of two points or a level.
std::shared_ptr<CSpWaterLevel> RisingWater(const CShape* terrain, const CShape* groundwater, double level);

// The ratio r (fraction) at x; null: the same everywhere (`ratio`).
using RatioAt = std::function<double(double x)>;

// Falling water from `from` to `to` by a residual ratio (fraction of 1).
// `breaks` are x where ratioAt may jump (stratum boundaries); the line
// steps there over kRatioStep metres.
std::shared_ptr<CSpWaterLevel> FallingWater(const CShape* terrain, const CShape* groundwater, double from,
                                            double to, double ratio, const RatioAt& ratioAt = {},
                                            const std::vector<double>& breaks = {});
inline constexpr double kRatioStep = 0.01;

// Falling water to `to` by drawn residual lines, each scaled by its ratio
// (a ratio outside 0..1 counts as 1: the line as drawn).
std::shared_ptr<CSpWaterLevel> FallingWaterByLines(const CShape* terrain, double to,
                                                   const std::vector<Line>& lines,
                                                   const std::vector<double>& ratios);

}  // namespace qv::tansui
