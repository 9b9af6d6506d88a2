// The road section laid on the ground (see road_geometry.h).

#include "lib/planning/road/road_geometry.h"

#include <algorithm>
#include <cmath>

#include "lib/base/sentinel.h"

namespace qv::road {

namespace {

// Lays a road section on a ground polyline by walking outward from each formation edge until the
// ground is met. LayRoad picks cut or fill for a side from the height of the ground over the edge,
// has CheckSlopes vet only that group, then feeds faces and berms to a Walk, which uses FirstHit
// to stop at the daylight point. The two walks are finally joined through the centre into the
// profile and spliced into the old ground. The tolerance below is shared by all these tests.
constexpr double kTol = 1e-9;

const char* const kSide[2] = {"左側", "右側"};
const char* const kGroup[2] = {"切土法面", "盛土法面"};

// The first point of a→b (after a) on the ground; false when none.
bool FirstHit(const std::vector<Pt>& ground, Pt a, Pt b, Pt* hit) {
  // Positions on a→b run from 0 to 1, so 2 means that nothing has been hit yet.
  double best = 2;
  for (std::size_t i = 0; i + 1 < ground.size(); ++i) {
    const Pt g0 = ground[i], g1 = ground[i + 1];
    // Skip ground segments wholly outside the walk's x span.
    if (std::max(g0.x, g1.x) < std::min(a.x, b.x) - kTol || std::min(g0.x, g1.x) > std::max(a.x, b.x) + kTol)
      continue;
    const SegIntersection s = IntersectSegments(a, b, g0, g1, kTol);
    // A touch at the start is ignored, otherwise a walk could end where it begins.
    if (s.kind == SegHit::None || s.ta <= kTol) continue;
    if (s.ta < best) best = s.ta, *hit = s.p;
  }
  return best <= 1;
}

// Once done or left is set, further steps are ignored, so callers may keep calling To and test the
// flags later. The ground is held by reference and must outlive the walk.
struct Walk {
  const std::vector<Pt>& ground;
  double xMin, xMax, yMin, yMax;
  double out;           // -1 left, +1 right
  std::vector<Pt> pts;  // from the edge outward
  bool done = false;
  bool left = false;  // the walk left the ground's x range

