"""Reads the check-sheet workbook written by the real report and checks it
against the template: sheet names in order, each keyword's value at the
keyword's template cell, no "**" left anywhere, merges and column widths
kept.  Usage: check_checksheet_xlsx.py <writer> <template.xml> <out dir>"""
import os
import subprocess
import sys
import xml.etree.ElementTree as ET

import openpyxl
from openpyxl.utils import get_column_letter


def template_sheets(path):
    sheets = {}
    for s in ET.parse(path).getroot().iter("sheet"):
        cells, merges, widths = {}, set(), {}
        for c in s.iter("cell"):
            first = c.get("ref").split(":")[0]
            cells[first] = c.get("text", "")
            if c.get("merge") == "1":
                merges.add(c.get("ref"))
        for col in s.iter("col"):
            widths[col.get("cols")] = float(col.get("width"))
        sheets[s.get("name")] = (cells, merges, widths)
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
    for name in book.sheetnames:
        ws = book[name]
        for row in ws.iter_rows():
            for cell in row:
                if isinstance(cell.value, str) and cell.value.startswith("**"):
                    failures.append(f"{name}!{cell.coordinate} still holds {cell.value}")
        cells, merges, widths = sheets[name]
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
