// The input checks of the seepage analysis and the soils it gives: each
// stratum's and drainage layer's hydraulic values and curves of the
// selected kind, the drainage bands, the stage table and the mesh size.
// Messages name the stratum, layer or row and the field.
#include <array>
#include <cmath>
#include <cstdio>

#include "lib/planning/seepage/sause_internal.h"
#include "lib/planning/seepage/sause_run.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/shape_kinds.h"

using qv::isvalids;

namespace {

std::string Num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

std::vector<std::pair<double, double>> Curve(const CStratumProp& p, int c) {
  std::vector<std::pair<double, double>> out;
  for (int r = 0; r < p.GetSauTokuseiSize(c); ++r)
    out.emplace_back(p.GetSauTokuseiData(c, r)->x, p.GetSauTokuseiData(c, r)->y);
  return out;
}

// A curve's fault ("" none): x strictly rising; y within [lo, hi] (lo
// excluded when openLo); y never rising (falling) or never falling.
std::string CurveFault(const std::vector<std::pair<double, double>>& pts, bool yFalls, double lo, bool openLo,
                       double hi, const char* yName) {
  for (std::size_t i = 0; i < pts.size(); ++i) {
    const auto [x, y] = pts[i];
    if (!std::isfinite(x) || !std::isfinite(y) || !isvalids(x) || !isvalids(y))
      return "点 " + std::to_string(i + 1) + " の値がありません。";
    if (y > hi || y < lo || (openLo && y <= lo))
      return std::string(yName) + " が " + (openLo ? "0 より大きく " : "0 以上 ") + Num(hi) +
             " 以下の範囲にありません（点 " + std::to_string(i + 1) + "）。";
    if (i > 0) {
      if (x <= pts[i - 1].first) return "横軸が単調に増加していません（点 " + std::to_string(i + 1) + "）。";
      if (yFalls ? y > pts[i - 1].second : y < pts[i - 1].second)
        return "曲線が単調ではありません（点 " + std::to_string(i + 1) + "）。";
    }
  }
  return "";
}

}  // namespace

std::string CheckHydraulics(const std::string& who, const CStratumProp& p, double thetaS, double thetaR,
                            int kind, bool unsteady) {
  const double kx = p.GetValue(CStratumProp::kHydro1), ky = p.GetValue(CStratumProp::kHydro2);
  const double ss = p.GetValue(CStratumProp::kHydro3);
  if (!isvalids(kx) || !(kx > 0)) return who + " の透水係数 kx が未設定か 0 以下です。";
  if (!isvalids(ky) || !(ky > 0)) return who + " の透水係数 ky が未設定か 0 以下です。";
  if (isvalids(ss) && ss < 0) return who + " の比貯留係数 Ss が負です。";
  if (unsteady) {
    if (!isvalids(thetaS) || !isvalids(thetaR)) return who + " の飽和・残留体積含水率 θs, θr が未設定です。";
    if (thetaS <= 0 || thetaS > 100 || thetaR < 0)
      return who + " の体積含水率 θs, θr が 0〜100% の範囲にありません。";
    if (thetaR >= thetaS) return who + " の残留体積含水率 θr が飽和体積含水率 θs 以上です。";
  }
  // Kind 0: curve 0 Se(s), curve 1 kr(Se); kind 1: curve 2 kr(s), curve 3 Se(s).
  struct CurveUse {
    int curve;
    bool yFalls;
    bool isKr;
  };
  const std::array<CurveUse, 2> use =
      kind == 1 ? std::array<CurveUse, 2>{CurveUse{2, true, true}, CurveUse{3, true, false}}
                : std::array<CurveUse, 2>{CurveUse{0, true, false}, CurveUse{1, false, true}};
  for (const CurveUse& s : use) {
    const auto pts = Curve(p, s.curve);
    std::string f = CurveFault(pts, s.yFalls, 0.0, s.isKr, 1.0, s.isKr ? "比透水係数 kr" : "有効飽和度 Se");
    if (f.empty() && s.curve == 1) {
      // kr against Se: Se on the horizontal axis lies in [0, 1].
      for (const auto& [x, y] : pts)
        if (x < 0 || x > 1) f = "横軸の有効飽和度 Se が 0 以上 1 以下の範囲にありません。";
    }
    if (!f.empty()) return who + " の不飽和特性曲線 " + std::to_string(s.curve) + ": " + f;
  }
  return "";
}

namespace {

// kr at effective saturation se on a kr(Se) table, linear in log kr.
double KrAtSe(const std::vector<std::pair<double, double>>& t, double se) {
  if (t.empty()) return 1.0;
  if (se <= t.front().first) return t.front().second;
  if (se >= t.back().first) return t.back().second;
  for (std::size_t i = 1; i < t.size(); ++i)
    if (se <= t[i].first) {
      const double f = (se - t[i - 1].first) / (t[i].first - t[i - 1].first);
      return std::exp(std::log(t[i - 1].second) + f * (std::log(t[i].second) - std::log(t[i - 1].second)));
    }
  return t.back().second;
}

}  // namespace

qv::engine::seepage::SoilHydraulics SoilOf(const CStratumProp& p, double thetaS, double thetaR, int kind) {
  qv::engine::seepage::SoilHydraulics s;
  s.kx = p.GetValue(CStratumProp::kHydro1);
  s.ky = p.GetValue(CStratumProp::kHydro2);
  s.ss = qv::ValueOr(p.GetValue(CStratumProp::kHydro3), 0.0);
  s.thetaS = qv::ValueOr(thetaS, 40.0) / 100.0;
  s.thetaR = qv::ValueOr(thetaR, 0.0) / 100.0;
  if (kind == 1) {
    s.krTable = Curve(p, 2);
    s.seTable = Curve(p, 3);
  } else {
    s.seTable = Curve(p, 0);
    const auto krSe = Curve(p, 1);
    if (!krSe.empty())
      for (const auto& [suction, se] : s.seTable) s.krTable.emplace_back(suction, KrAtSe(krSe, se));
  }
  return s;
}