  // Walks to p; stops at the ground.
  void To(Pt p) {
    if (done || left) return;
    const Pt a = pts.back();
    Pt hit;
    // Tested before the range check, so a step that crosses the ground and then runs past its end
    // still counts as a hit.
    if (FirstHit(ground, a, p, &hit)) {
      pts.push_back(hit);
      done = true;
      return;
    }
    if (p.x < xMin - kTol || p.x > xMax + kTol) {
      left = true;
      return;
    }
    // Steps of no length add no point, which keeps duplicates out of the profile.
    if (!(p == a)) pts.push_back(p);
  }
};

}  // namespace

std::string GroupCaption(int group, int side) {
  return std::string(kSide[side & 1]) + " " + kGroup[group & 1];
}

// Reports the first problem found. Segments with a count of 0 are skipped, so their other fields
// may stay empty. The tier limit covers the three segments together: 40, 40 and 30 are refused at
// the third.
std::string CheckSlopes(const Segment (&segs)[3], int group, int side, bool needFace) {
  const std::string where = GroupCaption(group, side);
  int tiers = 0;
  bool face = false;
  for (int j = 0; j < 3; ++j) {
    const Segment& s = segs[j];
    const std::string field = "“" + where + " " + std::to_string(j + 1) + "段目 ";
    if (s.count < 0) return field + "回数” には 0 以上の値を入力してください。";
    if (s.count == 0) continue;
    if (!isvalids(s.n)) return field + "勾配” が入力されていません。";
    if (!isvalids(s.height)) return field + "高さ” が入力されていません。";
    if (s.n < 0) return field + "勾配” には 0 以上の値を入力してください。";
    if (s.height < 0) return field + "高さ” には 0 以上の値を入力してください。";
    if (isvalids(s.width) && s.width < 0) return field + "幅” には 0 以上の値を入力してください。";
    tiers += s.count;
    if (tiers > kMaxTiers)
      return "“" + where + "” の段数の合計が " + std::to_string(kMaxTiers) +
             " を超えます。“回数” を減らしてください。";
    if (s.height > 0) face = true;
  }
  if (!face && needFace) return "“" + where + "” に高さのある法面が入力されていません。";
  return "";
}

bool LayRoad(const std::vector<Pt>& ground, const Formation& f, const Slopes& s, Section* out,
             std::string* reason) {
  auto fail = [&](const std::string& text) {
    if (reason) *reason = text;
    return false;
  };
  if (ground.size() < 2) return fail("地形線がありません。");
  double xMin = ground.front().x, xMax = ground.front().x, yMin = ground.front().y, yMax = ground.front().y;
  for (const Pt& p : ground) {
    xMin = std::min(xMin, p.x), xMax = std::max(xMax, p.x);
    yMin = std::min(yMin, p.y), yMax = std::max(yMax, p.y);
  }
  // Built apart from the caller's section, which is overwritten only on success.
  Section sec;
  std::vector<Pt> sides[2];
  for (int side = 0; side < 2; ++side) {
    // Within this loop out is the outward sign and hides the result pointer of the same name.
    const double out = side == 0 ? -1.0 : 1.0;
    const double len = ValueOr(f.length[side], 0), ratio = ValueOr(f.ratio[side], 0);
    if (len < 0)
      return fail(std::string("“") + kSide[side] + " 水平距離” には 0 以上の値を入力してください。");
    // With the centre at (10, 5), length 4 and ratio 0.02, the right edge is (14, 4.92) and the
    // left one (6, 4.92).
    const Pt edge{f.x + out * len, f.y - ratio * len};
    sec.edge[side] = edge;
    if (edge.x < xMin - kTol || edge.x > xMax + kTol)
      return fail(std::string(kSide[side]) + "の路肩が地形の範囲外にあります。");
    const auto gy = YAtX(ground, edge.x, kTol);
    if (!gy) return fail(std::string(kSide[side]) + "の路肩の位置に地形がありません。");
    // Positive when the ground is above the edge, which means cut.
    const double d = *gy - edge.y;
    Walk w{ground, xMin, xMax, yMin, yMax, out, {edge}};
    if (std::fabs(d) <= kTol) {
      sec.state[side] = 0;
      sec.daylight[side] = edge;
      sides[side] = {edge};
      continue;
    }
    const int group = d > 0 ? 0 : 1;
    sec.state[side] = group + 1;
    const double up = group == 0 ? 1.0 : -1.0;
    const Segment(&segs)[3] = group == 0 ? s.cut[side] : s.fill[side];
    if (const std::string why = CheckSlopes(segs, group, side); !why.empty()) return fail(why);
    double lastN = 0;
    for (const Segment& g : segs) {
      if (g.count <= 0) continue;
      const double width = ValueOr(g.width, 0), bermRatio = ValueOr(g.ratio, 0);
      // Independent of up, so direction 0 rises outward in fill as well as in cut.
      const double bermRise = (g.direction == 0 ? 1.0 : -1.0) * bermRatio * width;
      for (int k = 0; k < g.count && !w.done && !w.left; ++k) {
        const Pt a = w.pts.back();
        if (g.height > 0) {
          // In cut on the right, n 1.5 and height 2 lead from (14, 4.92) to (17, 6.92); a berm of
          // width 1 rising at 0.05 then ends at (18, 6.97).
          w.To({a.x + out * g.n * g.height, a.y + up * g.height});
          lastN = g.n;
        }
        const Pt b = w.pts.back();
        if (width > 0) w.To({b.x + out * width, b.y + bermRise});
      }
    }
    if (!w.done && !w.left) {
      // The last face laid goes on to the ground.
      const Pt a = w.pts.back();
      Pt b;
      // CheckSlopes has ensured a face with height, so 0 here means the last face was vertical.
      // Otherwise the face is drawn exactly to the end of the ground's x range: from x 18 to 30 at
      // 1:1.5 it climbs 8.
      if (lastN > 0) {
        const double run = out > 0 ? xMax - a.x : a.x - xMin;
        b = run > 0 ? Pt{a.x + out * run, a.y + up * run / lastN} : a;
      } else {
        // Long enough to pass the highest or lowest ground point from any starting height.
        b = {a.x, a.y + up * (yMax - yMin + std::fabs(a.y - yMin) + 1)};
      }
      if (!(b == a)) w.To(b);
      if (!w.done) w.left = true;
    }
    if (w.left) return fail("“" + GroupCaption(group, side) + "” が地形の範囲内で地形に届きません。");
    sec.daylight[side] = w.pts.back();
    sides[side] = std::move(w.pts);
  }
  // The profile from the left daylight point to the right one.
  sec.profile.assign(sides[0].rbegin(), sides[0].rend());
  const Pt centre{f.x, f.y};
  // A half of zero length puts its edge on the centre, which must not appear twice.
  if (!(centre == sec.profile.back())) sec.profile.push_back(centre);
  for (const Pt& p : sides[1])
    if (!(p == sec.profile.back())) sec.profile.push_back(p);
  // Ground points within tolerance of a daylight point are dropped, because the profile already
  // holds that point.
  const double xl = sec.daylight[0].x, xr = sec.daylight[1].x;
  for (const Pt& p : ground)
    if (p.x < xl - kTol) sec.newGround.push_back(p);
  sec.newGround.insert(sec.newGround.end(), sec.profile.begin(), sec.profile.end());
  for (const Pt& p : ground)
    if (p.x > xr + kTol) sec.newGround.push_back(p);
  *out = std::move(sec);
  return true;
}

}  // namespace qv::road
