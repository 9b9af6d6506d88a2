/*
 * Holds the results of a repeated-arc search and derives from them the extreme results, the sorted
 * order, the typical arcs and the contour lines. Most of these refer to results by index or
 * pointer into the point array, so they stay right only while that array keeps its order and
 * storage; copy, move and load each take care of this. Extremes, typical arcs and contours are
 * computed from the points on request, and only the extremes are rebuilt on loading.
 */
#include "lib/engine/repeat/rep_mesh.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "lib/base/archive.h"
#include "lib/engine/repeat/repeate_key.h"
#include "lib/sitemodel/section_io.h"

namespace {

// Generous bounds for a stored mesh: a few million arcs.
constexpr int kMaxPoints = 20'000'000;
constexpr int kMaxNodes = 10'000'000;
// Smallest bytes of one stored result.
constexpr std::size_t kPointBytes = 4 + 21 * 8 + 3 * 4;

}  // namespace

CRepMesh::CRepMesh(const CRepMesh& o) { *this = o; }

CRepMesh& CRepMesh::operator=(const CRepMesh& o) {
  if (this == &o) return *this;
  m_points = o.m_points;
  m_nodeX = o.m_nodeX;
  m_nodeY = o.m_nodeY;
  m_nCols = o.m_nCols;
  m_nRows = o.m_nRows;
  m_bGrid = o.m_bGrid;
  m_nSetType = o.m_nSetType;
  m_nSelect = o.m_nSelect;
  // The source's pointer leads into the source's array, so it is turned into an index and looked
  // up in the copy. A selection at element 5 there becomes element 5 here.
  m_pSelect = o.m_pSelect ? GetAt(static_cast<int>(o.m_pSelect - o.m_points.data())) : nullptr;
  m_nMinFs = o.m_nMinFs;
  m_nMaxPr = o.m_nMaxPr;
  m_nMinFsE = o.m_nMinFsE;
  m_nMaxPrE = o.m_nMaxPrE;
  m_typical = o.m_typical;
  m_contour = o.m_contour;
  return *this;
}

CRepMesh::CRepMesh(CRepMesh&& o) noexcept { *this = std::move(o); }

CRepMesh& CRepMesh::operator=(CRepMesh&& o) noexcept {
  if (this == &o) return *this;
  // The point buffer itself changes hands, so the selection pointer moved below still leads to the
  // same element. The source ends empty, with no selection and its indices at -1.
  m_points = std::exchange(o.m_points, {});
  m_nodeX = std::exchange(o.m_nodeX, {});
  m_nodeY = std::exchange(o.m_nodeY, {});
  m_nCols = std::exchange(o.m_nCols, 0);
  m_nRows = std::exchange(o.m_nRows, 0);
  m_bGrid = std::exchange(o.m_bGrid, false);
  m_nSetType = std::exchange(o.m_nSetType, 0);
  m_pSelect = std::exchange(o.m_pSelect, nullptr);
  m_nSelect = std::exchange(o.m_nSelect, -1);
  m_nMinFs = std::exchange(o.m_nMinFs, -1);
  m_nMaxPr = std::exchange(o.m_nMaxPr, -1);
  m_nMinFsE = std::exchange(o.m_nMinFsE, -1);
  m_nMaxPrE = std::exchange(o.m_nMaxPrE, -1);
  m_typical = std::exchange(o.m_typical, {});
  m_contour = std::exchange(o.m_contour, {});
  return *this;
}

// Orders the pointers only; the points stay in place, so indices and the selection remain valid.
// With flag set the largest value comes first.
void CRepMesh::SortSerial(CRepResultArray* results, int key, bool flag) {
  if (!results) return;
  std::stable_sort(results->begin(), results->end(),
                   [key, flag](const CRepMeshPoint* a, const CRepMeshPoint* b) {
                     const double va = a->GetKeyValue(key), vb = b->GetKeyValue(key);
                     const bool oka = isvalids(va), okb = isvalids(vb);
                     // Settled before the values are compared, so undefined results end up last in
                     // both directions.
                     if (oka != okb) return oka;  // undefined values last
                     if (oka && va != vb) return flag ? va > vb : va < vb;
                     return a->m_nSerial < b->m_nSerial;
                   });
}

int CRepMesh::ValidCount() const {
  return static_cast<int>(
      std::count_if(m_points.begin(), m_points.end(), [](const CRepMeshPoint& p) { return p.IsValid(); }));
}

namespace {

// Index of the least (sign +1) or largest (sign −1) defined value among the
// points that pass; -1 when none.  Ties keep the first tried.
template <class Pass>
int Extreme(const RepMeshPoints& pts, double CRepMeshPoint::*field, double sign, Pass pass) {
  // The sign turns a search for the largest into one for the least: with values 0.2 and 0.5 and
  // sign -1, -0.5 is below -0.2, so 0.5 wins. The strict comparison keeps the earlier of two
  // equals.
  int best = -1;
  for (int i = 0; i < static_cast<int>(pts.size()); ++i) {
    const double v = pts[i].*field;
    if (!pts[i].IsValid() || !isvalids(v) || !pass(pts[i])) continue;
    if (best < 0 || sign * v < sign * (pts[best].*field)) best = i;
  }
  return best;
}

}  // namespace

