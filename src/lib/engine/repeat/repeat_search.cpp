#include "lib/engine/repeat/repeat_search.h"

#include <sys/mman.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <type_traits>
#include <utility>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "lib/engine/core/circle_columns.h"
#include "lib/engine/repeat/chunk_runner.h"

namespace qv::engine {
namespace {

int StatusOf(SliceStatus s) {
  switch (s) {
    case SliceStatus::kOk: return kRepArcOk;
    case SliceStatus::kNoMass: return kRepArcNoMass;
    case SliceStatus::kSeveralRuns: return kRepArcSeveralRuns;
    case SliceStatus::kOpenArc: return kRepArcOverhang;
    case SliceStatus::kOutsideSection: return kRepArcOutside;
    case SliceStatus::kBelowBase: return kRepArcBelowBase;
    case SliceStatus::kNoSoil: return kRepArcNoSoil;
    case SliceStatus::kBadSurface: return kRepArcNoGeometry;
    // No result, as an arc that cannot be cut (the stored status values
    // stay the ones files already hold).
    case SliceStatus::kTooManySlices: return kRepArcNoGeometry;
  }
  return kRepArcNoGeometry;
}

// True when the segment crosses the polyline.
bool SegmentCrosses(Pt a, Pt b, const std::vector<Pt>& line) {
  for (std::size_t i = 0; i + 1 < line.size(); ++i)
    if (IntersectSegments(a, b, line[i], line[i + 1]).kind != SegHit::None) return true;
  return false;
}

// True when the lower arc between the ground points crosses the polyline.
bool ArcCrosses(const Circle& c, double xL, double xR, const std::vector<Pt>& line) {
  Pt hit[2];
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    const int n = IntersectCircleSegment(c, line[i], line[i + 1], hit);
    for (int k = 0; k < n; ++k)
      if (hit[k].x >= xL && hit[k].x <= xR && hit[k].y <= c.c.y) return true;
  }
  return false;
}

double Degrees(double rad) { return rad * 180.0 / kPi; }

// The safety factor of a trial: ComputeFsOnly in the search, ComputeFs on
// the full-slice path (the same number; the latter also fills the slices).
using FsFunction = FsResult (*)(SliceSet&, const MethodParams&, State);

// Seismic coefficient at which the seismic safety factor is 1, by the
// secant rule from the normal state (kh = 0) and the case's seismic state.
// fsOf(p, state): the safety factor of the trial's slices.
template <class Fs>
double YieldCoefficient(const MethodParams& base, double fsN, double fsE, Fs fsOf) {
  if (!isvalids(fsN)) return kNoValue;
  MethodParams p = base;
  double k0 = 0.0, g0 = fsN - 1.0;
  double k1 = base.kh, g1 = isvalids(fsE) ? fsE - 1.0 : kNoValue;
  if (!(k1 > 0) || !isvalids(g1)) {
    k1 = 0.1;
    p.kh = k1;
    const double f = fsOf(p, State::kSeismic).fs;
    if (!isvalids(f)) return kNoValue;
    g1 = f - 1.0;
  }
  for (int it = 0; it < 12; ++it) {
    if (std::fabs(g1) < 1e-5) return k1;
    if (g1 == g0) return kNoValue;
    const double k2 = k1 - g1 * (k1 - k0) / (g1 - g0);
    if (!std::isfinite(k2) || std::fabs(k2) > 10.0) return kNoValue;
    p.kh = k2;
    const double f = fsOf(p, State::kSeismic).fs;
    if (!isvalids(f)) return kNoValue;
    k0 = k1;
    g0 = g1;
    k1 = k2;
    g1 = f - 1.0;
  }
  return std::fabs(g1) < 1e-3 ? k1 : kNoValue;
}

bool HasBackLayers(const RepeatSearchInput& in) {
  return std::find(in.backMaterial.begin(), in.backMaterial.end(), 1) != in.backMaterial.end();
}

// The slices of the back-analysed layers take the back-analysed strength.
// True when every slice did: the whole mass is of the soil sought.
bool MarkBackSlices(const RepeatSearchInput& in, SliceSet& set) {
  if (!HasBackLayers(in)) return false;
  const int type = in.strengthType == kStrengthStratumC0 ? kStrengthBackC0 : kStrengthBack;
  const double c = type == kStrengthBackC0 ? 0.0 : in.slicing.strengths.backC;
  const double phi = in.slicing.strengths.backPhiDeg;
  const double t = std::tan(phi * kPi / 180.0);
  bool all = !set.slices.empty();
  for (Slice& s : set.slices) {
    if (s.material < 0 || static_cast<std::size_t>(s.material) >= in.backMaterial.size() ||
        !in.backMaterial[s.material]) {
      all = false;
      continue;
    }
    s.strengthType = type;
    s.c = c;
    s.phiDeg = phi;
    s.tanPhi = t;
  }
  return all;
}

// False when the crack leaves no mass.
bool MarkCrack(const RepeatSearchInput& in, SliceSet& set) {
  if (isvalids(in.crackDepth) && in.crackDepth > 0)
    MarkEmbankmentCrack(set, in.embankMaterial, in.crackDepth);
  return !set.slices.empty();
}

}  // namespace

