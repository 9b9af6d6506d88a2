#pragma once
// Points, shapes and shape arrays of the site model.
//
// A shape is a named polyline (or, for stratum polygons, a closed polygon)
// of model points.  Points are held by value; GetAt returns a pointer into
// the shape that stays valid until the shape's point list changes.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "lib/base/geometry.h"
#include "lib/base/sentinel.h"

class CArchive;
class ViewInf;
namespace qv {
class DC;
}  // namespace qv

// Shape kinds, as the messages and the case's per-kind state use them.
enum ShapeKind : int {
  kKindTopograph = 0,
  kKindStratumLine = 1,
  kKindWaterLevel = 2,
  kKindSlideFace = 3,
  kKindOverLoad = 4,
  kKindBoring = 5,
  kShapeKindCount = 6,
  // Stratum polygons live inside a terrain, not in the site's kind arrays.
  kKindStratum = 6,
};

// A model point: x, y and a flag.  Either coordinate at the no-value
// sentinel makes the point invalid (an empty grid row).
class CDPoint {
 public:
  double x = qv::kNoValue;
  double y = qv::kNoValue;
  int flag = 0;

  CDPoint() = default;
  CDPoint(double px, double py, int f = 0) : x(px), y(py), flag(f) {}

  bool IsValidPoint() const { return isvalids(x) && isvalids(y); }
  int GetFlag() const { return flag; }
  void SetFlag(int f) { flag = f; }
  // Rounds both valid coordinates to the given number of decimals.
  void SetDigit(int decimals);

  // Same position within CShape::small_limit (flags are not compared); two
  // invalid points are equal, an invalid and a valid one are not.
  bool operator==(const CDPoint& o) const;
  bool operator!=(const CDPoint& o) const { return !(*this == o); }

  qv::Pt ToPt() const;
};

namespace qv {
// One vertex move of a polygon edit: every point at `from` goes to `to`.
struct PointMove {
  CDPoint from;
  CDPoint to;
};
}  // namespace qv

class CShapeArray;

class CShape {
 public:
  CShape() = default;
  virtual ~CShape() = default;
  CShape(const CShape&) = default;
  CShape& operator=(const CShape&) = default;

  // The shape kind (ShapeKind); -1 for a plain shape.
  virtual int WhatKind() const { return -1; }
  // A deep copy of the same dynamic type.
  virtual std::unique_ptr<CShape> Clone() const;

  // ---- points ----
  int GetSize() const { return static_cast<int>(m_points.size()); }
  // Grows with invalid points or cuts the tail.
  virtual void SetSize(int n);
  // Pointer to point i, or null when i is out of range.
  CDPoint* GetAt(int i);
  const CDPoint* GetAt(int i) const;
  // false (and no change) when i is out of range.
  bool SetAt(int i, const CDPoint& p);
  // Appends a copy of p; returns its index.
  int Add(const CDPoint& p);
  // Inserts a copy of p before index i (i == size appends); false when out of range.
  virtual bool InsertAt(int i, const CDPoint& p);
  virtual bool RemoveAt(int i);
  virtual void RemoveAll();
  const std::vector<CDPoint>& Points() const { return m_points; }
  // Valid points only, as geometry points.
  std::vector<qv::Pt> ValidPts() const;

  const std::string& GetName() const { return m_name; }
  void SetName(const std::string& name) { m_name = name; }

  // Line style used when drawing: colour (0x00BBGGRR), pen width and
  // pen style (0 solid, 1 dash, 2 dot).
  std::uint32_t m_color = 0x000000;
  int m_nPenWidth = 1;
  int m_nPenStyle = 0;

  // Copies everything of src (points, name, style; kind data when src is of
  // the same kind) into this shape.
  virtual void Copy(const CShape* src);
  // Copies src with its points in reverse order.
  void RevCopy(const CShape* src);

  // ---- geometry ----
  // Extreme points (an invalid point for a shape without valid points).
  CDPoint Left() const;
  CDPoint Right() const;
  CDPoint Top() const;
  CDPoint Bottom() const;
  // y of the polyline at x (the first reach from the first point), or the
  // no-value sentinel outside it.
  double GetY(double x) const;
  double GetTotalLenght() const;
  // Area of the closed polygon (absolute).
  double GetArea() const;
  // Signed area of the closed polygon: positive when its points run
  // anticlockwise with y up.
  double GetSignedArea() const;
  // true when the last valid point lies to the right of the first.
  bool IsLeftToRight() const;
  // Removes consecutive points at the same position; returns the count removed.
  int DelSamePoint();
  // true when the segment a-b crosses the polyline; *out the crossing
  // nearest to a.
  bool GetCrossPoint(const CDPoint& a, const CDPoint& b, CDPoint* out, double tol = 1e-9) const;
  // A point strictly inside the closed polygon (invalid when degenerate).
  CDPoint GetInnerPoint() const;
  // true when p lies inside the closed polygon or on its edge.
  bool IsInside(const CDPoint& p) const;

