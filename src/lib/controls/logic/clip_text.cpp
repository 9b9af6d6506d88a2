/*
 * Converts a block of cells to tab-separated text and back. The parser walks the text once,
 * collecting characters into a cell, cells into a row and rows into the block. The formatter
 * quotes just the cells that the parser would otherwise split or strip of a quote.
 */
#include "lib/controls/logic/clip_text.h"

namespace qv {

ClipBlock ParseClipText(std::string_view s) {
  ClipBlock rows;
  if (s.empty()) return rows;
  std::vector<std::string> row;
  std::string cell;
  std::size_t i = 0;
  // Set by the first character of a row and cleared when the row ends, so "a\n" gives one row,
  // while "a\n\n" gives two, the second with one empty cell.
  bool rowOpen = false;
  auto endCell = [&] {
    row.push_back(std::move(cell));
    cell.clear();
  };
  auto endRow = [&] {
    endCell();
    rows.push_back(std::move(row));
    row.clear();
    rowOpen = false;
  };
  while (i < s.size()) {
    rowOpen = true;
    if (cell.empty() && s[i] == '"') {
      // A quoted cell runs to the closing quote that is not doubled.
      std::size_t j = i + 1;
      std::string q;
      bool closed = false;
      while (j < s.size()) {
        if (s[j] == '"') {
          if (j + 1 < s.size() && s[j + 1] == '"') {
            q += '"';
            j += 2;
            continue;
          }
          closed = true;
          ++j;
          break;
        }
        q += s[j++];
      }
      bool atEnd = j >= s.size() || s[j] == '\t' || s[j] == '\n' || s[j] == '\r';
      if (closed && atEnd) {
        cell = std::move(q);
        i = j;
        // The text ended with the closing quote; rowOpen is still set, so the last endRow stores
        // the cell.
        if (i >= s.size()) break;
      } else {
        // Only the quote is consumed. The cell is then no longer empty, so later quotes in it are
        // plain characters and "a"b keeps both of its quotes.
        cell += s[i++];  // not a well-formed quoted cell: the quote is text
        continue;
      }
    }
    char c = s[i];
    if (c == '\t') {
      endCell();
      ++i;
    } else if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
      ++i;
      endRow();
    } else {
      cell += c;
      ++i;
    }
  }
  if (rowOpen) endRow();
  return rows;
}

std::string FormatClipText(const ClipBlock& block) {
  std::string out;
  for (std::size_t r = 0; r < block.size(); ++r) {
    if (r) out += '\n';
    for (std::size_t c = 0; c < block[r].size(); ++c) {
      if (c) out += '\t';
      const std::string& v = block[r][c];
      // A quote further inside needs no quoting, because the parser looks for one only at the
      // start of a cell. A cell "x is written as """x".
      bool quote = v.find_first_of("\t\r\n") != std::string::npos || (!v.empty() && v[0] == '"');
      if (!quote) {
        out += v;
        continue;
      }
      out += '"';
      for (char ch : v) {
        if (ch == '"') out += '"';
        out += ch;
      }
      out += '"';
    }
  }
  return out;
}

}  // namespace qv
