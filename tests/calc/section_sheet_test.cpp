// The section-sheet layout without its window: the paper labels, the
// layout loaded from and saved into the flow data (bad values refused),
// the block positions of each pattern for a single result and for the
// flow, and the manual nudging of the flagged blocks only.
#include <gtest/gtest.h>

#include "calc/section_sheet.h"
#include "lib/sitemodel/safty_danmen.h"

namespace {

TEST(SectionSheet, PapersAndLayoutLoadedAndSaved) {
  const auto labels = qv::SheetPaperLabels();
  EXPECT_EQ(labels[0], "A0   1189 × 841");
  EXPECT_EQ(labels[3], "A3   420 × 297");
  CSaftyDanmen flow;
  qv::SheetLayout l = qv::LoadSheetLayout(flow);
  EXPECT_EQ(l.paper, 1);
  EXPECT_EQ(l.scale, 250);
  l.paper = 3;
  l.scale = 500;
  l.pattern = 3;
  l.move = {1, 0, 1, 0};
  EXPECT_EQ(qv::SaveSheetLayout(l, &flow), "");
  EXPECT_EQ(qv::LoadSheetLayout(flow), l);
  // A refused value writes nothing.
  qv::SheetLayout bad = l;
  bad.scale = 5001;
  bad.paper = 0;
  EXPECT_EQ(qv::SaveSheetLayout(bad, &flow), "スケールは 1 から 5000 の整数で入力してください。");
  EXPECT_EQ(flow.m_nPaper, 3);
  bad.scale = 100;
  bad.paper = 5;
  EXPECT_FALSE(qv::SaveSheetLayout(bad, &flow).empty());
  EXPECT_TRUE(qv::ManualControlsEnabled(3));
  EXPECT_FALSE(qv::ManualControlsEnabled(0));
}

TEST(SectionSheet, PatternsPlaceTheBlocks) {
  struct Row {
    int pattern;
    bool withCase, caseCF, flowCF;
    int steps;
    std::array<double, 4> x, y;  // section, flow, table, C-φ (9 = untouched)
  };
  const Row rows[] = {
      {0, true, true, false, 0, {-0.5, 9, -1.5, -3.5}, {-1.0, 9, 4.0, 4.0}},
      {0, true, false, false, 0, {-0.5, 9, -3.5, 9}, {-1.0, 9, 4.0, 9}},
      {0, false, false, true, 2, {-0.5, -4.0, 1.5, -0.5}, {-1.0, 4.0, 4.0, 4.0}},
      {1, true, true, false, 0, {-0.5, 9, -2.0, 1.5}, {-1.0, 9, 4.0, 4.0}},
      {1, false, false, false, 2, {-0.5, 1.0, -3.0, 9}, {-1.0, 4.0, 4.0, 9}},
      {2, false, false, false, 2, {-1.5, 1.8, 1.8, 1.8}, {-0.5, 4.0, 3.5 - 0.9, 3.5 - 0.9 - 1.2}},
      {2, true, false, false, 0, {-1.5, 9, 1.8, 1.8}, {-0.5, 9, 4.0, 2.0}},
  };
  for (const Row& r : rows) {
    sCadDanmenPos p;
    p.pattern = r.pattern;
    p.x.fill(9);
    p.y.fill(9);
    qv::ApplySheetPattern(&p, r.withCase, r.caseCF, r.flowCF, r.steps);
    for (int b = 0; b < 4; ++b) {
      EXPECT_DOUBLE_EQ(p.x[b], r.x[b]) << "pattern " << r.pattern << " block " << b;
      EXPECT_DOUBLE_EQ(p.y[b], r.y[b]) << "pattern " << r.pattern << " block " << b;
    }
  }
  // The manual pattern keeps the stored positions.
  sCadDanmenPos manual;
  manual.pattern = 3;
  manual.x = {1, 2, 3, 4};
  const sCadDanmenPos before = manual;
  qv::ApplySheetPattern(&manual, true, true, true, 3);
  EXPECT_EQ(manual, before);
}

TEST(SectionSheet, NudgeMovesFlaggedBlocksInTheManualPatternOnly) {
  sCadDanmenPos p;
  p.move = {1, 0, 1, 0};
  p.pattern = 0;
  EXPECT_FALSE(qv::NudgeSheetLayout(&p, 0));
  EXPECT_DOUBLE_EQ(p.y[0], 0);
  p.pattern = 3;
  EXPECT_TRUE(qv::NudgeSheetLayout(&p, 0));  // up
  EXPECT_TRUE(qv::NudgeSheetLayout(&p, 3));  // right
  EXPECT_TRUE(qv::NudgeSheetLayout(&p, 3));
  EXPECT_TRUE(qv::NudgeSheetLayout(&p, 2));  // left
  EXPECT_DOUBLE_EQ(p.y[0], 0.1);
  EXPECT_DOUBLE_EQ(p.x[2], 0.1);
  EXPECT_DOUBLE_EQ(p.x[1], 0);
  EXPECT_FALSE(qv::NudgeSheetLayout(&p, 4));
  p.move = {0, 0, 0, 0};
  EXPECT_FALSE(qv::NudgeSheetLayout(&p, 1));
}

}  // namespace
