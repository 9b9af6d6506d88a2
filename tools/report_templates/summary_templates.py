"""Writes the templates of the summary table (KaniReport*.hfm) and of the
slice detail table (SliceDetail.hfm).

    python3 tools/report_templates/summary_templates.py src/resources/PrnFiles
"""
import sys
import hfm
from hfm import Block, write, lines

hfm.OUT = sys.argv[1]
PAGE = 9638
S = 8  # table text size


def table_head(bid, cols, top_text=None):
    b = Block(bid)
    y = 40
    if top_text:
        b.row(top_text, size=S)
        y = b.y
    b.raw(f"rule x1=0 y1={y} x2={PAGE} y2={y} width=10")
    x = 0
    for _, head, w, _a in cols:
        b.raw(f'text x={x} y={y + 40} w={w} size={S} align=center "{head}"')
        x += w
    b.raw(f"rule x1=0 y1={y + 320} x2={PAGE} y2={y + 320} width=10")
    b.y = y + 340
    return b


def table_row(bid, cols, height=300):
    b = Block(bid)
    x = 0
    for slot, _, w, align in cols:
        if slot is not None:
            b.raw(f"field slot={slot} x={x + 20} y=20 w={w - 40} size={S} align={align}")
        x += w
    b.y = height - 20
    return b


def rule(bid, width=10):
    b = Block(bid)
    b.raw(f"rule x1=0 y1=20 x2={PAGE} y2=20 width={width}")
    b.y = 40
    return b


# ---- first page: results and the method's blocks ----------------------------------------
RESULT = "【計算結果】"
UNIT = "(力の単位: [37:300]/m)"


def result_block(bid, seismic, withU=True, bishop=False):
    rows = [RESULT + "  " + UNIT,
            "Σl = [13:1200] m      ΣA = [14:1100] m{^2}",
            ("ΣN = [15:1300]      " if not bishop else "") + ("ΣU = [16:1300]" if withU else ""),
            "ΣS = [17:1300]      ΣT = [18:1300]",
            "安全率 Fs = [22:1000]      計画安全率 p.Fs = [23:1000]      必要抑止力 P{_r} = [24:1100]"]
    if seismic:
        rows += ["【地震時】  水平震度 kh = [32:900]",
                 "Σ(N−N{_e}) = [27:1300]      ΣS{_e} = [29:1300]      Σ(T+T{_e}) = [30:1300]",
                 "安全率 Fs = [33:1000]      計画安全率 p.Fs = [34:1000]      必要抑止力 P{_r} = [35:1100]"]
    return lines(bid, rows)


def iterative_block(bid, seismic, janbu):
    # Bishop and Janbu: no ΣN of their own; Janbu shows its total of unit kind 9.
    rows = [RESULT + "  " + UNIT,
            "Σl = [13:1200] m      ΣA = [14:1100] m{^2}" + ("      Σ = [42:1300]" if janbu else ""),
            "ΣS = [17:1300]      ΣT = [18:1300]",
            "安全率 Fs = [22:1000]      計画安全率 p.Fs = [23:1000]      必要抑止力 P{_r} = [24:1100]"]
    if seismic:
        rows += ["【地震時】  ΣS{_e} = [29:1300]      Σ(T+T{_e}) = [30:1300]",
                 "安全率 Fs = [33:1000]      計画安全率 p.Fs = [34:1000]      必要抑止力 P{_r} = [35:1100]"]
    return lines(bid, rows)


def condition_block(bid, seismic, extra=()):
    rows = ["【計算条件】  計算式: [20:3600<][120:4200<][121:5200<]"] + list(extra)
    if seismic:
        rows.append("地震時の水平震度 kh = [32:900]")
    return lines(bid, rows)


INTERVAL_COLS = [(4, "区間", 600, "right"), (5, "始点X(m)", 900, "right"), (6, "始点Y(m)", 900, "right"),
                 (7, "終点X(m)", 900, "right"), (8, "終点Y(m)", 900, "right"), (40, "形状", 700, "center"),
                 (9, "c", 900, "right"), (10, "φ(°)", 900, "right"), (11, "tanφ", 900, "right"),
                 (12, "強度", 1200, "center")]

kani0 = open(hfm.OUT + "/KaniReport.hfm", encoding="utf-8").read().split("block 1 ")[0]
kani0 = kani0.split("\n# Summary table blocks")[0].rstrip("\n") + "\n"
blocks = [
    table_head(1, INTERVAL_COLS, "すべり面の区間  (c の単位: [37:300]/m{^2})"),
    table_row(2, INTERVAL_COLS),
    rule(3),
    result_block(4, False), result_block(5, True),
    condition_block(6, False, ["亀裂の水圧 P{_w} = [19:1100]      亀裂の設定 = [44:1000] m"]),
    condition_block(7, True, ["亀裂の水圧 P{_w} = [19:1100]      亀裂の設定 = [44:1000] m"]),
    condition_block(8, False, ["湛水標高 [43:1000] m"]), condition_block(9, True, ["湛水標高 [43:1000] m"]),
    condition_block(10, False), condition_block(11, True),
    iterative_block(12, False, True), iterative_block(13, True, True),
    result_block(14, False, withU=False), result_block(15, True, withU=False),
]
with open(hfm.OUT + "/KaniReport.hfm", "w", encoding="utf-8") as f:
    f.write(kani0)
    f.write("\n# Summary table blocks: 1-3 interval list (slots 4-12, 40), 4/5 results\n"
            "# (normal / with seismic), 6-11 conditions by method, 12/13 Janbu results,\n"
            "# 14/15 results without pore-water pressure.\n")
    for b in blocks:
        f.write(b.text() + "\n")


