// The seepage picture (see seep_picture.h).

#include "lib/engine/seepage/seep_picture.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "lib/engine/seepage/graph_box.h"
#include "lib/engine/seepage/phreatic.h"

namespace qv::engine::seepage {

namespace {

// Draws a seepage mesh and, when heads are given, the pressure field solved on it. Helpers work
// out contours, boundaries and water surfaces as segments in section coordinates, and the view
// converts them to device points only at drawing time. DrawSeepPicture paints in layers, later
// ones over earlier ones: mesh, boundaries, numbers, contours with their labels, phreatic line,
// standing water. One set of pressure heads feeds both the choice of levels and the contour
// tracing, so the two agree.
constexpr Colour kMeshColour = Rgb(150, 150, 150);
constexpr Colour kPositive = Rgb(0, 90, 200);
constexpr Colour kSuction = Rgb(230, 130, 0);
constexpr Colour kPhreatic = Rgb(0, 40, 230);
constexpr Colour kWater = Rgb(0, 150, 220);

void Line(DC& dc, const ViewInf& vi, const Pt& a, const Pt& b) {
  dc.MoveTo(vi.LPtoDP(a));
  dc.LineTo(vi.LPtoDP(b));
}

Pt Lerp(const Pt& a, const Pt& b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

}  // namespace

std::vector<Segment> StandingWater(const SeepMesh& mesh, double leftLevel, double rightLevel) {
  std::vector<Segment> out;
  const std::size_t n = mesh.ground.size();
  // One walk serves both ends: the ground list is read forwards from the left and backwards from
  // the right, so it must run from one end face to the other.
  auto from = [&](double h, bool left) {
    if (std::isnan(h) || n == 0) return;
    auto node = [&](std::size_t k) { return mesh.nodes[mesh.ground[left ? k : n - 1 - k]]; };
    // A level exactly at the end node passes this test; if the ground rises at once, the surface
    // then has zero length.
    if (node(0).y > h) return;
    std::size_t k = 0;
    while (k + 1 < n && node(k + 1).y <= h) ++k;
    Pt end = node(k);
    if (k + 1 < n) {  // where the ground edge rises through the level
      const Pt a = node(k), b = node(k + 1);
      // The divisor is positive, since the walk stopped with node k at or below h and node k + 1
      // above it. Ground rising from 2 to 4 under a level of 3 is cut at t = 0.5. If no node rises
      // above h, the surface runs to the far end.
      end = Lerp(a, b, (h - a.y) / (b.y - a.y));
    }
    out.push_back({Pt{node(0).x, h}, Pt{end.x, h}});
  };
  from(leftLevel, true);
  from(rightLevel, false);
  return out;
}

std::vector<double> PressureHeads(const SeepMesh& mesh, const std::vector<double>& head) {
  // The shorter size bounds the loop, so a head vector shorter than the mesh gives a short result,
  // which ContourSegments rejects by its size check.
  std::vector<double> psi(std::min(mesh.nodes.size(), head.size()));
  for (std::size_t i = 0; i < psi.size(); ++i) psi[i] = head[i] - mesh.nodes[i].y;
  return psi;
}

std::vector<Segment> ContourSegments(const SeepMesh& mesh, const std::vector<double>& psi, double level) {
  std::vector<Segment> out;
  if (psi.size() != mesh.nodes.size()) return out;
  for (const auto& t : mesh.tris) {
    Pt cut[3];
    int n = 0;
    for (int e = 0; e < 3 && n < 2; ++e) {
      const int a = t[e], b = t[(e + 1) % 3];
      const double va = psi[a] - level, vb = psi[b] - level;
      // An edge is cut where the sign turns; a vertex on the level counts
      // for the edge that leaves it only, so it is not taken twice.
      if ((va < 0) == (vb < 0)) continue;
      // Exactly one of va and vb is negative here, so the divisor cannot be zero. With va = -1 and
      // vb = 3 the cut lies at t = 0.25 from a.
      cut[n++] = Lerp(mesh.nodes[a], mesh.nodes[b], va / (va - vb));
    }
    // When one vertex lies on the level and the other two are below it, both cuts fall on that
    // vertex; such a segment without length is dropped.
    if (n == 2 && (cut[0].x != cut[1].x || cut[0].y != cut[1].y)) out.push_back({cut[0], cut[1]});
  }
  return out;
}

std::vector<double> ContourLevels(const std::vector<double>& psi, double step) {
  std::vector<double> levels;
  if (psi.empty()) return levels;
  const auto [lo, hi] = std::minmax_element(psi.begin(), psi.end());
  // Written as a negated test so that a NaN step is replaced too, as well as zero and negative
  // ones.
  if (!(step > 0)) step = NiceStep(*hi - *lo, 10);
  if (!(step > 0)) return levels;
  // Levels come from an integer multiple rather than a running sum, so rounding does not build up.
  // For a range of -1.2 to 2.3 and step 0.5, k starts at -2 and the levels are -1, -0.5, 0.5, 1,
  // 1.5 and 2. The cap of 200 bounds the work when the step is tiny against the range.
  for (long k = static_cast<long>(std::ceil(*lo / step)); k * step <= *hi && levels.size() < 200; ++k)
    if (k != 0) levels.push_back(k * step);
  return levels;
}

std::vector<Segment> MaterialEdges(const SeepMesh& mesh) {
  // Each edge with the elements on its two sides.
  std::map<std::pair<int, int>, std::pair<int, int>> edges;
  for (std::size_t e = 0; e < mesh.tris.size(); ++e) {
    for (int k = 0; k < 3; ++k) {
      const int a = mesh.tris[e][k], b = mesh.tris[e][(k + 1) % 3];
      // The key holds the smaller node index first, so two elements walking a shared edge in
      // opposite directions meet in one entry. The second side stays -1 until another element
      // claims it, which is how an outline edge is recognised.
      auto [it, fresh] = edges.try_emplace({std::min(a, b), std::max(a, b)}, static_cast<int>(e), -1);
      if (!fresh) it->second.second = static_cast<int>(e);
    }
  }
  std::vector<Segment> out;
  // Elements beyond the end of the material list count as material -1, so an edge between two of
  // them is not a boundary.
  const auto mat = [&](int e) { return e < static_cast<int>(mesh.material.size()) ? mesh.material[e] : -1; };
  for (const auto& [nodes, sides] : edges)
    if (sides.second < 0 || mat(sides.first) != mat(sides.second))
      out.push_back({mesh.nodes[nodes.first], mesh.nodes[nodes.second]});
  return out;
}

void DrawSeepPicture(DC* dc, const ViewInf& vi, const SeepMesh& mesh, const std::vector<double>* head,
                     const SeepPictureStyle& style) {
  if (!dc || mesh.nodes.empty()) return;
  // Pens, brush, font, colours and alignment all change below; the code up to RestoreDC must not
  // return early, or the caller's settings would be lost.
  const int saved = dc->SaveDC();
  // On paper the labels and lines are drawn a size up: the picture is
  // printed small.
  const int text = static_cast<int>(std::lround((style.paper ? 13 : 9) * vi.GetFontMultiple()));
  Font small;
  small.height = -text;
  dc->SelectFont(small);
  dc->SetBkMode(BkMode::Transparent);

  if (style.show.mesh) {
    dc->SelectPen(SolidPen(0, style.paper ? Rgb(120, 120, 120) : kMeshColour));
    for (const auto& t : mesh.tris)
      for (int k = 0; k < 3; ++k)
        if (t[k] < t[(k + 1) % 3]) Line(*dc, vi, mesh.nodes[t[k]], mesh.nodes[t[(k + 1) % 3]]);
    // Inner edges come twice (once each way): drawn once.  The outline
    // comes with the material boundaries below.
  }
  if (style.outline) {
    dc->SelectPen(SolidPen(style.paper ? 3 : 0, kBlack));
    for (const Segment& s : MaterialEdges(mesh)) Line(*dc, vi, s[0], s[1]);
  }

  if (style.show.nodeNumbers) {
    dc->SetTextAlign(kTaLeft | kTaBottom);
    for (std::size_t i = 0; i < mesh.nodes.size(); ++i)
      dc->TextOut(vi.LPtoDP(mesh.nodes[i]), std::to_string(i + 1));
  }
  if (style.show.elementNumbers) {
    dc->SetTextAlign(kTaCenter | kTaBaseline);
    for (std::size_t e = 0; e < mesh.tris.size(); ++e) {
      const auto& t = mesh.tris[e];
      // The centroid lies inside the triangle whatever its shape, so the number cannot land in a
      // neighbour.
      const Pt c{(mesh.nodes[t[0]].x + mesh.nodes[t[1]].x + mesh.nodes[t[2]].x) / 3,
                 (mesh.nodes[t[0]].y + mesh.nodes[t[1]].y + mesh.nodes[t[2]].y) / 3};
      dc->TextOut(vi.LPtoDP(c), std::to_string(e + 1));
    }
  }

  if (style.result && head && head->size() == mesh.nodes.size()) {
    const std::vector<double> psi = PressureHeads(mesh, *head);
    dc->SetTextAlign(kTaCenter | kTaBaseline);
    const double xMid = (mesh.xMin + mesh.xMax) / 2;
    for (double level : ContourLevels(psi, style.contourStep)) {
      const Colour c = level > 0 ? kPositive : kSuction;
      // Suction contours dashed, positive pressure solid; on paper in the
      // same colours, with a line wide enough to print.
      dc->SelectPen(Pen{level > 0 ? PenStyle::Solid : PenStyle::Dash, style.paper ? 4 : 1, c});
      const std::vector<Segment> segs = ContourSegments(mesh, psi, level);
      for (const Segment& s : segs) Line(*dc, vi, s[0], s[1]);
      // The level's value once, on the segment nearest the middle.
      const Segment* mid = nullptr;
      for (const Segment& s : segs)
        if (!mid || std::abs(s[0].x - xMid) < std::abs((*mid)[0].x - xMid)) mid = &s;
      // A level that only touches the field's peak at a node can yield no segments, and then it
      // gets no label.
      if (mid) {
        dc->SetTextColor(c);
        dc->TextOut(vi.LPtoDP(Lerp((*mid)[0], (*mid)[1], 0.5)), AxisLabel(level));
      }
    }
    dc->SetTextColor(kBlack);
    dc->SelectPen(SolidPen(style.paper ? 8 : 3, kPhreatic));
    for (const std::vector<Pt>& run : PhreaticLine(mesh, *head)) {
      std::vector<Point> pts;
      for (const Pt& p : run) pts.push_back(vi.LPtoDP(p));
      dc->Polyline(pts);
    }
  }
  // The standing water: its surface, and the usual mark (a small inverted
  // triangle) above it near the end.
  dc->SelectPen(SolidPen(style.paper ? 6 : 2, kWater));
  dc->SelectBrush(SolidBrush(kWater));
  for (const Segment& w : StandingWater(mesh, style.leftLevel, style.rightLevel)) {
    Line(*dc, vi, w[0], w[1]);
    const Point a = vi.LPtoDP(w[0]), b = vi.LPtoDP(w[1]);
    const int size = std::max(4, text * 2 / 3);
    // The offset is signed: on the right-hand water b lies left of a, so the mark still moves
    // inwards from the end face.
    const int x = a.x + (b.x - a.x) / 6, y = a.y;
    // Mapping a point one unit higher shows which way device y runs, so the mark stands above the
    // surface under either orientation.
    const int up = vi.LPtoDP(Pt{w[0].x, w[0].y + 1}).y < a.y ? -1 : 1;  // the device's upward direction
    const std::array<Point, 3> mark{Point{x - size / 2, y + up * size}, Point{x + size / 2, y + up * size},
                                    Point{x, y}};
    dc->Polygon(mark);
  }
  dc->RestoreDC(saved);
}

}  // namespace qv::engine::seepage
