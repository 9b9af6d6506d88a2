// Rigid-block sliding against closed forms, and the acceleration-record
// reader's refusals.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "lib/engine/newmark/accelerogram.h"
#include "lib/engine/newmark/rigid_block.h"

namespace nm = qv::engine::newmark;

namespace {

constexpr double kGal = 980.0;

// A block with gain C = (Mdk + Mrk)/J = 2 and the given ky.
nm::BlockState Block(double ky) { return {ky, 3.0, 1.0, 2.0}; }

// kh values (not gal) at the given times.
nm::Accelerogram Record(std::initializer_list<std::pair<double, double>> pts) {
  nm::Accelerogram r;
  for (auto [t, k] : pts) {
    r.t.push_back(t);
    r.a.push_back(k * kGal);
  }
  return r;
}

double FinalRotation(const nm::Accelerogram& r, const nm::BlockState& b, const nm::BlockState* res = nullptr,
                     bool residual = false) {
  nm::Options o;
  o.galUnit = kGal;
  o.residualAfterStart = residual;
  auto s = nm::Integrate(r, b, res, o);
  return s.empty() ? -1.0 : s.back().rot;
}

// θ = C·t0²·A(A − ky)/(2ky) for a rectangular pulse of amplitude A, length t0.
double PulseClosedForm(double c, double t0, double a, double ky) {
  return c * t0 * t0 * a * (a - ky) / (2.0 * ky);
}

}  // namespace

TEST(NewmarkRigidBlock, RectangularPulseWithEdgesOnSamplesMatchesClosedForm) {
  struct Case {
    double a, ky, t0;
  } cases[] = {{0.3, 0.1, 0.5}, {0.2, 0.15, 1.0}, {1.0, 0.05, 0.1}};
  for (auto c : cases) {
    auto r = Record({{0.0, c.a}, {c.t0, c.a}, {c.t0 + 1e-13, 0.0}, {50.0, 0.0}});
    const double expect = PulseClosedForm(2.0, c.t0, c.a, c.ky);
    EXPECT_NEAR(FinalRotation(r, Block(c.ky)), expect, 1e-9 * expect) << c.a << " " << c.ky;
  }
}

TEST(NewmarkRigidBlock, RectangularPulseBetweenSamplesIsClose) {
  // Uniform 0.001 s sampling; the pulse edges fall inside steps (0.2505 s).
  const double a = 0.3, ky = 0.1, t0 = 0.2505;
  nm::Accelerogram r;
  for (int i = 0; i <= 3000; ++i) {
    const double t = i * 0.001;
    r.t.push_back(t);
    r.a.push_back(t < t0 ? a * kGal : 0.0);
  }
  const double expect = PulseClosedForm(2.0, t0, a, ky);
  EXPECT_NEAR(FinalRotation(r, Block(ky)), expect, 1e-3 * expect);
}

TEST(NewmarkRigidBlock, SinePulseMatchesClosedForm) {
  const double k = 0.3, ky = 0.1, w = std::numbers::pi, c = 2.0;  // pulse 0..1 s
  nm::Accelerogram r;
  const int n = 20000;
  for (int i = 0; i <= n; ++i) {
    const double t = 2.0 * i / n;  // 0..2 s, the pulse then silence
    r.t.push_back(t);
    r.a.push_back(t <= 1.0 ? k * std::sin(w * t) * kGal : 0.0);
  }
  // Starts at ts, velocity stays positive through the pulse (checked), then
  // decelerates at C·ky.
  const double ts = std::asin(ky / k) / w, T = 1.0;
  const double vT = c * ((k / w) * (std::cos(w * ts) + 1.0) - ky * (T - ts));
  ASSERT_GT(vT, 0.0);
  const double thetaT =
      c * ((k / w) * std::cos(w * ts) * (T - ts) - (k / (w * w)) * (std::sin(w * T) - std::sin(w * ts)) -
           0.5 * ky * (T - ts) * (T - ts));
  const double expect = thetaT + vT * vT / (2.0 * c * ky);
  EXPECT_NEAR(FinalRotation(r, Block(ky)), expect, 1e-6 * expect);
}

