/*
 * Turns a result list into a scatter graph. GraphValue reads each value by the ids in the key,
 * LayoutGraph scales the axes, and DrawRepeatGraph draws grid, frame, titles and circles through
 * GraphLayout::Map. RepeatGraphEmptyReason runs before the layout, and its text replaces the plot
 * when no result can be placed. Scaling, empty check and drawing share one test for undefined
 * values and must stay in step. The style list is separate, process-wide state.
 */
#include "calc/repeat_graph.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "lib/base/dc.h"
#include "lib/engine/repeat/repeate_key.h"

namespace qv {
namespace {
bool Undefined(double v) { return v <= -9e32 || v >= 9e32; }

// Adding up grid steps can leave something like -1e-17 where zero is meant, which would print as
// "-0.0".
std::string Label(double v) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.1lf", std::fabs(v) < 1e-12 ? 0.0 : v);
  return buf;
}

Font GraphFont(bool vertical) {
  Font f;
  f.face = "MS Gothic";
  f.height = 10;
  f.width = 5;
  f.weight = 100;
  f.escapement = vertical ? 900 : 0;
  return f;
}

// DrawRepeatGraph gets here only after the empty check has ruled out negative axis ids.
std::string AxisTitle(int id) {
  std::string s = CRepMeshPoint::GetKeyName(id);
  if (id == 5 || id == 8) s += "（kN）";
  if (id == 6 || id == 17) s += "（m）";
  return s;
}
}  // namespace

// The "-" entry has id -1 itself, so asking for -1 gives entry 5, while an id not in the table,
// such as 8, gives -1.
int GraphValueEntryOf(int id) {
  for (size_t i = 0; i < kGraphValues.size(); ++i)
    if (kGraphValues[i].id == id) return static_cast<int>(i);
  return -1;
}

// Example: d = 30 gives d / 5 = 6, b = 1 and q = 6, so the step is 5. For d = 1.2, d / 5 = 0.24, b
// = 0.1 and q = 2.4, so the step is 0.2.
double AxisStep(double d) {
  if (!(d > 0) || !std::isfinite(d)) return 1.0;
  const double l = std::log10(d / 5);
  int e = static_cast<int>(l);
  // The cast cuts towards zero, so a negative logarithm needs one less to round down: -0.62
  // becomes 0, then -1.
  if (l < 0 && e != l) e -= 1;
  const double b = std::pow(10.0, e);
  const double q = (d / 5) / b;
  if (q > 5) return 5 * b;
  if (q > 2) return 2 * b;
  return b;
}

// Example: -3 to 12 has range 15 and step 2. The lower end is trunc(-1.5) - 1 = -2 steps, or -4;
// the upper end is trunc(6) + 1 = 7 steps, or 14.
GraphAxis ScaleAxis(double min, double max) {
  // The start bounds of a search that found no value (9e32 and -9e32) end here and give the
  // default axis 0 to 1.
  if (!(min <= max) || Undefined(min) || Undefined(max)) return {};
  double d = max - min;
  // A single value has no range to divide: one step around it, of the
  // size of the value itself.
  if (d <= 0) d = min != 0 ? std::fabs(min) : 5.0;
  GraphAxis a;
  a.step = AxisStep(d);
  double n = std::trunc(min / a.step);
  if (min < 0) n -= 1;
  a.lower = n * a.step;
  n = std::trunc(max / a.step);
  if (max >= 0) n += 1;
  a.upper = n * a.step;
  if (a.upper < max) a.upper += a.step;
  // LayoutGraph divides by upper - lower, so the axis must never have zero length.
  if (a.upper <= a.lower) a.upper = a.lower + a.step;
  return a;
}

