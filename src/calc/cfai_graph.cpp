/*
 * Builds and draws the C-tan φ diagram of a back-analysis: one line per case between its two end
 * values, the area those lines leave admissible, and the adopted point. CreateFor or
 * CreateFromCases sets the record and the maxima, from which BuildLines and BuildArea derive the
 * lines, frame and area. Draw needs a drawing context from SetTarget first. During a build,
 * m_bound shares one sliced calculation per case between all steps; outside a build, each request
 * that needs slices makes its own.
 */
#include "calc/cfai_graph.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "calc/case_calculation.h"
#include "lib/base/dc.h"
#include "lib/base/sentinel.h"
#include "lib/engine/calc_driver.h"
#include "lib/engine/slice_list.h"
#include "lib/sitemodel/cfai.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/unit_filter.h"

namespace {

constexpr double kPi = 3.1415926536;
// Marks a missing value. Results are tested with "> kNone", so only numbers above it count as
// present.
constexpr double kNone = -9e32;

// These methods get their line point by point from the driver; the others are taken as straight
// between the two ends.
bool CurvedMethod(int type) { return type == 4 || type == 5 || type == 6; }

// Keeps the unit filter's rounding switched off for a scope.
struct NoRounding {
  // The call hands back the former setting, so nested scopes restore each other's state in turn.
  int saved = CUnitFilter::EnableRoundValue(0);
  ~NoRounding() { CUnitFilter::EnableRoundValue(saved); }
};

std::string Fmt2(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2lf", v);
  return buf;
}

// True when p lies above the straight line through the first two points of
// the line (C of the line at p's tan φ below p's C).
bool IsAbove(const CShape& line, const CDPoint& p) {
  const CDPoint* a = line.GetAt(0);
  const CDPoint* b = line.GetAt(1);
  if (!a || !b) return false;
  const double dt = b->x - a->x;
  if (std::fabs(dt) < 1e-300) return p.x < a->x;  // a line on the C axis: everything right is below
  // For a line from (0, 10) to (0.5, 0) and a point at tan φ 0.25 with C = 6, cAt is 5, so the
  // point lies above.
  const double cAt = a->y + (b->y - a->y) / dt * (p.x - a->x);
  return cAt < p.y;
}

// The line lengthened at both ends so that it cuts the whole frame even
// where its ends lie on the frame's edges.
CShape Lengthened(const CShape& line, double by) {
  CShape out;
  const int n = line.GetSize();
  if (n < 2) return out;
  auto push = [&](const CDPoint& from, const CDPoint& to) {
    const double dx = to.x - from.x, dy = to.y - from.y, len = std::hypot(dx, dy);
    // Moves the end away from its neighbour: with by = 5, a segment from (0, 0) to (3, 4) ends at
    // (6, 8). An end segment of no length has no direction and keeps its end point.
    return len > 0 ? CDPoint(to.x + dx / len * by, to.y + dy / len * by) : to;
  };
  out.Add(push(*line.GetAt(1), *line.GetAt(0)));
  for (int i = 0; i < n; ++i) out.Add(*line.GetAt(i));
  out.Add(push(*line.GetAt(n - 2), *line.GetAt(n - 1)));
  return out;
}

// A value read off the C-tan φ line is kept within [0, end]; *ok drops to 0
// when it had to be lifted from below zero or the end itself is negative.
double ClampToEnd(double v, double end, int* ok) {
  // With an end of 20, -3 gives 0 and clears *ok, 25 gives 20 and leaves *ok alone, and 12 passes
  // unchanged. *ok is never raised here, so the caller sets it to 1 first.
  if (v < 0) {
    *ok = 0;
    return 0;
  }
  if (end < v) {
    if (end < 0) *ok = 0;
    return end;
  }
  return v;
}

}  // namespace

CCFaiGraph::CCFaiGraph() = default;

CCFaiGraph::~CCFaiGraph() { ReleaseRecord(); }

void CCFaiGraph::ReleaseRecord() {
  // Only a record made by CreateFromCases is deleted; one given to CreateFor stays with its owner.
  // Clearing the pointer makes a repeated call delete null, which does nothing.
  if (m_ownsRecord) delete m_record;
  m_record = nullptr;
}

