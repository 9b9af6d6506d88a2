"""Reads a report PDF as text (pdftotext -layout) and recomputes every
formula line from the numbers printed in it.

A formula runs along "=" signs, over continuation lines that start with "="
(the way the templates lay long formulas):

    Fs = (1640.70 + 334.00 + 250.00) / 1240.50 = 1.790
    = {10.00 × 17.2150 + (402.62 − 13.08) × 0.3640} / 184.38
    = ΣS / ΣT = 1640.74 / 1240.47 = 1.320

Every part between two "=" that is made of numbers only (with × / + − ( )
{ } π, %, cos(), sin(), min()) is evaluated; the parts of one formula must
agree within what their printed digits allow.  A part made of symbols
(ΣS / ΣT) stands for the same value and is passed over; a number followed by
other words than a unit ends the formula.  Besides, the rows of the
slip-surface group table (φ tanφ c ΣL ΣN ΣU ΣS ΣT) must give
ΣS = c·ΣL + (ΣN − ΣU)·tanφ.

How far a printed number may be from its value: a report prints most
values rounded to one decimal fewer than it shows (1.460 for 1.46), so a
number whose last digit is 0 may be half a unit of the digit before it
away; other numbers half a unit of their last digit.  A formula's parts
must agree within the sum of those, carried through the formula; a part
that is one number may besides stand a unit of its last digit above the
others, as a required force or length is rounded up.

    /usr/bin/python3 check_formulas.py report.pdf [more.pdf ...]

Prints one line per formula checked and a summary; exits 1 when a formula
does not close, 2 when no formula was found.
"""
import math
import re
import subprocess
import sys

UNITS = {"m", "mm", "kN", "kN/m", "kN/m2", "kN/m3", "°", "m2", "m3", "(kN/m)", "(m)", "(°)", "(kN)", "cm", "s",
         "(", ")", "kN/", "/m)", "/m", "kN/m)"}
NUMBER = re.compile(r"[-−]?\d+(?:\.\d+)?")


def spread(text):
    """How far the value of a printed number may be from it."""
    digits = text.split(".")[1] if "." in text else ""
    places = len(digits)
    if places and digits.endswith("0"):
        return 5 * 10.0 ** (-places)
    return 0.5 * 10.0 ** (-places)


def unit(part):
    """One unit of the last printed digit of a part that is a single number
    (0 for an expression); part is (value, spread, text, numbers)."""
    m = NUMBER.search(part[2]) if part[3] == 1 else None
    if not m:
        return 0.0
    t = m.group(0)
    return 10.0 ** (-len(t.split(".")[1])) if "." in t else 1.0


class Parser:
    """A numeric expression: numbers, + − × / · ( ) { } π, %, cos sin min."""

    def __init__(self, text):
        self.toks = tokenize(text)
        self.i = 0
        self.numbers = []  # (value, spread) of each printed number, in order

    def peek(self):
        return self.toks[self.i] if self.i < len(self.toks) else None

    def take(self):
        t = self.peek()
        self.i += 1
        return t

    def expr(self, x):
        v = self.term(x)
        while self.peek() in ("+", "−", "-"):
            op = self.take()
            w = self.term(x)
            v = v + w if op == "+" else v - w
        return v

    def term(self, x):
        v = self.factor(x)
        while self.peek() in ("×", "/", "・", "·", "*"):
            op = self.take()
            w = self.factor(x)
            v = v / w if op == "/" else v * w
        return v

    def factor(self, x):
        t = self.take()
        if t is None:
            raise ValueError("end")
        if t in ("-", "−"):
            return -self.factor(x)
        if t in ("(", "{"):
            v = self.expr(x)
            if self.take() not in (")", "}"):
                raise ValueError("paren")
            return self.percent(v)
        if t == "π":
            return math.pi
        if t in ("cos", "sin", "tan"):
            if self.take() != "(":
                raise ValueError("func")
            v = self.expr(x)
            if self.take() != ")":
                raise ValueError("func")
            return getattr(math, t)(math.radians(v))
        if t == "min":
            if self.take() != "(":
                raise ValueError("func")
            vals = [self.expr(x)]
            while self.peek() == ",":
                self.take()
                vals.append(self.expr(x))
            if self.take() != ")":
                raise ValueError("func")
            return min(vals)
        if NUMBER.fullmatch(t):
            k = len(self.numbers)
            self.numbers.append((float(t.replace("−", "-")), spread(t)))
            return self.percent(x[k])
        raise ValueError("token " + t)

    def percent(self, v):
        if self.peek() == "%":
            self.take()
            return v / 100.0
        return v


