// The groundwater-level study: steps, the changed water lines and the run
// over the levels (see groundwater_study.h).

#include "lib/planning/groundwater/groundwater_study.h"

#include <algorithm>
#include <cmath>

#include "lib/planning/step_runner.h"
#include "lib/sitemodel/case.h"

using qv::Pt;

std::vector<double> StudySteps(const double range[3], const char* const names[3], std::string* message) {
  auto fail = [&](const std::string& text) {
    if (message) *message = text;
    return std::vector<double>{};
  };
  // Missing values are refused first, so the comparisons below only see numbers that were entered.
  for (int i = 0; i < 3; ++i)
    if (!isvalids(range[i])) return fail(std::string("“") + names[i] + "” が入力されていません。");
  const double from = range[0], to = range[1], step = range[2];
  if (from > to)
    return fail(std::string("“") + names[0] + "” が “" + names[1] + "” より大きくなっています。");
  if (!(step > 0)) return fail(std::string("“") + names[2] + "” には 0 より大きい値を入力してください。");
  // A tolerance of a millionth of a step keeps the end when it is reached
  // up to rounding (0.1 steps to 1.0).
  const double span = (to - from) / step;
  // The count is tested as a double, before the cast to int, because a tiny step can make span too
  // large for an int. 0 to 999 by 1 gives span + 1 = 1000 and still passes.
  if (span + 1 > CGroundWaterData::kMaxSteps)
    return fail(std::string("計算する段階が ") + std::to_string(CGroundWaterData::kMaxSteps) +
                " を超えます。“" + names[2] + "” を大きくするか範囲を狭めてください。");
  // 0 to 0.3 by 0.1 divides to just under 3 in doubles; the tolerance lifts it over, giving 4
  // steps. 0 to 1 by 0.3 gives 3.33, so 4 steps ending at 0.9. When from equals to there is one
  // step, so an empty list can only mean a refusal.
  const int n = static_cast<int>(std::floor(span + 1e-6)) + 1;
  std::vector<double> steps;
  steps.reserve(static_cast<std::size_t>(n));
  // Multiplying from the start keeps rounding errors from adding up along the steps.
  for (int k = 0; k < n; ++k) steps.push_back(from + k * step);
  return steps;
}

std::vector<Pt> LoweredWater(const std::vector<Pt>& water, double dh) {
  std::vector<Pt> out = water;
  for (Pt& p : out) p.y -= dh;
  return out;
}

// For P1 (0, 10), P2 (10, 5) and level 8, the parallel slope is -0.5 at any level, while extend
// gives (5 - 8) / 10 = -0.3. On false *slope is left as it was.
bool CapLine(Pt p1, Pt p2, double level, int shift, double* slope) {
  if (!(std::fabs(p2.x - p1.x) > 1e-12)) return false;
  *slope =
      shift == CGroundWaterData::kExtend ? (p2.y - level) / (p2.x - p1.x) : (p2.y - p1.y) / (p2.x - p1.x);
  return true;
}

// Water (0, 10) to (10, 0) under a flat line at 5 becomes (0, 5), (5, 5), (10, 0): the crossing is
// added before the segment's end, which keeps the vertices in order.
std::vector<Pt> CappedWater(const std::vector<Pt>& water, double x0, double y0, double slope) {
  auto line = [&](double x) { return y0 + slope * (x - x0); };
  std::vector<Pt> out;
  for (std::size_t i = 0; i < water.size(); ++i) {
    const Pt a = water[i];
    if (i > 0) {
      // Where the segment crosses the line, the capped line turns.
      const Pt p = water[i - 1];
      const double dp = p.y - line(p.x), da = a.y - line(a.x);
      // The tests are strict: a vertex lying on the line is output anyway and needs no second
      // point. Opposite signs also keep dp - da from being zero.
      if ((dp < 0 && da > 0) || (dp > 0 && da < 0)) {
        const double t = dp / (dp - da);
        const double x = p.x + t * (a.x - p.x);
        out.push_back({x, line(x)});
      }
    }
    out.push_back({a.x, std::min(a.y, line(a.x))});
  }
  return out;
}

const char* const kGroundWaterLowerNames[3] = {"低下量 開始", "低下量 終了", "低下量 ピッチ"};
// The order must match pv in RunGroundWaterStudy, which picks the caption by index.
const char* const kGroundWaterLineNames[4] = {"P1 の X", "P1 の Y", "P2 の X", "P2 の Y"};
const char* const kGroundWaterLevelNames[3] = {"水位 開始", "水位 終了", "水位 ピッチ"};

bool RunGroundWaterStudy(CGroundWaterData& data, const CConditionList* list, std::string* message) {
  auto fail = [&](const std::string& text) {
    if (message) *message = text;
    return false;
  };
  if (data.m_nCalcMode != 0 && data.m_nCalcMode != 1) return fail("計算方法を選んでください。");
  const bool capped = data.m_nCalcMode == 1;
  std::string why;
  const std::vector<double> levels = StudySteps(
      capped ? data.m_dLevel : data.m_dLower, capped ? kGroundWaterLevelNames : kGroundWaterLowerNames, &why);
  if (levels.empty()) return fail(why);
  double slope = 0;
  if (capped) {
    const double pv[4] = {data.m_dX1, data.m_dY1, data.m_dX2, data.m_dY2};
    for (int i = 0; i < 4; ++i)
      if (!isvalids(pv[i]))
        return fail(std::string("“") + kGroundWaterLineNames[i] + "” が入力されていません。");
    if (data.m_nShift != CGroundWaterData::kParallel && data.m_nShift != CGroundWaterData::kExtend)
      return fail("水位線の移動方法（平行・延長）を選んでください。");
    // The slope of the parallel line does not depend on the level.
    if (!CapLine({data.m_dX1, data.m_dY1}, {data.m_dX2, data.m_dY2}, levels.front(), data.m_nShift, &slope))
      return fail("“P1 の X” と “P2 の X” が同じです。水位線は鉛直にできません。");
  }
  CStepRunner runner;
  if (!runner.SetCase(list, data.m_pCase, &why)) return fail(why);
  if (runner.Input().section.water.empty())
    return fail("ケース “" + data.m_pCase->GetCaseName() + "” にはアクティブな水位がありません。");
  data.m_strCaseName = data.m_pCase->GetCaseName();
  auto& rows = data.Rows();
  // Cleared only after every check has passed, so a refused run keeps the earlier rows. The other
  // mode's rows are not touched.
  rows.clear();
  for (const double level : levels) {
    // Each level counts from the case's own water line, not from the previous step, so the edit
    // relies on receiving that line unchanged.
    const StepValues v = runner.Run([&](qv::engine::CaseInput& in, std::string*) {
      if (!capped) {
        in.section.water = LoweredWater(in.section.water, level);
      } else {
        // The result needs no test: P1.x and P2.x were compared above, and that check does not
        // depend on the level.
        double s = slope;
        CapLine({data.m_dX1, data.m_dY1}, {data.m_dX2, data.m_dY2}, level, data.m_nShift, &s);
        in.section.water = CappedWater(in.section.water, data.m_dX1, level, s);
      }
      return true;
    });
    auto row = std::make_unique<CGroundWaterRow>();
    // A row is added even when the step gave no factor, so row i belongs to levels[i].
    row->m_dLevel = level;
    row->m_dFsN = v.fsN;
    row->m_dFsE = v.fsE;
    row->m_dPrN = v.prN;
    row->m_dPrE = v.prE;
    row->m_strReason = v.reason;
    rows.push_back(std::move(row));
  }
  return true;
}
