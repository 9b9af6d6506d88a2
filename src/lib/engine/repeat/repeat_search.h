#pragma once
// The inner loop of the repeated circular-arc search: every trial arc is
// sliced against one bound section and calculated in the normal and the
// seismic state (safety factor and required restraint force), checked
// against the passing and non-passing lines and strata, and written into
// its own result slot.  Large searches run on every core; each worker has
// its own slice buffer and writes only its own slots, so the results are
// the same, arc for arc, whatever the number of threads.

#include <functional>
#include <vector>

#include "lib/engine/core/methods.h"
#include "lib/engine/repeat/rep_mesh_point.h"

namespace qv::engine {

// One trial arc: centre, radius and the centre node it belongs to.
// geometryOk false: no circle exists for the trial (it is kept, marked).
struct TrialArc {
  double xc = 0, yc = 0, r = 0;
  int node = 0;
  bool geometryOk = true;
};

struct RepeatSearchInput {
  const Section* section = nullptr;
  SliceOptions slicing;
  int strengthType = kStrengthStratum;  // of the arc's base
  MethodParams method;                  // kh: the seismic state's coefficient
  bool seismic = false;                 // calculate the seismic state
  double plannedFsN = kNoValue, plannedFsE = kNoValue;
  bool denominator = false;  // required force in the denominator form
  bool kyMinusTo0 = false;   // a negative back-calculated seismic coefficient reads 0
  // Polylines the arc must cross (every one) and must not cross (any).
  std::vector<std::vector<Pt>> passLines, notLines;
  // Per material of the section: 1 when the arc must not run through it.
  std::vector<char> notMaterial;
  // Back-analysis: per material 1 for a layer whose strength is sought;
  // its slices take the back-analysed strength (c = 0 with the arc's
  // strength type 3).  Each arc's c – tan φ line is found for the assumed
  // safety factor.
  std::vector<char> backMaterial;
  double assumedFs = kNoValue;
  // The case gives the back-analysed strength (slicing.strengths.backC and
  // backPhiDeg); without it they are placeholders, and an arc wholly in the
  // back-analysed layers gets no safety factor.
  bool backStrengthGiven = false;
  // Embankment crack on soft ground: per material 1 for an embankment
  // layer; with a crack depth above 0 the head of every arc's mass is
  // cracked (MarkEmbankmentCrack).
  std::vector<char> embankMaterial;
  double crackDepth = kNoValue;
  // Tension crack of the search: a segment from its top on the ground down
  // to its bottom.  An arc that meets it below the ground ends there: the
  // surface is the arc from its toe up to the meeting point, then the crack
  // up to its top, which takes crackStrengthType.  crackKeepsLeft: the toe
  // is the arc's left end (the mass slides to the left).
  bool tensionCrack = false;
  Pt crackTop, crackBottom;
  int crackStrengthType = kStrengthStratum;
  bool crackKeepsLeft = true;
};

// Progress: called on the calling thread with the number of arcs done and
// the total; returning false cancels the search.
using RepeatProgress = std::function<bool(long done, long total)>;

struct RepeatSearchControl {
  int threads = 0;  // 0: one thread for small searches, every core for large ones
  RepeatProgress progress;
  // Every arc through the full slices and their force terms (the path the
  // arcs shown and printed take); the search itself keeps only the factors.
  bool fullSlices = false;
};

// Searches below this many arcs run on one thread unless told otherwise.
inline constexpr long kParallelSearchMinArcs = 4096;

// Calculates every trial into out (resized to the trials' count; out[i]
// belongs to trials[i], with m_nSerial = i).  The workers write every slot
// whole, so a buffer of the right size is reused without a pass over it.
// Returns false when cancelled or without a section; out is then empty.
bool RunRepeatSearch(const RepeatSearchInput& in, const std::vector<TrialArc>& trials, RepMeshPoints& out,
                     const RepeatSearchControl& control = {});

// A result array no longer needed, kept (emptied) for the next search to
// write into: memory a search has touched before takes no page faults,
// which on some machines cost more than the search itself on every core.
// One array is kept, the latest of at least 1 MB.
void KeepResultArray(RepMeshPoints&& old);
// The kept array (empty, with its room), or a new empty one.
RepMeshPoints TakeResultArray();

// One trial arc into one result (out's m_nSerial is kept).  Only the
// factors are calculated: a plain circle is sliced into columns of this
// thread (CircleColumns), an arc with a crack, back-analysed layers or a
// pore field into the caller's slice buffer, whose force terms are left as
// the slicer made them.  Either way the same numbers.
void EvaluateTrialArc(const RepeatSearchInput& in, const TrialArc& t, SliceSet& set, CRepMeshPoint& out);
// The same result through the full calculation of every state (ComputeFs,
// which fills the slices' force terms): the reference of the search.
void EvaluateTrialArcFullSlices(const RepeatSearchInput& in, const TrialArc& t, SliceSet& set,
                                CRepMeshPoint& out);

// The crack of an embankment on soft ground, a vertical tension crack at
// the head of the mass (its upper end): the slices from the head whose base
// lies at most `depth` below the ground and in an embankment material are
// cut off, so the mass ends at the crack, which carries no shear; the cut
// ends at the first slice deeper than that or outside the embankment.
// Returns the number of slices cut (all of them: no mass is left).
int MarkEmbankmentCrack(SliceSet& set, const std::vector<char>& embankMaterial, double depth);
// The embankment for MarkEmbankmentCrack: per material of the bound case,
// 1 for the stratum polygons from the top down to lowestStratum.
std::vector<char> EmbankmentMaterials(const std::vector<int>& materialStrata, int lowestStratum);

// The trial circle as the search slices it: the circle alone, or, when it
// meets the tension crack of the input, the arc up to the crack and the
// crack section up to the ground.
SliceStatus SliceTrialSurface(const RepeatSearchInput& in, const Circle& c, SliceSet& set);
// The composite surface of a circle that meets the tension crack (arc to
// the crack, crack to its top); false when the circle does not meet it
// below the ground between the circle's ground ends xL and xR.
bool CrackedSurface(const RepeatSearchInput& in, const Circle& c, double xL, double xR, SlipSurface* out,
                    Pt* hit = nullptr);

// Slices the arc of a result again, its back-analysed layers marked;
// false when it gives no slices.
bool SliceResultArc(const RepeatSearchInput& in, const CRepMeshPoint& p, SliceSet& set);

}  // namespace qv::engine
