"""Writes the templates of the Newmark sliding-displacement report: the
explanation pages (NewmarkSetumei, NewmarkSetumeiRa), the summary, method,
selected-arc and result-list blocks (NewmarkResult1, NewmarkResult1Ra), the
time-history tables (NewmarkResult2, NewmarkResult2Ra) and the strata and
strength pages (NewmarkResult3).

    python3 tools/report_templates/newmark_templates.py src/resources/PrnFiles

The explanation pages state the equations of docs/engine-methods.md
("Sliding displacement of a circle").  Heights keep to the rows the report
counts: a list or table row is one row (320), a column head two, so a
result-list page holds 43 rows and a time-history page 40 after its head.
"""
import sys
import hfm
from hfm import Block, fix, lines, write

hfm.OUT = sys.argv[1]
PAGE = 9638
S = 8  # table text size


def para(bid, rows, title=None):
    """An explanation block: a bold title row and indented text rows."""
    b = Block(bid)
    if title:
        b.row(title, bold=True, size=11, height=420)
    for r in rows:
        if r == "":
            b.gap()
        else:
            b.row(r, x=200)
    return b


def table_head(bid, cols, top_text=None):
    b = Block(bid)
    y = 20
    if top_text:
        b.row(top_text, size=S)
        y = b.y
    b.raw(f"rule x1=0 y1={y} x2={PAGE} y2={y} width=10")
    x = 0
    for _, head, w in cols:
        b.raw(f'text x={x} y={y + 40} w={w} size={S} align=center "{head}"')
        x += w
    b.raw(f"rule x1=0 y1={y + 600} x2={PAGE} y2={y + 600} width=10")
    b.y = y + 620
    return b


def head2(bid, cols):
    """A two-row column head: caption over unit."""
    b = Block(bid)
    b.raw(f"rule x1=0 y1=10 x2={PAGE} y2=10 width=10")
    x = 0
    for _, head, w in cols:
        top, _, unit = head.partition("|")
        b.raw(f'text x={x} y=40 w={w} size={S} align=center "{top}"')
        if unit:
            b.raw(f'text x={x} y=340 w={w} size={S} align=center "{unit}"')
        x += w
    b.raw(f"rule x1=0 y1=620 x2={PAGE} y2=620 width=10")
    b.y = 620
    return b


def row(bid, cols):
    b = Block(bid)
    x = 0
    for slot, _, w in cols:
        if slot is not None:
            b.raw(f"field slot={slot} x={x + 20} y=30 w={w - 40} size={S} align=right")
        x += w
    return fix(b, 320)


def rule(bid):
    b = Block(bid)
    b.raw(f"rule x1=0 y1=20 x2={PAGE} y2=20 width=10")
    b.y = 40
    return b


# ---- explanation pages ----------------------------------------------------------------------
PRINCIPLE = [
    "地震時にすべり土塊に作用する水平震度 k{_h}(t) が降伏震度 k{_y} を上回る間、すべり土塊は",
    "剛体として滑動するものとし、その運動方程式を時間について積分して変位量を求める(Newmark 1965)。",
    "",
    "    k{_h}(t) = a(t) / g        a(t): 入力地震波の加速度 (gal)、g: 重力加速度 (gal)",
    "",
    "a(t) が正のとき、土塊を斜面の下方へ滑らせる向きとする。滑動は下方への一方向のみとし、",
    "速度が 0 に戻った時点で停止し、k{_h} > k{_y} となった時点で再び滑動を始める。",
    "入力地震波はサンプルの間を直線とみなし、滑動の開始と停止の時刻をステップの中で求めて",
    "運動方程式を厳密に積分する(時間刻みによる誤差は生じない)。",
]

