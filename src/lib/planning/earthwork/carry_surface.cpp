// The slip surface carried to the new ground of an earth body (see
// carry_surface.h).

#include "lib/planning/earthwork/carry_surface.h"

#include <algorithm>
#include <cmath>

namespace qv::earthwork {

using qv::engine::SlipSurface;
using qv::engine::SurfacePiece;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kEps = 1e-9;

const SurfacePiece* PieceAt(const std::vector<SurfacePiece>& ps, double x) {
  for (const auto& p : ps)
    if (x >= p.x0 - kEps && x <= p.x1 + kEps) return &p;
  return nullptr;
}

double PieceSlope(const SurfacePiece& p, double x) {
  if (!p.isArc) return p.slope;
  const double dx = x - p.cx;
  const double d = std::sqrt(std::max(p.r * p.r - dx * dx, 1e-18));
  return -p.side * dx / d;
}

// Where the arc of p, followed from xe in the direction s, first reaches
// the ground; kNoValue when its half ends below the ground.
double ArcExit(const SurfacePiece& p, const Line& ground, double xe, double s) {
  const double xEnd = p.cx + s * p.r;
  auto f = [&](double x) { return p.YAt(x) - LineY(ground, x); };
  const int n = 800;
  double xa = xe;
  for (int i = 1; i <= n; ++i) {
    double xb = xe + (xEnd - xe) * i / n;
    const double fb = f(xb);
    if (fb >= 0) {
      for (int k = 0; k < 80; ++k) {
        const double xm = 0.5 * (xa + xb), fm = f(xm);
        if (fm >= 0) xb = xm;
        else xa = xm;
      }
      return xb;
    }
    xa = xb;
  }
  return qv::kNoValue;
}

void Renumber(std::vector<SurfacePiece>& ps) {
  int last = -1 << 30, next = -1;
  for (auto& p : ps) {
    if (p.section != last) {
      last = p.section;
      ++next;
    }
    p.section = next;
  }
}

bool Given(const EndTreatment& t) { return isvalids(t.c) || isvalids(t.phiDeg); }

// One end of the surface to carry: its x, the outward direction s (−1 to
// smaller x) and its treatment.
struct CarriedEnd {
  double x, s;
  const EndTreatment* t;
  bool toe;
};

// The angle (degrees, rising outward) of a straight end section from the
// end piece's inclination and the treatment; empty text: found.
std::string EndRise(const CarriedEnd& e, const SurfacePiece& endPiece, double fallbackPhi, double* rise) {
  const EndTreatment& t = *e.t;
  const double incl = std::atan(PieceSlope(endPiece, e.x) * e.s) * 180.0 / kPi;
  switch (t.kind) {
    case EndTreatment::kExtend: *rise = incl; break;
    case EndTreatment::kFromHorizontal: *rise = t.angleDeg; break;
    case EndTreatment::kPassive: {
      const double phi = isvalids(t.phiDeg) ? t.phiDeg : fallbackPhi;
      if (!isvalids(phi)) return "末端の内部摩擦角 φ が求められません。";
      *rise = 45.0 - phi / 2.0;
      break;
    }
    default: *rise = t.angleDeg + incl; break;
  }
  if (!(*rise > -90.0 + 1e-6 && *rise < 90.0 - 1e-6))
    return std::string(e.toe ? "末端" : "頭部") + "のすべり面の角度が鉛直以上になります。";
  return "";
}

// The new section beyond a buried end, up to the new ground: the arc carried
// on, or a straight at the treatment's angle; empty text: found.
std::string EndSection(const std::vector<SurfacePiece>& ps, const CarriedEnd& e, const Line& newGround,
                       double fallbackPhi, SurfacePiece* out) {
  const EndTreatment& t = *e.t;
  const SurfacePiece* at = PieceAt(ps, e.x);
  if (!at) return "すべり面の端が求められません。";
  const SurfacePiece endPiece = *at;
  const double yE = endPiece.YAt(e.x);
  SurfacePiece seg;
  if (t.kind == EndTreatment::kExtend && endPiece.isArc) {
    const double xe = ArcExit(endPiece, newGround, e.x, e.s);
    if (!isvalids(xe)) return "すべり面を延長しても地表に達しません。";
    seg = endPiece;
    seg.x0 = std::min(xe, e.x);
    seg.x1 = std::max(xe, e.x);
  } else {
    double rise;
    if (std::string why = EndRise(e, endPiece, fallbackPhi, &rise); !why.empty()) return why;
    const double k = std::tan(rise * kPi / 180.0);
    const double xe = RayGroundExit(newGround, e.x, yE, k, e.s);
    if (!isvalids(xe)) return std::string(e.toe ? "末端" : "頭部") + "のすべり面が地表に達しません。";
    const qv::Pt a = e.s < 0 ? qv::Pt{xe, yE + k * std::fabs(xe - e.x)} : qv::Pt{e.x, yE};
    const qv::Pt b = e.s < 0 ? qv::Pt{e.x, yE} : qv::Pt{xe, yE + k * std::fabs(xe - e.x)};
    seg.x0 = a.x;
    seg.x1 = b.x;
    seg.y0 = a.y;
    seg.slope = (b.y - a.y) / (b.x - a.x);
  }
  seg.strengthType = Given(t) ? qv::engine::kStrengthGiven : qv::engine::kStrengthStratum;
  seg.givenC = qv::Canonical(t.c);
  seg.givenPhiDeg = qv::Canonical(t.phiDeg);
  *out = seg;
  return "";
}

// Cuts the surface at the end and puts the new section beyond it; a crack
// at that end no longer applies.
void SpliceEnd(std::vector<SurfacePiece>& ps, SurfacePiece seg, const CarriedEnd& e, SlipSurface& out) {
  std::vector<SurfacePiece> kept;
  for (SurfacePiece p : ps) {
    if (e.s < 0) {
      if (p.x1 <= e.x + kEps) continue;
      if (p.x0 < e.x) {
        if (!p.isArc) p.y0 = p.YAt(e.x);
        p.x0 = e.x;
      }
    } else {
      if (p.x0 >= e.x - kEps) continue;
      if (p.x1 > e.x) p.x1 = e.x;
    }
    kept.push_back(p);
  }
  if (e.s < 0) {
    seg.section = -(1 << 20);
    kept.insert(kept.begin(), seg);
    out.crackLeft = false;
  } else {
    seg.section = 1 << 20;
    kept.push_back(seg);
    out.crackRight = false;
  }
  ps = std::move(kept);
}

}  // namespace

