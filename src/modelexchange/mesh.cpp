// The mesh exports: the stratum polygons of the current case's active
// terrain as distinct nodes (at most kMaxNodes, exact comparison) and, for
// each polygon, each blank (slip surface) and the water line, the node of
// each vertex.  The cached exports (GetNode, GetLink_Poly, GetLink_Blank)
// keep what they built until the next reset.
#include <algorithm>

#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"
#include "modelexchange/exchange_state.h"

namespace qv::mx {

namespace {

std::vector<Pt> PointsOf(const CShape& s) {
  std::vector<Pt> pts;
  pts.reserve(static_cast<std::size_t>(s.GetSize()));
  for (const CDPoint& p : s.Points()) pts.push_back({p.x, p.y});
  return pts;
}

// The first match wins and equality is exact: 10.0 and 10.0000001 are two different nodes. The
// search is linear, so building a whole node list costs roughly the square of its size.
int NodeOf(const std::vector<Pt>& nodes, const Pt& v) {
  for (std::size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i].x == v.x && nodes[i].y == v.y) return static_cast<int>(i);
  return -1;
}

// Writes the node of each vertex that has one; others stay as they were.
void Link(const std::vector<Pt>& nodes, const std::vector<Pt>& shape, int* out) {
  // With no array to fill the search is skipped; the callers still return the vertex count, so a
  // caller can ask for the size first.
  if (!out) return;
  for (std::size_t i = 0; i < shape.size(); ++i)
    if (const int n = NodeOf(nodes, shape[i]); n >= 0) out[i] = n;
}

}  // namespace

// Turns the stored vertex order round. Nodes, links and cached rows all read polygons through
// here, so their vertex k agrees. GetCoordinats hands out kind 6 in stored order: entry 0 of a
// four-point polygon there is vertex 3 here.
std::vector<Pt> ExchangeState::PolygonShape(int index) const {
  const CShapeArray* polys = PolygonList();
  const CShape* s = polys ? polys->GetAt(index) : nullptr;
  if (!s) return {};
  std::vector<Pt> pts = PointsOf(*s);
  std::reverse(pts.begin(), pts.end());
  return pts;
}

// Reads the site's own list of slip surfaces, not the current case's active ones, so an index here
// need not mean the same surface as in GetCoordinats.
std::vector<Pt> ExchangeState::BlankShape(int index) const {
  const CShape* s = site_ ? site_->GetShape(kKindSlideFace, index) : nullptr;
  if (!s) return {};
  std::vector<Pt> pts = PointsOf(*s);
  // Blanks run clockwise: one stored anticlockwise is turned round.
  if (s->GetSignedArea() > 0) std::reverse(pts.begin(), pts.end());
  return pts;
}

// Numbers the nodes in order of first appearance, polygon by polygon. Two four-point polygons that
// share an edge with exactly equal corners give 6 nodes, not 8. Links are indexes into this order,
// so changing it changes the meaning of numbers a caller already holds.
std::vector<Pt> ExchangeState::BuildNodes() const {
  std::vector<Pt> nodes;
  const CShapeArray* polys = PolygonList();
  if (!polys) return nodes;
  for (int i = 0; i < polys->GetSize(); ++i) {
    for (const Pt& v : PolygonShape(i)) {
      if (NodeOf(nodes, v) >= 0) continue;
      nodes.push_back(v);
      // Tested right after the push, so the list can reach kMaxNodes but not pass it.
      if (static_cast<int>(nodes.size()) == kMaxNodes) return nodes;
    }
  }
  return nodes;
}

int ExchangeState::GetPolygonNodes(double* x, double* y) const {
  if (!Current()) return -1;
  const std::vector<Pt> nodes = BuildNodes();
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    if (x) x[i] = nodes[i].x;
    if (y) y[i] = nodes[i].y;
  }
  return static_cast<int>(nodes.size());
}

int ExchangeState::GetNodeCount() const { return Current() ? static_cast<int>(BuildNodes().size()) : -1; }

int ExchangeState::GetNode(int index, double* x, double* y) {
  if (!nodesBuilt_) {
    if (!Current()) return 0;
    nodeCache_ = BuildNodes();
    // A flag, not the list's size, marks the list as built, so an empty list is kept too.
    nodesBuilt_ = true;
  }
  if (index < 0 || index >= static_cast<int>(nodeCache_.size())) return 0;
  if (x) *x = nodeCache_[static_cast<std::size_t>(index)].x;
  if (y) *y = nodeCache_[static_cast<std::size_t>(index)].y;
  return 1;
}

