"""Writes the templates of the seepage-flow report: the result page
(ShintouryuResult), the hydraulic conditions (ShintouryuJouken1 to 3 and
ShintouryuJouken3_Haisui for the drainage layers), the stability-calculation
conditions (ShintouryuJouken4 with the formulas in ShintouryuJouken4_Siki),
the list of results over time (ShintouryuItiran) and the characteristic
graph pages (ShintouryuHuhowa).

    python3 tools/report_templates/seepage_templates.py src/resources/PrnFiles

Graph frames carry the titles the print driver draws by: "降雨波形",
"安全率と降雨の選択", "安全率と降雨の経時変化図", "浸透流初期画面",
"浸透流結果画面", "定常流解析結果画面", "非定常解析時メッシュ図",
"定常解析時メッシュ図", "不飽和浸透特性グラフ図" and "排水層グラフ図" (the report
appends the stratum's or layer's number to the last two).

Heights keep within the space the report asks for before it lays a block
(its page tests), so that no block has to break a page by itself.
"""
import sys
import hfm
from hfm import Block, fix, write

hfm.OUT = sys.argv[1]
WIDTH = 9600


def heading(bid, text, h=560, extra=None):
    b = Block(bid)
    b.row(text, size=11, bold=True)
    for e in extra or []:
        b.row(e)
    return fix(b, max(h, b.y + 20))


def rule(bid, h=60):
    b = Block(bid)
    b.y = 0
    b.raw(f"rule x1=0 y1=20 x2={WIDTH} y2=20 width=15")
    return fix(b, h)


def frame(b, title, h, w=WIDTH, x=0):
    b.raw(f"box x={x} y={b.y} w={w} h={h} width=10")
    b.raw(f'frame x={x + 40} y={b.y + 40} w={w - 80} h={h - 80} title="{title}"')
    b.y += h + 40
    return b


def table(bid, cols, y=0, height=320, size=9, bold=False, top_rule=False, bottom_rule=False):
    """One table row of (x, width, text or slot list, align) columns."""
    b = Block(bid)
    b.y = 0
    if top_rule:
        b.raw(f"rule x1=0 y1=0 x2={WIDTH} y2=0 width=10")
    for x, w, what, align in cols:
        if isinstance(what, str):
            b.raw(f'text x={x} y={y + 40} w={w} size={size}{" bold" if bold else ""} align={align} "{hfm.esc(what)}"')
        else:
            for s in what:
                b.raw(f"field slot={s} x={x} y={y + 40} w={w} size={size} align={align}")
    if bottom_rule:
        b.raw(f"rule x1=0 y1={height} x2={WIDTH} y2={height} width=10")
    return fix(b, height + 20)


def power_fields(b, x, s, xs, e, y, size=9):
    """A value in power-of-ten form: significand, "×10" and the raised exponent."""
    b.raw(f"field slot={s} x={x} y={y} w=560 size={size} align=right")
    b.raw(f"field slot={xs} x={x + 580} y={y} w=380 size={size} align=left")
    b.raw(f"field slot={e} x={x + 930} y={y} w=400 size={size} raised align=left")


def head(bid, captions, height=640):
    """A table head: a rule, captions (one or two lines each), a rule."""
    b = Block(bid)
    b.y = 0
    b.raw(f"rule x1=0 y1=0 x2={WIDTH} y2=0 width=15")
    for x, w, text in captions:
        for i, line in enumerate(text.split("\n")):
            b.raw(f'text x={x} y={60 + 280 * i} w={w} size=9 align=center "{hfm.esc(line)}"')
    b.raw(f"rule x1=0 y1={height - 20} x2={WIDTH} y2={height - 20} width=10")
    return fix(b, height)


def foot(bid):
    return rule(bid, 80)


# ---- result page ---------------------------------------------------------------------------

