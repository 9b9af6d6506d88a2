// Water lines of a reservoir's level: the pieces (terrain, groundwater,
// drawn lines, constant levels) are combined point-wise and the result is
// broken at every vertex of a piece and every crossing of two pieces.
#include "lib/planning/impounded_water/tansui_water.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "lib/sitemodel/shape_kinds.h"

namespace qv::tansui {

namespace {

// Minus infinity loses every std::max, so a piece that does not reach x drops out of a maximum by
// itself, and Build discards any point where the combined value is still infinite.
constexpr double kNone = -std::numeric_limits<double>::infinity();

// Value of a line at x; kNone outside its range.
double At(const Line& l, double x) {
  if (l.size() < 2 || x < l.front().x - 1e-12 || x > l.back().x + 1e-12) return kNone;
  // The binary search needs points in ascending x, which LineOf arranges for drawn shapes. Between
  // (0, 10) and (10, 20), x = 4 gives 14.
  auto it = std::lower_bound(l.begin(), l.end(), x, [](const CDPoint& p, double v) { return p.x < v; });
  if (it == l.begin()) return it->y;
  if (it == l.end()) return l.back().y;
  const CDPoint& b = *it;
  const CDPoint& a = *(it - 1);
  // Guards the division below against a nearly vertical segment.
  if (b.x - a.x < 1e-15) return b.y;
  return a.y + (x - a.x) / (b.x - a.x) * (b.y - a.y);
}

// The combined water w(x) from the values of the pieces at x.
using Combine = std::function<double(double x, const std::vector<double>& v)>;

// Collects the x of every vertex, adds the crossings, evaluates combine at each x and removes
// needless vertices. The result is exact only if combine is a maximum or minimum of the pieces,
// since its bends then lie at those x. Each level that combine uses must therefore also be passed
// as a piece.
std::shared_ptr<CSpWaterLevel> Build(const Line& terrain, const std::vector<Line>& pieces,
                                     std::vector<double> xs, const Combine& combine) {
  if (terrain.size() < 2) return nullptr;
  const double x0 = terrain.front().x, x1 = terrain.back().x;
  for (const Line& l : pieces)
    for (const CDPoint& p : l) xs.push_back(p.x);
  xs.push_back(x0);
  xs.push_back(x1);
  // The terrain's ends limit the water line, even where a piece reaches further.
  std::erase_if(xs, [&](double x) { return x < x0 || x > x1; });
  std::sort(xs.begin(), xs.end());
  xs.erase(std::unique(xs.begin(), xs.end(), [](double a, double b) { return b - a < 1e-9; }), xs.end());
  auto values = [&](double x) {
    std::vector<double> v;
    for (const Line& l : pieces) v.push_back(At(l, x));
    return v;
  };
  // Crossings of two pieces inside each interval, where every piece is
  // linear.
  std::vector<double> all = xs;
  for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
    const double a = xs[i], b = xs[i + 1];
    // Sampling just inside the interval takes the values that belong to this stretch rather than
    // to its neighbours.
    const auto va = values(a + 1e-12), vb = values(b - 1e-12);
    for (std::size_t p = 0; p < pieces.size(); ++p)
      for (std::size_t q = p + 1; q < pieces.size(); ++q) {
        // A crossing needs both pieces at both ends; infinite values would also spoil the
        // differences.
        if (va[p] == kNone || va[q] == kNone || vb[p] == kNone || vb[q] == kNone) continue;
        const double da = va[p] - va[q], db = vb[p] - vb[q];
        // Opposite signs mean that the pieces cross. From a = 0 to b = 10 with da = 2 and db = -3
        // the crossing is at 2 / 5 * 10 = 4.
        if (da * db < 0) all.push_back(a + da / (da - db) * (b - a));
      }
  }
  std::sort(all.begin(), all.end());
  all.erase(std::unique(all.begin(), all.end(), [](double a, double b) { return b - a < 1e-9; }), all.end());
  std::vector<CDPoint> pts;
  for (double x : all) {
    const double y = combine(x, values(x));
    if (!std::isfinite(y)) continue;
    pts.emplace_back(x, y);
  }
  // Drop collinear vertices so equal water gives equal lines.
  std::vector<CDPoint> out;
  for (const CDPoint& p : pts) {
    while (out.size() >= 2) {
      const CDPoint& a = out[out.size() - 2];
      const CDPoint& b = out.back();
      // The cross product is near zero when b lies on the straight line from a to p, and b is then
      // dropped. Of (0, 5), (5, 5), (10, 5) the middle point goes. The tolerance grows with the
      // distance so that long lines are treated alike.
      const double cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
      if (std::abs(cross) > 1e-9 * std::max(1.0, p.x - a.x)) break;
      out.pop_back();
    }
    out.push_back(p);
  }
  if (out.size() < 2) return nullptr;
  auto line = std::make_shared<CSpWaterLevel>();
  for (const CDPoint& p : out) line->Add(p);
  return line;
}

}  // namespace

