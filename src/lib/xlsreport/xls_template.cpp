// Reading the template workbook (XML, see docs/xls-template.md) and the
// sheet queries the report and the writers share.

#include "lib/xlsreport/xls_template.h"

#include <algorithm>
#include <cmath>
#include <pugixml.hpp>

#include "lib/base/outside_file.h"

namespace qv {

// Reads the template XML into formats and sheets, and answers lookups on the result.
// LoadXlsTemplate fetches the text and passes it to ParseXlsTemplate, which reads the formats
// first, because cells name them by id, and then the sheets. The Reader methods share the XML
// text, the path and the error string. When one of them finds a fault it sets the message through
// Fail and returns false, and its callers return at once, so the first fault ends the parse. Rows
// and columns are 0-based in the structures and 1-based in the template's references and the
// messages.
double XlsSheet::ColWidth(int col) const {
  auto it = colWidths.find(col);
  return it == colWidths.end() ? kDefaultColWidth : it->second;
}

double XlsSheet::RowHeight(int row) const {
  auto it = rowHeights.find(row);
  return it == rowHeights.end() ? kDefaultRowHeight : it->second;
}

// Merges are scanned as well as cells, since a merged range may reach past the last stored cell.
// Row heights do not count: a sheet with only sized rows still gives -1.
int XlsSheet::LastRow() const {
  int last = -1;
  for (const auto& [rc, cell] : cells) last = std::max(last, rc.first);
  for (const XlsRange& m : merges) last = std::max(last, m.row2);
  return last;
}

int XlsSheet::LastCol() const {
  int last = -1;
  for (const auto& [rc, cell] : cells) last = std::max(last, rc.second);
  for (const XlsRange& m : merges) last = std::max(last, m.col2);
  return last;
}

// The whole text must match. The map is ordered by row and then column, so of several equal texts
// the topmost is found, and the leftmost within that row.
std::optional<std::pair<int, int>> XlsSheet::Find(const std::string& text) const {
  for (const auto& [rc, cell] : cells)
    if (cell.text == text) return rc;
  return std::nullopt;
}

// The pointer leads into the sheets vector, so it must not be kept across a change to that vector.
const XlsSheet* XlsTemplate::Sheet(const std::string& name) const {
  for (const XlsSheet& s : sheets)
    if (s.name == name) return &s;
  return nullptr;
}

// Letters count in base 26 without a zero digit (A is 1, Z is 26). "AB12" gives 1 * 26 + 2 = 28
// and row 12, returned as (11, 27). Lower-case letters and "$" are refused.
std::optional<std::pair<int, int>> ParseCellRef(const std::string& ref) {
  std::size_t i = 0;
  long col = 0;
  while (i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z') {
    col = col * 26 + (ref[i] - 'A' + 1);
    // Testing inside the loop stops a long run of letters before the number can overflow; the row
    // loop below does the same.
    if (col > 16384) return std::nullopt;
    ++i;
  }
  // Both parts are required: "12" and the empty string stop at i == 0, "AB" at the end of the
  // text.
  if (i == 0 || i == ref.size()) return std::nullopt;
  long row = 0;
  for (std::size_t j = i; j < ref.size(); ++j) {
    if (ref[j] < '0' || ref[j] > '9') return std::nullopt;
    row = row * 10 + (ref[j] - '0');
    if (row > 1048576) return std::nullopt;
  }
  // "A0" would otherwise become row -1.
  if (row < 1) return std::nullopt;
  return std::make_pair(static_cast<int>(row - 1), static_cast<int>(col - 1));
}

std::string CellRef(int row, int col) {
  std::string letters;
  // The inverse of the letter loop in ParseCellRef, last letter first. Column 27 starts as c = 28:
  // 27 % 26 gives 'B', then c = 27 / 26 = 1 gives 'A', so "AB".
  for (int c = col + 1; c > 0; c = (c - 1) / 26) letters.insert(letters.begin(), char('A' + (c - 1) % 26));
  return letters + std::to_string(row + 1);
}

namespace {

// Line number of a byte offset in the text.
int LineOf(const std::string& xml, std::ptrdiff_t offset) {
  offset = std::clamp<std::ptrdiff_t>(offset, 0, static_cast<std::ptrdiff_t>(xml.size()));
  return 1 + static_cast<int>(std::count(xml.begin(), xml.begin() + offset, '\n'));
}

// Holds references only, so the three strings must outlive it; ParseXlsTemplate keeps it as a
// local.
struct Reader {
  const std::string& xml;
  const std::string& path;
  std::string& error;