def result_page():
    b = Block(0)
    b.row("浸透流解析結果", size=12, bold=True).gap(120)
    b.row("解析の種類      [0:3000<]")
    b.row("解析の名称      [1:6000<]")
    b.row("安定計算式      [2:4000<]")
    b.row("すべり面        [3:3000<]").gap(120)
    b.row("計画安全率      [4:900]")
    b.row("選択時刻        [6:1200]    安全率 Fs  [5:900]")
    b.row("流入量          [7:1400]  [9:1200<]")
    b.row("流出量          [8:1400]  [9:1200<]").gap(200)
    b.row("安全率と降雨の経時変化（選択時刻）", bold=True)
    frame(b, "安全率と降雨の選択", 4400)
    b.row("選択時刻の浸透流解析結果", bold=True)
    frame(b, "浸透流結果画面", 5200)
    return [b]


write("ShintouryuResult.hfm", "Result page of the seepage-flow report (block 0).", result_page())

# ---- hydraulic conditions: analysis, coefficients, water level -----------------------------

COEF_COLS = [(0, 500, "No."), (500, 2000, "地層名"), (2500, 1500, "土質名"),
             (4000, 1850, "透水係数 kx\n(m/s)"), (5850, 1850, "透水係数 ky\n(m/s)"), (7700, 1900, "比貯留係数 Ss\n(1/m)")]


def coef_row(bid):
    b = Block(bid)
    b.y = 0
    b.raw("field slot=0 x=0 y=40 w=450 size=9 align=right")
    b.raw("field slot=1 x=600 y=40 w=1900 size=9 align=left")
    b.raw("field slot=2 x=2550 y=40 w=1450 size=9 align=left")
    power_fields(b, 4150, 3, 4, 14, 40)
    power_fields(b, 6000, 5, 6, 16, 40)
    power_fields(b, 7850, 7, 8, 18, 40)
    return fix(b, 340)


def jouken1():
    blocks = [
        heading(0, "浸透流解析条件", 700, ["解析の種類    非定常流解析（時刻ごとに浸透流を解き、各時刻の安定計算を行う）"]),
        heading(1, "浸透流解析条件", 700, ["解析の種類    定常流解析"]),
        heading(2, "地層の透水係数", 480),
        head(3, COEF_COLS),
        coef_row(4),
        foot(5),
        heading(6, "境界条件", 2400, [
            "・左右端の水位以下は全水頭を固定し、水位より上は浸出面とする。",
            "・解析領域の下端は不透水境界とする。",
            "・地表面は降雨を受け、飽和した範囲を浸出面（圧力水頭 0）とする。",
            "・不飽和領域の透水性は不飽和浸透特性（比透水係数 kr）で低減する。",
        ]),
    ]
    b7 = Block(7)
    b7.row("降雨条件", size=11, bold=True)
    b7.row("降雨波形（各時間段階の降雨強度）")
    frame(b7, "降雨波形", 5200)
    blocks.append(fix(b7, 6400))
    b10 = Block(10)
    b10.row("水位条件", size=11, bold=True)
    b10.row("解析開始時の断面と水位")
    frame(b10, "浸透流初期画面", 7600)
    blocks.append(fix(b10, 8800))
    blocks += [
        head(11, [(0, 800, "No."), (800, 1600, "X (m)"), (2400, 1600, "Y (m)"), (4400, 2000, "端部条件")]),
        table(12, [(0, 700, [0], "right"), (800, 1500, [1], "right"), (2400, 1500, [2], "right"),
                   (4400, 2000, [3], "center")], height=340),
        foot(13),
    ]
    return blocks


write("ShintouryuJouken1.hfm", "Hydraulic conditions of the seepage-flow report: analysis kind, "
      "stratum coefficients, boundaries, rain and water level.", jouken1())

# ---- ground surface and preset faces --------------------------------------------------------

FACE_COLS = [(0, 600, "No."), (600, 1500, "始点 X (m)"), (2100, 1500, "始点 Y (m)"), (3600, 1500, "終点 X (m)"),
             (5100, 1500, "終点 Y (m)"), (6600, 3000, "名称")]


def face_row(bid):
    return table(bid, [(0, 500, [0], "right"), (600, 1400, [1], "right"), (2100, 1400, [2], "right"),
                       (3600, 1400, [3], "right"), (5100, 1400, [4], "right"), (6700, 2900, [5], "left")])


