#pragma once
// The benched face of a cut or a fill: faces of 1:n in tiers of the slope
// height with berms between them (the further length, falling outwards at
// the further ratio), and a level base (cut) or crown (fill) of a width.
//
// A cut runs from its shoulder down the slope to the base height, then the
// base runs on downhill.  A fill is its mirror at the toe: from the toe up
// towards the slope to the crown height, then the crown towards the slope.
// With the end found (soil removal's base-width variation, or the block
// selector 1), the base's outer end (the crown's inner end) is put where its
// level meets the ground and the face climbs (descends) from the other end
// of the base (crown), tier by tier counted from the base, to the ground:
// the shoulder (toe) is where it meets the ground.

#include <string>

#include "lib/planning/profile.h"

namespace qv::earthwork {

struct BenchLayout {
  bool cut = true;
  double downhill = -1;    // −1: the slope falls towards smaller x
  bool findEnd = false;    // find the base's outer end (crown's inner end) on the ground
  qv::Pt point;            // the shoulder (cut) or the toe (fill) when not found
  double searchFromX = 0;  // findEnd: where the search for the level starts (the mass's head or toe)
  double level = 0;        // base (crown) height
  double width = 0;        // base (crown) width
  double n = 0;            // face gradient 1:n
  double height = 0;       // slope height of a tier
  double bermLength = 0;   // further length
  double bermRatio = 0;    // further ratio (fall per unit length)
};

struct BenchResult {
  Line profile;
  qv::Pt point;     // the shoulder (cut) or the toe (fill) used
  qv::Pt levelEnd;  // the base's outer end (crown's inner end)
  int tiers = 0;
};

inline constexpr int kMaxTiers = 100;

// The profile; false with a message naming the field when the values
// cannot make a face (a level above the shoulder, a level that never meets
// the ground, more than 100 tiers, a negative width...).  Field names are
// the cut's ("基面高", "基面幅") or the fill's ("天端高", "天端幅").
bool BenchedProfile(const Line& ground, const BenchLayout& layout, BenchResult* out, std::string* message);

}  // namespace qv::earthwork
