// The section sheet's blocks beside the section: the results table or the
// analysis conditions, the countermeasure flow chart and the C - tan φ
// diagram, all in sheet millimetres.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "calc/cfai_graph.h"
#include "interchange/cad_export.h"
#include "interchange/cad_steps.h"
#include "lib/base/sentinel.h"
#include "lib/engine/calc_driver.h"
#include "lib/engine/slice_list.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/cfai.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/safty_danmen.h"
#include "lib/sitemodel/unit_filter.h"

namespace {

// This is exactly half of kPiForText, so DrawText's division gives 0.5 and its truncation a full
// 900 tenths of a degree. A more precise pi/2 is slightly smaller and would be cut to 899.
constexpr double kHalfPi = 1.5707963268;
// These are layer numbers as passed to SelectLayer, not indices into m_layers.
constexpr int kTitleLayer = 14, kFrameLayer = 15, kTextLayer = 16;

// The quantity code q goes to both calls, so rounding and formatting follow the same quantity.
std::string Val(double v, int q) { return CUnitFilter::ValidValStr(CUnitFilter::RoundUnit(v, q), q); }

// The format must hold exactly one %s. Output beyond 255 bytes is cut off.
std::string Format(const char* fmt, const std::string& a) {
  char b[256];
  std::snprintf(b, sizeof b, fmt, a.c_str());
  return b;
}

// Grid labels with the decimals the step needs (at least two).
std::string GridLabel(double v, double step) {
  int decimals = 2;
  // Decimals are added until the step becomes a whole number: 0.005 * 100 = 0.5 is not whole,
  // 0.005 * 1000 = 5 is, so three are used. The tolerance absorbs binary rounding, and the limit
  // of 12 ends the loop for steps such as 1/3.
  while (decimals < 12 &&
         std::fabs(step * std::pow(10.0, decimals) - std::round(step * std::pow(10.0, decimals))) > 1e-6)
    ++decimals;
  char b[64];
  std::snprintf(b, sizeof b, "%.*f", decimals, v);
  return b;
}

}  // namespace

// The row must be 0 to 9, as it is not checked. The five cells keep the order in which the tables
// read them: kind, symbol, unit, normal, seismic.
void CCadExport::SetResultRow(int row, const char* kind, const char* symbol, const char* unit,
                              const std::string& normal, const std::string& seismic) {
  m_resultRows[static_cast<std::size_t>(row)] = {kind, symbol, unit, normal, seismic};
}

// The result refers into m_resultRows and changes when that row is set again. The text layer and
// its pen are left selected, so the caller can draw the remaining cells at once.
const std::array<std::string, 5>& CCadExport::TableRow(int drawn, bool pastNormalForce, double x, double ry,
                                                       double width) {
  // Without the normal force its row is skipped.
  const int stored = pastNormalForce && !ShowsNormalForce() ? drawn + 1 : drawn;
  const auto& r = m_resultRows[static_cast<std::size_t>(std::min(stored, kResultRows - 1))];
  // The padding centres small text in a row one medium height tall: on A1 these are 5 and 7 mm,
  // which leaves 1 mm above and below.
  const double hS = GetSmallTextHeight(), pad = (GetMediumTextHeight() - hS) / 2;
  SelectLayer(kFrameLayer);
  SelectPen(-1);
  Line(x, ry, x + width, ry);
  SelectLayer(kTextLayer);
  SelectPen(-1);
  Text(r[0], x + 2 * pad, ry - pad, hS, qv::kTaLeft | qv::kTaTop);
  return r;
}

// Without a case, as on the flow sheet, the method counts as 0 and the row is shown.
bool CCadExport::ShowsNormalForce() const {
  const int method = m_pCase != nullptr ? m_pCase->m_nCalcType : 0;
  return method != 4 && method != 5 && method != 6;
}

