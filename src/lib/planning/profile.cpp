// Earthwork profiles: new ground, exact areas and regions (see profile.h).

#include "lib/planning/profile.h"

#include <algorithm>
#include <cmath>

#include "lib/base/sentinel.h"

namespace qv::earthwork {
namespace {

// Used both for widths in x and for height differences: a narrower span is dropped, a smaller
// height difference counts as touching.
constexpr double kEps = 1e-9;

// The values of a line at the two ends of the span (a, b), a < b, from
// inside the span: its segment there (level beyond its ends).
struct Ends {
  double y0, y1;
};

// No corner of the line may lie inside (a, b), which holds when the spans come from Corners; the
// line must not be empty. Unlike LineY it tells the two sides of a vertical step apart: for (0,0)
// (5,0) (5,2) (10,2), span 0–5 gives 0, 0 and span 5–10 gives 2, 2.
Ends SpanValues(const Line& l, double a, double b) {
  if (b <= l.front().x + kEps) return {l.front().y, l.front().y};
  if (a >= l.back().x - kEps) return {l.back().y, l.back().y};
  for (std::size_t k = 0; k + 1 < l.size(); ++k) {
    const Pt p = l[k], q = l[k + 1];
    // Vertical steps are skipped, which also keeps the division below away from zero width; the
    // first segment reaching b then covers the whole span.
    if (q.x - p.x <= kEps || q.x < b - kEps) continue;
    auto at = [&](double x) { return p.y + (q.y - p.y) * (x - p.x) / (q.x - p.x); };
    return {at(a), at(b)};
  }
  return {l.back().y, l.back().y};
}

// The corners of both lines within [x0, x1], ascending, once each.
std::vector<double> Corners(const Line& a, const Line& b, double x0, double x1) {
  std::vector<double> xs{x0, x1};
  for (const Line* l : {&a, &b})
    for (const Pt& p : *l)
      if (p.x > x0 && p.x < x1) xs.push_back(p.x);
  std::sort(xs.begin(), xs.end());
  std::vector<double> out;
  // A vertical step has two points at one x but yields one corner, so no span of zero width
  // arises.
  for (double x : xs)
    if (out.empty() || x - out.back() > kEps) out.push_back(x);
  return out;
}

// Neighbouring spans both push their shared end, so an exact repeat is dropped. Points at one x
// with different y are both kept, because they form a vertical step.
void Push(Line& l, Pt p) {
  if (!l.empty() && std::fabs(l.back().x - p.x) <= 1e-12 && std::fabs(l.back().y - p.y) <= 1e-12) return;
  l.push_back(p);
}

// Where the linear difference d0 → d1 over (a, b) changes sign.
double Crossing(double a, double b, double d0, double d1) { return a + (b - a) * d0 / (d0 - d1); }

// The envelope of the ground and a profile over the profile's range:
// lower (cut) or upper (fill); `level` lets the profile continue level
// beyond its ends (the water line's ground), else the ground stays there.
Line Envelope(const Line& ground, const Line& prof, bool lower, bool level) {
  if (ground.size() < 2) return ground;
  if (prof.size() < 2) return ground;
  const double px0 = prof.front().x, px1 = prof.back().x;
  const auto xs = Corners(ground, prof, ground.front().x, ground.back().x);
  Line out;
  for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
    const double a = xs[i], b = xs[i + 1];
    const Ends g = SpanValues(ground, a, b);
    // The profile's ends are corners themselves, so a span lies wholly inside or wholly outside
    // its range. Where the profile ends off the ground, this copy and the neighbouring span push
    // different heights at one x, which makes the vertical step.
    if (!level && (a < px0 - kEps || b > px1 + kEps)) {
      Push(out, {a, g.y0});
      Push(out, {b, g.y1});
      continue;
    }
    const Ends p = SpanValues(prof, a, b);
    auto pick = [&](double gy, double py) { return lower ? std::min(gy, py) : std::max(gy, py); };
    Push(out, {a, pick(g.y0, p.y0)});
    const double d0 = g.y0 - p.y0, d1 = g.y1 - p.y1;
    // A corner is needed only when the sign truly changes inside the span; a meeting at an end is
    // already a corner. Level ground at 10 and a cut falling from 12 to 8 over x 0–10 give
    // differences -2 and 2, so the new ground runs (0,10), (5,10), (10,8).
    if ((d0 > kEps && d1 < -kEps) || (d0 < -kEps && d1 > kEps)) {
      const double xc = Crossing(a, b, d0, d1);
      Push(out, {xc, g.y0 + (g.y1 - g.y0) * (xc - a) / (b - a)});
    }
    Push(out, {b, pick(g.y1, p.y1)});
  }
  return out;
}

}  // namespace

double LineY(const Line& l, double x) {
  if (l.empty()) return kNoValue;
  if (x <= l.front().x) return l.front().y;
  for (std::size_t i = 1; i < l.size(); ++i)
    if (x <= l[i].x) {
      const double w = l[i].x - l[i - 1].x;
      return w > 0 ? l[i - 1].y + (l[i].y - l[i - 1].y) * (x - l[i - 1].x) / w : l[i - 1].y;
    }
  return l.back().y;
}

Line CutGround(const Line& ground, const Line& cut) { return Envelope(ground, cut, true, false); }
Line FillGround(const Line& ground, const Line& fill) { return Envelope(ground, fill, false, false); }

// With fewer than two points in b there is nothing to clip against, and a comes back unchanged.
Line LowerOf(const Line& a, const Line& b) {
  if (b.size() < 2) return a;
  // The envelope runs over its first line's range: a here, b level beyond.
  return Envelope(a, b, true, true);
}

