"""Writes the templates of the repeated-arc report: the search conditions
(EnkoJouken), the crack, method, display conditions and result list
(EnkoKekka), the back-analysis and impounded-water variants (EnkoKekka2,
with the back-analysis heading of the stability report, block 10) and the
embankment of the soft-ground crack search (EnkoKekka3).

    python3 tools/report_templates/repeat_arc_templates.py src/resources/PrnFiles

Heights keep to the rows the report counts: a list row is one row (320),
a list head two, a stratum row at most 4/3 of a row, a line-list head and
end with their gap at most two rows.
"""
import sys
import hfm
from hfm import Block, fix, write, tight_lines as lines

hfm.OUT = sys.argv[1]
V = 900   # a value column
N = 2400  # a name column


def rule(bid, h=20):
    b = Block(bid)
    b.y = 0
    b.raw("rule x1=0 y1=0 x2=9600 y2=0")
    b.y = h - 20
    return b


def centre(b):
    return b.row("  円弧中心 始点([1:800],[2:800]) 終点([3:800],[4:800]) ピッチ([5:700],[6:700])")


def range_blocks():
    b0 = Block(0).row(f"円弧中心範囲  [0:{N}<]", bold=True)
    centre(b0).row(f"  [10:2400<] [11:900<][7:{V}]  [12:900<][8:{V}]  ピッチ [9:{V}]")
    b1 = Block(1).row(f"円弧中心範囲  [0:{N}<]", bold=True)
    centre(b1).row(f"  通過点 P1  X=[7:{V}] Y=[8:{V}]")
    b2 = Block(2).row(f"円弧の通過点  [0:{N}<]", bold=True)
    b2.row(f"  通過点 P1  X=[1:{V}] Y=[2:{V}]   通過点 P2  X=[3:{V}] Y=[4:{V}]")
    b2.row(f"  開始半径 [7:{V}]  終了半径 [8:{V}]  ピッチ [9:{V}]")
    b10 = Block(10).row(f"円弧中心範囲  [0:{N}<]", bold=True)
    centre(b10).row(f"  円弧の通過範囲  P1 X=[7:{V}] Y=[8:{V}]  P2 X=[9:{V}] Y=[20:{V}]  ピッチ [21:{V}]")
    return [fix(b, 960) for b in (b0, b1, b2, b10)]


write("EnkoJouken.hfm", "Search conditions of the repeated-arc report.", range_blocks() + [
    lines(3, ["不通過層"], bold=True, height=300),
    lines(4, [f"    [13:{N}<]"], height=300),
    rule(5),
    lines(6, [f"不通過線      名称{' ' * 24}始点 X      始点 Y      終点 X      終点 Y"], bold=True, height=300),
    lines(11, [f"通過線        名称{' ' * 24}始点 X      始点 Y      終点 X      終点 Y"], bold=True, height=300),
    lines(7, [f"              [14:{N}<][15:{V}][16:{V}][17:{V}][18:{V}]"]),
    rule(8),
    lines(9, ["オプション  [19:6000<]"]),
    lines(13, [f"逆算する層  [1:7000<]", f"不通過層    [2:7000<]"]),
])

# ---- results -------------------------------------------------------------------------------
W = {"no": 450, "v": 850, "fs": 850, "pr": 950, "d": 750}


NORMAL = [(14, 500, "No."), (15, 1000, "中心 X"), (16, 1000, "中心 Y"), (17, 1000, "半径"), (18, 1100, "安全率 Fs"),
          (19, 1300, "必要抑止力 Pr"), (20, 1000, "最大深度")]
SEISMIC = [(14, 400, "No."), (15, 800, "中心 X"), (16, 800, "中心 Y"), (17, 800, "半径"), (18, 850, "常時 Fs"),
           (19, 950, "常時 Pr"), (20, 750, "最大深度"), (23, 850, "地震時 Fs"), (22, 950, "地震時 Pr")]


def columns(b, cols, size, y, head):
    """One row of right-aligned columns: the captions or the value fields."""
    x = 0
    for slot, w, caption in cols:
        if head:
            b.raw(f'text x={x} y={y} w={w} size={size} align=right "{caption}"')
        else:
            b.raw(f"field slot={slot} x={x} y={y} w={w} size={size} align=right")
        x += w
    return b