// Needs m_pCase, which is dereferenced below. The table starts 1.5 medium heights under the
// title's top, and the C - tan φ block is added only when the case has a CF record id.
void CCadExport::DrawResultBlock() {
  double x, y;
  BlockOrigin(2, x, y);
  const double hM = GetMediumTextHeight();
  SelectLayer(kTitleLayer);
  SelectPen(-1);
  Text(Format("計算結果  － %s －", CCalcDriver::CalcNameFromCase(m_pCase)), x, y, hM,
       qv::kTaLeft | qv::kTaTop);
  DrawResultTable(x, y - 1.5 * hM);
  if (m_pCase->GetCFID(m_pSite) != -1) DrawCTanPhiBlock(m_pCase);
}

void CCadExport::DrawResultTable(double x, double y) {
  const qv::CaseCalculation& calc = Calculation();
  const CSliceList& slices = calc.Slices();
  const double fsN = calc.fsN, fsE = calc.fsE, prN = calc.PairedPr(false), prE = calc.PairedPr(true);
  // Clearing all rows first keeps cells of a previously drawn table out of this one.
  for (auto& row : m_resultRows) row = {};
  const bool quake = m_pCase->m_bQuake != 0;
  const bool normalForce = ShowsNormalForce();
  struct Row {
    const char *kind, *symbol, *unit;
    std::string normal, seismic;
  };
  // The order is relied on by the tables: DrawTable5 gives rows 4 to 6 a single value and takes
  // row 7 for the normal force. Moving a row here means changing those indices as well.
  const Row rows[10] = {
      {"地盤水平震度係数", "Kh", "－", "－", Val(m_pCase->m_dKh, 21)},
      {"安全率", "Fs", "－", Val(fsN, 13), Val(fsE, 13)},
      {"計画安全率", "p.Fs", "－", Val(m_pCase->m_dPlanFsN, 13), Val(m_pCase->m_dPlanFsE, 13)},
      {"抑止力", "Pr", "kN/m", Val(prN, 25), Val(prE, 25)},
      {"すべり面長", "L", "m", Val(slices.GetTotalL(), 22), ""},
      {"面積", "A", "m2", Val(slices.GetTotalA(), 1), ""},
      {"間隙水圧", "U", "kN/m", Val(slices.GetTotalU(), 31), ""},
      {"法線力", "N", "kN/m", Val(slices.GetTotalN(), 24), Val(slices.GetTotalNNe(), 24)},
      {"地すべり抵抗力", "S", "kN/m", Val(slices.GetTotalS(), 28), Val(slices.GetTotalSe(), 28)},
      {"地すべり力", "T", "kN/m", Val(slices.GetTotalT(), 29), Val(slices.GetTotalTTe(), 29)},
  };
  if (quake) {
    for (int i = 0; i < 10; ++i)
      SetResultRow(i, rows[i].kind, rows[i].symbol, rows[i].unit, rows[i].normal, rows[i].seismic);
    DrawTable5(normalForce ? 10 : 9, x, y);
  } else {
    // Without an earthquake the Kh row is left out and the others move up by one, so the normal
    // force sits at index 6, the index DrawTable4 tests.
    for (int i = 1; i < 10; ++i)
      SetResultRow(i - 1, rows[i].kind, rows[i].symbol, rows[i].unit, rows[i].normal, "");
    DrawTable4(normalForce ? 9 : 8, x, y);
  }
}