double GraphValue(const CRepResultArray& results, const CRepeateKey& key, int k, int i) {
  if (i < 0 || i >= static_cast<int>(results.size()) || k < 0 || k > 3) return -9e32;
  const int id = key.m_nGraphKey[static_cast<size_t>(k)];
  // An unchosen key counts as 0, not as undefined: an unchosen size therefore gives the smallest
  // circle.
  if (id < 0) return 0.0;
  return results[static_cast<size_t>(i)]->GetKeyValue(id);
}

// A size value of 500 gives radius 10. Small, negative and undefined values get the minimum of 2,
// so the point stays visible.
int GraphPointRadius(double sizeValue) {
  const int r = Undefined(sizeValue) ? 0 : static_cast<int>(sizeValue * 0.02);
  return std::max(r, 2);
}

// For a width of 320 the margin is 20 and the plot 280 wide, from left + 30 to left + 310: the
// wider side leaves room for labels. y is subtracted from the bottom because it grows downwards on
// the device.
Point GraphLayout::Map(double vx, double vy) const {
  return {static_cast<int>(area.left + 1.5 * marginX + (vx - x.lower) * scaleX),
          static_cast<int>(area.bottom - 1.5 * marginY - (vy - y.lower) * scaleY)};
}

GraphLayout LayoutGraph(const CRepResultArray& results, const CRepeateKey& key, const Rect& area) {
  // Undefined values (arcs without a result) would stretch the axes over
  // 1e33: they are left out of the scale and of the plot.
  double minX = 9e32, maxX = -9e32, minY = 9e32, maxY = -9e32;
  for (int i = 0; i < static_cast<int>(results.size()); ++i) {
    const double vx = GraphValue(results, key, 0, i), vy = GraphValue(results, key, 1, i);
    // A result lacking one of the two values is not plotted, so it must not stretch the other axis
    // either.
    if (Undefined(vx) || Undefined(vy)) continue;
    minX = std::min(minX, vx), maxX = std::max(maxX, vx);
    minY = std::min(minY, vy), maxY = std::max(maxY, vy);
  }
  GraphLayout g;
  g.x = ScaleAxis(minX, maxX);
  g.y = ScaleAxis(minY, maxY);
  g.area = area;
  g.marginX = area.Width() / 16;
  g.marginY = area.Height() / 16;
  g.scaleX = (area.Width() - 2 * g.marginX) / (g.x.upper - g.x.lower);
  g.scaleY = (area.Height() - 2 * g.marginY) / (g.y.upper - g.y.lower);
  return g;
}

std::string RepeatGraphEmptyReason(const CRepResultArray& results, const CRepeateKey& key) {
  if (results.empty())
    return "表示する計算結果がありません。\n[計算開始]で計算するか、表示条件を見直してください。";
  // This must come before the loop, since GraphValue returns a defined 0 for an unchosen axis.
  if (key.m_nGraphKey[0] < 0 || key.m_nGraphKey[1] < 0)
    return "横軸または縦軸に表示する値が選ばれていません。\n[ｸﾞﾗﾌ設定]で選んでください。";
  for (int i = 0; i < static_cast<int>(results.size()); ++i)
    if (!Undefined(GraphValue(results, key, 0, i)) && !Undefined(GraphValue(results, key, 1, i))) return {};
  return "横軸と縦軸の値がそろった計算結果がありません。";
}

