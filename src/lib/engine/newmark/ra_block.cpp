// The R/a kind's sliding block (see ra_block.h).
#include "lib/engine/newmark/ra_block.h"

#include <cmath>

namespace qv::engine::newmark {

// Runs the slices once at unit kh and splits the sums into a part at rest and a part per unit kh,
// each weighted by its section's R/a. The slices in set keep the results of that run.
RaBlock RaBlockState(SliceSet& set, const MethodParams& p, double g, std::array<RaSection, 3> sections) {
  RaBlock out;
  out.state.ky = kNoValue;
  for (RaSection& s : sections) {
    s.drive = s.resist = s.j = s.mass = 0.0;
    s.ra = s.arc && s.r > 0.0 && s.a > 0.0 ? s.r / s.a : 1.0;
  }
  if (set.slices.empty() || !(g > 0.0)) {
    out.sections = sections;
    return out;
  }
  // The sums per unit kh, without the correction (it is applied here).
  MethodParams unit = p;
  unit.kh = 1.0;
  unit.sectionFactor = {};
  unit.clipNU = false;  // sums linear in kh, as the circle's block takes them
  ComputeFs(set, unit, State::kSeismic);
  double s0 = 0, sk = 0, t0 = 0, tk = 0;
  for (const Slice& s : set.slices) {
    // A piece index outside 0 to 2 is counted with the line.
    const std::size_t k = s.piece >= 0 && s.piece < 3 ? static_cast<std::size_t>(s.piece) : 1;
    RaSection& sec = sections[k];
    const double w = sec.ra;
    sec.drive += s.t;
    sec.resist += s.s;
    s0 += w * s.s;
    // The resistance lost per unit kh.
    sk += w * (s.s - s.se);
    t0 += w * s.t;
    tk += w * s.te;
    sec.mass += s.wk / g;
    if (sec.arc) {
      const double dx = s.gx - sec.centre.x, dy = s.gy - sec.centre.y;
      const double h = s.b > 0.0 ? s.area / s.b : 0.0;
      // Parallel-axis rule, with the slice as a rectangle of width b and mean height h.
      sec.j += (s.wk / g) * (dx * dx + dy * dy + (s.b * s.b + h * h) / 12.0);
    }
  }
  double inertia = 0.0;
  for (const RaSection& s : sections) {
    if (!s.arc) inertia += s.mass;
    else if (s.a > 0.0) inertia += s.j / (s.a * s.a);
  }
  out.state.mdk = tk;
  out.state.mrk = sk;
  out.state.j = inertia;
  // Driving and resisting sums balance here: S0 100, T0 80 and tk + sk 100 give ky 0.2.
  if (tk + sk > 0.0) out.state.ky = (s0 - t0) / (tk + sk);
  out.sections = sections;
  return out;
}

}  // namespace qv::engine::newmark
