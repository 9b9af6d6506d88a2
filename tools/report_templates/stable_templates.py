"""Writes the other templates of the stability report's sections (captions,
sum tables, back-analysis and calculation-condition blocks, the texts of
the reference standards taken from src/calc/reference_standards.cpp).

    python3 tools/report_templates/stable_templates.py src/resources/PrnFiles \
        src/calc/reference_standards.cpp
"""
import re, sys
import hfm
from hfm import Block, write, lines, ROW

hfm.OUT = sys.argv[1]
SRC = sys.argv[2]
I = 400


# ---- chapter captions of the safety-factor section -------------------------------------
write("FsPrRuBun.hfm", "Captions of the safety-factor, restraint-force and effective-resistance chapters.", [
    lines(1, ["すべり面のスライスを粘着力 c と内部摩擦角 φ の組ごとに集計し、次表に示す。"]),
    lines(6, ["すべり面のスライスを粘着力 c と内部摩擦角 φ の組ごとに集計し、常時と地震時について次表に示す。"]),
    lines(2, ["安全率は次式により求める。"]),
    lines(7, ["常時の安全率は次式により求める。"]),
    lines(8, ["地震時の安全率は次式により求める。"]),
    lines(3, ["計画安全率 p.Fs に対する必要抑止力 P{_r} は次式により求める。"]),
    lines(9, ["常時の計画安全率 p.Fs に対する必要抑止力 P{_r} は次式により求める。"]),
    lines(10, ["地震時の計画安全率 p.Fs に対する必要抑止力 P{_r} は次式により求める。"]),
    lines(4, ["各スライスの有効抵抗力 R{_u} は次式により求める。"]),
    lines(11, ["以上より、決定した c, φ は全てのケースの仮定安全率の条件を満足する。"], bold=True),
    lines(12, ["決定した c, φ では仮定安全率の条件を満足しないケースがある。"], bold=True),
    lines(14, ["最小安全率の円弧  中心 X = [1:900]  Y = [2:900]  半径 R = [3:900]  (m)"]),
])

write("FillJouken.hfm", "Fill conditions of the impounded-water methods (slots 0 level, 1 angle, 2 kh).", [
    lines(0, ["【湛水条件】", "基準水面 (貯水位) 標高 [0:900] m"]),
    lines(1, ["【湛水条件】", "基準水面 (貯水位) 標高 [0:900] m,   地震時の水平震度 kh = [2:700]"]),
    lines(2, ["【湛水条件】", "基準水面 (貯水位) 標高 [0:900] m,   盛土角度 [1:700] °,   地震時の水平震度 kh = [2:700]"]),
])

# ---- slip-surface sum table per c-φ group ---------------------------------------------
# columns: (slot, header, width); seismic rows add three columns
BASE = [(50, "No", 360), (13, "φ(°)", 620), (14, "tanφ", 680), (15, "c", 680), (16, "ΣL(m)", 760),
        (17, "ΣN", 820), (18, "ΣU", 820), (0, "ΣS", 900), (1, "ΣT", 900)]
SEIS = [(19, "Σ(N−N{_e})", 900), (5, "ΣS{_e}", 900), (6, "Σ(T+T{_e})", 900)]
BASE_W = sum(c[2] for c in BASE)


def head_cells(block, cols, x, y):
    for slot, h, w in cols:
        if h:
            block.raw(f"text x={x} y={y} w={w} size=8 align=center \"{h}\"")
        x += w
    return x


def slide_blocks(offset, noU):
    # Without pore-water pressure the U column stays, empty, so that the
    # seismic columns (whose head Genba.hfm block 2 adds) keep their place.
    cols = [(s, "" if noU and s == 18 else h, w) for s, h, w in BASE]
    head = Block(offset)
    head.row("力の単位: [47:300]/m", size=8)
    y = head.y
    head_cells(head, cols, 0, y)
    head.raw(f"rule x1=0 y1={y - 40} x2={BASE_W} y2={y - 40} width=10")
    head.raw(f"rule x1=0 y1={y + 280} x2={BASE_W} y2={y + 280} width=10")
    head.y += ROW
    blocks = [head]
    for s in (0, 1):
        r = Block(offset + 1 + s)
        x = 0
        for slot, h, w in cols + (SEIS if s else []):
            if h or slot != 18:
                r.raw(f"field slot={slot} x={x} y=30 w={w - 40} size=8 align=right")
            x += w
        r.y = 300
        blocks.append(r)
    foot = Block(offset + 3)
    foot.raw(f"rule x1=0 y1=10 x2={BASE_W + sum(c[2] for c in SEIS)} y2=10 width=10")
    foot.y = 60
    blocks.append(foot)
    return blocks


