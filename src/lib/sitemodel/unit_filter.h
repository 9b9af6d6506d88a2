#pragma once
// CUnitFilter: the unit system of the whole program and the precision of
// every quantity shown.
//
// Values are held in one of two systems: SI units (forces in kN) or the
// older gravitational units (forces in tf).  1 tf = coefficient x kN, the
// coefficient being chosen by the user when the system is switched.
// Quantities are named by the quantity codes below; each code has a number
// of decimals (ValidDigit) in the system in force, a rounding rule, a unit
// caption and a conversion between the systems.
//
// All state is static: there is one unit system per program run.  It is
// saved with the data file (Serialize; the SI switch itself is a field of
// its own in the data file) and edited by the unit dialog.

#include <string>

class CArchive;

namespace qv::quantity {
// Quantity codes.  Codes not listed here are accepted everywhere and get
// the default precision of 3 decimals, no unit and no conversion.
inline constexpr int kArea = 1;                  // slice area A (m2)
inline constexpr int kSliceAngle = 2;            // inclination of a slice base (degrees)
inline constexpr int kCohesion = 3;              // c (kN/m2 | tf/m2)
inline constexpr int kBackCohesion = 4;          // back-analysed c of a case
inline constexpr int kSliceWidth = 5;            // b (m)
inline constexpr int kCrackEnd2 = 8;             // second end term of the crack interval
inline constexpr int kCorrection = 9;            // correction factor, back-analysis values
inline constexpr int kFrictionAngle = 10;        // phi (degrees)
inline constexpr int kTanPhi = 11;               // tan phi
inline constexpr int kBackTanPhi = 12;           // back-analysed tan phi of a case
inline constexpr int kSafetyFactor = 13;         // Fs
inline constexpr int kPlannedSafetyFactor = 14;  // planned Fs
inline constexpr int kSaturatedWeight = 15;      // gamma sat (kN/m3 | tf/m3)
inline constexpr int kWetWeight = 16;            // gamma t, unit weight of soil
inline constexpr int kWaterDepth = 18;           // depth from water level to slip surface (m)
inline constexpr int kLeftHeight = 19;           // heights on the left side of a slice (m)
inline constexpr int kRightHeight = 20;          // heights on the right side of a slice (m)
inline constexpr int kSeismicCoefficient = 21;   // kh
inline constexpr int kLength = 22;               // length l of the slip surface (m)
inline constexpr int kSliceCorrection = 23;      // correction factors of slice results
inline constexpr int kNormalForce = 24;          // N (kN/m | tf/m)
inline constexpr int kRestraintForce = 25;       // required restraint force Pr (kN/m | tf/m)
inline constexpr int kCrackEnd1 = 26;            // first end term of the crack interval (force)
inline constexpr int kPoreRatio = 27;            // pore-pressure ratio ru
inline constexpr int kResistingForce = 28;       // S (kN/m | tf/m)
inline constexpr int kSlidingForce = 29;         // T (kN/m | tf/m)
inline constexpr int kCrack = 30;                // crack values of a case (m)
inline constexpr int kPorePressure = 31;         // U (kN/m | tf/m)
inline constexpr int kDistributedLoad = 32;      // load values, slice weight (kN/m2 | tf/m2)
inline constexpr int kX = 33;                    // X coordinates, radii, horizontal lengths (m)
inline constexpr int kY = 34;                    // Y coordinates, elevations, vertical lengths (m)
inline constexpr int kCrackWall = 35;            // wall of the collapse zone (m)
inline constexpr int kMisc38 = 38;               // moments, water unit weight, assumed Fs (digits only)
inline constexpr int kAnchor = 39;               // anchor angles, free length and forces (digits only)
inline constexpr int kPercent = 40;              // percentages, anchor values
inline constexpr int kDesignAnchorForce = 41;    // design anchor forces (kN | tf)
inline constexpr int kNewmarkCoefficient = 43;   // seismic and yield coefficients, Newmark
inline constexpr int kAcceleration = 45;         // gal
inline constexpr int kTimeSeries = 46;           // Newmark rotation, acceleration, velocity
}  // namespace qv::quantity

namespace qv {

// Every setting of the unit filter, for saving and restoring as a whole
// (the unit dialog's Cancel, tests, a new program session).
struct UnitSettings {
  int siUnit = 1;       // 1 SI units (kN), 0 older units (tf)
  int roundValue = 1;   // 1: RoundUnit rounds; 0: it passes values through
  int roundType = 2;    // general rounding: 0 up, 1 down, 2 half up
  int roundTypeFs = 2;  // rounding of safety factors (codes 13, 14)
  int roundTypePr = 2;  // rounding of the restraint force (code 25)
  int digitsFs = 2;     // decimals of codes 13, 14
  int digitsFai = 1;    // decimals of code 10
  int digitsC = 1;      // decimals of codes 3, 4
  int digitsPr = 1;     // decimals of code 25
  int coefDigit = -1;   // index of the conversion coefficient, -1 none chosen
  bool operator==(const UnitSettings&) const = default;
};

}  // namespace qv

