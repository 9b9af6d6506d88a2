// The .xlsx writer of the filled report sheets.
#include "lib/xlsreport/xls_writer.h"

#include <cerrno>
#include <filesystem>
#include <set>

#include <xlsxwriter.h>

#include "lib/base/outside_file.h"  // ErrnoTextJa

namespace qv {

namespace {

// Writes filled sheets to an .xlsx file through libxlsxwriter. WriteXlsx gives WriteWorkbook the
// temporary path of a SafeSave and commits afterwards. WriteWorkbook creates the formats once for
// the whole workbook, then fills each sheet in turn: sizes, merges, the remaining cells and the
// page setup. Closing the workbook is what produces the file, so most file errors appear only
// there. Failures travel as text, empty meaning success, until WriteXlsx turns a SaveError into
// its false result and message.
lxw_format* MakeFormat(lxw_workbook* wb, const XlsFormat& f) {
  lxw_format* x = workbook_add_format(wb);
  format_set_font_name(x, f.font.c_str());
  format_set_font_size(x, f.size);
  if (f.bold) format_set_bold(x);
  if (f.wrap) format_set_text_wrap(x);
  switch (f.align) {
    case XlsHAlign::Left: format_set_align(x, LXW_ALIGN_LEFT); break;
    case XlsHAlign::Center: format_set_align(x, LXW_ALIGN_CENTER); break;
    case XlsHAlign::Right: format_set_align(x, LXW_ALIGN_RIGHT); break;
    // Nothing is set, so the spreadsheet's own rule applies, which puts texts at the left.
    case XlsHAlign::General: break;
  }
  // The same library call sets both directions; the constant tells it which one, so this does not
  // undo the horizontal choice above.
  switch (f.valign) {
    case XlsVAlign::Top: format_set_align(x, LXW_ALIGN_VERTICAL_TOP); break;
    case XlsVAlign::Center: format_set_align(x, LXW_ALIGN_VERTICAL_CENTER); break;
    case XlsVAlign::Bottom: format_set_align(x, LXW_ALIGN_VERTICAL_BOTTOM); break;
  }
  if (f.border == 1) format_set_border(x, LXW_BORDER_THIN);
  if (f.border == 2) format_set_border(x, LXW_BORDER_MEDIUM);
  if (f.fill) {
    format_set_pattern(x, LXW_PATTERN_SOLID);
    // The library takes the colour as 0xRRGGBB: 255, 128, 0 becomes 0xFF8000.
    format_set_bg_color(x, (f.fill->r << 16) | (f.fill->g << 8) | f.fill->b);
  }
  return x;
}

// The library's failure on closing, in Japanese (its own texts are
// English), with the system's reason when there is one.
std::string CloseFailure(lxw_error e, int err) {
  std::string what;
  switch (e) {
    case LXW_ERROR_MEMORY_MALLOC_FAILED: return "メモリーが足りません";
    case LXW_ERROR_CREATING_XLSX_FILE: what = "ファイルを作成できません"; break;
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE: what = "作業用の一時ファイルを使えません"; break;
    default: what = "ブックを書き出せません"; break;
  }
  // An err of 0 means the system gave no reason, so the text stands alone.
  return err != 0 ? what + ": " + ErrnoTextJa(err) : what;
}

// Writes the workbook at `file`; empty, or the reason it failed.
std::string WriteWorkbook(const std::vector<XlsFormat>& formats, const std::vector<XlsSheet>& sheets,
                          const std::string& file) {
  lxw_workbook* wb = workbook_new(file.c_str());
  if (!wb) return "メモリーが足りません";
  std::vector<lxw_format*> fx;
  // The formats belong to the workbook and are released by workbook_close, so these pointers must
  // not be used after it.
  for (const XlsFormat& f : formats) fx.push_back(MakeFormat(wb, f));
  // An index out of range falls back to format 0, which requires formats to have at least one
  // entry.
  auto formatOf = [&](int i) { return fx[static_cast<std::size_t>(i >= 0 && i < int(fx.size()) ? i : 0)]; };

  bool ok = true;
  for (const XlsSheet& s : sheets) {
    lxw_worksheet* ws = workbook_add_worksheet(wb, s.name.c_str());
    // The library refuses a sheet name that is invalid or already used. The loop ends here without
    // returning, because the workbook must still be closed to release it.
    if (!ws) {
      ok = false;
      break;
    }
    for (const auto& [c, w] : s.colWidths)
      worksheet_set_column(ws, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), w, nullptr);
    for (const auto& [r, h] : s.rowHeights) worksheet_set_row(ws, static_cast<lxw_row_t>(r), h, nullptr);
    std::set<std::pair<int, int>> merged;
    for (const XlsRange& m : s.merges) {
      const auto it = s.cells.find({m.row, m.col});
      const std::string text = it == s.cells.end() ? std::string() : it->second.text;
      lxw_format* f = formatOf(it == s.cells.end() ? 0 : it->second.format);
      worksheet_merge_range(ws, static_cast<lxw_row_t>(m.row), static_cast<lxw_col_t>(m.col),
                            static_cast<lxw_row_t>(m.row2), static_cast<lxw_col_t>(m.col2), text.c_str(), f);
      // The cells under the merge keep their own formats (borders of the
      // outer cells): they are written as formatted blanks.
      for (int r = m.row; r <= m.row2; ++r)
        for (int c = m.col; c <= m.col2; ++c) {
          merged.insert({r, c});
          // A blank written here would wipe out the text the merge has just put in its first cell.
          if (r == m.row && c == m.col) continue;
          auto ci = s.cells.find({r, c});
          // Uses the cell's own format, or else that of the merge's first cell, or else format 0.
          worksheet_write_blank(ws, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c),
                                formatOf(ci == s.cells.end() ? it == s.cells.end() ? 0 : it->second.format
                                                             : ci->second.format));
        }
    }
    for (const auto& [rc, cell] : s.cells) {
      // Merged cells are complete by now; writing one again would replace what the merge loop
      // stored, including its choice of format.
      if (merged.count(rc)) continue;
      const auto r = static_cast<lxw_row_t>(rc.first);
      const auto c = static_cast<lxw_col_t>(rc.second);
      // Cells without text are still written, so that their borders and fills appear. Other texts
      // go in as strings, so "12" stays text and is not turned into a number.
      if (cell.text.empty()) worksheet_write_blank(ws, r, c, formatOf(cell.format));
      else worksheet_write_string(ws, r, c, cell.text.c_str(), formatOf(cell.format));
    }
    worksheet_set_paper(ws, static_cast<uint8_t>(s.page.paper));
    if (s.page.landscape) worksheet_set_landscape(ws);
    else worksheet_set_portrait(ws);
    worksheet_set_margins(ws, s.page.marginLeft, s.page.marginRight, s.page.marginTop, s.page.marginBottom);
    if (s.page.fitToPage) worksheet_fit_to_pages(ws, 1, 1);
    // A refused header or footer only clears ok, so that the remaining sheets are written and the
    // workbook is still closed.
    if (!s.page.header.empty() && worksheet_set_header(ws, s.page.header.c_str()) != LXW_NO_ERROR) ok = false;
    if (!s.page.footer.empty() && worksheet_set_footer(ws, s.page.footer.c_str()) != LXW_NO_ERROR) ok = false;
    if (s.page.firstPageNumber > 0)
      worksheet_set_start_page(ws, static_cast<uint16_t>(s.page.firstPageNumber));
  }
  // Cleared so that a value left by an earlier call is not reported as the reason for a failed
  // close, and saved straight after the close before another call can change it.
  errno = 0;
  const lxw_error closed = workbook_close(wb);
  const int savedErrno = errno;
  // Tested before the close result, so a refused name, header or footer is reported even when
  // closing succeeded.
  if (!ok) return "シート名またはヘッダー・フッターが正しくありません";
  if (closed != LXW_NO_ERROR) return CloseFailure(closed, savedErrno);
  return {};
}

}  // namespace

bool WriteXlsx(const std::vector<XlsFormat>& formats, const std::vector<XlsSheet>& sheets,
               const std::string& path, std::string& error, ReadOnlyFile readOnly) {
  try {
    // The library writes the temporary file; the save puts it in place.
    SafeSave save(std::filesystem::u8path(path), readOnly);
    std::string failure = WriteWorkbook(formats, sheets, save.TempPath().string());
    if (!failure.empty()) save.Fail(0, failure);
    // Comes after WriteWorkbook has closed the workbook, since the temporary file is not complete
    // before that.
    save.Commit();
  } catch (const SaveError& e) {
    error = e.what();
    return false;
  }
  return true;
}

}  // namespace qv
