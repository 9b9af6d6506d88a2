// The DC state machine (selection, save/restore, clipping) as seen through
// the recording backend, and the recorder's own queries and text metric.
#include <gtest/gtest.h>

#include <vector>

#include "lib/base/recording_dc.h"

namespace qv {
namespace {

TEST(RecordingDC, RecordsDrawingsWithTheStateInForce) {
  RecordingDC dc;
  const Pen red = SolidPen(1, Rgb(255, 0, 0));
  // Selecting returns the pen it replaces, which is how the test later puts the default back.
  Pen old = dc.SelectPen(red);
  EXPECT_EQ(old, Pen{});  // black, 1 pixel
  dc.MoveTo(0, 0);
  dc.LineTo(10, 0);
  // LineTo moves the current position, so this line starts at (10, 0), where the one before ended.
  dc.LineTo(10, 10);
  dc.SelectPen(old);
  const std::vector<Point> pts{{0, 0}, {5, 5}, {9, 1}};
  dc.Polyline(pts);
  dc.Polyline(std::span<const Point>(pts).first(1));  // one point: nothing

  auto lines = dc.Find(DrawOp::Line);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]->points, (std::vector<Point>{{0, 0}, {10, 0}}));
  EXPECT_EQ(lines[1]->points, (std::vector<Point>{{10, 0}, {10, 10}}));
  // State records are left out of the count, so that only the two lines drawn with the red pen
  // remain.
  EXPECT_EQ(dc.CountIf([&](const DrawRecord& r) { return r.op != DrawOp::State && r.pen() == red; }), 2u);
  ASSERT_EQ(dc.Count(DrawOp::Polyline), 1u);
  EXPECT_EQ(dc.Find(DrawOp::Polyline)[0]->pen().colour, kBlack);
  // Order of calls: the drawings come in the order they were made.
  auto drawn = dc.Drawings();
  // Two lines and one polyline: the one-point call left no record.
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[2]->op, DrawOp::Polyline);
}

TEST(RecordingDC, DevicePointsFollowTheMapping) {
  // A LoMetric unit is 0.1 mm, 254 to the inch, so at 254 dpi units and pixels coincide and only
  // the sign of y changes.
  RecordingDC dc(DeviceCaps{254.0, 254.0, Size{1000, 1000}});
  dc.SetMapMode(MapMode::LoMetric);  // 1 unit = 1 pixel, y up
  dc.Rectangle(10, -10, 110, -60);
  const DrawRecord& r = *dc.Find(DrawOp::Rectangle).at(0);
  EXPECT_EQ(r.device, (std::vector<Point>{{10, 10}, {110, 60}}));
  EXPECT_EQ(r.state.mapping.GetMapMode(), MapMode::LoMetric);
}

TEST(RecordingDC, PolyPolygonCutsCountsThatOverrunThePoints) {
  RecordingDC dc;
  const std::vector<Point> pts{{0, 0}, {4, 0}, {4, 4}, {10, 10}, {12, 10}};
  // The first polygon takes three of the five points; the second asks for five but only two are
  // left, so its count is cut to 2.
  const std::vector<int> counts{3, 5};
  dc.PolyPolygon(pts, counts);
  dc.Polygon(pts);
  auto polys = dc.Find(DrawOp::PolyPolygon);
  // A plain Polygon is recorded under the same operation, with a single count covering all its
  // points.
  ASSERT_EQ(polys.size(), 2u);
  EXPECT_EQ(polys[0]->counts, (std::vector<int>{3, 2}));
  EXPECT_EQ(polys[1]->counts, (std::vector<int>{5}));
}

TEST(RecordingDC, SaveAndRestoreBringBackTheWholeState) {
  RecordingDC dc(DeviceCaps{254.0, 254.0, Size{1000, 1000}});
  // Set before the first save, so it must survive the restore, while what is changed after that
  // save must go back to the defaults.
  dc.SelectBrush(HatchBrush(Hatch::Cross, Rgb(0, 0, 255)));
  int first = dc.SaveDC();
  dc.SetMapMode(MapMode::Twips);
  dc.SelectPen(SolidPen(10, Rgb(1, 2, 3)));
  dc.SetTextAlign(kTaRight | kTaBaseline);
  dc.IntersectClipRect(0, 0, 100, -100);
  int second = dc.SaveDC();
  // SaveDC returns the depth of the save, counted from 1, and RestoreDC takes that number.
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
  dc.SetBkMode(BkMode::Transparent);

  EXPECT_TRUE(dc.RestoreDC(first));  // drops the second save too
  EXPECT_EQ(dc.GetMapMode(), MapMode::Text);
  EXPECT_EQ(dc.GetPen(), Pen{});
  EXPECT_EQ(dc.GetBrush(), HatchBrush(Hatch::Cross, Rgb(0, 0, 255)));
  EXPECT_EQ(dc.GetTextAlign(), kTaLeft | kTaTop);
  EXPECT_EQ(dc.GetBkMode(), BkMode::Opaque);
  EXPECT_FALSE(dc.GetClipDevice().has_value());
  // -1 asks for the latest save. Restoring the first one emptied the stack, so both calls fail,
  // and a failed call leaves the state alone.
  EXPECT_FALSE(dc.RestoreDC(-1));  // nothing left
  EXPECT_FALSE(dc.RestoreDC(2));
  EXPECT_EQ(dc.GetMapMode(), MapMode::Text);
}

