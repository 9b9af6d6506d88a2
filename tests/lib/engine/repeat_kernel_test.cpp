// The search's factor-only kernel against the full-slice path (every state
// calculated in full, the slices' force terms filled): the same result, arc
// for arc, on the published search problems and on a layered site with
// every option the search offers, for every method, both states and 1, 2,
// 4 and 8 threads.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "lib/engine/repeat/repeat_search.h"
#include "verify/benchmark_file.h"

namespace qv::engine::testing {
namespace {

std::vector<TrialArc> Grid(GridAxis xc, GridAxis yc, GridAxis r) { return verify::SearchTrials(xc, yc, r); }

bool Same(double a, double b) {
  if (a == b) return true;
  return std::fabs(a - b) <= 1e-12 * std::max(std::fabs(a), std::fabs(b));
}

// Every value of the two results; the first difference is named.
std::string Differs(const CRepMeshPoint& a, const CRepMeshPoint& b) {
  if (a.m_nStatus != b.m_nStatus) return "status";
  if (a.m_nSerial != b.m_nSerial || a.m_nNode != b.m_nNode || a.m_nShow != b.m_nShow) return "serial";
  const std::pair<const char*, double CRepMeshPoint::*> values[] = {
      {"x", &CRepMeshPoint::m_dX},           {"y", &CRepMeshPoint::m_dY},
      {"r", &CRepMeshPoint::m_dR},           {"fs", &CRepMeshPoint::m_dFs},
      {"pr", &CRepMeshPoint::m_dPr},         {"fsE", &CRepMeshPoint::m_dFsE},
      {"prE", &CRepMeshPoint::m_dPrE},       {"depth", &CRepMeshPoint::m_dDepth},
      {"kh", &CRepMeshPoint::m_dKh},         {"len", &CRepMeshPoint::m_dLength},
      {"grad", &CRepMeshPoint::m_dGradient}, {"c0", &CRepMeshPoint::m_dC0},
      {"phi0", &CRepMeshPoint::m_dPhi0},     {"tan0", &CRepMeshPoint::m_dTanPhi0},
      {"c", &CRepMeshPoint::m_dC},           {"phi", &CRepMeshPoint::m_dPhi},
      {"fsBack", &CRepMeshPoint::m_dFsBack}, {"xl", &CRepMeshPoint::m_dXL},
      {"yl", &CRepMeshPoint::m_dYL},         {"xr", &CRepMeshPoint::m_dXR},
      {"yr", &CRepMeshPoint::m_dYR},
  };
  for (const auto& [name, v] : values)
    if (!Same(a.*v, b.*v)) return name;
  return {};
}

// Runs the search through the full slices on one thread and through the
// kernel on 1, 2, 4 and 8 threads, and compares every arc.  Returns the
// number of arcs with a safety factor (a table row that finds none tests
// nothing).
int ExpectKernelMatches(const RepeatSearchInput& in, const std::vector<TrialArc>& trials,
                        const std::string& what) {
  RepMeshPoints full;
  RepeatSearchControl reference;
  reference.threads = 1;
  reference.fullSlices = true;
  EXPECT_TRUE(RunRepeatSearch(in, trials, full, reference));
  int withFs = 0;
  for (const auto& p : full) withFs += isvalids(p.m_dFs) ? 1 : 0;
  RepMeshPoints out;  // reused between the thread counts, as a repeated search does
  for (int threads : {1, 2, 4, 8}) {
    RepeatSearchControl control;
    control.threads = threads;
    EXPECT_TRUE(RunRepeatSearch(in, trials, out, control));
    EXPECT_EQ(out.size(), full.size());
    int bad = 0;
    for (std::size_t i = 0; i < std::min(out.size(), full.size()) && bad < 3; ++i)
      if (const std::string d = Differs(out[i], full[i]); !d.empty()) {
        ++bad;
        ADD_FAILURE() << what << ", " << threads << " threads, arc " << i << ": " << d;
      }
  }
  return withFs;
}

void ForEachMethodAndState(RepeatSearchInput in, const std::vector<TrialArc>& trials, const std::string& what,
                           double kh) {
  for (Method m : {Method::kFellenius, Method::kModifiedFellenius, Method::kBishop, Method::kJanbu})
    for (bool seismic : {false, true}) {
      in.method.method = m;
      in.method.kh = seismic ? kh : 0.0;
      in.seismic = seismic;
      const std::string name =
          what + " method " + std::to_string(static_cast<int>(m)) + (seismic ? " seismic" : "");
      EXPECT_GT(ExpectKernelMatches(in, trials, name), 0) << name;
    }
}

TEST(RepeatKernel, PublishedSearchProblemsGiveTheFullSlicesResults) {
  int problems = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(QV_SHARED_DIR) + "/benchmarks")) {
    if (entry.path().extension() != ".json") continue;
    std::string err;
    auto pb = verify::LoadProblem(entry.path().string(), &err);
    if (!pb || !pb->isSearch) continue;
    ++problems;
    RepeatSearchInput in;
    in.section = &pb->section;
    in.slicing = pb->slicing;
    in.plannedFsN = 1.2;
    in.plannedFsE = 1.0;
    ForEachMethodAndState(in, Grid(pb->xc, pb->yc, pb->r), pb->name, pb->kh > 0 ? pb->kh : 0.15);
  }
  EXPECT_GE(problems, 3);
}