void DrawRepeatGraph(DC& dc, const CRepResultArray& results, const CRepeateKey& key, const Rect& area) {
  const Font vertical = GraphFont(true), horizontal = GraphFont(false);
  dc.SetBkMode(BkMode::Transparent);
  if (const std::string why = RepeatGraphEmptyReason(results, key); !why.empty()) {
    // Empty axes would say nothing: the reason stands where the points would.
    Font f = horizontal;
    f.height = 14;
    f.width = 0;
    dc.SelectFont(f);
    dc.SetTextAlign(kTaCenter | kTaTop);
    const int lineHeight = 20;
    const std::size_t cut = why.find('\n');
    const int lines = cut == std::string::npos ? 1 : 2;
    // Centres the block of one or two lines: two lines start 20 above the middle.
    int y = (area.top + area.bottom) / 2 - lines * lineHeight / 2;
    for (const std::string& line :
         {why.substr(0, cut), cut == std::string::npos ? std::string() : why.substr(cut + 1)}) {
      if (line.empty()) continue;
      dc.TextOut({(area.left + area.right) / 2, y}, line);
      y += lineHeight;
    }
    return;
  }
  const GraphLayout g = LayoutGraph(results, key, area);
  dc.SelectPen(SolidPen(1, Colour{180, 180, 180}));
  // Half a step of slack keeps the last grid line when the repeated additions drift slightly past
  // the upper bound.
  for (double x = g.x.lower; x < g.x.upper + g.x.step / 2; x += g.x.step) {
    const Point a = g.Map(x, g.y.lower), b = g.Map(x, g.y.upper);
    dc.MoveTo(a);
    dc.LineTo(b);
    dc.SelectFont(vertical);
    dc.SetTextAlign(kTaRight | kTaBaseline);
    dc.TextOut({a.x + 5, a.y + 1}, Label(x));
  }
  for (double y = g.y.lower; y < g.y.upper + g.y.step / 2; y += g.y.step) {
    const Point a = g.Map(g.x.lower, y), b = g.Map(g.x.upper, y);
    dc.MoveTo(a);
    dc.LineTo(b);
    dc.SelectFont(horizontal);
    dc.SetTextAlign(kTaRight | kTaBaseline);
    dc.TextOut({a.x - 2, a.y + 5}, Label(y));
  }
  dc.SelectPen(SolidPen(1, kBlack));
  // With a filled brush the frame would cover the grid lines just drawn.
  dc.SelectBrush(NullBrush());
  const Point lo = g.Map(g.x.lower, g.y.lower), hi = g.Map(g.x.upper, g.y.upper);
  dc.Rectangle(lo.x, hi.y, hi.x, lo.y);
  // Axis titles.
  dc.SelectFont(horizontal);
  dc.SetTextAlign(kTaCenter | kTaBottom);
  dc.TextOut({(area.left + area.right) / 2, area.bottom - 2}, AxisTitle(key.m_nGraphKey[0]));
  dc.SelectFont(vertical);
  dc.SetTextAlign(kTaCenter | kTaTop);
  dc.TextOut({area.left + 2, (area.top + area.bottom) / 2}, AxisTitle(key.m_nGraphKey[1]));
  // The points.
  for (int i = 0; i < static_cast<int>(results.size()); ++i) {
    const double vx = GraphValue(results, key, 0, i), vy = GraphValue(results, key, 1, i);
    if (Undefined(vx) || Undefined(vy)) continue;
    const int r = GraphPointRadius(GraphValue(results, key, 2, i));
    const std::uint32_t c = key.GetColor(GraphValue(results, key, 3, i));
    // The lowest byte of c is the first colour component: 0x0000FF gives 255, 0, 0.
    dc.SelectBrush(
        SolidBrush(Colour{static_cast<std::uint8_t>(c & 0xFF), static_cast<std::uint8_t>((c >> 8) & 0xFF),
                          static_cast<std::uint8_t>((c >> 16) & 0xFF)}));
    const Point p = g.Map(vx, vy);
    dc.Ellipse(Rect{p.x - r, p.y - r, p.x + r, p.y + r});
  }
}

RepGraphStyleList& RepGraphStyleList::Instance() {
  static RepGraphStyleList list;
  return list;
}

// With three styles and current = 2, a removal sets current to 1. On an emptied list current is 0
// though no style exists, so test for an empty list before using it as an index.
void RepGraphStyleList::Remove(int index) {
  if (index < 0 || index >= static_cast<int>(styles.size())) return;
  styles.erase(styles.begin() + index);
  current = std::clamp(current, 0, std::max(0, static_cast<int>(styles.size()) - 1));
}
}  // namespace qv
