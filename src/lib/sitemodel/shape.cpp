/*
 * Holds the point, polyline and shape array code of the site model: list edits, geometry queries
 * and the file section. Calls that change the number of points end in a hook (PointInserted,
 * PointRemoved, PointsResized), which lets a derived kind keep its per-point arrays in step.
 * Geometry queries run on valid points only, mostly through ValidPts, so an empty row is passed
 * over and its neighbours are joined. Serialize handles the common part first and then calls
 * SerializeKind; on loading, the array creates each shape by kind before it reads it.
 */
#include "lib/sitemodel/shape.h"

#include <algorithm>
#include <cmath>

#include "lib/base/archive.h"
#include "lib/base/geometry.h"
#include "lib/sitemodel/doc_version.h"
#include "lib/sitemodel/section_io.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/stratum.h"

using qv::site::IoInt;

bool CShape::bMovCap = false;
double CShape::small_limit = 1e-6;

// ---- CDPoint ---------------------------------------------------------------

void CDPoint::SetDigit(int decimals) {
  // Outside 0 to 10 the point stays unchanged. With 2 decimals f is 100, so 1.236 becomes 123.6,
  // then 124, then 1.24.
  if (decimals < 0 || decimals > 10) return;
  const double f = std::pow(10.0, decimals);
  // Each coordinate is tested by itself, so a no-value sentinel is passed through unrounded even
  // when the other one is valid.
  auto round = [f](double v) { return isvalids(v) ? std::round(v * f) / f : v; };
  x = round(x);
  y = round(y);
}

bool CDPoint::operator==(const CDPoint& o) const {
  const bool va = IsValidPoint(), vb = o.IsValidPoint();
  if (!va || !vb) return va == vb;
  // The limit applies per axis, so equality is not transitive: with 1e-6, x = 0 equals 0.8e-6 and
  // that equals 1.6e-6, but 0 does not equal 1.6e-6.
  return std::fabs(x - o.x) <= CShape::small_limit && std::fabs(y - o.y) <= CShape::small_limit;
}

qv::Pt CDPoint::ToPt() const { return {x, y}; }

// ---- CShape: points ----------------------------------------------------------

std::unique_ptr<CShape> CShape::Clone() const { return std::make_unique<CShape>(*this); }

void CShape::SetSize(int n) {
  if (n < 0) n = 0;
  m_points.resize(static_cast<std::size_t>(n));
  // The hook runs after the list has its new length, so an override may rely on GetSize() being n.
  PointsResized(n);
}

CDPoint* CShape::GetAt(int i) {
  return (i >= 0 && i < GetSize()) ? &m_points[static_cast<std::size_t>(i)] : nullptr;
}

const CDPoint* CShape::GetAt(int i) const {
  return (i >= 0 && i < GetSize()) ? &m_points[static_cast<std::size_t>(i)] : nullptr;
}

bool CShape::SetAt(int i, const CDPoint& p) {
  CDPoint* q = GetAt(i);
  if (!q) return false;
  *q = p;
  return true;
}

int CShape::Add(const CDPoint& p) {
  // Goes through the virtual InsertAt, so that an override and the PointInserted hook also see
  // appended points.
  InsertAt(GetSize(), p);
  return GetSize() - 1;
}

bool CShape::InsertAt(int i, const CDPoint& p) {
  if (i < 0 || i > GetSize()) return false;
  m_points.insert(m_points.begin() + i, p);
  PointInserted(i);
  return true;
}

bool CShape::RemoveAt(int i) {
  if (i < 0 || i >= GetSize()) return false;
  m_points.erase(m_points.begin() + i);
  PointRemoved(i);
  return true;
}

// Uses SetSize rather than clearing the vector, so PointsResized(0) empties the per-point data of
// the kind too.
void CShape::RemoveAll() { SetSize(0); }