int MarkEmbankmentCrack(SliceSet& set, const std::vector<char>& embankMaterial, double depth) {
  const std::size_t n = set.slices.size();
  std::size_t cut = 0;
  for (; cut < n; ++cut) {
    // The mass slides towards smaller x when the slope rises to the right:
    // its head is then the last slice.
    const Slice& s = set.slices[set.slidesLeft ? n - 1 - cut : cut];
    const bool embank = s.material >= 0 && static_cast<std::size_t>(s.material) < embankMaterial.size() &&
                        embankMaterial[static_cast<std::size_t>(s.material)];
    const double below = 0.5 * (s.yt0 + s.yt1) - 0.5 * (s.yb0 + s.yb1);
    if (!embank || below > depth + 1e-9) break;
  }
  if (set.slidesLeft) set.slices.erase(set.slices.end() - static_cast<std::ptrdiff_t>(cut), set.slices.end());
  else set.slices.erase(set.slices.begin(), set.slices.begin() + static_cast<std::ptrdiff_t>(cut));
  if (cut > 0 && !set.slices.empty()) (set.slidesLeft ? set.crackRight : set.crackLeft) = true;
  return static_cast<int>(cut);
}

std::vector<char> EmbankmentMaterials(const std::vector<int>& materialStrata, int lowestStratum) {
  std::vector<char> embank;
  embank.reserve(materialStrata.size());
  for (int stratum : materialStrata) embank.push_back(stratum >= 0 && stratum <= lowestStratum ? 1 : 0);
  return embank;
}

bool CrackedSurface(const RepeatSearchInput& in, const Circle& c, double xL, double xR, SlipSurface* out,
                    Pt* hit) {
  if (!in.tensionCrack || !in.section) return false;
  const Pt top = in.crackTop, bottom = in.crackBottom;
  // A crack outside the mass's ground does not cut it.
  if (!(top.x > xL && top.x < xR)) return false;
  Pt h[2];
  const int n = IntersectCircleSegment(c, top, bottom, h);
  // The meeting nearest the top, on the lower arc and below the ground.
  int found = -1;
  for (int k = 0; k < n && found < 0; ++k) {
    if (h[k].y > c.c.y || h[k].x <= xL || h[k].x >= xR) continue;
    const double ground = in.section->TerrainAt(h[k].x);
    if (isvalids(ground) && ground - h[k].y > 1e-9) found = k;
  }
  if (found < 0) return false;
  const Pt m = h[found];
  const Pt low{c.c.x, c.c.y - c.r};
  SlipSurface s;
  // AddArc reads only the x of its ends: the arc runs on the circle.
  if (in.crackKeepsLeft) {
    s.AddArc({xL, c.c.y}, m, c, low, in.strengthType, 0);
    s.AddSegment(m, top, in.crackStrengthType, 1);
  } else {
    s.AddSegment(top, m, in.crackStrengthType, 0);
    s.AddArc(m, {xR, c.c.y}, c, low, in.strengthType, 1);
  }
  if (s.pieces.empty()) return false;
  if (out) *out = std::move(s);
  if (hit) *hit = m;
  return true;
}

SliceStatus SliceTrialSurface(const RepeatSearchInput& in, const Circle& c, SliceSet& set) {
  const SlipSurface circle = SlipSurface::MakeCircle(c.c.x, c.c.y, c.r, in.strengthType);
  SliceStatus st = MakeSlices(*in.section, circle, in.slicing, set);
  if (st != SliceStatus::kOk || !in.tensionCrack) return st;
  SlipSurface cracked;
  if (!CrackedSurface(in, c, set.xL, set.xR, &cracked)) return st;
  return MakeSlices(*in.section, cracked, in.slicing, set);
}

