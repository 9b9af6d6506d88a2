// The benched face of a cut or a fill (see benched_face.h).

#include "lib/planning/earthwork/benched_face.h"

#include <algorithm>
#include <cmath>

#include "lib/base/sentinel.h"

namespace qv::earthwork {
namespace {

constexpr double kEps = 1e-9;

// The first point of the segment a → b (in that order) where ground − y
// changes sign from its sign at a; kNoValue in x when it does not.
qv::Pt SegmentCrossing(const Line& ground, qv::Pt a, qv::Pt b) {
  const double d0 = LineY(ground, a.x) - a.y;
  if (std::fabs(b.x - a.x) <= kEps) {
    const double g = LineY(ground, a.x);
    if ((g - a.y) * (g - b.y) <= 0) return {a.x, g};
    return {kNoValue, kNoValue};
  }
  std::vector<double> xs;
  for (const qv::Pt& p : ground)
    if ((p.x - a.x) * (b.x - a.x) > 0 && (b.x - p.x) * (b.x - a.x) > 0) xs.push_back(p.x);
  std::sort(xs.begin(), xs.end(),
            [&](double u, double v) { return (u - a.x) * (b.x - a.x) < (v - a.x) * (b.x - a.x); });
  xs.push_back(b.x);
  auto y = [&](double x) { return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x); };
  double xp = a.x, dp = d0;
  for (double x : xs) {
    const double d = LineY(ground, x) - y(x);
    if ((dp > kEps && d <= kEps) || (dp < -kEps && d >= -kEps) || std::fabs(dp) <= kEps) {
      if (std::fabs(dp) <= kEps) return {xp, y(xp)};
      const double xc = xp + (x - xp) * dp / (dp - d);
      return {xc, y(xc)};
    }
    xp = x, dp = d;
  }
  return {kNoValue, kNoValue};
}

// How close a level must come to the ground at the search start to meet
// it there: a millimetre, below what a typed or surveyed level tells apart.
constexpr double kTouch = 1e-3;

// The first x from x0 in the direction dir where the ground reaches the
// level (falls to it when falling, rises to it otherwise).  A level on the
// ground at x0 meets it there: the body of zero height or depth that the
// range of a study starts with.  kNoValue when the ground at x0 is already
// past the level or never reaches it.
double LevelOnGround(const Line& ground, double x0, double dir, double level, bool falling) {
  auto past = [&](double x) {
    return falling ? LineY(ground, x) <= level + kEps : LineY(ground, x) >= level - kEps;
  };
  if (std::fabs(LineY(ground, x0) - level) <= kTouch) return x0;
  if (past(x0)) return kNoValue;
  std::vector<double> xs;
  for (const qv::Pt& p : ground)
    if ((p.x - x0) * dir > kEps) xs.push_back(p.x);
  std::sort(xs.begin(), xs.end(), [&](double u, double v) { return (u - x0) * dir < (v - x0) * dir; });
  double xp = x0;
  for (double x : xs) {
    if (past(x)) {
      const double g0 = LineY(ground, xp) - level, g1 = LineY(ground, x) - level;
      return xp + (x - xp) * g0 / (g0 - g1);
    }
    xp = x;
  }
  return kNoValue;
}

}  // namespace