TEST(NewmarkRigidBlock, NoMotionAtOrBelowTheYieldCoefficientOrUpslope) {
  auto atKy = Record({{0.0, 0.1}, {1.0, 0.1}, {2.0, 0.0}});
  EXPECT_EQ(FinalRotation(atKy, Block(0.1)), 0.0);
  auto below = Record({{0.0, 0.0}, {0.5, 0.09}, {1.0, 0.0}});
  EXPECT_EQ(FinalRotation(below, Block(0.1)), 0.0);
  auto upslope = Record({{0.0, 0.0}, {0.5, -0.9}, {1.0, 0.0}});
  EXPECT_EQ(FinalRotation(upslope, Block(0.1)), 0.0);
  auto strong = Record({{0.0, 0.5}, {1.0, 0.5}});
  EXPECT_EQ(FinalRotation(strong, Block(std::nan(""))), 0.0);
  EXPECT_TRUE(nm::Integrate(Record({{0.0, 1.0}}), Block(0.1), nullptr, {}).empty());
}

TEST(NewmarkRigidBlock, MotionIsOneWayAndAccumulates) {
  // Two equal pulses separated by rest: twice one pulse; a reversed pulse in
  // between changes nothing.
  const double a = 0.3, ky = 0.1, t0 = 0.5, e = 1e-13;
  auto two =
      Record({{0, a}, {t0, a}, {t0 + e, 0}, {10, 0}, {10 + e, a}, {10 + t0, a}, {10 + t0 + e, 0}, {20, 0}});
  auto withReverse = Record({{0, a},
                             {t0, a},
                             {t0 + e, 0},
                             {5, 0},
                             {5 + e, -a},
                             {6, -a},
                             {6 + e, 0},
                             {10, 0},
                             {10 + e, a},
                             {10 + t0, a},
                             {10 + t0 + e, 0},
                             {20, 0}});
  const double one = PulseClosedForm(2.0, t0, a, ky);
  EXPECT_NEAR(FinalRotation(two, Block(ky)), 2 * one, 1e-9 * one);
  EXPECT_NEAR(FinalRotation(withReverse, Block(ky)), 2 * one, 1e-9 * one);
  auto s = nm::Integrate(withReverse, Block(ky), nullptr, {kGal, false});
  for (std::size_t i = 1; i < s.size(); ++i) {
    EXPECT_GE(s[i].rot, s[i - 1].rot);
    EXPECT_GE(s[i].vel, 0.0);
  }
}

TEST(NewmarkRigidBlock, ResidualStrengthTakesOverOnceSlidingBegan) {
  const double a = 0.3, t0 = 0.5;
  auto r = Record({{0.0, 0.0}, {1e-13, a}, {t0, a}, {t0 + 1e-13, 0.0}, {50.0, 0.0}});
  const auto peak = Block(0.2), resid = Block(0.1);
  const double expect = PulseClosedForm(2.0, t0 - 1e-13, a, 0.1);
  EXPECT_NEAR(FinalRotation(r, peak, &resid, true), expect, 1e-9 * expect);
  // Switch off, or no residual state: peak throughout.
  const double peakOnly = PulseClosedForm(2.0, t0 - 1e-13, a, 0.2);
  EXPECT_NEAR(FinalRotation(r, peak, &resid, false), peakOnly, 1e-9 * peakOnly);
  EXPECT_NEAR(FinalRotation(r, peak, nullptr, true), peakOnly, 1e-9 * peakOnly);
  // A record that never exceeds the peak ky does not move, however low the residual.
  EXPECT_EQ(FinalRotation(Record({{0, 0.15}, {1, 0.15}}), peak, &resid, true), 0.0);
}

