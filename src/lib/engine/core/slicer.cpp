#include "lib/engine/core/slicer.h"

#include <algorithm>
#include <cmath>

#include "lib/engine/core/slice_steps.h"

namespace qv::engine {
namespace {

constexpr double kTol = 1e-9;
using slicing::kMergeX;  // breaks closer than this are one

// Crossings of a surface piece with the line y = ln(x − xa), strictly inside
// (lo, hi), appended to out.
void CrossLine(const SurfacePiece& p, LinearY ln, double xa, double lo, double hi, std::vector<double>& out) {
  if (hi - lo <= kMergeX) return;
  if (!p.isArc) {
    const double f0 = p.YAt(lo) - ln.At(lo - xa);
    const double f1 = p.YAt(hi) - ln.At(hi - xa);
    if ((f0 < -kTol && f1 > kTol) || (f0 > kTol && f1 < -kTol))
      out.push_back(lo + (hi - lo) * f0 / (f0 - f1));
    return;
  }
  double x[2];
  const int n = slicing::ArcLineCrossings(p, ln, xa, lo, hi, x);
  for (int k = 0; k < n; ++k) out.push_back(x[k]);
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
    case kStrengthBack:
      s.c = st.backC;
      s.phiDeg = st.backPhiDeg;
      s.tanPhi = specTan[0];
      return;
    case kStrengthBackC0:
      s.c = 0.0;
      s.phiDeg = st.backPhiDeg;
      s.tanPhi = specTan[0];
      return;
    case kStrengthSpec1:
      s.c = st.spec1C;
      s.phiDeg = st.spec1PhiDeg;
      s.tanPhi = specTan[1];
      return;
    case kStrengthSpec2:
      s.c = st.spec2C;
      s.phiDeg = st.spec2PhiDeg;
      s.tanPhi = specTan[2];
      return;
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
          if ((f0 < -kTol && f1 > kTol) || (f0 > kTol && f1 < -kTol))
            br.push_back(ia + (ib - ia) * f0 / (f0 - f1));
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

// The slip surface as the steps below walk it: a circle becomes one lower arc
// over its whole width, whose ends are found from the ground below; [lo, hi]
// is the part of the surface over the section.
struct SurfaceView {
  const SlipSurface& surf;
  SurfacePiece arc;
  double lo = 0, hi = 0;

  const SurfacePiece& At(double x) const { return surf.isCircle ? arc : *PieceAt(surf.pieces, x); }
};

// The constants every soil column of one slicing shares.
struct ColumnContext {
  const std::vector<Band>& bands;
  const std::vector<Material>& mats;
  const PorePressureField* pore;
  double base;
  double gw;
  double dir;  // +1 sliding left, −1 sliding right
  bool hasRef;
  double refLevel;
  bool isCircle;
};

// Step 1: the surface span over the section.
SliceStatus FindSurfaceSpan(const Section& sec, SurfaceView& sv, SliceSet& out) {
  const SlipSurface& surf = sv.surf;
  const double sx0 = sec.XMin(), sx1 = sec.XMax();
  if (surf.isCircle) {
    const double r = surf.circle.r;
    if (!(r > 0) || !isvalids(surf.circle.c.x) || !isvalids(surf.circle.c.y)) return SliceStatus::kBadSurface;
    SurfacePiece& arc = sv.arc;
    arc.isArc = true;
    arc.cx = surf.circle.c.x;
    arc.cy = surf.circle.c.y;
    arc.r = r;
    arc.side = -1;
    arc.x0 = arc.cx - r;
    arc.x1 = arc.cx + r;
    arc.strengthType = surf.circleStrengthType;
    sv.lo = std::max(arc.x0, sx0);
    sv.hi = std::min(arc.x1, sx1);
    out.sectionCount = 1;
  } else {
    if (surf.pieces.empty()) return SliceStatus::kBadSurface;
    sv.lo = std::max(surf.pieces.front().x0, sx0);
    sv.hi = std::min(surf.pieces.back().x1, sx1);
    out.sectionCount = surf.pieces.back().section + 1;
  }
  if (sv.hi - sv.lo <= kMergeX) return SliceStatus::kNoMass;
  return SliceStatus::kOk;
}

// Step 2: where the surface runs below the ground, between its crossings
// with the terrain.  Sets the mass's ends xL, xR (and yL, yR) in out.
SliceStatus FindSlidingRun(const Section& sec, const SurfaceView& sv, SliceSet& out) {
  const SlipSurface& surf = sv.surf;
  const SurfacePiece& arc = sv.arc;
  const double lo = sv.lo, hi = sv.hi;
  const auto& ivs = sec.Intervals();
  auto& br = out.breaks;
  br.clear();
  br.push_back(lo);
  br.push_back(hi);
  const int iv0 = sec.IntervalAt(lo);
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
  slicing::SortBreaks(br.data(), br.size());
  // Runs of positive cover between consecutive breaks.
  const slicing::CoverRuns cover =
      slicing::FindCoverRuns(ivs, br.data(), br.size(), iv0, [&](double x) { return sv.At(x).YAt(x); });
  const int runs = cover.count;
  double runStart = cover.lastStart;
  const double runEnd = cover.end;
  if (runs == 0) return SliceStatus::kNoMass;
  if (surf.isCircle) {
    if (runs > 1) return SliceStatus::kSeveralRuns;
    if (runStart <= lo + kMergeX)
      return runStart <= arc.x0 + kMergeX ? SliceStatus::kOpenArc : SliceStatus::kOutsideSection;
    if (runEnd >= hi - kMergeX)
      return runEnd >= arc.x1 - kMergeX ? SliceStatus::kOpenArc : SliceStatus::kOutsideSection;
  } else {
    const double sx0 = sec.XMin(), sx1 = sec.XMax();
    runStart = cover.firstStart;
    if (runStart <= lo + kMergeX && surf.pieces.front().x0 < sx0 - kMergeX)
      return SliceStatus::kOutsideSection;
    if (runEnd >= hi - kMergeX && surf.pieces.back().x1 > sx1 + kMergeX) return SliceStatus::kOutsideSection;
    out.crackLeft = surf.crackLeft;
    out.crackRight = surf.crackRight;
  }
  const double xL = runStart, xR = runEnd;
  out.xL = xL;
  out.xR = xR;
  out.yL = sv.At(xL).YAt(xL);
  out.yR = sv.At(xR).YAt(xR);
  if (surf.isCircle) {
    const double low = (arc.cx > xL && arc.cx < xR) ? arc.cy - arc.r : std::min(out.yL, out.yR);
    if (low < sec.Base() - 1e-9) return SliceStatus::kBelowBase;
  }
  return SliceStatus::kOk;
}

// Step 3: the sliding direction, towards the lower end of the mass unless
// the options fix it.
void ChooseDirection(const Section& sec, const SliceOptions& opt, SliceSet& out) {
  if (opt.direction != 0) {
    out.slidesLeft = opt.direction < 0;
  } else {
    const double tl = sec.TerrainAt(out.xL), tr = sec.TerrainAt(out.xR);
    out.slidesLeft = tr > tl + 1e-12 || (std::fabs(tr - tl) <= 1e-12 && out.yR >= out.yL);
  }
}

// Step 4: the slice boundaries into out.breaks: interval ends, section ends,
// and every crossing of the surface with a band line or the water line.
void CollectSliceBoundaries(const Section& sec, const SurfaceView& sv, const PorePressureField* pore,
                            SliceSet& out) {
  const SlipSurface& surf = sv.surf;
  const double xL = out.xL, xR = out.xR;
  const auto& ivs = sec.Intervals();
  const auto& bands = sec.Bands();
  auto& br = out.breaks;
  br.clear();
  br.push_back(xL);
  br.push_back(xR);
  if (!surf.isCircle)
    for (const auto& p : surf.pieces) {
      if (p.x0 > xL && p.x0 < xR) br.push_back(p.x0);
    }
  for (int k = sec.IntervalAt(xL); k < static_cast<int>(ivs.size()) && ivs[k].xa < xR; ++k) {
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
      crossAll(sv.arc, std::max(iv.xa, xL), std::min(iv.xb, xR));
    } else {
      for (const auto& p : surf.pieces) {
        const double a = std::max({iv.xa, xL, p.x0}), b = std::min({iv.xb, xR, p.x1});
        if (b > a) crossAll(p, a, b);
      }
    }
  }
  if (pore) PhreaticBreaks(sec, *pore, surf, sv.arc, xL, xR, br);
  slicing::SortBreaks(br.data(), br.size());
}

// Step 5a: the slice's base and top over [x0, x1] on piece p.
inline void PlaceSlice(const ColumnContext& cx, const Interval& iv, const SurfacePiece& p, Slice& s) {
  s.yb1 = p.YAt(s.x1);
  s.b = s.x1 - s.x0;
  s.yt0 = iv.terrain.At(s.x0 - iv.xa);
  s.yt1 = iv.terrain.At(s.x1 - iv.xa);
  const double dy = s.yb1 - s.yb0;
  s.l = std::sqrt(s.b * s.b + dy * dy);
  s.sinA = cx.dir * dy / s.l;
  s.cosA = s.b / s.l;
  s.piece = cx.isCircle ? 0 : p.section;
  s.strengthType = p.strengthType;
}

// Step 5b: one soil column: the weight, area and centre of gravity of the
// bands above the slice's base mid-height ybm, wet below the water height wy.
inline SliceStatus IntegrateColumn(const ColumnContext& cx, const Interval& iv, double ybm, double wy,
                                   bool wet, Slice& s) {
  const double xm = 0.5 * (s.x0 + s.x1), dx = xm - iv.xa;
  const Band* bds = cx.bands.data() + iv.firstBand;
  const slicing::WeighWater wa{wy, cx.hasRef, cx.refLevel, cx.gw};
  slicing::ColumnWeight cw;
  const bool ok =
      wet ? slicing::WeighColumn<false, true, true>(bds, iv.bandCount, cx.mats.data(), dx, ybm, wa, cw)
          : slicing::WeighColumn<false, false, true>(bds, iv.bandCount, cx.mats.data(), dx, ybm, wa, cw);
  if (!ok) return SliceStatus::kNoSoil;
  const double w = cw.w, wk = cw.wk, area = cw.height, my = cw.my;
  const int mat = cw.material;
  s.material = mat;
  s.area = area * s.b;
  s.w = w * s.b;
  s.wk = wk * s.b;
  s.gx = xm;
  s.gy = wk > 0 ? my / wk : ybm;
  return SliceStatus::kOk;
}

// Step 5c: the slice's water terms: pore pressure on its base, the water
// height above it and the ponded load on its top.
inline void WaterTerms(const ColumnContext& cx, const Interval& iv, double ybm, double wy, Slice& s) {
  const double xm = 0.5 * (s.x0 + s.x1), dx = xm - iv.xa;
  const double ground = iv.terrain.At(dx);
  s.q = iv.load.At(dx) * s.b;
  const bool hasRef = cx.hasRef;
  const double refLevel = cx.refLevel, gw = cx.gw;
  if (const PorePressureField* pore = cx.pore) {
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
}

// Step 5: the slices between consecutive boundaries, each no wider than the
// largest width, with their soil columns, water and strength.
SliceStatus CutSlices(const Section& sec, const SurfaceView& sv, const SliceOptions& opt, SliceSet& out) {
  const auto& br = out.breaks;
  const auto& ivs = sec.Intervals();
  const double xL = out.xL, xR = out.xR;
  const ColumnContext cx{sec.Bands(),
                         sec.Materials(),
                         opt.pore,
                         sec.Base(),
                         sec.GammaW(),
                         out.slidesLeft ? 1.0 : -1.0,
                         isvalids(opt.referenceLevel),
                         opt.referenceLevel,
                         sv.surf.isCircle};
  double maxWidth = opt.maxWidth;
  if (!(maxWidth > 0) && opt.divisions > 0) maxWidth = (xR - xL) / opt.divisions;
  if (!slicing::SliceCountWithin(br.data(), br.size(), xL, maxWidth, kMaxSlices))
    return SliceStatus::kTooManySlices;
  const double specTan[3] = {TanDeg(opt.strengths.backPhiDeg), TanDeg(opt.strengths.spec1PhiDeg),
                             TanDeg(opt.strengths.spec2PhiDeg)};
  int ivk = sec.IntervalAt(xL);
  SliceStatus status = SliceStatus::kOk;
  slicing::ForEachGap(br.data(), br.size(), xL, [&](double g0, double g1) {
    const int n = slicing::SlicesInGap(g0, g1, maxWidth);
    const double xm0 = 0.5 * (g0 + g1);
    const SurfacePiece& p = sv.At(xm0);
    while (ivk + 1 < static_cast<int>(ivs.size()) && ivs[ivk].xb <= xm0) ++ivk;
    const Interval& iv = ivs[ivk];
    const double step = (g1 - g0) / n;
    double yb0 = p.YAt(g0);
    for (int j = 0; j < n; ++j) {
      Slice& s = out.slices.emplace_back();
      s.x0 = g0 + step * j;
      s.x1 = j + 1 == n ? g1 : g0 + step * (j + 1);
      s.yb0 = yb0;
      PlaceSlice(cx, iv, p, s);
      yb0 = s.yb1;
      const double xm = 0.5 * (s.x0 + s.x1), dx = xm - iv.xa;
      const double ybm = 0.5 * (s.yb0 + s.yb1);
      if (ybm < cx.base - 1e-9) {
        status = SliceStatus::kBelowBase;
        return false;
      }
      const double wy = cx.pore       ? PhreaticHeight(cx.pore->Phreatic(), xm)
                        : iv.hasWater ? iv.water.At(dx)
                                      : kNoValue;
      const bool wet = cx.pore ? isvalids(wy) : iv.hasWater;
      status = IntegrateColumn(cx, iv, ybm, wy, wet, s);
      if (status != SliceStatus::kOk) return false;
      WaterTerms(cx, iv, ybm, wy, s);
      SetStrength(s, cx.mats[s.material], sec.TanPhis()[s.material], opt.strengths, specTan, ybm, p);
    }
    return true;
  });
  if (status != SliceStatus::kOk) return status;
  if (out.slices.empty()) return SliceStatus::kNoMass;
  return SliceStatus::kOk;
}

// Step 6: with a free direction, the mass slides the way its weight drives
// it: when the ground's ends guessed wrong (flat or uneven ground, loads),
// turn the direction.
void FollowTheDrive(const SliceOptions& opt, SliceSet& out) {
  if (opt.direction != 0) return;
  double drive = 0;
  for (const auto& s : out.slices) drive += (s.w + s.q) * s.sinA;
  if (drive < 0) {
    out.slidesLeft = !out.slidesLeft;
    for (auto& s : out.slices) s.sinA = -s.sinA;
  }
}

// Step 7: Janbu's chord L and depth d.
void ChordAndDepth(const SurfaceView& sv, SliceSet& out) {
  const double xL = out.xL, xR = out.xR;
  const SurfacePiece& arc = sv.arc;
  const Pt a{xL, out.slices.front().yb0}, b{xR, out.slices.back().yb1};
  out.yL = a.y;
  out.yR = b.y;
  const double L = std::hypot(b.x - a.x, b.y - a.y);
  out.chordLength = L;
  double d = 0;
  if (L > 0) {
    // Distances times L: one division for the largest (division by L > 0
    // keeps the order, so the largest quotient is the same number).
    auto cross = [&](double x, double y) {
      return std::fabs((b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x));
    };
    for (const auto& s : out.slices) d = std::max(d, cross(s.x1, s.yb1));
    if (sv.surf.isCircle) {
      // The deepest point of the arc: where its normal is perpendicular to the chord.
      const double nx = (b.y - a.y) / L,
                   ny = -(b.x - a.x) / L;  // unit normal pointing down for a→b rightwards
      const double px = arc.cx + arc.r * nx, py = arc.cy + arc.r * ny;
      if (px > xL && px < xR) d = std::max(d, cross(px, py));
    }
    d /= L;
  }
  out.chordDepth = d;
}

}  // namespace

SliceStatus MakeSlices(const Section& sec, const SlipSurface& surf, const SliceOptions& opt, SliceSet& out) {
  out.slices.clear();
  out.isCircle = surf.isCircle;
  out.circle = surf.circle;
  out.crackLeft = out.crackRight = false;
  out.sectionCount = 0;
  if (sec.Intervals().empty()) return SliceStatus::kBadSurface;
  SurfaceView sv{surf, {}};
  if (const SliceStatus st = FindSurfaceSpan(sec, sv, out); st != SliceStatus::kOk) return st;
  if (const SliceStatus st = FindSlidingRun(sec, sv, out); st != SliceStatus::kOk) return st;
  ChooseDirection(sec, opt, out);
  CollectSliceBoundaries(sec, sv, opt.pore, out);
  if (const SliceStatus st = CutSlices(sec, sv, opt, out); st != SliceStatus::kOk) return st;
  FollowTheDrive(opt, out);
  ChordAndDepth(sv, out);
  return SliceStatus::kOk;
}

}  // namespace qv::engine
