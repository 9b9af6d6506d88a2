#pragma once
// Rotational rigid-block sliding of a slip mass under an acceleration
// record (Newmark 1965): the mass turns about the circle's centre while the
// seismic coefficient exceeds its yield coefficient, in one direction only
// (downslope), and stops when its angular velocity returns to zero.
//
//   J·θ̈ = (kh − ky)(Mdk + Mrk)   while sliding,   kh(t) = a(t) / GalUnit
//
// The record is taken as linear between its samples, so θ̈ is linear, θ̇
// quadratic and θ cubic in time inside each step: the integration is exact,
// with the start and stop instants found inside the step.  Formulas and
// symbols: docs/engine-methods.md ("Sliding displacement").

#include <functional>
#include <vector>

#include "lib/engine/newmark/accelerogram.h"

namespace qv::engine::newmark {

// The mass's coefficients in one position.
//   ky  yield coefficient, (M_R0 − M_D0) / (Mdk + Mrk)
//   mdk driving moment per unit kh,   ΣW(y_c − y_g)
//   mrk resisting moment lost per unit kh, R·ΣW sin α tan φ
//   j   moment of inertia about the centre, Σ(W/g)(r_g² + (b² + h²)/12)
struct BlockState {
  double ky = 0.0;
  double mdk = 0.0;
  double mrk = 0.0;
  double j = 0.0;
  // Angular acceleration per unit of (kh − ky); 0 for a mass without inertia.
  double Gain() const { return j > 0.0 ? (mdk + mrk) / j : 0.0; }
};

// One step of the result series (one sample of the record).
struct DatNewmark {
  double time = 0.0;
  double kh = 0.0;
  double acc = 0.0;  // θ̈ at the sample (rad/s²)
  double vel = 0.0;  // θ̇ (rad/s)
  double rot = 0.0;  // θ (rad), never decreasing
  double ky = 0.0;   // the coefficients in force at the sample
  double mdk = 0.0;
  double mrk = 0.0;
  double j = 0.0;
  friend bool operator==(const DatNewmark&, const DatNewmark&) = default;
};
using DatNewmarkArray = std::vector<DatNewmark>;

struct Options {
  double galUnit = 980.0;           // gal per unit kh (the site's g in gal)
  bool residualAfterStart = false;  // the residual strength takes over once sliding began
};

// Called after a record step in which the mass turned: the mass's
// coefficients at the total rotation θ, with residual or peak strength.
// Not set: the geometry stays as it was.
using Regeometry = std::function<BlockState(double theta, bool residual)>;

// Integrates the record.  `residual` is used after the first start when
// options.residualAfterStart is set (null: peak throughout).  A record with
// fewer than two points gives an empty series.  A block whose ky is not
// finite never slides.
DatNewmarkArray Integrate(const Accelerogram& record, const BlockState& peak, const BlockState* residual,
                          const Options& options, const Regeometry& regeometry = {});

// The rotation between the samples of a result series of `record`, as the
// integration moves it: each step replayed from its first sample (cubic in
// time while sliding, flat at rest), with points at every start and stop
// instant and `perPiece` points along each sliding piece, and the series'
// own value at every sample.  A graph joining these points shows where the
// mass stopped, however sparse the record.
struct HistoryPoint {
  double time = 0.0, kh = 0.0, rot = 0.0;
};
std::vector<HistoryPoint> DenseHistory(const Accelerogram& record, const DatNewmarkArray& series,
                                       const Options& options, int perPiece = 8);

}  // namespace qv::engine::newmark
