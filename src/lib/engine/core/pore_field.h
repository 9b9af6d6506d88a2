#pragma once
// A pore-pressure field that replaces the water level when slices are cut:
// a seepage analysis hands the slicer its pressure heads and phreatic line
// through this interface, so the engine core needs nothing of the seepage
// code.  Without a field the slicer keeps the water-level rule.

#include <vector>

#include "lib/base/geometry.h"

namespace qv::engine {

class PorePressureField {
 public:
  virtual ~PorePressureField() = default;
  // Pressure head ψ = H − y (metres of water) at (x, y): positive below the
  // water table, negative (suction) above it.  Above the ground the value
  // continues hydrostatically, so ground + ψ(x, ground) is the surface of
  // water standing on the ground where it exceeds the ground.
  virtual double PressureHead(double x, double y) const = 0;
  // The phreatic line as runs of points with x ascending; a run ends where
  // the soil column is dry to the model bottom.  Below it the soil weighs
  // γsat, above it γt.
  virtual const std::vector<std::vector<Pt>>& Phreatic() const = 0;
};

// Height of the phreatic line at x, interpolated in the run covering x;
// kNoValue where no run covers it.
double PhreaticHeight(const std::vector<std::vector<Pt>>& runs, double x);

}  // namespace qv::engine