  // ---- polygon editing (shape_edit.cpp) ----
  // Moves every point at `from` (within small_limit) to `to`, keeping its
  // flag; returns the number moved.  Nothing moves when either point has no
  // value: an emptied grid cell never drags vertices to 0.
  int MoveAtSamePoint(const CDPoint& from, const CDPoint& to);
  // All moves at once: each point takes the first move whose `from` it
  // matched before anything moved, so swapped (A->B, B->A) or chained
  // (A->B, B->C) moves do not run into each other.
  int MoveAtSamePoint(std::span<const qv::PointMove> moves);
  // The closed polygon contains p (edge included).
  bool PolyRgn(const CDPoint& p) const { return IsInside(p); }
  // A point strictly inside the closed polygon (invalid when degenerate).
  CDPoint CalcInnerPoint() const { return GetInnerPoint(); }
  // Inserts into this shape the points where it meets the outline of
  // `other` (closed when other is a stratum polygon); `closed`: this shape
  // is a closed polygon.  Returns the number of points inserted.
  int InsCrossPoint(const CShape* other, bool closed);
  // Removes consecutive points closer than tol; returns the count removed.
  int DelSamePoint(double tol);
  // The pieces of this closed polygon on either side of the polyline `line`
  // (copies of this shape with the piece's points, clockwise, top to
  // bottom); the polygon alone when
  // the line does not cut it; empty for a degenerate polygon.
  std::unique_ptr<CShapeArray> CutPolyWithLine(const CShape* line) const;

  // ---- file ----
  // Points, name and style, then the kind's own data (SerializeKind).
  void Serialize(CArchive& ar);

  // ---- drawing ----
  // Draws the shape as a polyline (polygon for closed shapes).
  virtual void Draw(qv::DC* dc, ViewInf* vi, bool active, bool editable) const;
  // Plain polyline in the current pen; closed when mode is 2.
  void DrawSegment(qv::DC* dc, ViewInf* vi, int mode, const void* reserved) const;
  // Mouse editing on the editable shape: the rubber band from the editable
  // point to the mouse.
  virtual void OnLButtonDown(qv::DC* dc, ViewInf* vi, int pointId, const CDPoint& p);
  virtual void OnMouseMove(qv::DC* dc, ViewInf* vi, int pointId, const CDPoint& p);

  // Set while the editable shape's rubber band is on the screen; every
  // paint of the section clears it.
  static bool bMovCap;
  // Distance under which two points count as the same.
  static double small_limit;

 protected:
  // Kind-specific data of the file section; the base writes nothing.
  virtual void SerializeKind(CArchive& ar);
  // Hooks for kinds that keep data per point.
  virtual void PointInserted(int /*i*/) {}
  virtual void PointRemoved(int /*i*/) {}
  virtual void PointsResized(int /*n*/) {}
  virtual void PointsReversed() {}
  virtual void CopyKindData(const CShape* /*src*/) {}

  std::vector<CDPoint> m_points;
  std::string m_name;

 private:
  // End of the rubber band drawn last (invalid: none).
  CDPoint m_rubber;
  int m_rubberFrom = -1;
};

// Owning array of shapes.
class CShapeArray {
 public:
  CShapeArray() = default;
  CShapeArray(const CShapeArray& o);             // deep copy
  CShapeArray& operator=(const CShapeArray& o);  // deep copy
  CShapeArray(CShapeArray&&) noexcept = default;
  CShapeArray& operator=(CShapeArray&&) noexcept = default;

  int GetSize() const { return static_cast<int>(m_items.size()); }
  // The shape at i, or null when i is out of range.
  CShape* GetAt(int i) const;
  CShape* operator[](int i) const { return GetAt(i); }
  // Takes ownership; returns the index.
  int Add(std::unique_ptr<CShape> s);
  int Add(CShape* owned) { return Add(std::unique_ptr<CShape>(owned)); }
  bool InsertAt(int i, std::unique_ptr<CShape> s);
  // Deletes the shape at i.
  bool RemoveAt(int i);
  // Hands the shape at i to the caller.
  std::unique_ptr<CShape> Detach(int i);
  void DeleteAll() { m_items.clear(); }
  // Index of the shape, or -1.
  int IndexOf(const CShape* s) const;

  // The last polygon (drawn on top) that contains p, or null.
  CShape* Activate(const CDPoint& p) const;

  // Stratum polygons of the array's first shape (the terrain) and the
  // others (stratum lines) down to the bottom elevation (no value: below
  // everything).  Null when nothing can be built.
  std::unique_ptr<CShapeArray> CreatePolygon(double bottom) const;
  // As CreatePolygon below everything, after every vertex of the terrain
  // and the lines was rounded to the millimetre (0.001): line ends drawn a
  // hair off the terrain or another line then meet it.
  std::unique_ptr<CShapeArray> CreatePolygon_RoundEdge() const;

  // Count, then each shape's section.  Loading creates shapes of the given
  // kind (ShapeKind, kKindStratum for stratum polygons).
  void Serialize(CArchive& ar, int kind);

  auto begin() const { return m_items.begin(); }
  auto end() const { return m_items.end(); }

 private:
  std::vector<std::unique_ptr<CShape>> m_items;
};

// A new empty shape of a kind (0 to 5, or kKindStratum); null for others.
std::unique_ptr<CShape> CreateShapeOfKind(int kind);

// Upper bounds of what a section may hold; a count beyond them is a
// corrupt file, not a reason to allocate.
inline constexpr int kMaxShapePoints = 100000;
inline constexpr int kMaxShapes = 100000;
