#pragma once
// The road section of the cut-and-fill study laid on the ground of a
// cross-section: the formation from the road centre, the benched slopes
// of each side down or up to the ground, the two daylight points and the
// new ground.  No case, no engine: only polylines in x.
//
// Conventions (docs/planning-designs.md, "Road cut-and-fill"):
// - The formation runs from the centre (x, y) to the left edge
//   (x − L1, y − r1·L1) and to the right edge (x + L2, y − r2·L2): a
//   positive ratio falls away from the centre (cross-fall).
// - A side whose formation edge lies below the ground is in cut and lays
//   its group-1 segments (going up, outward); above the ground it is in
//   fill and lays its group-2 segments (going down, outward); an edge on
//   the ground is its own daylight point.
// - Each segment is laid `count` times: a face of the segment's height at
//   1:n, then a berm of its width whose ratio rises outward (direction 0)
//   or falls outward (otherwise).  The first point where the walk meets
//   the ground is the daylight point; when the listed tiers end first, the
//   face of the last tier laid continues at its gradient to the ground.

#include <string>
#include <vector>

#include "lib/base/geometry.h"

namespace qv::road {

// One slope segment of a side.
struct Segment {
  double n = 0;       // face gradient 1:n (horizontal per vertical)
  double height = 0;  // face height of one tier
  double width = 0;   // berm width after the face
  double ratio = 0;   // berm gradient (vertical per horizontal)
  int count = 0;      // tiers laid
  int direction = 0;  // 0 the berm rises outward, otherwise it falls
};

// Where the road lies: centre and the two formation halves (0 left, 1 right).
struct Formation {
  double x = 0, y = 0;
  double length[2] = {0, 0};
  double ratio[2] = {0, 0};
};

// The slopes of both sides: group 1 (cut) and group 2 (fill), three
// segments per side each.
struct Slopes {
  Segment cut[2][3];
  Segment fill[2][3];
};

// The most tiers one side may lay.
inline constexpr int kMaxTiers = 100;

struct Section {
  // Per side: 0 the edge on the ground, 1 cut, 2 fill.
  int state[2] = {0, 0};
  Pt edge[2];      // formation edges
  Pt daylight[2];  // where the slopes meet the ground
  // The road's surface from the left daylight point to the right one.
  std::vector<Pt> profile;
  // The ground after the road: the old ground outside the daylight points,
  // the road's surface between them.
  std::vector<Pt> newGround;
};

// The problem with the slope data of a side, naming the field ("" when
// usable): a used segment without its gradient or height, a negative
// value, more than kMaxTiers tiers, or (needFace) a group without any
// face.  group: 0 cut, 1 fill; side 0 left, 1 right.
std::string CheckSlopes(const Segment (&segs)[3], int group, int side, bool needFace = true);

// Lays the road on the ground (a polyline ascending in x).  false with
// the reason in the user's words when the formation or a slope leaves the
// ground's x range, the ground has fewer than two points or a side's
// slopes cannot be laid (CheckSlopes).
bool LayRoad(const std::vector<Pt>& ground, const Formation& f, const Slopes& s, Section* out,
             std::string* reason);

// The caption of a group of a side for messages ("左側 切土法面").
std::string GroupCaption(int group, int side);

}  // namespace qv::road