def tokenize(text):
    out = []
    i = 0
    while i < len(text):
        c = text[i]
        if c.isspace():
            i += 1
            continue
        m = NUMBER.match(text, i)
        if m and (c.isdigit() or (c in "-−" and (not out or out[-1] in "(,{+−-×/・·*"))):
            out.append(m.group(0))
            i = m.end()
            continue
        m = re.match(r"cos|sin|tan|min", text[i:])
        if m:
            out.append(m.group(0))
            i += 3
            continue
        out.append(c)
        i += 1
    return out


def _units_only(toks):
    s = "".join(toks).replace(" ", "")
    return s in UNITS or re.fullmatch(r"\(?(kN|m|mm|°|kN/m\d?|m\d|%)\)?(/m\)?)?", s) is not None


def _value(text, parsed):
    """The value and its spread, carried through the expression by the
    partial derivatives of every printed number."""
    nums = [v for v, _ in parsed.numbers]
    spreads = [s for _, s in parsed.numbers]

    def at(x):
        q = Parser(text)
        return q.expr(x)

    v = at(nums)
    total = 0.0
    for k in range(len(nums)):
        h = max(1e-7, abs(nums[k]) * 1e-7)
        x = list(nums)
        x[k] += h
        total += abs((at(x) - v) / h) * spreads[k]
    return v, total, len(nums)


def parts_of(line):
    return line.split("=")


def check_text(text, source):
    lines = [l.rstrip() for l in text.replace("\f", "\n").split("\n")]
    checked, failed = 0, []
    chain = []  # (value, spread, text) of the numeric parts of the formula

    def close():
        nonlocal checked
        if len(chain) >= 2 and any(c[3] > 1 for c in chain):
            checked += 1
            base = chain[0]
            # A required force or length is printed rounded up: it may stand
            # a whole unit of its last digit above what its terms give.
            def agrees(c):
                slack = c[1] + base[1] + 1e-9 * max(1, abs(base[0]))
                return -slack - unit(base) <= c[0] - base[0] <= slack + unit(c)
            ok = all(agrees(c) for c in chain[1:])
            label = " = ".join(c[2] for c in chain)
            print(("ok   " if ok else "FAIL ") + source + ": " + label)
            if not ok:
                failed.append(label)
        chain.clear()

    for line in lines:
        s = line.strip()
        if not s.startswith("="):
            close()
        if "=" not in s:
            continue
        parts = parts_of(s)
        for k, part in enumerate(parts):
            if k == 0 and not s.startswith("="):
                continue  # the name before the first "="
            r = _parse_part(part)
            if r is None:
                continue  # symbols: the same value
            kind, v, sp, n = r
            chain.append((v, sp, part.strip(), n))
            if kind == "end":
                close()
        # A line that ends in a result ends its formula; one that ends in
        # an expression goes on in the next line's "=".
        if chain and chain[-1][3] == 1:
            close()
    close()
    rows = check_group_rows(lines, source, failed) + check_newmark_rows(lines, source, failed)
    return checked + rows, failed


