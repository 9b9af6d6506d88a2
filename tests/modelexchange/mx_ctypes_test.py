#!/usr/bin/python3
"""The model-exchange library from Python through ctypes: the records as
declared here match the C layout (offsets from the C client), and a model
built through the exports walks as a mesh.

usage: mx_ctypes_test.py LIBRARY C_CLIENT"""
import ctypes as C
import subprocess
import sys
import unittest

LIB, CLIENT = sys.argv[1], sys.argv[2]


class QklvTisoRecord(C.Structure):
    _fields_ = [("text0", C.c_char * 42), ("name", C.c_char * 42), ("color", C.c_uint32),
                ("gammaSat", C.c_double), ("gammaT", C.c_double), ("phi", C.c_double),
                ("cohesion", C.c_double), ("value6", C.c_double), ("value7", C.c_double),
                ("value8", C.c_double), ("strengthIncrease", C.c_int32)]


class QklvCaseRecord(C.Structure):
    _fields_ = [("caseName", C.c_char * 82), ("lineName", C.c_char * 82), ("remarks", C.c_char * 84),
                ("xLeft", C.c_double), ("xRight", C.c_double), ("yTop", C.c_double),
                ("yBottom", C.c_double), ("siUnit", C.c_int32), ("regDistOn", C.c_int32),
                ("regDist", C.c_double), ("nu0", C.c_int32), ("fitWtoG", C.c_int32),
                ("isBunbo", C.c_int32), ("reserved", C.c_int32), ("ganmaW", C.c_double),
                ("repeatSetting", C.c_int32)]


def c_layout():
    """{record: (size, {field: offset})} as the C compiler lays them out."""
    out = subprocess.run([CLIENT, "--offsets"], check=True, capture_output=True, text=True).stdout
    layout = {}
    for line in out.splitlines():
        name, size, *fields = line.split()
        layout[name] = (int(size), {f.split("=")[0]: int(f.split("=")[1]) for f in fields})
    return layout


class Records(unittest.TestCase):
    def test_offsets_match_c(self):
        layout = c_layout()
        for rec in (QklvTisoRecord, QklvCaseRecord):
            size, offsets = layout[rec.__name__]
            self.assertEqual(C.sizeof(rec), size, rec.__name__)
            for name, _ in rec._fields_:
                self.assertEqual(getattr(rec, name).offset, offsets[name], f"{rec.__name__}.{name}")
        # The documented byte positions of the records' last fields.
        self.assertEqual(QklvTisoRecord.strengthIncrease.offset, 144)
        self.assertEqual(QklvCaseRecord.repeatSetting.offset, 320)


class MeshWalk(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        lib = C.CDLL(LIB)
        D, I = C.POINTER(C.c_double), C.POINTER(C.c_int)
        for name, res, args in [
                ("Init", None, []), ("Exit", None, []),
                ("AddShape", C.c_int, [C.c_int, C.c_int, D, D]),
                ("CreatePolygon", C.c_int, [C.c_double]),
                ("GetPolygonCount", C.c_int, []), ("GetNodeCount", C.c_int, []),
                ("GetNode", C.c_int, [C.c_int, D, D]), ("GetLinkCount_Poly", C.c_int, [C.c_int]),
                ("GetLink_Poly", C.c_int, [C.c_int, C.c_int]),
                ("GetCasePac", None, [C.POINTER(QklvCaseRecord)]),
                ("GetShapeCount", C.c_int, [C.c_int])]:
            f = getattr(lib, "H_QklvIn_" + name)
            f.restype, f.argtypes = res, args
        cls.lib = lib

    def add(self, kind, pts):
        xs = (C.c_double * len(pts))(*[p[0] for p in pts])
        ys = (C.c_double * len(pts))(*[p[1] for p in pts])
        return self.lib.H_QklvIn_AddShape(kind, len(pts), xs, ys)

    def test_terrain_and_line_to_polygons_and_mesh(self):
        lib = self.lib
        lib.H_QklvIn_Init()
        self.assertEqual(self.add(0, [(0, 20), (20, 20), (40, 10), (60, 10)]), 0)
        self.assertEqual(self.add(1, [(0, 12), (60, 4)]), 0)
        n = lib.H_QklvIn_CreatePolygon(0.0)
        self.assertEqual(n, 2)
        self.assertEqual(lib.H_QklvIn_GetPolygonCount(), 2)
        nodes = lib.H_QklvIn_GetNodeCount()
        coords = []
        for i in range(nodes):
            x, y = C.c_double(), C.c_double()
            self.assertEqual(lib.H_QklvIn_GetNode(i, C.byref(x), C.byref(y)), 1)
            coords.append((x.value, y.value))
        self.assertEqual(len(set(coords)), nodes)
        # Every vertex of every polygon is a node; the line's ends are shared.
        links = [[lib.H_QklvIn_GetLink_Poly(p, k) for k in range(lib.H_QklvIn_GetLinkCount_Poly(p))]
                 for p in range(n)]
        for row in links:
            self.assertTrue(all(0 <= k < nodes for k in row), row)
        self.assertGreaterEqual(len(set(links[0]) & set(links[1])), 2)
        rec = QklvCaseRecord()
        C.memset(C.byref(rec), 0x5A, C.sizeof(rec))
        lib.H_QklvIn_GetCasePac(C.byref(rec))
        self.assertEqual(rec.reserved, 0x5A5A5A5A)  # never written
        lib.H_QklvIn_Exit()
        self.assertEqual(lib.H_QklvIn_GetShapeCount(0), -1)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]])