TEST(NewmarkRigidBlock, RegeometryIsAskedOnlyAfterMovingStepsAndRecorded) {
  auto r = Record({{0.0, 0.0}, {1.0, 0.0}, {1.0 + 1e-13, 0.3}, {1.5, 0.3}, {1.5 + 1e-13, 0.0}, {30.0, 0.0}});
  std::vector<double> asked;
  auto regeo = [&](double theta, bool residual) {
    asked.push_back(theta);
    EXPECT_FALSE(residual);
    return nm::BlockState{0.1 + theta, 3.0, 1.0, 2.0};  // stiffens as it turns
  };
  auto fixed = nm::Integrate(r, Block(0.1), nullptr, {kGal, false});
  auto moved = nm::Integrate(r, Block(0.1), nullptr, {kGal, false}, regeo);
  ASSERT_EQ(moved.size(), r.t.size());
  EXPECT_FALSE(asked.empty());
  EXPECT_EQ(moved[1].ky, 0.1);                                  // nothing moved before the pulse
  EXPECT_NEAR(moved.back().ky, 0.1 + moved.back().rot, 1e-15);  // the state in force is recorded
  EXPECT_LT(moved.back().rot, fixed.back().rot);                // a stiffening mass moves less
  for (std::size_t i = 1; i < asked.size(); ++i) EXPECT_GT(asked[i], asked[i - 1]);
}

TEST(NewmarkAccelerogram, ReadsPairsWithHeaderCommentsAndSeparators) {
  nm::Accelerogram r;
  const std::string text =
      "# station X\n"
      "\x8e\x9e\x8d\x8f,\x89\xc1\x91\xac\x93x\r\n"  // CP932 column captions
      "0.00, 1.5\r\n"
      "\n"
      "0.01\t-2.0  # tab\n"
      "0.02   +3e1\n";
  ASSERT_EQ(nm::ParseAccelerogram(text, "wave.csv", r), "");
  EXPECT_EQ(r.t, (std::vector<double>{0.0, 0.01, 0.02}));
  EXPECT_EQ(r.a, (std::vector<double>{1.5, -2.0, 30.0}));
}

TEST(NewmarkAccelerogram, RefusalsNameFileLineAndReasonAndChangeNothing) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"0,1\n0.1,2\n0.1,3\n", "w.txt: line 3: the time does not increase"},
      {"0,1\n0.2,2\n0.1,3\n", "w.txt: line 3: the time does not increase"},
      {"t,a\n0,1\nx,2\n", "w.txt: line 3: \"x\" is not a number"},
      {"0,1\n0.1,abc\n", "w.txt: line 2: \"abc\" is not a number"},
      {"0,1\n0.1\n", "w.txt: line 2: a time and an acceleration are expected"},
      {"0,1,2\n", "w.txt: line 1: more than two values"},
      {"t,a\nu,v\n0,1\n", "w.txt: line 2: \"u\" is not a number"},
      {"0,nan\n1,2\n", "w.txt: line 1: \"nan\" is not a number"},
      {"# only\n0,1\n", "w.txt: fewer than two points"},
      {"", "w.txt: fewer than two points"},
  };
  for (const auto& c : cases) {
    nm::Accelerogram r;
    r.t = {9.0};
    r.a = {9.0};
    EXPECT_EQ(nm::ParseAccelerogram(c.text, "w.txt", r), c.error) << c.text;
    EXPECT_EQ(r.t, std::vector<double>{9.0});
  }
  nm::Accelerogram r;
  EXPECT_EQ(nm::ReadAccelerogramFile("/nonexistent/x.csv", r),
            "ファイル“/nonexistent/x.csv”が見つかりません。");
}

