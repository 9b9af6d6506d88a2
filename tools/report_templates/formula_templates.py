"""Writes the formula templates of the stability report: for every method
the safety factor, required restraint force, effective resistance, check
of the decided c and phi, one-case back-analysis and the formula of the
calculation conditions.

    python3 tools/report_templates/formula_templates.py src/resources/PrnFiles
"""
import sys
import hfm
from hfm import Block, write
from methods import *  # noqa: F401,F403

hfm.OUT = sys.argv[1]
GEN = ("Generated with the formula texts of the calculation methods; the slots are\n"
       "those the stability report fills before it lays a block (values recomputed\n"
       "by the calculation engine at print time).")

# ---------------------------------------------------------------------------------------
# Method descriptions
# ---------------------------------------------------------------------------------------


class Felle:
    """Fellenius family: ordinary, land-improvement, modified, road-earthwork,
    Tschebotarioff and the two water methods."""

    def __init__(self, name, v, water=False, chebo=False, title=""):
        self.name, self.v, self.water, self.chebo, self.title = name, v, water, chebo, title

    def fs(self, bid, s, multi, noU):
        return felle_formula(bid, self.v, s, multi, noU)

    def legend(self, bid, s):
        return felle_legend(bid, self.v, s, self.water or self.chebo)

    def S(self, noU=False):
        return self.v["SnoU"] if noU else self.v["S"]

    T = "W・sinα"
    Tbase = "Σ(W・sinα)"
    Sfull = "c・l + (N − U)・tanφ"


class Bishop:
    name = "KaniBishop"
    S_ = "{c・b + (W − u・b)・tanφ} / m{_α}"
    T = "W・sinα"

    def fs(self, bid, s, multi=0, noU=0):
        b = Block(bid)
        S = "{c・b + W・tanφ} / m{_α}" if noU else self.S_
        if not s:
            b.row(f"Fs = Σ[{S}] / Σ(W・sinα)")
            b.row("m{_α} = cosα + sinα・tanφ / Fs   (m{_α} の下限 0.2)", x=I, size=9)
            b.row("= ΣS / ΣT = [0:1200] / [1:1200] = [2:900]", x=I, bold=True)
        else:
            b.row(f"Fs = Σ[{S}] / Σ(W・sinα + kh・W・h{{_g}} / R)")
            b.row("m{_α} = cosα + sinα・tanφ / Fs   (m{_α} の下限 0.2)", x=I, size=9)
            b.row("= ΣS{_e} / Σ(T + T{_e}) = [5:1200] / [6:1200] = [7:900]", x=I, bold=True)
        return b

    def legend(self, bid, s):
        rows = ["Fs : [39]", "c : [20]  ([47:300]/m{^2})", "φ : [25]  (°)", "b : [70]  (m)",
                "W : [33]  ([47:300]/m)", "u : [23]  ([47:300]/m{^2})", "α : [30]  (°)", "m{_α} : [28]"]
        if s:
            rows += ["kh : [29]  ( = [94:700] )", "h{_g} : [67]  (m)", "R : [68]  (m)"]
        return legend(bid, rows)


class Janbu:
    name = "KaniJanbu"
    S_ = "{c・b + (W − u・b)・tanφ} / (cosα・m{_α})"
    T = "W・tanα"

    def fs(self, bid, s, multi=0, noU=0):
        b = Block(bid)
        S = "{c・b + W・tanφ} / (cosα・m{_α})" if noU else self.S_
        if not s:
            b.row(f"Fs = f{{_0}}・Σ[{S}] / {{Σ(W・tanα) + E}}")
            b.row("m{_α} = cosα + sinα・tanφ / F{_0},   F{_0} = Fs / f{_0}", x=I, size=9)
            b.row("= f{_0}・ΣS / (ΣT + E) = [97:700] × [0:1200] / ([1:1200] + [88:900])", x=I)
            b.row("= [2:900]", x=I, bold=True)
        else:
            b.row(f"Fs = f{{_0}}・Σ[{S}] / {{Σ(W・tanα + kh・W) + E}}")
            b.row("m{_α} = cosα + sinα・tanφ / F{_0},   F{_0} = Fs / f{_0}", x=I, size=9)
            b.row("= f{_0}・ΣS{_e} / {Σ(T + T{_e}) + E} = [97:700] × [5:1200] / ([6:1200] + [88:900])", x=I)
            b.row("= [7:900]", x=I, bold=True)
        return b

    def legend(self, bid, s):
        rows = ["Fs : [39]", "f{_0} : [34]  f{_0} = 1 + b{_1}・{d/L − 1.4・(d/L){^2}} = [97:700]",
                "c : [20]  ([47:300]/m{^2})", "φ : [25]  (°)", "b : [70]  (m)", "W : [33]  ([47:300]/m)",
                "u : [23]  ([47:300]/m{^2})", "α : [30]  (°)"]
        if s:
            rows += ["kh : [29]  ( = [94:700] )"]
        return legend(bid, rows)


