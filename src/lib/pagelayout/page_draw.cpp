/*
 * Turns a planned page into drawing calls on a DC, converting page twips (y down) to the logical
 * twips of the mapping (y up) by negating every y. DrawPlanPage sets the mapping, paints the
 * sheet, then draws the elements in list order, so later ones cover earlier ones. Texts go through
 * DrawStyledText, which splits them into runs and sets them on one shared baseline.
 */
#include "lib/pagelayout/page_draw.h"

#include <algorithm>
#include <cmath>

#include "lib/base/dc.h"
#include "lib/pagelayout/text_markup.h"

namespace qv::layout {

namespace {

Font FontOf(const TextStyle& style, double scale) {
  Font f;
  f.face = style.mincho ? "MS Mincho" : "MS Gothic";
  // 20 twips make a point: a 10-point style gives -200 at scale 1.0 and -124 at kScriptScale.
  f.height = -static_cast<int>(std::lround(style.points * 20 * scale));  // em height in twips
  f.weight = style.bold ? kFwBold : kFwNormal;
  return f;
}

constexpr double kScriptScale = 0.62;

}  // namespace

PageGeometry GeometryOf(Orientation o) {
  PageGeometry g;
  if (o == Orientation::Landscape) {
    g.pageW = 16838;
    g.pageH = 11906;
  } else {
    g.pageW = 11906;
    g.pageH = 16838;
  }
  g.left = 1134;
  g.top = 850;
  // The right and bottom margins mirror the left and top ones, leaving 9638 x 15138 twips in
  // portrait and 14570 x 10206 in landscape.
  g.contentW = g.pageW - g.left - 1134;
  g.contentH = g.pageH - g.top - 850;
  return g;
}

int Page::GetGraphFrameCount() const {
  return static_cast<int>(std::count_if(elements.begin(), elements.end(),
                                        [](const PageElement& e) { return e.kind == kElemGraphFrame; }));
}

std::vector<GraphFrame> Page::GetGraphFrames() const {
  std::vector<GraphFrame> out;
  for (const PageElement& e : elements)
    if (e.kind == kElemGraphFrame)
      out.push_back({e.name, {e.rect.left, -e.rect.top, e.rect.right, -e.rect.bottom}});
  return out;
}

std::vector<std::string> Page::Texts() const {
  std::vector<std::string> out;
  for (const PageElement& e : elements)
    if ((e.kind == kElemText || e.kind == kElemField) && !e.name.empty()) out.push_back(e.name);
  return out;
}

void SetPageMapping(DC& dc) {
  dc.SetMapMode(MapMode::Twips);
  dc.SetWindowOrg(0, 0);
  dc.SetViewportOrg(0, 0);
}

// Works in two passes: the first measures every run, because right and centre alignment need the
// total width before anything is drawn; the second draws them from left to right.
void DrawStyledText(DC& dc, std::string_view text, const Rect& box, const TextStyle& style, bool markup) {
  const std::vector<MarkupRun> runs = SplitMarkup(text, markup);
  if (runs.empty()) return;
  const Font normal = FontOf(style, 1.0);
  const Font small = FontOf(style, kScriptScale);
  std::vector<int> widths;
  int total = 0;
  for (const MarkupRun& r : runs) {
    // Each run is measured in the font it is later drawn in; otherwise the stored widths would not
    // match the x steps below.
    dc.SelectFont(r.kind == RunKind::Normal ? normal : small);
    widths.push_back(dc.GetTextExtent(r.text).cx);
    total += widths.back();
  }
  int x = box.left;
  const int w = box.right - box.left;
  // A box without width has no right edge to align to, so its text starts at the left whatever the
  // style says.
  if (w > 0 && style.align == Align::Right) x = box.right - total;
  if (w > 0 && style.align == Align::Center) x = box.left + (w - total) / 2;
  // Texts stand on a baseline 0.88 em below their top, so that a text of
  // n points fills about n points below its y whatever the face's leading.
  const int em = -normal.height;
  const int baseline = box.top + static_cast<int>(em * 0.88);
  dc.SetTextAlign(kTaLeft | kTaBaseline);
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const MarkupRun& r = runs[i];
    int y = baseline;
    // For a 10-point text em is 200: the baseline lies 176 twips below the top, a subscript 30
    // lower and a superscript 76 higher.
    if (r.kind == RunKind::Sub) y += static_cast<int>(em * 0.15);
    if (r.kind == RunKind::Super) y -= static_cast<int>(em * 0.38);
    dc.SelectFont(r.kind == RunKind::Normal ? normal : small);
    dc.TextOut(x, -y, r.text);
    x += widths[i];
  }
}

void DrawPlanPage(DC& dc, const Page& page, int pageNumber, bool withNumber, bool markup) {
  SetPageMapping(dc);
  const PageGeometry g = GeometryOf(page.orientation);
  dc.SetBkMode(BkMode::Transparent);
  dc.SetTextColor(kBlack);
  dc.FillSolidRect({0, 0, g.pageW, -g.pageH}, kWhite);
  for (const PageElement& e : page.elements) {
    switch (e.kind) {
      case kElemText:
      case kElemField:
        if (!e.name.empty()) DrawStyledText(dc, e.name, e.rect, e.style, markup);
        break;
      case kElemRule:
        dc.SelectPen(SolidPen(e.lineWidth, kBlack));
        dc.MoveTo(e.rect.left, -e.rect.top);
        dc.LineTo(e.rect.right, -e.rect.bottom);
        break;
      case kElemBox:
        dc.SelectPen(SolidPen(e.lineWidth, kBlack));
        // The null brush leaves the inside of the box unfilled, so elements drawn before it stay
        // visible.
        dc.SelectBrush(NullBrush());
        dc.Rectangle(e.rect.left, -e.rect.top, e.rect.right, -e.rect.bottom);
        break;
      default: break;  // graph frames are drawn by the caller
    }
  }
  if (withNumber && pageNumber > 0) {
    TextStyle st;
    st.points = 9;
    // The box has zero width, which makes the number start at the left margin, 430 twips below the
    // sheet's top edge.
    DrawStyledText(dc, "- " + std::to_string(pageNumber) + " -", {g.left, g.top - 420, g.left, 0}, st, false);
  }
}

}  // namespace qv::layout