# The seismic columns' head, laid beside the table head (advance 0).
genba2 = Block(2, "Block 2: the head of the seismic columns of the slip-surface sum table\n# (laid with advance 0 beside its head).")
genba2.row("")
y = genba2.y
head_cells(genba2, SEIS, BASE_W, y)
genba2.raw(f"rule x1={BASE_W} y1={y - 40} x2={BASE_W + 2700} y2={y - 40} width=10")
genba2.raw(f"rule x1={BASE_W} y1={y + 280} x2={BASE_W + 2700} y2={y + 280} width=10")
genba2.y += ROW
g = open(hfm.OUT + "/Genba.hfm", encoding="utf-8").read()
g = g[:g.index("# Block 2")] if "# Block 2" in g else g
open(hfm.OUT + "/Genba.hfm", "w", encoding="utf-8").write(g + genba2.text() + "\n")

ss = []
for noU in (0, 1):
    for multi in (0, 1):
        ss += slide_blocks(4 * multi + 8 * noU, noU)
write("SlideSum.hfm", "Slip-surface sums per c-φ group: head, rows (normal / with seismic), foot;\n"
      "+4 several groups, +8 without pore-water pressure.", ss)

write("SetumeiT.hfm", "Explanations after the seismic legend.", [
    lines(5, ["地震時の慣性力 kh・W はスライス重心に水平に、すべりの方向に作用させる。"], size=9),
    lines(6, ["h{_g} は円の中心からスライス重心までの鉛直距離とし、地震時の地すべり力 T{_e} = kh・W・h{_g} / R とする。"], size=9),
    lines(7, ["m{_α} が 0.2 を下回るスライスは m{_α} = 0.2 とする。"], size=9),
])

# ---- back-analysis ------------------------------------------------------------------
CASE_COLS = [(0, "No", 400), (1, "ケース名", 1500), (2, "地形線", 1000), (3, "水位線", 900), (4, "すべり面", 1000),
             (5, "仮定Fs", 700), (6, "条件", 600), (7, "計画Fs", 700), (8, "Fs", 700), (9, "Pr", 800),
             (10, "計画Fs{_e}", 700), (11, "Fs{_e}", 700), (12, "Pr{_e}", 800)]
head = Block(0)
x = 0
for slot, h, w in CASE_COLS:
    head.raw(f"text x={x} y=40 w={w} size=8 align=center \"{h}\"")
    x += w
head.raw(f"rule x1=0 y1=10 x2={x} y2=10 width=10")
head.raw(f"rule x1=0 y1=320 x2={x} y2=320 width=10")
head.y = 340
row = Block(1)
x = 0
for slot, h, w in CASE_COLS:
    align = "left" if slot in (1, 2, 3, 4, 6) else "right"
    row.raw(f"field slot={slot} x={x + 20} y=30 w={w - 40} size=8 align={align}")
    x += w
row.y = 300
close = Block(2)
close.raw(f"rule x1=0 y1=10 x2={x} y2=10 width=10")
close.y = 60
write("CFaiCase.hfm", "Cases of a C-φ record: table (0 head, 1 row, 2 closing), captions, one case (3).", [
    lines(5, ["C、φの逆計算に用いたケースを次表に示す。"]), head, row, close,
    lines(6, ["各ケースの仮定安全率を満たす c と tanφ の関係を次図に示す。"]),
    lines(3, ["ケース [1:2000<]   仮定安全率 [5:700] [6:600<]", "計画安全率 [7:700]  Fs = [8:700]  Pr = [9:800]",
              "地震時 計画安全率 [10:700]  Fs = [11:700]  Pr = [12:800]"]),
    lines(8, ["繰返し円弧による C、φ の逆計算"], bold=True),
])
# EnkoKekka2.hfm (block 10, the heading of the repeated-arc back-analysis
# result) is written with the repeated-arc report's templates.
# Under the strength, the c – tan φ line of every back-analysed arc with the
# pair decided (a graph frame the section view draws at print time).
relay = lines(3, ["c = [11:900] [2:300]/m{^2}    φ = [3:900] °    tanφ = [1:900]"], bold=True)
relay.raw('frame x=800 y=480 w=8038 h=6200 title="繰円-Cφ関係図"')
relay.y = 480 + 6200 + 80
write("CFaiRelay.hfm", "Back-analysed strength of the repeated arcs (slots 11 c, 3 φ, 1 tan φ, 2 unit) and\n"
      "the c – tan φ lines of the arcs.", [relay])