def head(bid, seismic):
    b = Block(bid)
    b.row("繰り返し円弧計算結果", bold=True)
    columns(b, SEISMIC if seismic else NORMAL, 9 if seismic else 10, 360, True)
    b.raw("rule x1=0 y1=620 x2=9600 y2=620")
    return fix(b, 640)


def row(bid, seismic):
    return fix(columns(Block(bid), SEISMIC if seismic else NORMAL, 9 if seismic else 10, 40, False), 320)


def mark(bid, x, text, size=8):
    b = Block(bid)
    b.raw(f'text x={x} y=80 size={size} "{text}"')
    b.y = 300
    return b


write("EnkoKekka.hfm", "Crack, method, display conditions and the result list of the repeated-arc report.", [
    lines(0, ["亀裂の設定",
              f"  亀裂上端 X=[0:{V}] Y=[1:{V}]   鉛直からの角度 [2:{V}] °   亀裂の長さ [3:{V}] m",
              f"  亀裂下端 X=[4:{V}] Y=[5:{V}]",
              f"  亀裂部分の強度  C = [24:{V}] [21:300<]/m{{^2}}   φ = [25:{V}] °"]),
    lines(1, ["計算式  [8:4000<]  [9:1800<]",
              f"  計画安全率 常時 [6:{V}]  地震時 [7:{V}]   設計水平震度 Kh = [10:{V}]"]),
    lines(2, ["計算式  [8:4000<]  [9:1800<]", f"  計画安全率 [6:{V}]"]),
    head(3, False), row(4, False), rule(5),
    head(6, True), row(7, True), rule(8),
    lines(9, ["※ 表示条件を満たす円弧をすべて示す。「最小安全率」「最大抑止力」は探索した全円弧の",
              "   最小安全率、最大必要抑止力の円弧である。"], size=9),
    lines(14, ["※ 円弧中心ごとに安全率が最小となる円弧を示す。「最小安全率」「最大抑止力」は探索した",
               "   全円弧の最小安全率、最大必要抑止力の円弧である。"], size=9),
    mark(10, 7900, "最小安全率"), mark(11, 8800, "最大抑止力"),
    mark(12, 9200, "地最小Fs", 6), mark(13, 9200, "　　　　地最大Pr", 6),
    lines(15, ["計算結果表示条件", "  安全率 Fs      [11:5000<]", "  必要抑止力 Pr  [12:5000<]",
               "  深度           [13:5000<]"]),
])

write("EnkoKekka2.hfm", "Back-analysis and impounded-water variants of the repeated-arc report; block 10 is the\n"
      "heading of the back-analysis result of the stability report.", [
    mark(0, 7650, "最小Fs", 6), mark(1, 8250, "最大Pr", 6),
    lines(3, ["計算式  [8:4000<]  [9:1800<]", f"  仮定安全率 [6:{V}]"]),
    lines(4, ["計算結果表示条件", "  C0 (φ=0)       [11:5000<]", "  φ0 (C=0)       [12:5000<]",
              "  深度           [13:5000<]"]),
    fix(Block(5).row("繰り返し円弧による C、φ 逆算結果", bold=True)
        .row("No.    中心 X   中心 Y    半径  最大深度  C(φ=0)  φ(C=0) tanφ(C=0)  逆算 C  逆算 φ  安全率", size=8), 640),
    fix(Block(6).row("[14:400][15:800][16:800][17:750][20:750][21:800][22:800][23:850][24:800][25:800][18:850]",
                     size=8), 320),
    rule(7),
    mark(8, 9000, "逆算C"), mark(9, 9000, "逆算φ"),
    lines(10, ["最小安全率の円弧で逆算した強度定数を次に示す。"]),
    lines(12, ["計算式  [8:5000<]", f"  計画安全率 [6:{V}]   湛水位 [9:{V}]   残留率 [11:900<] %"]),
    lines(13, ["計算式  [8:5000<]",
               f"  計画安全率 常時 [6:{V}] 地震時 [7:{V}]   湛水位 [9:{V}]   Kh = [10:{V}]   残留率 [11:900<] %"]),
])

write("EnkoKekka3.hfm", "Embankment and crack depth of the soft-ground crack search.", [
    lines(0, ["盛土亀裂の設定", "  盛土層  [30:7000<]", f"  亀裂の深さ [31:{V}] m"]),
])
