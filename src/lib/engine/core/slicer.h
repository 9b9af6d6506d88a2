#pragma once
// Cuts a slip surface into slices against a Section.  The slice set is a
// reusable buffer: slicing again into the same set allocates nothing once
// its capacity has grown, so a search can run the slicer millions of times.

#include <cstddef>
#include <vector>

#include "lib/engine/core/pore_field.h"
#include "lib/engine/core/section.h"
#include "lib/engine/core/surface.h"
#include "lib/engine/core/types.h"

namespace qv::engine {

enum class SliceStatus {
  kOk = 0,
  kNoMass,          // the surface never runs below the ground
  kSeveralRuns,     // a circle that cuts the ground in more than one run
  kOpenArc,         // the circle's lower half does not close under the ground
  kOutsideSection,  // the sliding mass reaches beyond the section's ends
  kBelowBase,       // the surface dips below the model bottom
  kNoSoil,          // the mass holds a place without soil (a gap in the strata)
  kBadSurface,      // fewer than one usable section, or invalid numbers
  kTooManySlices,   // the largest width would cut the mass into more than kMaxSlices
};

// The narrowest regular slice width a calculation takes (m).  A slice is a
// column of soil whose ground, strata and water are known to centimetres
// at best: narrower slices change no safety factor at the printed digits,
// while the work and memory grow as 1 / width.  At 1 cm a slice is still
// 10^5 times the distance below which slice ends merge (1e-7 m), so its
// base angle and heights keep full precision.
inline constexpr double kMinSliceWidth = 0.01;
// The most slices one slip surface is cut into: a kilometre of surface at
// the narrowest width.  A surface that would take more is refused, never
// cut coarser without a word.
inline constexpr std::size_t kMaxSlices = 100000;

struct SliceOptions {
  double maxWidth = 1.0;  // largest slice width; 0 or less: see divisions
  // With no largest width: the mass is divided into at least this many
  // slices (0: slices only at the section's own boundaries).
  int divisions = 0;
  // Sliding direction: 0 the way the weight drives the mass (first guessed
  // from the ground at the two ends, turned when the sliding sum comes out
  // negative), -1 towards smaller x (the slope rises to the right), +1
  // towards larger x.
  int direction = 0;
  StrengthSet strengths;
  // Impounded-water reference level (kNoValue: none).  Below it the soil
  // weighs γsat − γw, the pore pressure counts only the head above it, and
  // the ponded water up to it is in equilibrium and carries no load; the
  // seismic inertia still acts on the saturated weight.
  double referenceLevel = kNoValue;
  // Pore pressures from a seepage analysis in place of the section's water
  // level (null: the water level).  With a field, a slice's base carries
  // u = γw·max(ψ, 0) at its midpoint, the soil is saturated below the
  // field's phreatic line, and water standing on the ground (where the
  // field's head there exceeds it) loads the slice.  The field must outlive
  // the slicing.
  const PorePressureField* pore = nullptr;
};

struct SliceSet {
  std::vector<Slice> slices;
  bool isCircle = false;
  Circle circle;
  bool slidesLeft = true;                 // the slope rises to the right
  double xL = 0, yL = 0, xR = 0, yR = 0;  // where the surface meets the ground
  double chordLength = 0;                 // L: chord between the two ends
  double chordDepth = 0;                  // d: largest distance of the surface from the chord
  bool crackLeft = false, crackRight = false;
  int sectionCount = 0;
  std::vector<double> breaks;   // scratch buffer of the slicer
  std::vector<double> scratch;  // scratch buffer of the methods

  std::size_t size() const { return slices.size(); }
};

SliceStatus MakeSlices(const Section& sec, const SlipSurface& surf, const SliceOptions& opt, SliceSet& out);

}  // namespace qv::engine