def dec_blocks(all_back):
    known = "" if all_back else " − ΣS{_k}"
    return [
        lines(1, ["(1) 逆算式"], bold=True),
        lines(3, ["F{_a} = [6:700]   ΣT = [7:1100]   ΣS = [8:1100]",
                  "F{_a}・ΣT" + known + " = [9:1100]" + ("" if all_back else "   ΣS{_k} = [10:1100]")], size=9),
        lines(12, ["F{_a} = [6:700]   ΣT = [7:1100]   ΣS = [8:1100]",
                   "F{_a}・ΣT" + known + " = [9:1100]" + ("" if all_back else "   ΣS{_k} = [10:1100]")], size=9),
        lines(9, ["F{_a} = [6:700]   ΣT = [7:1100]   (湛水: 基準水面以下は水中重量)",
                  "F{_a}・ΣT" + known + " = [9:1100]"], size=9),
        lines(13, ["F{_a} = [6:700]   ΣT = [7:1100]   (湛水: 基準水面以下は水中重量)",
                   "F{_a}・ΣT" + known + " = [9:1100]"], size=9),
        lines(4, ["c = [11:900] [2:300]/m{^2} と仮定すると   tanφ = [1:900]",
                  "(tanφ = 0 のとき c = [5:900],  c = 0 のとき tanφ = [4:900])"], size=9),
        lines(5, ["tanφ = [3:900] と仮定すると   c = [11:900] [2:300]/m{^2}",
                  "(tanφ = 0 のとき c = [5:900],  c = 0 のとき tanφ = [4:900])"], size=9),
        lines(6, ["c = [11:900] [2:300]/m{^2} と仮定すると   tanφ = [1:900]  (二分法)"], size=9),
        lines(7, ["tanφ = [3:900] と仮定すると   c = [11:900] [2:300]/m{^2}"], size=9),
    ]


dec = dec_blocks(False) + [
    lines(0, ["以上より、強度定数を c = [0:900] [2:300]/m{^2},  φ = [1:900] °  (tanφ = [3:900]) とする。"]),
    lines(8, ["以上より、湛水時の強度定数を c = [0:900] [2:300]/m{^2},  φ = [1:900] °  (tanφ = [3:900]) とする。"]),
    lines(10, ["C–tanφ 関係図より決定した強度定数"], bold=True),
    lines(11, ["逆算により決定した強度定数"], bold=True),
    lines(2, ["[0:6000<]"], bold=True),
    # The Fellenius family with "N − U < 0 → N − U = 0": the note under the formula.
    lines(14, ["※ N − U < 0.0 となるスライスは N − U = 0.0 として計算した。"], size=9),
]
write("CFaiDec.hfm", "Back-analysis: formula captions, the decided strength, case labels (block 2, slot 0).", dec)
write("CFaiDec2.hfm", "Back-analysis captions when every section of the slip surface is back-analysed.",
      dec_blocks(True))

