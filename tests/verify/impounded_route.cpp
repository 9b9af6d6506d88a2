// Impounded-water problems of the verification runner: the rising and
// falling reservoir levels on the problem's specified slip surface, run as
// the program runs them (RunTansuiSlip) on the problem as a site model.

#include <cmath>
#include <cstdio>
#include <string>

#include "lib/planning/impounded_water/tansui_data.h"
#include "lib/planning/impounded_water/tansui_slip.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "verify/kind_routes.h"
#include "verify/report_line.h"
#include "verify/site_model_route.h"

namespace qv::verify {

namespace {

// Gives the short form for the error message: 0.5 prints as "0.5", where std::to_string would give
// "0.500000".
std::string FormatRatio(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%g", v);
  return b;
}

}  // namespace

int RunImpoundedWaterProblem(const std::string& file, const Problem& pb) {
  const Fields top(pb.doc, "");
  const Fields b = top.Object("impounded_water");
  b.Only({"method", "form", "planned_fs", "fall_method", "levels", "residual_lines", "line_ratios"});
  const std::string method =
      b.Choice("method", {"fellenius", "modified_fellenius", "road_modified_fellenius"});
  const bool fillDam = b.Choice("form", {"reference_water_surface", "fill_dam"}) == "fill_dam";
  const bool byLines = b.Choice("fall_method", {"ratio", "lines"}) == "lines";
  if (pb.isSearch)
    throw FieldError("項目 \"surface.search\" は impounded_water の問題では使えません (circle か polyline)");

  CTansuiData data;
  // The code is an even base for the method plus one for the fill-dam form. Modified Fellenius
  // with fill_dam gives 2 + 1 = 3, and the road variant with the reference water surface gives 4.
  data.m_nMethod = (method == "fellenius" ? 0 : method == "modified_fellenius" ? 2 : 4) + (fillDam ? 1 : 0);
  data.m_bQuake = pb.kh > 0 ? 1 : 0;
  data.GetTansuiBase().plannedFsN = data.GetTansuiBase().plannedFsE = b.Num("planned_fs");
  data.m_nResidualMode = byLines ? 1 : 0;
  if (byLines) {
    const auto lines = b.Array("residual_lines");
    // The count is limited before the loop, because i indexes m_residual directly.
    if (lines.empty() || lines.size() > 2)
      throw FieldError("項目 \"impounded_water.residual_lines\" は 1 本か 2 本です");
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // The index is part of the path, so a bad point in the second line is reported under
      // "impounded_water.residual_lines[1]".
      const std::string path = b.Path("residual_lines") + "[" + std::to_string(i) + "]";
      if (!lines[i].is_array()) throw FieldError("項目 \"" + path + "\" は配列ではありません");
      for (const auto& p : lines[i]) {
        const Pt pt = Fields::PointOf(p, path);
        data.m_residual[i].points.push_back(CDPoint(pt.x, pt.y));
      }
    }
    // The ratios are optional; without them, or with a single one, the remaining entries of
    // m_dRatio keep their constructed values.
    if (b.Has("line_ratios")) {
      const auto r = b.Numbers("line_ratios");
      for (std::size_t i = 0; i < r.size() && i < 2; ++i) data.m_dRatio[i] = r[i];
    }
  } else {
    for (const char* k : {"residual_lines", "line_ratios"})
      if (b.Has(k)) throw FieldError("項目 \"" + b.Path(k) + "\" は fall_method が lines のときだけ使えます");
  }
  // Row k of the expectations is the k-th level of the file.
  struct Where {
    // Rising and falling levels go into separate arrays of the data, so each file row remembers
    // its array and its position there. Levels given as rising, falling, rising become {false, 0},
    // {true, 0}, {false, 1}.
    bool falling;
    std::size_t index;
  };
  std::vector<Where> rows;
  for (const Fields& l : b.Objects("levels")) {
    l.Only({"state", "level", "from", "ratio"});
    const bool falling = l.Choice("state", {"rising", "falling"}) == "falling";
    CTansui t;
    t.m_dLevel = l.Num("level");
    // A falling level must name the level it falls from. A rising one gets the same value in both
    // members.
    t.m_dLevel2 = falling ? l.Num("from") : t.m_dLevel;
    if (falling && !byLines) {
      // Percent, as the level rows of the program's reports: a value
      // between 0 and 1 is a fraction written by mistake (0.5 would leave
      // a residual head of half a percent).
      t.m_dRatio = l.Num("ratio");
      // The bounds are exclusive: 0 is a valid ratio and 1 means one percent, while 0.5 is
      // refused.
      if (t.m_dRatio > 0 && t.m_dRatio < 1)
        throw FieldError("項目 \"" + l.Path("ratio") + "\" は百分率 (0 ～ 100) です。" +
                         FormatRatio(t.m_dRatio) + " は割合のようです (50 % なら 50)");
      if (!(t.m_dRatio >= 0 && t.m_dRatio <= 100))
        throw FieldError("項目 \"" + l.Path("ratio") + "\" は百分率 (0 ～ 100) です");
    }
    if (!falling && (l.Has("from") || l.Has("ratio")))
      throw FieldError("項目 \"" + l.Path(l.Has("from") ? "from" : "ratio") +
                       "\" は falling の水位だけのものです");
    auto& list = data.GetArray(falling ? 1 : 0);
    // The size is taken before push_back, so it is the index the new level is about to get.
    // Swapping the two lines would make each row point one past its level.
    rows.push_back({falling, list.size()});
    list.push_back(t);
  }
  const auto quantities = ReadQuantities(top, {"quantity", "value", "tol", "row"}, {"fs", "pr"});

  CConditionList list;
  CCase c;
  // The road variant is built with the modified Fellenius calculation type; its difference is
  // carried only by data.m_nMethod.
  if (!BuildSiteModel(pb, CalcTypeOf(method == "fellenius" ? "fellenius" : "modified_fellenius"), list, c))
    return ReportUncomputable(file, "impounded_water",
                              "区域や幅で変わる荷重のある断面は現場のモデルにできません");
  AddSlideFace(pb.surface, pb.polyline, list, c);
  data.m_pCase = &c;
  data.m_nFallMethod = byLines ? 1 : 0;
  std::string why;
  // The results are read back from the level arrays in data, through the positions kept in rows.
  if (!RunTansuiSlip(data, &list, &why)) return ReportUncomputable(file, "impounded_water", why);

  int failures = 0;
  for (const Quantity& q : quantities) {
    const int row = q.row < 0 ? 0 : q.row;
    double v = std::nan("");
    if (row < static_cast<int>(rows.size())) {
      const CTansui& t = data.GetArray(rows[row].falling ? 1 : 0)[rows[row].index];
      // The factor is the level's minimum and the force its maximum, taken from the seismic
      // members when m_bQuake is set.
      v = q.what == "fs" ? (data.m_bQuake ? t.m_dMinFsE : t.m_dMinFs)
                         : (data.m_bQuake ? t.m_dMaxPrE : t.m_dMaxPr);
      if (!isvalids(v)) v = std::nan("");
    }
    // The reason tells a level that gave no valid value from a row number beyond the levels of the
    // file. ReportLine prints it only when the value is not finite.
    failures +=
        ReportLine(file, q.label, v, q.value, q.tol,
                   row < static_cast<int>(rows.size()) ? "計算できません" : "その行の水位がありません");
  }
  return failures;
}

}  // namespace qv::verify