// Every truncation and a few thousand random byte changes of a small record
// are read or refused with a message; a record read always satisfies the
// reader's own rules, and a refusal leaves the previous record.
TEST(NewmarkAccelerogram, MutatedRecordsAreReadOrRefusedCleanly) {
  const std::string good = "time,acc\n# comment\n0.00,1.5\n0.01,-20\n0.02\t3e2\n0.03 4\n";
  auto check = [](const std::string& text) {
    nm::Accelerogram r;
    r.t = {42.0};
    r.a = {1.0};
    const std::string e = nm::ParseAccelerogram(text, "m.csv", r);
    if (e.empty()) {
      ASSERT_GE(r.t.size(), 2u);
      ASSERT_EQ(r.t.size(), r.a.size());
      for (std::size_t i = 1; i < r.t.size(); ++i) ASSERT_GT(r.t[i], r.t[i - 1]);
      for (double v : r.a) ASSERT_TRUE(std::isfinite(v));
      // Whatever is read slides without fault.
      for (const auto& d : nm::Integrate(r, Block(0.1), nullptr, {kGal, false}))
        ASSERT_TRUE(std::isfinite(d.rot) && std::isfinite(d.vel)) << text;
    } else {
      ASSERT_EQ(e.rfind("m.csv: ", 0), 0u) << e;
      ASSERT_EQ(r.t, std::vector<double>{42.0});
    }
  };
  for (std::size_t n = 0; n <= good.size(); ++n) check(good.substr(0, n));
  check("0,1e300\n1,-1e300\n2,1e300\n");  // absurd but finite accelerations
  std::mt19937 rng(7);
  const std::string alphabet = "0123456789.,-+eE# \t\r\nxnaif\x82\xa0";
  for (int i = 0; i < 3000; ++i) {
    std::string t = good;
    const int changes = 1 + static_cast<int>(rng() % 4);
    for (int k = 0; k < changes; ++k) {
      const std::size_t at = rng() % t.size();
      switch (rng() % 3) {
        case 0: t[at] = alphabet[rng() % alphabet.size()]; break;
        case 1: t.erase(at, 1); break;
        default: t.insert(at, 1, alphabet[rng() % alphabet.size()]); break;
      }
      if (t.empty()) t = "0";
    }
    check(t);
  }
}

// A sparse record (six samples): the pulse's mass stops a second after the
// pulse, long before the next sample.  The history between the samples is
// the integration's own motion: θ = 0.05 + 0.2u − 0.1u² after the pulse
// (u = t − 0.5) up to the stop at t = 1.5, then flat at the closed form's
// 0.15; a line through the samples alone would still be rising at t = 5.
TEST(NewmarkRigidBlock, HistoryBetweenSparseSamplesStopsWhereTheMassStops) {
  const auto r = Record({{0.0, 0.3}, {0.5, 0.3}, {0.5 + 1e-13, 0.0}, {10.0, 0.0}, {20.0, 0.0}, {30.0, 0.0}});
  nm::Options o;
  o.galUnit = kGal;
  const auto series = nm::Integrate(r, Block(0.1), nullptr, o);
  ASSERT_EQ(series.size(), 6u);
  const double final = PulseClosedForm(2.0, 0.5, 0.3, 0.1);
  ASSERT_NEAR(series.back().rot, final, 1e-12);
  const auto history = nm::DenseHistory(r, series, o);
  bool stopSeen = false;
  for (const auto& p : history) {
    ASSERT_GE(p.time, 0.0);
    const double u = p.time - 0.5;
    double expect = final;
    if (p.time <= 0.5) expect = 0.2 * p.time * p.time;
    else if (u < 1.0) expect = 0.05 + 0.2 * u - 0.1 * u * u;
    EXPECT_NEAR(p.rot, expect, 1e-12) << p.time;
    stopSeen = stopSeen || std::abs(p.time - 1.5) < 1e-9;
  }
  EXPECT_TRUE(stopSeen);
  // Every sample is in the history with its own rotation.
  for (const auto& s : series) {
    const auto at =
        std::find_if(history.begin(), history.end(), [&](const auto& p) { return p.time == s.time; });
    ASSERT_NE(at, history.end()) << s.time;
    EXPECT_EQ(at->rot, s.rot);
  }
}