  // The result is false in every case, so a caller can set the message and leave with one return
  // statement.
  bool Fail(const pugi::xml_node& n, const std::string& what) {
    error =
        "テンプレート「" + path + "」の " + std::to_string(LineOf(xml, n.offset_debug())) + " 行目: " + what;
    return false;
  }

  // A missing attribute counts as success and leaves out alone, so the caller's preset value is
  // the default. The limits lo and hi are themselves allowed.
  bool Number(const pugi::xml_node& n, const char* attr, double lo, double hi, double& out) {
    pugi::xml_attribute a = n.attribute(attr);
    if (!a) return true;
    const std::string s = a.value();
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    // strtod stops at the first character it cannot use, so "12pt" leaves end at 'p' and is
    // refused. An empty text would pass that test, hence its own check.
    if (s.empty() || *end != '\0' || !std::isfinite(v) || v < lo || v > hi)
      return Fail(n, std::string("属性 ") + attr + " の値「" + s + "」が正しくありません");
    out = v;
    return true;
  }

  bool Colour(const pugi::xml_node& n, std::optional<qv::Colour>& out) {
    pugi::xml_attribute a = n.attribute("fill");
    if (!a) return true;
    const std::string s = a.value();
    // Checked before stoul, which would throw on a text without digits and would accept a sign or
    // a "0x" prefix.
    if (s.size() != 6 || s.find_first_not_of("0123456789ABCDEFabcdef") != std::string::npos)
      return Fail(n, "属性 fill の値「" + s + "」が正しくありません（RRGGBB）");
    // "FF8000" gives red 255, green 128 and blue 0.
    const unsigned long v = std::stoul(s, nullptr, 16);
    out = Rgb(static_cast<int>(v >> 16) & 255, static_cast<int>(v >> 8) & 255, static_cast<int>(v) & 255);
    return true;
  }

  // Expects f to hold the defaults already. The spellings "general" and "center" (for v) are
  // accepted without an assignment because they are those defaults.
  bool Format(const pugi::xml_node& n, XlsFormat& f) {
    if (pugi::xml_attribute a = n.attribute("font")) f.font = a.value();
    if (!Number(n, "size", 1, 409, f.size)) return false;
    f.bold = n.attribute("bold").as_bool(false);
    f.wrap = n.attribute("wrap").as_bool(false);
    const std::string h = n.attribute("h").value();
    if (h == "left") f.align = XlsHAlign::Left;
    else if (h == "center") f.align = XlsHAlign::Center;
    else if (h == "right") f.align = XlsHAlign::Right;
    else if (!h.empty() && h != "general") return Fail(n, "属性 h の値「" + h + "」が正しくありません");
    const std::string v = n.attribute("v").value();
    if (v == "top") f.valign = XlsVAlign::Top;
    else if (v == "bottom") f.valign = XlsVAlign::Bottom;
    else if (!v.empty() && v != "center") return Fail(n, "属性 v の値「" + v + "」が正しくありません");
    double border = 0;
    if (!Number(n, "border", 0, 2, border)) return false;
    f.border = static_cast<int>(border);
    return Colour(n, f.fill);
  }

  // The corners may come in any order: "C5:A2" becomes rows 1 to 4 and columns 0 to 2. Without a
  // colon both corners are the same cell.
  bool Range(const pugi::xml_node& n, const char* attr, XlsRange& r) {
    const std::string s = n.attribute(attr).value();
    const std::size_t colon = s.find(':');
    auto a = ParseCellRef(s.substr(0, colon));
    auto b = colon == std::string::npos ? a : ParseCellRef(s.substr(colon + 1));
    if (!a || !b) return Fail(n, std::string("属性 ") + attr + " のセル範囲「" + s + "」が正しくありません");
    r = {std::min(a->first, b->first), std::min(a->second, b->second), std::max(a->first, b->first),
         std::max(a->second, b->second)};
    return Within(n, r);
  }