// Column positions are multiples of the small text height and rows are one medium height tall,
// under a header of two small heights. On A1 with 8 rows the table is 40 * 5 = 200 mm wide and 10
// + 56 = 66 mm high.
void CCadExport::DrawTable4(int n, double x, double y) {
  const double hS = GetSmallTextHeight(), hM = GetMediumTextHeight();
  const double pad = (hM - hS) / 2, height = 2 * hS + n * hM;
  SelectLayer(kFrameLayer);
  SelectPen(-1);
  Line(x, y, x + 40 * hS, y);
  for (double c : {0.0, 18.0, 24.0, 30.0, 40.0}) Line(x + c * hS, y, x + c * hS, y - height);
  SelectLayer(kTextLayer);
  SelectPen(-1);
  const double hy = y - hS / 2;
  Text("種別", x + 9 * hS, hy, hS, qv::kTaCenter | qv::kTaTop);
  Text("記号", x + 21 * hS, hy, hS, qv::kTaCenter | qv::kTaTop);
  Text("単位", x + 27 * hS, hy, hS, qv::kTaCenter | qv::kTaTop);
  Text("数値", x + 35 * hS, hy, hS, qv::kTaCenter | qv::kTaTop);
  double ry = y - 2 * hS;
  for (int i = 0; i < n; ++i) {
    // From row 6 on, the normal force may have to be skipped: with 8 rows, drawn rows 6 and 7 then
    // show stored rows 7 and 8.
    const auto& r = TableRow(i, n > 5 && i >= 6, x, ry, 40 * hS);
    Text(r[1], x + 21 * hS, ry - pad, hS, qv::kTaCenter | qv::kTaTop);
    Text(r[2], x + 27 * hS, ry - pad, hS, qv::kTaCenter | qv::kTaTop);
    Text(r[3], x + 37 * hS, ry - pad, hS, qv::kTaRight | qv::kTaTop);
    ry -= hM;
  }
  SelectLayer(kFrameLayer);
  SelectPen(-1);
  // After the loop ry equals y - height, so this rule closes the table where the vertical lines
  // end.
  Line(x, ry, x + 40 * hS, ry);
}

// The header takes two medium heights: the value column has its caption in the upper band and the
// normal and seismic captions in the lower one.
void CCadExport::DrawTable5(int n, double x, double y) {
  const double hS = GetSmallTextHeight(), hM = GetMediumTextHeight();
  const double pad = (hM - hS) / 2, bottom = y - (2 * hM + n * hM);
  SelectLayer(kFrameLayer);
  SelectPen(-1);
  Line(x, y, x + 45 * hS, y);
  for (double c : {0.0, 17.0, 23.0, 29.0, 45.0}) Line(x + c * hS, y, x + c * hS, bottom);
  const double dx = x + 37 * hS;
  // The line between normal and seismic values is interrupted over rows 4 to 6, which hold one
  // value. Four rows below the two-row header end at 2 + 4 = 6 medium heights, and the three
  // merged rows end at 9. Short tables do not reach those rows and get an unbroken line.
  if (n <= 4) {
    Line(dx, y - hM, dx, bottom);
  } else {
    Line(dx, y - hM, dx, y - 6 * hM);
    Line(dx, y - 9 * hM, dx, bottom);
  }
  Line(x + 29 * hS, y - hM, x + 45 * hS, y - hM);
  SelectLayer(kTextLayer);
  SelectPen(-1);
  // Text hangs from its top edge, so half a text height is added to centre it on the middle of the
  // header at y - hM.
  const double hy = y - hM + hS / 2;
  Text("種別", x + 8.5 * hS, hy, hS, qv::kTaCenter | qv::kTaTop);
  Text("記号", x + 20 * hS, hy, hS, qv::kTaCenter | qv::kTaTop);
  Text("単位", x + 26 * hS, hy, hS, qv::kTaCenter | qv::kTaTop);
  Text("数値", x + 37 * hS, y - hM / 2 + hS / 2, hS, qv::kTaCenter | qv::kTaTop);
  Text("常時", x + 33 * hS, y - 1.5 * hM + hS / 2, hS, qv::kTaCenter | qv::kTaTop);
  Text("地震時", x + 41 * hS, y - 1.5 * hM + hS / 2, hS, qv::kTaCenter | qv::kTaTop);
  double ry = y - 2 * hM;
  for (int i = 0; i < n; ++i) {
    const auto& r = TableRow(i, n > 6 && i >= 7, x, ry, 45 * hS);
    Text(r[1], x + 20 * hS, ry - pad, hS, qv::kTaCenter | qv::kTaTop);
    Text(r[2], x + 26 * hS, ry - pad, hS, qv::kTaCenter | qv::kTaTop);
    // The single value is right-aligned at 40, inside the merged cell from 29 to 45; the seismic
    // cell of these rows is not drawn.
    if (i >= 4 && i <= 6) {
      Text(r[3], x + 40 * hS, ry - pad, hS, qv::kTaRight | qv::kTaTop);
    } else {
      Text(r[3], x + 35 * hS, ry - pad, hS, qv::kTaRight | qv::kTaTop);
      Text(r[4], x + 43 * hS, ry - pad, hS, qv::kTaRight | qv::kTaTop);
    }
    ry -= hM;
  }
  SelectLayer(kFrameLayer);
  SelectPen(-1);
  Line(x, ry, x + 45 * hS, ry);
}

