/*
 * Turns the raw lines of a site into a row of x intervals, each with straight ground, water and
 * surcharge lines and a stack of soil bands. Section::Build checks the input, fixes the model
 * bottom, gathers the bounding segments and derives the cuts from them, then runs the band and
 * load steps interval by interval through an IntervalFrame. Those steps judge a whole interval by
 * its middle, which works only because vertices and crossings have become cuts first. The lookups
 * by x afterwards read the finished intervals.
 */
#include "lib/engine/core/section.h"

#include <algorithm>
#include <limits>
#include <cmath>

namespace qv::engine {
namespace {

// Pieces no wider than this count as vertical; skipping them also keeps the slope divisions away
// from zero.
constexpr double kXTol = 1e-9;
constexpr double kYTol = 1e-9;

struct Seg {
  Pt p, q;  // p.x <= q.x
};

void AddPolylineSegs(const std::vector<Pt>& line, std::vector<Seg>& out) {
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    Pt a = line[i], b = line[i + 1];
    // Polygon edges run in both directions, so the ends are swapped to keep p left of q. Vertical
    // segments stay in, as their x is still needed as a cut.
    if (a.x > b.x) std::swap(a, b);
    out.push_back({a, b});
  }
}

// The polyline's straight piece over [xa, xb] (the segment covering xm).
std::optional<LinearY> LineOnInterval(const std::vector<Pt>& line, double xa, double xm, bool clamp) {
  // The middle xm picks the segment, because an interval's end may be shared by two of them. With
  // clamp the line runs on horizontally beyond its ends; without it there is no line there.
  if (line.empty()) return std::nullopt;
  if (xm < line.front().x || xm > line.back().x) {
    if (!clamp) return std::nullopt;
    return LinearY{xm < line.front().x ? line.front().y : line.back().y, 0.0};
  }
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    const Pt a = line[i], b = line[i + 1];
    if (b.x - a.x <= kXTol) continue;
    if (xm >= a.x && xm <= b.x) {
      const double s = (b.y - a.y) / (b.x - a.x);
      // Re-bases the line to start at xa: for a = (0, 10), b = (10, 20) and xa = 4 the slope is 1
      // and the height at xa is 14.
      return LinearY{a.y + s * (xa - a.x), s};
    }
  }
  return std::nullopt;
}

// Even-odd test: each edge crossed by a horizontal ray from p to the right flips the answer, so an
// odd count means inside.
bool InPolygon(Pt p, const std::vector<Pt>& poly) {
  bool in = false;
  const std::size_t n = poly.size();
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    const Pt a = poly[i], b = poly[j];
    // The one-sided comparison counts a vertex at the ray's height consistently and leaves out
    // horizontal edges, so b.y - a.y below is not zero.
    if ((a.y > p.y) != (b.y > p.y)) {
      const double x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
      if (p.x < x) in = !in;
    }
  }
  return in;
}

bool AscendingX(const std::vector<Pt>& line) {
  // Equal neighbours pass, so a line may hold vertical steps.
  for (std::size_t i = 0; i + 1 < line.size(); ++i)
    if (line[i + 1].x < line[i].x) return false;
  return true;
}

bool AllValid(const std::vector<Pt>& line) {
  return std::all_of(line.begin(), line.end(), [](Pt p) { return isvalids(p.x) && isvalids(p.y); });
}

