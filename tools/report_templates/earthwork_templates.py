#!/usr/bin/env python3
"""Writes the page templates of the soil-removal and counterweight-fill
reports: HaidoJouken.hfm (conditions, blocks 1-8) and HaidoKekka.hfm (the
result table, blocks 0-11).  Run from the repository root:
    python3 tools/report_templates/earthwork_templates.py
"""
import os

ROW = 320
OUT = os.path.join(os.path.dirname(__file__), "..", "..", "src", "resources", "PrnFiles")


def q(s):
    return '"' + s.replace("\\", "\\\\").replace('"', '\\"') + '"'


class Block:
    def __init__(self, bid):
        self.id = bid
        self.lines = []
        self.y = 40

    def text(self, x, s, w=None, align=None, y=None):
        extra = (f" w={w}" if w else "") + (f" align={align}" if align else "")
        self.lines.append(f"text x={x} y={self.y if y is None else y}{extra} size=10 {q(s)}")

    def field(self, slot, x, w=None, align="right", y=None):
        extra = (f" w={w} align={align}" if w else "")
        self.lines.append(f"field slot={slot} x={x} y={self.y if y is None else y}{extra} size=10")

    def next(self, rows=1):
        self.y += ROW * rows

    def write(self, height=None):
        h = height if height is not None else self.y - 40 + 40
        return [f"block {self.id} height={h}"] + self.lines + ["end"]


def range_row(b, caption, caption_slot=None):
    if caption_slot is not None:
        b.field(caption_slot, 200)
    else:
        b.text(200, caption)
    b.text(2400, "開始")
    b.field(10, 2900, 1000)
    b.text(4200, "終了")
    b.field(11, 4700, 1000)
    b.text(6000, "ピッチ")
    b.field(12, 6700, 1000)
    b.next()


def pair(b, x, caption, slot, caption_slot=None, w=1000):
    """A caption at x and its value right of it (1400 twips on)."""
    if caption_slot is not None:
        b.field(caption_slot, x)
    else:
        b.text(x, caption)
    b.field(slot, x + 1400, w)


def condition_block(bid, method, found):
    """method 0 level, 1 width, 2 slope height, 3 gradient; found: the
    base's end on the ground (no shoulder given).  Four rows, so that the
    first table page keeps its rows."""
    b = Block(bid)
    b.text(200, "計算方法")
    b.field(17, 1600)
    if method != 3:
        pair(b, 4600, "法勾配", 5)
    b.next()
    x = 200
    if method != 2:
        pair(b, x, "法高 (m)", 6)
        x += 3200
    pair(b, x, "小段幅 (m)", 7)
    pair(b, x + 3200, "小段勾配", 8)
    b.next()
    x = 200
    if method != 1:
        pair(b, x, "", 9, caption_slot=16)
        x += 3200
    if method != 0:
        pair(b, x, "", 15, caption_slot=19)
        x += 3200
    if not found:
        b.field(18, x)
        b.field(13, x + 600, 900)
        b.field(14, x + 1600, 900)
    else:
        b.text(x, "端部: 地表との交点")
    b.next()
    if method == 0:
        range_row(b, "変化範囲 (m)")
    elif method == 1:
        range_row(b, "", caption_slot=20)
    elif method == 2:
        range_row(b, "法高 (m)")
    else:
        range_row(b, "", caption_slot=21)
    return b.write(b.y)


def material_block():
    b = Block("8")
    b.text(200, "盛土材")
    b.field(22, 1600)
    b.field(23, 2400)
    b.field(24, 4800)
    b.text(7200, "力の単位")
    b.field(38, 8400)
    b.next()
    for x, caption, slot in ((200, "γt", 25), (2000, "γsat", 26), (3800, "φ", 27), (5600, "tanφ", 28),
                             (7400, "c", 29)):
        b.text(x, caption)
        b.field(slot, x + 600, 900)
    b.next()
    b.text(200, "末端処理")
    b.field(30, 1600)
    b.text(4800, "頭部処理")
    b.field(31, 6200)
    b.next()
    for caption, phi, tan, c in (("末端の強度", 32, 33, 34), ("頭部の強度", 35, 36, 37)):
        b.text(200, caption)
        for x, cap, slot in ((2000, "φ", phi), (3800, "tanφ", tan), (5600, "c", c)):
            b.text(x, cap)
            b.field(slot, x + 600, 900)
        if caption == "末端の強度":
            # A strength left out is the strata's: say so rather than leave a gap.
            b.text(7400, "空欄: 地層の強度定数")
        b.next()
    return b.write(b.y)


