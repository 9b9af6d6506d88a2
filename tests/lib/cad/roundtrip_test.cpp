// A drawing built through the calls, saved as .zvk, DXF and SXF and opened again:
// layers, counts, points (model metres from .zvk with placement 1, sheet mm
// from DXF and SXF) and raw arc angles come back.
#include <gtest/gtest.h>

#include <cmath>

#include "cad_test_util.h"
#include "lib/cad/h_zv5gen2.h"
#include "sample_drawing.h"

namespace {

using cadtest::SampleDrawing;

void ExpectLayers(CH_Zv5Gen2& c) {
  int listed = 0;
  for (short i = 0; i < 256; ++i) {
    long n = 0;
    const std::string name = c.GetLayerName(i, &n);
    if (n <= 0) continue;
    ++listed;
    ASSERT_LT(i, SampleDrawing::kLayers);
    EXPECT_EQ(name, SampleDrawing::LayerName(i));
    EXPECT_EQ(n, SampleDrawing::Count(i)) << name;
    CadEntityRecord rec;
    EXPECT_EQ(c.GetLayerEntityCount(&rec, 1, name), n);
    c.ReleaseEntities(&rec);
  }
  EXPECT_EQ(listed, SampleDrawing::kLayers);
}

TEST(CadRoundTrip, ZvkGivesBackModelMetresExactlyWithPlacementOne) {
  CH_Zv5Gen2 w;
  SampleDrawing::Build(w);
  const std::string path = cadtest::Scratch("section.ZVK");  // any letter case
  ASSERT_TRUE(w.SaveFile(path).ok);
  CH_Zv5Gen2 r;
  r.SetBlockPlacement(1, 0, 0, 0, 0);
  const auto res = r.OpenFile(path);
  ASSERT_TRUE(res.ok) << res.Message();
  EXPECT_EQ(r.Drawing(), w.Drawing());
  ExpectLayers(r);
  const auto line = cadtest::ReadLayer(r, "画層1");
  ASSERT_EQ(line.size(), 1u);
  EXPECT_EQ(line[0].x, (std::vector<double>{10, 30.5, 60.125}));
  EXPECT_EQ(line[0].y, (std::vector<double>{20, 25.25, 40}));
  const auto l2 = cadtest::ReadLayer(r, "画層2");
  ASSERT_EQ(l2.size(), 3u);
  EXPECT_EQ(l2[0].type, 2);
  EXPECT_EQ(l2[0].r, 25);
  EXPECT_EQ(l2[0].a0, 350 * cadtest::kDeg);  // not normalised
  EXPECT_EQ(l2[0].a1, 10 * cadtest::kDeg);
  EXPECT_EQ(l2[2].type, 3);
  EXPECT_EQ(l2[2].text, "Ｆｓ＝1.234");
  // Placement 0 hands the same file out in sheet mm.
  CH_Zv5Gen2 s;
  s.SetBlockPlacement(0, 0, 0, 0, 0);
  ASSERT_TRUE(s.OpenFile(path).ok);
  const auto sheet = cadtest::ReadLayer(s, "画層1");
  EXPECT_DOUBLE_EQ(sheet[0].x[2], SampleDrawing::SheetX(60.125));
}

// DXF and SXF hold no block transform: sheet mm in either placement.
TEST(CadRoundTrip, DxfAndSxfGiveBackSheetMillimetresInEitherPlacement) {
  CH_Zv5Gen2 w;
  SampleDrawing::Build(w);
  for (const char* name : {"section.dxf", "section.p21", "section.SFC"}) {
    SCOPED_TRACE(name);
    const std::string path = cadtest::Scratch(name);
    ASSERT_TRUE(w.SaveFile(path).ok);
    for (short placement : {0, 1}) {
      CH_Zv5Gen2 r;
      r.SetBlockPlacement(placement, 0, 0, 0, 0);
      const auto res = r.OpenFile(path);
      ASSERT_TRUE(res.ok) << res.Message();
      ExpectLayers(r);
      const auto line = cadtest::ReadLayer(r, "画層1");
      ASSERT_EQ(line.size(), 1u);
      ASSERT_EQ(line[0].x.size(), 3u);
      for (int i = 0; i < 3; ++i) {
        const double mx[] = {10, 30.5, 60.125}, my[] = {20, 25.25, 40};
        EXPECT_DOUBLE_EQ(line[0].x[i], SampleDrawing::SheetX(mx[i]));
        EXPECT_DOUBLE_EQ(line[0].y[i], SampleDrawing::SheetY(my[i]));
      }
      const auto l2 = cadtest::ReadLayer(r, "画層2");
      ASSERT_EQ(l2.size(), 3u);
      EXPECT_DOUBLE_EQ(l2[0].r, 100);
      EXPECT_NEAR(l2[0].a0, 350 * cadtest::kDeg, 1e-12);
      EXPECT_NEAR(l2[0].a1, 10 * cadtest::kDeg, 1e-12);
      EXPECT_EQ(l2[2].text, "Ｆｓ＝1.234");
    }
  }
}

TEST(CadRoundTrip, FormatsAreChosenByExtension) {
  CH_Zv5Gen2 c;
  SampleDrawing::Build(c);
  EXPECT_TRUE(c.SaveFile(cadtest::Scratch("s.Dxf")).ok);
  EXPECT_TRUE(c.SaveFile(cadtest::Scratch("s.sfc")).ok);
  EXPECT_TRUE(c.SaveFile(cadtest::Scratch("s.P21")).ok);
  const auto unknown = c.SaveFile(cadtest::Scratch("s.txt"));
  EXPECT_FALSE(unknown.ok);
  EXPECT_NE(unknown.Message().find("s.txt"), std::string::npos);
  for (const char* name : {"s.sfc", "s.P21"}) {
    CH_Zv5Gen2 sxf;
    const auto read = sxf.OpenFile(cadtest::Scratch(name));
    EXPECT_TRUE(read.ok) << read.Message();
    ExpectLayers(sxf);
  }
  const auto before = c.Drawing();
  const auto unknownOpen = c.OpenFile(cadtest::Scratch("s.txt"));
  EXPECT_FALSE(unknownOpen.ok);
  EXPECT_NE(unknownOpen.reason.find(".sfc, .p21"), std::string::npos);
  EXPECT_FALSE(c.OpenFile(cadtest::Scratch("missing.zvk")).ok);
  EXPECT_EQ(c.Drawing(), before);  // a failed open keeps the drawing
  // A coordinate no file could carry back refuses the save and keeps the
  // file that was there.
  c.BeginPolyline();
  c.AddVertex(std::nan(""), 1);
  c.EndEntity();
  const auto nan = c.SaveFile(cadtest::Scratch("s.Dxf"));
  EXPECT_FALSE(nan.ok);
  EXPECT_NE(nan.field.find("図形"), std::string::npos);
  CH_Zv5Gen2 reread;
  EXPECT_TRUE(reread.OpenFile(cadtest::Scratch("s.Dxf")).ok);
}

}  // namespace