// The results are indices into the point array, so this has to run again after points are added,
// removed or reordered.
void CRepMesh::FindExtremes() {
  auto all = [](const CRepMeshPoint&) { return true; };
  m_nMinFs = Extreme(m_points, &CRepMeshPoint::m_dFs, 1, all);
  m_nMaxPr = Extreme(m_points, &CRepMeshPoint::m_dPr, -1, all);
  m_nMinFsE = Extreme(m_points, &CRepMeshPoint::m_dFsE, 1, all);
  m_nMaxPrE = Extreme(m_points, &CRepMeshPoint::m_dPrE, -1, all);
}

// Unlike FindExtremes, this looks only at the points the key's filter passes. One arc often holds
// several extremes and is listed once: indices 7, 7, -1, -1 give the single entry 7.
void CRepMesh::MovTypicalFromResarray(const CRepeateKey* key) {
  m_typical.clear();
  auto pass = [key](const CRepMeshPoint& p) { return !key || key->PassFilter(p); };
  for (int i :
       {Extreme(m_points, &CRepMeshPoint::m_dFs, 1, pass), Extreme(m_points, &CRepMeshPoint::m_dPr, -1, pass),
        Extreme(m_points, &CRepMeshPoint::m_dFsE, 1, pass),
        Extreme(m_points, &CRepMeshPoint::m_dPrE, -1, pass)})
    if (i >= 0 && std::find(m_typical.begin(), m_typical.end(), i) == m_typical.end()) m_typical.push_back(i);
}

void CRepMesh::CreateContour(const CRepeateKey* key) {
  // Cleared before the key is tested, so switching contours off also drops the old ones.
  m_contour.clear();
  if (key && !key->m_bContour) return;
  m_contour = ContourSegments(key);
}

// Starts at the power of ten at or below range / levels and widens until the multiples of the step
// within the range fit. For 0.5 to 9.7 with 5 levels, 1.84 gives step 1 with 9 multiples, then
// step 2 with 4 (2, 4, 6, 8), so 2 is returned. An empty range gives 1.
double CRepMesh::RoundContourStep(double lo, double hi, int levels) {
  const double range = hi - lo;
  if (!(range > 0) || levels < 1) return 1.0;
  double step = std::pow(10.0, std::floor(std::log10(range / levels)));
  for (int i = 0; std::floor(hi / step) - std::ceil(lo / step) + 1 > levels && i < 12; ++i)
    step *= (i % 3 == 1) ? 2.5 : 2.0;  // 1, 2, 5, 10, 20, 50 …
  return step;
}

// Cuts each grid cell by each level and joins the crossings with straight segments, which come out
// unordered and not linked into lines.
std::vector<CRepMesh::ContourSegment> CRepMesh::ContourSegments(const CRepeateKey* key, ContourOf of) const {
  std::vector<ContourSegment> out;
  if (!m_bGrid || m_nCols < 2 || m_nRows < 2) return out;
  const int nodes = m_nCols * m_nRows;
  if (static_cast<int>(m_nodeX.size()) < nodes) return out;
  // Least normal Fs, or largest normal Pr, of each node.
  const bool pr = of == ContourOf::kPr;
  std::vector<double> v(nodes, qv::kNoValue);
  for (const CRepMeshPoint& p : m_points) {
    const double value = pr ? p.m_dPr : p.m_dFs;
    // Half-pitch centres are numbered after the grid's nodes and have no place in its cells, so
    // they are left out.
    if (!p.IsValid() || !isvalids(value) || p.m_nNode >= nodes) continue;
    double& n = v[p.m_nNode];
    if (!isvalids(n) || (pr ? value > n : value < n)) n = value;
  }
  // Starts inverted, so a grid without one defined value leaves lo above hi.
  double lo = 9e32, hi = -9e32;
  for (double x : v)
    if (isvalids(x)) lo = std::min(lo, x), hi = std::max(hi, x);
  if (lo > hi) return out;
  const int maxLevels = key ? key->m_nContourCount : 20;
  const double step = pr                               ? RoundContourStep(lo, hi, maxLevels)
                      : key && key->m_dContourStep > 0 ? key->m_dContourStep
                                                       : 0.1;
  // Levels are multiples of the step: 1.03 to 1.27 with step 0.1 gives 1.1 and 1.2. When the level
  // count runs out first, the highest levels are the ones dropped.
  const double first = std::ceil(lo / step) * step;
  for (int li = 0; li < maxLevels; ++li) {
    const double level = first + li * step;
    if (level > hi) break;
    for (int r = 0; r + 1 < m_nRows; ++r) {
      for (int c = 0; c + 1 < m_nCols; ++c) {
        // Corners counter-clockwise from the lower left: 0 (c, r), 1 (c+1, r),
        // 2 (c+1, r+1), 3 (c, r+1); edge k runs from corner k to corner k+1.
        const int id[4] = {r * m_nCols + c, r * m_nCols + c + 1, (r + 1) * m_nCols + c + 1,
                           (r + 1) * m_nCols + c};
        double cv[4];
        bool ok = true;
        // Stops reading at the first undefined corner and leaves the rest of cv unset, so the cell
        // must be skipped.
        for (int k = 0; k < 4; ++k) ok = ok && isvalids(cv[k] = v[id[k]]);
        if (!ok) continue;
        double ex[4], ey[4];
        bool cut[4];
        int n = 0;
        for (int k = 0; k < 4; ++k) {
          const int a = k, b = (k + 1) % 4;
          // A corner equal to the level counts as above it, so the two ends of a cut edge differ
          // and the division below is never by zero. From 1.0 to 1.4, level 1.1 gives t = 0.25.
          // Going round the cell, 0, 2 or 4 edges are cut.
          cut[k] = (cv[a] < level) != (cv[b] < level);
          if (!cut[k]) continue;
          ++n;
          const double t = (level - cv[a]) / (cv[b] - cv[a]);
          ex[k] = m_nodeX[id[a]] + t * (m_nodeX[id[b]] - m_nodeX[id[a]]);
          ey[k] = m_nodeY[id[a]] + t * (m_nodeY[id[b]] - m_nodeY[id[a]]);
        }
        auto seg = [&](int a, int b) { out.push_back({level, ex[a], ey[a], ex[b], ey[b]}); };
        if (n == 2) {
          int e[2], m = 0;
          for (int k = 0; k < 4; ++k)
            if (cut[k]) e[m++] = k;
          seg(e[0], e[1]);
        } else if (n == 4) {
          // A saddle: the cell's mean decides which corners are cut off.
          const bool centreLow = (cv[0] + cv[1] + cv[2] + cv[3]) / 4 < level;
          // When the centre is on corner 0's side, corners 0 and 2 join through it and 1 and 3 are
          // cut off; otherwise 0 and 2 are. Corners 1.0, 1.4, 1.0, 1.4 at level 1.1 have mean 1.2,
          // so the low corners 0 and 2 are cut off.
          if (centreLow == (cv[0] < level)) {
            seg(0, 1);
            seg(2, 3);
          } else {
            seg(3, 0);
            seg(1, 2);
          }
        }
      }
    }
  }
  return out;
}