std::string ToeTreatmentText(int kind) {
  switch (kind) {
    case 0: return "すべり面を延長";
    case 1: return "水平からの角度指定";
    case 2: return "水平からの角度";
    case 3: return "すべり面からの角度";
    default: return "";
  }
}

std::string HeadTreatmentText(int kind) { return kind >= 0 && kind <= 1 ? ToeTreatmentText(kind) : ""; }

std::string CheckTreatment(const EndTreatment& t, bool toe) {
  const std::string end = toe ? "末端" : "頭部";
  if (t.kind < 0 || t.kind > (toe ? 3 : 1)) return "“" + end + "処理” の選択が正しくありません。";
  if (t.kind == EndTreatment::kFromHorizontal || t.kind == EndTreatment::kFromSection) {
    if (!isvalids(t.angleDeg)) return "“" + end + "角度” が入力されていません。";
    if (!(t.angleDeg > -90 && t.angleDeg < 90))
      return "“" + end + "角度” には -90 より大きく 90 未満の値を入力してください。";
  }
  if (isvalids(t.c) && t.c < 0) return "“" + end + "強度 c” には 0 以上の値を入力してください。";
  if (isvalids(t.phiDeg) && !(t.phiDeg >= 0 && t.phiDeg < 90))
    return "“" + end + "強度 φ” には 0 以上 90 未満の値を入力してください。";
  return "";
}

std::optional<SlipSurface> CarrySurface(const SlipSurface& surface, const BranchBase& base,
                                        const Line& newGround, const EndTreatment& toe,
                                        const EndTreatment& head, double fallbackPhi, std::string* message) {
  const CarriedEnd ends[2] = {{base.ToeX(), base.slidesLeft ? -1.0 : 1.0, &toe, true},
                              {base.HeadX(), base.slidesLeft ? 1.0 : -1.0, &head, false}};
  bool buried[2] = {false, false};
  bool keepCircle = surface.isCircle;
  for (int i = 0; i < 2; ++i) {
    const double y = SurfaceY(surface, ends[i].x);
    buried[i] = isvalids(y) && LineY(newGround, ends[i].x) > y + 1e-6;
    // A circle stays a circle when its end is only extended and keeps the
    // circle's own strength.
    if (buried[i] && (ends[i].t->kind != EndTreatment::kExtend || Given(*ends[i].t))) keepCircle = false;
  }
  if (!buried[0] && !buried[1]) return surface;
  if (keepCircle) return surface;

  std::vector<SurfacePiece> ps = SurfacePieces(surface);
  SlipSurface out;
  out.crackLeft = surface.crackLeft;
  out.crackLeftTop = surface.crackLeftTop;
  out.crackRight = surface.crackRight;
  out.crackRightTop = surface.crackRightTop;
  for (int i = 0; i < 2; ++i) {
    if (!buried[i]) continue;
    SurfacePiece seg;
    if (std::string why = EndSection(ps, ends[i], newGround, fallbackPhi, &seg); !why.empty()) {
      if (message) *message = why;
      return std::nullopt;
    }
    SpliceEnd(ps, seg, ends[i], out);
  }
  Renumber(ps);
  out.pieces = std::move(ps);
  return out;
}

}  // namespace qv::earthwork
