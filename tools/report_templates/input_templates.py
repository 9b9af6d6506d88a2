"""Writes the templates of the input tables: the coordinate, load, boring
and stratum-line tables of the stability report, the slip-surface table of
the input-data report and the result comparison list.

    python3 tools/report_templates/input_templates.py src/resources/PrnFiles

(after stable_templates.py, whose InpTisou.hfm it completes with the strata table)

Every table is a head block (an optional caption row, then one row of
column titles), a row block of 320 twips and a closing rule, so that the
reports' row counters (a head counts two lines, a row one) match the
space the blocks take.
"""
import sys
import hfm
from hfm import Block, write, ROW

hfm.OUT = sys.argv[1]
LEFT = ("名称", "ケース名", "荷重名", "孔番号", "地層名", "土質名", "種別", "形状", "強度", "計算方法")


def grid(head_id, row_id, end_id, cols, caption=None, x0=0, size=9, bold=True):
    """cols: (slot, title, width).  caption: a row above the titles, as a
    text with [slot:width] fields or as a list of raw template lines."""
    h = Block(head_id)
    if isinstance(caption, list):
        for line in caption:
            h.raw(line)
        h.y += ROW
    elif caption:
        h.row(caption, size=10, x=x0, bold=bold)
    y = h.y
    x = x0
    for slot, title, w in cols:
        h.raw(f"text x={x} y={y} w={w} size={size} align=center \"{hfm.esc(title)}\"")
        x += w
    h.raw(f"rule x1={x0} y1={y - 30} x2={x} y2={y - 30} width=10")
    h.raw(f"rule x1={x0} y1={y + 280} x2={x} y2={y + 280} width=10")
    h.y += ROW - 20
    r = Block(row_id)
    x = x0
    for slot, title, w in cols:
        align = "left" if title in LEFT else "right"
        r.raw(f"field slot={slot} x={x + 40} y=30 w={w - 80} size={size} align={align}")
        x += w
    r.y = ROW - 20
    c = Block(end_id)
    c.raw(f"rule x1={x0} y1=10 x2={x} y2=10 width=10")
    c.y = 20
    return [h, r, c]


# ---- input coordinate table of the stability report ------------------------------------
ZAHYO = [(3, "No", 600), (4, "X (m)", 1200), (5, "地形 Y (m)", 1500), (6, "水位 Y (m)", 1500),
         (7, "すべり面 Y (m)", 1500), (8, "形状", 1700), (9, "強度", 1300)]
z = grid(0, 1, 2, ZAHYO, caption="地形: [0:2200<]  水位: [1:2200<]  すべり面: [2:2200<]", bold=False)
write("InpZahyo.hfm", "Input coordinates of the case (0 head: slots 0-2 the names of the terrain,\n"
      "water level and slip surface; 1 row: slots 3 number, 4 X, 5-7 Y of terrain, water level and\n"
      "slip surface, 8 section style, 9 strength; 2 closing rule).", z)

# ---- loads and the specified strengths ---------------------------------------------------
KAJYU = [(0, "荷重名", 3000), (1, "X 始点 (m)", 1500), (2, "X 終点 (m)", 1500), (3, "q", 1500)]
k = grid(0, 1, 2, KAJYU, caption="荷重の入力情報  (q: [4:300<]/m{^2})")
given = Block(3)
given.row("指定強度  (c: [0:300<]/m{^2},  φ: °)", size=10, bold=True)
given.row("指定1   c = [1:900]   φ = [2:900]")
given.row("指定2   c = [3:900]   φ = [4:900]")
write("InpKajyu.hfm", "Loads (0 head, slot 4 the force unit; 1 row: 0 name, 1 X start, 2 X end, 3 q;\n"
      "2 closing) and the specified strengths (3: slot 0 the force unit, 1-4 c and φ of 1 and 2).",
      k + [given])

# ---- borings ---------------------------------------------------------------------------
BORING = [(0, "孔番号", 1800), (1, "X (m)", 1200), (2, "孔口標高 (m)", 1500), (3, "掘進長 (m)", 1300),
          (4, "深度 (m)", 1300), (5, "種別", 1600)]
b = grid(0, 1, 3, BORING, caption="ボーリングの入力情報")
further = Block(2)
x = sum(w for _, _, w in BORING[:4])
for slot, title, w in BORING[4:]:
    further.raw(f"field slot={slot} x={x + 40} y=30 w={w - 80} size=9 align={'left' if title in LEFT else 'right'}")
    x += w
further.y = ROW - 20
write("InpBoring.hfm", "Borings (0 head; 1 first row of a boring: 0 name, 1 X, 2 collar elevation,\n"
      "3 drilled depth, 4 depth, 5 what the depth is; 2 further row: 4 and 5; 3 closing).",
      [b[0], b[1], further, b[2]])