CIRCLE = [
    "すべり土塊は円弧の中心 (x{_c}, y{_c}) のまわりに回転する。水平震度 k{_h} のとき",
    "",
    "    滑動モーメント    M{_D} = M{_D0} + k{_h}・M{_dk}        M{_dk} = ΣW (y{_c} − y{_g})",
    "    抵抗モーメント    M{_R} = M{_R0} − k{_h}・M{_rk}        M{_rk} = R・ΣW sinα tanφ",
    "    降伏震度          k{_y} = (M{_R0} − M{_D0}) / (M{_dk} + M{_rk})",
    "    慣性モーメント    J = Σ(W/g) (r{_g}{^2} + (b{^2} + h{^2}) / 12)",
    "",
    "滑動中の運動方程式と変位量は",
    "",
    "    J・θ'' = (k{_h} − k{_y}) (M{_dk} + M{_rk})            D = R・θ",
    "",
    "M{_D0}, M{_R0}: k{_h} = 0 のときの滑動および抵抗モーメント(修正Fellenius法)",
    "W: スライス重量   (x{_g}, y{_g}): スライスの重心   r{_g}: 重心と円弧中心の距離",
    "α: すべり面の傾斜角   φ: 内部摩擦角   b: スライス幅   h: スライスの平均高さ   R: 円弧の半径",
    "θ, θ', θ'': 回転角 (rad)、角速度 (rad/s)、角加速度 (rad/s{^2})   g = GalUnit / 100 (m/s{^2})",
    "",
    "残留強度を考慮する場合、滑動を始めた時点から残留強度による k{_y}, M{_rk} を用いる。",
    "円弧の変化を考慮する場合、滑動したステップの後に土塊を円弧中心のまわりに θ 回転させ",
    "(水位は動かさない)、スライスを切り直して(または浮き上がったスライスを除いて)",
    "k{_y}, M{_dk}, M{_rk}, J を求め直す。",
]

RA_PAGES = [
    ("すべり面の構成", [
        "すべり面は 円弧 − 直線 − 円弧 で構成する。直線部は平行に移動し、円弧 k は",
        "その中心のまわりに回転する。直線部が x 移動するとき、円弧 k の回転角は",
        "",
        "    θ{_k} = x / a{_k}",
        "",
        "R{_k}: 円弧 k の半径   a{_k}: 円弧 k の中心から直線部の延長までの距離",
        "円弧 k のすべり面上の変位は x・R{_k} / a{_k} となる。直線部では R/a = 1 とする。",
    ]),
    ("R/a 補正による力のつり合い", [
        "Fellenius法(R/a補正)では、各部分の滑動力と抵抗力を R/a で重み付けして合計する。",
        "",
        "    F{_s} = Σ(R/a){_k} S{_k} / Σ(R/a){_k} T{_k}",
        "",
        "T{_k}: 部分 k の滑動力   S{_k}: 部分 k の抵抗力",
        "水平震度 k{_h} では T{_k} = T{_k0} + k{_h}・T{_kk}、S{_k} = S{_k0} − k{_h}・S{_kk} となる。",
    ]),
    ("降伏震度", [
        "降伏震度 k{_y} は F{_s} = 1 となる水平震度である。",
        "",
        "    Σ(R/a){_k} (S{_k0} − k{_y}・S{_kk}) = Σ(R/a){_k} (T{_k0} + k{_y}・T{_kk})",
        "",
        "    k{_y} = Σ(R/a){_k} (S{_k0} − T{_k0}) / Σ(R/a){_k} (T{_kk} + S{_kk})",
    ]),
    ("慣性", [
        "直線部の変位 x に換算した慣性は、直線部の質量と各円弧の慣性モーメントから",
        "",
        "    m = m{_line} + ΣJ{_k} / a{_k}{^2}",
        "",
        "m{_line}: 直線部の土塊の質量 (ΣW/g)   J{_k}: 円弧 k の土塊の中心まわりの慣性モーメント",
    ]),
    ("運動方程式", [
        "滑動中の直線部の運動方程式は",
        "",
        "    m・x'' = Σ(R/a){_k} (T{_k} − S{_k}) = (k{_h} − k{_y}) Σ(R/a){_k} (T{_kk} + S{_kk})",
        "",
        "滑動は一方向のみとし、速度 x' が 0 に戻った時点で停止する。",
    ]),
    ("変位量", [
        "直線部の変位量 D = x、円弧 k のすべり面上の変位量 D{_k} = x・R{_k} / a{_k}",
        "",
        "計算基準の値: R 円弧の半径、a 中心から直線部までの距離、R/a、滑動力、抵抗力",
        "結果の時刻歴では、角加速度・角速度・回転角の欄に直線部の加速度・速度・変位を示す。",
    ]),
]