// The first step may have no result, so null can be returned for a flow that is not empty.
CCase* CCadExport::FlowFirstCase() const {
  if (m_pSaftyDanmen == nullptr || m_pSaftyDanmen->GetSize() == 0) return nullptr;
  return m_pSaftyDanmen->GetAt(0)->result;
}

void CCadExport::DrawFlowBlock() {
  double x, y;
  BlockOrigin(1, x, y);
  const double hM = GetMediumTextHeight();
  SelectLayer(kTitleLayer);
  SelectPen(-1);
  Text("対策工フロー図", x, y, hM, qv::kTaLeft | qv::kTaTop);
  CCase* first = FlowFirstCase();
  // Without a first case the block keeps its title only; the conditions and the diagram both need
  // that case.
  if (first == nullptr) return;
  DrawFlowChart(x, y - 1.5 * hM);
  DrawConditions(first);
  if (first->GetCFID(m_pSite) != -1) DrawCTanPhiBlock(first);
}

// Expects at least one step, which DrawFlowBlock ensures. Each step after the first adds 5 small
// text heights, as do the remarks: three steps without remarks on A1 give 10 + 50 + 10 = 70 mm.
void CCadExport::DrawFlowChart(double x, double y) {
  if (m_pSaftyDanmen == nullptr) return;
  const CSaftyDanmen& flow = *m_pSaftyDanmen;
  const int n = flow.GetSize();
  const double hS = GetSmallTextHeight();
  const bool remarks = flow.m_bRemarks != 0;
  const double height = 2 * hS + (n - 1) * 5 * hS + 2 * hS + (remarks ? 5 * hS : 0.0);
  SelectLayer(kFrameLayer);
  SelectPen(-1);
  ClosedPolyline({{x, y}, {x, y - height}, {x + 45 * hS, y - height}, {x + 45 * hS, y}});
  double ry = y - hS;
  bool lastQuake = false;
  for (int i = 0; i < n; ++i) {
    const sKaiseki* step = flow.GetAt(i);
    const CCase* c = step != nullptr ? step->result : nullptr;
    // A step without a result leaves its place blank but still takes its 5 text heights, so the
    // later steps stay in line with the frame height computed above.
    if (c != nullptr) {
      SelectLayer(kTextLayer);
      SelectPen(-1);
      Text(c->GetCaseName(), x + 12 * hS, ry, hS, qv::kTaCenter | qv::kTaTop);
      Text(" Fs=" + Val(c->m_dFs, 13), x + 25 * hS, ry, hS, qv::kTaLeft | qv::kTaTop);
      // Seismic values go in parentheses on a second line, directly under the normal ones.
      if (c->m_bQuake)
        Text("(Fs=" + Val(c->m_dFsE, 13) + ")", x + 25 * hS, ry - hS, hS, qv::kTaLeft | qv::kTaTop);
      // The restraining force is shown only where a planned safety factor is set; the seismic one
      // needs its own planned factor and the earthquake flag.
      if (isvalids(c->m_dPlanFsN)) {
        Text(" Pr=" + Val(c->m_dPr, 25) + "kN/m", x + 35 * hS, ry, hS, qv::kTaLeft | qv::kTaTop);
        if (c->m_bQuake && isvalids(c->m_dPlanFsE))
          Text("(Pr=" + Val(c->m_dPrE, 25) + "kN/m)", x + 35 * hS, ry - hS, hS, qv::kTaLeft | qv::kTaTop);
      }
      if (i > 0) {
        SelectLayer(kFrameLayer);
        SelectPen(-1);
        // The previous step's two lines end 3 text heights above this step's top. The arrow
        // reaches from 1 to 3 heights above it, filling the gap down to its tip, and the step's
        // comment stands beside the shaft.
        DrawArrow(x + 12 * hS, ry + hS, hS);
        SelectLayer(kTextLayer);
        SelectPen(-1);
        Text(step->comment, x + 20 * hS, ry + 2.5 * hS, hS, qv::kTaLeft | qv::kTaTop);
      }
      lastQuake = c->m_bQuake != 0;
    }
    ry -= 5 * hS;
  }
  if (remarks) {
    SelectLayer(kTextLayer);
    SelectPen(-1);
    // The remarks are not drawn in index order: 0 takes the place of a case name, 2 and 3 the two
    // value lines beside it, and 1 the comment next to the arrow.
    Text(flow.m_remarks[0], x + 12 * hS, ry, hS, qv::kTaCenter | qv::kTaTop);
    Text(flow.m_remarks[2], x + 25 * hS, ry, hS, qv::kTaLeft | qv::kTaTop);
    Text(flow.m_remarks[3], x + 25 * hS, ry - hS, hS, qv::kTaLeft | qv::kTaTop);
    SelectLayer(kFrameLayer);
    SelectPen(-1);
    DrawArrow(x + 12 * hS, ry + hS, hS);
    SelectLayer(kTextLayer);
    SelectPen(-1);
    Text(flow.m_remarks[1], x + 20 * hS, ry + 2.5 * hS, hS, qv::kTaLeft | qv::kTaTop);
  }
  // No layer is selected here because each path with lastQuake set ends on the text layer. The
  // note hangs just below the frame.
  if (lastQuake) Text("()内の数値は地震時", x + 45 * hS, y - height, hS, qv::kTaRight | qv::kTaTop);
}

