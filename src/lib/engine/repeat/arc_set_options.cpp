// The search options of a centre grid, perimeter tracing and the
// half-pitch mesh, as a layer around the plain search of a grid: each step
// makes the trial arcs of a range and runs RunRepeatSearch on them, so the
// per-arc calculation stays the search's own.
#include <algorithm>
#include <utility>

#include "lib/engine/repeat/arc_set.h"
#include "lib/engine/repeat/rep_mesh.h"

using namespace qv::engine;

namespace {

// The result of the least normal Fs (the first tried among equals); -1
// when no arc has one.
int LeastFs(const RepMeshPoints& pts) {
  int best = -1;
  for (int i = 0; i < static_cast<int>(pts.size()); ++i) {
    const CRepMeshPoint& p = pts[static_cast<std::size_t>(i)];
    if (!p.IsValid() || !isvalids(p.m_dFs)) continue;
    if (best < 0 || p.m_dFs < pts[static_cast<std::size_t>(best)].m_dFs) best = i;
  }
  return best;
}

double Pitch(double from, double to, int count) { return count >= 2 ? (to - from) / (count - 1) : 0.0; }

// Nodes to move along one axis so that index i of count nodes comes to the
// middle: only from the axis's ends, and only on an axis with an inside.
int ShiftToMiddle(int i, int count) {
  if (count < 3 || (i != 0 && i != count - 1)) return 0;
  return i - (count - 1) / 2;
}

}  // namespace

bool CArcSetRadius::SearchWithOptions(const RepeatSearchInput& in, CRepMesh* mesh) const {
  CArcSetRadius range(*this);
  Trials trials = range.MakeTrials();
  // Each search writes into the array of a replaced result, where there is one.
  RepMeshPoints out = TakeResultArray();
  if (!RunRepeatSearch(in, trials.arcs, out, m_control)) {
    KeepResultArray(std::move(out));
    return false;
  }
  const bool grid = m_nWay != 3 && trials.cols > 0 && trials.rows > 0;

  // Perimeter tracing.  The grid moves by whole pitches, so the centre it
  // moves to is a node of the new grid too and the least Fs never rises; a
  // move that finds no smaller Fs ends the tracing (a tie on the perimeter
  // would otherwise move back and forth).
  if (grid && m_nTraceCount != 0) {
    const int limit = m_nTraceCount < 0 ? kMaxTraceMoves : std::min(m_nTraceCount, kMaxTraceMoves);
    double lastFs = qv::kNoValue;
    for (int moves = 0; moves < limit; ++moves) {
      const int best = LeastFs(out);
      if (best < 0) break;
      const double fs = out[static_cast<std::size_t>(best)].m_dFs;
      if (moves > 0 && !(fs < lastFs)) break;
      lastFs = fs;
      const int node = out[static_cast<std::size_t>(best)].m_nNode;
      const int dx = ShiftToMiddle(node % trials.cols, trials.cols);
      const int dy = ShiftToMiddle(node / trials.cols, trials.rows);
      if (dx == 0 && dy == 0) break;  // inside the grid
      const double px = Pitch(range.m_dX1, range.m_dX2, range.m_nCountX);
      const double py = Pitch(range.m_dY1, range.m_dY2, range.m_nCountY);
      range.m_dX1 += dx * px, range.m_dX2 += dx * px;
      range.m_dY1 += dy * py, range.m_dY2 += dy * py;
      Trials moved = range.MakeTrials();
      RepMeshPoints next = TakeResultArray();
      if (!RunRepeatSearch(in, moved.arcs, next, m_control)) {
        KeepResultArray(std::move(next));
        return false;
      }
      trials = std::move(moved);
      KeepResultArray(std::exchange(out, std::move(next)));
    }
  }

  mesh->m_nCols = trials.cols;
  mesh->m_nRows = trials.rows;
  mesh->m_bGrid = grid;

  // Half-pitch mesh: the eight centres half a pitch around the least-Fs
  // centre (fewer on an axis of one node), as nodes after the grid's; the
  // grid's own results stay, so the least Fs never rises.
  const int best = grid && m_nHalfPitch ? LeastFs(out) : -1;
  if (best >= 0) {
    const int node = out[static_cast<std::size_t>(best)].m_nNode;
    const double px = Pitch(range.m_dX1, range.m_dX2, range.m_nCountX);
    const double py = Pitch(range.m_dY1, range.m_dY2, range.m_nCountY);
    CArcSetRadius fine(range);
    const double cx = trials.nodeX[static_cast<std::size_t>(node)];
    const double cy = trials.nodeY[static_cast<std::size_t>(node)];
    fine.m_dX1 = cx - px / 2, fine.m_dX2 = cx + px / 2, fine.m_nCountX = px != 0 ? 3 : 1;
    fine.m_dY1 = cy - py / 2, fine.m_dY2 = cy + py / 2, fine.m_nCountY = py != 0 ? 3 : 1;
    const Trials f = fine.MakeTrials();
    const int middle = (f.rows / 2) * f.cols + f.cols / 2;  // the least-Fs centre itself
    const int firstNode = static_cast<int>(trials.nodeX.size());
    std::vector<TrialArc> arcs;
    for (TrialArc a : f.arcs) {
      if (a.node == middle) continue;
      a.node = firstNode + (a.node > middle ? a.node - 1 : a.node);
      arcs.push_back(a);
    }
    for (int n = 0; n < static_cast<int>(f.nodeX.size()); ++n) {
      if (n == middle) continue;
      trials.nodeX.push_back(f.nodeX[static_cast<std::size_t>(n)]);
      trials.nodeY.push_back(f.nodeY[static_cast<std::size_t>(n)]);
    }
    RepMeshPoints more;
    if (!arcs.empty() && !RunRepeatSearch(in, arcs, more, m_control)) return false;
    const int serial = static_cast<int>(out.size());
    for (CRepMeshPoint& p : more) {
      p.m_nSerial += serial;
      out.push_back(p);
    }
  }
  mesh->m_points = std::move(out);
  mesh->m_nodeX = std::move(trials.nodeX);
  mesh->m_nodeY = std::move(trials.nodeY);
  return true;
}