Line LineOf(const CShape* shape) {
  Line l;
  if (!shape) return l;
  for (const CDPoint& p : shape->Points())
    if (p.IsValidPoint()) l.push_back(p);
  // The direction is judged by the end points alone; a line drawn from right to left is turned
  // round because At searches by ascending x.
  if (l.size() >= 2 && l.back().x < l.front().x) std::reverse(l.begin(), l.end());
  return l;
}

std::shared_ptr<CSpWaterLevel> RisingWater(const CShape* terrain, const CShape* groundwater, double level) {
  if (!isvalids(level)) return nullptr;
  const Line t = LineOf(terrain);
  // The water is the higher of groundwater and level, with a bend where they cross. Without
  // groundwater v[0] is kNone and the level holds throughout. The terrain sets just the x range
  // here and does not cap the water. The zeros avoid reading an empty terrain, for which Build
  // returns null.
  auto line = Build(
      t,
      {LineOf(groundwater), Line{{t.empty() ? 0 : t.front().x, level}, {t.empty() ? 0 : t.back().x, level}}},
      {}, [&](double, const std::vector<double>& v) { return std::max(v[0], level); });
  if (line) line->SetName("湛水位");
  return line;
}

std::shared_ptr<CSpWaterLevel> FallingWater(const CShape* terrain, const CShape* groundwater, double from,
                                            double to, double ratio, const RatioAt& ratioAt,
                                            const std::vector<double>& breaks) {
  if (!isvalids(from) || !isvalids(to)) return nullptr;
  const Line t = LineOf(terrain);
  if (t.size() < 2) return nullptr;
  const double x0 = t.front().x, x1 = t.back().x;
  // The part of the drop that remains in the slope: falling from 20 to 10 with ratio 0.3 leaves
  // the head at 13. A given ratioAt takes precedence over ratio.
  auto head = [&](double x) { return to + (ratioAt ? ratioAt(x) : ratio) * (from - to); };
  // The head as a piece: constant between breaks, stepping across each.
  Line r;
  std::vector<double> bs;
  // Breaks too close to the terrain's ends are left out, so that the sample points on both sides
  // stay within its range.
  for (double b : breaks)
    if (b > x0 + kRatioStep && b < x1 - kRatioStep) bs.push_back(b);
  std::sort(bs.begin(), bs.end());
  r.emplace_back(x0, head(x0));
  for (double b : bs) {
    // The jump is drawn over a width of kRatioStep, because a piece needs ascending x. The head is
    // read a full step away from the break, clearly on one side of it.
    r.emplace_back(b - kRatioStep / 2, head(b - kRatioStep));
    r.emplace_back(b + kRatioStep / 2, head(b + kRatioStep));
  }
  r.emplace_back(x1, head(x1));
  // The level to is used directly in the maximum, but it is also listed as a piece so that its
  // crossings become vertices.
  auto line = Build(t, {t, LineOf(groundwater), r, Line{{x0, to}, {x1, to}}}, {},
                    [&](double, const std::vector<double>& v) {
                      // The head is capped by the terrain, but the water stays at or above the
                      // groundwater and to. With head 13, terrain 11, groundwater 9 and to = 10
                      // the result is 11.
                      return std::max({v[1], to, std::min(v[2], v[0])});
                    });
  if (line) line->SetName("残留水位");
  return line;
}

std::shared_ptr<CSpWaterLevel> FallingWaterByLines(const CShape* terrain, double to,
                                                   const std::vector<Line>& lines,
                                                   const std::vector<double>& ratios) {
  if (!isvalids(to)) return nullptr;
  const Line t = LineOf(terrain);
  if (t.size() < 2) return nullptr;
  std::vector<Line> pieces = {t, Line{{t.front().x, to}, {t.back().x, to}}};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    double r = i < ratios.size() ? ratios[i] : 1.0;
    // A missing, invalid or out-of-range ratio counts as 1, which leaves the line as drawn.
    if (!isvalids(r) || r < 0 || r > 1) r = 1.0;
    Line scaled;
    // Scales the height above to: a line at 18 with to = 10 and ratio 0.25 comes down to 12. A
    // point below to moves up towards it.
    for (const CDPoint& p : lines[i]) scaled.emplace_back(p.x, to + r * (p.y - to));
    // A line with fewer than two points is left out. The ratios still match, as they are looked up
    // by the index in lines and not in pieces.
    if (scaled.size() >= 2) pieces.push_back(std::move(scaled));
  }
  auto line = Build(t, pieces, {}, [&](double, const std::vector<double>& v) {
    double head = kNone;
    // Pieces 0 and 1 are the terrain and the level, so the residual lines start at 2; the highest
    // one at x counts.
    for (std::size_t i = 2; i < v.size(); ++i) head = std::max(head, v[i]);
    if (head == kNone) head = to;
    // Where no line reaches x the water lies at to. Groundwater plays no part here, unlike in
    // FallingWater.
    return std::max(to, std::min(head, v[0]));
  });
  if (line) line->SetName("残留水位");
  return line;
}

}  // namespace qv::tansui