bool BenchedProfile(const Line& ground, const BenchLayout& s, BenchResult* out, std::string* message) {
  auto fail = [&](const std::string& text) {
    if (message) *message = text;
    return false;
  };
  const std::string levelName = s.cut ? "“基面高”" : "“天端高”", widthName = s.cut ? "“基面幅”" : "“天端幅”";
  for (double v : {s.level, s.width, s.n, s.height, s.bermLength, s.bermRatio})
    if (!isvalids(v)) return fail("形状の値が入力されていません。");
  if (s.width < 0) return fail(widthName + " には 0 以上の値を入力してください。");
  if (s.n < 0) return fail("“法勾配” には 0 以上の値を入力してください。");
  if (s.height <= 0) return fail("“法高” には 0 より大きい値を入力してください。");
  if (s.bermLength < 0) return fail("“小段幅” には 0 以上の値を入力してください。");
  if (s.bermRatio < 0) return fail("“小段勾配” には 0 以上の値を入力してください。");
  if (ground.size() < 2) return fail("地表面がありません。");
  const double d = s.downhill < 0 ? -1.0 : 1.0;
  BenchResult r;
  Line pts;  // in the order laid

  if (!s.findEnd) {
    // From the point down (cut) or up (fill) to the level, then the base.
    const double sigma = s.cut ? -1.0 : 1.0, travel = s.cut ? d : -d;
    double remaining = sigma * (s.level - s.point.y);
    if (remaining < -kEps)
      return fail(levelName + (s.cut ? " が法肩より高くなっています。" : " が法尻より低くなっています。"));
    qv::Pt p = s.point;
    pts.push_back(p);
    while (remaining > kEps) {
      if (++r.tiers > kMaxTiers) return fail("段数が 100 を超えます。“法高” を見直してください。");
      const double t = std::min(s.height, remaining);
      p = {p.x + travel * s.n * t, p.y + sigma * t};
      pts.push_back(p);
      remaining -= t;
      if (remaining <= kEps || s.bermLength <= 0) continue;
      double len = s.bermLength, drop = s.bermRatio * len;
      if (drop >= remaining) len = remaining / s.bermRatio, drop = remaining;
      p = {p.x + travel * len, p.y + sigma * drop};
      pts.push_back(p);
      remaining -= drop;
    }
    p.y = s.level;
    pts.back().y = s.level;
    r.point = s.point;
    const qv::Pt end{p.x + travel * s.width, s.level};
    if (s.width > 0) pts.push_back(end);
    r.levelEnd = end;
  } else {
    // The level's end on the ground, the base (crown) back from it, then the
    // face to the ground, tier by tier from the base.
    const double xEnd = LevelOnGround(ground, s.searchFromX, s.cut ? d : -d, s.level, s.cut);
    if (!isvalids(xEnd)) return fail(levelName + " の高さで地表と交わりません。");
    // On the ground there (within the touch), so a body of zero height or
    // depth lies on the ground and is accepted as such.
    const double gEnd = LineY(ground, xEnd);
    const double level = std::fabs(gEnd - s.level) <= kTouch ? gEnd : s.level;
    r.levelEnd = {xEnd, level};
    const double travel = s.cut ? -d : d, sigma = s.cut ? 1.0 : -1.0;
    qv::Pt p{xEnd + travel * s.width, level};
    pts.push_back(r.levelEnd);
    if (s.width > 0) pts.push_back(p);
    qv::Pt hit{kNoValue, kNoValue};
    auto step = [&](qv::Pt q) {
      hit = SegmentCrossing(ground, p, q);
      p = isvalids(hit.x) ? hit : q;
      pts.push_back(p);
      return isvalids(hit.x);
    };
    // A base that already ends off the ground makes a face of no height.
    const double g0 = LineY(ground, p.x);
    if (s.cut ? g0 <= p.y + kEps : g0 >= p.y - kEps) {
      hit = p;
    } else {
      while (true) {
        if (++r.tiers > kMaxTiers) return fail("段数が 100 を超えます。“法高” を見直してください。");
        if (step({p.x + travel * s.n * s.height, p.y + sigma * s.height})) break;
        if (s.bermLength > 0 && step({p.x + travel * s.bermLength, p.y + sigma * s.bermRatio * s.bermLength}))
          break;
      }
    }
    r.point = hit;
  }
  // The path runs one way in x: reversed, it is the profile.
  if (pts.back().x < pts.front().x) std::reverse(pts.begin(), pts.end());
  r.profile = std::move(pts);
  if (!IsProfile(r.profile)) return fail(widthName + " と法面の形が作れません（幅がありません）。");
  if (out) *out = std::move(r);
  return true;
}

}  // namespace qv::earthwork
