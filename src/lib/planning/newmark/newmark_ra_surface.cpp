// The arc–straight–arc surface of the R/a kind after the mass slid: the
// line shifted along itself, each arc turned about its centre, for the
// report's frame.
#include <algorithm>
#include <cmath>

#include "lib/engine/calc_driver.h"
#include "lib/engine/slice_list.h"
#include "lib/planning/newmark/newmark_analysis.h"
#include "lib/planning/newmark/newmark_common.h"

using qv::engine::SlipSurface;
using qv::engine::SurfacePiece;

std::array<std::vector<qv::Pt>, 3> NewmarkMovedRaSurface(const CNewmarkCommon& nm, double x) {
  std::array<std::vector<qv::Pt>, 3> out;
  if (!nm.m_pCase || !nm.m_pList || !std::isfinite(x)) return out;
  CCalcDriver drv;
  drv.SetDataPtr(nm.m_pCase, nm.m_pList);
  drv.CreateCalc(nm.m_pCase);
  const CSliceList* sl = drv.CreateSliceList();
  if (!sl || sl->GetSize() == 0 || !sl->Bound() || sl->Bound()->surface.pieces.size() != 3) return out;
  const SlipSurface& s = sl->Bound()->surface;
  const auto& set = sl->Core();
  const SurfacePiece& line = s.pieces[1];
  if (line.isArc || !s.pieces[0].isArc || !s.pieces[2].isArc) return out;
  // The mass slides toward the lower of its ends on the ground.
  const double norm = std::hypot(1.0, line.slope);
  const double dir = set.yL <= set.yR ? -1.0 : 1.0;
  const qv::Pt u{dir / norm, dir * line.slope / norm};
  for (std::size_t k = 0; k < 3; ++k) {
    const SurfacePiece& p = s.pieces[k];
    // A piece may be given from an earlier point than where the one
    // before it ends: the surface follows the earlier piece up to there.
    const double from = k > 0 ? std::max(p.x0, s.pieces[k - 1].x1) : p.x0;
    const double x0 = std::max(from, set.xL), x1 = std::min(p.x1, set.xR);
    if (!(x1 > x0)) continue;
    const int steps = p.isArc ? 24 : 1;
    for (int i = 0; i <= steps; ++i) {
      const double px = x0 + (x1 - x0) * i / steps;
      out[k].push_back({px, p.YAt(px)});
    }
    if (!p.isArc) {
      for (qv::Pt& q : out[k]) q = {q.x + x * u.x, q.y + x * u.y};
      continue;
    }
    // An arc turns by x/a, the way that carries its end at the line along
    // with the line; one that cannot move with the line (a ≤ 0) stays.
    const double a = nm.m_ra[k].IsCalcParamData() ? nm.m_ra[k].m_dA : 0.0;
    if (!(a > 0.0)) continue;
    const qv::Pt j = k == 0 ? out[k].back() : out[k].front();
    const double vx = -(j.y - p.cy), vy = j.x - p.cx;  // anticlockwise motion of that end
    const double phi = (vx * u.x + vy * u.y >= 0.0 ? 1.0 : -1.0) * x / a;
    const double c = std::cos(phi), sn = std::sin(phi);
    for (qv::Pt& q : out[k]) {
      const double dx = q.x - p.cx, dy = q.y - p.cy;
      q = {p.cx + dx * c - dy * sn, p.cy + dx * sn + dy * c};
    }
  }
  return out;
}