// The bound calculations of one diagram being built; the record's cases
// keep their slices (their geometry) while it is.
struct CCFaiGraph::Building {
  explicit Building(CCFaiGraph& g) : graph(g) { graph.m_bound = &bound; }
  // Runs on every way out of the build, since the vector behind m_bound ends with this object.
  ~Building() { graph.m_bound = nullptr; }
  Building(const Building&) = delete;
  Building& operator=(const Building&) = delete;
  CCFaiGraph& graph;
  // The calculations are held by pointer, so a reference handed out by Bound stays valid when the
  // vector grows.
  std::vector<std::pair<const CCase*, std::unique_ptr<qv::CaseCalculation>>> bound;
};

bool CCFaiGraph::Create(CCase* c, CConditionList* list) {
  return CreateFor(c && list ? list->GetCF(c->GetCFID()) : nullptr, list);
}

bool CCFaiGraph::CreateFor(SCF* record, CConditionList* list) {
  // Lives until the function returns, so the back-analysis, the adopted value and the curved lines
  // all work on the same slices of a case.
  Building building(*this);
  ReleaseRecord();
  m_ownsRecord = false;
  m_list = list;
  m_maxC = 0;
  m_maxTanPhi = 0;
  m_record = record;
  if (!m_record || m_record->m_cases.GetSize() == 0) return false;
  for (int i = 0; i < m_record->m_cases.GetSize(); ++i) {
    CCase* k = m_record->m_cases.GetAt(i);
    // Must come before everything below: it writes the two end values that the maxima, the adopted
    // point and the lines read.
    BackCalcCase(k);
    if (m_maxC < k->m_dRevC) m_maxC = k->m_dRevC;
    if (m_maxTanPhi < k->m_dRevTanPhi) m_maxTanPhi = k->m_dRevTanPhi;
  }
  CCase* first = m_record->m_cases.GetAt(0);
  int ok = 1;
  const bool cGiven = qv::isvalids(m_record->m_dC), phiGiven = qv::isvalids(m_record->m_dPhi);
  if (cGiven && phiGiven) {
    m_adoptedC = m_record->m_dC;
    // The record holds φ in degrees, the diagram its tangent: 30 becomes about 0.577.
    m_adoptedTanPhi = std::tan(m_record->m_dPhi / 180 * kPi);
  } else if (cGiven && m_record->m_bCGiven) {
    // C fixed: the record's φ follows from the first case's line.
    m_adoptedC = m_record->m_dC;
    m_adoptedTanPhi = CalcTanPhiFromC(first, first->m_dAssumedFs, m_adoptedC, &ok);
    // The result is written back into the record in degrees, or as kNone when the line gave no
    // value.
    m_record->m_dPhi = qv::isvalids(m_adoptedTanPhi) ? std::atan(m_adoptedTanPhi) / kPi * 180 : kNone;
  } else if (phiGiven) {
    m_adoptedTanPhi = std::tan(m_record->m_dPhi / 180 * kPi);
    m_record->m_dC = CalcCFromTanPhi(first, first->m_dAssumedFs, m_adoptedTanPhi, &ok);
    m_adoptedC = m_record->m_dC;
  } else {
    // Also reached with a C but no φ when m_bCGiven is off.
    m_adoptedC = m_adoptedTanPhi = kNone;
  }
  BuildLines();
  return true;
}

void CCFaiGraph::CreateFromCases(CCaseArray* cases, CConditionList* list,
                                 const std::vector<std::uint16_t>* inSet) {
  Building building(*this);
  ReleaseRecord();
  m_record = new SCF;
  m_ownsRecord = true;
  m_list = list;
  m_maxC = 0;
  m_maxTanPhi = 0;
  for (int i = 0; cases && i < cases->GetSize(); ++i) {
    // inSet runs parallel to cases. An index past its end counts as not chosen, while a null inSet
    // lets every case through.
    if (inSet && (i >= static_cast<int>(inSet->size()) || !(*inSet)[i])) continue;
    const CCase* k = cases->GetAt(i);
    // The negated comparisons drop a NaN end value as well as a missing one.
    if (!k || !(k->m_dRevC > kNone) || !(k->m_dRevTanPhi > kNone)) continue;
    if (m_maxC < k->m_dRevC) m_maxC = k->m_dRevC;
    if (m_maxTanPhi < k->m_dRevTanPhi) m_maxTanPhi = k->m_dRevTanPhi;
    m_record->m_cases.AddCopy(*k);
  }
  BuildLines();
}