// The tip is at (x, y) and the arrow points down: the head is 2s wide and s / 2 high, the shaft s
// wide and ending at y + 2s. With s = 5 it is 10 mm wide and 10 mm high.
void CCadExport::DrawArrow(double x, double y, double s) {
  ClosedPolyline({{x, y},
                  {x - s, y + s / 2},
                  {x - s / 2, y + s / 2},
                  {x - s / 2, y + 2 * s},
                  {x + s / 2, y + 2 * s},
                  {x + s / 2, y + s / 2},
                  {x + s, y + s / 2}});
}

// Uses block 2, the place DrawResultBlock also uses, so a sheet should carry only one of the two.
// The case must not be null.
void CCadExport::DrawConditions(CCase* c) {
  double x, y;
  BlockOrigin(2, x, y);
  const double hM = GetMediumTextHeight();
  SelectLayer(kTitleLayer);
  SelectPen(-1);
  Text(Format("解析条件  － %s －", CCalcDriver::CalcNameFromCase(c)), x, y, hM, qv::kTaLeft | qv::kTaTop);
  for (auto& row : m_resultRows) row = {};
  if (c->m_bQuake) {
    SetResultRow(0, "地盤水平震度係数", "Kh", "－", "－", Val(c->m_dKh, 21));
    SetResultRow(1, "初期安全率", "Fs", "－", Val(c->m_dFs, 13), Val(c->m_dFsE, 13));
    SetResultRow(2, "計画安全率", "p.Fs", "－", Val(c->m_dPlanFsN, 13), Val(c->m_dPlanFsE, 13));
    // With so few rows the normal-force index is never reached, so the method of m_pCase, which
    // may be null here, has no influence on this table.
    DrawTable5(3, x, y - 1.5 * hM);
  } else {
    SetResultRow(0, "初期安全率", "Fs", "－", Val(c->m_dFs, 13), "");
    SetResultRow(1, "計画安全率", "p.Fs", "－", Val(c->m_dPlanFsN, 13), "");
    DrawTable4(2, x, y - 1.5 * hM);
  }
}

