// The control's drawing calls: pen ids, what reset and clear empty, blocks
// and their transforms, and the entities the calls make.
#include <gtest/gtest.h>

#include "cad_test_util.h"
#include "lib/cad/h_zv5gen2.h"
#include "sample_drawing.h"

namespace {

using qv::cad::EntityType;

TEST(CadControl, PensAreNumberedInDefinitionOrderAfterEachClear) {
  CH_Zv5Gen2 c;
  for (int i = 0; i < 14; ++i) EXPECT_EQ(c.DefinePen("p", 0, 1, 0.13, 0, 0, 0, nullptr), i);
  c.ClearDrawing();
  EXPECT_EQ(c.DefinePen("again", 2, 1, 0.13, 0, 0, 0, nullptr), 0);
  EXPECT_EQ(c.Drawing().pens.size(), 1u);
}

TEST(CadControl, ResetEmptiesAllClearKeepsSheetAndPlacement) {
  CH_Zv5Gen2 c;
  cadtest::SampleDrawing::Build(c);
  ASSERT_FALSE(c.Drawing().entities.empty());
  c.ClearDrawing();
  EXPECT_TRUE(c.Drawing().entities.empty());
  EXPECT_TRUE(c.Drawing().pens.empty());
  EXPECT_EQ(c.Drawing().layers[1].name, "");
  EXPECT_EQ(c.Drawing().sheet.paper, 3);
  ASSERT_EQ(c.Drawing().blocks.size(), 1u);
  EXPECT_EQ(c.Drawing().blocks[0].mode, 1);  // the placement in force stays
  EXPECT_EQ(c.Drawing().blocks[0].scale, 250);
  c.ResetDrawing();
  EXPECT_EQ(c.Drawing(), qv::cad::Drawing{});
}

TEST(CadControl, BlockTransformsModelMetresOntoTheSheet) {
  // Mode 1 at 1:250: p -> sheet point + (p - model point) * 4; radius too,
  // text sizes never.  Mode 0 takes sheet mm as they are.
  CH_Zv5Gen2 c;
  cadtest::SampleDrawing::Build(c);
  const auto& d = c.Drawing();
  const auto& line = d.entities[2];
  ASSERT_EQ(line.type, EntityType::Polyline);
  const auto s = d.ToSheet(line);
  EXPECT_DOUBLE_EQ(s.x[1], -100 + (30.5 - 10) * 4);
  EXPECT_DOUBLE_EQ(s.y[1], -50 + (25.25 - 20) * 4);
  const auto arc = d.ToSheet(d.entities[3]);
  EXPECT_DOUBLE_EQ(arc.radius, 100);
  EXPECT_DOUBLE_EQ(arc.start, 350 * cadtest::kDeg);  // angles stay as given
  const auto text = d.ToSheet(d.entities[5]);
  EXPECT_DOUBLE_EQ(text.height, 3.5);
  EXPECT_DOUBLE_EQ(text.tx, -100 + 30 * 4);
  const auto frame = d.ToSheet(d.entities[0]);
  EXPECT_EQ(frame.x, d.entities[0].x);
}

TEST(CadControl, KeepsEmptyAndOneVertexPolylinesAndTheCurrentLayerAndPen) {
  CH_Zv5Gen2 c;
  c.ResetDrawing();
  c.SelectLayer(7);
  c.SelectPen(3);
  c.BeginPolyline();
  c.EndEntity();
  c.BeginPolyline();
  c.AddVertex(1, 2);
  c.EndEntity();
  c.SelectLayer(300);  // out of range: layer 7 stays current
  c.AddText("a", 0, 0, 2, 2, 0.0, 0.0, 2);
  c.EndEntity();
  const auto& e = c.Drawing().entities;
  ASSERT_EQ(e.size(), 3u);
  EXPECT_TRUE(e[0].x.empty());
  EXPECT_EQ(e[1].x.size(), 1u);
  for (const auto& x : e) {
    EXPECT_EQ(x.layer, 7);
    EXPECT_EQ(x.pen, 3);
  }
  long count = 0;
  EXPECT_EQ(c.GetLayerName(7, &count), "7");  // an unnamed layer goes by its number
  EXPECT_EQ(count, 3);
  EXPECT_EQ(c.GetLayerName(256, &count), "");
  EXPECT_EQ(count, 0);
}

TEST(CadControl, ReadingModeMinusOneHandsOutLinesOnlyAndRecordsEndAtRelease) {
  CH_Zv5Gen2 c;
  cadtest::SampleDrawing::Build(c);
  CadEntityRecord rec;
  EXPECT_EQ(c.GetLayerEntityCount(&rec, 1, "画層2"), 3);
  EXPECT_EQ(c.GetLayerEntityCount(&rec, -1, "画層2"), 2);  // the text is left out
  EXPECT_EQ(c.GetEntity(0, &rec), 2);
  EXPECT_GT(rec.pointCount, 2);  // an arc also comes as points
  EXPECT_EQ(c.GetEntity(5, &rec), 0);
  EXPECT_EQ(rec.pointCount, 0);
  c.ReleaseEntities(&rec);
  EXPECT_EQ(rec.x, nullptr);
  EXPECT_EQ(c.GetLayerEntityCount(&rec, 1, "(未設定)"), 0);
}

}  // namespace
