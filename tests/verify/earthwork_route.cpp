// Earthwork problems of the verification runner: the soil-removal, the
// counterweight-fill and the road cut-and-fill studies run on the problem
// as a site model (the case, its slip surface and planned factor), as the
// program's dialogs run them (RunHaidoStudy, RunMoridoStudy, RunRoadStudy),
// row by row over the varied dimension.

#include <cmath>

#include "lib/planning/earthwork/earthwork_designs.h"
#include "lib/planning/road/road_cutfill.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "verify/kind_routes.h"
#include "verify/report_line.h"
#include "verify/site_model_route.h"

namespace qv::verify {
namespace {

// The dimensions of a benched body; the varied one comes from the range.
void ReadBench(const Fields& b, int method, CBenchParam& p) {
  // The range supplies the values of the varied dimension as start, end and step. Any other count
  // of numbers is refused before the three elements are indexed.
  const auto range = b.Numbers("range");
  if (range.size() != 3)
    throw FieldError("項目 \"" + b.Path("range") + "\" は [start, end, step] ではありません");
  p.m_dStart = range[0], p.m_dEnd = range[1], p.m_dStep = range[2];
  // Dimensions by method: 0 level, 1 width, 2 slope height, 3 gradient.
  const char* names[kBenchMethods] = {"level", "width", "slope_height", "gradient"};
  // The slots stand in the same order as the names, so one index k serves both and `method` marks
  // the one to skip. With method 2 the level, width and gradient are read, and m_dHeight stays as
  // the caller's record holds it.
  double* slots[kBenchMethods] = {&p.m_dLevel, &p.m_dWidth, &p.m_dHeight, &p.m_dN};
  for (int k = 0; k < kBenchMethods; ++k) {
    if (k == method) {
      // A fixed value beside the range would be ambiguous, so it is refused rather than ignored.
      // The other three dimensions are required, because Num without a fallback throws on a
      // missing field.
      if (b.Has(names[k]))
        throw FieldError("項目 \"" + b.Path(names[k]) + "\" は vary の寸法です (range で与えます)");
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

// Reads one end treatment, and gives the default-constructed one when the key is absent or null.
// The caller sets the highest kind allowed: SetEnds passes 3 for the toe and 1 for the head, so
// treatment 2 is accepted at the toe and throws at the head.
qv::earthwork::EndTreatment ReadEnd(const Fields& b, const char* key, int maxKind) {
  qv::earthwork::EndTreatment t;
  if (!b.Has(key)) return t;
  const Fields e = b.Object(key);
  e.Only({"treatment", "angle", "c", "phi"});
  t.kind = e.Int("treatment", 0);
  if (t.kind < 0 || t.kind > maxKind)
    throw FieldError("項目 \"" + e.Path("treatment") + "\" は 0-" + std::to_string(maxKind) + " です");
  // Omitted values are carried on as kNoValue whatever the kind is. Nothing here demands the angle
  // or strengths that a treatment may need.
  t.angleDeg = e.Num("angle", kNoValue);
  t.c = e.Num("c", kNoValue);
  t.phiDeg = e.Num("phi", kNoValue);
  return t;
}

// The fill material (absent: none, for a road that only cuts).
qv::earthwork::FillMaterial ReadFill(const Fields& b) {
  qv::earthwork::FillMaterial m;
  // Absence is not an error here, so a caller that needs a fill must check for it first. The
  // counterweight route does so by calling Object("fill"), which throws when the block is missing
  // or null.
  if (!b.Has("fill")) return m;
  const Fields f = b.Object("fill");
  f.Only({"gamma_t", "gamma_sat", "c", "phi"});
  m.name = "盛土";
  m.gammaT = f.Num("gamma_t");
  // The saturated weight is the only optional property once the block exists; the other three
  // throw when missing.
  m.gammaSat = f.Num("gamma_sat", kNoValue);
  m.c = f.Num("c");
  m.phiDeg = f.Num("phi");
  return m;
}

// The toe and head treatments into a counterweight fill's or a road's record
// (their members share names).
template <class Record>
void SetEnds(const Fields& b, Record& d) {
  const auto toe = ReadEnd(b, "toe", 3), head = ReadEnd(b, "head", 1);
  d.m_nToe = toe.kind, d.m_dToeAngle = toe.angleDeg, d.m_dToeC = toe.c, d.m_dToePhi = toe.phiDeg;
  d.m_nHead = head.kind, d.m_dHeadAngle = head.angleDeg, d.m_dHeadC = head.c, d.m_dHeadPhi = head.phiDeg;
}

// The road's slope segments of one group and side (up to three, in order).
void ReadSlopes(const Fields& b, const char* group, int groupIndex, CKiriMoriData& d) {
  // An absent group or side leaves its slope records as they were constructed, so a road may give
  // only the parts it has.
  if (!b.Has(group)) return;
  const Fields g = b.Object(group);
  g.Only({"left", "right"});
  for (int side = 0; side < 2; ++side) {
    const char* name = side == 0 ? "left" : "right";
    if (!g.Has(name)) continue;
    const auto segs = g.Objects(name);
    // The count is checked before any record is written, because j goes straight into SlopeIndex,
    // which is meant for the segments 0 to 2 of a group and side.
    if (segs.size() > 3) throw FieldError("項目 \"" + g.Path(name) + "\" は 3 つまでです");
    for (std::size_t j = 0; j < segs.size(); ++j) {
      const Fields& f = segs[j];
      f.Only({"gradient", "height", "berm_width", "berm_ratio", "count", "berm_falls"});
      // The group is 0 for cut and 1 for fill, and the side is 0 for left and 1 for right. The
      // second right-hand fill segment is therefore SlopeIndex(1, 1, 1).
      CKiriMoriSlope& s = d.m_slopes[CKiriMoriData::SlopeIndex(groupIndex, side, static_cast<int>(j))];
      s.m_dN = f.Num("gradient");
      s.m_dHeight = f.Num("height");
      s.m_dWidth = f.Num("berm_width", 0.0);
      s.m_dRatio = f.Num("berm_ratio", 0.0);
      s.m_nCount = f.Int("count", 1);
      s.m_nDirection = f.Flag("berm_falls", false) ? 1 : 0;
    }
  }
}

// The road study: rows of the centre position (vary centre_x) or the
// centre elevation (vary centre_y).
int RunRoad(const std::string& file, const Problem& pb, const Fields& b, CConditionList& list, CCase& c) {
  // The design, method and planned factor are read by the caller, but they must be named here too
  // or Only would refuse them.
  b.Only({"design", "method", "planned_fs", "vary", "range", "centre_x", "centre_y", "half_widths",
          "cross_falls", "cut_slopes", "fill_slopes", "fill", "toe", "head"});
  CKiriMoriData d;
  d.m_pCase = &c;
  d.m_nMethod = b.Choice("vary", {"centre_x", "centre_y"}) == "centre_x" ? 0 : 1;
  // The same index selects the method and its centre record, so only the record of the varied
  // coordinate is filled.
  CKiriMoriCentre& m = d.m_centre[d.m_nMethod];
  const auto range = b.Numbers("range");
  if (range.size() != 3)
    throw FieldError("項目 \"" + b.Path("range") + "\" は [start, end, step] ではありません");
  for (int k = 0; k < 3; ++k) m.m_dRange[k] = range[static_cast<std::size_t>(k)];
  // The fixed value is the other coordinate: with vary centre_x, centre_y is required and centre_x
  // is refused below.
  m.m_dFixed = b.Num(d.m_nMethod == 0 ? "centre_y" : "centre_x");
  if (b.Has(d.m_nMethod == 0 ? "centre_x" : "centre_y"))
    throw FieldError("項目 \"" + b.Path(d.m_nMethod == 0 ? "centre_x" : "centre_y") +
                     "\" は vary の値です (range で与えます)");
  const auto half = b.Numbers("half_widths");
  // Without cross falls both sides are level. Both arrays must hold two values, left first, before
  // the loop indexes them by side.
  const auto falls = b.Has("cross_falls") ? b.Numbers("cross_falls") : std::vector<double>{0.0, 0.0};
  if (half.size() != 2 || falls.size() != 2)
    throw FieldError("項目 \"" + b.Path("half_widths") + "\" と \"" + b.Path("cross_falls") +
                     "\" は [左, 右] です");
  for (int side = 0; side < 2; ++side) {
    m.m_dLength[side] = half[static_cast<std::size_t>(side)];
    m.m_dRatio[side] = falls[static_cast<std::size_t>(side)];
  }
  ReadSlopes(b, "cut_slopes", 0, d);
  ReadSlopes(b, "fill_slopes", 1, d);
  const auto fill = ReadFill(b);
  d.m_strFillName = fill.name;
  d.m_dFillGammaT = fill.gammaT, d.m_dFillGammaSat = fill.gammaSat, d.m_dFillC = fill.c,
  d.m_dFillPhi = fill.phiDeg;
  SetEnds(b, d);
  // The expectations are read before the study runs, so a fault in them stops the problem before
  // any calculation.
  const auto quantities =
      ReadQuantities(Fields(pb.doc, ""), {"quantity", "value", "tol", "row"}, {"fs", "pr", "cut", "fill"});
  std::string why;
  // A study that cannot run counts as one failed line, however many quantities were expected.
  if (!RunRoadStudy(d, &list, &why)) return ReportUncomputable(file, "earthwork", why);
  const auto& rows = *d.Rows();
  const bool seismic = pb.kh > 0;
  int failures = 0;
  for (const Quantity& q : quantities) {
    // A negative row number selects the first row, so it never reaches the unsigned conversion.
    const std::size_t row = q.row < 0 ? 0 : static_cast<std::size_t>(q.row);
    // The value starts as NaN, which ReportLine never passes, so an expectation for a row that
    // does not exist fails with the reason set below.
    double v = std::nan("");
    std::string reason = "行 " + std::to_string(row) + " がありません";
    if (row < rows.size()) {
      const CKiriMoriRow& r = *rows[row];
      reason = r.m_strReason.empty() ? "計算できません" : r.m_strReason;
      v = q.what == "fs"    ? (seismic ? r.m_dFsE : r.m_dFsN)
          : q.what == "pr"  ? (seismic ? r.m_dPrE : r.m_dPrN)
          : q.what == "cut" ? r.m_dCut
                            : r.m_dFill;
      // Values that isvalids rejects become NaN, so that ReportLine fails them and prints the
      // row's reason instead of comparing them with the reference.
      if (!isvalids(v)) v = std::nan("");
    }
    failures += ReportLine(file, q.label, v, q.value, q.tol, reason);
  }
  return failures;
}

}  // namespace

// Builds the site model once for all three designs, then hands a road to RunRoad and treats the
// two bench designs here. The check for unknown fields waits until the design is known, because a
// road accepts other fields than a bench.
int RunEarthworkProblem(const std::string& file, const Problem& pb) {
  const Fields top(pb.doc, "");
  const Fields b = top.Object("earthwork");
  const std::string design = b.Choice("design", {"soil_removal", "counterweight_fill", "road"});
  const std::string method = b.Choice("method", {"fellenius", "modified_fellenius", "bishop", "janbu"});
  if (pb.isSearch)
    throw FieldError("項目 \"surface.search\" は earthwork の問題では使えません (circle か polyline)");
  CConditionList list;
  CCase c;
  if (!BuildSiteModel(pb, CalcTypeOf(method), list, c))
    return ReportUncomputable(file, "earthwork", "区域や幅で変わる荷重のある断面は現場のモデルにできません");
  // The slip surface goes into the list and case that BuildSiteModel has just filled, so this call
  // has to follow it and precede the studies.
  AddSlideFace(pb.surface, pb.polyline, list, c);
  // One planned factor from the file serves both the normal and the seismic condition.
  c.m_dPlanFsN = b.Num("planned_fs");
  c.m_dPlanFsE = b.Num("planned_fs");
  if (design == "road") return RunRoad(file, pb, b, list, c);

  b.Only({"design", "method", "planned_fs", "vary", "range", "level", "width", "slope_height", "gradient",
          "berm_length", "berm_ratio", "point", "fill", "toe", "head"});
  const bool fill = design == "counterweight_fill";
  const std::string vary = b.Choice("vary", {"level", "width", "slope_height", "gradient"});
  // These numbers must match the order of the names in ReadBench: slope_height gives 2, which is
  // the slot of m_dHeight.
  const int benchMethod = vary == "level" ? 0 : vary == "width" ? 1 : vary == "slope_height" ? 2 : 3;
  // The field list above is shared by both bench designs, so the fields that only a fill uses are
  // refused separately for soil removal.
  if (!fill)
    for (const char* k : {"fill", "toe", "head"})
      if (b.Has(k)) throw FieldError("項目 \"" + b.Path(k) + "\" は counterweight_fill だけのものです");
  const auto quantities = ReadQuantities(top, {"quantity", "value", "tol", "row"}, {"fs", "pr", "volume"});

  CHaidoData cut;
  CMoridoData heap;
  // Both records are declared outside the branches because param, taken from the one in use, is
  // still read for its rows after the study.
  CBenchParam* param = nullptr;
  std::string why;
  bool ran = false;
  if (fill) {
    b.Object("fill");  // required for a fill
    const auto m = ReadFill(b);
    heap.m_pCase = &c;
    heap.m_nMethod = benchMethod;
    heap.m_strName = m.name;
    heap.m_dGammaT = m.gammaT, heap.m_dGammaSat = m.gammaSat, heap.m_dC = m.c, heap.m_dPhi = m.phiDeg;
    SetEnds(b, heap);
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
    // As for a road, a negative row means the first one, and a row beyond the results leaves NaN
    // and fails.
    const int row = q.row < 0 ? 0 : q.row;
    double v = std::nan("");
    std::string reason = "行 " + std::to_string(row) + " がありません";
    if (row < static_cast<int>(param->m_rows.size())) {
      const CBenchRow& r = *param->m_rows[static_cast<std::size_t>(row)];
      reason = r.m_strReason.empty() ? "計算できません" : r.m_strReason;
      // A horizontal coefficient above zero selects the seismic factor and force; the volume does
      // not depend on it.
      v = q.what == "fs"   ? (seismic ? r.m_dFsE : r.m_dFsN)
          : q.what == "pr" ? (seismic ? r.m_dPrE : r.m_dPrN)
                           : r.m_dVolume;
      if (!isvalids(v)) v = std::nan("");
    }
    failures += ReportLine(file, q.label, v, q.value, q.tol, reason);
  }
  return failures;
}

}  // namespace qv::verify
