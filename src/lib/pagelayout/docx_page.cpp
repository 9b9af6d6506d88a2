#include "lib/pagelayout/docx_page.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <sstream>

#include "lib/pagelayout/text_markup.h"

namespace qv::layout {

namespace {

constexpr long kEmuPerTwip = 635;
constexpr int kTolX = 50;       // text and rule edges this close share a column edge
constexpr int kTolY = 80;       // a rule this close to a row edge is that edge's border
constexpr int kRowPad = 40;     // a row starts this far above its texts (the templates' inset)
constexpr int kMinGap = 100;    // smaller gaps between rows are given to the upper row
constexpr int kSeparator = 20;  // the paragraph between two tables (adjacent ones would merge)

std::string Xml(const std::string& s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string RunProps(const TextStyle& st, RunKind script, int scale) {
  const char* face = st.mincho ? "Noto Serif CJK JP" : "Noto Sans CJK JP";
  std::ostringstream o;
  o << "<w:rPr><w:rFonts w:ascii=\"" << face << "\" w:hAnsi=\"" << face << "\" w:eastAsia=\"" << face
    << "\"/>" << (st.bold ? "<w:b/>" : "");
  // In the order the schema wants them: scale, size, then the script.
  if (scale < 100) o << "<w:w w:val=\"" << scale << "\"/>";
  o << "<w:sz w:val=\"" << std::lround(st.points * 2) << "\"/>";
  if (script != RunKind::Normal)
    o << "<w:vertAlign w:val=\"" << (script == RunKind::Super ? "superscript" : "subscript") << "\"/>";
  o << "</w:rPr>";
  return o.str();
}

int FontHeight(const PageElement& e) { return static_cast<int>(std::lround(e.style.points * 20)); }

// The width of a text in twips, estimated from its characters: ASCII
// about half an em, anything else a full em (a word processor sets Greek
// letters and signs such as "×" in the Japanese face, full width).
// Trailing blanks take no room.
int TextWidth(const PageElement& e) {
  double ems = 0, blanks = 0;
  for (const MarkupRun& r : ParseLabelMarkup(e.name)) {
    const double scale = r.kind == RunKind::Normal ? 1.0 : 0.62;
    for (std::size_t i = 0; i < r.text.size(); ++i) {
      const unsigned char c = static_cast<unsigned char>(r.text[i]);
      if ((c & 0xC0) == 0x80) continue;  // continuation byte
      const double w = scale * (c < 0x80 ? 0.55 : 1.0);
      if (c == ' ') {
        blanks += w;
        continue;
      }
      ems += blanks + w;
      blanks = 0;
    }
  }
  return static_cast<int>(ems * FontHeight(e));
}

// A straight piece of a rule or box side.  Horizontal: y = pos, x from a0
// to a1; vertical: x = pos, y from a0 to a1.
struct Seg {
  bool horizontal = true;
  int pos = 0, a0 = 0, a1 = 0;
  int width = 0;
  bool used = false;  // drawn as a cell border
};

struct Diagonal {
  Rect r;
  int width = 0;
};

// A text placed in a row: lo its left edge, hi its right edge when it is
// aligned right or centred in a box (else -1: it runs until the next text).
struct Placed {
  const PageElement* e = nullptr;
  int lo = 0, hi = -1;
};

struct Row {
  int top = 0, textBottom = 0;
  std::vector<Placed> texts;
  int y0 = 0, y1 = 0;
  bool table = false;
  bool grid = false;  // texts boxed in columns or crossed by rules (else lines of free texts)
};

struct Item {
  int top = 0;
  Row* row = nullptr;
  const PageElement* frame = nullptr;
  int picture = 0;
  int y0 = 0, y1 = 0;
};

void PlaceTexts(Row& row) {
  // At the same left edge a text in its own box comes after the free one.
  std::sort(row.texts.begin(), row.texts.end(),
            [](const Placed& a, const Placed& b) { return a.lo != b.lo ? a.lo < b.lo : a.hi < b.hi; });
  for (std::size_t i = 1; i < row.texts.size(); ++i) {
    Placed& p = row.texts[i];
    const Placed& q = row.texts[i - 1];
    const int prevEnd = q.hi >= 0 ? q.hi : q.lo + TextWidth(*q.e);
    // A right-aligned or centred text whose box starts under the text
    // before it (a page head's right-hand text over the whole width) keeps
    // its right edge and gives up the covered part of its box.
    if (p.hi >= 0 && p.lo < prevEnd && p.hi - prevEnd >= TextWidth(*p.e)) p.lo = prevEnd + kTolX + 1;
  }
}

std::string Border(const char* side, const Seg* s) {
  if (!s) return std::string("<w:") + side + " w:val=\"nil\"/>";
  const int sz = std::clamp(static_cast<int>(std::lround(s->width * 0.4)), 2, 96);  // eighths of a point
  return std::string("<w:") + side + " w:val=\"single\" w:sz=\"" + std::to_string(sz) +
         "\" w:space=\"0\" w:color=\"000000\"/>";
}

class PageWriter {
 public:
  PageWriter(const Page& page, const DocxPageOptions& o)
      : page_(page), o_(o), g_(GeometryOf(page.orientation)) {}

  std::string Body() {
    Collect();
    Lay();
    std::ostringstream body;
    int cursor = g_.top;
    for (std::size_t i = 0; i < items_.size();) {
      Item& it = items_[i];
      if (it.row && it.row->table) {
        // Rows in columns and lines of free texts (a title over a table)
        // are tables of their own, parted by a thin paragraph taken from
        // the upper row.
        std::size_t j = i + 1;
        auto joins = [&](std::size_t k) {
          return k < items_.size() && items_[k].row && items_[k].row->table &&
                 items_[k].y0 == items_[k - 1].y1;
        };
        while (joins(j) && (items_[j].row->grid == items_[j - 1].row->grid ||
                            items_[j - 1].y1 - items_[j - 1].y0 < kMinGap + kSeparator))
          ++j;
        if (joins(j)) items_[j - 1].y1 -= kSeparator;
        if (it.y0 > cursor) body << Spacer(it.y0 - cursor);
        body << Table(i, j);
        cursor = items_[j - 1].y1;
        i = j;
        continue;
      }
      body << (it.frame ? FrameParagraph(it, cursor) : TextParagraph(it, cursor));
      cursor = it.y1;
      ++i;
    }
    return StartParagraph() + body.str();
  }

 private:
  void Collect() {
    for (const PageElement& e : page_.elements) {
      if (e.kind == kElemRule) {
        const Rect& r = e.rect;
        if (std::abs(r.top - r.bottom) <= 5)
          segs_.push_back({true, r.top, std::min(r.left, r.right), std::max(r.left, r.right), e.lineWidth});
        else if (std::abs(r.left - r.right) <= 5)
          segs_.push_back({false, r.left, std::min(r.top, r.bottom), std::max(r.top, r.bottom), e.lineWidth});
        else diagonals_.push_back({r, e.lineWidth});
      } else if (e.kind == kElemBox) {
        const Rect& r = e.rect;
        segs_.push_back({true, r.top, r.left, r.right, e.lineWidth});
        segs_.push_back({true, r.bottom, r.left, r.right, e.lineWidth});
        segs_.push_back({false, r.left, r.top, r.bottom, e.lineWidth});
        segs_.push_back({false, r.right, r.top, r.bottom, e.lineWidth});
      }
    }
    std::vector<const PageElement*> texts;
    int picture = o_.firstPicture;
    for (const PageElement& e : page_.elements) {
      if ((e.kind == kElemText || e.kind == kElemField) && !e.name.empty()) texts.push_back(&e);
      if (e.kind == kElemGraphFrame) {
        Item it;
        it.top = e.rect.top;
        it.frame = &e;
        it.picture = ++picture;
        items_.push_back(it);
      }
    }
    std::stable_sort(texts.begin(), texts.end(),
                     [](const PageElement* a, const PageElement* b) { return a->rect.top < b->rect.top; });
    for (const PageElement* e : texts) {
      if (rows_.empty() || e->rect.top > rows_.back().top + kMinGap) {
        rows_.emplace_back();
        rows_.back().top = rows_.back().textBottom = e->rect.top;
      }
      Row& r = rows_.back();
      const bool boxed = e->rect.right > e->rect.left && e->style.align != Align::Left;
      r.texts.push_back({e, e->rect.left, boxed ? e->rect.right : -1});
      r.textBottom = std::max(r.textBottom, e->rect.top + FontHeight(*e));
    }
    for (Row& r : rows_) {
      PlaceTexts(r);
      Item it;
      it.top = r.top;
      it.row = &r;
      items_.push_back(it);
    }
    std::stable_sort(items_.begin(), items_.end(),
                     [](const Item& a, const Item& b) { return a.top < b.top; });
  }

  // Where a row would start with nothing above it: on the rule just above
  // its texts, else a little above them.
  int DesiredTop(const Item& it) const {
    if (it.frame) return it.frame->rect.top;
    int rule = INT_MIN;
    for (const Seg& s : segs_)
      if (s.horizontal && s.pos >= it.row->top - 3 * kRowPad && s.pos <= it.row->top)
        rule = std::max(rule, s.pos);
    return rule != INT_MIN ? rule : it.row->top - kRowPad;
  }

  void Lay() {
    int cursor = g_.top;
    for (std::size_t i = 0; i < items_.size(); ++i) {
      Item& it = items_[i];
      it.y0 = std::max(cursor, DesiredTop(it));
      const int next = i + 1 < items_.size() ? std::max(it.y0, DesiredTop(items_[i + 1])) : INT_MAX;
      if (it.frame) {
        it.y1 = it.y0 + (it.frame->rect.bottom - it.frame->rect.top);
      } else {
        const Row& r = *it.row;
        int bottom = -1;
        for (const Seg& s : segs_)
          if (s.horizontal && s.pos >= r.textBottom - 20 &&
              s.pos <= std::min(next, r.textBottom + 5 * kRowPad) && (bottom < 0 || s.pos < bottom))
            bottom = s.pos;
        // A row closed by a rule ends on it; any other one reaches down to
        // the next when little is between them.
        if (bottom < 0) {
          bottom = std::min(next, r.textBottom + 2 * kRowPad);
          if (next != INT_MAX && next - bottom < kMinGap) bottom = next;
        }
        it.y1 = std::max(bottom, it.y0 + (r.textBottom - r.top));
      }
      cursor = it.y1;
    }
    for (Item& it : items_) {
      if (!it.row) continue;
      const int mid = (it.y0 + it.y1) / 2;
      const bool crossed = std::any_of(segs_.begin(), segs_.end(), [&](const Seg& s) {
        return !s.horizontal && s.a0 < mid && s.a1 > mid;
      });
      it.row->table = it.row->texts.size() >= 2 || crossed;
      it.row->grid = crossed || std::any_of(it.row->texts.begin(), it.row->texts.end(),
                                            [](const Placed& p) { return p.hi >= 0; });
    }
    // A row of one text between two table rows is a row of that table.
    for (std::size_t i = 1; i + 1 < items_.size(); ++i) {
      Item& it = items_[i];
      if (it.row && !it.row->table && items_[i - 1].row && items_[i - 1].row->table && items_[i + 1].row &&
          items_[i + 1].row->table && items_[i - 1].y1 == it.y0 && it.y1 == items_[i + 1].y0) {
        it.row->table = true;
        it.row->grid = items_[i - 1].row->grid && items_[i + 1].row->grid;
      }
    }
  }

  std::string Spacer(int height) const {
    std::ostringstream o;
    o << "<w:p><w:pPr><w:spacing w:before=\"0\" w:after=\"0\" w:line=\"" << std::max(height, 20)
      << "\" w:lineRule=\"exact\"/><w:rPr><w:sz w:val=\"2\"/></w:rPr></w:pPr></w:p>";
    return o.str();
  }

  std::string StartParagraph() const {
    std::ostringstream o;
    o << "<w:p><w:pPr>" << (o_.breakBefore ? "<w:pageBreakBefore/>" : "")
      << "<w:spacing w:before=\"0\" w:after=\"0\" w:line=\"" << kDocxPageLead
      << "\" w:lineRule=\"exact\"/><w:rPr><w:sz w:val=\"2\"/></w:rPr></w:pPr>";
    for (const Seg& s : segs_) {
      if (s.used) continue;
      const Rect r = s.horizontal ? Rect{s.a0, s.pos, s.a1, s.pos} : Rect{s.pos, s.a0, s.pos, s.a1};
      o << Line(r, s.width, false);
    }
    for (const Diagonal& d : diagonals_) o << Line(d.r, d.width, true);
    return o.str() + "</w:p>";
  }

  // A rule anchored to the page at its printed place, over the pictures: a
  // black bar as thick as the pen (a bar rather than a line shape, which
  // word processors turn about its centre when it has no width).
  std::string Line(const Rect& r, int width, bool diagonal) const {
    const int id = o_.drawingId ? ++*o_.drawingId : 1;
    const int pen = std::max(width, 8);
    long x = std::min(r.left, r.right), y = std::min(r.top, r.bottom);
    long cx = std::abs(r.right - r.left), cy = std::abs(r.bottom - r.top);
    if (!diagonal && cy < pen) {
      y -= pen / 2;
      cy = pen;
    }
    if (!diagonal && cx < pen) {
      x -= pen / 2;
      cx = pen;
    }
    const bool flipV = diagonal && (r.right - r.left) * (r.bottom - r.top) < 0;
    std::ostringstream o;
    o << "<w:r><w:drawing><wp:anchor distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\" simplePos=\"0\" "
         "relativeHeight=\""
      << id
      << "\" behindDoc=\"0\" locked=\"0\" layoutInCell=\"0\" allowOverlap=\"1\"><wp:simplePos x=\"0\" y=\"0\"/>"
      << "<wp:positionH relativeFrom=\"page\"><wp:posOffset>" << x * kEmuPerTwip
      << "</wp:posOffset></wp:positionH>"
      << "<wp:positionV relativeFrom=\"page\"><wp:posOffset>" << y * kEmuPerTwip
      << "</wp:posOffset></wp:positionV>"
      << "<wp:extent cx=\"" << cx * kEmuPerTwip << "\" cy=\"" << cy * kEmuPerTwip << "\"/>"
      << "<wp:effectExtent l=\"0\" t=\"0\" r=\"0\" b=\"0\"/><wp:wrapNone/><wp:docPr id=\"" << id
      << "\" name=\"線" << id << "\"/><wp:cNvGraphicFramePr/><a:graphic>"
      << "<a:graphicData uri=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\">"
      << "<wps:wsp><wps:cNvSpPr/><wps:spPr><a:xfrm" << (flipV ? " flipV=\"1\"" : "")
      << "><a:off x=\"0\" y=\"0\"/>"
      << "<a:ext cx=\"" << cx * kEmuPerTwip << "\" cy=\"" << cy * kEmuPerTwip << "\"/></a:xfrm>";
    if (diagonal)
      o << "<a:prstGeom prst=\"line\"><a:avLst/></a:prstGeom><a:noFill/><a:ln w=\"" << pen * kEmuPerTwip
        << "\"><a:solidFill><a:srgbClr val=\"000000\"/></a:solidFill></a:ln>";
    else
      o << "<a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom><a:solidFill><a:srgbClr val=\"000000\"/></a:solidFill>"
        << "<a:ln><a:noFill/></a:ln>";
    o << "</wps:spPr><wps:bodyPr/></wps:wsp></a:graphicData></a:graphic></wp:anchor></w:drawing></w:r>";
    return o.str();
  }

  // Spacing and line height that put a text of the row at its printed
  // height inside a band of exact height.
  static std::string BandSpacing(int y0, int y1, const PageElement& e) {
    const int h = y1 - y0;
    const int before = std::clamp(e.rect.top - y0 - 20, 0, std::max(0, h - FontHeight(e) - 20));
    std::ostringstream o;
    o << "<w:spacing w:before=\"" << before << "\" w:after=\"0\" w:line=\"" << std::max(20, h - before)
      << "\" w:lineRule=\"exact\"/>";
    return o.str();
  }

  std::string TextParagraph(const Item& it, int cursor) const {
    const Placed& p = it.row->texts.front();
    const PageElement& e = *p.e;
    std::ostringstream o;
    o << "<w:p><w:pPr><w:spacing w:before=\"" << it.y0 - cursor << "\" w:after=\"0\" w:line=\""
      << it.y1 - it.y0 << "\" w:lineRule=\"exact\"/>";
    const int right = g_.left + g_.contentW;
    o << "<w:ind w:left=\"" << p.lo - g_.left << "\" w:right=\"" << (p.hi >= 0 ? right - p.hi : 0) << "\"/>";
    if (p.hi >= 0) o << "<w:jc w:val=\"" << (e.style.align == Align::Right ? "right" : "center") << "\"/>";
    o << "</w:pPr>" << DocxRunsOf(e) << "</w:p>";
    return o.str();
  }

  std::string FrameParagraph(const Item& it, int cursor) const {
    const Rect& r = it.frame->rect;
    const int w = r.right - r.left, h = r.bottom - r.top;
    std::ostringstream o;
    o << "<w:p><w:pPr><w:spacing w:before=\"" << it.y0 - cursor << "\" w:after=\"0\" w:line=\"" << h
      << "\" w:lineRule=\"exact\"/><w:ind w:left=\"" << r.left - g_.left << "\"/></w:pPr>"
      << DocxInlinePicture(it.picture, w * kEmuPerTwip, h * kEmuPerTwip) << "</w:p>";
    return o.str();
  }

  // The rule on a cell edge: the nearest one along it that covers the edge.
  const Seg* Match(bool horizontal, int pos, int from, int to) {
    const int tolPos = horizontal ? kTolY : kTolX, tolEnd = horizontal ? kTolX : kTolY;
    Seg* best = nullptr;
    for (Seg& s : segs_)
      if (s.horizontal == horizontal && std::abs(s.pos - pos) <= tolPos && s.a0 <= from + tolEnd &&
          s.a1 >= to - tolEnd && (!best || std::abs(s.pos - pos) < std::abs(best->pos - pos)))
        best = &s;
    if (best) best->used = true;
    return best;
  }

  // The column edges of the rows [first, last): the vertical rules, the
  // horizontal rules' ends and the texts' ends; edges this close to the
  // column edge before share it (a rule and the texts set in from it on
  // both sides), the rule's place winning.
  std::vector<int> ColumnGrid(std::size_t first, std::size_t last) const {
    const int y0 = items_[first].y0, y1 = items_[last - 1].y1;
    struct Edge {
      int pos, priority;
    };
    std::vector<Edge> edges;
    for (const Seg& s : segs_) {
      if (!s.horizontal && s.a0 < y1 - kTolY && s.a1 > y0 + kTolY) edges.push_back({s.pos, 3});
      if (s.horizontal && s.pos >= y0 - kTolY && s.pos <= y1 + kTolY) {
        edges.push_back({s.a0, 2});
        edges.push_back({s.a1, 2});
      }
    }
    int right = 0;
    for (std::size_t i = first; i < last; ++i)
      for (const Placed& p : items_[i].row->texts) {
        edges.push_back({p.lo, p.e->rect.right > p.e->rect.left ? 2 : 1});
        if (p.hi >= 0) edges.push_back({p.hi, 2});
        right = std::max(right, p.hi >= 0 ? p.hi : p.lo + TextWidth(*p.e) + kRowPad);
      }
    edges.push_back({right, 0});
    int left = INT_MAX;
    for (const Edge& e : edges) left = std::min(left, e.pos);
    edges.push_back({std::max(right, left + 2 * kTolX + 2), 0});
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.pos < b.pos; });
    std::vector<int> grid;
    int best = -1;
    for (const Edge& e : edges) {
      if (grid.empty() || e.pos - grid.back() > kTolX) {
        grid.push_back(e.pos);
        best = e.priority;
      } else if (e.priority > best) {
        grid.back() = e.pos;
        best = e.priority;
      }
    }
    return grid;
  }