std::vector<qv::Pt> CShape::ValidPts() const {
  std::vector<qv::Pt> out;
  out.reserve(m_points.size());
  for (const CDPoint& p : m_points)
    if (p.IsValidPoint()) out.push_back(p.ToPt());
  return out;
}

void CShape::Copy(const CShape* src) {
  if (!src || src == this) return;
  m_points = src->m_points;
  m_name = src->m_name;
  m_color = src->m_color;
  m_nPenWidth = src->m_nPenWidth;
  m_nPenStyle = src->m_nPenStyle;
  // Sizes the per-point data even when src is of another kind. CopyKindData must come afterwards,
  // because it replaces the resized arrays with those of src.
  PointsResized(GetSize());
  if (src->WhatKind() == WhatKind()) CopyKindData(src);
}

void CShape::RevCopy(const CShape* src) {
  if (!src) return;
  // With src == this the points are reversed in place. Otherwise the copy comes first, since
  // PointsReversed rearranges kind data that must already belong to these points.
  if (src != this) Copy(src);
  std::reverse(m_points.begin(), m_points.end());
  PointsReversed();
}

// ---- CShape: geometry --------------------------------------------------------

namespace {
template <typename Better>
CDPoint Extreme(const std::vector<CDPoint>& pts, Better better) {
  CDPoint best;
  for (const CDPoint& p : pts) {
    if (!p.IsValidPoint()) continue;
    // The first valid point seeds best. The comparisons passed in are strict, so among equal
    // extremes the earliest point in the list wins.
    if (!best.IsValidPoint() || better(p, best)) best = p;
  }
  return best;
}
}  // namespace

CDPoint CShape::Left() const {
  return Extreme(m_points, [](const CDPoint& a, const CDPoint& b) { return a.x < b.x; });
}
CDPoint CShape::Right() const {
  return Extreme(m_points, [](const CDPoint& a, const CDPoint& b) { return a.x > b.x; });
}
CDPoint CShape::Top() const {
  return Extreme(m_points, [](const CDPoint& a, const CDPoint& b) { return a.y > b.y; });
}
CDPoint CShape::Bottom() const {
  return Extreme(m_points, [](const CDPoint& a, const CDPoint& b) { return a.y < b.y; });
}

double CShape::GetY(double x) const {
  if (!isvalids(x)) return qv::kNoValue;
  std::vector<qv::Pt> pts = ValidPts();
  // The sentinel answers both an x without value and an x the polyline does not reach, so callers
  // test the result with isvalids.
  auto y = qv::YAtX(pts, x, 1e-9);
  return y ? *y : qv::kNoValue;
}

double CShape::GetTotalLenght() const {
  std::vector<qv::Pt> pts = ValidPts();
  double len = 0.0;
  // An invalid point does not split the line: (0,0), an empty row and (3,4) give one segment of
  // length 5.
  for (std::size_t i = 1; i < pts.size(); ++i) len += qv::Distance(pts[i - 1], pts[i]);
  return len;
}

double CShape::GetArea() const {
  std::vector<qv::Pt> pts = ValidPts();
  return qv::Area(pts);
}

double CShape::GetSignedArea() const {
  std::vector<qv::Pt> pts = ValidPts();
  return qv::SignedArea(pts);
}

bool CShape::IsLeftToRight() const {
  std::vector<qv::Pt> pts = ValidPts();
  return pts.size() >= 2 && pts.back().x > pts.front().x;
}

int CShape::DelSamePoint() {
  int removed = 0;
  // Runs from the back so that a removal never shifts an index still to be visited. A run of equal
  // points shrinks to its first one, and neighbouring empty rows shrink to one. The last point is
  // not compared with the first.
  for (int i = GetSize() - 1; i > 0; --i) {
    if (m_points[static_cast<std::size_t>(i)] == m_points[static_cast<std::size_t>(i - 1)]) {
      RemoveAt(i);
      ++removed;
    }
  }
  return removed;
}