// Step 1: the input's own faults, as a message (null: none).
const char* InputFault(const SectionInput& in) {
  if (in.terrain.size() < 2 || !AllValid(in.terrain) || !AscendingX(in.terrain))
    return "terrain needs two or more valid points with x ascending";
  // Must follow the size test above, since front() and back() need a non-empty terrain.
  if (in.terrain.back().x - in.terrain.front().x <= kXTol) return "terrain has no width";
  for (const auto& l : in.layers) {
    if (!AllValid(l.top) || !AscendingX(l.top)) return "stratum line with invalid points or x not ascending";
    if (l.material < 0 || l.material >= static_cast<int>(in.materials.size()))
      return "layer without material";
  }
  for (const auto& z : in.zones) {
    if (z.polygon.size() < 3 || !AllValid(z.polygon))
      return "stratum polygon with fewer than three valid points";
    if (z.material < 0 || z.material >= static_cast<int>(in.materials.size())) return "zone without material";
  }
  if (!AllValid(in.water) || !AscendingX(in.water))
    return "water level with invalid points or x not ascending";
  if (in.water.size() == 1) return "water level needs two or more points";
  return nullptr;
}

// Step 2: the model bottom: given, or the lowest point of every line.
double ModelBase(const SectionInput& in) {
  // A given base is used unchanged, even if some lines run below it; IntervalFrame::Clamp later
  // holds them at the base.
  double base = in.base;
  if (!isvalids(base)) {
    base = in.terrain.front().y;
    auto low = [&](const std::vector<Pt>& l) {
      for (Pt p : l) base = std::min(base, p.y);
    };
    low(in.terrain);
    for (const auto& l : in.layers) low(l.top);
    for (const auto& z : in.zones) low(z.polygon);
  }
  return base;
}

// Step 3: every segment that can bound a band or carry water, with the
// horizontal continuations of the layer lines, so that their crossings
// become cuts.
std::vector<Seg> BoundingSegments(const SectionInput& in, double x0, double x1, double base) {
  std::vector<Seg> segs;
  AddPolylineSegs(in.terrain, segs);
  // Starts at 1 because the terrain, added above, serves as the top of layer 0.
  for (std::size_t i = 1; i < in.layers.size(); ++i) {
    const auto& t = in.layers[i].top;
    if (t.empty()) continue;
    AddPolylineSegs(t, segs);
    // These extensions must match the horizontal continuation that EffectiveTops gets from
    // LineOnInterval with clamp set; otherwise a crossing on the extended part would fall inside
    // an interval.
    if (t.front().x > x0) segs.push_back({{x0, t.front().y}, t.front()});
    if (t.back().x < x1) segs.push_back({t.back(), {x1, t.back().y}});
  }
  for (const auto& z : in.zones) {
    std::vector<Pt> closed = z.polygon;
    // Repeating the first vertex adds the closing edge.
    closed.push_back(z.polygon.front());
    AddPolylineSegs(closed, segs);
  }
  AddPolylineSegs(in.water, segs);
  // The base takes part as a segment so that lines dipping below it are cut there; otherwise
  // holding them at the base would bend them within an interval.
  segs.push_back({{x0, base}, {x1, base}});
  return segs;
}

// Step 4: the interval ends: the segments' ends, the loads' ends and the
// segments' crossings, sorted and merged inside [x0, x1].
std::vector<double> IntervalEnds(const SectionInput& in, const std::vector<Seg>& segs, double x0, double x1) {
  std::vector<double> cuts{x0, x1};
  for (const Seg& s : segs) {
    cuts.push_back(s.p.x);
    cuts.push_back(s.q.x);
  }
  for (const auto& ld : in.loads) {
    cuts.push_back(ld.x1);
    cuts.push_back(ld.x2);
  }
  for (std::size_t i = 0; i < segs.size(); ++i) {
    const Seg& a = segs[i];
    if (a.q.x - a.p.x <= kXTol) continue;
    for (std::size_t j = i + 1; j < segs.size(); ++j) {
      const Seg& b = segs[j];
      if (b.q.x - b.p.x <= kXTol) continue;
      const double lo = std::max(a.p.x, b.p.x), hi = std::min(a.q.x, b.q.x);
      if (hi - lo <= kXTol) continue;
      auto ya = [&](double x) { return a.p.y + (a.q.y - a.p.y) * (x - a.p.x) / (a.q.x - a.p.x); };
      auto yb = [&](double x) { return b.p.y + (b.q.y - b.p.y) * (x - b.p.x) / (b.q.x - b.p.x); };
      // The height differences at both ends of the shared range must have opposite signs for a
      // crossing inside. With lo = 0, hi = 10, f0 = 2 and f1 = -3 the cut is at 4. Lines that meet
      // at lo or hi need none, as those are segment ends and already cuts.
      const double f0 = ya(lo) - yb(lo), f1 = ya(hi) - yb(hi);
      if ((f0 > kYTol && f1 < -kYTol) || (f0 < -kYTol && f1 > kYTol))
        cuts.push_back(lo + (hi - lo) * f0 / (f0 - f1));
    }
  }
  std::sort(cuts.begin(), cuts.end());
  std::vector<double> xs;
  for (double x : cuts) {
    if (x < x0 - kXTol || x > x1 + kXTol) continue;
    x = std::clamp(x, x0, x1);
    // Keeps the first of a group of close cuts, so every interval is wider than 1e-7 and the later
    // divisions by dx have a non-zero divisor.
    if (xs.empty() || x - xs.back() > 1e-7) xs.push_back(x);
  }
  return xs;
}

