"""Writes the templates of the two impounded-water reports (specified slip
surface and repeated arcs): AutoTansui (base conditions, water levels,
result tables, closing note and the graph page), AutoTansuiTiso (the
water levels with the strata part and the residual lines) and
AutoTansuiNewWater (the water levels of the residual-line mode).

    python3 tools/report_templates/tansui_templates.py src/resources/PrnFiles

Heights keep to what the reports count: a result row is one row (320), a
result head five rows with its gap, a residual-line row at most 900 twips.
"""
import sys
import hfm
from hfm import Block, fix, write, tight_lines as lines

hfm.OUT = sys.argv[1]
V = 900


def rule(bid):
    b = Block(bid)
    b.y = 0
    b.raw("rule x1=0 y1=0 x2=9600 y2=0")
    return fix(b, 20)


def base(bid, seismic):
    rows = ["基本条件",
            f"  計画安全率  常時 [0:{V}]" + (f"  地震時 [1:{V}]" if seismic else ""),
            f"  設計水平震度  上昇時 [2:{V}]  下降時 [3:{V}]" if seismic else "  設計水平震度  -",
            f"  基準水面法の安全率 [4:{V}]  基準水面標高 [5:1400<]"]
    return lines(bid, rows)


LEVEL_HEAD = ["水位条件  [22:1400<][23:1400<]",
              "  水位名      標高(m)   上昇  下降開始(m) 下降  刻み(m)   残留率   中間"]
LEVEL_ROW = f"  [6:1000<] [7:{V}] [8:500<] [9:{V}] [10:500<] [11:{V}] [12:{V}] [13:500<]"


def level_blocks():
    return [lines(2, LEVEL_HEAD), lines(3, [LEVEL_ROW]), rule(4)]


def result_head(bid, seismic):
    cols = "  No.   湛水標高(m)  安全率 Fs  必要抑止力 Pr([17:300<]/m)"
    if seismic:
        cols += "  地震時 Fs  地震時 Pr"
    return lines(bid, ["湛水時の計算結果  [21:1200<]", "", cols, "", ""])


def result_row(bid, seismic):
    r = f"  [18:500] [14:{V}]    [15:{V}]  [16:1000]"
    if seismic:
        r += f"  [19:{V}] [20:1000]"
    return lines(bid, [r])


write("AutoTansui.hfm", "The impounded-water reports: base conditions (0 normal, 1 with the seismic case),\n"
      "water levels (2-4), result tables (5-7 normal, 8-10 seismic), closing note (11), graph page (14).", [
    base(0, False), base(1, True), *level_blocks(),
    result_head(5, False), result_row(6, False), rule(7),
    result_head(8, True), result_row(9, True), rule(10),
    lines(11, ["※ 上昇時は貯水位まで地下水位を上昇させ、下降時は残留水頭 h + r(H - h) (H 下降前の水位、",
               "   h 下降後の水位、r 残留率) または残留水位ラインを用いて計算した。"], size=9),
    fix(Block(14).raw('frame x=0 y=100 w=9638 h=4300 title="湛水標高と安全率"')
        .raw('frame x=0 y=4500 w=9638 h=4300 title="湛水標高と抑止力"')
        .raw('frame x=0 y=8900 w=9638 h=1000 title="湛水図の凡例"'), 10000),
])

write("AutoTansuiTiso.hfm", "The water levels (2-4) with the strata part (5-7), the residual line (9-11),\n"
      "the residual ratios (12) and the two residual lines side by side (13-15).", [
    *level_blocks(),
    lines(5, ["地層別残留率", "  地層名                  残留率(%)"]),
    lines(6, [f"  [98:2400<] [99:{V}]"]), rule(7),
    lines(9, ["残留水位ライン  [96:2400<]", "  No.     X(m)      Y(m)"]),
    lines(10, [f"  [97:500] [98:{V}] [99:{V}]"]), rule(11),
    lines(12, ["残留率  [105:1000<]  [106:1000<]"]),
    lines(13, ["残留水位ライン  1: [96:2400<]   2: [101:2400<]",
               "  No.     X(m)      Y(m)        X(m)      Y(m)"]),
    lines(14, [f"  [97:500] [98:{V}] [99:{V}]   [103:{V}] [104:{V}]"]), rule(15),
])

write("AutoTansuiNewWater.hfm", "The water levels of the residual-line mode (2-4).", level_blocks())