def jouken2():
    b0 = Block(0)
    b0.row("地表面の条件", size=11, bold=True)
    b0.row("[20:9600<]")
    return [
        fix(b0, 1000),
        heading(1, "浸透しない面（降雨を受けない面）", 480), head(2, FACE_COLS), face_row(3), foot(4),
        heading(6, "浸出しない面", 480), head(7, FACE_COLS), face_row(8), foot(9),
    ]


write("ShintouryuJouken2.hfm", "Ground surface of the seepage-flow report and its preset faces.", jouken2())

# ---- further values, stage table, observation points, mesh -----------------------------------


def jouken3():
    blocks = [
        heading(0, "地層の水分特性", 560, []),
        heading(1, "飽和・残留体積含水率", 480),
        head(2, [(0, 600, "No."), (600, 2600, "地層名"), (3200, 2400, "土質名"), (5600, 2000, "飽和体積含水率\nθs (%)"),
                 (7600, 2000, "残留体積含水率\nθr (%)")]),
        table(3, [(0, 500, [0], "right"), (700, 2500, [1], "left"), (3300, 2300, [2], "left"),
                  (5600, 1800, [3], "right"), (7600, 1800, [4], "right")]),
        foot(4),
        heading(5, "解析段階（時間と境界条件）", 480),
        head(6, [(0, 500, "No."), (500, 1500, "開始時刻\n(s)"), (2000, 1500, "終了時刻\n(s)"), (3500, 1400, "時間刻み\n(s)"),
                 (4900, 1500, "降雨強度\n(mm/h)"), (6400, 1600, "左端水位\n(m)"), (8000, 1600, "右端水位\n(m)")]),
        table(7, [(0, 450, [0], "right"), (500, 1400, [1], "right"), (2000, 1400, [2], "right"),
                  (3500, 1300, [3], "right"), (4900, 1400, [4], "right"), (6400, 1500, [5], "right"),
                  (8000, 1500, [6], "right")]),
        foot(8),
        heading(9, "観測点", 480),
        head(10, [(0, 800, "No."), (800, 2000, "X (m)"), (2800, 2000, "Y (m)")], height=360),
        table(11, [(0, 700, [0], "right"), (800, 1900, [1], "right"), (2800, 1900, [2], "right")]),
        foot(12),
    ]
    for bid, title, text in ((13, "非定常解析時メッシュ図", "解析メッシュ（非定常流解析）"),
                             (14, "定常解析時メッシュ図", "解析メッシュ（定常流解析）")):
        b = Block(bid)
        b.row(text, size=11, bold=True)
        frame(b, title, 7200)
        blocks.append(fix(b, 8000))
    return blocks


write("ShintouryuJouken3.hfm", "Water-content values of the strata, the stage table, the observation "
      "points and the mesh of the seepage-flow report.", jouken3())


def haisui():
    row = coef_row(2)
    return [
        heading(0, "排水層", 480),
        head(1, COEF_COLS),
        row,
        foot(3),
        heading(5, "排水層の位置と含水率", 480),
        head(6, [(0, 400, "No."), (400, 1800, "排水層名"), (2200, 1000, "X1 (m)"), (3200, 1000, "Y1 (m)"),
                 (4200, 1000, "X2 (m)"), (5200, 1000, "Y2 (m)"), (6200, 1100, "厚さ (m)"),
                 (7300, 1150, "θs (%)"), (8450, 1150, "θr (%)")]),
        table(7, [(0, 350, [0], "right"), (450, 1750, [1], "left"), (2200, 950, [2], "right"),
                  (3200, 950, [3], "right"), (4200, 950, [4], "right"), (5200, 950, [5], "right"),
                  (6200, 1050, [6], "right"), (7300, 1100, [7], "right"), (8450, 1100, [8], "right")]),
        foot(8),
    ]


write("ShintouryuJouken3_Haisui.hfm", "Drainage layers of the seepage-flow report.", haisui())

# ---- stability-calculation conditions ---------------------------------------------------------