// A search whose results outgrow the caches (over 8 MB of records) writes
// them past the caches: the same arcs, on one thread and on eight.
TEST(RepeatKernel, ALargeSearchGivesTheFullSlicesResults) {
  std::string err;
  auto pb = verify::LoadProblem(std::string(QV_SHARED_DIR) + "/benchmarks/b01-acads-1a.json", &err);
  ASSERT_TRUE(pb) << err;
  RepeatSearchInput in;
  in.section = &pb->section;
  in.slicing.maxWidth = 1.0;
  in.method.method = Method::kBishop;
  const auto trials = Grid({25, 45, 31}, {35, 60, 31}, {10, 45, 50});
  ASSERT_GT(trials.size() * sizeof(CRepMeshPoint), std::size_t{8} << 20);
  EXPECT_GT(ExpectKernelMatches(in, trials, "large search"), 0);
}

// Three soils over a base, a water level, a surcharge, cohesion growing
// with depth in the lowest soil.
Section LayeredSite() {
  SectionInput si;
  si.terrain = {{0, 20}, {20, 20}, {45, 35}, {80, 35}};
  si.base = 0;
  si.materials = {{10, 25, 18, 19}, {15, 20, 17, 18}, {5, 30, 19, 20, 2.0, 16}};
  si.layers = {{{}, 0}, {{{0, 17}, {30, 22}, {80, 27}}, 1}, {{{0, 12}, {40, 14}, {80, 18}}, 2}};
  si.water = {{0, 18}, {30, 21}, {80, 29}};
  si.loads = {{50, 60, 10, 20}};
  return *Section::Build(si);
}

