#pragma once
// CSlideDrawObj: the slip surface under a slice list as a shape for drawing:
// its points, where a point whose flag is 0 or more starts the circular arc
// of that index (running to the next point) and a flag of kStraight starts
// a straight line.

#include <memory>
#include <vector>

#include "lib/sitemodel/arc.h"
#include "lib/sitemodel/shape.h"

class CSpSlideFace;

namespace qv::engine {
struct SliceSet;
struct SlipSurface;
}  // namespace qv::engine

class CSlideDrawObj : public CShape {
 public:
  static constexpr int kStraight = -1;

  CSlideDrawObj() = default;
  // The part of the surface between the slice set's ends.
  CSlideDrawObj(const qv::engine::SlipSurface& surf, const qv::engine::SliceSet& set);

  int GetArcCount() const { return static_cast<int>(m_arcs.size()); }
  const CArc* GetArc(int i) const { return i >= 0 && i < GetArcCount() ? &m_arcs[i] : nullptr; }
  // The arc that point i starts, or null for a straight point.
  const CArc* ArcOfPoint(int i) const;

  // The drawing form of a whole slip-surface shape, built from the engine's
  // reading of it (arc sections as arcs, from its first to its last valid
  // point); null when it has fewer than two valid points.
  static std::unique_ptr<CSlideDrawObj> CreateDrawObj(const CSpSlideFace& face);

  // Cuts the surface at x: two pieces (left, right) when x lies strictly
  // inside it, else one copy.
  std::vector<std::unique_ptr<CSlideDrawObj>> CutAtX(double x) const;

 private:
  void AddArcPoint(const CDPoint& p, const CArc& arc);
  double YAt(int segment, double x) const;
  std::vector<CArc> m_arcs;
};