# ---- second page: sums per interval -----------------------------------------------------
def sum_cols(seismic, withU, bishop, ra):
    cols = [(4, "区間", 700, "right"), (5, "Σd(m)", 800, "right"), (6, "Σl(m)", 800, "right"),
            (7, "ΣW", 900, "right")]
    if not bishop:
        cols.append((8, "ΣN", 900, "right"))
    if withU:
        cols.append((9, "ΣU", 900, "right"))
    cols += [(10, "ΣS", 1000, "right"), (11, "ΣT", 1000, "right")]
    if seismic:
        cols += [(12, "Σ(N−N{_e})", 1000, "right"), (40, "ΣS{_e}", 1000, "right"),
                 (44, "Σ(T+T{_e})", 1000, "right")]
    if ra:
        cols.append((45, "R/a", 700, "right"))
    return cols


def sum_blocks(base, seismic, withU, bishop, ra):
    cols = sum_cols(seismic, withU, bishop, ra)
    return [table_head(base, cols, "区間ごとの集計  (力の単位: [37:300]/m)"), table_row(base + 1, cols),
            rule(base + 2)]


def sums(withU, ra, first_bishop=6):
    out = []
    for s in (0, 1):
        out += sum_blocks(3 * s, s == 1, withU, False, ra)
    for s in (0, 1):
        out += sum_blocks(first_bishop + 3 * s, s == 1, withU, True, ra)
    return out


write("KaniReport2.hfm", "Summary table: sums per interval (0-11) and the results of simplified Bishop (12/13).",
      sums(True, False) + [
          iterative_block(12, False, False), iterative_block(13, True, False)])
write("KaniReport3.hfm", "Summary table without pore-water pressure: sums per interval (0-5, Bishop and\n"
      "Janbu 18-23) and the impounded-water conditions with a changing level (8/9).",
      sums(False, False, 18) + [
          condition_block(8, False, ["湛水標高 [43:1000] m [53:300][52:1000]"]),
          condition_block(9, True, ["湛水標高 [43:1000] m [53:300][52:1000]"])])
write("KaniReportRA.hfm", "Summary table of Fellenius with the R/a correction: sums per interval with R/a\n"
      "(0-5) and the note closing the first page (6).",
      sums(True, True)[:6] + [lines(6, ["R/a 補正: 円弧区間の抵抗力と滑動力に補正係数 R/a を乗じている。"])])
write("KaniReportRv.hfm", "Summary table of a back-analysis over repeated arcs: conditions (10, 8 with\n"
      "impounded water), results (4, 14 without pore-water pressure), the back-analysed strengths (12).",
      [condition_block(10, False), condition_block(8, False, ["湛水標高 [43:1000] m"]),
       result_block(4, False), result_block(14, False, withU=False),
       lines(12, ["【逆算結果】  仮定安全率 Fs = [45:1000]",
                  "表示円弧:  c = [46:1000]   φ = [47:1000]°   tanφ = [48:1000]",
                  "決定値:    c = [49:1000]   φ = [50:1000]°   tanφ = [51:1000]"])])

# ---- slice detail table ------------------------------------------------------------------
DETAIL = [(0, "No", 500, "right"), (1, "地層", 1500, "left"), (2, "左高さ(m)", 900, "right"),
          (3, "右高さ(m)", 900, "right"), (4, "面積(m{^2})", 900, "right"), (5, "幅(m)", 800, "right"),
          (6, "γ", 800, "right"), (7, "重量", 900, "right"), (8, "水位", 1200, "center"),
          (10, "地質", 1238, "left")]
head = table_head(1, DETAIL, "スライス詳細  (γ: [9:300]/m{^3}   重量: [9:300]/m)")
row3 = Block(3)  # the number between the two middle rows of a slice with an even count
row3.raw(f"field slot=0 x=20 y=170 w=460 size={S} align=right")
row3.y = 280
write("SliceDetail.hfm", "Slice detail table (portrait): 1 header (slot 9 unit), 2 row (0 number, 1 part,\n"
      "2/3 heights, 4 area, 5 width, 6 γ, 7 weight, 8 water side, 10 soil), 3 the number half a row\n"
      "down (advance 0), 5 rule above a sum row, 4 rule below it, 6 closing rule, 7 load note.",
      [head, table_row(2, DETAIL), row3, rule(5, 5), rule(4, 10), rule(6, 10),
       lines(7, ["荷重の行: 単位幅あたりの荷重 ([9:300]/m{^2}) とスライスに載る荷重 ([9:300]/m)"], size=8)])