class CorrRA(Felle):
    def __init__(self):
        super().__init__("FelleCorrRA", FELLE)

    def fs(self, bid, s, multi, noU, kind=0):
        b = Block(bid)
        sfx = "{_e}" if s else ""
        S, T = ("S{_e}", "(T + T{_e})") if s else ("S", "T")
        b.row(f"Fs = Σ{{_k}} (R/a){{_k}}・Σ{S}{{_k}} / Σ{{_k}} (R/a){{_k}}・Σ{T}{{_k}}")
        b.row(f"S = c・l + (N − {'N{_e} − ' if s else ''}U)・tanφ,  (R/a) = 1 (直線部)", x=I, size=9)
        base = [(61, 63, 62), (64, 66, 65)] if s else [(55, 57, 56), (58, 60, 59)]
        if kind:  # only two parts: the line and the remaining arc
            b.row(f"Σ{S}{{_1}} = [{base[0][0]}:1200]   Σ{S}{{_2}} = [{base[0][1]}:1200]", x=I, size=9)
            b.row(f"Σ{T}{{_1}} = [{base[1][0]}:1200]   Σ{T}{{_2}} = [{base[1][1]}:1200]", x=I, size=9)
        else:
            b.row(f"Σ{S}{{_1}} = [{base[0][0]}:1200]   Σ{S}{{_2}} = [{base[0][1]}:1200]   Σ{S}{{_3}} = [{base[0][2]}:1200]", x=I, size=9)
            b.row(f"Σ{T}{{_1}} = [{base[1][0]}:1200]   Σ{T}{{_2}} = [{base[1][1]}:1200]   Σ{T}{{_3}} = [{base[1][2]}:1200]", x=I, size=9)
        b.row(f"Fs = [{7 if s else 2}:900]", x=I, bold=True)
        return b

    def legend(self, bid, s):
        b = felle_legend(bid, FELLE, s)
        b.row("R : 円弧部の[35],  a : 円の中心から直線部の延長線までの距離", x=I, size=9)
        return b


class Shin:
    name = "ShinJanbu"
    S_ = Janbu.S_
    T = "W・tanα"
    TYPES = ["初動すべり", "変則すべり", "単独すべり", "一体すべり"]

    def fs(self, bid, s, J):
        b = Block(bid)
        E = "E{_1} + E{_2}" if J == 2 else "E{_1}"
        Ev = "[88:900] + [81:900]" if J == 2 else "[88:900]"
        if not s:
            b.row(f"Fs = f{{_0}}・Σ[{self.S_}] / {{Σ(W・tanα) + {E}}}")
            b.row(f"= f{{_0}}・ΣS / (ΣT + {E})", x=I)
            b.row(f"= [97:700] × [0:1200] / ([1:1200] + {Ev})", x=I)
            b.row("= [2:900]", x=I, bold=True)
        else:
            Es = "E{_1} + E{_2} + E{_3}" if J == 2 else "E{_1}"
            Evs = "[88:900] + [92:900]" if J == 2 else "[88:900]"
            b.row(f"Fs = f{{_0}}・Σ[{self.S_}] / {{Σ(W・tanα + kh・W) + {Es}}}")
            b.row(f"= f{{_0}}・ΣS{{_e}} / {{Σ(T + T{{_e}}) + {Es}}}", x=I)
            b.row(f"= [97:700] × [5:1200] / ([6:1200] + {Evs})", x=I)
            b.row("= [7:900]", x=I, bold=True)
        b.row("m{_α} = cosα + sinα・tanφ / F{_0},   F{_0} = Fs / f{_0}", x=I, size=9)
        return b

    def legend(self, bid, s):
        rows = ["Fs : [39]", "f{_0} : [34]  f{_0} = 1 + b{_1}・{d/L − 1.4・(d/L){^2}} = [97:700]",
                "c : [20],  φ : [25],  b : [70],  W : [33],  α : [30]",
                "E{_1} : 亀裂(崩壊域)内の[31]  E{_1} = ½・γ{_w}・h{_w}{^2}",
                "E{_2} : 崩壊域の[32]  E{_2} = K{_a}・P'"]
        if s:
            rows += ["kh : [29]  ( = [94:700] )", "E{_3} : 地震時の[32]の増分  E{_3} = (K{_AE} − K{_a})・P'"]
        return legend(bid, rows)