bool CShape::GetCrossPoint(const CDPoint& a, const CDPoint& b, CDPoint* out, double tol) const {
  if (!a.IsValidPoint() || !b.IsValidPoint()) return false;
  std::vector<qv::Pt> pts = ValidPts();
  bool found = false;
  double bestT = 0.0;
  qv::Pt best;
  for (std::size_t i = 1; i < pts.size(); ++i) {
    qv::SegIntersection s = qv::IntersectSegments(a.ToPt(), b.ToPt(), pts[i - 1], pts[i], tol);
    if (s.kind == qv::SegHit::None) continue;
    // Segments are visited in list order, not in order along a-b, so all of them are tried and the
    // smallest ta is kept. On a tie the earlier segment stays.
    if (!found || s.ta < bestT) {
      found = true;
      bestT = s.ta;
      best = s.p;
    }
  }
  // *out is left untouched when nothing crosses, and out may be null when only the answer matters.
  if (found && out) *out = CDPoint(best.x, best.y);
  return found;
}

CDPoint CShape::GetInnerPoint() const {
  std::vector<qv::Pt> pts = ValidPts();
  auto p = qv::InteriorPoint(pts);
  return p ? CDPoint(p->x, p->y) : CDPoint();
}

bool CShape::IsInside(const CDPoint& p) const {
  if (!p.IsValidPoint()) return false;
  std::vector<qv::Pt> pts = ValidPts();
  if (pts.size() < 3) return false;
  return qv::IsInPolygon(p.ToPt(), pts, true, small_limit);
}

// ---- CShape: file ------------------------------------------------------------
// Layout: see docs/data-file-sections.md, "Shape".

void CShape::Serialize(CArchive& ar) {
  // The document version decides which fields exist: the style from 200 on, point flags from 300
  // on. It must be set before the call, and both branches must keep the same field order.
  const int ver = QklvGetDocVer();
  if (ar.IsStoring()) {
    ar.WriteString(m_name);
    qv::site::WriteCount32(ar, GetSize());
    for (const CDPoint& p : m_points) {
      // Works on copies because IoValue takes a non-const reference; a coordinate that no file may
      // hold goes out as the sentinel while memory keeps its value.
      double x = p.x, y = p.y;
      qv::site::IoValue(ar, x, "point");
      qv::site::IoValue(ar, y, "point");
      if (ver >= 300) ar << static_cast<std::int32_t>(p.flag);
    }
    if (ver >= 200) {
      ar << m_color << static_cast<std::int32_t>(m_nPenWidth) << static_cast<std::int32_t>(m_nPenStyle);
    }
  } else {
    m_name = ar.ReadString();
    // Bytes per point: two doubles make 16, and the int32 flag makes 20. At version 300 a count of
    // 1000 is refused unless 20000 bytes remain.
    const std::size_t per = ver >= 300 ? 20 : 16;
    const int n = qv::site::ReadCount32(ar, kMaxShapePoints, per, "shape points");
    // Read into a local list, so that a bad coordinate throws before the present points are
    // replaced.
    std::vector<CDPoint> pts(static_cast<std::size_t>(n));
    for (CDPoint& p : pts) {
      qv::site::IoValue(ar, p.x, "point");
      qv::site::IoValue(ar, p.y, "point");
      if (ver >= 300) IoInt(ar, p.flag);
    }
    m_points = std::move(pts);
    // Must precede SerializeKind, which may index per-point arrays up to GetSize() without storing
    // a count of its own.
    PointsResized(GetSize());
    if (ver >= 200) {
      ar >> m_color;
      IoInt(ar, m_nPenWidth);
      IoInt(ar, m_nPenStyle);
    }
  }
  SerializeKind(ar);
}

void CShape::SerializeKind(CArchive&) {}

// ---- CShapeArray -------------------------------------------------------------