TEST(RecordingDC, ClipIsKeptInDeviceUnits) {
  RecordingDC dc(DeviceCaps{254.0, 254.0, Size{1000, 800}});
  dc.SetMapMode(MapMode::LoMetric);
  dc.IntersectClipRect(100, -100, 300, -200);
  ASSERT_TRUE(dc.GetClipDevice().has_value());
  EXPECT_EQ(*dc.GetClipDevice(), (Rect{100, 100, 300, 200}));
  // In device units this is (0, 150) to (1000, 1000); its overlap with the clip in force moves
  // only the top edge, from 100 to 150.
  dc.IntersectClipRect(0, -150, 1000, -1000);
  EXPECT_EQ(*dc.GetClipDevice(), (Rect{100, 150, 300, 200}));
  // A later mapping change does not move the clip region on the device.
  dc.SetMapMode(MapMode::Text);
  // The clip box is given in logical units, which equal device units in Text mode with default
  // origins.
  EXPECT_EQ(dc.GetClipBox(), (Rect{100, 150, 300, 200}));
  dc.IntersectClipRect(500, 500, 600, 600);  // disjoint: nothing visible
  EXPECT_TRUE(dc.GetClipDevice()->IsEmpty());
  dc.ResetClip();
  // Without a clip the box is the whole page.
  EXPECT_EQ(dc.GetClipBox(), (Rect{0, 0, 1000, 800}));
}

TEST(RecordingDC, TextMetricIsDeterministic) {
  // With width 0 a narrow character is half the height wide and a full-width one twice that: at
  // height 20 "ab" takes 2 x 10 and three kanji 3 x 20. A given width replaces that half, so 8
  // characters at 100 make 800. A negative height counts by its magnitude: at -12 and 6 the mixed
  // text is 6 + 12 = 18 wide and 12 high.
  struct Case {
    const char* text;
    int height, width;
    Size extent;
  } cases[] = {
      {"ab", 20, 0, {20, 20}},   {"安全率", 20, 0, {60, 20}}, {"C(kN/m2)", 200, 100, {800, 200}},
      {"a安", -12, 6, {18, 12}}, {"ｱｲ", 10, 0, {10, 10}},  // half-width katakana
  };
  RecordingDC dc;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Font f;
    f.height = c.height;
    f.width = c.width;
    dc.SelectFont(f);
    EXPECT_EQ(dc.GetTextExtent(c.text), c.extent);
  }
  Font f;
  f.height = 20;
  dc.SelectFont(f);
  TextMetrics m = dc.GetTextMetrics();
  EXPECT_EQ(m.ascent + m.descent, 20);
  // A height of 20 splits into 16 above the baseline and 4 below.
  EXPECT_EQ(m.ascent, 16);
}

TEST(RecordingDC, TextsAreFoundWithTheirFontAndAlignment) {
  RecordingDC dc;
  Font vertical;
  vertical.face = "MS Gothic";
  vertical.height = 12;
  vertical.escapement = 900;
  dc.SelectFont(vertical);
  dc.SetTextAlign(kTaRight | kTaTop);
  dc.TextOut(5, 6, "  10");
  dc.TextOut(7, 8, "");  // empty: nothing drawn
  dc.TextOut(9, 9, "tanφ");
  // Leading spaces belong to the recorded text, so a search has to include them.
  EXPECT_EQ(dc.Texts(), (std::vector<std::string>{"  10", "tanφ"}));
  const DrawRecord* r = dc.FindText("  10");
  ASSERT_NE(r, nullptr);
  // The record keeps the point as passed; right alignment does not shift it.
  EXPECT_EQ(r->points.at(0), (Point{5, 6}));
  EXPECT_EQ(r->font().escapement, 900);
  EXPECT_EQ(r->state.textAlign, unsigned(kTaRight | kTaTop));
  EXPECT_EQ(dc.FindText("missing"), nullptr);
}

}  // namespace
}  // namespace qv