  // A row's cells in column order, columns [c0, c1) of the grid.
  struct CellSpan {
    int c0, c1;
    std::vector<const Placed*> texts;
  };

  // Cells in column order: each text from its column to the next text's
  // (or to its own right edge); the columns between are empty.
  std::vector<CellSpan> RowCells(const Item& it, const std::vector<int>& grid) const {
    const int ncols = static_cast<int>(grid.size()) - 1;
    auto column = [&](int x) {
      int k = 0;
      for (int i = 1; i <= ncols; ++i)
        if (std::abs(grid[i] - x) < std::abs(grid[k] - x)) k = i;
      return k;
    };
    std::vector<CellSpan> cells;
    const auto& texts = it.row->texts;
    for (std::size_t k = 0; k < texts.size(); ++k) {
      const Placed& p = texts[k];
      const int c0 = std::min(column(p.lo), ncols - 1);
      int c1 = p.hi >= 0 ? column(p.hi) : k + 1 < texts.size() ? column(texts[k + 1].lo) : ncols;
      // A free text ends at the first vertical rule crossing its row.
      if (p.hi < 0)
        for (int j = c0 + 1; j < c1; ++j)
          if (std::any_of(segs_.begin(), segs_.end(), [&](const Seg& s) {
                return !s.horizontal && std::abs(s.pos - grid[j]) <= kTolX && s.a0 < (it.y0 + it.y1) / 2 &&
                       s.a1 > (it.y0 + it.y1) / 2;
              })) {
            c1 = j;
            break;
          }
      if (!cells.empty() && c0 < cells.back().c1) {
        cells.back().texts.push_back(&p);  // no column of its own: shares the cell before
        cells.back().c1 = std::max(cells.back().c1, std::min(c1, ncols));
        continue;
      }
      const int from = cells.empty() ? 0 : cells.back().c1;
      if (c0 > from) cells.push_back({from, c0, {}});
      c1 = std::clamp(c1, c0 + 1, ncols);
      cells.push_back({c0, c1, {&p}});
    }
    if (cells.empty() || cells.back().c1 < ncols)
      cells.push_back({cells.empty() ? 0 : cells.back().c1, ncols, {}});
    return cells;
  }