FELLES = {
    "FelleNo": Felle("FelleNo", FELLE), "FelleNorin": Felle("FelleNorin", FELLE),
    "FelleRevise": Felle("FelleRevise", REVISE), "FelleReviseUB": Felle("FelleReviseUB", UB),
    "FelleChebo": Felle("FelleChebo", CHEBO, chebo=True),
    "FelleKijun": Felle("FelleKijun", WATER, water=True), "FelleFill": Felle("FelleFill", WATER, water=True),
}
RA = CorrRA()
BISHOP, JANBU, SHIN = Bishop(), Janbu(), Shin()


def water_note(bid, fill):
    b = Block(bid)
    b.row("基準水面(貯水位)以下の土は水中重量 (γ{_sat} − γ{_w}) とし、間隙水圧は基準水面より上の水頭で求める。", size=9)
    b.row("水面下の湛水は貯水と釣り合うため荷重としない。地震時の慣性力は飽和重量に作用させる。", size=9)
    b.row("U' = u'・[101:660<][102:160^]", size=9)
    if fill:
        b.row("フィルダム法: 盛土角度 [12:700] (°) は計算条件として示す。", size=9)
    return b


def chebo_note(bid):
    b = Block(bid)
    b.row("チェボタリオフ法: 湛水を考慮する場合は貯水位 (基準水面) 以下を水中重量とし、", size=9)
    b.row("間隙水圧は基準水面より上の水頭で求める。湛水を考慮しない場合は Fellenius 法と同じ。", size=9)
    return b

# ---------------------------------------------------------------------------------------
# Purpose 0: safety factor
# ---------------------------------------------------------------------------------------


