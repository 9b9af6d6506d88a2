// The reference values of the repository's verification cases come from
// their closed forms (closed_forms.h), not from the program: each file's
// value is recomputed here and must agree to rounding.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>
#include <string>
#include <tuple>

#include <nlohmann/json.hpp>

#include "closed_forms.h"

namespace {

namespace cf = qv::verify::closed;

nlohmann::json Case(const std::string& name) {
  std::ifstream f(std::string(QV_SOURCE_DIR) + "/tests/verify/cases/" + name);
  EXPECT_TRUE(f.good()) << name;
  return nlohmann::json::parse(f);
}

// The reference of the expectation with this label (quantity plus its
// selectors), NaN when the file has none.
double Reference(const nlohmann::json& j, const std::string& quantity, double time = NAN, double at = NAN) {
  for (const auto& e : j.at("expect")) {
    if (e.at("quantity") != quantity) continue;
    if (std::isnan(time) != !e.contains("time")) continue;
    if (!std::isnan(time) && std::fabs(e.at("time").get<double>() - time) > 1e-9) continue;
    if (!std::isnan(at) && std::fabs(e.at("at").at(1).get<double>() - at) > 1e-9) continue;
    return e.at("value").get<double>();
  }
  return NAN;
}

void ExpectSame(double fileValue, double closedForm, const char* what) {
  EXPECT_NEAR(fileValue, closedForm, 1e-9 * std::max(1.0, std::fabs(closedForm))) << what;
}

TEST(VerifyReferences, NewmarkPulsesAreTheClosedFormsOfTheSegment) {
  const cf::Segment s = cf::CohesiveSegment(5.0, 18.0, 4.0, 10.0, 9.8);
  const double c = s.mdk / s.j;
  const auto rect = Case("newmark-rectangular-pulse.json");
  ExpectSame(Reference(rect, "ky"), s.ky, "ky");
  ExpectSame(Reference(rect, "Mdk"), s.mdk, "Mdk");
  ExpectSame(Reference(rect, "J"), s.j, "J");
  ExpectSame(Reference(rect, "theta"), cf::RectangularPulse(c, 0.5, 0.3, s.ky), "theta");
  ExpectSame(Reference(rect, "displacement"), 10.0 * cf::RectangularPulse(c, 0.5, 0.3, s.ky), "displacement");
  // Sliding from rest at t = 0 under a constant kh: θ = C (A − ky) t² / 2.
  ExpectSame(Reference(rect, "theta", 0.25), c * (0.3 - s.ky) * 0.25 * 0.25 / 2, "theta at 0.25 s");
  const auto sine = Case("newmark-sine-pulse.json");
  ExpectSame(Reference(sine, "theta"), cf::SineCycle(c, 1.0, 0.3, s.ky), "sine theta");
}

TEST(VerifyReferences, AnchorRowOnAPlanarBlockIsTheHandCalculation) {
  const cf::PlanarBlock b{18.0 * 50.0, std::atan(0.5) * 180 / std::numbers::pi, std::sqrt(500.0), 5.0, 20.0};
  const auto j = Case("anchor-planar-block.json");
  ExpectSame(Reference(j, "fs"), b.Fs(), "fs");
  ExpectSame(Reference(j, "required_force"), b.Required(1.2, 20.0, 2.0), "required force");
  ExpectSame(Reference(j, "fs_with_force"), b.FsWith(100.0, 20.0, 2.0), "fs with 100 kN");

  // Bishop on a plane: ΣS(F) = (c L cos α + W tan φ) / (cos α + sin α tan φ / F);
  // denominator form, restraining only: F = ΣS(F) / (ΣT − T cos β / s).
  const double a = cf::PlanarBlock::Rad(b.alphaDeg), tp = std::tan(cf::PlanarBlock::Rad(b.phiDeg));
  auto sumS = [&](double f) {
    return (b.c * b.length * std::cos(a) + b.w * tp) / (std::cos(a) + std::sin(a) * tp / f);
  };
  auto solve = [&](double restrain) {
    double f = 1.0;
    for (int i = 0; i < 500; ++i) f = sumS(f) / (b.SumT() - restrain);
    return f;
  };
  const double perForce = std::cos(cf::PlanarBlock::Rad(b.alphaDeg + 20.0)) / 2.0;
  const auto bishop = Case("anchor-planar-block-bishop.json");
  ExpectSame(Reference(bishop, "fs"), solve(0.0), "Bishop fs");
  ExpectSame(Reference(bishop, "fs_with_force"), solve(100.0 * perForce), "Bishop fs with 100 kN");
  ExpectSame(Reference(bishop, "required_force"), (1.2 * b.SumT() - sumS(1.2)) / (1.2 * perForce),
             "Bishop force");
}

TEST(VerifyReferences, SrivastavaYehColumnsAreTheirClosedForm) {
  // Their example: L = 1 m, α = 10 1/m, Ks = 1 cm/h, θs = 0.45, θr = 0.15.
  const double alpha = 10.0, ks = 0.01 / 3600.0, dTheta = 0.30, width = 0.01;
  for (auto [file, qA, qB] : {std::tuple{"seepage-srivastava-yeh-infiltration.json", 0.1, 0.9},
                              std::tuple{"seepage-srivastava-yeh-drainage.json", 0.9, 0.1}}) {
    SCOPED_TRACE(file);
    const cf::SrivastavaYeh sy(alpha * 1.0, qA, qB);
    const auto j = Case(file);
    int checked = 0;
    for (const auto& e : j.at("expect")) {
      const double t = e.at("time").get<double>(), tStar = alpha * ks * t / dTheta;
      if (e.at("quantity") == "pressure_head") {
        const double z = e.at("at").at(1).get<double>();
        ExpectSame(e.at("value").get<double>(), std::log(sy.RelativeKAt(alpha * z, tStar)) / alpha, "psi");
      } else {
        // Water held: width · ∫ (θr + (θs − θr) K/Ks) dz.
        const double held =
            width * cf::Simpson([&](double z) { return 0.15 + dTheta * sy.RelativeKAt(alpha * z, tStar); },
                                1.0, 2000);
        ExpectSame(e.at("value").get<double>(), held, "storage");
      }
      ++checked;
    }
    EXPECT_GE(checked, 4);
  }
}

}  // namespace
