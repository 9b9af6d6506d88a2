"""Writer of .hfm page templates: blocks of rows of text with inline slot
fields, laid out by an estimate of the text widths."""
import re, os

ROW = 320
OUT = None


def cw(ch, size):
    o = ord(ch)
    wide = o >= 0x2E80 or ch in "αβγφΣ≦＞−・（）［］｛｝"
    if ch in "αφ":
        wide = False
    return int((200 if wide else 98) * size / 10)


def text_width(s, size=10):
    # mark-up braces take no room; sub/superscripts are smaller
    s2 = re.sub(r"\{[_^]([^}]*)\}", lambda m: m.group(1)[:max(1, len(m.group(1)) * 2 // 3)], s)
    return sum(cw(c, size) for c in s2)


def esc(s):
    return s.replace("\\", "\\\\").replace('"', '\\"')


# Known widths of fields: legend slots by their text, value slots by format width.
LEGEND = {
    20: "粘着力", 21: "スライスのすべり面長さ", 22: "法線力", 23: "間隙水圧", 24: "地すべり力", 25: "内部摩擦角",
    26: "地震時の慣性力の法線成分", 27: "地震時の慣性力の地すべり成分", 28: "修正係数", 29: "地盤水平震度係数",
    30: "すべり面傾斜角度", 31: "水圧外力", 32: "主働土圧", 33: "スライス重量", 34: "補正係数", 35: "すべり面の半径",
    36: "円の中心から土圧作用点までの距離", 37: "亀裂スライスの有効重量", 38: "地すべり抵抗力", 39: "安全率",
    40: "必要抑止力", 41: "有効抵抗力", 42: "計画安全率", 43: "全てのスライス", 44: "C,φが既知のスライス",
    45: "C,φを逆計算で求めているスライス", 46: "地すべり抵抗力", 49: "地すべり抵抗力",
    67: "スライス重心から中心までの垂直距離", 68: "すべり面の半径", 69: "水圧", 70: "スライス幅", 71: "スライス高さ",
    72: "土の湿潤単位体積重量", 73: "土の飽和単位体積重量", 74: "水の単位体積重量", 75: "スライスの有効重量",
    76: "仮定安全率", 93: "震度係数にかかわるスライス重量", 100: "ΣW・sinα", 101: "l・cos α", 47: "kN",
    77: "＞", 79: "...OUT",
}


def field_width(slot, size):
    if slot in LEGEND:
        return text_width(LEGEND[slot], size) + 40
    return int(9 * 105 * size / 10)


class Block:
    def __init__(self, bid, note=None):
        self.id = str(bid)
        self.items = []
        self.y = 40
        self.note = note

    def row(self, line, size=10, x=0, bold=False, height=None, widths=None):
        """line: text with [n] or [n:w] fields (w in twips)."""
        widths = widths or {}
        parts = [p for p in re.split(r"(\[\d+(?::\d+)?[<^]?\])", line) if p]
        cx = x
        for i, p in enumerate(parts):
            m = re.fullmatch(r"\[(\d+)(?::(\d+))?([<^])?\]", p)
            if m:
                slot = int(m.group(1))
                w = int(m.group(2)) if m.group(2) else widths.get(slot, field_width(slot, size))
                # "<" after the width: a text field, aligned left like the legend
                # texts; "^": an exponent, raised right after the text before it.
                # A unit whose text goes on after it ("kN" of "kN/m") ends
                # where that text starts, so that nothing stands between them.
                follows = i + 1 < len(parts) and parts[i + 1].startswith("/")
                align = "right" if follows and m.group(3) != "^" else (
                    "left" if slot in LEGEND or m.group(3) else "right")
                raised = m.group(3) == "^"
                self.items.append(f"field slot={slot} x={cx} y={self.y} w={w} size={size}"
                                  f"{' bold' if bold else ''}{' raised' if raised else ''} align={align}")
                cx += w
            else:
                self.items.append(f"text x={cx} y={self.y} size={size}{' bold' if bold else ''} \"{esc(p)}\"")
                cx += text_width(p, size)
        self.y += height or ROW
        return self

    def gap(self, h=ROW // 2):
        self.y += h
        return self

    def raw(self, line):
        self.items.append(line)
        return self

    def text(self):
        out = []
        if self.note:
            out.append("# " + self.note)
        out.append(f"block {self.id} height={self.y + 20}")
        out += self.items
        out.append("end")
        return "\n".join(out)


def fix(b, h):
    """Sets the block's height in twips to h: its rows and nothing more
    (the height written is the running y plus 20)."""
    b.y = h - 20
    return b


def lines(bid, texts, size=10, x=0, bold=False, note=None, height=None):
    """A block of one row per text."""
    b = Block(bid, note)
    for t in texts:
        b.row(t, size=size, x=x, bold=bold, height=height)
    return b


def tight_lines(bid, texts, size=10, x=0, bold=False, height=None):
    """A block of one row per text, as high as its rows and nothing more."""
    b = lines(bid, texts, size=size, x=x, bold=bold, height=height)
    return fix(b, len(texts) * (height or ROW))


def write(name, header, blocks):
    path = os.path.join(OUT, name)
    with open(path, "w", encoding="utf-8") as f:
        for h in header.strip().splitlines():
            f.write("# " + h + "\n")
        for b in blocks:
            f.write(b.text() + "\n")
