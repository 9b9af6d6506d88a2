"""Writes the template of the road cut-and-fill report (RoadCut.hfm).

    python3 tools/report_templates/road_templates.py src/resources/PrnFiles

Slots: side block "0": 0 the side, per row j (0-5) 6j+1 gradient, 6j+2
height, 6j+3 berm width, 6j+4 berm ratio, 6j+5 count, 6j+6 direction;
"1": 37-40 the formation halves, 41 the fixed value, 42-44 start, end,
step, 45 the fixed value's name, 46 the method; "8": 56 force unit, 59-60
treatments, 61-63 toe φ, tan φ, c, 64-66 head; table: 47 No., 48 the
varied value (55 its caption), 49-52 the daylight points, 53-54 normal
Fs and Pr, 57-58 seismic, 81-82 cut and fill volumes.
"""
import sys
import hfm
from hfm import Block, write

hfm.OUT = sys.argv[1]
PAGE = 9638
ROW = 320


def head_cells(b, y, cols, size):
    """Two-line column heads in boxes; cols: (line1, line2, width)."""
    x = 0
    for l1, l2, w in cols:
        b.raw(f"box x={x} y={y} w={w} h={2 * ROW}")
        b.raw(f'text x={x} y={y + 30} w={w} size={size} align=center "{l1}"')
        if l2:
            b.raw(f'text x={x} y={y + ROW + 10} w={w} size={size} align=center "{l2}"')
        x += w


def row_cells(b, y, cols, size):
    """One row of fields between rules; cols: (slot, width, align)."""
    x = 0
    for slot, w, align in cols:
        b.raw(f"rule x1={x} y1={y} x2={x} y2={y + ROW}")
        if slot is not None:
            b.raw(f"field slot={slot} x={x + 30} y={y + 40} w={w - 60} size={size} align={align}")
        x += w
    b.raw(f"rule x1={x} y1={y} x2={x} y2={y + ROW}")


def side_block():
    b = Block(0, "one side's slopes: group 1 (cut) rows 1-3, group 2 (fill) rows 4-6")
    b.raw('field slot=0 x=200 y=40 w=1200 size=10 align=left')
    cols = [("区分", "", 1400), ("勾配", "1:n", 1200), ("高さ", "(m)", 1200), ("小段幅", "(m)", 1200),
            ("小段勾配", "", 1200), ("回数", "", 900), ("小段の向き", "", 1400)]
    head_cells(b, ROW, cols, 9)
    width = sum(c[2] for c in cols)
    for j in range(6):
        y = 3 * ROW + j * ROW
        b.raw(f"rule x1=0 y1={y} x2={width} y2={y}")
        group = "切土" if j < 3 else "盛土"
        b.raw(f'text x=0 y={y + 40} w=1400 size=9 align=center "{group} {j % 3 + 1}"')
        row_cells(b, y, [(None, 1400, "center")] + [(6 * j + k, w, "right" if k < 6 else "center")
                                                    for k, (_, _, w) in zip(range(1, 7), cols[1:])], 9)
    y = 9 * ROW
    b.raw(f"rule x1=0 y1={y} x2={width} y2={y}")
    # the treatments where the slip surface meets this side's slopes
    b.raw(f'text x=200 y={y + 40} size=9 "すべり面の処理  末端:"')
    b.raw(f"field slot=59 x=2200 y={y + 40} w=3000 size=9 align=left")
    b.raw(f'text x=5200 y={y + 40} size=9 "頭部:"')
    b.raw(f"field slot=60 x=5800 y={y + 40} w=3000 size=9 align=left")
    b.y = y + ROW + ROW // 2
    return b


def centre_block():
    b = Block(1, "the road centre")
    b.row("道路センターの変化方法 [46:3600<]")
    b.row("路面 左側  水平距離 (m) [37:1100]   勾配 [38:1100]")
    b.row("路面 右側  水平距離 (m) [39:1100]   勾配 [40:1100]")
    b.row("固定する[45:800<] (m) [41:1100]")
    b.row("範囲  開始 [42:1100]   終了 [43:1100]   ピッチ [44:1100]")
    return b


def slip_block():
    b = Block(8, "the slip surface at the new slopes")
    b.row("すべり面の処理")
    b.row("  末端 [59:3600<]   φ (度) [61:900]  tanφ [62:900]  c (kN/m{^2}) [63:900]")
    b.row("  頭部 [60:3600<]   φ (度) [64:900]  tanφ [65:900]  c (kN/m{^2}) [66:900]")
    # A strength left out is the strata's: say so rather than leave a gap.
    b.row("抑止力の単位 [56:300<]/m        φ, tanφ, c の空欄: 地層の強度定数を用いる", size=9)
    return b


def table(seismic):
    size = 8 if seismic else 9
    if seismic:
        cols = [("No.", "", 47, 420), ("[55]", "(m)", 48, 980), ("左端 X", "(m)", 49, 800), ("左端 Y", "(m)", 50, 800),
                ("右端 X", "(m)", 51, 800), ("右端 Y", "(m)", 52, 800), ("常時", "Fs", 53, 740),
                ("常時 Pr", "([56]/m)", 54, 880), ("地震時", "Fs", 57, 740), ("地震時 Pr", "([56]/m)", 58, 880),
                ("切土量", "(m{^3}/m)", 81, 860), ("盛土量", "(m{^3}/m)", 82, 860)]
    else:
        cols = [("No.", "", 47, 500), ("[55]", "(m)", 48, 1200), ("左端 X", "(m)", 49, 900), ("左端 Y", "(m)", 50, 900),
                ("右端 X", "(m)", 51, 900), ("右端 Y", "(m)", 52, 900), ("安全率", "Fs", 53, 850),
                ("抑止力 Pr", "([56]/m)", 54, 1050), ("切土量", "(m{^3}/m)", 81, 1150), ("盛土量", "(m{^3}/m)", 82, 1150)]
    base = 5 if seismic else 2
    width = sum(c[3] for c in cols)
    head = Block(base, "the table head" + (" with the seismic columns" if seismic else ""))
    x = 0
    for l1, l2, _slot, w in cols:
        head.raw(f"box x={x} y=0 w={w} h={2 * ROW}")
        for line, y in ((l1, 30), (l2, ROW + 10)):
            if not line:
                continue
            if line == "[55]":
                # the varied value's name
                head.raw(f"field slot=55 x={x} y={y} w={w} size={size} align=center")
                continue
            if "[56]" in line:
                # the force unit between "(" and "/m)"
                half = w // 2
                head.raw(f'text x={x + 60} y={y} size={size} "("')
                head.raw(f"field slot=56 x={x + 120} y={y} w={half - 120} size={size} align=right")
                head.raw(f'text x={x + half} y={y} size={size} "/m)"')
                continue
            else:
                head.raw(f'text x={x} y={y} w={w} size={size} align=center "{line}"')
        x += w
    head.y = 2 * ROW - 20
    row = Block(base + 1, "one centre position")
    row_cells(row, 0, [(slot, w, "right") for _, _, slot, w in cols], size)
    row.y = ROW - 20
    foot = Block(base + 2, "closes the table")
    foot.raw(f"rule x1=0 y1=0 x2={width} y2=0")
    foot.y = 0
    return [head, row, foot]


def caption():
    b = Block(9, "caption of the slopes")
    b.row("法面形状 (上段: 切土法面  下段: 盛土法面)")
    return b


blocks = [caption(), side_block(), centre_block(), slip_block()] + table(False) + table(True)
write("RoadCut.hfm", __doc__.split("Slots:")[1].strip().replace('"""', ""), blocks)