// One interval [xa, xb] as the band steps see it.
struct IntervalFrame {
  // Lines in the frame are measured from xa, so At(dx) is the value at xb.
  double xa, xb, xm, dx;
  double base;
  LinearY terrain;

  // y held between the base and the ground.
  LinearY Clamp(LinearY y) const {
    // The upper bound is raised to the base where the ground lies below it, since std::clamp needs
    // low <= high. With base 0, ground 5 and dx 10, a line from -2 to 6 becomes one from 0 to 5
    // with slope 0.5.
    double ya = std::clamp(y.a, base, std::max(base, terrain.a));
    double yb = std::clamp(y.At(dx), base, std::max(base, terrain.At(dx)));
    return LinearY{ya, (yb - ya) / dx};
  }
};

// The height at the interval's middle is the sort key; as crossings are cuts, the order there
// stands for the whole interval.
struct CutLine {
  LinearY y;
  double mid;
};

// Step 5a: the layers' tops on the interval, each held below the one above.
void EffectiveTops(const SectionInput& in, const IntervalFrame& f, std::vector<LinearY>& effTops) {
  effTops.clear();
  // Entry 0 is the ground, so that effTops and in.layers share their indices.
  effTops.push_back(f.Clamp(f.terrain));
  for (std::size_t i = 1; i < in.layers.size(); ++i) {
    auto t = LineOnInterval(in.layers[i].top, f.xa, f.xm, true);
    LinearY prev = effTops.back();
    if (!t) {
      // A layer without a line takes the top of the one above and so replaces it, because AddBands
      // lets the later layer win.
      effTops.push_back(prev);
      continue;
    }
    LinearY c = f.Clamp(*t);
    // Where a layer's line rises above the previous top, both tops coincide and the upper layer
    // has no thickness there.
    double ya = std::min(c.a, prev.a), yb = std::min(c.At(f.dx), prev.At(f.dx));
    effTops.push_back(LinearY{ya, (yb - ya) / f.dx});
  }
}

// Step 5b: every line that cuts the interval into bands (tops, base, zone
// edges), from the highest down.
void CutLines(const SectionInput& in, const IntervalFrame& f, const std::vector<LinearY>& effTops,
              std::vector<CutLine>& lines) {
  const double xa = f.xa, xm = f.xm, dx = f.dx;
  lines.clear();
  for (const LinearY& y : effTops) lines.push_back({y, y.At(0.5 * dx)});
  lines.push_back({LinearY{f.base, 0.0}, f.base});
  for (const auto& z : in.zones) {
    const std::size_t n = z.polygon.size();
    for (std::size_t i = 0; i < n; ++i) {
      Pt a = z.polygon[i], b = z.polygon[(i + 1) % n];
      if (a.x > b.x) std::swap(a, b);
      if (b.x - a.x <= kXTol || xm < a.x || xm > b.x) continue;
      const double s = (b.y - a.y) / (b.x - a.x);
      // Edges above the ground or below the base collapse onto that limit and yield bands of no
      // height, which AddBands drops.
      LinearY c = f.Clamp(LinearY{a.y + s * (xa - a.x), s});
      lines.push_back({c, c.At(0.5 * dx)});
    }
  }
  std::sort(lines.begin(), lines.end(), [](const CutLine& p, const CutLine& q) { return p.mid > q.mid; });
}