def fs_templates():
    for name, m in FELLES.items():
        blocks = []
        water = name in ("FelleKijun", "FelleFill")
        for s in (0, 1):
            for multi in (0, 1):
                blocks.append(m.fs(s + 2 * multi, s, multi, 0))
                if not water:
                    blocks.append(m.fs(s + 2 * multi + 6, s, multi, 1))
            blocks.append(m.legend(s + 4, s))
        if water:
            blocks.append(water_note(6, name == "FelleFill"))
        if name == "FelleChebo":
            blocks.append(chebo_note(10))
        write(name + ".hfm", "Safety-factor formula: " + name + "\n" + GEN, blocks)
    blocks = []
    for s in (0, 1):
        blocks += [RA.fs(s, s, 0, 0), RA.fs(s + 2, s, 1, 0, kind=0), RA.fs(s + 7, s, 0, 0, kind=1), RA.legend(s + 4, s)]
    b6 = Block(6)
    b6.row("円弧1の中心 ([52:800], [51:800])   直線部への垂線の足 ([80:800], [81:800])", size=9)
    b6.row("円弧2の中心 ([54:800], [53:800])   直線部への垂線の足 ([82:800], [83:800])", size=9)
    blocks.append(b6)
    write("FelleCorrRA.hfm", "Safety-factor formula: Fellenius with R/a correction\n" + GEN, blocks)
    write("KaniBishop.hfm", "Safety-factor formula: simplified Bishop\n" + GEN,
          [BISHOP.fs(0, 0), BISHOP.fs(1, 1), BISHOP.legend(2, 0), BISHOP.legend(3, 1)])
    jb = [JANBU.fs(0, 0), JANBU.fs(1, 1), JANBU.legend(2, 0), JANBU.legend(3, 1)]
    b4 = Block(4).row("E = 0  (頭部に水の入った亀裂はない)", x=I, size=9)
    b5 = Block(5).row("E = ½・γ{_w}・z{^2} = [88:900]  (頭部亀裂内の水圧)", x=I, size=9)
    b6 = Block(6).row("d : すべり面の両端を結ぶ弦からすべり面までの最大距離,  L : 弦の長さ", x=I, size=9)
    b7 = Block(7).row("d, L : 上に同じ,  z : 頭部亀裂の深さ,  γ{_w} : [74]", x=I, size=9)
    write("KaniJanbu.hfm", "Safety-factor formula: simplified Janbu\n" + GEN, jb + [b4, b5, b6, b7])
    blocks = []
    for J in range(4):
        for s in (0, 1):
            blocks.append(SHIN.fs(2 * J + s, s, J))
    blocks += [SHIN.legend(8, 0), SHIN.legend(9, 1)]
    blocks.append(Block(10).row("E{_3} = (K{_AE} − K{_a})・P',  K{_AE} : 物部・岡部式 (ψ = tan{^-1} kh)", size=9))
    blocks.append(Block(11).row("すべり面頭部の区間 (亀裂範囲: 幅 [89:800] m, 長さ [95:800] m) を端部として扱う。", size=9))
    b12 = Block(12)
    b12.row("崩壊域: 壁高 H = [91:800] m,  水深 h{_w} = [86:800] m,  φ{_c} = [87:700] °", size=9)
    b12.row("γ{_t} = [83:800],  γ{_sat} = [96:800],  γ' = [84:800],  γ{_w} = [85:800]  ([47:300]/m{^3})", size=9)
    blocks.append(b12)
    b13 = Block(13)
    b13.row("初動すべり: 亀裂深さ z = [91:800] m, 亀裂内水深 h{_w} = [86:800] m, γ{_w} = [85:800]", size=9)
    b13.row("亀裂範囲の重量 W = [80:900]  ([47:300]/m)、亀裂範囲は粘着力を考えない (c = 0)", size=9)
    blocks.append(b13)
    b14 = Block(14)
    b14.row("K{_a} = tan{^2}(45° − φ{_c}/2) = [82:800]", size=9)
    b14.row("P' = ½・γ{_t}・(H − h{_w}){^2} + γ{_t}・(H − h{_w})・h{_w} + ½・γ'・h{_w}{^2}", size=9)
    b14.row("単独すべりの幅 [90:800] m,  端部の重量 [80:900]", size=9)
    blocks.append(b14)
    blocks.append(Block(15).row("E{_2} = K{_a}・P' = [81:900],   E{_2} + E{_3} = [92:900]", size=9))
    write("ShinJanbu.hfm", "Safety-factor formula: SHIN-Janbu\n" + GEN, blocks)
    b = [Block(0).row("変則すべり・一体すべりでは崩壊域の土圧を考えない (E{_2} = 0)。", size=9)]
    for J, t in enumerate(Shin.TYPES):
        b.append(Block(J + 1).row(f"【{t}】", bold=True))
    write("ShinJanbu2.hfm", "SHIN-Janbu analysis types (1 to 4) and the note of block 0", b)

# ---------------------------------------------------------------------------------------
# Purpose 1: required restraint force
# ---------------------------------------------------------------------------------------


def pr_templates():
    names = ["FelleNo", "FelleNorin", "FelleKijun", "FelleFill", "FelleRevise", "FelleChebo", "FelleCorrRA",
             "KaniBishop", "KaniJanbu", "ShinJanbu"]
    for n in names:
        values = n.startswith("Felle")
        blocks = []
        note = None
        if n in ("KaniBishop", "KaniJanbu", "ShinJanbu"):
            note = "ΣS は F = p.Fs" + (" / f{_0}" if "Janbu" in n else "") + " で求めた値 (m{_α} が F に依存するため)"
        if n in ("KaniJanbu", "ShinJanbu"):
            note += "、ΣT は頭部の外力 E を含む"
        for s in (0, 1):
            for bunbo in (0, 1):
                blocks.append(pr_rows(Block(s + 2 * bunbo), s, bunbo, values))
                if n == "FelleCorrRA":
                    blk = Block(s + 2 * bunbo + 8)
                    blk.row("(R/a 補正後の ΣS, ΣT による)", size=9)
                    blocks.append(pr_rows(blk, s, bunbo, True))
        if n == "ShinJanbu":
            for s in (0, 1):
                for J in range(4):
                    blocks.append(Block(s + 2 * J + 4).row(f"【{Shin.TYPES[J]}】", size=9))
                blocks.append(pr_legend(s + 12, s, note))
            blocks.append(Block(14).row("E{_2} = K{_a}・P' = [81:900]", size=9))
            blocks.append(Block(15).row("E{_1} = ½・γ{_w}・h{_w}{^2}", size=9))
        else:
            for s in (0, 1):
                blocks.append(pr_legend(s + 6, s, note))
        write("Pr" + n + ".hfm", "Required-restraint-force formula: " + n + "\n" + GEN, blocks)

