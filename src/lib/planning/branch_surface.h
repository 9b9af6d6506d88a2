#pragma once
// The branch of a slip surface, shared by the uplift study (mode 4) and the
// pile checks (mode 8): at a point of the case's slip surface a straight
// segment leaves for the ground, at an angle from the horizontal or from the
// surface's tangent there, and either the upslope mass slides out through
// it (the toe part is cut off: uplift) or the downslope mass slides with it
// as its new head (the head part is cut off: downward slip).  The segment
// carries its own c and φ, or the strata's values.  The formulas are in
// docs/planning-studies.md.

#include <optional>
#include <string>
#include <vector>

#include "lib/base/geometry.h"
#include "lib/base/sentinel.h"
#include "lib/engine/site_binding.h"
#include "lib/planning/step_runner.h"

// What the case's own slicing tells a branch: the sliding direction, the
// surface's ends and the base stratum's φ along it.
struct BranchBase {
  bool slidesLeft = true;  // the toe is the left end
  double xL = 0, xR = 0;   // where the surface meets the ground
  struct Span {
    double x0, x1, phiDeg;
  };
  std::vector<Span> spans;  // base stratum φ by slice
  double ToeX() const { return slidesLeft ? xL : xR; }
  double HeadX() const { return slidesLeft ? xR : xL; }
  // φ of the base stratum at x (kNoValue outside the mass).
  double PhiAt(double x) const;
};

// Slices the unchanged input once; nullopt (with the reason) when the case
// cannot be sliced.
std::optional<BranchBase> MakeBranchBase(const qv::engine::CaseInput& in, std::string* reason);

struct BranchSettings {
  enum From : int { kHorizontal = 0, kTangent = 1 };
  enum Keep : int { kUpslope = 0, kDownslope = 1 };
  double x = qv::kNoValue;  // the branch point's x (on the surface)
  int from = kHorizontal;
  double angleDeg = qv::kNoValue;                  // kNoValue: 45° − φ/2 of the stratum at the point
  double c = qv::kNoValue, phiDeg = qv::kNoValue;  // both kNoValue: the strata's values
  int keep = kUpslope;
};

// The slip surface as a chain of pieces (a circle becomes its lower arc).
std::vector<qv::engine::SurfacePiece> SurfacePieces(const qv::engine::SlipSurface& s);
// The surface's elevation at x (kNoValue outside its pieces).
double SurfaceY(const qv::engine::SlipSurface& s, double x);
// The x where the surface between the ends of the mass has the elevation y,
// the one nearest the toe; kNoValue when it never does.
double SurfaceXAtElevation(const qv::engine::SlipSurface& s, const BranchBase& base, double y);

// The first x from xb in the direction sgn (−1 or +1) where the ray
// y = yb + k·|x − xb| meets the terrain line (level beyond its ends);
// kNoValue when it leaves the line first.
double RayGroundExit(const std::vector<qv::Pt>& terrain, double xb, double yb, double k, double sgn);

struct BranchResult {
  qv::engine::SlipSurface surface;
  qv::Pt point;         // the branch point
  qv::Pt exit;          // where the segment meets the ground (= point when it starts there)
  double angleDeg = 0;  // the angle used, measured from the horizontal or the tangent as asked
};

// Branches the input's slip surface; nullopt with the reason in the user's
// words when the point is outside the mass or the segment never reaches
// the ground.  A branch point at the ground (a mass end) adds no segment.
std::optional<BranchResult> BranchSurface(const qv::engine::CaseInput& in, const BranchBase& base,
                                          const BranchSettings& settings, std::string* reason);

// One step of a study on the branched surface: the branch, then the step
// runner's calculation in the case's own sliding direction.  used (when
// given) receives the branch when it could be made.
StepValues RunBranchStep(const CStepRunner& runner, const BranchBase& base, const BranchSettings& settings,
                         BranchResult* used = nullptr, double plannedN = qv::kNoValue,
                         double plannedE = qv::kNoValue);

// Puts the segment's strength into the branch settings: the values given,
// the strata's where none is given.  needC / needPhi: the value must be
// given.  false with a message naming the field when a needed value is
// missing or out of range.
bool SegmentStrength(double c, double phi, bool needC, bool needPhi, BranchSettings* settings,
                     std::string* message);
