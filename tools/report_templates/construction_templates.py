"""Writes the templates of the construction-stage reports: the cut and fill
stage checks (KeikakuKiridoJouken, KeikakuKiridoKekka) and the anchor works
(KeikakuAnchorJouken, KeikakuAnchorKekka2 and the anchor-force pages
KeikakuAnchor1 to KeikakuAnchor4).

    python3 tools/report_templates/construction_templates.py src/resources/PrnFiles

Heights keep to the rows the reports count: a stage row is one row (320),
a table head two, the stage table's title block at most five; the anchor
table is landscape (a head of two rows, 18 rows on the first page after
the title block, 22 on the later ones).
"""
import re
import sys
import hfm
from hfm import Block, fix, write, tight_lines as lines

hfm.OUT = sys.argv[1]
V = 900   # a value column
KEKKA_GAP = 120  # between the columns of a table


def rule(bid, width=9600):
    b = Block(bid)
    b.y = 0
    b.raw(f"rule x1=0 y1=0 x2={width} y2=0")
    b.y = 300
    return b


def drawing(bid, title, height=6400):
    """A section drawing: the caption of slot 21 and a frame the view draws."""
    b = Block(bid)
    b.row("[21:4000<]", bold=True)
    b.raw(f"box x=0 y={b.y} w=9600 h={height}")
    b.raw(f'frame x=0 y={b.y} w=9600 h={height} title="{title}"')
    b.y += height
    return b


# ---- cut and fill stages -------------------------------------------------------------

def stage_condition(bid, upper, lower):
    """The condition table of a cut or fill check: its two elevations' names."""
    return lines(bid, [f"  計算方法         [90:5000<]",
                       f"  計画安全率       [91:{V}]",
                       f"  計画地形線       [92:5000<]",
                       f"  現況地形線       [93:5000<]",
                       f"  水位線           [94:5000<]",
                       f"  すべり面         [97:5000<]",
                       f"  {upper}     [95:{V}] m",
                       f"  {lower}     [96:{V}] m"])


write("KeikakuKiridoJouken.hfm", "Conditions of the cut (9, 12) and fill (10, 13) stage checks; 11 the drawing.", [
    lines(9, ["1. 切土施工時の照査条件"], bold=True),
    lines(10, ["1. 盛土施工時の照査条件"], bold=True),
    drawing(11, "計画地形線表示"),
    stage_condition(12, "切土開始標高", "切土終了標高"),
    stage_condition(13, "盛土上端標高", "盛土下端標高"),
])

# The stage table's columns: caption (a slot number: the report's word),
# unit line, slot, width, alignment.
STAGE_COLS = [("No.", "", 11, 600, "right"), (4, "(m)", 12, 1600, "right"), ("安全率", "", 13, 1100, "right"),
              ("必要抑止力", f"([2:{hfm.text_width('kN')}<]/m)", 14, 1500, "right"), (3, "(m{^3}/m)", 15, 1500, "right"),
              ("判定", "", 16, 800, "center"), ("備考", "", 17, 2200, "left")]


def stage_head(bid):
    """Two head lines over the stage columns: captions, then units."""
    b = Block(bid)
    b.raw("rule x1=0 y1=0 x2=9600 y2=0")
    x = 0
    for caption, unit, _, w, align in STAGE_COLS:
        cx, cw_ = x + KEKKA_GAP, w - KEKKA_GAP
        if isinstance(caption, int):
            b.raw(f"field slot={caption} x={cx} y={b.y} w={cw_} size=10 align={align}")
        else:
            b.raw(f'text x={cx} y={b.y} w={cw_} size=10 align={align} "{caption}"')
        if unit:
            # the unit stands under the caption's right end
            u = Block(bid)
            u.y = b.y + 280
            u.row(unit, x=cx + cw_ - hfm.text_width(re.sub(r"\[2:\d+<\]", "kN", unit)))
            b.items += u.items
        x += w
    return fix(b, 640)


def stage_row(bid):
    b = Block(bid)
    x = 0
    for _, _, slot, w, align in STAGE_COLS:
        b.raw(f"field slot={slot} x={x + KEKKA_GAP} y={b.y} w={w - KEKKA_GAP} size=10 align={align}")
        x += w
    return fix(b, 320)


