#include "lib/engine/core/slicer.h"

#include <algorithm>
#include <cmath>

namespace qv::engine {
namespace {

constexpr double kTol = 1e-9;
constexpr double kMergeX = 1e-7;  // breaks closer than this are one
// Gaps between stratum polygons thinner than this are rounding slivers.
constexpr double kVoidTol = 1e-3;

// Crossings of a surface piece with the line y = ln(x − xa), strictly inside
// (lo, hi), appended to out.
void CrossLine(const SurfacePiece& p, LinearY ln, double xa, double lo, double hi,
               std::vector<double>& out) {
  if (hi - lo <= kMergeX) return;
  if (!p.isArc) {
    const double f0 = p.YAt(lo) - ln.At(lo - xa);
    const double f1 = p.YAt(hi) - ln.At(hi - xa);
    if ((f0 < -kTol && f1 > kTol) || (f0 > kTol && f1 < -kTol))
      out.push_back(lo + (hi - lo) * f0 / (f0 - f1));
    return;
  }
  const double m = ln.s, k = ln.a - ln.s * xa - p.cy;
  const double A = 1.0 + m * m;
  const double B = 2.0 * (m * k - p.cx);
  const double C = p.cx * p.cx + k * k - p.r * p.r;
  const double disc = B * B - 4.0 * A * C;
  if (disc <= 0) return;  // no crossing (a touching line changes nothing)
  const double sq = std::sqrt(disc);
  for (double x : {(-B - sq) / (2.0 * A), (-B + sq) / (2.0 * A)}) {
    if (x <= lo + kMergeX || x >= hi - kMergeX) continue;
    const double dy = m * x + k;  // y − cy
    if (p.side * dy >= -1e-9) out.push_back(x);
  }
}

// Ground height minus surface height.
double Cover(const Section& sec, const Interval& iv, const SurfacePiece& p, double x) {
  (void)sec;
  return iv.terrain.At(x - iv.xa) - p.YAt(x);
}

const SurfacePiece* PieceAt(const std::vector<SurfacePiece>& ps, double x) {
  for (const auto& p : ps)
    if (x <= p.x1) return &p;
  return ps.empty() ? nullptr : &ps.back();
}

double TanDeg(double deg) { return std::tan(deg * (kPi / 180.0)); }

// Sets the slice's c, φ and tan φ from its strength type (a given strength:
// the piece's own values, the stratum's where the piece has none).
void SetStrength(Slice& s, const Material& m, double tanPhi, const StrengthSet& st, const double specTan[3],
                 double yBase, const SurfacePiece& p) {
  switch (s.strengthType) {
    case kStrengthBack: s.c = st.backC; s.phiDeg = st.backPhiDeg; s.tanPhi = specTan[0]; return;
    case kStrengthBackC0: s.c = 0.0; s.phiDeg = st.backPhiDeg; s.tanPhi = specTan[0]; return;
    case kStrengthSpec1: s.c = st.spec1C; s.phiDeg = st.spec1PhiDeg; s.tanPhi = specTan[1]; return;
    case kStrengthSpec2: s.c = st.spec2C; s.phiDeg = st.spec2PhiDeg; s.tanPhi = specTan[2]; return;
    default: break;
  }
  s.c = s.strengthType == kStrengthStratumC0 ? 0.0 : m.CohesionAt(yBase);
  s.phiDeg = m.phiDeg;
  s.tanPhi = tanPhi;
  if (s.strengthType != kStrengthGiven) return;
  if (isvalids(p.givenC)) s.c = p.givenC;
  if (isvalids(p.givenPhiDeg)) {
    s.phiDeg = p.givenPhiDeg;
    s.tanPhi = TanDeg(p.givenPhiDeg);
  }
}

// Breaks that a pore field's phreatic line adds inside (xL, xR): its
// vertices and its crossings with the surface and with every band line, so
// that no slice has a kink of the line or a change of its wet bands.
void PhreaticBreaks(const Section& sec, const PorePressureField& pf, const SlipSurface& surf,
                    const SurfacePiece& arc, double xL, double xR, std::vector<double>& br) {
  const auto& ivs = sec.Intervals();
  const auto& bands = sec.Bands();
  for (const auto& run : pf.Phreatic()) {
    for (std::size_t i = 0; i < run.size(); ++i) {
      if (run[i].x > xL && run[i].x < xR) br.push_back(run[i].x);
      if (i + 1 == run.size()) break;
      const Pt a = run[i], b = run[i + 1];
      const double lo = std::max(a.x, xL), hi = std::min(b.x, xR);
      if (!(b.x > a.x) || hi - lo <= kMergeX) continue;
      const LinearY ln{a.y, (b.y - a.y) / (b.x - a.x)};
      if (surf.isCircle) {
        CrossLine(arc, ln, a.x, lo, hi, br);
      } else {
        for (const auto& p : surf.pieces) {
          const double pa = std::max(lo, p.x0), pb = std::min(hi, p.x1);
          if (pb > pa) CrossLine(p, ln, a.x, pa, pb, br);
        }
      }
      for (int k = std::max(0, sec.IntervalAt(lo)); k < static_cast<int>(ivs.size()) && ivs[k].xa < hi; ++k) {
        const Interval& iv = ivs[k];
        const double ia = std::max(lo, iv.xa), ib = std::min(hi, iv.xb);
        if (ib - ia <= kMergeX) continue;
        auto cross = [&](LinearY bl) {
          const double f0 = ln.At(ia - a.x) - bl.At(ia - iv.xa), f1 = ln.At(ib - a.x) - bl.At(ib - iv.xa);
          if ((f0 < -kTol && f1 > kTol) || (f0 > kTol && f1 < -kTol)) br.push_back(ia + (ib - ia) * f0 / (f0 - f1));
        };
        for (std::uint32_t j = 0; j < iv.bandCount; ++j) {
          const Band& bd = bands[iv.firstBand + j];
          if (j == 0) cross(bd.top);
          cross(bd.bottom);
        }
      }
    }
  }
}

}  // namespace

SliceStatus MakeSlices(const Section& sec, const SlipSurface& surf, const SliceOptions& opt, SliceSet& out) {
  out.slices.clear();
  out.isCircle = surf.isCircle;
  out.circle = surf.circle;
  out.crackLeft = out.crackRight = false;
  out.sectionCount = 0;
  const auto& ivs = sec.Intervals();
  if (ivs.empty()) return SliceStatus::kBadSurface;
  const double sx0 = sec.XMin(), sx1 = sec.XMax();

  // The surface as pieces.  A circle becomes one lower arc over its whole
  // width; its ends are found from the ground below.
  SurfacePiece arc;
  const std::vector<SurfacePiece>* pieces = &surf.pieces;
  std::vector<SurfacePiece> circlePieces;  // not used on the hot path
  (void)circlePieces;
  double lo, hi;
  if (surf.isCircle) {
    const double r = surf.circle.r;
    if (!(r > 0) || !isvalids(surf.circle.c.x) || !isvalids(surf.circle.c.y)) return SliceStatus::kBadSurface;
    arc.isArc = true;
    arc.cx = surf.circle.c.x;
    arc.cy = surf.circle.c.y;
    arc.r = r;
    arc.side = -1;
    arc.x0 = arc.cx - r;
    arc.x1 = arc.cx + r;
    arc.strengthType = surf.circleStrengthType;
    lo = std::max(arc.x0, sx0);
    hi = std::min(arc.x1, sx1);
    out.sectionCount = 1;
  } else {
    if (surf.pieces.empty()) return SliceStatus::kBadSurface;
    lo = std::max(surf.pieces.front().x0, sx0);
    hi = std::min(surf.pieces.back().x1, sx1);
    out.sectionCount = surf.pieces.back().section + 1;
  }
  if (hi - lo <= kMergeX) return SliceStatus::kNoMass;
  auto pieceFor = [&](double x) -> const SurfacePiece& {
    return surf.isCircle ? arc : *PieceAt(*pieces, x);
  };

  // Where the surface runs below the ground: the crossings with the terrain.
  auto& br = out.breaks;
  br.clear();
  br.push_back(lo);
  br.push_back(hi);
  int iv0 = sec.IntervalAt(lo);
  for (int k = iv0; k < static_cast<int>(ivs.size()) && ivs[k].xa < hi; ++k) {
    const Interval& iv = ivs[k];
    if (iv.xa > lo) br.push_back(iv.xa);
    if (surf.isCircle) {
      CrossLine(arc, iv.terrain, iv.xa, std::max(iv.xa, lo), std::min(iv.xb, hi), br);
    } else {
      for (const auto& p : surf.pieces) {
        const double a = std::max({iv.xa, lo, p.x0}), b = std::min({iv.xb, hi, p.x1});
        if (b > a) CrossLine(p, iv.terrain, iv.xa, a, b, br);
      }
    }
  }
  std::sort(br.begin(), br.end());
  // Runs of positive cover between consecutive breaks.
  double runStart = kNoValue, runEnd = kNoValue, firstStart = kNoValue;
  int runs = 0;
  bool open = false;
  int ivk = iv0;
  for (std::size_t i = 0; i + 1 < br.size(); ++i) {
    const double a = br[i], b = br[i + 1];
    if (b - a <= kMergeX) continue;
    const double xm = 0.5 * (a + b);
    while (ivk + 1 < static_cast<int>(ivs.size()) && ivs[ivk].xb <= xm) ++ivk;
    const bool below = Cover(sec, ivs[ivk], pieceFor(xm), xm) > kTol;
    if (below) {
      if (!open) {
        ++runs;
        open = true;
        runStart = a;
        if (firstStart == kNoValue) firstStart = a;
      }
      runEnd = b;
    } else {
      open = false;
    }
  }
  if (runs == 0) return SliceStatus::kNoMass;
  if (surf.isCircle) {
    if (runs > 1) return SliceStatus::kSeveralRuns;
    if (runStart <= lo + kMergeX) return runStart <= arc.x0 + kMergeX ? SliceStatus::kOpenArc : SliceStatus::kOutsideSection;
    if (runEnd >= hi - kMergeX) return runEnd >= arc.x1 - kMergeX ? SliceStatus::kOpenArc : SliceStatus::kOutsideSection;
  } else {
    runStart = firstStart;
    if (runStart <= lo + kMergeX && surf.pieces.front().x0 < sx0 - kMergeX) return SliceStatus::kOutsideSection;
    if (runEnd >= hi - kMergeX && surf.pieces.back().x1 > sx1 + kMergeX) return SliceStatus::kOutsideSection;
    out.crackLeft = surf.crackLeft;
    out.crackRight = surf.crackRight;
  }
  const double xL = runStart, xR = runEnd;
  out.xL = xL;
  out.xR = xR;
  out.yL = pieceFor(xL).YAt(xL);
  out.yR = pieceFor(xR).YAt(xR);
  const double base = sec.Base();
  if (surf.isCircle) {
    const double low = (arc.cx > xL && arc.cx < xR) ? arc.cy - arc.r : std::min(out.yL, out.yR);
    if (low < base - 1e-9) return SliceStatus::kBelowBase;
  }

  // Sliding direction: towards the lower end of the mass.
  bool left;
  if (opt.direction != 0) {
    left = opt.direction < 0;
  } else {
    const double tl = sec.TerrainAt(xL), tr = sec.TerrainAt(xR);
    left = tr > tl + 1e-12 || (std::fabs(tr - tl) <= 1e-12 && out.yR >= out.yL);
  }
  out.slidesLeft = left;
  const double dir = left ? 1.0 : -1.0;

  // Slice boundaries: interval ends, section ends, and every crossing of the
  // surface with a band line or the water line.
  br.clear();
  br.push_back(xL);
  br.push_back(xR);
  if (!surf.isCircle)
    for (const auto& p : surf.pieces) {
      if (p.x0 > xL && p.x0 < xR) br.push_back(p.x0);
    }
  const auto& bands = sec.Bands();
  iv0 = sec.IntervalAt(xL);
  for (int k = iv0; k < static_cast<int>(ivs.size()) && ivs[k].xa < xR; ++k) {
    const Interval& iv = ivs[k];
    if (iv.xa > xL) br.push_back(iv.xa);
    auto crossAll = [&](const SurfacePiece& p, double a, double b) {
      for (std::uint32_t j = 0; j < iv.bandCount; ++j) {
        const Band& bd = bands[iv.firstBand + j];
        if (j == 0) CrossLine(p, bd.top, iv.xa, a, b, br);
        CrossLine(p, bd.bottom, iv.xa, a, b, br);
      }
      if (iv.hasWater) CrossLine(p, iv.water, iv.xa, a, b, br);
    };
    if (surf.isCircle) {
      crossAll(arc, std::max(iv.xa, xL), std::min(iv.xb, xR));
    } else {
      for (const auto& p : surf.pieces) {
        const double a = std::max({iv.xa, xL, p.x0}), b = std::min({iv.xb, xR, p.x1});
        if (b > a) crossAll(p, a, b);
      }
    }
  }
  const PorePressureField* pore = opt.pore;
  if (pore) PhreaticBreaks(sec, *pore, surf, arc, xL, xR, br);
  std::sort(br.begin(), br.end());

  double maxWidth = opt.maxWidth;
  if (!(maxWidth > 0) && opt.divisions > 0) maxWidth = (xR - xL) / opt.divisions;
  const double gw = sec.GammaW();
  const double specTan[3] = {TanDeg(opt.strengths.backPhiDeg), TanDeg(opt.strengths.spec1PhiDeg),
                             TanDeg(opt.strengths.spec2PhiDeg)};
  const bool hasRef = isvalids(opt.referenceLevel);
  const double refLevel = opt.referenceLevel;
  const auto& mats = sec.Materials();
  ivk = iv0;
  double prev = xL;
  for (std::size_t i = 1; i < br.size(); ++i) {
    const double g1 = br[i];
    if (g1 - prev <= kMergeX && i + 1 < br.size()) continue;
    const double g0 = prev;
    prev = g1;
    if (g1 - g0 <= kMergeX) continue;
    int n = 1;
    if (maxWidth > 0) n = std::max(1, static_cast<int>(std::ceil((g1 - g0) / maxWidth - 1e-9)));
    const double xm0 = 0.5 * (g0 + g1);
    const SurfacePiece& p = pieceFor(xm0);
    while (ivk + 1 < static_cast<int>(ivs.size()) && ivs[ivk].xb <= xm0) ++ivk;
    const Interval& iv = ivs[ivk];
    const double step = (g1 - g0) / n;
    double yb0 = p.YAt(g0);
    for (int j = 0; j < n; ++j) {
      Slice& s = out.slices.emplace_back();
      s.x0 = g0 + step * j;
      s.x1 = j + 1 == n ? g1 : g0 + step * (j + 1);
      s.yb0 = yb0;
      s.yb1 = p.YAt(s.x1);
      yb0 = s.yb1;
      s.b = s.x1 - s.x0;
      const double xm = 0.5 * (s.x0 + s.x1), dx = xm - iv.xa;
      s.yt0 = iv.terrain.At(s.x0 - iv.xa);
      s.yt1 = iv.terrain.At(s.x1 - iv.xa);
      const double dy = s.yb1 - s.yb0;
      s.l = std::sqrt(s.b * s.b + dy * dy);
      s.sinA = dir * dy / s.l;
      s.cosA = s.b / s.l;
      s.piece = surf.isCircle ? 0 : p.section;
      s.strengthType = p.strengthType;
      const double ybm = 0.5 * (s.yb0 + s.yb1);
      if (ybm < base - 1e-9) return SliceStatus::kBelowBase;
      const double wy = pore ? PhreaticHeight(pore->Phreatic(), xm) : iv.hasWater ? iv.water.At(dx) : kNoValue;
      const bool wet = pore ? isvalids(wy) : iv.hasWater;
      double w = 0, wk = 0, area = 0, my = 0;
      int mat = -1;
      bool found = false;
      for (std::uint32_t k = 0; k < iv.bandCount; ++k) {
        const Band& bd = bands[iv.firstBand + k];
        const double top = bd.top.At(dx), bot0 = bd.bottom.At(dx);
        if (!found && (ybm >= bot0 - 1e-12 || k + 1 == iv.bandCount)) {
          found = true;
          mat = bd.material;
        }
        if (top <= ybm) break;
        if (bd.material < 0) {
          // A gap in the strata inside the mass would silently lose weight.
          if (top - (bot0 > ybm ? bot0 : ybm) > kVoidTol) return SliceStatus::kNoSoil;
          continue;
        }
        const double bot = bot0 > ybm ? bot0 : ybm;
        const double h = top - bot;
        const Material& m = mats[bd.material];
        double hs = wet ? wy - bot : 0.0;
        hs = hs < 0 ? 0 : (hs > h ? h : hs);
        const double hd = h - hs;
        const double wd = m.gammaT * hd, ws = m.gammaSat * hs;
        w += wd + ws;
        wk += wd + ws;
        area += h;
        my += wd * (top - 0.5 * hd) + ws * (bot + 0.5 * hs);
        if (hasRef && refLevel > bot) {  // buoyancy below the reference level
          const double hb = (refLevel < top ? refLevel : top) - bot;
          w -= gw * hb;
        }
      }
      if (mat < 0) return SliceStatus::kNoSoil;
      s.material = mat;
      s.area = area * s.b;
      s.w = w * s.b;
      s.wk = wk * s.b;
      s.gx = xm;
      s.gy = wk > 0 ? my / wk : ybm;
      const double ground = iv.terrain.At(dx);
      s.q = iv.load.At(dx) * s.b;
      if (pore) {
        // The same terms as under a water level, with the field's pressure
        // head in place of the depth below the level.
        const double psi = pore->PressureHead(xm, ybm);
        s.hw = psi > 0 ? psi : 0.0;
        const double head = psi - (hasRef && refLevel > ybm ? refLevel - ybm : 0.0);
        s.u = head > 0 ? gw * head : 0.0;
        const double surface = ground + pore->PressureHead(xm, ground);
        const double from = hasRef && refLevel > ground ? refLevel : ground;
        if (surface > from) s.q += gw * (surface - from) * s.b;
      } else if (iv.hasWater) {
        const double hw = wy - ybm;
        s.hw = hw > 0 ? hw : 0.0;
        const double head = wy - (hasRef && refLevel > ybm ? refLevel : ybm);
        s.u = head > 0 ? gw * head : 0.0;
        // Ponded water loads the slice, but not below the reference level.
        const double from = hasRef && refLevel > ground ? refLevel : ground;
        if (wy > from) s.q += gw * (wy - from) * s.b;
      }
      SetStrength(s, mats[mat], sec.TanPhis()[mat], opt.strengths, specTan, ybm, p);
    }
  }
  if (out.slices.empty()) return SliceStatus::kNoMass;
  if (opt.direction == 0) {
    // The mass slides the way its weight drives it: when the ground's ends
    // guessed wrong (flat or uneven ground, loads), turn the direction.
    double drive = 0;
    for (const auto& s : out.slices) drive += (s.w + s.q) * s.sinA;
    if (drive < 0) {
      out.slidesLeft = !out.slidesLeft;
      for (auto& s : out.slices) s.sinA = -s.sinA;
    }
  }

  // Janbu's chord L and depth d.
  const Pt a{xL, out.slices.front().yb0}, b{xR, out.slices.back().yb1};
  out.yL = a.y;
  out.yR = b.y;
  const double L = std::hypot(b.x - a.x, b.y - a.y);
  out.chordLength = L;
  double d = 0;
  if (L > 0) {
    // Distances times L: one division for the largest (division by L > 0
    // keeps the order, so the largest quotient is the same number).
    auto cross = [&](double x, double y) { return std::fabs((b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x)); };
    for (const auto& s : out.slices) d = std::max(d, cross(s.x1, s.yb1));
    if (surf.isCircle) {
      // The deepest point of the arc: where its normal is perpendicular to the chord.
      const double nx = (b.y - a.y) / L, ny = -(b.x - a.x) / L;  // unit normal pointing down for a→b rightwards
      const double px = arc.cx + arc.r * nx, py = arc.cy + arc.r * ny;
      if (px > xL && px < xR) d = std::max(d, cross(px, py));
    }
    d /= L;
  }
  out.chordDepth = d;
  return SliceStatus::kOk;
}

}  // namespace qv::engine