bool SliceResultArc(const RepeatSearchInput& in, const CRepMeshPoint& p, SliceSet& set) {
  if (!in.section || !p.IsValid()) return false;
  if (SliceTrialSurface(in, Circle{{p.m_dX, p.m_dY}, p.m_dR}, set) != SliceStatus::kOk) return false;
  MarkBackSlices(in, set);
  return MarkCrack(in, set);
}

namespace {

// The ground ends, length and gradient of the trial circle's arc.
void SetArcGeometry(const TrialArc& t, double xL, double yL, double xR, double yR, CRepMeshPoint& out) {
  out.m_dXL = xL;
  out.m_dYL = yL;
  out.m_dXR = xR;
  out.m_dYR = yR;
  double a0 = std::atan2(yL - t.yc, xL - t.xc), a1 = std::atan2(yR - t.yc, xR - t.xc);
  if (a0 > 0) a0 -= 2 * kPi;
  if (a1 > 0) a1 -= 2 * kPi;
  out.m_dLength = t.r * std::fabs(a1 - a0);
  out.m_dGradient = xR > xL ? Degrees(std::atan(std::fabs(yR - yL) / (xR - xL))) : 0.0;
}

// The depth of the mass: the slices' deepest (depth) or the ground above
// the circle's lowest point, where that lies inside the mass.
double CentreDepth(const RepeatSearchInput& in, const TrialArc& t, double xL, double xR, double depth) {
  if (t.xc > xL && t.xc < xR) {
    const double top = in.section->TerrainAt(t.xc);
    if (isvalids(top)) depth = std::max(depth, top - (t.yc - t.r));
  }
  return depth;
}

// The status an arc takes from the passing and non-passing elements (0:
// none); crosses(line) tells whether the arc crosses a line, materials(each)
// calls each with every slice's base material.
template <class Crosses, class Materials>
int Elements(const RepeatSearchInput& in, Crosses crosses, Materials materials) {
  for (const auto& line : in.passLines)
    if (!crosses(line)) return kRepArcNoPass;
  for (const auto& line : in.notLines)
    if (crosses(line)) return kRepArcNotLine;
  bool bad = false;
  if (!in.notMaterial.empty())
    materials([&](int m) {
      bad = bad || (m >= 0 && static_cast<std::size_t>(m) < in.notMaterial.size() && in.notMaterial[m]);
    });
  return bad ? kRepArcNotStratum : 0;
}

// Normal state, then seismic state; a restraint force needs the safety
// factor of its state.  A mass wholly of the soil being back-analysed
// (unknown) has no safety factor until its strength is found (the
// placeholder strength would give a factor no soil has); an arc with a
// c – tan φ line stays a result of the back-analysis without one.
// fsOf(p, state) and force(state, planned) work on the trial's slices.
template <class Fs, class Force>
void Factors(const RepeatSearchInput& in, bool unknown, bool backLine, Fs fsOf, Force force,
             CRepMeshPoint& out) {
  const double fsN = unknown ? kNoValue : Canonical(fsOf(in.method, State::kNormal).fs);
  if (!isvalids(fsN)) {
    out.m_nStatus = backLine ? kRepArcOk : kRepArcNoFs;
    return;
  }
  out.m_nStatus = kRepArcOk;
  out.m_dFs = fsN;
  if (isvalids(in.plannedFsN) && in.plannedFsN > 0)
    out.m_dPr = Canonical(force(State::kNormal, in.plannedFsN));
  if (!in.seismic) return;
  const double fsE = Canonical(fsOf(in.method, State::kSeismic).fs);
  out.m_dFsE = fsE;
  if (isvalids(fsE) && isvalids(in.plannedFsE) && in.plannedFsE > 0)
    out.m_dPrE = Canonical(force(State::kSeismic, in.plannedFsE));
  double ky = YieldCoefficient(in.method, fsN, fsE, fsOf);
  if (isvalids(ky) && ky < 0 && in.kyMinusTo0) ky = 0.0;
  out.m_dKh = ky;
}

// True when the search's factor-only path may take the arc's slices as
// columns: no crack, no back-analysed layers, no pore-pressure field.
bool ColumnsServe(const RepeatSearchInput& in) {
  return !in.tensionCrack && !in.slicing.pore && !HasBackLayers(in) &&
         !(isvalids(in.crackDepth) && in.crackDepth > 0);
}

// What the columns of a trial lay: the seismic terms for a seismic search,
// Bishop's terms for a Bishop search, and nothing more where only its
// normal-state factor is asked for (no restraint force, no seismic state).
ColumnTerms ColumnTermsOf(const RepeatSearchInput& in) {
  const bool bishop = in.method.method == Method::kBishop;
  const bool force = isvalids(in.plannedFsN) && in.plannedFsN > 0;
  return {in.seismic, bishop, bishop && !in.seismic && !force};
}

// Evaluate on circle columns (ColumnsServe holds).
void EvaluateColumns(const RepeatSearchInput& in, const TrialArc& t, CRepMeshPoint& out) {
  thread_local CircleColumns cols;
  const Circle circle{{t.xc, t.yc}, t.r};
  const SliceStatus st =
      SliceCircleColumns(*in.section, circle, in.strengthType, in.slicing, ColumnTermsOf(in), cols);
  if (st != SliceStatus::kOk) {
    out.m_nStatus = StatusOf(st);
    return;
  }
  SetArcGeometry(t, cols.xL, cols.yL, cols.xR, cols.yR, out);
  out.m_dDepth = CentreDepth(in, t, cols.xL, cols.xR, cols.depth);
  auto crosses = [&](const std::vector<Pt>& line) { return ArcCrosses(circle, cols.xL, cols.xR, line); };
  if (const int bad = Elements(in, crosses, [&](auto each) {
        for (std::size_t i = 0; i < cols.size(); ++i) each(cols.material[i]);
      })) {
    out.m_nStatus = bad;
    return;
  }
  Factors(
      in, false, false, [&](const MethodParams& p, State s) { return ColumnsFsOnly(cols, p, s); },
      [&](State s, double planned) {
        return ColumnsRequiredForce(cols, in.method, s, planned, in.denominator);
      },
      out);
}

// The record of a trial before its evaluation: the trial's circle and
// node, its place in the order, every result missing.
void StartRecord(const TrialArc& t, CRepMeshPoint& out) {
  const int serial = out.m_nSerial;
  // Default-initialised, not value-initialised: every member has its
  // initialiser, and the zero fill of the whole record first was a
  // measurable part of a rejected arc's time.
  const CRepMeshPoint fresh;
  out = fresh;
  out.m_nSerial = serial;
  out.m_dX = t.xc;
  out.m_dY = t.yc;
  out.m_dR = t.r;
  out.m_nNode = t.node;
}

// The part of the trial arc that slides: the arc between its ground points
// [arcLo, arcHi], up to the tension crack where one cuts it (hit: where the
// crack meets the arc).
struct SlidingArc {
  double arcLo = 0, arcHi = 0;
  bool isCracked = false;
  Pt hit;
};

// Step 1 of the full slices: the trial circle's slices, its ground ends,
// length and gradient, then the slices of the mass that a tension crack
// leaves.  kRepArcOk, or the reason the arc has no mass.
int SliceMass(const RepeatSearchInput& in, const TrialArc& t, SliceSet& set, SlidingArc& arc,
              CRepMeshPoint& out) {
  const SlipSurface surf = SlipSurface::MakeCircle(t.xc, t.yc, t.r, in.strengthType);
  if (const SliceStatus st = MakeSlices(*in.section, surf, in.slicing, set); st != SliceStatus::kOk)
    return StatusOf(st);
  // The ground ends, length and gradient are the trial circle's (the arc
  // drawn and registered); a tension crack shortens only the mass.
  SetArcGeometry(t, set.xL, set.yL, set.xR, set.yR, out);
  arc.arcLo = set.xL;
  arc.arcHi = set.xR;
  SlipSurface cracked;
  arc.isCracked = CrackedSurface(in, Circle{{t.xc, t.yc}, t.r}, set.xL, set.xR, &cracked, &arc.hit);
  if (!arc.isCracked) return kRepArcOk;
  (in.crackKeepsLeft ? arc.arcHi : arc.arcLo) = arc.hit.x;
  const SliceStatus cs = MakeSlices(*in.section, cracked, in.slicing, set);
  return cs == SliceStatus::kOk ? kRepArcOk : StatusOf(cs);
}

// Step 2: the passing and non-passing elements, against the arc and the
// crack (0: none excludes the arc).
int SliceElements(const RepeatSearchInput& in, const TrialArc& t, const SliceSet& set,
                  const SlidingArc& arc) {
  const Circle circle{{t.xc, t.yc}, t.r};
  auto crosses = [&](const std::vector<Pt>& line) {
    return ArcCrosses(circle, arc.arcLo, arc.arcHi, line) ||
           (arc.isCracked && SegmentCrosses(arc.hit, in.crackTop, line));
  };
  return Elements(in, crosses, [&](auto each) {
    for (const Slice& s : set.slices) each(s.material);
  });
}

// Step 3: the back-analysis's c – tan φ line of the arc into out; true when
// it has one.
bool BackLineOf(const RepeatSearchInput& in, SliceSet& set, CRepMeshPoint& out) {
  if (!HasBackLayers(in) || !isvalids(in.assumedFs)) return false;
  const BackLine bl = BackAnalyse(set, in.method, in.assumedFs);
  out.m_dC0 = Canonical(bl.cAtZero);
  out.m_dTanPhi0 = Canonical(bl.tAtZero);
  if (isvalids(out.m_dTanPhi0)) out.m_dPhi0 = Degrees(std::atan(out.m_dTanPhi0));
  return isvalids(out.m_dC0) || isvalids(out.m_dTanPhi0);
}

// Evaluate on the full slices: every case, and every arc shown or printed.
void EvaluateSlices(const RepeatSearchInput& in, const TrialArc& t, SliceSet& set, CRepMeshPoint& out,
                    FsFunction fsOf) {
  SlidingArc arc;
  if (const int st = SliceMass(in, t, set, arc, out); st != kRepArcOk) {
    out.m_nStatus = st;
    return;
  }
  double depth = 0.0;
  for (const Slice& s : set.slices) depth = std::max({depth, s.yt0 - s.yb0, s.yt1 - s.yb1});
  out.m_dDepth = CentreDepth(in, t, set.xL, set.xR, depth);
  if (const int bad = SliceElements(in, t, set, arc)) {
    out.m_nStatus = bad;
    return;
  }
  const bool allBack = MarkBackSlices(in, set);
  if (!MarkCrack(in, set)) {
    out.m_nStatus = kRepArcNoMass;  // the whole mass lies above the crack's bottom
    return;
  }
  const bool backLine = BackLineOf(in, set, out);
  const bool unknown = allBack && !in.backStrengthGiven;
  Factors(
      in, unknown, backLine, [&](const MethodParams& p, State st) { return fsOf(set, p, st); },
      [&](State st, double planned) { return RequiredForce(set, in.method, st, planned, in.denominator); },
      out);
}

void Evaluate(const RepeatSearchInput& in, const TrialArc& t, SliceSet& set, CRepMeshPoint& out,
              FsFunction fsOf) {
  StartRecord(t, out);
  if (!t.geometryOk || !(t.r > 0)) {
    out.m_nStatus = kRepArcNoGeometry;
    return;
  }
  if (fsOf == ComputeFsOnly && ColumnsServe(in)) EvaluateColumns(in, t, out);
  else EvaluateSlices(in, t, set, out, fsOf);
}

constexpr std::size_t kLargePage = std::size_t{2} << 20;

// The whole large pages of a new result buffer.
struct LargePages {
  char* first = nullptr;
  long count = 0;
};

// Sizes a result buffer.  Its new slots are left unmade: the workers write
// every slot whole, so the first touch of a fresh array's pages falls on
// every core at once, not on the calling thread before the workers start.
// A large new one is asked for in large pages (a few hundred faults in
// place of several thousand), which it returns (none when the buffer had
// the room).
LargePages PrepareResults(RepMeshPoints& out, std::size_t n) {
  LargePages pages;
  if (out.capacity() < n) {
    RepMeshPoints().swap(out);
    out.reserve(n);
    const std::size_t bytes = n * sizeof(CRepMeshPoint);
    if (bytes >= 4 * kLargePage) {
      // Whole large pages inside the untouched block; a refusal changes nothing.
      const auto from = (reinterpret_cast<std::uintptr_t>(out.data()) + kLargePage - 1) & ~(kLargePage - 1);
      const auto to = (reinterpret_cast<std::uintptr_t>(out.data()) + bytes) & ~(kLargePage - 1);
      if (to > from && madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE) == 0)
        pages = {reinterpret_cast<char*>(from), static_cast<long>((to - from) / kLargePage)};
    }
  }
  const UnmadeResultSlots unmade;
  out.resize(n);
  return pages;
}

