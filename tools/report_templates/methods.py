"""The formulas of the calculation methods as the report templates print
them (docs/engine-methods.md states what the engine computes)."""
from hfm import Block

I = 400  # indent of continuation lines

# ---- per variant: how N, U and S are formed -------------------------------------------
FELLE = dict(
    S="c・l + (W・cosα − u・l)・tanφ", SnoU="c・l + W・cosα・tanφ",
    N="N = W・cosα", U="U = u・l", T="T = W・sinα")
REVISE = dict(
    S="c・l + (W − u・b)・cosα・tanφ", SnoU="c・l + W・cosα・tanφ",
    N="N = W・cosα", U="U = u・b・cosα  ( = u・l・cos{^2}α )", T="T = W・sinα")
UB = dict(
    S="c・l + (W − u・d)・cosα・tanφ", SnoU="c・l + W・cosα・tanφ",
    N="N = W・cosα", U="U = u・d・cosα  ( d = b )", T="T = W・sinα")
WATER = dict(
    S="c・l + (W'・cosα − U')・tanφ", SnoU="c・l + W'・cosα・tanφ",
    N="N = W'・cosα", U="U' = u'・[101:660<][102:160^]", T="T = W・sinα")
CHEBO = dict(
    S="c・l + (W'・cosα − U')・tanφ", SnoU="c・l + W'・cosα・tanφ",
    N="N = W'・cosα", U="U' = u'・l", T="T = W・sinα")

SEISMIC_TERMS = "N{_e} = kh・W・sinα,  T{_e} = kh・W・cosα  (単一円弧では kh・W・h{_g} / R)"


def nt_rows(b, v, noU):
    """The rows of N, T and U under a formula.  A U whose length term comes
    from a slot (the water methods) takes a row of its own: a field placed
    after a long text would stand apart from it by the error of the width
    estimate."""
    if noU or "[101" not in v["U"]:
        b.row(f"{v['N']},   {v['T']}" + ("" if noU else f",   {v['U']}"), x=I, size=9)
    else:
        b.row(f"{v['N']},   {v['T']}", x=I, size=9)
        b.row(v["U"], x=I, size=9)


def felle_formula(bid, v, seismic, multi, noU):
    """Safety-factor block of the Fellenius family."""
    b = Block(bid)
    S = v["SnoU"] if noU else v["S"]
    if not seismic:
        b.row(f"Fs = Σ{{{S}}} / Σ(W・sinα)")
        nt_rows(b, v, noU)
        if not multi:
            b.row("= {c・ΣL + (ΣN" + ("" if noU else " − ΣU") + ")・tanφ} / ΣT", x=I)
            b.row("= {[15:900] × [16:900] + ([17:1000]" + ("" if noU else " − [18:1000]") + ") × [14:800]} / [1:1200]", x=I)
        b.row("= ΣS / ΣT = [0:1200] / [1:1200] = [2:900]", x=I, bold=True)
    else:
        b.row(f"Fs = Σ{{c・l + (N − N{{_e}}" + ("" if noU else " − U") + ")・tanφ} / Σ(T + T{_e})")
        b.row(SEISMIC_TERMS, x=I, size=9)
        if not multi:
            b.row("= {[15:900] × [16:900] + ([19:1000]" + ("" if noU else " − [18:1000]") + ") × [14:800]} / [6:1200]", x=I)
        b.row("= ΣS{_e} / Σ(T + T{_e}) = [5:1200] / [6:1200] = [7:900]", x=I, bold=True)
    return b


def legend(bid, rows, seismic_rows=()):
    b = Block(bid)
    b.row("ここに、", size=9)
    for r in list(rows) + list(seismic_rows):
        b.row(r, x=I, size=9)
    return b


def felle_legend(bid, v, seismic, water=False):
    rows = ["Fs : [39]", "c : [20]  ([47:300]/m{^2})", "φ : [25]  (°)", "l : [21]  (m)",
            ("W' : 基準水面以下を水中重量 (γ{_sat} − γ{_w}) とした[33]  ([47:300]/m)" if water else
             "W : [33]  ([47:300]/m)"),
            "α : [30]  (°)", "N : [22]  ([47:300]/m)",
            ("U' : 基準水面より上の水頭による[23]  ([47:300]/m)" if water else "U : [23]  ([47:300]/m)"),
            "T : [24]  ([47:300]/m)", "S : [38]  ([47:300]/m)"]
    srows = ["kh : [29]  ( = [94:700] )", "N{_e} : [26]", "T{_e} : [27]"] if seismic else []
    return legend(bid, rows, srows)


def pr_rows(b, seismic, bunbo, values):
    """Required restraint force for the planned factor (numerator or denominator form)."""
    if not seismic:
        if bunbo == 0:
            b.row("p.Fs = (ΣS + P{_r}) / ΣT  より   P{_r} = p.Fs・ΣT − ΣS")
            if values:
                b.row("= [10:800] × [1:1200] − [0:1200]", x=I)
        else:
            b.row("p.Fs = ΣS / (ΣT − P{_r})  より   P{_r} = ΣT − ΣS / p.Fs")
            if values:
                b.row("= [1:1200] − [0:1200] / [10:800]", x=I)
        b.row("= [3:1000]  ([47:300]/m)", x=I, bold=True)
    else:
        if bunbo == 0:
            b.row("p.Fs = (ΣS{_e} + P{_r}) / Σ(T + T{_e})  より   P{_r} = p.Fs・Σ(T + T{_e}) − ΣS{_e}")
            if values:
                b.row("= [48:800] × [6:1200] − [5:1200]", x=I)
        else:
            b.row("p.Fs = ΣS{_e} / {Σ(T + T{_e}) − P{_r}}  より   P{_r} = Σ(T + T{_e}) − ΣS{_e} / p.Fs")
            if values:
                b.row("= [6:1200] − [5:1200] / [48:800]", x=I)
        b.row("= [8:1000]  ([47:300]/m)", x=I, bold=True)
    return b


def pr_legend(bid, seismic, note=None):
    rows = ["P{_r} : [40]  ([47:300]/m)", "p.Fs : [42]  ( = [48:800] )" if seismic else "p.Fs : [42]  ( = [10:800] )",
            "ΣS : [38] の合計,  ΣT : [24] の合計"]
    if note:
        rows.append(note)
    return legend(bid, rows)


def ru_rows(b, S, T, noU_note=None):
    b.row("R{_u,i} = Σ{_k=1…i} (S{_k} / Fs − T{_k})   (末端のスライスから i 番目まで)")
    b.row(f"S = {S},   T = {T}", x=I, size=9)
    if noU_note:
        b.row(noU_note, x=I, size=9)
    b.row("Fs = [2:900]", x=I)
    return b
