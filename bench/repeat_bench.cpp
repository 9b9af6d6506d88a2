// Speed of the repeated circular-arc search loop (the one CArcSetRadius
// runs): (a) the ACADS 1(a) slope over 41 × 51 centres × 71 radii with
// simplified Bishop and slices of at most 0.5 m, in trial arcs per second,
// beside a minimal scalar loop over the same trials (the reference: what
// one core can do with the same rejections and the same Bishop iteration,
// on several threads through the same chunk runner and worker pool) and
// the ratio of the two on one, two and every thread; (b) a three-stratum
// site with a water level and kh over 21 × 21 centres × 20 radii, Fs and Pr
// in the normal and the seismic state.  Each on one thread and on every core; the first search of
// a session (a fresh result array) beside a repeated one.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <optional>
#include <string>
#include <thread>

#include "lib/engine/repeat/chunk_runner.h"
#include "lib/engine/repeat/repeat_search.h"
#include "verify/benchmark_file.h"

namespace {

using namespace qv;
using namespace qv::engine;

std::vector<TrialArc> Grid(GridAxis xc, GridAxis yc, GridAxis r) { return verify::SearchTrials(xc, yc, r); }

// range(0): the number of threads, 0 for every core.
int Threads(const benchmark::State& state) {
  return state.range(0) == 0 ? static_cast<int>(std::thread::hardware_concurrency())
                             : static_cast<int>(state.range(0));
}

// range(1) 1: a fresh result array for every search (the first search of
// a session: memory the program has not touched before), 0: the array of
// the last search reused.
void Run(benchmark::State& state, const RepeatSearchInput& in, const std::vector<TrialArc>& trials) {
  RepeatSearchControl control;
  control.threads = Threads(state);
  const bool fresh = state.range(1) != 0;
  RepMeshPoints out;
  long arcs = 0;
  for (auto _ : state) {
    if (fresh) {
      // Handed back to the system: the allocator would otherwise give the
      // same, already touched, pages again.
      state.PauseTiming();
      RepMeshPoints().swap(out);
      malloc_trim(0);
      state.ResumeTiming();
    }
    RunRepeatSearch(in, trials, out, control);
    arcs += static_cast<long>(trials.size());
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["threads"] = control.threads;
  state.counters["arcs"] = static_cast<double>(trials.size());
  state.counters["arcs_per_s"] = benchmark::Counter(static_cast<double>(arcs), benchmark::Counter::kIsRate);
}

struct Acads {
  std::optional<verify::Problem> pb;
  std::string err;
  RepeatSearchInput in;
  std::vector<TrialArc> trials;
  Acads() {
    pb = verify::LoadProblem(std::string(QV_SHARED_DIR) + "/benchmarks/b01-acads-1a.json", &err);
    if (!pb) return;
    in.section = &pb->section;
    in.slicing.maxWidth = 0.5;
    in.method.method = Method::kBishop;
    trials = Grid({25, 45, 41}, {35, 60, 51}, {10, 45, 71});
  }
};

void BM_RepeatAcads1a(benchmark::State& state) {
  const Acads a;
  if (!a.pb) {
    state.SkipWithError(a.err.c_str());
    return;
  }
  Run(state, a.in, a.trials);
}
BENCHMARK(BM_RepeatAcads1a)
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({2, 0})
    ->Args({4, 0})
    ->Args({0, 0})
    ->Args({0, 1})
    ->ArgNames({"threads", "fresh"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// ---- The reference: a minimal scalar loop over the same trials -----------
// One soil (c, tan φ, γ) under a terrain polyline over a base; a trial
// is rejected when its lower arc does not cut the ground in exactly one run
// inside the section, leaves the ground above its centre, or dips below the
// base.  Slices at the terrain's vertices and at most `width` wide; Bishop
// by the same secant iteration as the program's.
struct RefSlope {
  std::vector<Pt> terrain;
  double base = 0, c = 0, tanPhi = 0, gamma = 0, width = 0.5;
  std::vector<double> a, st, co, br;  // per slice: c·b + W·tan φ, sin α·tan φ, cos α; breaks
};

double RefTerrain(const RefSlope& s, double x) {
  for (std::size_t i = 0; i + 1 < s.terrain.size(); ++i)
    if (x <= s.terrain[i + 1].x) {
      const Pt p = s.terrain[i], q = s.terrain[i + 1];
      return p.y + (q.y - p.y) * (x - p.x) / (q.x - p.x);
    }
  return s.terrain.back().y;
}

double RefResist(const RefSlope& s, double F) {
  double sum = 0;
  const double inv = 1.0 / F;
  for (std::size_t i = 0; i < s.a.size(); ++i) {
    double m = s.co[i] + s.st[i] * inv;
    if (m < kMinMAlpha) m = kMinMAlpha;
    sum += s.a[i] / m;
  }
  return sum;
}

// Bishop's factor of one trial, or kNoValue for a rejected one.
double RefTrial(RefSlope& s, double xc, double yc, double r) {
  const auto& t = s.terrain;
  // Where the lower arc meets the ground: x ascending.
  double hit[8];
  int n = 0;
  for (std::size_t i = 0; i + 1 < t.size() && n < 8; ++i) {
    const Pt p = t[i], q = t[i + 1];
    const double m = (q.y - p.y) / (q.x - p.x), k = p.y - m * p.x - yc;
    const double A = 1 + m * m, B = 2 * (m * k - xc), C = xc * xc + k * k - r * r;
    const double disc = B * B - 4 * A * C;
    if (disc <= 0) continue;
    const double sq = std::sqrt(disc);
    for (double x : {(-B - sq) / (2 * A), (-B + sq) / (2 * A)})
      if (x > p.x && x <= q.x && m * x + k <= 0 && n < 8) hit[n++] = x;
  }
  if (n != 2) return kNoValue;  // no mass, several runs, or an arc open above its centre
  const double xL = std::min(hit[0], hit[1]), xR = std::max(hit[0], hit[1]);
  if (xL <= t.front().x || xR >= t.back().x) return kNoValue;
  if ((xc > xL && xc < xR ? yc - r : std::min(RefTerrain(s, xL), RefTerrain(s, xR))) < s.base)
    return kNoValue;
  s.br.clear();
  s.br.push_back(xL);
  for (const Pt& p : t)
    if (p.x > xL && p.x < xR) s.br.push_back(p.x);
  s.br.push_back(xR);
  s.a.clear(), s.st.clear(), s.co.clear();
  double sumT = 0, sumS0 = 0;
  for (std::size_t g = 0; g + 1 < s.br.size(); ++g) {
    const double g0 = s.br[g], g1 = s.br[g + 1];
    const int k = std::max(1, static_cast<int>(std::ceil((g1 - g0) / s.width - 1e-9)));
    const double step = (g1 - g0) / k;
    double x0 = g0, y0 = yc - std::sqrt(std::max(0.0, r * r - (g0 - xc) * (g0 - xc)));
    for (int j = 0; j < k; ++j) {
      const double x1 = j + 1 == k ? g1 : g0 + step * (j + 1);
      const double y1 = yc - std::sqrt(std::max(0.0, r * r - (x1 - xc) * (x1 - xc)));
      const double b = x1 - x0, dy = y1 - y0, l = std::sqrt(b * b + dy * dy);
      const double xm = 0.5 * (x0 + x1);
      const double w = s.gamma * (RefTerrain(s, xm) - 0.5 * (y0 + y1)) * b;
      const double sn = dy / l, cs = b / l;
      const double a = s.c * b + w * s.tanPhi;
      s.a.push_back(a);
      s.st.push_back(sn * s.tanPhi);
      s.co.push_back(cs);
      sumT += w * sn;
      sumS0 += a / cs;
      x0 = x1, y0 = y1;
    }
  }
  if (!(sumT > 0)) return kNoValue;
  auto g = [&](double f) { return RefResist(s, f) / sumT; };
  double fa = std::clamp(sumS0 / sumT, 0.05, 100.0), ga = g(fa), ha = ga - fa;
  double fb = ga, gb = g(fb), hb = gb - fb;
  for (int it = 0; it < 100 && fb > 0 && std::isfinite(hb); ++it) {
    if (std::fabs(hb) <= 1e-11 * std::max(1.0, fb)) return gb;
    double fn = hb != ha ? fb - hb * (fb - fa) / (hb - ha) : gb;
    if (!(fn > 0) || !std::isfinite(fn)) fn = gb;
    fa = fb, ha = hb, fb = fn, gb = g(fb), hb = gb - fb;
  }
  return kNoValue;
}

RefSlope AcadsReference(const verify::Problem& pb) {
  RefSlope s;
  s.terrain = pb.input.terrain;
  s.base = pb.input.base;
  const Material& m = pb.input.materials.front();
  s.c = m.c;
  s.tanPhi = std::tan(m.phiDeg * kPi / 180.0);
  s.gamma = m.gammaT;
  return s;
}

// The reference over the trials: the number of arcs with a factor and the least factor.
std::pair<long, double> RunReference(RefSlope& s, const std::vector<TrialArc>& trials) {
  long valid = 0;
  double least = 1e30;
  for (const TrialArc& t : trials) {
    const double f = RefTrial(s, t.xc, t.yc, t.r);
    if (!isvalids(f)) continue;
    ++valid;
    least = std::min(least, f);
  }
  return {valid, least};
}

void BM_RepeatAcads1aReference(benchmark::State& state) {
  const Acads a;
  if (!a.pb) {
    state.SkipWithError(a.err.c_str());
    return;
  }
  RefSlope s = AcadsReference(*a.pb);
  long arcs = 0;
  std::pair<long, double> r;
  for (auto _ : state) {
    r = RunReference(s, a.trials);
    arcs += static_cast<long>(a.trials.size());
    benchmark::DoNotOptimize(r);
  }
  state.counters["valid"] = static_cast<double>(r.first);
  state.counters["least_fs"] = r.second;
  state.counters["arcs_per_s"] = benchmark::Counter(static_cast<double>(arcs), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RepeatAcads1aReference)->Unit(benchmark::kMillisecond)->UseRealTime();

// The reference on several threads (range(0), 0 for every core): chunks of
// 128 trials on the same chunk runner and worker pool as the search, each
// thread with its own scratch.  What the machine itself gives for this work
// on that many cores: the yardstick for the search's own scaling.
struct RefScratch {
  std::optional<RefSlope> s;
};

// The reference over the trials on `threads` threads.
void RunReferenceOn(const RefSlope& proto, const std::vector<TrialArc>& trials, int threads) {
  std::atomic<long> valid{0};
  RunInChunks<RefScratch>(static_cast<long>(trials.size()), threads, 128, {},
                          [&](RefScratch& k, long from, long to) {
                            if (!k.s) k.s = proto;
                            long n = 0;
                            for (long i = from; i < to; ++i) {
                              const TrialArc& t = trials[static_cast<std::size_t>(i)];
                              const double f = RefTrial(*k.s, t.xc, t.yc, t.r);
                              if (isvalids(f)) ++n;
                            }
                            valid += n;
                          });
  benchmark::DoNotOptimize(valid.load());
}

void BM_RepeatAcads1aReferenceThreads(benchmark::State& state) {
  const Acads a;
  if (!a.pb) {
    state.SkipWithError(a.err.c_str());
    return;
  }
  const RefSlope proto = AcadsReference(*a.pb);
  for (auto _ : state) RunReferenceOn(proto, a.trials, Threads(state));
  state.counters["threads"] = Threads(state);
}
BENCHMARK(BM_RepeatAcads1aReferenceThreads)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(0)
    ->ArgName("threads")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The search and the reference alternately on the same trials and threads
// (range(0), 0 for every core): ratio = search time / reference time (1.0
// or less: the search is as fast as the minimal loop).  Medians of the
// iterations, so that a burst of load on a shared machine falls on both.
void BM_RepeatAcads1aRatio(benchmark::State& state) {
  const Acads a;
  if (!a.pb) {
    state.SkipWithError(a.err.c_str());
    return;
  }
  const RefSlope proto = AcadsReference(*a.pb);
  RepeatSearchControl control;
  control.threads = Threads(state);
  RepMeshPoints out;
  std::vector<double> tSearch, tRef;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    RunRepeatSearch(a.in, a.trials, out, control);
    const auto t1 = std::chrono::steady_clock::now();
    RunReferenceOn(proto, a.trials, control.threads);
    const auto t2 = std::chrono::steady_clock::now();
    tSearch.push_back(std::chrono::duration<double>(t1 - t0).count());
    tRef.push_back(std::chrono::duration<double>(t2 - t1).count());
  }
  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
  };
  long valid = 0;
  double least = 1e30;
  for (const auto& p : out)
    if (isvalids(p.m_dFs)) ++valid, least = std::min(least, p.m_dFs);
  state.counters["threads"] = control.threads;
  state.counters["search_ms"] = 1e3 * median(tSearch);
  state.counters["reference_ms"] = 1e3 * median(tRef);
  state.counters["ratio"] = median(tRef) > 0 ? median(tSearch) / median(tRef) : 0.0;
  state.counters["valid"] = static_cast<double>(valid);
  state.counters["least_fs"] = least;
}
BENCHMARK(BM_RepeatAcads1aRatio)
    ->Arg(1)
    ->Arg(2)
    ->Arg(0)
    ->ArgName("threads")
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_RepeatLayeredBothStates(benchmark::State& state) {
  SectionInput si;
  si.terrain = {{0, 20}, {20, 20}, {45, 35}, {80, 35}};
  si.base = 0;
  si.materials = {{10, 25, 18, 19}, {15, 20, 17, 18}, {25, 30, 19, 20}};
  si.layers = {{{}, 0}, {{{0, 17}, {30, 22}, {80, 27}}, 1}, {{{0, 12}, {40, 14}, {80, 18}}, 2}};
  si.water = {{0, 18}, {30, 21}, {80, 29}};
  const Section sec = *Section::Build(si);
  RepeatSearchInput in;
  in.section = &sec;
  in.slicing.maxWidth = 1.0;
  in.method.method = Method::kFellenius;
  in.method.kh = 0.15;
  in.seismic = true;
  in.plannedFsN = 1.2;
  in.plannedFsE = 1.0;
  const auto trials = Grid({25, 45, 21}, {40, 60, 21}, {15, 40, 20});
  Run(state, in, trials);
}
BENCHMARK(BM_RepeatLayeredBothStates)
    ->Args({1, 0})
    ->Args({0, 0})
    ->ArgNames({"threads", "fresh"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