# ---------------------------------------------------------------------------------------
# Purpose 2: effective resistance
# ---------------------------------------------------------------------------------------


def p_templates():
    fam = {n: m for n, m in FELLES.items()}
    fam["FelleCorrRA"] = RA
    for n, m in list(fam.items()) + [("KaniBishop", BISHOP), ("KaniJanbu", JANBU)]:
        S = m.S() if isinstance(m, Felle) else m.S_
        SnoU = m.S(True) if isinstance(m, Felle) else m.S_.replace("(W − u・b)", "W")
        T = m.T
        b0 = Block(0).row("有効抵抗力は末端からのスライスの抵抗力の余剰分の累計とする。", size=9)
        blocks = [b0, ru_rows(Block(2), S, T), ru_rows(Block(6), SnoU, T, "(間隙水圧を考慮しない)"),
                  legend(4, ["R{_u} : [41]  ([47:300]/m)", "Fs : [39]", "S : [38],  T : [24]"])]
        write("P" + n + ".hfm", "Effective-resistance formula: " + n + "\n" + GEN, blocks)
    blocks = [Block(0).row("有効抵抗力は末端からのスライスの抵抗力の余剰分の累計とする。", size=9)]
    for J in range(4):
        for s in (0, 1):
            blk = ru_rows(Block(s + 2 * J + 2), SHIN.S_, SHIN.T)
            blk.row(f"【{Shin.TYPES[J]}】 頭部の外力は亀裂範囲のスライスに含める", x=I, size=9)
            blocks.append(blk)
    blocks.append(legend(10, ["R{_u} : [41]  ([47:300]/m)", "Fs : [39]", "S : [38],  T : [24]"]))
    blocks.append(Block(11).row("単独すべり: 崩壊域の土圧 E{_2} を端部の区間に加える。", size=9))
    blocks.append(Block(12).row("初動すべり: 亀裂範囲は 1 つの亀裂スライスとして示す。", size=9))
    write("PShinJanbu.hfm", "Effective-resistance formula: SHIN-Janbu\n" + GEN, blocks)

# ---------------------------------------------------------------------------------------
# Purpose 3: check of the decided c and φ
# ---------------------------------------------------------------------------------------


def chk_row(b, janbu=False):
    # The relation to the assumed factor and the verdict are blank for a
    # record of one case.
    if janbu:
        b.row("Fs = f{_0}・ΣS / (ΣT + E) = [97:700] × [0:1200] / ([1:1200] + [88:900])")
        b.row("= [2:900]  [77:300<][78:900]  [79:700<]", x=I, bold=True)
    else:
        b.row("Fs = ΣS / ΣT = [0:1200] / [1:1200] = [2:900]  [77:300<][78:900]  [79:700<]", bold=True)
    return b


def chk_templates():
    groups = {
        "ChkFelleNo": ((0, 2, 6, 8), False), "ChkFelleNorin": ((0, 2, 6, 8), False),
        "ChkFelleRevise": ((0, 2, 6, 8), False), "ChkFelleReviseUB": ((0, 2, 6, 8), False),
        "ChkFelleChebo": ((0, 2, 6, 8), False), "ChkFelleTansui": ((0, 2), False),
        "ChkFelleCorrRA": ((0, 2, 7), False), "ChkKaniBishop": ((0,), False), "ChkKaniJanbu": ((0,), True),
        "ChkShinJanbu": ((0, 2, 4, 6), True),
    }
    for n, (ids, janbu) in groups.items():
        blocks = [chk_row(Block(i), janbu) for i in ids]
        write(n + ".hfm", "Check of the decided c and φ: " + n + "\n" + GEN, blocks)

# ---------------------------------------------------------------------------------------
# Purpose 4: back-analysis of c and φ from one case
# ---------------------------------------------------------------------------------------