void CCFaiGraph::BuildLines() {
  if (m_maxC < 0 || m_maxTanPhi < 0 || !m_record) return;
  m_area.reset();
  m_lines.DeleteAll();
  m_choices.clear();
  {
    // The curve points are computed unrounded; the former setting returns at the end of this
    // block, before the frame is made.
    NoRounding noRounding;
    for (int i = 0; i < m_record->m_cases.GetSize(); ++i) {
      CCase* k = m_record->m_cases.GetAt(i);
      auto line = std::make_unique<CShape>();
      line->Add(CDPoint(0, k->m_dRevC));
      if (CurvedMethod(k->m_nCalcType)) {
        // Five inner points at sixths of the tan φ end: for 0.6 they lie at 0.1 to 0.5. With the
        // two stored ends the line has seven points.
        const double s = k->m_dRevTanPhi / 6.0;
        for (int j = 1; j <= 5; ++j) {
          int ok = 1;
          line->Add(CDPoint(j * s, CalcCFromTanPhi(k, k->m_dAssumedFs, j * s, &ok)));
        }
      }
      line->Add(CDPoint(k->m_dRevTanPhi, 0));
      m_lines.Add(std::move(line));
      // Kept parallel to m_lines, because BuildArea pairs the two by index.
      m_choices.push_back(k->m_nFsRelation);
    }
  }
  if (m_lines.GetSize() == 0) return;
  m_frame.RemoveAll();
  // The frame is 10 % larger than the largest ends: 100 and 0.5 give 110 and 0.55. Draw uses the
  // same factor, so frame and plot coincide.
  const double c = 1.1 * m_maxC, t = 1.1 * m_maxTanPhi;
  for (auto p : {CDPoint(0, 0), CDPoint(0, c), CDPoint(t, c), CDPoint(t, 0), CDPoint(0, 0)}) m_frame.Add(p);
  BuildArea();
}

void CCFaiGraph::BuildArea() {
  m_area.reset();
  if (m_lines.GetSize() == 0) return;
  auto area = std::make_unique<CShape>(m_frame);
  // More than twice the sum of the frame's sides, so a lengthened line reaches past the frame from
  // any point in it. The added 1 keeps it positive when both maxima are 0.
  const double reach = 1.0 + 2.2 * (m_maxC + m_maxTanPhi);
  for (int i = 0; i < m_lines.GetSize(); ++i) {
    const CShape& line = *m_lines.GetAt(i);
    const CShape cutter = Lengthened(line, reach);
    auto pieces = area->CutPolyWithLine(&cutter);
    std::unique_ptr<CShape> chosen;
    for (int j = 0; pieces && j < pieces->GetSize(); ++j) {
      const CShape* piece = pieces->GetAt(j);
      const CDPoint inner = piece->CalcInnerPoint();
      if (!inner.IsValidPoint()) continue;
      const bool above = IsAbove(line, inner);
      // A choice of 1 keeps the side above the line, any other value the side below. The first
      // piece on the wanted side is taken.
      if (above == (m_choices[i] == 1)) {
        chosen = std::make_unique<CShape>();
        chosen->CShape::Copy(piece);
        break;
      }
    }
    if (!chosen) return;  // nothing admissible left
    // The next line cuts only what this one left, so the result is the part admissible for all
    // lines.
    area = std::move(chosen);
  }
  m_area = std::move(area);
}