// Step 5c: the bands between consecutive cut lines, each with the soil at
// its middle; a band of the same soil as the one above extends it.
void AddBands(const SectionInput& in, const IntervalFrame& f, const std::vector<LinearY>& effTops,
              const std::vector<CutLine>& lines, std::uint32_t firstBand, std::vector<Band>& bands) {
  const double xm = f.xm, dx = f.dx;
  auto materialAt = [&](double y) {
    for (const auto& z : in.zones)
      if (InPolygon({xm, y}, z.polygon)) return z.material;
    int m = -1;
    // Tops do not rise with the index, so the last layer whose top is above y holds the point:
    // with tops 10, 7 and 3, y = 5 gives layer 1. effTops has an entry even without layers, hence
    // the second bound. The result stays -1 where no layer reaches, which marks a gap in the
    // strata.
    for (std::size_t i = 0; i < effTops.size() && i < in.layers.size(); ++i)
      if (effTops[i].At(0.5 * dx) > y) m = in.layers[i].material;
    return m;
  };
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    const LinearY top = lines[i].y, bot = lines[i + 1].y;
    const double ha = top.a - bot.a, hb = top.At(dx) - bot.At(dx);
    // A wedge that thins out at only one end is kept.
    if (ha <= kYTol && hb <= kYTol) continue;
    const int mat = materialAt(0.5 * (lines[i].mid + lines[i + 1].mid));
    // The firstBand test keeps a band from being merged into the last band of the previous
    // interval.
    if (bands.size() > firstBand && bands.back().material == mat) {
      bands.back().bottom = bot;  // same soil continues downwards
      continue;
    }
    bands.push_back({top, bot, mat});
  }
}

// Step 5d: the surcharge over the interval, the sum of the loads covering it.
LinearY IntervalLoad(const SectionInput& in, const IntervalFrame& f) {
  double qa = 0, qb = 0;
  for (const auto& ld : in.loads) {
    const double lo = std::min(ld.x1, ld.x2), hi = std::max(ld.x1, ld.x2);
    // Load ends are cuts too, so testing the middle settles the whole interval.
    if (hi - lo <= kXTol || f.xm < lo || f.xm > hi) continue;
    // Works for x1 > x2 as well, as both differences change sign together. A load from 0 at x = 0
    // to 20 at x = 10 gives 8 and 12 over the interval [4, 6].
    auto q = [&](double x) { return ld.q1 + (ld.q2 - ld.q1) * (x - ld.x1) / (ld.x2 - ld.x1); };
    qa += q(f.xa);
    qb += q(f.xb);
  }
  return LinearY{qa, (qb - qa) / f.dx};
}

}  // namespace

double PolylineYClamped(const std::vector<Pt>& line, double x) {
  if (line.empty()) return kNoValue;
  if (x <= line.front().x) return line.front().y;
  if (x >= line.back().x) return line.back().y;
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    const Pt a = line[i], b = line[i + 1];
    // At an inner vertex the earlier segment answers, so at a vertical step inside the line the
    // height before the step is returned.
    if (x >= a.x && x <= b.x) {
      if (b.x - a.x <= kXTol) return a.y;
      return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
    }
  }
  return line.back().y;
}