def setumei():
    b0 = para(0, PRINCIPLE, "ニューマーク法による地震時滑動変位量の計算")
    b1 = para(1, CIRCLE, "円弧すべりの運動方程式")
    write("NewmarkSetumei.hfm", "Explanation pages of the Newmark report (repeated-arc kind).", [b0, b1])
    ra = [para(0, PRINCIPLE, "ニューマーク法による地震時滑動変位量の計算")]
    ra += [para(i + 1, rows, title) for i, (title, rows) in enumerate(RA_PAGES)]
    write("NewmarkSetumeiRa.hfm", "Explanation pages of the Newmark report (R/a kind): 0 and 1 share\n"
          "the first page, 2 to 6 one page each.", ra)


# ---- result summary, method, selected arc, result list ---------------------------------------
def summary(bid, moved, ra):
    b = Block(bid)
    b.row("■ ニューマーク法の計算結果", bold=True, size=11, height=420)
    b.row("  現場名  [0:6000<]")
    b.row("  計算方法  [2:3600<]   強度 [1:1600<]")
    b.row("  入力地震波  [3:5000<]")
    if moved:
        b.row("  円弧の変化  [13:4000<]")
    b.gap()
    b.row("  最終変位量  D = [4:1300] m      最終回転角  θ = [5:1500] rad")
    b.row("  降伏震度  k{_y} = [6:1300] [12:1500<]")
    if not ra:
        b.row("  円弧の半径  R = [7:1400] m")
        b.row("  最終変位量  D = R・θ = [94:900<] × [95:1100<] = [96:900<] m")
    b.row("  重力加速度  g = [8:1400] m/s{^2}")
    b.row("  慣性モーメント  J = [9:1400] kN・m・s{^2}/m")
    b.row("  滑動モーメント係数  M{_dk} = [10:1400] kN・m/m")
    b.row("  抵抗モーメント係数  M{_rk} = [11:1400] kN・m/m")
    if ra:
        b.gap()
        cols = [(None, "", 1500), (None, "R", 1400), (None, "J / m", 1400), (None, "抵抗力", 1400),
                (None, "滑動力", 1400), (None, "a", 1300), (None, "変位量", 1200)]
        x = 0
        b.raw(f"rule x1=0 y1={b.y} x2={PAGE} y2={b.y} width=10")
        for _, h, w in cols:
            b.raw(f'text x={x} y={b.y + 40} w={w} size={S} align=center "{h}"')
            x += w
        b.y += 320
        b.raw(f"rule x1=0 y1={b.y} x2={PAGE} y2={b.y} width=5")
        for name, slots in (("円弧 1", (15, 16, 17, 18, 19, 30)), ("直線部", (20, 21, 22, 23, 24, 31)),
                            ("円弧 2", (25, 26, 27, 28, 29, 32))):
            b.raw(f'text x=100 y={b.y + 40} size={S} "{name}"')
            x = 1500
            for s, (_, _, w) in zip(slots, cols[1:]):
                b.raw(f"field slot={s} x={x} y={b.y + 40} w={w - 40} size={S} align=right")
                x += w
            b.y += 320
        b.raw(f"rule x1=0 y1={b.y} x2={PAGE} y2={b.y} width=10")
        b.y += 40
    # The section with the mass turned by the final rotation.
    b.gap()
    b.row("  最終回転角による土塊の位置 (赤線: 変位後)" if not ra else "  断面図", size=9)
    b.raw(f"box x=0 y={b.y} w={PAGE} h=4400 width=10")
    b.raw(f'frame x=40 y={b.y + 40} w={PAGE - 80} h=4320 title="ニューマーク円弧"')
    b.y += 4420
    return b


METHOD = {
    3: ["すべり土塊の滑動モーメントと抵抗モーメントは修正Fellenius法により求める(間隙水圧無視)。",
        "    F{_s} = Σ(c・l + W cosα tanφ) / ΣW sinα"],
    4: ["すべり土塊の滑動モーメントと抵抗モーメントは修正Fellenius法(道路土工)により求める",
        "(間隙水圧考慮)。    F{_s} = Σ(c・l + (W − u・b) cosα tanφ) / ΣW sinα"],
    5: ["すべり土塊の滑動モーメントと抵抗モーメントは修正Fellenius法により求める(間隙水圧考慮)。",
        "    F{_s} = Σ(c・l + (W cosα − u・l) tanφ) / ΣW sinα"],
}