  // One cell with its rules and its texts.
  void WriteCell(std::ostringstream& o, const Item& it, const CellSpan& c, const std::vector<int>& grid) {
    const int x0 = grid[c.c0], x1 = grid[c.c1];
    o << "<w:tc><w:tcPr><w:tcW w:w=\"" << x1 - x0 << "\" w:type=\"dxa\"/>";
    if (c.c1 - c.c0 > 1) o << "<w:gridSpan w:val=\"" << c.c1 - c.c0 << "\"/>";
    const Seg* top = Match(true, it.y0, x0, x1);
    const Seg* left = Match(false, x0, it.y0, it.y1);
    const Seg* bottom = Match(true, it.y1, x0, x1);
    const Seg* rightB = Match(false, x1, it.y0, it.y1);
    o << "<w:tcBorders>" << Border("top", top) << Border("left", left) << Border("bottom", bottom)
      << Border("right", rightB) << "</w:tcBorders></w:tcPr><w:p><w:pPr>";
    if (c.texts.empty()) {
      o << "<w:spacing w:before=\"0\" w:after=\"0\" w:line=\"20\" w:lineRule=\"exact\"/>"
        << "<w:rPr><w:sz w:val=\"2\"/></w:rPr></w:pPr></w:p></w:tc>";
      return;
    }
    const Placed& p = *c.texts.front();
    const int hi = c.texts.size() == 1 ? p.hi : -1;
    o << BandSpacing(it.y0, it.y1, *p.e) << "<w:ind w:left=\"" << std::max(0, p.lo - x0) << "\" w:right=\""
      << (hi >= 0 ? std::max(0, x1 - hi) : 0) << "\"/>";
    if (hi >= 0) o << "<w:jc w:val=\"" << (p.e->style.align == Align::Right ? "right" : "center") << "\"/>";
    o << "</w:pPr>";
    // Texts that a word processor's wider glyphs would wrap (and the
    // exact row hide) are set narrower.
    int need = 0;
    for (const Placed* t : c.texts) need += TextWidth(*t->e) + (need ? kTolX : 0);
    const int room = (x1 - x0) - std::max(0, p.lo - x0) - (hi >= 0 ? std::max(0, x1 - hi) : 0);
    const int scale = need > room ? std::max(50, 100 * std::max(room, 1) / need) : 100;
    for (std::size_t t = 0; t < c.texts.size(); ++t) {
      if (t) o << "<w:r><w:t xml:space=\"preserve\"> </w:t></w:r>";
      o << DocxRunsOf(*c.texts[t]->e, scale);
    }
    o << "</w:p></w:tc>";
  }

