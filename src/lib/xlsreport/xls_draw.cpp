// Drawing of a filled report sheet: fills, texts (aligned, wrapped when the
// format says so) and the borders of cells and merged ranges.
#include "lib/xlsreport/xls_draw.h"

#include <algorithm>
#include <cmath>
#include <array>
#include <string>
#include <string_view>

namespace qv {

namespace {

// Sheet units are the spreadsheet's pixels at 96 per inch.
constexpr double kSheetPpi = 96.0;
// A width of 10 characters gives 75 pixels; zero or less gives no width at all, without the 5
// pixels of padding.
double ColPx(double chars) { return chars <= 0 ? 0 : std::floor(chars * 7.0 + 5.0); }
// A height of 15 points gives 20 pixels.
double RowPx(double points) { return points * kSheetPpi / 72.0; }

// Splits UTF-8 text into lines no wider than `width` (breaking between
// characters, as the spreadsheet does with Japanese text) and at new lines.
std::vector<std::string> WrapText(DC& dc, const std::string& text, int width, bool wrap) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t n = 1;
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // The lead byte tells the length of the UTF-8 character, so a line is never broken inside one;
    // substr shortens a sequence cut off by the end of the text.
    if (c >= 0xF0) n = 4;
    else if (c >= 0xE0) n = 3;
    else if (c >= 0xC0) n = 2;
    const std::string ch = text.substr(i, n);
    i += n;
    if (ch == "\n") {
      lines.push_back(line);
      line.clear();
      continue;
    }
    // The test for an empty line lets a character wider than the whole width stand alone instead
    // of leaving an empty line before it.
    if (wrap && !line.empty() && dc.GetTextExtent(line + ch).cx > width) {
      lines.push_back(line);
      line.clear();
    }
    line += ch;
  }
  // Added even when empty, so empty text gives one line and a closing new line gives an extra one,
  // as FitRowHeights also counts them.
  lines.push_back(line);
  return lines;
}

// Half-em units of a line of text: two for a full-width character (CJK,
// kana, full-width forms), one for any other.
int TextUnits(std::string_view line) {
  int units = 0;
  for (std::size_t i = 0; i < line.size();) {
    const unsigned char c = static_cast<unsigned char>(line[i]);
    const int len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    // Keeps the payload bits of the lead byte: for three bytes the mask is 0xFF >> 4, or 0x0F. The
    // loop below adds six bits from each following byte and stops at the end of the line.
    unsigned cp = len == 1 ? c : c & (0xFF >> (len + 1));
    for (int k = 1; k < len && i + static_cast<std::size_t>(k) < line.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(line[i + static_cast<std::size_t>(k)]) & 0x3F);
    // "A" counts one unit and U+3042 two, while the half-width kana U+FF71 falls in the second
    // range and counts one.
    const bool half = cp < 0x1100 || (cp >= 0xFF61 && cp <= 0xFFDC);
    units += half ? 1 : 2;
    i += static_cast<std::size_t>(len);
  }
  return units;
}

// The three sections (left, centre, right) of a page head or foot in the
// spreadsheet's codes, with the page number put in.
std::array<std::string, 3> HeadSections(const std::string& codes, int page) {
  std::array<std::string, 3> out;
  std::size_t section = 1;  // text before any &L/&C/&R is centred
  for (std::size_t i = 0; i < codes.size(); ++i) {
    // An "&" at the very end has no code letter after it and is kept as text.
    if (codes[i] != '&' || i + 1 == codes.size()) {
      out[section] += codes[i];
      continue;
    }
    // "&C- &P -" on page 3 gives "- 3 -" in the centre. A letter not listed below is dropped
    // together with its "&".
    const char k = codes[++i];
    if (k == 'L') section = 0;
    else if (k == 'C') section = 1;
    else if (k == 'R') section = 2;
    else if (k == 'P') out[section] += std::to_string(page);
    else if (k == '&') out[section] += '&';
  }
  return out;
}

}  // namespace

