#pragma once
// The sliding of an arc–straight–arc mass under the R/a correction (the
// Newmark analysis of a specified slip surface): the straight section
// slides by x along its line while each arc section k turns about its
// centre by x/a_k (a_k the distance of the centre from the line), so the
// one coordinate x drives the whole mass:
//
//   (m_line + Σ J_k/a_k²)·ẍ = Σ (R/a)_k (T_k − S_k)      (R/a = 1 on the line)
//
// T and S are the Fellenius family's sums, linear in kh, so the block is a
// BlockState in x: ky = Σw(S₀ − T₀)/Σw(T_k + S_k), "mdk" = Σw·T_k,
// "mrk" = Σw·S_k, "j" = the equivalent mass.  Formulas:
// docs/engine-methods.md ("R/a kind").

#include <array>

#include "lib/engine/core/methods.h"
#include "lib/engine/newmark/rigid_block.h"

namespace qv::engine::newmark {

// One section of the surface (0 first arc, 1 line, 2 second arc).
struct RaSection {
  bool arc = false;
  Pt centre;            // arc sections
  double r = 0.0;       // the arc's radius (0 on the line)
  double a = 0.0;       // the centre's distance from the line (0 on the line)
  double ra = 1.0;      // R/a (1 on the line)
  double drive = 0.0;   // ΣT of the section at kh = 0
  double resist = 0.0;  // ΣS of the section at kh = 0
  double j = 0.0;       // arcs: moment of inertia about the centre
  double mass = 0.0;    // ΣW/g
};

struct RaBlock {
  BlockState state;  // in x (m): ky, Σw·T_k, Σw·S_k, equivalent mass
  std::array<RaSection, 3> sections;
};

// The block of a sliced arc–straight–arc mass (slice.piece = section);
// sections gives each section's kind, centre, r and a (the sums are
// filled here).  An arc with a ≤ 0 cannot move with the line: it adds
// nothing to the inertia and its R/a is taken as 1.  ky is kNoValue
// when the mass has none.
RaBlock RaBlockState(SliceSet& set, const MethodParams& p, double g, std::array<RaSection, 3> sections);

}  // namespace qv::engine::newmark