ARC_COLS = [(41, "No.", 700), (42, "中心 X|(m)", 1200), (43, "中心 Y|(m)", 1200), (44, "半径|(m)", 1200),
            (45, "降伏震度|ピーク", 1300), (46, "降伏震度|残留", 1300), (47, "最大深度|(m)", 1200),
            (48, "常時|安全率", 1300)]


def result1():
    blocks = [lines(0, ["■ 現場", "  現場名  [0:7000<]", "  測線名  [1:7000<]", "  備  考  [2:7000<]"]),
              summary(1, False, False), summary(2, True, False)]
    blocks += [para(k, METHOD[k], "■ 計算方法") for k in (3, 4, 5)]
    blocks.append(lines(6, ["■ 選択した円弧  No.[31:600<]",
                            "  中心 X = [32:1100] m   中心 Y = [33:1100] m   半径 R = [34:1100] m",
                            "  降伏震度 (ピーク) = [35:1100]   (残留) = [38:1100]",
                            "  計算方法  [36:4000<]   [37:2000<]"]))
    blocks.append(lines(8, ["■ 出力条件  降伏震度: [41:2400<]  安全率: [42:2400<]  深度: [43:2400<]"], size=9))
    blocks.append(head2(9, ARC_COLS))
    blocks.append(row(10, ARC_COLS))
    blocks.append(rule(11))
    blocks.append(lines(13, ["変位後の円弧ではスライスが作成できませんでした。"]))
    write("NewmarkResult1.hfm", "Newmark report: 0 site, 1/2 result summary (2 with the moved arc),\n"
          "3-5 method explanation, 6 selected arc, 8-11 repeated-arc result list, 13 no slices.", blocks)
    write("NewmarkResult1Ra.hfm", "Newmark report, R/a kind: 1/2 result summary with the three\n"
          "calculation bases (2 with the moved arc).", [summary(1, False, True), summary(2, True, True)])


# ---- time history ------------------------------------------------------------------------------
def history_cols(moved, ra):
    cols = [(81, "時刻|(s)", 850), (82, "水平震度|k{_h}", 850), (83, "角加速度|(rad/s{^2})", 1000),
            (84, "角速度|(rad/s)", 1000), (85, "回転角|(rad)", 1000), (86, "変位量|(m)", 850)]
    if ra:
        cols[2:5] = [(83, "加速度|(m/s{^2})", 1000), (84, "速度|(m/s)", 1000), (85, "変位|(m)", 1000)]
        cols += [(92, "円弧 1|変位(m)", 850), (93, "円弧 2|変位(m)", 850)]
    if moved:
        # The moments print ten figures: narrower motion columns leave them
        # room apart from each other, each with its unit.
        cols = [(sl, h, min(w, 900 if w == 1000 else 750)) for sl, h, w in cols]
        cols += [(87, "降伏震度|k{_y}", 750), (88, "M{_dk}|(kN・m/m)", 1150), (89, "M{_rk}|(kN・m/m)", 1150),
                 (90, "J|(kN・m・s{^2}/m)", 1250)]
    total = sum(w for _, _, w in cols)
    scale = PAGE / total if total > PAGE else 1.0
    return [(s, h, int(w * scale)) for s, h, w in cols]


