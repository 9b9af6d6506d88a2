#pragma once
// The methods the specified-slip calculation offers and how the three radio
// groups of the method selection map to a case's method triple
// (calculation type, impounded-water type, SHIN-Janbu type) and back.

#include <array>
#include <optional>

namespace qv {

struct MethodTriple {
  int type = -1;
  int tansui = -1;
  int janbu = -1;
  friend bool operator==(const MethodTriple&, const MethodTriple&) = default;
};

// Radio indices of the three groups; -1 none chosen.
//  method: 0 Fellenius, 1 land-improvement Fellenius, 2 modified Fellenius,
//          3 road modified Fellenius, 4 Fellenius with R/a, 5 simplified
//          Bishop, 6 simplified Janbu, 7 SHIN-Janbu;
//  water: 0 none, 1 standard water surface, 2 fill dam;
//  analysis (SHIN-Janbu): 0 to 3.
struct MethodRadios {
  int method = -1;
  int water = -1;
  int analysis = -1;
  friend bool operator==(const MethodRadios&, const MethodRadios&) = default;
};

inline constexpr int kMethodRadioCount = 8;
// Captions of the method radios, in radio order.
extern const std::array<const char*, kMethodRadioCount> kMethodCaptions;

// The triple the radios stand for; nullopt when a Fellenius variant has no
// water radio or SHIN-Janbu no analysis radio (the triple then stays as it
// was).  No method gives (-1, -1, -1).
std::optional<MethodTriple> TripleFromRadios(const MethodRadios& r);

// The radios that show a triple; a triple the dialog does not offer (type 7,
// unknown impounded or Janbu types) gives all three -1.  Water and analysis
// are 0 where the method does not use them.
MethodRadios RadiosFromTriple(const MethodTriple& t);

// The impounded types of the standard-water-surface method (0, 2, 4).
constexpr bool IsStandardWaterType(int tansui) { return tansui == 0 || tansui == 2 || tansui == 4; }
// Type 1 with a standard-water-surface impounded type: the earthquake is
// not considered with it.
constexpr bool IsStandardWater(const MethodTriple& t) { return t.type == 1 && IsStandardWaterType(t.tansui); }

// Radios of the Fellenius variants that take an impounded-water method.
constexpr bool MethodTakesWater(int method) { return method == 0 || method == 2 || method == 3; }

}  // namespace qv