# Running text: the word fields are as wide as their longest word, so the
# sentence closes up around them.
write("KeikakuKiridoKekka.hfm", "Stage table of the cut and fill checks: 7 title, 3 head, 4 row, 5 foot, 8/9 notes.", [
    fix(Block(7).row(f"2. [5:{hfm.text_width('盛土')}<]施工時の照査結果", bold=True).gap(160)
        .row(f"  各[4:{hfm.text_width('盛土照査標高')}<]における安全率と必要抑止力（[2:{hfm.text_width('kN')}<]/m）を示す。"),
        1600),
    stage_head(3),
    stage_row(4),
    rule(5),
    lines(8, ["  判定: 計画安全率 ≦ 安全率 のとき OK、それ以外は OUT。切土は上段から順に行う。"]),
    lines(9, ["  判定: 計画安全率 ≦ 安全率 のとき OK、それ以外は OUT。盛土は下段から順に行う。"]),
])

# ---- anchors -------------------------------------------------------------------------

write("KeikakuAnchorJouken.hfm", "Conditions of the anchor works: cases, anchor conditions, installation ranges.", [
    lines(0, ["1. アンカー工施工時の照査条件"], bold=True),
    drawing(11, "計画地形線全体図"),
    drawing(1, "計画地形線表示", height=9000),
    lines(2, [f"  計算方法         [90:5000<]",
              f"  計画安全率       [91:{V}]",
              f"  地形線           [93:5000<]",
              f"  すべり面         [92:5000<]",
              f"  水位線           [94:5000<]"]),
    lines(12, [f"  計算方法         [90:5000<]",
               f"  計画安全率       [91:{V}]",
               f"  現況地形線       [93:5000<]",
               f"  切土計画地形線   [92:5000<]",
               f"  すべり面         [97:5000<]",
               f"  水位線           [94:5000<]",
               f"  切土開始標高     [95:{V}] m    切土終了標高 [96:{V}] m"]),
    lines(3, ["2. アンカー条件",
              "  アンカー力の種類  [3:2000<]",
              f"  水平間隔 [4:{V}] m   すべり面傾斜角 α(等価) [6:{V}] °",
              f"  削孔径 [7:{V}] mm   アンカー力 Td [5:1100] kN"]),
    fix(Block(4).raw("rule x1=0 y1=0 x2=9600 y2=0")
        .row("  範囲       始点 X     始点 Y     終点 X     終点 Y   ピッチ  水平間隔  段数"), 640),
    fix(Block(5).row("  [1:1000<][2:1100][3:1100][4:1100][5:1100][6:900][7:900][8:700]"), 320),
    fix(Block(6).raw("rule x1=0 y1=0 x2=9600 y2=0").row("  合計                                                        [8:700]"), 320),
    lines(7, [f"  すべり面からの余裕長 [9:{V}] m   定着の安全率 [10:{V}]   最小自由長 [11:{V}] m"]),
])

W = 14400  # landscape


# The stage table's columns: caption, slot, width, alignment.  The heads
# stand over their values (each in its column's box), so they line up in
# any font.
KEKKA_COLS = [("段", 21, 600, "right"), ("X (m)", 22, 1100, "right"), ("Y (m)", 23, 1100, "right"),
              ("自由長(m)", 24, 1000, "right"), ("θ(°)", 25, 800, "right"), ("β(°)", 26, 800, "right"),
              ("安全率", 27, 1100, "right"), ("判定", 28, 800, "center"), ("状態", 30, 2200, "left"),
              ("施工標高", 31, 1100, "right"), ("施工前Fs", 32, 1100, "right"),
              ("アンカー力(kN/m)", 33, 1800, "right")]


def kekka_cells(b, item):
    x = 0
    for caption, slot, w, align in KEKKA_COLS:
        b.raw(item(caption, slot, x + KEKKA_GAP, w - KEKKA_GAP, align))
        x += w
    b.y += 280


def kekka_head(bid):
    b = Block(bid)
    b.raw(f"rule x1=0 y1=0 x2={W} y2=0")
    kekka_cells(b, lambda c, slot, x, w, a: f'text x={x} y={b.y} w={w} size=10 align={a} "{c}"')
    return fix(b, 640)


def kekka_row(bid):
    b = Block(bid)
    kekka_cells(b, lambda c, slot, x, w, a: f"field slot={slot} x={x} y={b.y} w={w} size=10 align={a}")
    return fix(b, 320)