void CCFaiGraph::SetTarget(qv::DC* dc, const qv::Rect& rect, int areaOption) {
  m_dc = dc;
  m_areaOption = areaOption;
  const bool screen = !dc || dc->GetMapMode() == qv::MapMode::Text;
  // Text offsets are multiplied by this sign, so they turn round together with the y direction of
  // the mapping.
  m_ySign = screen ? 1.0 : -1.0;
  m_fontHeight = screen ? 12 : 200;
  m_fill = screen ? qv::Rgb(255, 255, 0) : qv::Rgb(210, 210, 210);
  if (!dc) return;
  const int cx = (rect.left + rect.right) / 2, cy = (rect.top + rect.bottom) / 2;
  const double hx = (rect.right - rect.left) / 2.0, hy = (rect.bottom - rect.top) / 2.0;
  // A rect of 0 to 1000 by 0 to 800 gives a plot of x 250 to 850 and y 40 to 640; the wider
  // margins at the left and below leave room for the labels.
  m_plot = qv::Rect{cx - static_cast<int>(hx * 0.5), cy - static_cast<int>(hy * 0.9),
                    cx + static_cast<int>(hx * 0.7), cy + static_cast<int>(hy * 0.6)};
}

void CCFaiGraph::SetAdoptedPoint(double c, double tanPhi) {
  if (c > kNone && tanPhi > kNone) {
    m_adoptedC = c;
    m_adoptedTanPhi = tanPhi;
  } else {
    // The point is adopted as a pair: if either value is missing, both are dropped.
    m_adoptedC = m_adoptedTanPhi = kNone;
  }
}

double CCFaiGraph::TickStep(double target, bool cAxis) {
  static const double kTable[] = {0.01, 0.02, 0.05, 0.1, 0.2, 0.5, 1, 2, 5, 10, 20, 50};
  double step = 1.0;
  // Looks for the table step just below the target, 20 for 22. The loop ends at 10 because it also
  // reads entry i + 1 of the twelve.
  for (int i = 0; i <= 10; ++i) {
    if (kTable[i] < target && target < kTable[i + 1]) {
      step = kTable[i];
      break;
    }
  }
  if (cAxis ? 50 <= target : 50 < target) step = 50;
  return step;
}

qv::Point CCFaiGraph::Map(double t, double c, double cMax, double tMax) const {
  const int w = m_plot.right - m_plot.left, h = m_plot.bottom - m_plot.top;
  // Counts from the lower left corner. In a plot of x 250 to 850 and y 40 to 640, half of tMax and
  // a quarter of cMax land at (550, 490). Both maxima must be above 0, which Draw checks before
  // calling.
  return {m_plot.left + static_cast<int>(w * t / tMax), m_plot.bottom - static_cast<int>(h * c / cMax)};
}

void CCFaiGraph::DrawAxes(double cMax, double tMax) {
  qv::DC& dc = *m_dc;
  const int f = m_fontHeight;
  const int left = m_plot.left, top = m_plot.top, right = m_plot.right, bottom = m_plot.bottom;
  const int w = right - left, h = bottom - top;
  dc.Rectangle(m_plot);
  dc.SetBkMode(qv::BkMode::Transparent);
  // Aims at about five steps: a cMax of 110 asks for 22 and gets 20, which labels 0 to 80 when
  // m_maxC is 100.
  const double cStep = TickStep(cMax / 5, true), tStep = TickStep(tMax / 5, false);
  const qv::Pen grid{qv::PenStyle::Dot, 0, qv::Rgb(128, 128, 128)};
  const qv::Pen black = qv::SolidPen(1, qv::kBlack);
  const qv::Pen oldPen = dc.SelectPen(black);
  qv::Font font;
  font.face = "MS Gothic";
  font.height = f;
  font.width = f / 2;
  font.weight = qv::kFwNormal;
  const qv::Font oldFont = dc.SelectFont(font);
  const unsigned oldAlign = dc.SetTextAlign(qv::kTaRight | qv::kTaBaseline);
  const int ys = static_cast<int>(m_ySign);
  dc.TextOut(left - f / 2, top + (f / 2) * ys, CUnitFilter::IsEnableSIUnit() ? "C(kN/m2)" : "C(tf/m2)");
  if (!m_valid) {
    // Placed inside the plot whatever the mapping: right-aligned at 80 % of
    // its width, at half and 60 % of its height.
    const int x = left + static_cast<int>(w * 0.8);
    dc.TextOut(x, top + static_cast<int>(h * 0.5), " C,φ逆計算 ");
    dc.TextOut(x, top + static_cast<int>(h * 0.6), "ができません");
  }
  if (cMax > 0) {
    for (int i = 0;; ++i) {
      const double c = i * cStep;
      // Ticks stop short of the largest end value, not of the enlarged frame. The count limit ends
      // the loop when the step is tiny against the range.
      if (!(c < m_maxC) || i > 10000) break;
      const int y = bottom - static_cast<int>(h * c / cMax);
      // At zero only the label is written, since the grid line would fall on the plot's edge.
      if (i != 0) {
        dc.SelectPen(grid);
        dc.MoveTo(left, y);
        dc.LineTo(right, y);
        dc.SelectPen(black);
        dc.MoveTo(left, y);
        dc.LineTo(left - f / 4, y);
      }
      dc.TextOut(left - f / 2, y + (f / 2) * ys, Fmt2(c));
    }
  }
  qv::Font vertical = font;
  // Escapement counts in tenths of a degree, so this is a quarter turn whose sense follows the y
  // direction.
  vertical.escapement = ys * 900;
  dc.SelectFont(vertical);
  dc.SetTextAlign(qv::kTaRight | qv::kTaBaseline);
  dc.TextOut(right, bottom + (f / 2) * ys, "tanφ");
  if (tMax > 0) {
    for (int i = 0;; ++i) {
      const double t = i * tStep;
      if (!(t < m_maxTanPhi) || i > 10000) break;
      const int x = left + static_cast<int>(w * t / tMax);
      if (i != 0) {
        dc.SelectPen(grid);
        dc.MoveTo(x, top);
        dc.LineTo(x, bottom);
        dc.SelectPen(black);
        dc.MoveTo(x, bottom);
        dc.LineTo(x, bottom + (f / 4) * ys);
      }
      dc.TextOut(x + f / 2, bottom + (f / 2) * ys, Fmt2(t));
    }
  }
  dc.SetTextAlign(oldAlign);
  dc.SelectFont(oldFont);
  dc.SelectPen(oldPen);
}