// Estimates the line count from character widths alone, without a drawing surface, so it can run
// before the output device is known. Rows only grow, and a second run adds nothing because the
// height then already meets the need.
void FitRowHeights(const std::vector<XlsFormat>& formats, XlsSheet& sheet) {
  for (const auto& [rc, cell] : sheet.cells) {
    if (cell.text.empty()) continue;
    const XlsFormat& f = formats[static_cast<std::size_t>(
        cell.format >= 0 && cell.format < int(formats.size()) ? cell.format : 0)];
    if (!f.wrap) continue;
    XlsRange r{rc.first, rc.second, rc.first, rc.second};
    bool covered = false;
    for (const XlsRange& m : sheet.merges)
      if (m.Contains(rc.first, rc.second)) {
        covered = m.row != rc.first || m.col != rc.second;
        r = m;
      }
    if (covered) continue;  // a cell under a merge shows nothing
    // A merged text may use the width of all the columns it spans.
    double widthPx = 0;
    for (int c = r.col; c <= r.col2; ++c) widthPx += ColPx(sheet.ColWidth(c));
    const double usable = std::max(1.0, widthPx - 6.0);  // the cell's inner padding
    // Half the em in sheet pixels: a 12-point font has an em of 16 pixels, so one unit is 8.
    const double unitPx = f.size * kSheetPpi / 72.0 / 2.0;
    int lines = 0;
    std::size_t from = 0;
    for (;;) {
      const std::size_t end = cell.text.find('\n', from);
      const int units = TextUnits(std::string_view(cell.text).substr(
          from, end == std::string::npos ? std::string::npos : end - from));
      // 30 units of 8 pixels in a usable width of 100 need 3 lines; an empty paragraph still takes
      // one.
      lines += std::max(1, static_cast<int>(std::ceil(units * unitPx / usable)));
      if (end == std::string::npos) break;
      from = end + 1;
    }
    // Text that fits on one line keeps the template's row height, even a tight one.
    if (lines < 2) continue;
    const double need = lines * f.size * 1.3 + 4.0;  // points: line pitch and the cell's margins
    double have = 0;
    for (int row = r.row; row <= r.row2; ++row) have += sheet.RowHeight(row);
    // The last row of the range takes the whole shortfall. Three lines at 12 points need 50.8, so
    // a row of 20 grows by 30.8. A later cell in that row measures against the new height, so the
    // tallest need wins.
    if (need > have) sheet.rowHeights[r.row2] = sheet.RowHeight(r.row2) + (need - have);
  }
}

Size PaperTwips(const XlsPageSetup& page) {
  Size s = page.paper == 8 ? Size{16838, 23811} : Size{11906, 16838};  // A3 or A4
  // The sizes above are for portrait, in twips of 1440 to the inch.
  if (page.landscape) std::swap(s.cx, s.cy);
  return s;
}

namespace {

// Where the sheet's cells fall on the device: column and row edges in sheet
// pixels, the printable area inside the margins and the scale between them.
struct SheetLayout {
  // Edges rather than widths: the leading 0 makes n columns give n + 1 entries, so X(c + 1) is the
  // right edge of column c and is valid up to the last column.
  std::vector<double> xs{0}, ys{0};
  double devPerInch = 0;
  Rect area;
  double scale = 0;