// Layout: docs/data-file-sections.md, "Result mesh".
void CRepMesh::Serialize(CArchive& ar) {
  using namespace qv::site;
  if (ar.IsStoring()) {
    IoInt(ar, m_nSetType);
    int grid = m_bGrid ? 1 : 0;
    IoInt(ar, grid);
    IoInt(ar, m_nCols);
    IoInt(ar, m_nRows);
    WriteCount32(ar, static_cast<int>(m_nodeX.size()));
    for (std::size_t i = 0; i < m_nodeX.size(); ++i) ar << m_nodeX[i] << m_nodeY[i];
    WriteCount32(ar, GetSize());
    for (CRepMeshPoint& p : m_points) p.Serialize(ar);
    // Stored as an index, since a pointer means nothing in a file; -1 stands for no selection.
    int sel = m_pSelect ? static_cast<int>(m_pSelect - m_points.data()) : -1;
    IoInt(ar, sel);
    IoInt(ar, m_nSelect);
    return;
  }
  // Filled apart and moved in at the end, so a bad section that throws leaves this mesh untouched.
  CRepMesh m;
  std::size_t at = ar.Position();
  IoInt(ar, m.m_nSetType);
  int grid = 0;
  IoFlag(ar, grid, "of the mesh grid");
  m.m_bGrid = grid != 0;
  IoInt(ar, m.m_nCols);
  IoInt(ar, m.m_nRows);
  if (m.m_nSetType < 0 || m.m_nSetType > 4 || m.m_nCols < 0 || m.m_nRows < 0)
    throw qv::ArchiveError("bad result mesh", at);
  const int nodes = ReadCount32(ar, kMaxNodes, 16, "mesh nodes");
  // The grid is the first columns × rows nodes; the half-pitch mesh's
  // centres follow them.
  if (m.m_bGrid && static_cast<long long>(m.m_nCols) * m.m_nRows > nodes)
    throw qv::ArchiveError("bad result mesh grid", at);
  m.m_nodeX.resize(nodes);
  m.m_nodeY.resize(nodes);
  for (int i = 0; i < nodes; ++i) ar >> m.m_nodeX[i] >> m.m_nodeY[i];
  const int n = ReadCount32(ar, kMaxPoints, kPointBytes, "repeated-arc results");
  m.m_points.resize(n);
  for (CRepMeshPoint& p : m.m_points) {
    at = ar.Position();
    p.Serialize(ar);
    // A mesh without nodes still accepts results at node 0.
    if (p.m_nNode >= std::max(nodes, 1)) throw qv::ArchiveError("bad mesh node of a result", at);
  }
  int sel = -1;
  IoInt(ar, sel);
  IoInt(ar, m.m_nSelect);
  // Looked up only now that the points have their final size, as resizing could move them.
  m.m_pSelect = m.GetAt(sel);
  if (m.m_nSelect < -1 || m.m_nSelect >= n) m.m_nSelect = -1;
  m.FindExtremes();
  *this = std::move(m);
}