// The first touch of each large page of a new buffer, on every worker at
// once: the workers' chunks run through the buffer in order, so without it
// they all wait on the same page while the system clears it.  The byte
// written lies in a slot the search writes whole later.
void TouchPages(const LargePages& pages, int threads) {
  RunInChunks<char>(pages.count, threads, 1, {}, [&](char&, long from, long to) {
    for (long i = from; i < to; ++i) *static_cast<volatile char*>(pages.first + i * kLargePage) = 0;
  });
}

constexpr std::size_t kStreamResultBytes = std::size_t{8} << 20;

// dst = p without reading dst's cache lines in first (whole 16-byte
// blocks, where the machine has them); EndStreaming makes the stores
// seen before the chunk is reported done.
void StoreStreaming(const CRepMeshPoint& p, CRepMeshPoint& dst) {
  static_assert(std::is_trivially_copyable_v<CRepMeshPoint>);
#if defined(__SSE2__)
  if (sizeof(CRepMeshPoint) % 16 == 0 && reinterpret_cast<std::uintptr_t>(&dst) % 16 == 0) {
    const auto* from = reinterpret_cast<const __m128i*>(&p);
    auto* to = reinterpret_cast<__m128i*>(&dst);
    for (std::size_t k = 0; k < sizeof(CRepMeshPoint) / 16; ++k)
      _mm_stream_si128(to + k, _mm_loadu_si128(from + k));
    return;
  }
#endif
  dst = p;
}

