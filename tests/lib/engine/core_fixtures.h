#pragma once
// Small sites for the engine core tests.

#include "lib/engine/core/methods.h"

namespace qv::engine::testing {

// Flat ground at y = 10 over [0, 40], one soil, optional water table.
inline Section FlatSite(Material m, double waterY = kNoValue) {
  SectionInput in;
  in.terrain = {{0, 10}, {40, 10}};
  in.base = 0;
  in.materials = {m};
  in.layers = {{{}, 0}};
  if (isvalids(waterY)) in.water = {{0, waterY}, {40, waterY}};
  return *Section::Build(in);
}

// A 1:2 slope rising to the right with two strata and a water table.
inline Section SlopeSite(double c1 = 8, double phi1 = 25, double c2 = 15, double phi2 = 18,
                         bool water = true) {
  SectionInput in;
  in.terrain = {{0, 10}, {20, 10}, {40, 20}, {70, 20}};
  in.base = 0;
  in.materials = {{c1, phi1, 18, 19}, {c2, phi2, 17, 18.5}};
  in.layers = {{{}, 0}, {{{0, 7}, {70, 12}}, 1}};
  if (water) in.water = {{0, 8}, {35, 14}, {70, 16}};
  return *Section::Build(in);
}

inline SliceSet Slices(const Section& sec, const SlipSurface& s, double width = 0.5) {
  SliceOptions o;
  o.maxWidth = width;
  SliceSet set;
  MakeSlices(sec, s, o, set);
  return set;
}

}  // namespace qv::engine::testing