void CCFaiGraph::Draw() {
  if (!m_dc) return;
  qv::DC& dc = *m_dc;
  const double cMax = 1.1 * m_maxC, tMax = 1.1 * m_maxTanPhi;
  // Drawn before the clip is set, because the labels lie outside the plot.
  DrawAxes(cMax, tMax);
  const int saved = dc.SaveDC();
  dc.IntersectClipRect(m_plot.Normalized());
  if (cMax > 0 && tMax > 0) {
    // The area is filled first, so that the lines stay visible on top of it.
    if (m_areaOption == 1 && m_area) {
      std::vector<qv::Point> pts;
      for (const CDPoint& p : m_area->Points()) pts.push_back(Map(p.x, p.y, cMax, tMax));
      const qv::Pen oldPen = dc.SelectPen(qv::SolidPen(1, m_fill));
      const qv::Brush oldBrush = dc.SelectBrush(qv::SolidBrush(m_fill));
      dc.Polygon(pts);
      dc.SelectBrush(oldBrush);
      dc.SelectPen(oldPen);
    }
    const qv::Pen oldPen = dc.SelectPen(qv::SolidPen(1, qv::kBlack));
    for (int i = 0; i < m_lines.GetSize(); ++i) {
      std::vector<qv::Point> pts;
      for (const CDPoint& p : m_lines.GetAt(i)->Points()) pts.push_back(Map(p.x, p.y, cMax, tMax));
      dc.Polyline(pts);
    }
    if (m_adoptedC != kNone && m_adoptedTanPhi != kNone) {
      // With the null brush the plot's frame can be drawn again without covering the area and the
      // lines.
      const qv::Brush oldBrush = dc.SelectBrush(qv::NullBrush());
      dc.Rectangle(m_plot);
      const bool screen = dc.GetMapMode() == qv::MapMode::Text;
      dc.SelectPen(screen ? qv::SolidPen(2, qv::Rgb(0, 0, 255)) : qv::SolidPen(10, qv::kBlack));
      const qv::Point a = Map(m_adoptedTanPhi, m_adoptedC, cMax, tMax);
      // One stroke from the C axis to the point and down to the tan φ axis, showing both adopted
      // values.
      dc.MoveTo(m_plot.left, a.y);
      dc.LineTo(a.x, a.y);
      dc.LineTo(a.x, m_plot.bottom);
      dc.SelectBrush(oldBrush);
    }
    dc.SelectPen(oldPen);
  }
  dc.RestoreDC(saved);
}

