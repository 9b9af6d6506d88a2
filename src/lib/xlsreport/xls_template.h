#pragma once
// The template workbook of the spreadsheet reports: our own XML file in
// place of a binary workbook (format: docs/xls-template.md).  Each sheet
// holds its column widths, row heights, cells with fixed texts or keywords
// ("**name"), cell formats, merged ranges and page setup; the filled copies
// of the sheets are the same structures with the keyword texts replaced.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "lib/base/dc_types.h"

namespace qv {

enum class XlsHAlign { General, Left, Center, Right };
enum class XlsVAlign { Top, Center, Bottom };

struct XlsFormat {
  std::string font = "ＭＳ Ｐゴシック";
  double size = 10;  // points
  bool bold = false;
  XlsHAlign align = XlsHAlign::General;
  XlsVAlign valign = XlsVAlign::Center;
  bool wrap = false;
  int border = 0;  // 0 none, 1 thin box, 2 medium box
  std::optional<Colour> fill;
  friend bool operator==(const XlsFormat&, const XlsFormat&) = default;
};

// Cells are addressed 0-based (row, col), as "A1" is (0, 0).
struct XlsCellData {
  std::string text;
  int format = 0;  // index into XlsTemplate::formats
};

struct XlsRange {
  int row = 0, col = 0, row2 = 0, col2 = 0;
  bool Contains(int r, int c) const { return r >= row && r <= row2 && c >= col && c <= col2; }
};

struct XlsPageSetup {
  int paper = 9;  // 9 A4, 8 A3 (the spreadsheet's paper numbers)
  bool landscape = false;
  double marginLeft = 0.7, marginRight = 0.7, marginTop = 0.75, marginBottom = 0.75;  // inches
  bool fitToPage = true;  // the sheet printed on one page
  // Page head and foot in the spreadsheet's codes (&L, &C, &R sections,
  // &P the page number; a literal & doubled); empty: none.
  std::string header, footer;
  int firstPageNumber = 0;  // the number of the sheet's first page; 0: 1
};

struct XlsSheet {
  std::string name;
  std::map<int, double> colWidths;                   // characters, by column
  std::map<int, double> rowHeights;                  // points, by row
  std::map<std::pair<int, int>, XlsCellData> cells;  // (row, col)
  std::vector<XlsRange> merges;
  XlsPageSetup page;

  static constexpr double kDefaultColWidth = 8.43;
  static constexpr double kDefaultRowHeight = 15.0;
  double ColWidth(int col) const;
  double RowHeight(int row) const;
  // The last used row and column (-1 when the sheet is empty).
  int LastRow() const;
  int LastCol() const;
  // The cell holding exactly that text, if any.
  std::optional<std::pair<int, int>> Find(const std::string& text) const;
};

struct XlsTemplate {
  std::vector<XlsFormat> formats{XlsFormat{}};  // format 0: the default
  std::vector<XlsSheet> sheets;
  const XlsSheet* Sheet(const std::string& name) const;
};

// "B12" -> (11, 1); nothing for a malformed reference.
std::optional<std::pair<int, int>> ParseCellRef(const std::string& ref);
std::string CellRef(int row, int col);

// Reads the template file.  On failure returns false with a message naming
// the file and, where it can, the line.
bool LoadXlsTemplate(const std::string& path, XlsTemplate& out, std::string& error);
// The same from text already in memory (`path` only names it in messages).
bool ParseXlsTemplate(const std::string& xml, const std::string& path, XlsTemplate& out, std::string& error);

}  // namespace qv