def kekka_foot(bid, note):
    b = Block(bid)
    b.raw(f"rule x1=0 y1=0 x2={W} y2=0")
    b.row(note)
    return fix(b, 320)


write("KeikakuAnchorKekka2.hfm", "Landscape table of the anchor stages (9-11 anchors, 13-15 cut and anchors).", [
    lines(8, ["3. 施工段階ごとの照査結果", "  各段階でアンカーを打設した後の安全率を示す（判定: 計画安全率 ≦ 安全率 で OK）。"], bold=False),
    kekka_head(9), kekka_row(10), kekka_foot(11, "  アンカーは[89:4000<]"),
    kekka_head(13), kekka_row(14), kekka_foot(15, "  切土は各段のアンカー設置標高まで掘削した後にアンカーを打設する。"),
])

# The anchor-force pages.
design = [
    "  [101:4000<]  [102:3000<]  [103:3000<]",
    "1. アンカー力の算定条件",
    "  計画安全率 Fsp               [1:1400]",
    "  すべり抵抗力 ΣS              [2:1400] kN/m",
    "  滑動力 ΣT                    [3:1400] kN/m",
    "  tanφ                         [4:4000<]",
    "  水平間隔 a                   [5:900] m      施工段階 [28:500]   (打設済み [106:400<] 段)",
    "  すべり面傾斜角 α(等価)       [6:900] °  [7:2500<]",
    "  打設角 θ(平均)               [20:900] °",
    "  β = α + θ = [6:600<] + [20:600<] = [8:600<] °",
    "  (α, β, tanφ は打設した全段を1段とみなす等価値: P·cosβ = Σ T{_j}·cosβ{_j}, P·sinβ·tanφ = Σ T{_j}·sinβ{_j}·tanφ{_j})",
    "  抑止効果                     [9:3000<]",
    "  テンドン                     [10:3000<]",
    "  グラウト                     [19:3000<]",
    "  備考                         [11:3000<]",
    "  アンカーの種類               [12:3000<]",
    "  引張強さ Tus                 [26:1100] kN     降伏強さ Tys [27:1100] kN",
    "  削孔径 dA                    [13:1100] mm     周面摩擦抵抗 τ [14:1100] kN/m{^2}",
    "  定着の安全率 fs              [15:1100]        テンドン径 ds [16:1100] mm",
    "  定着長 La                    [18:600] m      付着応力度 τba [17:1100] kN/m{^2}",
]
force = [
    "2. アンカー力",
    "  採用アンカー力 Td            [21:1600] kN",
    "  必要アンカー力 Treq          [22:1600] kN",
    "  定着長から決まる許容力       [23:1600] kN",
    "  アンカー打設後の安全率 Fs    [24:1400]",
    "  Fs = [80:1600<] Fsp = [81:2400<]",
]
# A design force is given, not sized: it is checked against what the tendon
# and (when the bond is given) the anchorage allow.
force_checks = [
    "  テンドンの許容引張力 Ta      [114:1600] kN",
    "  Td = [99:900<] [115:300<] Ta = [105:900<] kN   判定 [116:600<]",
    "  Td = [99:900<] [117:300<] Tla = [111:900<] kN   判定 [118:600<]",
]
write("KeikakuAnchor1.hfm", "Design values of the current anchor stage: 0/2 limit anchor force, 3/4 design anchor force.", [
    lines(0, design + ["  アンカー力の種類             限界アンカー力"]),
    lines(2, force + ["  限界アンカー力はテンドンと定着の許容力の小さい方とする。"]),
    lines(3, design + ["  アンカー力の種類             設計アンカー力"]),
    lines(4, force + force_checks + ["  設計アンカー力は入力値とし、Ta と Tla を超えないことを照査する。"]),
])


def with_and_without(head, optional, tail):
    """Blocks 0 (with the optional lines) and 1 (without them) of one page."""
    return [lines(0, head + optional + tail), lines(1, head + tail)]


write("KeikakuAnchor2.hfm", "Tendon check: 0 with the yield strength, 1 without it.", with_and_without(
    ["3. テンドンの許容引張力",
     "  テンドン                     [10:3000<]",
     "  引張強さ Tus × 係数 = [30:700<] × [32:600<] % = [33:900<] kN"],
    ["  降伏強さ Tys × 係数 = [31:700<] × [34:600<] % = [35:900<] kN"],
    ["  許容引張力 Ta                [36:1100] kN",
     "  必要アンカー力 Treq          [39:1100] kN",
     "  Td / Ta = [99:900<] / [105:900<] = [37:500<] %"]))