void CCadExport::DrawCTanPhiBlock(CCase* c) {
  double x, y;
  BlockOrigin(3, x, y);
  const double hM = GetMediumTextHeight(), hS = GetSmallTextHeight();
  SelectLayer(kTitleLayer);
  SelectPen(-1);
  Text("C-tanφ関係図", x, y, hM, qv::kTaLeft | qv::kTaTop);
  // The diagram is a square of 10 medium heights inside a larger frame. On A1 it is 70 mm in a
  // frame 105 mm wide and 120 mm high, which leaves 30 mm at the left for the C labels and room
  // below for the two value lines.
  const double g = 10 * hM, yt = y - 1.5 * hM;
  SelectLayer(kFrameLayer);
  SelectPen(-1);
  ClosedPolyline(
      {{x, yt}, {x, yt - 1.5 * g - 3 * hS}, {x + 1.5 * g, yt - 1.5 * g - 3 * hS}, {x + 1.5 * g, yt}});
  const double gx = x + 6 * hS, gy = yt - hS;
  ClosedPolyline({{gx, gy}, {gx + g, gy}, {gx + g, gy - g}, {gx, gy - g}});
  CCFaiGraph graph;
  const bool made = graph.Create(c, m_pSite);
  const SCF* rec = m_pSite != nullptr ? m_pSite->GetCF(c->GetCFID(m_pSite)) : nullptr;
  // Without a CF record the block ends with its title and empty frames. A record whose graph could
  // not be created still gets the axis captions and the values.
  if (rec == nullptr) return;
  DrawCTanPhiGraph(gx, gy - g, g, g, made ? &graph : nullptr);
  SelectLayer(kTextLayer);
  SelectPen(-1);
  Text("C = " + Val(rec->m_dC, 3) + " (kN/m2)", x + 2 * hS, yt - 1.5 * g, hS, qv::kTaLeft | qv::kTaTop);
  // The angle is stored in degrees. An unset angle passes on as no value, so the tangent is not
  // taken of the marker number.
  const double tanPhi = isvalids(rec->m_dPhi) ? std::tan(rec->m_dPhi / 180 * 3.1415926536) : qv::kNoValue;
  Text("tanφ = " + Val(tanPhi, 11) + "  ( φ = " + Val(rec->m_dPhi, 10) + "°)", x + 2 * hS,
       yt - 1.5 * g - 1.5 * hS, hS, qv::kTaLeft | qv::kTaTop);
}