def cfai0(name, Tsum, NU, curved, janbu=False):
    """Tsum: the driving sum; NU: the friction term's sum; curved: Bishop/Janbu."""
    blocks = []
    F = "F{_a} / f{_0}" if janbu else "F{_a}"
    for f in (0, 1):
        known = "" if f else "ΣS{_k} + "
        op = Block(4 * f + 3)
        if curved:
            op.row(f"{F}・{Tsum} = {known}Σ[{{c・b + (W − u・b)・tanφ}} / m{{_α}}]" + (" / cosα" if janbu else ""))
            op.row(f"m{{_α}} = cosα + sinα・tanφ / ({F})  : c は一次式、tanφ は二分法で解く", x=I, size=9)
        else:
            op.row(f"F{{_a}}・{Tsum} = {known}c・Σl + tanφ・{NU}")
        if not f:
            op.row("ΣS{_k} : C,φが既知のスライスの地すべり抵抗力の合計", x=I, size=9)
        blocks.append(op)
        cb = Block(4 * f)
        cb.row("c を仮定して tanφ を求める:  tanφ = {F{_a}・ΣT − " + known + "c・Σl} / " + NU if not curved
               else "c を仮定して tanφ を求める (上式を tanφ について解く)")
        cb.row("tanφ = [1:900]", x=I, bold=True)
        blocks.append(cb)
        pb = Block(4 * f + 1)
        pb.row("φ を仮定して c を求める:  c = {F{_a}・ΣT − " + known + "tanφ・" + NU + "} / Σl" if not curved
               else "φ を仮定して c を求める (上式を c について解く)")
        pb.row("c = [11:900]  ([2:300]/m{^2})", x=I, bold=True)
        blocks.append(pb)
        blocks.append(chk_row(Block(4 * f + 2).row("このケースの安全率 (ケースの強度定数による)", size=9), janbu))
    return blocks


def cfai0_templates():
    NU = "Σ(W・cosα − U)"
    write("CFai0Felle.hfm", "One-case back-analysis: Fellenius\n" + GEN, cfai0("", "Σ(W・sinα)", NU, False))
    write("CFai0FelleTansui.hfm", "One-case back-analysis: water methods\n" + GEN,
          cfai0("", "Σ(W・sinα)", "Σ(W'・cosα − U')", False))
    write("CFai0FelleRevise.hfm", "One-case back-analysis: modified Fellenius\n" + GEN,
          cfai0("", "Σ(W・sinα)", "Σ(W − u・b)・cosα", False))
    write("CFai0FelleReviseUB.hfm", "One-case back-analysis: road-earthwork modified Fellenius\n" + GEN,
          cfai0("", "Σ(W・sinα)", "Σ(W − u・d)・cosα", False))
    write("CFai0FelleCorrRA.hfm", "One-case back-analysis: Fellenius with R/a correction\n" + GEN,
          cfai0("", "Σ(R/a)・W・sinα", "Σ(R/a)・(W・cosα − U)", False))
    write("CFai0KaniBishop.hfm", "One-case back-analysis: simplified Bishop\n" + GEN,
          cfai0("", "Σ(W・sinα)", "", True))
    write("CFai0KaniJanbu.hfm", "One-case back-analysis: simplified Janbu\n" + GEN,
          cfai0("", "{Σ(W・tanα) + E}", "", True, janbu=True))
    for name, f in (("CFai0ShinJanbu.hfm", 0), ("CFai0ShinJanbu2.hfm", 1)):
        known = "" if f else "ΣS{_k} + "
        blocks = []
        for J in range(4):
            E = "E{_1} + E{_2}" if J == 2 else "E{_1}"
            op = Block(J + 12)
            op.row(f"F{{_a}} / f{{_0}}・{{Σ(W・tanα) + {E}}} = {known}Σ[{{c・b + (W − u・b)・tanφ}} / (cosα・m{{_α}})]")
            op.row(f"【{Shin.TYPES[J]}】  m{{_α}} = cosα + sinα・tanφ / (F{{_a}} / f{{_0}})", x=I, size=9)
            blocks.append(op)
            blocks.append(Block(J).row("c を仮定して tanφ を求める").row("tanφ = [1:900]", x=I, bold=True))
            blocks.append(Block(J + 4).row("φ を仮定して c を求める").row("c = [11:900]  ([2:300]/m{^2})", x=I, bold=True))
        blocks.append(chk_row(Block(8).row("このケースの安全率 (ケースの強度定数による)", size=9), True))
        blocks.append(Block(10).row("E{_2} = K{_a}・P' = [81:900]  (単独すべり)", size=9))
        blocks.append(Block(11).row("亀裂範囲は粘着力を考えない (c = 0)  (初動すべり)", size=9))
        write(name, "One-case back-analysis: SHIN-Janbu" + (" (every section back-analysed)" if f else "") + "\n" + GEN,
              blocks)