def strength_head():
    b = head(9, [(0, 3400, "地層名"), (3400, 2000, "粘着力 c"), (5400, 2000, "内部摩擦角 φ\n(度)"), (7400, 2000, "tanφ")])
    # The cohesion's unit follows the force unit in slot 8.
    b.raw('text x=3400 y=340 w=900 size=9 align=right "("')
    b.raw("field slot=8 x=4300 y=340 w=230 size=9 align=left")
    b.raw('text x=4530 y=340 w=700 size=9 align=left "/m{^2})"')
    return b


def jouken4():
    b1 = Block(1)
    b1.row("計画安全率      常時 [32:900]      地震時 [33:900]      設計水平震度 kh [5:900]")
    b1.gap(120).row("安定計算式", bold=True)
    return [
        heading(0, "安定計算条件", 900, ["[31:9600<]"]),
        fix(b1, 800),
        heading(2, "単位体積重量", 480),
        fix(Block(3).row("（単位 [2:230<]/m{^3}）"), 340),
        head(4, [(0, 5000, "地層名"), (5000, 2500, "湿潤単位体積重量 γt")], height=360),
        table(5, [(100, 4800, [1], "left"), (5000, 2300, [0], "right")]),
        foot(6),
        fix(Block(7).row("水の単位体積重量 γw = [3:700] ([47:230<]/m{^3})"), 400),
        heading(8, "強度定数", 480),
        strength_head(),
        table(10, [(100, 3200, [0], "left"), (3400, 1800, [1], "right"), (5400, 1800, [2], "right"),
                   (7400, 1800, [3], "right")]),
        foot(11),
    ]


write("ShintouryuJouken4.hfm", "Stability-calculation conditions of the seepage-flow report.", jouken4())

N_FS = "Fs = Σ{c・l + (W・cosα − u・l)・tanφ} / Σ(W・sinα)"
S_FS = "Fs = Σ{c・l + (W・cosα − kh・W・sinα − u・l)・tanφ} / Σ(W・sinα + kh・W・cosα)"
N_MOD = "Fs = Σ{c・l + (W − u・b)・cosα・tanφ} / Σ(W・sinα)"
S_MOD = "Fs = Σ{c・l + ((W − u・b)・cosα − kh・W・sinα)・tanφ} / Σ(W・sinα + kh・W・cosα)"
N_ROAD = "Fs = Σ{c・l + (W − u・b)・cosα・tanφ} / Σ(W・sinα)"
S_ROAD = "Fs = Σ{c・l + ((W − u・b)・cosα − kh・W・sinα)・tanφ} / Σ(W・sinα + kh・W・h/r)"
LEGEND = ["c: 粘着力   φ: 内部摩擦角   l: すべり面の長さ   W: スライス重量   α: すべり面傾斜角度",
          "u: 浸透流解析による間隙水圧 (u = γw・ψ, ψ > 0)   b: スライス幅   kh: 設計水平震度"]


def formula(bid, name, text, seismic):
    b = Block(bid)
    b.row(f"{name}（{'地震時' if seismic else '常時'}）", bold=True)
    b.row(text, x=300)
    for line in LEGEND:
        b.row(line, size=8, x=300, height=260)
    if bid in ("6", "7") and seismic:
        b.row("h: 地震時慣性力の作用高さ   r: すべり円の半径", size=8, x=300, height=260)
    return b


def siki():
    blocks = []
    for ids, name, n, s in ((("0", "1"), "Fellenius法", N_FS, S_FS),
                            (("2", "3"), "Fellenius法(土地改良基準)", N_FS, S_FS),
                            (("4", "5"), "修正Fellenius法", N_MOD, S_MOD),
                            (("6", "7"), "修正Fellenius法(道路土工式)", N_ROAD, S_ROAD)):
        blocks.append(formula(ids[0], name, n, False))
        blocks.append(formula(ids[1], name, s, True))
    # A method without a formula here gets none (its block name is empty,
    # which lays nothing).
    return blocks


write("ShintouryuJouken4_Siki.hfm", "Formulas of the stability methods in the seepage-flow report.", siki())

# ---- list of results over time ------------------------------------------------------------