std::optional<Section> Section::Build(const SectionInput& in, std::string* error) {
  auto fail = [&](const char* msg) -> std::optional<Section> {
    if (error) *error = msg;
    return std::nullopt;
  };
  // Comes before everything else: the steps below use the terrain's ends and the material indices
  // without checking them again.
  if (const char* fault = InputFault(in)) return fail(fault);

  Section sec;
  sec.materials_ = in.materials;
  // Same index as materials_, so a band's material number finds both.
  for (const Material& m : in.materials) sec.tanPhi_.push_back(m.TanPhi());
  sec.gammaW_ = in.gammaW;
  const double x0 = in.terrain.front().x, x1 = in.terrain.back().x;
  const double base = ModelBase(in);
  sec.base_ = base;
  const std::vector<double> xs = IntervalEnds(in, BoundingSegments(in, x0, x1, base), x0, x1);

  // Step 5: each interval with its ground, bands, water and load.
  std::vector<CutLine> lines;
  std::vector<LinearY> effTops;
  for (std::size_t k = 0; k + 1 < xs.size(); ++k) {
    const double xa = xs[k], xb = xs[k + 1], xm = 0.5 * (xa + xb), dx = xb - xa;
    Interval iv;
    iv.xa = xa;
    iv.xb = xb;
    // Bands of all intervals share one array, addressed by index because it may be reallocated as
    // it grows. The start is noted before AddBands appends and the count taken after.
    iv.firstBand = static_cast<std::uint32_t>(sec.bands_.size());
    auto terr = LineOnInterval(in.terrain, xa, xm, false);
    if (!terr) return fail("terrain does not cover the section");
    iv.terrain = *terr;
    const IntervalFrame f{xa, xb, xm, dx, base, *terr};
    EffectiveTops(in, f, effTops);
    CutLines(in, f, effTops, lines);
    AddBands(in, f, effTops, lines, iv.firstBand, sec.bands_);
    iv.bandCount = static_cast<std::uint32_t>(sec.bands_.size() - iv.firstBand);
    // No clamp here: an interval whose middle is beyond the water line's ends stays without water.
    if (auto w = LineOnInterval(in.water, xa, xm, false)) {
      iv.hasWater = true;
      iv.water = *w;
    }
    iv.load = IntervalLoad(in, f);
    sec.intervals_.push_back(iv);
  }
  // Reached when the terrain is wider than kXTol but its ends still merge into a single cut in
  // IntervalEnds.
  if (sec.intervals_.empty()) return fail("section has no width");
  // Starts at minus infinity so that ground wholly below zero works; the interval ends suffice
  // because the ground is straight between them.
  sec.groundTop_ = -std::numeric_limits<double>::infinity();
  for (const Interval& iv : sec.intervals_)
    sec.groundTop_ = std::max({sec.groundTop_, iv.terrain.At(0.0), iv.terrain.At(iv.xb - iv.xa)});
  return sec;
}

int Section::IntervalAt(double x) const {
  if (intervals_.empty()) return -1;
  // Searches by right end, so an x on a shared boundary belongs to the right-hand interval: with
  // [0, 4] and [4, 9], x = 4 gives 1, x = -1 gives 0 and x = 9 falls back to the last, 1.
  auto it = std::upper_bound(intervals_.begin(), intervals_.end(), x,
                             [](double v, const Interval& iv) { return v < iv.xb; });
  if (it == intervals_.end()) return static_cast<int>(intervals_.size()) - 1;
  return static_cast<int>(it - intervals_.begin());
}

double Section::TerrainAt(double x) const {
  // An x outside by no more than the tolerance still gets a height, from the end interval's line
  // extended.
  if (intervals_.empty() || x < XMin() - 1e-9 || x > XMax() + 1e-9) return kNoValue;
  const Interval& iv = intervals_[IntervalAt(x)];
  return iv.terrain.At(x - iv.xa);
}

}  // namespace qv::engine