def history(name, ra):
    if ra:
        head = Block(7)
        head.row("■ 時刻歴  入力地震波 [70:5000<]", bold=True)
        head.row("  降伏震度 k{_y} = [71:1200]")
        head.gap()
        cols = [(None, "", 1300), (None, "R", 1300), (None, "J / m", 1300), (None, "抵抗力", 1300),
                (None, "滑動力", 1300), (None, "a", 1300)]
        x = 0
        for _, h, w in cols:
            head.raw(f'text x={x} y={head.y} w={w} size={S} align=center "{h}"')
            x += w
        head.y += 320
        for label, slots in (("円弧 1", (75, 76, 77, 78, 79)), ("直線部", (80, 81, 82, 83, 84)),
                             ("円弧 2", (85, 86, 87, 88, 89))):
            head.raw(f'text x=100 y={head.y} size={S} "{label}"')
            x = 1300
            for s in slots:
                head.raw(f"field slot={s} x={x} y={head.y} w=1260 size={S} align=right")
                x += 1300
            head.y += 320
    else:
        head = lines(7, ["■ 時刻歴  入力地震波 [70:5000<]",
                         "  降伏震度 k{_y} = [71:1200]   慣性モーメント J = [72:1400] kN・m・s{^2}/m",
                         "  M{_dk} = [73:1400] kN・m/m   M{_rk} = [74:1400] kN・m/m"])
    blocks = [head, lines(12, ["■ 時刻歴  入力地震波 [70:5000<]"])]
    for moved in (False, True):
        cols = history_cols(moved, ra)
        ids = (13, 14) if moved else (8, 9)
        blocks += [head2(ids[0], cols), row(ids[1], cols)]
    blocks.append(rule(10))
    blocks.append(lines(11, ["θ: 回転角   D = R・θ: 変位量   k{_h} = a(t) / g" if not ra else
                             "D: 直線部の変位量   円弧 k の変位量 = D・R{_k} / a{_k}"], size=9))
    blocks.append(lines(15, ["変位した円弧の k{_y}, M{_dk}, M{_rk}, J を各時刻で求め直している。"
                             "  k{_y} の - は降伏震度が求まらないことを示す。"], size=9))
    write(name, "Newmark report time history: 7 header, 8/9 heads and row, 10 table end,\n"
          "11 closing; 12-15 the same with the moved arc's columns.", blocks)


# ---- strata and strengths ----------------------------------------------------------------------
def result3():
    unit_rows = {
        1: "土の湿潤単位体積重量 γ{_t} = [0:900] [2:300<]/m{^3} は標準値 [3:500<] [20:300<]/m{^3} と等しい。",
        2: "土の湿潤単位体積重量 γ{_t} = [0:900] [2:300<]/m{^3} は標準値 [3:500<] [20:300<]/m{^3} より大きい。",
        3: "土の湿潤単位体積重量 γ{_t} = [0:900] [2:300<]/m{^3} は標準値 [3:500<] [20:300<]/m{^3} より小さい。",
    }
    blocks = [lines(0, ["■ 地層と強度"], bold=True)]
    for k in (1, 2, 3):
        blocks.append(lines(k, ["  地層 [1:2400<]  土質 [11:2400<]",
                                "  " + unit_rows[k], "  [7:7000<]", ""]))
    blocks.append(lines(4, ["  各地層の単位体積重量 (γ{_t}: [2:300<]/m{^3}、γ{_sat}: [20:300<]/m{^3})",
                            "  [7:7000<]", ""]))
    blocks.append(lines(5, ["■ すべり面の強度"], bold=True))
    cols = [(21, "地層名", 2400), (22, "土質名", 2000), (23, "c (ピーク)", 1300), (24, "φ (ピーク)", 1300),
            (25, "c (残留)", 1300), (26, "φ (残留)", 1300)]
    h = Block(6)
    h.raw(f"rule x1=0 y1=10 x2={PAGE} y2=10 width=10")
    x = 0
    for _, t, w in cols:
        h.raw(f'text x={x} y=40 w={w} size={S} align=center "{t}"')
        x += w
    h.raw(f"rule x1=0 y1=320 x2={PAGE} y2=320 width=10")
    h.y = 620
    r = Block(7)
    x = 0
    for s, _, w in cols:
        align = "left" if s in (21, 22) else "right"
        r.raw(f"field slot={s} x={x + 40} y=30 w={w - 80} size={S} align={align}")
        x += w
    blocks += [h, fix(r, 320), rule(8)]
    values = "    ピーク強度  c = [23:900]  φ = [24:900] °     残留強度  c = [25:900]  φ = [26:900] °"
    blocks.append(lines(10, ["  すべり面の強度 (全スライス共通)"]))
    blocks.append(lines(11, [values, "    (地層の強度または逆算により求めた強度を用いる。)"]))
    blocks.append(lines(12, [values, "    (すべり面に指定した強度を用いる。)"]))
    write("NewmarkResult3.hfm", "Newmark report strata pages: 0 heading, 1-3 one stratum (equal, above,\n"
          "below the reference unit weight), 4 several strata, 5-8 strength table,\n"
          "10-12 the common slip strength.", blocks)


setumei()
result1()
history("NewmarkResult2.hfm", False)
history("NewmarkResult2Ra.hfm", True)
result3()