int ExchangeState::GetPolygonCount() const {
  const CShapeArray* polys = PolygonList();
  return polys ? polys->GetSize() : 0;
}

// The result counts every vertex, also those without a node. Link leaves the entries of these
// alone, so a caller who must tell them apart fills the array with -1 beforehand.
int ExchangeState::GetPolygonLink(int index, int* nodes) const {
  if (index < 0 || index >= GetPolygonCount()) return -1;
  const std::vector<Pt> shape = PolygonShape(index);
  Link(BuildNodes(), shape, nodes);
  return static_cast<int>(shape.size());
}

int ExchangeState::GetLinkCountPoly(int index) const {
  if (index < 0 || index >= GetPolygonCount()) return 0;
  return static_cast<int>(PolygonShape(index).size());
}

namespace {

// Entry k of a cached link row, building the row from `shape` when it is
// empty.  -1 marks a vertex beyond a node list cut at kMaxNodes.
int CachedLink(std::vector<int>& row, const std::vector<Pt>& nodes, const std::vector<Pt>& shape, int k) {
  // An empty row means "not built yet". A shape without vertices leaves it empty, so it is tried
  // again on the next call and still ends at -1.
  if (row.empty()) {
    row.assign(shape.size(), -1);
    Link(nodes, shape, row.data());
  }
  return k >= 0 && k < static_cast<int>(row.size()) ? row[static_cast<std::size_t>(k)] : -1;
}

}  // namespace

int ExchangeState::GetLinkPoly(int polygon, int k) {
  if (polygon < 0 || polygon >= GetPolygonCount()) return -1;
  std::vector<int>& row = polyLinks_[polygon];
  // A filled row is read without looking at the two lists, so passing empty ones spares rebuilding
  // the nodes.
  if (!row.empty()) return CachedLink(row, {}, {}, k);
  return CachedLink(row, BuildNodes(), PolygonShape(polygon), k);
}

int ExchangeState::GetBlankCount() const { return Current() ? site_->GetShapeSize(kKindSlideFace) : 0; }

int ExchangeState::GetPolygonLinkBlank(int index, int* nodes) const {
  if (!site_ || index < 0 || index >= site_->GetShapeSize(kKindSlideFace)) return -1;
  // Blanks add no nodes of their own: a slip-surface point has a number only where it coincides
  // with a polygon vertex.
  const std::vector<Pt> shape = BlankShape(index);
  Link(BuildNodes(), shape, nodes);
  return static_cast<int>(shape.size());
}

int ExchangeState::GetLinkCountBlank(int index) const {
  if (index < 0 || index >= GetBlankCount()) return 0;
  return static_cast<int>(BlankShape(index).size());
}

int ExchangeState::GetLinkBlank(int blank, int k) {
  if (blank < 0 || blank >= GetBlankCount()) return -1;
  std::vector<int>& row = blankLinks_[blank];
  if (!row.empty()) return CachedLink(row, {}, {}, k);
  return CachedLink(row, BuildNodes(), BlankShape(blank), k);
}

namespace {

const CShape* WaterLine(const CCase* c, const CConditionList* site) {
  return c ? c->GetActiveShape(kKindWaterLevel, site) : nullptr;
}

}  // namespace

int ExchangeState::GetPolygonLinkWaterline(int* nodes) const {
  const CShape* w = WaterLine(Current(), site_.get());
  if (!w) return -1;
  const std::vector<Pt> shape = PointsOf(*w);
  Link(BuildNodes(), shape, nodes);
  return static_cast<int>(shape.size());
}

int ExchangeState::GetLinkCountWaterline() const {
  const CShape* w = WaterLine(Current(), site_.get());
  return w ? w->GetSize() : 0;
}

// Success returns the index itself, so 0 is a good result and only -1 means there is no such
// point.
int ExchangeState::GetLinkWaterline(int index, double* x, double* y) const {
  const CShape* w = WaterLine(Current(), site_.get());
  const CDPoint* p = w ? w->GetAt(index) : nullptr;
  if (!p) return -1;
  if (x) *x = p->x;
  if (y) *y = p->y;
  return index;
}

}  // namespace qv::mx