void EndStreaming() {
#if defined(__SSE2__)
  _mm_sfence();
#endif
}

// The result array kept for the next search (KeepResultArray).
std::mutex g_keptMutex;
RepMeshPoints g_kept;

}  // namespace

void KeepResultArray(RepMeshPoints&& old) {
  if (old.capacity() * sizeof(CRepMeshPoint) < (std::size_t{1} << 20)) return;
  RepMeshPoints array = std::move(old);
  array.clear();
  RepMeshPoints dropped;  // the one kept before, freed outside the lock
  std::lock_guard<std::mutex> lock(g_keptMutex);
  dropped = std::exchange(g_kept, std::move(array));
}

RepMeshPoints TakeResultArray() {
  std::lock_guard<std::mutex> lock(g_keptMutex);
  return std::exchange(g_kept, RepMeshPoints());
}

void EvaluateTrialArc(const RepeatSearchInput& in, const TrialArc& t, SliceSet& set, CRepMeshPoint& out) {
  Evaluate(in, t, set, out, ComputeFsOnly);
}

void EvaluateTrialArcFullSlices(const RepeatSearchInput& in, const TrialArc& t, SliceSet& set,
                                CRepMeshPoint& out) {
  Evaluate(in, t, set, out, ComputeFs);
}

bool RunRepeatSearch(const RepeatSearchInput& in, const std::vector<TrialArc>& trials, RepMeshPoints& out,
                     const RepeatSearchControl& control) {
  const long total = static_cast<long>(trials.size());
  // A result buffer of the same size is reused as it is: every slot is
  // written whole by the worker that calculates its arc.
  if (!in.section) {
    out.clear();
    return false;
  }
  LargePages fresh;
  if (out.size() != trials.size()) fresh = PrepareResults(out, trials.size());
  constexpr long kChunk = 128;
  const int threads = ChunkThreads(control.threads, total, kChunk, kParallelSearchMinArcs);
  if (threads > 1 && fresh.count > 0) TouchPages(fresh, threads);
  const FsFunction fsOf = control.fullSlices ? ComputeFs : ComputeFsOnly;
  // Results of a search larger than the caches go past them: a record
  // written in place would first be read in, only to be overwritten.
  const bool stream = trials.size() * sizeof(CRepMeshPoint) >= kStreamResultBytes;
  const bool done =
      RunInChunks<SliceSet>(total, threads, kChunk, control.progress, [&](SliceSet& set, long from, long to) {
        for (long i = from; i < to; ++i) {
          if (!stream) {
            out[i].m_nSerial = static_cast<int>(i);
            Evaluate(in, trials[i], set, out[i], fsOf);
            continue;
          }
          CRepMeshPoint p;
          p.m_nSerial = static_cast<int>(i);
          Evaluate(in, trials[i], set, p, fsOf);
          StoreStreaming(p, out[i]);
        }
        if (stream) EndStreaming();
      });
  // A cancelled search leaves slots never written (unmade in a fresh
  // array): nothing of it is kept.
  if (!done) out.clear();
  return done;
}

}  // namespace qv::engine