  // The rows [first, last) of the items as one table.  Cells wider than the
  // texts' ends: the table ends where its last edge is, at least where the
  // last text ends.
  std::string Table(std::size_t first, std::size_t last) {
    const std::vector<int> grid = ColumnGrid(first, last);
    const int ncols = static_cast<int>(grid.size()) - 1;
    std::ostringstream o;
    o << "<w:tbl><w:tblPr><w:tblW w:w=\"" << grid.back() - grid.front()
      << "\" w:type=\"dxa\"/><w:tblInd w:w=\"" << grid.front() - g_.left
      << "\" w:type=\"dxa\"/><w:tblLayout w:type=\"fixed\"/><w:tblCellMar>"
      << "<w:top w:w=\"0\" w:type=\"dxa\"/><w:left w:w=\"0\" w:type=\"dxa\"/><w:bottom w:w=\"0\" w:type=\"dxa\"/>"
      << "<w:right w:w=\"0\" w:type=\"dxa\"/></w:tblCellMar><w:tblLook w:val=\"0000\"/></w:tblPr><w:tblGrid>";
    for (int i = 0; i < ncols; ++i) o << "<w:gridCol w:w=\"" << grid[i + 1] - grid[i] << "\"/>";
    o << "</w:tblGrid>";
    for (std::size_t i = first; i < last; ++i) {
      const Item& it = items_[i];
      o << "<w:tr><w:trPr><w:cantSplit/><w:trHeight w:val=\"" << it.y1 - it.y0
        << "\" w:hRule=\"exact\"/></w:trPr>";
      for (const CellSpan& c : RowCells(it, grid)) WriteCell(o, it, c, grid);
      o << "</w:tr>";
    }
    o << "</w:tbl>";
    return o.str();
  }

