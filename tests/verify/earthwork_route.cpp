// Earthwork problems of the verification runner: the soil-removal and the
// counterweight-fill studies run on the problem as a site model (the case,
// its slip surface and planned factor), as the program's dialogs run them
// (RunHaidoStudy, RunMoridoStudy), row by row over the varied dimension.

#include <cmath>

#include "lib/planning/earthwork_designs.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "verify/kind_routes.h"
#include "verify/report_line.h"
#include "verify/site_model_route.h"

namespace qv::verify {
namespace {

// The dimensions of a benched body; the varied one comes from the range.
void ReadBench(const Fields& b, int method, CBenchParam& p) {
  const auto range = b.Numbers("range");
  if (range.size() != 3) throw FieldError("項目 \"" + b.Path("range") + "\" は [start, end, step] ではありません");
  p.m_dStart = range[0], p.m_dEnd = range[1], p.m_dStep = range[2];
  // Dimensions by method: 0 level, 1 width, 2 slope height, 3 gradient.
  const char* names[kBenchMethods] = {"level", "width", "slope_height", "gradient"};
  double* slots[kBenchMethods] = {&p.m_dLevel, &p.m_dWidth, &p.m_dHeight, &p.m_dN};
  for (int k = 0; k < kBenchMethods; ++k) {
    if (k == method) {
      if (b.Has(names[k])) throw FieldError("項目 \"" + b.Path(names[k]) + "\" は vary の寸法です (range で与えます)");
      continue;
    }
    *slots[k] = b.Num(names[k]);
  }
  p.m_dBermLength = b.Num("berm_length", 0.0);
  p.m_dBermRatio = b.Num("berm_ratio", 0.0);
  // A given shoulder (toe), else the end is found where the level meets the ground.
  p.m_nSelect = b.Has("point") ? 0 : 1;
  if (b.Has("point")) {
    const Pt pt = b.Point("point");
    p.m_dPointX = pt.x, p.m_dPointY = pt.y;
  }
}

qv::earthwork::EndTreatment ReadEnd(const Fields& b, const char* key, int maxKind) {
  qv::earthwork::EndTreatment t;
  if (!b.Has(key)) return t;
  const Fields e = b.Object(key);
  e.Only({"treatment", "angle", "c", "phi"});
  t.kind = e.Int("treatment", 0);
  if (t.kind < 0 || t.kind > maxKind) throw FieldError("項目 \"" + e.Path("treatment") + "\" は 0-" + std::to_string(maxKind) + " です");
  t.angleDeg = e.Num("angle", kNoValue);
  t.c = e.Num("c", kNoValue);
  t.phiDeg = e.Num("phi", kNoValue);
  return t;
}

}  // namespace

int RunEarthworkProblem(const std::string& file, const Problem& pb) {
  const Fields top(pb.doc, "");
  const Fields b = top.Object("earthwork");
  b.Only({"design", "method", "planned_fs", "vary", "range", "level", "width", "slope_height", "gradient",
          "berm_length", "berm_ratio", "point", "fill", "toe", "head"});
  const bool fill = b.Choice("design", {"soil_removal", "counterweight_fill"}) == "counterweight_fill";
  const std::string method = b.Choice("method", {"fellenius", "modified_fellenius", "bishop", "janbu"});
  const std::string vary = b.Choice("vary", {"level", "width", "slope_height", "gradient"});
  const int benchMethod = vary == "level" ? 0 : vary == "width" ? 1 : vary == "slope_height" ? 2 : 3;
  if (pb.isSearch) throw FieldError("項目 \"surface.search\" は earthwork の問題では使えません (circle か polyline)");
  if (!fill)
    for (const char* k : {"fill", "toe", "head"})
      if (b.Has(k)) throw FieldError("項目 \"" + b.Path(k) + "\" は counterweight_fill だけのものです");
  const auto quantities = ReadQuantities(top, {"quantity", "value", "tol", "row"}, {"fs", "pr", "volume"});

  CConditionList list;
  CCase c;
  if (!BuildSiteModel(pb, CalcTypeOf(method), list, c))
    return ReportUncomputable(file, "earthwork", "区域や幅で変わる荷重のある断面は現場のモデルにできません");
  AddSlideFace(pb.surface, pb.polyline, list, c);
  c.m_dPlanFsN = b.Num("planned_fs");
  c.m_dPlanFsE = b.Num("planned_fs");

  CHaidoData cut;
  CMoridoData heap;
  CBenchParam* param = nullptr;
  std::string why;
  bool ran = false;
  if (fill) {
    const Fields m = b.Object("fill");
    m.Only({"gamma_t", "gamma_sat", "c", "phi"});
    heap.m_pCase = &c;
    heap.m_nMethod = benchMethod;
    heap.m_strName = "盛土";
    heap.m_dGammaT = m.Num("gamma_t");
    heap.m_dGammaSat = m.Num("gamma_sat", kNoValue);
    heap.m_dC = m.Num("c");
    heap.m_dPhi = m.Num("phi");
    const auto toe = ReadEnd(b, "toe", 3), head = ReadEnd(b, "head", 1);
    heap.m_nToe = toe.kind, heap.m_dToeAngle = toe.angleDeg, heap.m_dToeC = toe.c, heap.m_dToePhi = toe.phiDeg;
    heap.m_nHead = head.kind, heap.m_dHeadAngle = head.angleDeg, heap.m_dHeadC = head.c, heap.m_dHeadPhi = head.phiDeg;
    param = heap.Param();
    ReadBench(b, benchMethod, *param);
    ran = RunMoridoStudy(heap, &list, &why);
  } else {
    cut.m_pCase = &c;
    cut.m_nMethod = benchMethod;
    param = cut.Param();
    ReadBench(b, benchMethod, *param);
    ran = RunHaidoStudy(cut, &list, &why);
  }
  if (!ran) return ReportUncomputable(file, "earthwork", why);

  const bool seismic = pb.kh > 0;
  int failures = 0;
  for (const Quantity& q : quantities) {
    const int row = q.row < 0 ? 0 : q.row;
    double v = std::nan("");
    std::string reason = "行 " + std::to_string(row) + " がありません";
    if (row < static_cast<int>(param->m_rows.size())) {
      const CBenchRow& r = *param->m_rows[static_cast<std::size_t>(row)];
      reason = r.m_strReason.empty() ? "計算できません" : r.m_strReason;
      v = q.what == "fs" ? (seismic ? r.m_dFsE : r.m_dFsN) : q.what == "pr" ? (seismic ? r.m_dPrE : r.m_dPrN) : r.m_dVolume;
      if (!isvalids(v)) v = std::nan("");
    }
    failures += ReportLine(file, q.label, v, q.value, q.tol, reason);
  }
  return failures;
}

}  // namespace qv::verify