  // Each edge is rounded from its running sum, so neighbouring cells share the same device line
  // and rounding errors do not pile up across the sheet.
  int X(int c) const { return area.left + int(std::lround(xs[static_cast<std::size_t>(c)] * scale)); }
  int Y(int r) const { return area.top + int(std::lround(ys[static_cast<std::size_t>(r)] * scale)); }
};

SheetLayout LayOutSheet(const XlsSheet& sheet, const Rect& paper, int lastRow, int lastCol) {
  SheetLayout lay;
  auto& xs = lay.xs;
  auto& ys = lay.ys;
  for (int c = 0; c <= lastCol; ++c) xs.push_back(xs.back() + ColPx(sheet.ColWidth(c)));
  for (int r = 0; r <= lastRow; ++r) ys.push_back(ys.back() + RowPx(sheet.RowHeight(r)));

  const Size twips = PaperTwips(sheet.page);
  // The paper's width alone sets the resolution: 1654 units across A4 portrait, 8.27 inches, give
  // about 200 per inch. The rectangle should therefore have the proportions of the page setup.
  const double devPerInch = paper.Width() / (twips.cx / 1440.0);
  lay.devPerInch = devPerInch;
  lay.area = Rect{paper.left + int(sheet.page.marginLeft * devPerInch),
                  paper.top + int(sheet.page.marginTop * devPerInch),
                  paper.right - int(sheet.page.marginRight * devPerInch),
                  paper.bottom - int(sheet.page.marginBottom * devPerInch)};
  // Fitting can only shrink, because this full-size scale is one of the values in the minimum. At
  // 200 per inch it is 2.08; a sheet 1000 pixels wide in an area of 1400 units comes down to 1.4.
  lay.scale = devPerInch / kSheetPpi;  // sheet pixel -> device unit at 100 %
  if (sheet.page.fitToPage && xs.back() > 0 && ys.back() > 0)
    lay.scale = std::min({lay.scale, lay.area.Width() / xs.back(), lay.area.Height() / ys.back()});
  return lay;
}

std::optional<XlsRange> MergeAt(const XlsSheet& sheet, int r, int c) {
  for (const XlsRange& m : sheet.merges)
    if (m.Contains(r, c)) return m;
  return std::nullopt;
}

const XlsFormat& FormatOf(const std::vector<XlsFormat>& formats, int i) {
  // An index out of range falls back to the first format, so the list must hold at least one
  // entry.
  return formats[static_cast<std::size_t>(i >= 0 && i < int(formats.size()) ? i : 0)];
}

void DrawFills(const std::vector<XlsFormat>& formats, const XlsSheet& sheet, const SheetLayout& lay, DC& dc) {
  for (const auto& [rc, cell] : sheet.cells) {
    const XlsFormat& f = FormatOf(formats, cell.format);
    if (f.fill)
      dc.FillSolidRect({lay.X(rc.second), lay.Y(rc.first), lay.X(rc.second + 1), lay.Y(rc.first + 1)},
                       *f.fill);
  }
}

void DrawBorders(const std::vector<XlsFormat>& formats, const XlsSheet& sheet, const SheetLayout& lay,
                 DC& dc) {
  for (const auto& [rc, cell] : sheet.cells) {
    const XlsFormat& f = FormatOf(formats, cell.format);
    if (f.border == 0) continue;
    // The width follows the device resolution and not the fitted scale, so a shrunken sheet keeps
    // its line weight. At 600 per inch the thinner line is 4.69, rounded to 5 units; the minimum
    // of 1 keeps it visible at low resolution.
    const int w = std::max(1, int(std::lround((f.border == 2 ? 1.5 : 0.75) * lay.devPerInch / 96.0)));
    dc.SelectPen(SolidPen(w, kBlack));
    dc.SelectBrush(NullBrush());
    const auto m = MergeAt(sheet, rc.first, rc.second);
    const XlsRange r = m ? *m : XlsRange{rc.first, rc.second, rc.first, rc.second};
    // Each cell draws the edges it has on its range's outline.
    const int l = lay.X(rc.second), t = lay.Y(rc.first), rr = lay.X(rc.second + 1), b = lay.Y(rc.first + 1);
    // Comparing with the range leaves out the lines inside a merge. In a merge of rows 2 to 3 and
    // columns 1 to 2, cell (2, 1) draws only top and left, and cell (3, 2) only bottom and right.
    if (rc.first == r.row) {
      dc.MoveTo(l, t);
      dc.LineTo(rr, t);
    }
    if (rc.first == r.row2) {
      dc.MoveTo(l, b);
      dc.LineTo(rr, b);
    }
    if (rc.second == r.col) {
      dc.MoveTo(l, t);
      dc.LineTo(l, b);
    }
    if (rc.second == r.col2) {
      dc.MoveTo(rr, t);
      dc.LineTo(rr, b);
    }
  }
}

// Each text once, in the top-left cell of its merged range, clipped to it.
void DrawTexts(const std::vector<XlsFormat>& formats, const XlsSheet& sheet, const SheetLayout& lay, DC& dc) {
  const double scale = lay.scale;
  for (const auto& [rc, cell] : sheet.cells) {
    if (cell.text.empty()) continue;
    const auto m = MergeAt(sheet, rc.first, rc.second);
    if (m && (m->row != rc.first || m->col != rc.second)) continue;
    const XlsRange r = m ? *m : XlsRange{rc.first, rc.second, rc.first, rc.second};
    const XlsFormat& f = FormatOf(formats, cell.format);
    Font font;
    font.face = f.font;
    // Includes the fitted scale, so the text shrinks with its cell; at scale 1 an 11-point font
    // gives 17.6, rounded to 18.
    font.height = std::max(1, int(std::lround(f.size * kSheetPpi / 72.0 * 1.2 * scale)));
    font.weight = f.bold ? kFwBold : kFwNormal;
    dc.SelectFont(font);
    dc.SetTextColor(kBlack);
    const int pad = std::max(1, int(std::lround(3 * scale)));
    // The padding narrows only the sides; the clip rectangle below still covers the full range.
    const Rect box{lay.X(r.col) + pad, lay.Y(r.row), lay.X(r.col2 + 1) - pad, lay.Y(r.row2 + 1)};
    // The font must be selected before this, since the wrapping measures with it. The result can
    // differ from the estimate in FitRowHeights, and lines beyond the range are clipped.
    const std::vector<std::string> lines = WrapText(dc, cell.text, box.Width(), f.wrap);
    const int lineH = dc.GetTextMetrics().height;
    const int total = lineH * int(lines.size());
    // Text taller than its box starts above it when centred or bottom-aligned, and the clip cuts
    // off the excess.
    int y = f.valign == XlsVAlign::Top      ? box.top
            : f.valign == XlsVAlign::Bottom ? box.bottom - total
                                            : box.top + (box.Height() - total) / 2;
    // Clipping can only narrow the current region, so each text needs its own save and restore;
    // otherwise the next cell would be cut by this one's rectangle.
    dc.SaveDC();
    dc.IntersectClipRect(Rect{lay.X(r.col), lay.Y(r.row), lay.X(r.col2 + 1), lay.Y(r.row2 + 1)});
    for (const std::string& line : lines) {
      const int w = dc.GetTextExtent(line).cx;
      int x = box.left;
      if (f.align == XlsHAlign::Center) x = box.left + (box.Width() - w) / 2;
      if (f.align == XlsHAlign::Right) x = box.right - w;
      dc.SetTextAlign(kTaLeft | kTaTop);
      dc.TextOut(x, y, line);
      y += lineH;
    }
    dc.RestoreDC();
  }
}

// Page head and foot in the middle of the top and bottom margins.
void DrawHeadAndFoot(const std::vector<XlsFormat>& formats, const XlsSheet& sheet, const SheetLayout& lay,
                     const Rect& paper, DC& dc) {
  const Rect& area = lay.area;
  Font font;
  font.face = formats.empty() ? XlsFormat{}.font : formats[0].font;
  // Head and foot stay at 9 points whatever the fitted scale, because they belong to the paper and
  // not to the cells.
  font.height = std::max(1, int(std::lround(9.0 / 72.0 * lay.devPerInch)));
  dc.SelectFont(font);
  dc.SetTextColor(kBlack);
  dc.SetTextAlign(kTaLeft | kTaTop);
  const int page = std::max(1, sheet.page.firstPageNumber);
  const int lineH = dc.GetTextMetrics().height;
  // With the paper's top at 0, the area's at 200 and a line of 40, the head starts at 80, leaving
  // 80 above and below.
  const int heads[2] = {(paper.top + area.top - lineH) / 2, (area.bottom + paper.bottom - lineH) / 2};
  const std::string* codes[2] = {&sheet.page.header, &sheet.page.footer};
  for (int k = 0; k < 2; ++k) {
    const std::array<std::string, 3> parts = HeadSections(*codes[k], page);
    for (int p = 0; p < 3; ++p) {
      if (parts[static_cast<std::size_t>(p)].empty()) continue;
      const int w = dc.GetTextExtent(parts[static_cast<std::size_t>(p)]).cx;
      const int x = p == 0 ? area.left : p == 1 ? (area.left + area.right - w) / 2 : area.right - w;
      dc.TextOut(x, heads[k], parts[static_cast<std::size_t>(p)]);
    }
  }
}

}  // namespace

void DrawXlsSheet(const std::vector<XlsFormat>& formats, const XlsSheet& sheet, DC& dc, const Rect& paper) {
  const int lastRow = sheet.LastRow(), lastCol = sheet.LastCol();
  // A sheet without cells draws nothing, not even its head and foot.
  if (lastRow < 0 || lastCol < 0) return;
  const SheetLayout lay = LayOutSheet(sheet, paper, lastRow, lastCol);
  dc.SaveDC();
  // An opaque background would paint a box behind each text and hide the fills under it.
  dc.SetBkMode(BkMode::Transparent);
  // Fills first, borders and texts over them.
  DrawFills(formats, sheet, lay, dc);
  // Fills reach the cell edges, so drawing them after the borders would cover part of the lines.
  DrawBorders(formats, sheet, lay, dc);
  DrawTexts(formats, sheet, lay, dc);
  DrawHeadAndFoot(formats, sheet, lay, paper, dc);
  dc.RestoreDC();
}

}  // namespace qv
