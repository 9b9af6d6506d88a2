"""Reads the check-sheet workbook written by the real report and checks it
against the template: sheet names in order, each keyword's value at the
keyword's template cell, no "**" left anywhere, merges and column widths
kept.  Usage: check_checksheet_xlsx.py <writer> <template.xml> <out dir>"""
import os
import subprocess
import sys
import xml.etree.ElementTree as ET

import math
import unicodedata

import openpyxl
from openpyxl.utils import get_column_letter

SITE = "〇〇地区盛土"  # the site name the writer fills in


def text_units(text):
    """Half-em units of a line: full-width characters count two."""
    return sum(2 if unicodedata.east_asian_width(c) in "WF" else 1 for c in text)


def wrapped_lines(ws, cell, merged):
    cols, rows = [cell.column], [cell.row]
    for r in merged:
        if r.min_row == cell.row and r.min_col == cell.column:
            cols = range(r.min_col, r.max_col + 1)
            rows = range(r.min_row, r.max_row + 1)
    px = sum(math.floor((ws.column_dimensions[get_column_letter(c)].width or 8.43) * 7 + 5) for c in cols)
    size = cell.font.sz or 11
    unit = size * 96 / 72 / 2
    lines = sum(max(1, math.ceil(text_units(part) * unit / max(1, px - 6))) for part in cell.value.split("\n"))
    height = sum(ws.row_dimensions[r].height or 15 for r in rows)
    return lines, size, height


def template_sheets(path):
    sheets = {}
    for s in ET.parse(path).getroot().iter("sheet"):
        cells, merges, widths, heights = {}, set(), {}, {}
        for c in s.iter("cell"):
            first = c.get("ref").split(":")[0]
            cells[first] = c.get("text", "")
            if c.get("merge") == "1":
                merges.add(c.get("ref"))
        for col in s.iter("col"):
            widths[col.get("cols")] = float(col.get("width"))
        for row in s.iter("row"):
            first, _, last = row.get("rows").partition(":")
            for r in range(int(first), int(last or first) + 1):
                heights[r] = float(row.get("height"))
        sheets[s.get("name")] = (cells, merges, widths, heights)
    return sheets


def main():
    writer, template, outdir = sys.argv[1:4]
    os.makedirs(outdir, exist_ok=True)
    out = os.path.join(outdir, "checksheet.xlsx")
    run = subprocess.run([writer, template, out], capture_output=True, text=True, check=True)
    written = [line.split("\t") for line in run.stdout.splitlines()]
    sheets = template_sheets(template)
    book = openpyxl.load_workbook(out)
    failures = []
    expected_names = ["盛土工指針検討総括表", "照査条件表", "重要度判定チェックリスト", "検討チェックリスト"]
    if book.sheetnames != expected_names:
        failures.append(f"sheet names {book.sheetnames}")
    for sheet, keyword, value in written:
        cells = sheets[sheet][0]
        refs = [ref for ref, text in cells.items() if text == keyword]
        if len(refs) != 1:
            failures.append(f"{sheet}: keyword {keyword} at {refs}")
            continue
        got = book[sheet][refs[0]].value or ""
        if got != value:
            failures.append(f"{sheet}!{refs[0]} {keyword}: {got!r} != {value!r}")
    for number, name in enumerate(book.sheetnames, 1):
        ws = book[name]
        if SITE not in (ws.oddHeader.left.text or ""):
            failures.append(f"{name}: header {ws.oddHeader.left.text!r} without the site name")
        if "&P" not in (ws.oddFooter.center.text or ""):
            failures.append(f"{name}: footer {ws.oddFooter.center.text!r} without the page number")
        if number > 1 and (ws.page_setup.firstPageNumber != number or not ws.page_setup.useFirstPageNumber):
            failures.append(f"{name}: first page number {ws.page_setup.firstPageNumber} != {number}")
        for r, h in sheets[name][3].items():
            got = ws.row_dimensions[r].height or 15
            if got + 0.01 < h:
                failures.append(f"{name}: row {r} height {got} below the template's {h}")
        for row in ws.iter_rows():
            for cell in row:
                if isinstance(cell.value, str) and cell.value and cell.alignment.wrap_text:
                    lines, size, height = wrapped_lines(ws, cell, ws.merged_cells.ranges)
                    if lines * size * 1.3 > height + 0.01:
                        failures.append(f"{name}!{cell.coordinate}: {lines} lines of {cell.value!r} in {height} pt")
        for row in ws.iter_rows():
            for cell in row:
                if isinstance(cell.value, str) and cell.value.startswith("**"):
                    failures.append(f"{name}!{cell.coordinate} still holds {cell.value}")
        cells, merges, widths, _ = sheets[name]
        got_merges = {str(r) for r in ws.merged_cells.ranges}
        if got_merges != merges:
            failures.append(f"{name}: merges {sorted(got_merges ^ merges)}")
        for col, width in widths.items():
            got = ws.column_dimensions[col].width
            if got is None or abs(got - width) > 0.75:
                failures.append(f"{name}: column {col} width {got} != {width}")
        # Fixed texts of the template stay.
        for ref, text in cells.items():
            if text and not text.startswith("**") and (ws[ref].value or "") != text:
                failures.append(f"{name}!{ref}: fixed text {ws[ref].value!r} != {text!r}")
    if failures:
        print("\n".join(failures))
        return 1
    print(f"{out}: {len(written)} values checked")
    return 0


if __name__ == "__main__":
    sys.exit(main())