def itiran():
    b0 = Block(0)
    b0.row("安定計算結果一覧", size=11, bold=True)
    b0.row("安全率と降雨の経時変化")
    frame(b0, "安全率と降雨の経時変化図", 5000)
    b10 = Block(10)
    b10.row("定常流解析結果", size=11, bold=True)
    b10.row("定常流解析のため、時刻ごとの結果一覧はない。")
    frame(b10, "定常流解析結果画面", 6000)
    rep = [(0, 700, "No."), (700, 1500, "時刻\n(s)"), (2200, 1600, "円弧中心 X\n(m)"), (3800, 1600, "円弧中心 Y\n(m)"),
           (5400, 1500, "半径\n(m)"), (6900, 1500, "安全率\nFs"), (8400, 1200, "")]
    columns = [(0, 1000, "No."), (1000, 2500, "時刻\n(s)"), (3500, 2500, "安全率\nFs"), (6000, 1500, "")]
    return [
        fix(b0, 6400),
        head(1, rep),
        table(2, [(0, 600, [0], "right"), (700, 1400, [1], "right"), (2200, 1500, [2], "right"),
                  (3800, 1500, [3], "right"), (5400, 1400, [4], "right"), (6900, 1400, [5], "right"),
                  (8400, 1100, [6], "center")]),
        foot(3),
        head(5, columns),
        table(6, [(0, 900, [0], "right"), (1000, 2400, [1], "right"), (3500, 2400, [5], "right"),
                  (6000, 1400, [6], "center")]),
        foot(7),
        fix(b10, 7000),
    ]


write("ShintouryuItiran.hfm", "List of the seepage-flow report's results over time.", itiran())

# ---- characteristic graph pages -------------------------------------------------------------


def caption(bid, title):
    b = Block(bid)
    b.row(title, size=11, bold=True)
    b.row("地層名 [10:3000<]  土質名 [11:2200<]  特性名 [12:2600<]")
    return fix(b, 720)


def graph(bid, title):
    b = Block(bid)
    b.y = 0
    frame(b, title, 4600)
    return fix(b, 4700)


def curve_row(bid, kind):
    b = Block(bid)
    b.y = 0
    b.raw("field slot=0 x=0 y=20 w=600 size=8 align=right")
    if kind == 1:   # s, kr(s) | s, Se(s)
        b.raw("field slot=1 x=800 y=20 w=1500 size=8 align=right")
        power_fields(b, 2700, 2, 3, 13, 20, 8)
        b.raw("field slot=4 x=5200 y=20 w=1500 size=8 align=right")
        b.raw("field slot=5 x=7300 y=20 w=1500 size=8 align=right")
    else:           # s, Se(s) | Se, kr(Se)
        b.raw("field slot=1 x=800 y=20 w=1500 size=8 align=right")
        b.raw("field slot=5 x=2700 y=20 w=1500 size=8 align=right")
        b.raw("field slot=4 x=5200 y=20 w=1500 size=8 align=right")
        power_fields(b, 7100, 2, 3, 13, 20, 8)
    return fix(b, 250)


def huhowa():
    k1 = [(0, 700, "No."), (700, 1700, "サクション s\n(m)"), (2500, 2000, "比透水係数\nkr"),
          (5000, 1800, "サクション s\n(m)"), (7100, 1900, "有効飽和度\nSe")]
    k0 = [(0, 700, "No."), (700, 1700, "サクション s\n(m)"), (2500, 1800, "有効飽和度\nSe"),
          (5000, 1800, "有効飽和度\nSe"), (6900, 2000, "比透水係数\nkr")]
    return [
        caption(0, "不飽和浸透特性"),
        graph(1, "不飽和浸透特性グラフ図"),
        head(3, k1, height=600), curve_row(4, 1), foot(5),
        head(7, k0, height=600), curve_row(8, 0), foot(9),
        caption(11, "排水層の不飽和浸透特性"),
        graph(12, "排水層グラフ図"),
    ]


write("ShintouryuHuhowa.hfm", "Unsaturated-characteristic pages of the seepage-flow report: "
      "a graph frame and the table of the two curves (30 rows).", huhowa())
