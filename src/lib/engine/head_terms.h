#pragma once
// The forces at the head of the sliding mass that the Janbu methods add to
// their sliding sum: the water in a head crack (simplified Janbu), the water
// in the crown crack (SHIN-Janbu initial and irregular slide) and the water
// and earth pressure of the collapse zone on its downstream wall (SHIN-Janbu
// single and integrated slide).  docs/engine-methods.md derives them.

class CCase;

namespace qv::engine {

struct HeadTerms {
  bool crack = false;    // the case has a crack or collapse-zone wall
  double term1 = -9e32;  // water thrust ½·γw·hw² (-9e32 without a crack)
  double term2 = 0.0;    // active earth pressure of the collapse zone
  double term3 = 0.0;    // its increase in the seismic state
  double coef = 0.0;     // active earth pressure coefficient Ka
  double height = 0.0;   // depth of the crack or height of the wall
  double water = 0.0;    // water depth in the crack or the collapse zone

  // The head force of the normal state, and its seismic increase.
  double Force() const { return crack ? (term1 > 0 ? term1 : 0.0) + term2 : 0.0; }
  double SeismicIncrease() const { return crack ? term3 : 0.0; }
};

// The head terms of the case's method (calculation type 5 or 6; none for
// the other methods) with the unit weight of water gammaW and the seismic
// coefficient kh of the seismic state.
HeadTerms HeadTermsOf(const CCase& c, double gammaW, double kh);

// Rankine's active coefficient tan²(45° − φ/2) and the Mononobe–Okabe
// coefficient for a vertical wall, level fill and no wall friction.
double ActiveCoefficient(double phiDeg);
double SeismicActiveCoefficient(double phiDeg, double kh);

// The depth below the crown within which the crown crack of a SHIN-Janbu
// initial or irregular slide takes the cohesion off the slip surface; 0
// for every other method.
double CrownCrackZoneDepth(const CCase& c);

// True for SHIN-Janbu with its crack or wall set: the head section of the
// slip surface is then the crack range.
bool HasShinJanbuCrack(const CCase& c);

}  // namespace qv::engine
