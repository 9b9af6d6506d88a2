// Stratum lines drawn back from a terrain's stratum polygons: the polygon
// edges inside the section, chained into lines between junctions.

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "lib/sitemodel/condition_list.h"

namespace {

constexpr double kTol = 1e-6;

// Testing the midpoint as well keeps a chord across a bend from counting. For the line (0,0),
// (1,1), (2,0), both ends of the edge (0,0) to (2,0) lie on it, but the midpoint (1,0) is about
// 0.707 away.
bool OnPolyline(qv::Pt a, qv::Pt b, const std::vector<qv::Pt>& line) {
  auto near = [&](qv::Pt p) {
    for (std::size_t i = 1; i < line.size(); ++i)
      if (qv::DistanceToSegment(p, line[i - 1], line[i]) <= kTol) return true;
    return false;
  };
  return line.size() >= 2 && near(a) && near(b) && near((a + b) * 0.5);
}

// Returns null without a terrain or polygon array, but an empty array when no edge is left over.
// Edges lying on a line in covered are skipped.
std::unique_ptr<CShapeArray> LinesOf(const CSpTopograph* terrain,
                                     const std::vector<std::vector<qv::Pt>>& covered) {
  if (!terrain || !terrain->GetPolyArray()) return nullptr;
  // Distinct vertices (recognised polygons share exact coordinates).
  std::vector<qv::Pt> verts;
  std::map<std::pair<long long, long long>, int> index;
  // Points that round to the same multiple of kTol share one number, and the first one's
  // coordinates stand for them all: x = 1.0000002 and x = 1.0 both give 1000000.
  auto vertex = [&](qv::Pt p) {
    const std::pair<long long, long long> key{std::llround(p.x / kTol), std::llround(p.y / kTol)};
    auto [it, fresh] = index.try_emplace(key, static_cast<int>(verts.size()));
    if (fresh) verts.push_back(p);
    return it->second;
  };
  std::set<std::pair<int, int>> edges;
  double xmin = INFINITY, xmax = -INFINITY, ymin = INFINITY;
  for (const auto& s : *terrain->GetPolyArray()) {
    std::vector<qv::Pt> pts = s->ValidPts();
    if (pts.size() < 3) continue;
    for (const qv::Pt& p : pts) {
      xmin = std::min(xmin, p.x);
      xmax = std::max(xmax, p.x);
      ymin = std::min(ymin, p.y);
    }
    for (std::size_t i = 0; i < pts.size(); ++i) {
      const int u = vertex(pts[i]), v = vertex(pts[(i + 1) % pts.size()]);
      // Storing the smaller number first makes an edge shared by two neighbouring polygons, which
      // may run it in opposite directions, a single entry. Edges that shrink to one vertex are
      // dropped.
      if (u != v) edges.insert({std::min(u, v), std::max(u, v)});
    }
  }
  const std::vector<qv::Pt> ground = terrain->ValidPts();
  std::vector<std::vector<int>> adj(verts.size());
  for (const auto& [u, v] : edges) {
    const qv::Pt a = verts[static_cast<std::size_t>(u)], b = verts[static_cast<std::size_t>(v)];
    // The bottom and both sides are recognised by the extremes of all the polygons together. The
    // top has no such test, as it follows the ground line checked next.
    const bool outline = (std::abs(a.y - ymin) <= kTol && std::abs(b.y - ymin) <= kTol) ||
                         (std::abs(a.x - xmin) <= kTol && std::abs(b.x - xmin) <= kTol) ||
                         (std::abs(a.x - xmax) <= kTol && std::abs(b.x - xmax) <= kTol);
    // Skipped edges do not enter adj, so a boundary reaching the ground or a side has just one
    // neighbour there and ends as a line should.
    if (outline || OnPolyline(a, b, ground)) continue;
    if (std::any_of(covered.begin(), covered.end(), [&](const auto& l) { return OnPolyline(a, b, l); }))
      continue;
    adj[static_cast<std::size_t>(u)].push_back(v);
    adj[static_cast<std::size_t>(v)].push_back(u);
  }

  // Chains from every junction or end, then closed loops.
  std::set<std::pair<int, int>> used;
  std::vector<std::vector<qv::Pt>> chains;
  // Follows unused edges from start through vertices with exactly two neighbours and stops at a
  // junction, at an end or back at start. A closed loop therefore repeats its first point as its
  // last.
  auto walk = [&](int start, int next) {
    std::vector<qv::Pt> chain{verts[static_cast<std::size_t>(start)]};
    int prev = start, cur = next;
    while (true) {
      used.insert({std::min(prev, cur), std::max(prev, cur)});
      chain.push_back(verts[static_cast<std::size_t>(cur)]);
      const auto& nb = adj[static_cast<std::size_t>(cur)];
      if (nb.size() != 2 || cur == start) break;
      const int after = nb[0] == prev ? nb[1] : nb[0];
      if (used.count({std::min(cur, after), std::max(cur, after)})) break;
      prev = cur;
      cur = after;
    }
    // Lines run from left to right, which the sort below relies on when it takes front() as the
    // left end.
    if (chain.front().x > chain.back().x) std::reverse(chain.begin(), chain.end());
    chains.push_back(std::move(chain));
  };
  // The first pass starts only at junctions and ends, so no line begins in the middle of a chain.
  // What is still unused afterwards belongs to loops without a junction, which the second pass may
  // enter at any vertex.
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t u = 0; u < adj.size(); ++u) {
      if (pass == 0 && adj[u].size() == 2) continue;
      for (int v : adj[u])
        if (!used.count({std::min<int>(static_cast<int>(u), v), std::max<int>(static_cast<int>(u), v)}))
          walk(static_cast<int>(u), v);
    }
  }
  // Orders by the left end's X; where two lines start at the same X, the upper one comes first.
  std::sort(chains.begin(), chains.end(), [](const auto& a, const auto& b) {
    if (a.front().x != b.front().x) return a.front().x < b.front().x;
    return a.front().y > b.front().y;
  });
  auto out = std::make_unique<CShapeArray>();
  for (const auto& chain : chains) {
    auto line = std::make_unique<CSpStratumLine>();
    line->SetName("地層境界");
    for (const qv::Pt& p : chain) line->Add(CDPoint(p.x, p.y));
    out->Add(std::move(line));
  }
  return out;
}

}  // namespace

// A negative terrain index selects the active one. No lines count as covered, so existing stratum
// lines do not affect the result.
std::unique_ptr<CShapeArray> CConditionList::CreateStratumlinesFromStratumpoly(int terrain,
                                                                               int active) const {
  if (terrain < 0) terrain = active;
  return LinesOf(dynamic_cast<const CSpTopograph*>(GetShape(kKindTopograph, terrain)), {});
}

// Passes the stratum lines already in the model as covered, leaving only the boundaries that have
// no line yet.
std::unique_ptr<CShapeArray> CConditionList::CreateStratumlinesExcept(const CShape* terrain) const {
  std::vector<std::vector<qv::Pt>> covered;
  for (const auto& l : m_shapes[kKindStratumLine]) covered.push_back(l->ValidPts());
  return LinesOf(dynamic_cast<const CSpTopograph*>(terrain), covered);
}
