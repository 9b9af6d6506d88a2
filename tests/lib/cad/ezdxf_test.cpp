// Our DXF against an independent implementation: python3-ezdxf reads what
// we write, and we read the R12 and R2000 files it writes.
#include <gtest/gtest.h>

#include "cad_test_util.h"
#include "lib/cad/h_zv5gen2.h"
#include "sample_drawing.h"

namespace {

TEST(CadEzdxf, ReadsOurDxfLayersCountsJapaneseTextAndArcAngles) {
  CH_Zv5Gen2 w;
  cadtest::SampleDrawing::Build(w);
  const std::string path = cadtest::Scratch("for_ezdxf.dxf");
  ASSERT_TRUE(w.SaveFile(path).ok);
  // The path is pasted into a Python string in single quotes, so a quote or backslash in the build
  // folder's name would break the script. Audit errors raise AssertionError, which gives a nonzero
  // exit code and fails the check on RunPython.
  const std::string script = R"(
import sys, ezdxf
from ezdxf import recover
doc, auditor = recover.readfile(')" +
                             path + R"(')
assert not auditor.has_errors, auditor.errors
print('version', doc.dxfversion, doc.encoding)
msp = doc.modelspace()
counts = {}
for e in msp:
    counts[e.dxf.layer] = counts.get(e.dxf.layer, 0) + 1
for name in sorted(counts):
    print('layer', name, counts[name])
for t in msp.query('TEXT'):
    print('text', t.dxf.text)
for a in msp.query('ARC'):
    print('arc %.6f %.6f %.6f' % (a.dxf.radius, a.dxf.start_angle, a.dxf.end_angle))
print('ltypes', sorted(l.dxf.name.upper() for l in doc.linetypes))
)";
  std::string out;
  ASSERT_EQ(cadtest::RunPython(script, out), 0) << out;
  EXPECT_NE(out.find("version AC1009 cp932"), std::string::npos) << out;
  for (int i = 0; i < cadtest::SampleDrawing::kLayers; ++i) {
    // The closing newline pins the whole count: without it a wanted 1 would also match 12.
    const std::string line = "layer " + cadtest::SampleDrawing::LayerName(i) + " " +
                             std::to_string(cadtest::SampleDrawing::Count(i)) + "\n";
    EXPECT_NE(out.find(line), std::string::npos) << line << out;
  }
  EXPECT_NE(out.find("text 安定計算断面図"), std::string::npos) << out;
  EXPECT_NE(out.find("text Ｆｓ＝1.234"), std::string::npos) << out;
  // The sample's 25 m radius at 1:250 is 25 * 4 = 100 mm. The arc runs through 0 degrees, so
  // swapped ends would mean the other 340 degrees of the circle.
  EXPECT_NE(out.find("arc 100.000000 350.000000 10.000000"), std::string::npos) << out;
  EXPECT_NE(out.find("'DASHDOT'"), std::string::npos) << out;
}

TEST(CadEzdxf, WeReadR12AndR2000FilesEzdxfWrites) {
  for (const std::string version : {"R12", "R2000"}) {
    const std::string path = cadtest::Scratch("ezdxf_" + version + ".dxf");
    // R12 has no LWPOLYLINE, so the same bulged path is written as a POLYLINE there and the two
    // passes cover both entity kinds.
    const std::string script = R"(
import ezdxf
doc = ezdxf.new(')" + version + R"(')
doc.layers.add('地形', color=1)
doc.layers.add('すべり面', color=5)
msp = doc.modelspace()
msp.add_line((0, 0), (10, 5), dxfattribs={'layer': '地形'})
if doc.dxfversion == 'AC1009':
    msp.add_polyline2d([(0, 0, 0), (10, 0, 1), (10, 10, 0)], format='xyb', dxfattribs={'layer': '地形'})
else:
    msp.add_lwpolyline([(0, 0, 0), (10, 0, 1), (10, 10, 0)], format='xyb', dxfattribs={'layer': '地形'})
msp.add_arc((5, 5), 3, 350, 10, dxfattribs={'layer': 'すべり面'})
msp.add_circle((1, 1), 2, dxfattribs={'layer': 'すべり面'})
msp.add_text('標高 12.5', dxfattribs={'layer': '地形', 'height': 2.5, 'insert': (3, 4)})
msp.add_point((1, 1), dxfattribs={'layer': 'すべり面'})
doc.saveas(')" + path + R"(')
)";
    std::string out;
    ASSERT_EQ(cadtest::RunPython(script, out), 0) << out;
    CH_Zv5Gen2 c;
    c.SetBlockPlacement(0, 0, 0, 0, 0);
    const auto res = c.OpenFile(path);
    ASSERT_TRUE(res.ok) << version << ": " << res.Message();
    const auto terrain = cadtest::ReadLayer(c, "地形");
    ASSERT_EQ(terrain.size(), 3u) << version;
    EXPECT_EQ(terrain[0].x, (std::vector<double>{0, 10}));
    // The bulge 1 from (10, 0) to (10, 10) is a half circle round (10, 5),
    // bulging to the right of the way (x > 10).
    const auto& bulged = terrain[1];
    // A bulge is the tangent of a quarter of the arc's angle, so 1 means 180 degrees. The arc
    // comes back as a run of points, hence many more than the three written.
    ASSERT_GT(bulged.x.size(), 10u) << version;
    EXPECT_DOUBLE_EQ(bulged.x.back(), 10);
    EXPECT_DOUBLE_EQ(bulged.y.back(), 10);
    double maxX = 0;
    // Points 0 and 1 are the ends of the straight piece, (0, 0) and (10, 0); the arc's further
    // points start at 2.
    for (std::size_t i = 2; i < bulged.x.size(); ++i) {
      EXPECT_NEAR(std::hypot(bulged.x[i] - 10, bulged.y[i] - 5), 5, 1e-9);
      maxX = std::max(maxX, bulged.x[i]);
    }
    // A bulge to the wrong side would leave the maximum at 10. The tolerance allows for no vertex
    // falling exactly on the tip.
    EXPECT_NEAR(maxX, 15, 1e-3);
    EXPECT_EQ(terrain[2].type, 3);
    EXPECT_EQ(terrain[2].text, "標高 12.5");
    const auto slip = cadtest::ReadLayer(c, "すべり面", 1);
    ASSERT_EQ(slip.size(), 3u) << version;
    EXPECT_EQ(slip[0].type, 2);
    EXPECT_NEAR(slip[0].a0, 350 * cadtest::kDeg, 1e-12);
    EXPECT_NEAR(slip[0].a1, 10 * cadtest::kDeg, 1e-12);
    EXPECT_EQ(slip[2].type, 0);  // a point is another entity
    // Lines only: the arc and the circle stay, the point goes.
    EXPECT_EQ(cadtest::ReadLayer(c, "すべり面", -1).size(), 2u);
  }
}

}  // namespace