CShapeArray::CShapeArray(const CShapeArray& o) {
  m_items.reserve(o.m_items.size());
  // Clone keeps the dynamic type of each shape; copying through the base class would slice off the
  // kind data.
  for (const auto& s : o.m_items) m_items.push_back(s->Clone());
}

CShapeArray& CShapeArray::operator=(const CShapeArray& o) {
  if (this != &o) {
    // All cloning happens in tmp, so an exception there leaves this array as it was.
    CShapeArray tmp(o);
    *this = std::move(tmp);
  }
  return *this;
}

CShape* CShapeArray::GetAt(int i) const {
  return (i >= 0 && i < GetSize()) ? m_items[static_cast<std::size_t>(i)].get() : nullptr;
}

int CShapeArray::Add(std::unique_ptr<CShape> s) {
  // Null is refused here and in InsertAt, and Detach closes the gap it makes. The loops over
  // m_items depend on this, as they dereference entries unchecked.
  if (!s) return -1;
  m_items.push_back(std::move(s));
  return GetSize() - 1;
}

bool CShapeArray::InsertAt(int i, std::unique_ptr<CShape> s) {
  if (!s || i < 0 || i > GetSize()) return false;
  m_items.insert(m_items.begin() + i, std::move(s));
  return true;
}

bool CShapeArray::RemoveAt(int i) {
  if (i < 0 || i >= GetSize()) return false;
  m_items.erase(m_items.begin() + i);
  return true;
}

std::unique_ptr<CShape> CShapeArray::Detach(int i) {
  if (i < 0 || i >= GetSize()) return nullptr;
  // Moved out before the erase, which then destroys an empty pointer instead of the shape.
  std::unique_ptr<CShape> s = std::move(m_items[static_cast<std::size_t>(i)]);
  m_items.erase(m_items.begin() + i);
  return s;
}

int CShapeArray::IndexOf(const CShape* s) const {
  for (int i = 0; i < GetSize(); ++i)
    if (m_items[static_cast<std::size_t>(i)].get() == s) return i;
  return -1;
}

CShape* CShapeArray::Activate(const CDPoint& p) const {
  for (int i = GetSize() - 1; i >= 0; --i) {
    CShape* s = m_items[static_cast<std::size_t>(i)].get();
    if (s->IsInside(p)) return s;
  }
  return nullptr;
}

void CShapeArray::Serialize(CArchive& ar, int kind) {
  if (ar.IsStoring()) {
    qv::site::WriteCount32(ar, GetSize());
    for (const auto& s : m_items) s->Serialize(ar);
    return;
  }
  // Each shape takes at least its name length byte and point count.
  const int n = qv::site::ReadCount32(ar, kMaxShapes, 5, "shapes");
  // Collected aside, so that a shape failing halfway leaves the old items in place.
  std::vector<std::unique_ptr<CShape>> items;
  items.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    // The kind is not in the file, so the caller must pass the one that was written. A terrain's
    // SerializeKind calls this function again for its stratum polygons.
    std::unique_ptr<CShape> s = CreateShapeOfKind(kind);
    if (!s) throw qv::ArchiveError("unknown shape kind", ar.Position());
    s->Serialize(ar);
    items.push_back(std::move(s));
  }
  m_items = std::move(items);
}

std::unique_ptr<CShape> CreateShapeOfKind(int kind) {
  switch (kind) {
    case kKindTopograph: return std::make_unique<CSpTopograph>();
    case kKindStratumLine: return std::make_unique<CSpStratumLine>();
    case kKindWaterLevel: return std::make_unique<CSpWaterLevel>();
    case kKindSlideFace: return std::make_unique<CSpSlideFace>();
    case kKindOverLoad: return std::make_unique<CSpOverLoad>();
    case kKindBoring: return std::make_unique<CSpBoring>();
    // kKindStratum has the same number as kShapeKindCount, so a caller looping over the kind
    // arrays must stop below that count.
    case kKindStratum: return std::make_unique<CSpStratum>();
    default: return nullptr;
  }
}