  const Page& page_;
  const DocxPageOptions& o_;
  const PageGeometry g_;
  std::vector<Seg> segs_;
  std::vector<Diagonal> diagonals_;
  std::vector<Row> rows_;
  std::vector<Item> items_;
};

}  // namespace

std::string DocxRunsOf(const PageElement& e, int scale) {
  std::string out;
  for (const MarkupRun& r : ParseLabelMarkup(e.name))
    out += "<w:r>" + RunProps(e.style, r.kind, scale) + "<w:t xml:space=\"preserve\">" + Xml(r.text) +
           "</w:t></w:r>";
  return out;
}

std::string DocxInlinePicture(int id, long cx, long cy) {
  std::ostringstream o;
  o << "<w:r><w:drawing><wp:inline distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\"><wp:extent cx=\"" << cx
    << "\" cy=\"" << cy << "\"/><wp:docPr id=\"" << id << "\" name=\"図" << id
    << "\"/><a:graphic><a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\">"
    << "<pic:pic><pic:nvPicPr><pic:cNvPr id=\"" << id << "\" name=\"image" << id
    << ".png\"/><pic:cNvPicPr/></pic:nvPicPr><pic:blipFill><a:blip r:embed=\"rIdImg" << id
    << "\"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill><pic:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/>"
    << "<a:ext cx=\"" << cx << "\" cy=\"" << cy << "\"/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/>"
    << "</a:prstGeom></pic:spPr></pic:pic></a:graphicData></a:graphic></wp:inline></w:drawing></w:r>";
  return o.str();
}

std::string DocxPageBody(const Page& page, const DocxPageOptions& options) {
  return PageWriter(page, options).Body();
}

}  // namespace qv::layout