# ---- calculation conditions -----------------------------------------------------------
write("CFaiReport.hfm", "Calculation conditions: unit weights, strengths and the formula heading.\n"
      "Each block is as many rows as the line count the report adds for it.", [
    lines(0, ["1. 単位体積重量", "力の単位は [2:300] とする。", "土の湿潤単位体積重量の標準値は [3:600] [2:300]/m{^3} とする。",
              "各地層の単位体積重量は次による。", ""]),
    lines(1, ["[1:2000<] ([11:1600<])  γ{_t} = [0:800] [2:300]/m{^3},  γ{_sat} = [15:800] [2:300]/m{^3}", "標準値と等しい値を用いる。", "", ""]),
    lines(2, ["[1:2000<] ([11:1600<])  γ{_t} = [0:800] [2:300]/m{^3},  γ{_sat} = [15:800] [2:300]/m{^3}", "土質試験等により標準値より大きい値を用いる。", "", ""]),
    lines(3, ["[1:2000<] ([11:1600<])  γ{_t} = [0:800] [2:300]/m{^3},  γ{_sat} = [15:800] [2:300]/m{^3}", "土質試験等により標準値より小さい値を用いる。", "", ""]),
    lines(4, ["各地層の湿潤単位体積重量を次表に示す。", "", ""]),
    lines(5, ["2. 強度定数 c, φ", "すべり面の粘着力 c は、すべり土塊の層厚 h (m) から次により定める。",
              "(地すべり土塊の層厚と粘着力の関係)", "", "", "", "", ""]),
    lines(6, ["c = h / 10  (tf/m{^2})", "これを仮定し、tanφ を逆算により求める。", "", "", "", ""]),
    lines(7, ["c = h  (kN/m{^2})", "これを仮定し、tanφ を逆算により求める。", "", "", "", ""]),
    lines(8, ["2. 強度定数 c, φ", "すべり面の内部摩擦角 φ を仮定し、粘着力 c を逆算により求める。", "", "", "", "", "",
              "", "", ""]),
    lines(9, ["2. 強度定数 c, φ"]),
    lines(10, ["複数のケースの逆算結果 (C–tanφ 関係図) から c, φ を決定する。"]),
    lines(11, ["2. 強度定数 c, φ", "すべり面の粘着力を c = [4:800] [2:300]/m{^2} と仮定し、", "tanφ を逆算により求める。",
               "", "", "", ""]),
    lines(12, ["2. 強度定数 c, φ", "すべり面の強度定数は既知の値を用いる。"]),
    lines(13, ["逆算しない区間の強度定数は既知の値を用いる。", ""]),
    lines(14, ["逆算しない区間の強度定数は既知の値を用いる。", ""]),
    lines(15, ["3. 安全率の計算式", "[7:6000<]", ""]),
])
KNOWN = [(6, "名称", 3000), (4, "c", 1500), (5, "φ(°)", 1500), (12, "tanφ", 1500)]


def table(head_id, row_id, close_id, cols, title=None):
    h = Block(head_id)
    if title:
        h.row(title)
    x = 0
    y = h.y
    for slot, t, w in cols:
        h.raw(f"text x={x} y={y} w={w} size=9 align=center \"{t}\"")
        x += w
    h.raw(f"rule x1=0 y1={y - 30} x2={x} y2={y - 30} width=10")
    h.raw(f"rule x1=0 y1={y + 280} x2={x} y2={y + 280} width=10")
    h.y += ROW
    r = Block(row_id)
    x = 0
    for slot, t, w in cols:
        r.raw(f"field slot={slot} x={x + 40} y=30 w={w - 80} size=9 align={'left' if t in ('名称', 'ケース名', '地層名', '土質名', '条件') else 'right'}")
        x += w
    r.y = 300
    c = Block(close_id)
    c.raw(f"rule x1=0 y1=10 x2={x} y2=10 width=10")
    c.y = 40
    return [h, r, c]


write("CFaiKnown.hfm", "Known strengths of the slip surface (0 head, 1 row, 2 closing).",
      table(0, 1, 2, KNOWN, "既知の強度定数"))
CASES = [(13, "ケース名", 3600), (8, "仮定安全率", 1500), (14, "条件", 1200)]
write("CFaiReportCase.hfm", "Cases of the C-φ record: blocks 3·variant (head), +1 (row), +2 (closing).",
      table(0, 1, 2, CASES) + table(3, 4, 5, CASES))