write("KeikakuAnchor3.hfm", "Bond length: 0 with the ground bond's length, 1 without it.", with_and_without(
    ["4. アンカー定着長",
     "  削孔径 dA [50:900] mm   周面摩擦抵抗 τ [52:800] kN/m{^2}   安全率 fs [56:800]",
     "  テンドン径 ds [53:800] mm   付着応力度 τba [51:900] kN/m{^2}"],
    ["  地盤との定着長 la = Treq·fs / (π·dA·τ) = [113:600<] × [112:400<] / (π × [50:600<] / 1000 × [52:600<]) = [109:500<] m"],
    ["  テンドンの付着長 lsa = Treq / (π·ds·τba) = [113:600<] / (π × [53:500<] / 1000 × [51:700<]) = [110:500<] m",
     "  採用定着長 La = [54:600] m",
     "  許容アンカー力 Tla = min(π·dA·La·τ / fs, π·ds·La·τba)",
     "      = min(π × [50:600<] / 1000 × [54:200<] × [52:600<] / [112:400<], π × [53:500<] / 1000 × [54:200<] × [51:700<]) = [111:800<] kN",
     "  Td = min(Ta, Tla) = min([105:700<], [111:700<]) = [99:800<] kN"]))

head4 = [
    "[85:5000<]",
    "  施工段階 [28:500]   (打設済み [106:400<] 段)   β = [8:900] °   θ = [20:900] °   tanφ = [93:900]",
]
# The safety factor of each form and effect: the formula, its terms with
# their values, and the factor from those values.
S, T, R, F = "[96:1100<]", "[97:1100<]", "[94:900<]", "[95:900<]"
formula = {
    4: ("Fs = ΣS / (ΣT − P·cosβ)                    (引止め, 分母)", f"{S} / ({T} − {R})"),
    5: ("Fs = (ΣS + P·sinβ·tanφ) / ΣT              (締付け, 分母)", f"({S} + {F}) / {T}"),
    6: ("Fs = (ΣS + P·sinβ·tanφ) / (ΣT − P·cosβ)   (引止め・締付け, 分母)", f"({S} + {F}) / ({T} − {R})"),
    7: ("Fs = (ΣS + P·cosβ) / ΣT                   (引止め, 分子)", f"({S} + {R}) / {T}"),
    8: ("Fs = (ΣS + P·sinβ·tanφ) / ΣT              (締付け, 分子)", f"({S} + {F}) / {T}"),
    9: ("Fs = (ΣS + P·cosβ + P·sinβ·tanφ) / ΣT     (引止め・締付け, 分子)", f"({S} + {R} + {F}) / {T}"),
}
blocks4 = [
    lines(0, head4 + ["  P = n·Td / a = [106:400<] × [99:900<] / [104:600<] = [98:900<] kN/m",
                         "      (n: 打設済みの段数、水平間隔は全段で同じ、限界アンカー力)"]),
    lines(1, head4 + ["  P = n·Td / a = [106:400<] × [99:900<] / [104:600<] = [98:900<] kN/m",
                         "      (n: 打設済みの段数、水平間隔は全段で同じ、設計アンカー力)"]),
    lines(2, head4 + ["  P = Σ Td / a{_j}   (水平間隔は段ごと、限界アンカー力)"]),
    lines(3, head4 + ["  P = Σ Td / a{_j}   (水平間隔は段ごと、設計アンカー力)"]),
    lines(11, ["  総アンカー力 P = [61:1500] kN/m"]),
]
for k, (f, values) in formula.items():
    blocks4.append(lines(k, ["[86:5000<]", "  " + f,
                             "  引止め力 P·cosβ = [98:900<] × [91:1100<] = [94:900<] kN/m",
                             "  締付け力 P·sinβ·tanφ = [98:900<] × [92:1100<] × [108:700<] = [95:900<] kN/m",
                             "  Fs = " + values + " = [73:700<]",
                             "  Fs = [73:900] [74:300<] Fsp = [75:900]   判定 [76:600<]",
                             "  計画安全率を満たして[77:1000<]"]))
write("KeikakuAnchor4.hfm", "Total anchor force (0-3 heads, 11 required force) and the safety-factor check (4-9).", blocks4)