# ---- stratum lines: up to three lines side by side -----------------------------------------
tis = []
for k_cols in (1, 2, 3):
    cols = [(0, "No", 500)]
    for c in range(k_cols):
        cols += [(3 * c + 2, "X (m)", 1200), (3 * c + 3, "Y (m)", 1200)]
    names = [f"field slot={3 * c + 1} x={540 + 2400 * c} y=40 w=2320 size=9 align=left" for c in range(k_cols)]
    tis += grid((k_cols - 1) * 3, (k_cols - 1) * 3 + 1, (k_cols - 1) * 3 + 2, cols, caption=names)
cap = Block(9)
cap.row("地層線の情報", size=10, bold=True)
write("InpTisLine.hfm", "Stratum lines, up to three side by side: k columns have head (k-1)*3 (line\n"
      "names in slots 1, 4, 7), row +1 (slot 0 number, 3c+2 X, 3c+3 Y) and closing +2; 9 the caption.",
      tis + [cap])

# ---- slip surfaces of the input-data report -----------------------------------------------
SUB = [("点番号", 700, "right"), ("X (m)", 1100, "right"), ("Y (m)", 1100, "right"), ("形状", 1100, "left"),
       ("強度", 800, "left")]
sub = [Block(0).row("[0:4000<]", size=10.5, bold=True)]
for ncol in (1, 2):
    cols = []
    for c in range(ncol):
        cols += [(5 * c + 1 + i, t, w) for i, (t, w, _) in enumerate(SUB)]
    sub += grid((ncol - 1) * 3 + 1, (ncol - 1) * 3 + 2, (ncol - 1) * 3 + 3, cols)
write("IdvSuberi.hfm", "Points of one slip surface (0 caption, slot 0 its name; one column 1/2/3, two\n"
      "columns 4/5/6; column c shows slots 5c+1 number, 5c+2 X, 5c+3 Y, 5c+4 style, 5c+5 strength).", sub)

# ---- result comparison list --------------------------------------------------------------
NORMAL = [(0, "ケース名", 2300), (1, "C-φ", 600), (2, "計算方法", 2000), (3, "安全率", 1100),
          (4, "計画安全率", 1200), (5, "必要抑止力", 1400)]
SEISMIC = [(0, "ケース名", 1900), (1, "C-φ", 500), (2, "計算方法", 1700), (3, "常時 Fs", 900),
           (4, "計画 Fs", 900), (5, "常時 Pr", 1100), (6, "地震時 Fs", 900), (7, "計画 Fs", 900),
           (8, "地震時 Pr", 1100)]
CF = [(10, "No", 600), (11, "計算方法", 3400), (12, "c", 1300), (13, "φ (°)", 1300), (14, "tanφ", 1300)]
ci = grid(0, 1, 2, NORMAL, caption="計算結果  (必要抑止力: [9:300<]/m)")
ci += grid(3, 4, 5, SEISMIC, caption="計算結果  (必要抑止力: [9:300<]/m)", size=8)
ci[4].y = ROW + ROW // 2 - 20  # a seismic row counts one and a half lines
ci += grid(6, 7, 8, CF, caption="C-φ  (c: [9:300<]/m{^2})")
write("CaseItiran.hfm", "Result comparison list: normal layout 0/1/2 (slots 0-5), with seismic columns\n"
      "3/4/5 (slots 0-8), slot 9 the force unit; the C-φ records 6/7/8 (slots 10-14).", ci)

# ---- strata table, added to the blocks that stable_templates.py writes -----------------------
# (run this script after that one: it keeps the blocks before the marker)
TISOU = [(0, "No", 500), (1, "地層名", 1900), (2, "土質名", 1700), (3, "γ{_t}", 1000), (4, "γ{_sat}", 1000),
         (5, "c", 1000), (6, "φ (°)", 900), (7, "tanφ", 1000)]
ti = grid(0, 1, 2, TISOU, caption="地層の情報  (γ: [8:300<]/m{^3},  c: [8:300<]/m{^2})")
ti.append(Block(7).row("水の単位体積重量 γ{_w} = [9:700] [8:300<]/m{^3}"))
MARK = "# Strata table"
path = hfm.OUT + "/InpTisou.hfm"
kept = open(path, encoding="utf-8").read()
kept = kept[:kept.index(MARK)] if MARK in kept else kept
with open(path, "w", encoding="utf-8") as f:
    f.write(kept + MARK + " (0 head, slot 8 the force unit; 1 row: 0 number, 1 stratum, 2 soil, 3 γt,\n"
            "# 4 γsat, 5 c, 6 φ, 7 tan φ; 2 closing; 7 the unit weight of water, slot 9).\n")
    for b in ti:
        f.write(b.text() + "\n")