write("CFaiReport3.hfm", "Strengths of the repeated-arc back-analysis and the several-case list caption.", [
    lines(0, ["逆計算に用いたケースと仮定安全率を次に示す。"]),
    lines(2, ["2. 強度定数 c, φ  (力の単位 [8:300])", "繰返し円弧の逆計算で各地層の強度定数を次のとおりとする。"]),
    lines(3, ["[1:2400<]  c = [5:800]   φ = [6:800] °"], x=I),
    lines(4, ["[1:2400<]  逆計算により求める"], x=I),
    lines(5, ["逆計算する地層の c, φ は最小安全率の円弧で求める。"]),
    lines(6, ["逆計算する複数の地層は同じ c, φ とし、最小安全率の円弧で求める。"]),
])

# reference standards: the explanatory texts of the program's table
src = open(SRC, encoding="utf-8").read()
body = src[src.index("{"):]
entries = []
for m in re.finditer(r"\{((?:\s*\"(?:[^\"\\]|\\.)*\"\s*|\s*\d+\s*,?|,)+)\}", body):
    tokens = re.findall(r"\"((?:[^\"\\]|\\.)*)\"|(\d+)", m.group(1))
    fields, cur, prev_str = [], None, False
    # adjacent literals concatenate; a comma separates fields
    parts = re.split(r",(?=(?:[^\"]*\"[^\"]*\")*[^\"]*$)", m.group(1))
    for p in parts:
        lits = re.findall(r"\"((?:[^\"\\]|\\.)*)\"", p)
        if lits:
            fields.append("".join(lits).replace("\\n", "\n"))
        elif p.strip():
            fields.append(p.strip())
    if len(fields) == 6:
        entries.append(fields)


def standard(i, title, head, body):
    """A reference standard: its title, then its text in small print."""
    b = Block(i)
    b.row(title, size=9, bold=True)
    for t in [head] + body.split("\n"):
        b.row(t, size=8)
    return b


A = [standard(i, e[0], e[2], e[3]) for i, e in enumerate(entries[1:9], start=1)]
B = [standard(i, e[0], e[4], e[5]) for i, e in enumerate(entries[1:9], start=1)]
write("CFaiReport2_A.hfm", "Reference standards of the assumed safety factor (block = index).", A)
write("CFaiReport2_B.hfm", "Reference standards of the planned safety factor (block = index).", B)
write("CFaiReport2.hfm", "Assumed and planned safety factors (slot 8 assumed Fs, 9 / 10 planned normal / seismic).", [
    lines(0, ["4. 安全率"], bold=True),
    lines(1, ["逆計算の仮定安全率は F{_a} = [8:800] とする。これは次の文献による。"]),
    lines(2, [""]),
    lines(3, ["逆計算の仮定安全率は F{_a} = [8:800] とする。"]),
    lines(5, ["計画安全率"], bold=True),
    lines(6, ["4. 計画安全率"], bold=True),
    lines(7, ["計画安全率は次の文献による。"]),
    lines(8, ["常時の計画安全率は p.Fs = [9:800] とする。"]),
    lines(9, ["地震時の計画安全率は p.Fs = [10:800] とする。"]),
    lines(10, ["計画安全率は常時 p.Fs = [9:800]、地震時 p.Fs = [10:800] とする。"]),
    lines(11, ["常時の計画安全率は p.Fs = [9:800] とする。"]),
    lines(12, ["地震時の計画安全率は p.Fs = [10:800] とする。"]),
    lines(13, ["計画安全率は常時 p.Fs = [9:800]、地震時 p.Fs = [10:800] とする。"]),
    lines(14, ["4. 安全率", "繰返し円弧の逆計算の仮定安全率は F{_a} = [8:800] とする。これは次の文献による。"]),
    lines(15, ["4. 安全率", "繰返し円弧の逆計算の仮定安全率は F{_a} = [8:800] とする。"]),
])
TISOU = [(1, "地層名", 3000), (11, "土質名", 3000), (0, "γ{_t}", 1500), (15, "γ{_sat}", 1500)]
ti = table(3, 4, 5, TISOU)
write("InpTisou.hfm", "Wet and saturated unit weights of the strata (3 head, 4 row, 5 closing; slot 15 γsat)\n"
      "and the unit weight of water.",
      ti + [lines(6, ["水の単位体積重量 γ{_w} = [3:700] [2:300]/m{^3}"]),
            lines(8, ["水の単位体積重量 γ{_w} = [4:700] [2:300]/m{^3}"])])