Areas CutFillAreas(const Line& oldGround, const Line& newGround) {
  Areas r;
  if (oldGround.size() < 2 || newGround.size() < 2) return r;
  const auto xs = Corners(oldGround, newGround, oldGround.front().x, oldGround.back().x);
  for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
    const double a = xs[i], b = xs[i + 1];
    const Ends o = SpanValues(oldGround, a, b), n = SpanValues(newGround, a, b);
    const double d0 = o.y0 - n.y0, d1 = o.y1 - n.y1;  // > 0: cut
    // The sign of the trapezoid picks the sum it goes to, so both totals stay non-negative. That
    // works only while e0 and e1 do not have opposite signs.
    auto add = [&](double w, double e0, double e1) {
      const double area = 0.5 * (e0 + e1) * w;
      if (area > 0) r.cut += area;
      else r.fill -= area;
    };
    // Without the split, cut and fill within one span would cancel. Differences 2 and -2 over a
    // width of 10 cross at 5 and give cut 5 and fill 5, where a single trapezoid would give 0.
    if ((d0 > 0 && d1 < 0) || (d0 < 0 && d1 > 0)) {
      const double xc = Crossing(a, b, d0, d1);
      add(xc - a, d0, 0);
      add(b - xc, 0, d1);
    } else {
      add(b - a, d0, d1);
    }
  }
  return r;
}

// Walks the spans from left to right, growing the upper and lower edges of one open region, and
// closes it when upper sinks to lower or a gap appears. Regions that merely touch at a corner of
// the lines stay one polygon.
std::vector<Line> RegionsAbove(const Line& lower, const Line& upper) {
  std::vector<Line> regions;
  if (lower.size() < 2 || upper.size() < 2) return regions;
  const auto xs = Corners(lower, upper, lower.front().x, lower.back().x);
  Line top, bot;
  double lastEnd = kNoValue;
  auto close = [&]() {
    if (top.size() + bot.size() >= 3) {
      Line poly = top;
      // The lower edge is added backwards so that the outline runs round the region; Push drops
      // the point where both edges meet.
      for (auto it = bot.rbegin(); it != bot.rend(); ++it) Push(poly, *it);
      double area = 0;
      for (std::size_t i = 0; i < poly.size(); ++i) {
        const Pt p = poly[i], q = poly[(i + 1) % poly.size()];
        area += p.x * q.y - q.x * p.y;
      }
      // The shoelace sum is twice the signed area, so its size alone tells whether the outline has
      // collapsed to a line.
      if (std::fabs(area) > 1e-12) regions.push_back(std::move(poly));
    }
    top.clear();
    bot.clear();
    lastEnd = kNoValue;
  };
  for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
    const double a = xs[i], b = xs[i + 1];
    const Ends lo = SpanValues(lower, a, b), up = SpanValues(upper, a, b);
    const double d0 = up.y0 - lo.y0, d1 = up.y1 - lo.y1;
    double s = a, e = b;
    if (d0 <= kEps && d1 <= kEps) {
      if (!top.empty()) close();
      continue;
    }
    // Exactly one end can be at or below kEps here, so the two differences are unequal and
    // Crossing has a non-zero divisor. Differences -1 and 3 over x 0–4 start the region at x = 1.
    if (d0 <= kEps) s = Crossing(a, b, d0, d1);
    if (d1 <= kEps) e = Crossing(a, b, d0, d1);
    auto lin = [&](Ends v, double x) { return v.y0 + (v.y1 - v.y0) * (x - a) / (b - a); };
    if (!top.empty() && (!isvalids(lastEnd) || s > lastEnd + kEps)) close();
    Push(top, {s, lin(up, s)});
    Push(bot, {s, lin(lo, s)});
    Push(top, {e, lin(up, e)});
    Push(bot, {e, lin(lo, e)});
    lastEnd = e;
    // The region ended inside this span, so the next one must start a new polygon.
    if (e < b - kEps) close();
  }
  if (!top.empty()) close();
  return regions;
}

bool IsProfile(const Line& l) {
  if (l.size() < 2) return false;
  for (std::size_t i = 0; i < l.size(); ++i) {
    if (!isvalids(l[i].x) || !isvalids(l[i].y)) return false;
    // Equal x passes, since a vertical step is allowed; the width test at the end refuses a
    // profile that is nothing but a vertical line.
    if (i > 0 && l[i].x < l[i - 1].x) return false;
  }
  return l.back().x - l.front().x > kEps;
}

std::string CheckMeetsGround(const Line& ground, const Line& profile, bool cut, const std::string& field) {
  const std::string name = "“" + field + "”";
  // Tested first because the range check below reads the profile's front and back points.
  if (!IsProfile(profile)) return name + " の形状が正しくありません（2 点以上、x は昇順）。";
  if (ground.size() < 2 || profile.back().x < ground.front().x || profile.front().x > ground.back().x)
    return name + " が地表の範囲にありません。";
  // Touching counts: a body of zero depth meets the ground.
  const auto xs = Corners(ground, profile, std::max(ground.front().x, profile.front().x),
                          std::min(ground.back().x, profile.back().x));
  for (double x : xs) {
    const double g = LineY(ground, x);
    // The profile's own points are compared as well as LineY, which sees only the left side of a
    // vertical step; the far side may be the one that reaches the ground.
    for (const Pt& p : profile)
      if (std::fabs(p.x - x) <= kEps && (cut ? p.y <= g + 1e-6 : p.y >= g - 1e-6)) return "";
    const double py = LineY(profile, x);
    if (cut ? py <= g + 1e-6 : py >= g - 1e-6) return "";
  }
  return name + " が地表と交わりません。";
}

}  // namespace qv::earthwork
