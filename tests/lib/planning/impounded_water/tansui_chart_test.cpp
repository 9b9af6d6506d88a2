// The correlation chart of the impounded-water levels on the recording DC:
// one line per direction (and per state with the seismic case), its points
// in the order of the levels, lower safety factors to the left and higher
// levels upwards, the planned factor as a dotted line, and a note instead
// of a chart without results.
#include <gtest/gtest.h>

#include <algorithm>

#include "lib/base/recording_dc.h"
#include "lib/planning/impounded_water/tansui_chart.h"
#include "lib/planning/impounded_water/tansui_data.h"

namespace {

CTansui Level(double wl, double fs, double fsE = qv::kNoValue) {
  CTansui t;
  t.m_dLevel = wl;
  t.m_dMinFs = fs;
  t.m_dMinFsE = fsE;
  return t;
}

TEST(TansuiChart, LevelsAgainstTheirLeastSafetyFactor) {
  CTansuiData d;
  d.GetTansuiBase() = {1.2, 1.0};
  // Rising levels out of order: the line runs by elevation.
  d.GetArrayUp() = {Level(19, 1.6), Level(14, 1.4), Level(16, qv::kNoValue)};
  d.GetArrayDown() = {Level(16, 1.1), Level(12, 1.3)};
  const auto lines = qv::TansuiChartLines(d);
  ASSERT_EQ(lines.size(), 2u);  // no seismic state
  EXPECT_EQ(lines[0].direction, 0);
  EXPECT_EQ(lines[0].level, (std::vector<double>{14, 19}));  // the level without Fs is left out
  EXPECT_EQ(lines[1].fs, (std::vector<double>{1.3, 1.1}));
  qv::TansuiChartRange r;
  ASSERT_TRUE(qv::TansuiChartRangeOf(d, &r));
  EXPECT_LE(r.fsMin, 1.1);
  EXPECT_GE(r.fsMax, 1.6);
  EXPECT_LE(r.levelMin, 12);
  EXPECT_GE(r.levelMax, 19);

  qv::RecordingDC dc;
  qv::DrawTansuiChart(&dc, qv::Rect{0, 0, 600, 400}, d);
  const auto polys = dc.Find(qv::DrawOp::Polyline);
  ASSERT_EQ(polys.size(), 2u);
  const auto& up = polys[0]->points;
  ASSERT_EQ(up.size(), 2u);
  EXPECT_LT(up[0].x, up[1].x);  // 1.4 left of 1.6
  EXPECT_GT(up[0].y, up[1].y);  // 14 m below 19 m
  EXPECT_EQ(polys[0]->pen().colour, qv::Rgb(0, 0, 255));
  EXPECT_EQ(polys[1]->pen().colour, qv::Rgb(255, 0, 0));
  // The planned factor: one dotted vertical line.
  const auto dotted = dc.FindIf([](const qv::DrawRecord& rec) {
    return rec.op == qv::DrawOp::Line && rec.pen().style == qv::PenStyle::Dot;
  });
  ASSERT_EQ(dotted.size(), 1u);
  EXPECT_EQ(dotted[0]->points[0].x, dotted[0]->points[1].x);
  const auto texts = dc.Texts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "上昇時 常時"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "下降時 常時"), texts.end());

  // The seismic state adds dashed lines.
  d.m_bQuake = 1;
  d.GetArrayUp()[0].m_dMinFsE = 1.05;
  EXPECT_EQ(qv::TansuiChartLines(d).size(), 3u);
}

TEST(TansuiChart, WithoutResultsANote) {
  CTansuiData d;
  d.GetArrayUp() = {Level(14, qv::kNoValue)};
  qv::RecordingDC dc;
  qv::DrawTansuiChart(&dc, qv::Rect{0, 0, 300, 200}, d);
  EXPECT_EQ(dc.Texts(), std::vector<std::string>{"計算結果がありません。"});
  EXPECT_TRUE(dc.Find(qv::DrawOp::Polyline).empty());
}

}  // namespace
