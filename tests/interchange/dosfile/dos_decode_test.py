#!/usr/bin/python3
"""Decodes an MS-DOS edition file written by the program with Python's
struct module alone, independently of the program's codec, and checks the
layout: the deluxe magic, the 270-byte general record with its defaults,
the case records, and the point records of the sample site (the terrain
from -0.0004 m to 50 m, a slip surface with an arc over its second and
third sections whose first point lies where the terrain has none).

usage: dos_decode_test.py FILE"""
import struct
import sys

NO = -1000000


def main(path):
    data = open(path, "rb").read()
    failures = []

    def check(what, got, want):
        if got != want:
            failures.append(f"{what}: got {got!r}, want {want!r}")

    magic = data[:64]
    check("magic head", magic[:33], b"KLV deluxe   version1.0 DataBase ")
    check("maker line length", len(magic[33:]), 31)
    check("maker line is ASCII", all(32 <= b < 127 for b in magic[33:]), True)

    names = [data[64 + 42 * i:64 + 42 * (i + 1)] for i in range(21)]
    check("survey line", names[0].split(b"\0")[0].decode("cp932"), "測線Ａ")
    check("case 1 name", names[1].split(b"\0")[0].decode("cp932"), "基本ケース")
    check("other texts empty", all(n == bytes(42) for n in names[2:]), True)

    g = 946
    (r0, r8, u16, u17, fixed, i22, i24, i26, hmax) = struct.unpack_from("<ddBBihhhh", data, g)
    check("general reserved doubles", (r0, r8), (-1.0, -1.0))
    check("fixed water level", fixed, NO)
    check("reserved i16 at 30", struct.unpack_from("<5h", data, g + 30), (1, 1, 1, 1, 1))
    check("settings 50..57", struct.unpack_from("<4h", data, g + 50), (50, 50, 50, 50))
    check("first values", struct.unpack_from("<5i", data, g + 58), (NO,) * 5)
    check("second values", struct.unpack_from("<4i", data, g + 78), (0,) * 4)
    check("third values", struct.unpack_from("<4i", data, g + 94), (0,) * 4)
    check("reserved double at 170", struct.unpack_from("<d", data, g + 170), (0.0,))
    check("Fs decimals", struct.unpack_from("<h", data, g + 178), (2,))
    check("text at 180", data[g + 180:g + 270], bytes(90))

    cases = 946 + 270
    check("case records start", cases, 1216)
    counts = []
    for k in range(10):
        c = cases + 192 * k
        (up, low, gw, c1, c2, t1, t2, fs, ac, at, pfs, pr) = struct.unpack_from("<12d", data, c)
        (n, r98, r100) = struct.unpack_from("<3h", data, c + 96)
        (r104,) = struct.unpack_from("<h", data, c + 104)
        (r106, kh, r122, r130, pfe, r146) = struct.unpack_from("<6d", data, c + 106)
        counts.append(n)
        check(f"case {k + 1} strengths not given", (c1, c2, t1, t2), (999.0,) * 4)
        check(f"case {k + 1} water", gw, 1.0)
        check(f"case {k + 1} reserved", (r98, r100, r104, r106, r122, r130, r146), (-1, -1, 1, 1.0, 0.16, 0.08, -1000.0))
        check(f"case {k + 1} zero tail", data[c + 154:c + 192], bytes(38))
        check(f"case {k + 1} lower unit weight", low, -1.0)
        if k == 0:
            check("upper unit weight", up, 1.8)
            check("defaults of a case without results", (fs, ac, at, pfs, pr, kh, pfe), (-10.0, -1.0, -1.0, 1.2, -1000.0, -1.0, 1.2))
    check("point counts", counts, [8] + [0] * 9)

    p = cases + 1920
    check("point lists start", p, 3136)
    check("file size", len(data), 3136 + 48 * 8)
    recs = [struct.unpack_from("<5ihh", data, p + 48 * i) for i in range(8)]
    tails = [data[p + 48 * i + 24:p + 48 * (i + 1)] for i in range(8)]
    check("record tails", all(t == bytes(24) for t in tails), True)
    check("x column", [r[0] for r in recs], [0, 5000, 12346, 15000, 25000, 30000, 35000, 50000])
    check("terrain column", [r[1] for r in recs], [10000, NO, 10000, NO, NO, 20000, NO, 20000])
    check("stratum column", [r[2] for r in recs], [NO] * 8)
    check("water column", [r[3] for r in recs], [NO] * 8)
    slip = [(r[0], r[4], r[5], r[6]) for r in recs if r[4] != NO]
    check("slip points (x, y, kind, code)", slip,
          [(5000, 9500, 1, 4), (15000, 6000, 2, 1), (25000, 8000, 2, 2), (35000, 20000, 1, 3)])
    check("no kind or code without a slip point", [(r[5], r[6]) for r in recs if r[4] == NO], [(0, 0)] * 4)

    for f in failures:
        print("FAIL", f)
    print("ok" if not failures else f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