qv::CaseCalculation& CCFaiGraph::Bound(CCase* c, std::unique_ptr<qv::CaseCalculation>& own) {
  // Cases are matched by address, so they must stay in place while a build runs.
  if (m_bound)
    for (const auto& [kase, calc] : *m_bound)
      if (kase == c) return *calc;
  // The last argument only binds the driver: no safety factor is run, as the back-analysis does
  // its own calculation on the slices.
  auto calc = std::make_unique<qv::CaseCalculation>(m_list, *c, qv::CaseCalculation::OwnSurface{}, true);
  if (!m_bound) {
    // Outside a build the caller's pointer takes the calculation over, and the returned reference
    // is valid only as long as that pointer lives.
    own = std::move(calc);
    return *own;
  }
  m_bound->emplace_back(c, std::move(calc));
  return *m_bound->back().second;
}

// Curved-surface methods need the case's slices and a driver set up for it;
// `run` gets both and returns the driver's answer.
template <class Run>
double CCFaiGraph::RunCurved(CCase* c, Run run) {
  std::unique_ptr<qv::CaseCalculation> own;
  qv::CaseCalculation& bound = Bound(c, own);
  return run(bound.Driver(), &bound.MutableSlices());
}

bool CCFaiGraph::BackCalcCase(CCase* c) {
  if (!c || c->m_nCalcType == -1 || !m_list) return false;
  std::unique_ptr<qv::CaseCalculation> own;
  qv::CaseCalculation& bound = Bound(c, own);
  // The driver writes both end values straight into the case; its nonzero answer means success.
  return bound.Driver().KeisanReverse(&bound.MutableSlices(), &c->m_dRevC, &c->m_dRevTanPhi,
                                      c->m_dAssumedFs) != 0;
}

double CCFaiGraph::CalcTanPhiFromC(CCase* c, double assumedFs, double C, int* ok) {
  *ok = 1;
  if (!c || !(c->m_dRevC > kNone) || !(c->m_dRevTanPhi > kNone) || !qv::isvalids(C)) return kNone;
  // This changes the caller's case and outlasts the call.
  c->m_dAssumedFs = assumedFs;
  double t;
  if (CurvedMethod(c->m_nCalcType)) {
    if (!m_list) return kNone;
    t = RunCurved(c, [&](CCalcDriver& driver, CSliceList* slices) {
      return driver.KeisanTFFromC(slices, C, assumedFs);
    });
    if (!qv::isvalids(t)) return kNone;
  } else {
    // A line with no C end (C of 0) gives no tan φ for a C.
    if (c->m_dRevC == 0) return kNone;
    // With ends C = 20 and tan φ = 0.5, a C of 5 gives 0.75 * 0.5 = 0.375 before rounding. A C of
    // 25 gives -0.125, which ClampToEnd turns into 0 with *ok cleared.
    t = CUnitFilter::RoundUnit((1 - C / c->m_dRevC) * c->m_dRevTanPhi, 11);
  }
  return ClampToEnd(t, c->m_dRevTanPhi, ok);
}

double CCFaiGraph::CalcCFromTanPhi(CCase* c, double assumedFs, double tanPhi, int* ok) {
  *ok = 1;
  if (!c || !(c->m_dRevC > kNone) || !(c->m_dRevTanPhi > kNone)) return kNone;
  c->m_dAssumedFs = assumedFs;
  double v;
  if (CurvedMethod(c->m_nCalcType)) {
    if (!m_list) return kNone;
    v = RunCurved(c, [&](CCalcDriver& driver, CSliceList* slices) {
      return driver.KeisanCFromTF(slices, tanPhi, assumedFs);
    });
    if (!qv::isvalids(v)) return kNone;
  } else {
    // Keeps the division below from a zero tan φ end.
    if (c->m_dRevTanPhi == 0) return kNone;
    // The same line read the other way: with ends 20 and 0.5, a tan φ of 0.2 gives 0.6 * 20 = 12.
    v = CUnitFilter::RoundUnit((1 - tanPhi / c->m_dRevTanPhi) * c->m_dRevC, 3);
  }
  return ClampToEnd(v, c->m_dRevC, ok);
}