  // A report sheet is one printed page: larger ranges are mistakes (and
  // would cost memory for nothing).
  static constexpr int kMaxRows = 1000, kMaxCols = 256;
  // Testing the far corner is enough, as callers pass ordered ranges and ParseCellRef gives no
  // negative index. The last cell allowed is IV1000, at (999, 255).
  bool Within(const pugi::xml_node& n, const XlsRange& r) {
    if (r.row2 < kMaxRows && r.col2 < kMaxCols) return true;
    return Fail(n, "範囲 " + CellRef(r.row, r.col) + ":" + CellRef(r.row2, r.col2) + " が大きすぎます（" +
                       std::to_string(kMaxCols) + " 列、" + std::to_string(kMaxRows) + " 行まで）");
  }

  // Columns "B" or "B:D", rows "2" or "2:40" (as a range of cells).
  bool Span(const pugi::xml_node& n, const char* attr, bool columns, XlsRange& r) {
    const std::string s = n.attribute(attr).value();
    const std::size_t colon = s.find(':');
    // The missing half of the reference is filled in so that ParseCellRef can do the work: columns
    // "B:D" become B1 and D1, rows "2:40" become A2 and A40.
    auto cellOf = [&](const std::string& part) { return ParseCellRef(columns ? part + "1" : "A" + part); };
    auto a = cellOf(s.substr(0, colon));
    auto b = colon == std::string::npos ? a : cellOf(s.substr(colon + 1));
    if (s.empty() || !a || !b)
      return Fail(n, std::string("属性 ") + attr + " の範囲「" + s + "」が正しくありません");
    r = {std::min(a->first, b->first), std::min(a->second, b->second), std::max(a->first, b->first),
         std::max(a->second, b->second)};
    return Within(n, r);
  }