// tan φ runs to the right and C upward. Each axis ends 10 percent beyond its largest value: a
// largest C of 20 gives a range of 22, so 20 is drawn at 20 / 22, about 0.91 of the height.
void CCadExport::DrawCTanPhiGraph(double x0, double y0, double w, double h, const CCFaiGraph* graph) {
  const double hS = GetSmallTextHeight();
  const double maxC = graph != nullptr && isvalids(graph->GetMaxC()) ? graph->GetMaxC() : 0.0;
  const double maxT = graph != nullptr && isvalids(graph->GetMaxTanPhi()) ? graph->GetMaxTanPhi() : 0.0;
  const double rC = 1.1 * maxC, rT = 1.1 * maxT;
  // No range on an axis: its captions only, nothing divided by it.
  const bool hasC = rC > 0.0 && std::isfinite(rC), hasT = rT > 0.0 && std::isfinite(rT);
  SelectLayer(kTextLayer);
  SelectPen(-1);
  Text(CUnitFilter::IsEnableSIUnit() ? "C(kN/m2)" : "C(tf/m2)", x0 - hS, y0 + h + hS / 2, hS,
       qv::kTaRight | qv::kTaTop);
  if (hasC) {
    // The step is derived from a fifth of the axis range and also decides the decimals of the
    // labels.
    const double step = qv::cadx::CTanPhiStep(rC / 5);
    for (double c : qv::cadx::SteppedPositions(0.0, maxC, step, false)) {
      const double yy = y0 + h * c / rC;
      // At zero the grid line would fall on the square's own edge, so only the label is drawn.
      if (c != 0.0) {
        SelectLayer(kFrameLayer);
        // Pen 3 is the thin dotted one. It stays current until changed, hence the return to the
        // layer's pen before each label.
        SelectPen(3);
        Line(x0, yy, x0 + w, yy);
      }
      SelectLayer(kTextLayer);
      SelectPen(-1);
      Text(GridLabel(c, step), x0 - hS / 2, yy + hS / 2, hS, qv::kTaRight | qv::kTaTop);
    }
  }
  SelectLayer(kTextLayer);
  SelectPen(-1);
  Text("tanφ", x0 + w - hS / 2, y0 - hS, hS, qv::kTaRight | qv::kTaTop, kHalfPi);
  if (hasT) {
    const double step = qv::cadx::CTanPhiStep(rT / 5);
    for (double t : qv::cadx::SteppedPositions(0.0, maxT, step, false)) {
      const double xx = x0 + w * t / rT;
      if (t != 0.0) {
        SelectLayer(kFrameLayer);
        SelectPen(3);
        Line(xx, y0 + h, xx, y0);
      }
      SelectLayer(kTextLayer);
      SelectPen(-1);
      // The tan φ labels are turned by a quarter, so a right-aligned label extends along the
      // vertical and neighbouring labels do not run into each other sideways.
      Text(GridLabel(t, step), xx - hS / 2, y0 - hS / 2, hS, qv::kTaRight | qv::kTaTop, kHalfPi);
    }
  }
  // The curves are divided by both ranges, so both must exist. A null graph has no range and ends
  // here, which is why graph is used below without another test.
  if (!hasC || !hasT) return;
  SelectLayer(kFrameLayer);
  SelectPen(-1);
  CShapeArray* lines = const_cast<CCFaiGraph*>(graph)->GetLines();
  for (int i = 0; i < lines->GetSize(); ++i) {
    const CShape* line = lines->GetAt(i);
    if (line == nullptr) continue;
    for (int k = 0; k < line->GetSize(); ++k) {
      const CDPoint& p = *line->GetAt(k);
      // Distances are cut to whole millimetres: 70 * 0.25 / 0.55 = 31.8 is drawn at 31. Invalid
      // points are left out, and the points on either side are joined directly.
      if (p.IsValidPoint()) AddPoint(x0 + std::trunc(w * p.x / rT), y0 + std::trunc(h * p.y / rC));
    }
    FlushPolyline();
    // FlushPolyline keeps its points, so without this the next line would start with the previous
    // one.
    ClearPoints();
  }
  const double tA = graph->GetAdoptedTanPhi(), cA = graph->GetAdoptedC();
  if (!isvalids(tA) || !isvalids(cA)) return;
  const double xa = x0 + std::trunc(w * tA / rT), ya = y0 + std::trunc(h * cA / rC);
  // The adopted pair is marked by a path from the C axis across to the point and down to the tan φ
  // axis.
  AddPoint(x0, ya);
  AddPoint(xa, ya);
  AddPoint(xa, y0);
  FlushPolyline();
  ClearPoints();
}