class CUnitFilter {
 public:
  // Largest number of decimals a quantity may be given.
  static constexpr int kMaxDigits = 10;
  // Number of selectable conversion coefficients (GetCoefItem).
  static constexpr int kCoefCount = 6;
  // The coefficient used while none has been chosen.
  static constexpr double kDefaultCoef = 9.80665;

  // 1 while SI units are in force, 0 for the older units.  Public because
  // the restricted mode and the unit conversion set it directly.
  static int m_bSIUnit;

  static int IsEnableSIUnit();
  // Sets the system (nonzero = SI) without converting any value; returns
  // the previous setting.
  static int EnableSIUnit(int si);

  // The rounding switch ("round intermediate results"): while it is off
  // RoundUnit passes values through.  EnableRoundValue returns the previous
  // state, so that callers can restore it.
  static int EnableRoundValue(int on);
  static int IsEnableRoundValue();

  // Rounding rules, 0 up (away from zero), 1 down (toward zero), 2 half up
  // (halves away from zero); other values are stored as 2.
  static int GetRoundType();
  static void SetRoundType(int type);
  static int GetRoundTypeFs();
  static void SetRoundTypeFs(int type);
  static int GetRoundTypePr();
  static void SetRoundTypePr(int type);

  // Decimals of the quantities the user may set (clamped to 0..kMaxDigits).
  static void SetValidFs(int digits);   // codes 13, 14
  static void SetValidFAI(int digits);  // code 10
  static void SetValidC(int digits);    // codes 3, 4
  static void SetValidPr(int digits);   // code 25

  // Number of decimals shown for the quantity in the system in force.
  static int ValidDigit(int q);

  // The value rounded to ValidDigit(q) decimals by the rule of the quantity
  // (the Fs rule for 13 and 14, the Pr rule for 25, the general rule
  // otherwise) while the rounding switch is on; unchanged while it is off.
  // The no-value sentinel and other non-values pass unchanged.
  static double RoundUnit(double v, int q);
  // The same, whatever the rounding switch.
  static double RoundUnit2(double v, int q);

  // The value as text with ValidDigit(q) decimals (rounded half away from
  // zero, trailing zeros kept); empty for the no-value sentinel.
  static std::string ValidValStr(double v, int q);

  // The conversion coefficient (1 tf = coefficient kN): index 0..5 of the
  // choices 10, 9.8, 9.81, 9.807, 9.8067, 9.80665; -1 while none is chosen.
  static int GetCoefDigit();
  static void SetCoefDigit(int index);   // out-of-range indices store -1
  static double GetCoefValue();          // kDefaultCoef while none is chosen
  static double GetCoefItem(int index);  // the choice at index; kDefaultCoef if none
  // A number as short text without trailing zeros ("9.80665", "10").
  static std::string DblToStr(double v);

  // True for quantities whose value depends on the unit system (forces,
  // stresses, unit weights); lengths, angles and factors do not.
  static bool IsUnitDependent(int q);
  // The value of quantity q converted into the SI system (toSI nonzero) or
  // into the older system with the coefficient in force, in full
  // precision, not rounded to the decimals shown, so that the converted
  // site gives the same safety factors; a result within floating-point
  // residue of a number of 10 significant digits is that number, so that
  // converting back restores the values typed.  Values of unit-independent
  // quantities and non-values are returned unchanged.
  static double ConvertValue(double v, int q, int toSI);

  // The force unit of the system in force: "kN" or "tf".
  static const char* ForceUnit();
  // The unit caption of the quantity in the system in force, with the
  // label mark-up for exponents: "(kN/m{^2})", "(tf/m{^3})", "(kN/m)",
  // "(m)", "(°)"; empty for quantities without a unit.
  static std::string UnitCaption(int q);

  // Every setting at once.
  static qv::UnitSettings GetSettings();
  static void SetSettings(const qv::UnitSettings& s);
  // The settings of a new program session: SI units, rounding on, half up,
  // Fs 2, phi 1, c 1 and Pr 1 decimals, no coefficient chosen.
  static void ResetDefaults();

  // The unit settings block of the data file (everything but the SI
  // switch, which the data file stores as a field of its own).  Reading
  // checks every value and changes nothing unless the whole block is valid;
  // a bad block throws qv::ArchiveError.
  static void Serialize(CArchive& ar);
};