  // Children are applied in document order, so a later col or row element replaces the sizes an
  // earlier one gave. On failure s is left partly filled.
  bool Sheet(const pugi::xml_node& sn, const std::map<std::string, int>& formatIds, XlsSheet& s) {
    s.name = sn.attribute("name").value();
    if (s.name.empty()) return Fail(sn, "シート名（name）がありません");
    for (pugi::xml_node n : sn.children()) {
      const std::string tag = n.name();
      if (tag == "col") {
        XlsRange r;
        double w = XlsSheet::kDefaultColWidth;
        if (!Span(n, "cols", true, r) || !Number(n, "width", 0, 255, w)) return false;
        for (int c = r.col; c <= r.col2; ++c) s.colWidths[c] = w;
      } else if (tag == "row") {
        XlsRange r;
        double h = XlsSheet::kDefaultRowHeight;
        if (!Span(n, "rows", false, r) || !Number(n, "height", 0, 409, h)) return false;
        for (int row = r.row; row <= r.row2; ++row) s.rowHeights[row] = h;
      } else if (tag == "cell") {
        XlsRange r;
        if (!Range(n, "ref", r)) return false;
        int format = 0;
        if (pugi::xml_attribute f = n.attribute("format")) {
          auto it = formatIds.find(f.value());
          if (it == formatIds.end())
            return Fail(n, std::string("書式「") + f.value() + "」が定義されていません");
          format = it->second;
        }
        // A range gives every cell its format; the text goes to the first.
        for (int row = r.row; row <= r.row2; ++row)
          for (int c = r.col; c <= r.col2; ++c) s.cells[{row, c}].format = format;
        // Set after the loop, so a later element starting at the same cell also replaces its text,
        // with an empty one if it has no text attribute.
        s.cells[{r.row, r.col}].text = n.attribute("text").value();
        // A range of a single cell is not recorded as a merge.
        if (n.attribute("merge").as_bool(false) && (r.row != r.row2 || r.col != r.col2))
          s.merges.push_back(r);
      } else if (tag == "page") {
        double paper = 9;
        if (!Number(n, "paper", 1, 66, paper)) return false;
        s.page.paper = static_cast<int>(paper);
        s.page.landscape = std::string(n.attribute("orientation").value()) == "landscape";
        s.page.fitToPage = n.attribute("fit").as_bool(true);
        if (!Number(n, "left", 0, 10, s.page.marginLeft) || !Number(n, "right", 0, 10, s.page.marginRight) ||
            !Number(n, "top", 0, 10, s.page.marginTop) || !Number(n, "bottom", 0, 10, s.page.marginBottom))
          return false;
      } else if (n.type() == pugi::node_element) {
        // Text between the elements has an empty name and gets this far too; the type test lets it
        // pass unreported.
        return Fail(n, "知らない要素 <" + tag + "> です");
      }
    }
    // Compares each pair once. Two ranges overlap when both their row spans and their column spans
    // meet, ends included: A1:B2 and B2:C3 share B2 and are refused.
    for (std::size_t i = 0; i < s.merges.size(); ++i)
      for (std::size_t j = 0; j < i; ++j) {
        const XlsRange &a = s.merges[i], &b = s.merges[j];
        if (a.row <= b.row2 && b.row <= a.row2 && a.col <= b.col2 && b.col <= a.col2)
          return Fail(sn, "シート「" + s.name + "」の結合範囲 " + CellRef(a.row, a.col) + " と " +
                              CellRef(b.row, b.col) + " が重なっています");
      }
    return true;
  }
};

}  // namespace

bool ParseXlsTemplate(const std::string& xml, const std::string& path, XlsTemplate& out, std::string& error) {
  // Nothing from an earlier load survives. After a failure out may hold the part read so far, so
  // callers must go by the return value.
  out = XlsTemplate{};
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
  if (!parsed) {
    error = "テンプレート「" + path + "」の " + std::to_string(LineOf(xml, parsed.offset)) +
            " 行目: XML として読めません（" + parsed.description() + "）";
    return false;
  }
  Reader rd{xml, path, error};
  pugi::xml_node root = doc.child("workbook");
  if (!root) {
    error = "テンプレート「" + path + "」: <workbook> 要素がありません";
    return false;
  }
  std::map<std::string, int> formatIds;
  for (pugi::xml_node f : root.children("format")) {
    const std::string id = f.attribute("id").value();
    if (id.empty() || formatIds.count(id)) return rd.Fail(f, "書式の id「" + id + "」が空か重複しています");
    XlsFormat fmt;
    if (!rd.Format(f, fmt)) return false;
    // The index is taken before the push. Slot 0 already holds the default format, so the file's
    // first format gets 1, and cells without a format attribute use 0.
    formatIds[id] = static_cast<int>(out.formats.size());
    out.formats.push_back(fmt);
  }
  for (pugi::xml_node sn : root.children("sheet")) {
    XlsSheet s;
    if (!rd.Sheet(sn, formatIds, s)) return false;
    // Must come before the move below, which takes the name out of s.
    if (out.Sheet(s.name)) return rd.Fail(sn, "シート「" + s.name + "」が二つあります");
    out.sheets.push_back(std::move(s));
  }
  if (out.sheets.empty()) {
    error = "テンプレート「" + path + "」にシートがありません";
    return false;
  }
  return true;
}

bool LoadXlsTemplate(const std::string& path, XlsTemplate& out, std::string& error) {
  // A folder or device where the template should be is refused with a
  // message, never read (a folder used to throw out of the stream).
  std::string xml;
  try {
    xml = ReadOutsideFile(path, kOutsideFileCapSmall);
  } catch (const FileError& e) {
    // The file is looked at a second time only to tell a missing one, which gets its own wording,
    // from other failures, which keep the exception's text.
    error = CheckOutsideFile(path, kOutsideFileCapSmall) == OutsideFileProblem::Missing
                ? "テンプレート「" + path + "」を開けません"
                : std::string(e.what());
    return false;
  }
  return ParseXlsTemplate(xml, path, out, error);
}

}  // namespace qv