TEST(RepeatKernel, EveryOptionOfTheSearchGivesTheFullSlicesResults) {
  const Section sec = LayeredSite();
  const auto trials = Grid({22, 48, 9}, {38, 62, 7}, {10, 42, 12});
  RepeatSearchInput base;
  base.section = &sec;
  base.slicing.maxWidth = 1.0;
  base.slicing.strengths = {8, 22, 4, 28, 12, 18};
  base.plannedFsN = 1.2;
  base.plannedFsE = 1.0;
  const std::vector<double> raFactor = {0.9};
  struct Row {
    const char* name;
    std::function<void(RepeatSearchInput&)> set;
  };
  const Row rows[] = {
      {"plain", [](RepeatSearchInput&) {}},
      {"denominator, ky minus to 0",
       [](RepeatSearchInput& in) {
         in.denominator = true;
         in.kyMinusTo0 = true;
       }},
      {"impounded water level", [](RepeatSearchInput& in) { in.slicing.referenceLevel = 24; }},
      {"stratum c 0", [](RepeatSearchInput& in) { in.strengthType = kStrengthStratumC0; }},
      {"specified pair 1", [](RepeatSearchInput& in) { in.strengthType = kStrengthSpec1; }},
      {"specified pair 2", [](RepeatSearchInput& in) { in.strengthType = kStrengthSpec2; }},
      {"back-analysed strength", [](RepeatSearchInput& in) { in.strengthType = kStrengthBack; }},
      {"back-analysis of the middle soil",
       [](RepeatSearchInput& in) {
         in.backMaterial = {0, 1, 0};
         in.assumedFs = 1.1;
         in.backStrengthGiven = true;
       }},
      {"back-analysis, c 0, strength not given",
       [](RepeatSearchInput& in) {
         in.backMaterial = {1, 1, 0};
         in.assumedFs = 1.0;
         in.strengthType = kStrengthStratumC0;
       }},
      {"embankment crack",
       [](RepeatSearchInput& in) {
         in.embankMaterial = {1, 0, 0};
         in.crackDepth = 2.5;
       }},
      {"tension crack",
       [](RepeatSearchInput& in) {
         in.tensionCrack = true;
         in.crackTop = {40, 32};
         in.crackBottom = {40, 26};
         in.crackStrengthType = kStrengthStratumC0;
         in.crackKeepsLeft = true;
       }},
      {"passing and non-passing elements",
       [](RepeatSearchInput& in) {
         in.passLines = {{{30, 10}, {30, 30}}};
         in.notLines = {{{60, 10}, {62, 20}}};
         in.notMaterial = {0, 0, 1};
       }},
      {"direction given, divisions",
       [](RepeatSearchInput& in) {
         in.slicing.direction = -1;
         in.slicing.maxWidth = 0;
         in.slicing.divisions = 25;
       }},
      {"N − U taken as 0 where negative", [](RepeatSearchInput& in) { in.method.clipNU = true; }},
      {"Janbu crack zone and head force, R/a factor",
       [&](RepeatSearchInput& in) {
         in.method.crackZoneDepth = 1.5;
         in.method.endForce = 20;
         in.method.endForceSeismic = 5;
         in.method.sectionFactor = raFactor;
       }},
  };
  for (const Row& row : rows) {
    RepeatSearchInput in = base;
    row.set(in);
    ForEachMethodAndState(in, trials, row.name, 0.15);
  }
}

// A slope whose water stands at the ground: steep toe slices carry more
// pore force than normal force, so the clip of N − U changes the Fellenius
// factors, and the kernel clips them as the full slices do.
TEST(RepeatKernel, ClippedEffectiveNormalForceGivesTheFullSlicesResults) {
  SectionInput si;
  si.terrain = {{0, 10}, {20, 10}, {40, 22}, {70, 22}};
  si.base = 0;
  si.materials = {{5, 30, 18, 19}};
  si.layers = {{{}, 0}};
  si.water = si.terrain;
  const Section sec = *Section::Build(si);
  const auto trials = Grid({20, 40, 6}, {28, 44, 5}, {14, 34, 6});
  RepeatSearchInput in;
  in.section = &sec;
  in.slicing.maxWidth = 1.0;
  in.plannedFsN = 1.2;
  in.plannedFsE = 1.0;
  int changed = 0;
  for (Method m : {Method::kFellenius, Method::kModifiedFellenius})
    for (bool seismic : {false, true}) {
      in.method.method = m;
      in.method.kh = seismic ? 0.15 : 0.0;
      in.seismic = seismic;
      RepMeshPoints asIs, clipped;
      RepeatSearchControl control;
      in.method.clipNU = false;
      ASSERT_TRUE(RunRepeatSearch(in, trials, asIs, control));
      in.method.clipNU = true;
      ASSERT_TRUE(RunRepeatSearch(in, trials, clipped, control));
      for (std::size_t i = 0; i < asIs.size(); ++i) changed += asIs[i].m_dFs != clipped[i].m_dFs ? 1 : 0;
      EXPECT_GT(ExpectKernelMatches(in, trials, "clipped N − U"), 0);
    }
  EXPECT_GT(changed, 0);
}

}  // namespace
}  // namespace qv::engine::testing