def _parse_part(part):
    text = part.strip()
    if not text or not re.search(r"\d", text):
        return None
    toks = tokenize(text)
    # the longest prefix of tokens that is an expression
    for end in range(len(toks), 0, -1):
        head = toks[:end]
        if not any(NUMBER.fullmatch(t) for t in head):
            return None
        expr = " ".join(head)
        q = Parser(expr)
        try:
            q.expr([float(t.replace("−", "-")) for t in head if NUMBER.fullmatch(t)])
        except (ValueError, ZeroDivisionError, IndexError):
            continue
        if q.i != len(head):
            continue
        rest = toks[end:]
        # a symbol inside before the numbers: not a numeric part
        if any(re.fullmatch(r"[A-Za-zΣαβθφτγ]+", t) for t in head if t not in ("cos", "sin", "tan", "min", "π")):
            return None
        kind = "ok" if not rest or _units_only(rest) else "end"
        v, sp, n = _value(expr, q)
        return kind, v, sp, n
    return None


def check_group_rows(lines, source, failed):
    """The rows under a group table head: ΣS = c·ΣL + (ΣN − ΣU)·tanφ, and
    with the seismic columns ΣSe = c·ΣL + (Σ(N−Ne) − ΣU)·tanφ."""
    count = 0
    width = 0
    for line in lines:
        words = line.split()
        if words[:9] == ["No", "φ(°)", "tanφ", "c", "ΣL(m)", "ΣN", "ΣU", "ΣS", "ΣT"]:
            width = 12 if words[9:12] == ["Σ(N−Ne)", "ΣSe", "Σ(T+Te)"] else 9
            continue
        if not width or not words:
            continue
        if len(words) != width or not all(NUMBER.fullmatch(w) for w in words):
            width = 0
            continue
        sums = [(words[5], words[7], "ΣS")] + ([(words[9], words[10], "ΣSe")] if width == 12 else [])
        for n, result, name in sums:
            expr = f"{words[3]} × {words[4]} + ({n} − {words[6]}) × {words[2]}"
            r = _parse_part(expr)
            ok = abs(r[1] - float(result)) <= r[2] + spread(result)
            count += 1
            label = f"{name} = {expr} = {result}"
            print(("ok   " if ok else "FAIL ") + source + ": " + label)
            if not ok:
                failed.append(label)
    return count


def check_newmark_rows(lines, source, failed):
    """The rows of a Newmark time history (turned arc): 変位量 = R × 回転角,
    R the radius printed above it."""
    radius = None
    for line in lines:
        m = re.search(r"円弧の半径\s*R\s*=\s*(\d+\.\d+)", line)
        if m:
            radius = m.group(1)
            break
    if radius is None:
        return 0
    count = 0
    inside = False
    for line in lines:
        words = line.split()
        if words[:6] == ["時刻", "水平震度", "角加速度", "角速度", "回転角", "変位量"]:
            inside = True
            continue
        if not inside or not words:
            continue
        if len(words) < 6:
            continue  # the units under the head, a raised digit
        if not all(NUMBER.fullmatch(w) for w in words[:6]):
            inside = words[0].startswith("(")
            continue
        expr = f"{radius} × {words[4]}"
        r = _parse_part(expr)
        ok = abs(r[1] - float(words[5])) <= r[2] + spread(words[5])
        count += 1
        label = f"D = R・θ = {expr} = {words[5]}"
        if not ok:
            print("FAIL " + source + ": " + label)
            failed.append(label)
    if count:
        print(f"ok   {source}: D = R・θ in {count} time-history rows")
    return count


def main(paths):
    total, failed = 0, []
    for path in paths:
        text = subprocess.run(["pdftotext", "-layout", path, "-"], capture_output=True, text=True, check=True).stdout
        n, f = check_text(text, path.split("/")[-1])
        print(f"{path}: {n} formula lines checked, {len(f)} not closing")
        total += n
        failed += f
    print(f"total: {total} formula lines checked, {len(failed)} not closing")
    if failed:
        return 1
    return 0 if total else 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