# ---------------------------------------------------------------------------------------
# Purpose 5: the formula in the calculation conditions (symbolic, with its explanation)
# ---------------------------------------------------------------------------------------


def sym_fs(bid, m, s, noU):
    b = Block(bid)
    if isinstance(m, Felle):
        S = m.S(noU)
        if s:
            b.row(f"Fs = Σ{{c・l + (N − N{{_e}}" + ("" if noU else " − U") + ")・tanφ} / Σ(T + T{_e})")
        else:
            b.row(f"Fs = Σ{{{S}}} / Σ(W・sinα)")
        nt_rows(b, m.v, noU)
    elif m is BISHOP:
        S = m.S_.replace("(W − u・b)", "W") if noU else m.S_
        b.row(f"Fs = Σ[{S}] / Σ(W・sinα" + (" + kh・W・h{_g} / R)" if s else ")"))
        b.row("m{_α} = cosα + sinα・tanφ / Fs", x=I, size=9)
    else:
        S = m.S_.replace("(W − u・b)", "W") if noU else m.S_
        b.row(f"Fs = f{{_0}}・Σ[{S}] / {{Σ(W・tanα" + (" + kh・W" if s else "") + ") + E}")
        b.row("m{_α} = cosα + sinα・tanφ / F{_0}", x=I, size=9)
    return b


def bas_templates():
    fam = dict(FELLES)
    fam["FelleCorrRA"] = RA
    for n, m in list(fam.items()) + [("KaniBishop", BISHOP), ("KaniJanbu", JANBU)]:
        blocks = []
        for s in (0, 1):
            for noU in (0, 1):
                if n == "FelleCorrRA":
                    blocks.append(Block(s + 2 * noU).row(
                        "Fs = Σ{_k} (R/a){_k}・ΣS{_k} / Σ{_k} (R/a){_k}・ΣT{_k}").row(
                        "S = c・l + (N − " + ("N{_e} − " if s else "") + ("" if noU else "U") + ")・tanφ,  T = W・sinα" +
                        (" + T{_e}" if s else ""), x=I, size=9))
                else:
                    blocks.append(sym_fs(s + 2 * noU, m, s, noU))
            blocks.append(m.legend(4 + s, s))
        if n in ("FelleKijun", "FelleFill"):
            blocks.append(water_note(7, n == "FelleFill"))
        write("Bas" + n + ".hfm", "Formula of the calculation conditions: " + n + "\n" + GEN, blocks)
    blocks = []
    for J in range(4):
        for s in (0, 1):
            blk = Block(2 * J + s)
            E = ("E{_1} + E{_2}" + (" + E{_3}" if s else "")) if J == 2 else "E{_1}"
            blk.row(f"Fs = f{{_0}}・Σ[{SHIN.S_}] / {{Σ(W・tanα" + (" + kh・W" if s else "") + f") + {E}}}")
            blk.row(f"【{Shin.TYPES[J]}】", x=I, size=9)
            blocks.append(blk)
    blocks += [SHIN.legend(8, 0), SHIN.legend(9, 1)]
    blocks.append(Block(11).row("すべり面頭部の区間を亀裂範囲 (端部) として扱う。", size=9))
    b13 = Block(13)
    for t in ("初動すべり: 頭部の引張亀裂は粘着力を持たない。亀裂内の水圧 E{_1} を外力とする。",
              "亀裂範囲は 1 つの亀裂スライスとして示す。", "z : 亀裂深さ,  h{_w} : 亀裂内の水深",
              "E{_1} = ½・γ{_w}・h{_w}{^2}"):
        b13.row(t, size=9)
    blocks.append(b13)
    write("BasShinJanbu.hfm", "Formula of the calculation conditions: SHIN-Janbu\n" + GEN, blocks)


fs_templates()
pr_templates()
p_templates()
chk_templates()
cfai0_templates()
bas_templates()