def table(first, shoulder, seismic):
    """Head, row and foot blocks of the result table."""
    cols = [("No.", "", 1, 500), ("", "(m)", 2, 950)]
    if shoulder:
        cols += [("", "(m)", 3, 950), ("", "(m)", 4, 950)]
    cols += [("", "(m)", 7, 950), ("常時 Fs", "", 5, 850), ("常時 Pr", "", 6, 1050)]
    if seismic:
        cols += [("地震時 Fs", "", 12, 850), ("地震時 Pr", "", 13, 1050)]
    cols += [("", "(m{^3}/m)", 14, 1100)]
    head_slots = {2: 0, 3: 9, 4: 10, 7: 11, 14: 16}
    width = sum(c[3] for c in cols)
    head = [f"block {first} height={2 * ROW}", f"box x=0 y=0 w={width} h={2 * ROW}"]
    row = [f"block {first + 1} height={ROW}"]
    x = 0
    for caption, unit, slot, w in cols:
        if slot in head_slots:
            head.append(f"field slot={head_slots[slot]} x={x} y=40 w={w} align=center size=10")
        else:
            head.append(f"text x={x} y=40 w={w} align=center size=10 {q(caption)}")
        if slot in (6, 13):
            head.append(f"field slot=8 x={x} y={ROW + 40} w={w} align=center size=10")
        elif unit:
            head.append(f"text x={x} y={ROW + 40} w={w} align=center size=10 {q(unit)}")
        if x > 0:
            head.append(f"rule x1={x} y1=0 x2={x} y2={2 * ROW}")
        row.append(f"rule x1={x} y1=0 x2={x} y2={ROW}")
        row.append(f"field slot={slot} x={x} y=20 w={w - 100} align=right size=10")
        x += w
    row.append(f"rule x1={width} y1=0 x2={width} y2={ROW}")
    head.append(f"rule x1=0 y1={2 * ROW} x2={width} y2={2 * ROW}")
    foot = [f"block {first + 2} height=40", f"rule x1=0 y1=0 x2={width} y2=0"]
    return head + ["end"] + row + ["end"] + foot + ["end"]


def main():
    cond = ["# Conditions of the soil-removal and counterweight-fill reports.",
            "# Blocks 1-7 by method and block selector (1 base height, end found; 2",
            "# with the shoulder; 3 base width; 4/5 slope height; 6/7 gradient), block",
            "# 8 the fill material and the slip surface's treatment (slots 22-38).",
            "# Written by tools/report_templates/earthwork_templates.py."]
    for bid, method, found in (("1", 0, True), ("2", 0, False), ("3", 1, True), ("4", 2, True), ("5", 2, False),
                               ("6", 3, True), ("7", 3, False)):
        cond += condition_block(bid, method, found)
    cond += material_block()
    result = ["# Result table of the soil-removal and counterweight-fill reports: blocks",
              "# 0-2 with the shoulder (toe) columns, 3-5 without; 6-11 the same with",
              "# the seismic columns.  Slot 0 the varied dimension's caption, 9-11 and",
              "# 16 the column captions, 8 the force unit; rows: 1 No., 2 varied value,",
              "# 3/4 shoulder (toe) X/Y, 7 width, 5/6 Fs and Pr, 12/13 seismic, 14 volume.",
              "# Written by tools/report_templates/earthwork_templates.py."]
    for first, shoulder, seismic in ((0, True, False), (3, False, False), (6, True, True), (9, False, True)):
        result += table(first, shoulder, seismic)
    for name, lines in (("HaidoJouken.hfm", cond), ("HaidoKekka.hfm", result)):
        with open(os.path.join(OUT, name), "w", encoding="utf-8") as f:
            f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
