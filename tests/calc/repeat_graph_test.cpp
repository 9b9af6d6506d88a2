// The result graph: axis scaling (zero and negative ranges), point sizes
// and colours on the recording backend, and the graph styles.
#include <gtest/gtest.h>

#include <vector>

#include "calc/repeat_graph.h"
#include "lib/base/recording_dc.h"
#include "lib/engine/repeat/repeate_key.h"

namespace {
// Bounds are multiples of the step. 1.05 to 3.6 by 0.5 goes down to 1.0 and up to 4.0. A maximum
// already on a step gets one more, 100 becoming 110, but a negative one such as -12 stays. A
// minimum of -30 moves down to -32, while 0 stays 0.
TEST(RepeatGraph, AxisScaling) {
  struct Case {
    double min, max, lower, upper, step;
  };
  const std::vector<Case> cases{
      {1.05, 3.6, 1.0, 4.0, 0.5},
      {-3.5, 2.0, -4.0, 3.0, 1.0},
      {-30, -12, -32, -12, 2},  // a negative maximum: the upper bound still covers it
      {0, 100, 0, 110, 10},
      {1.3, 1.3, 1.2, 1.4, 0.2},  // one value: a finite range around it
      {0, 0, 0, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.min << ".." << c.max);
    const qv::GraphAxis a = qv::ScaleAxis(c.min, c.max);
    EXPECT_DOUBLE_EQ(a.step, c.step);
    EXPECT_NEAR(a.lower, c.lower, 1e-9);
    EXPECT_NEAR(a.upper, c.upper, 1e-9);
    EXPECT_LE(a.lower, c.min);
    EXPECT_GE(a.upper, c.max);
  }
}

TEST(RepeatGraph, PointRadius) {
  // One unit of radius per 50 of the value, 250 giving 5, with 2 as the smallest. The undefined
  // value -9e32 ends at that minimum too, instead of a negative radius.
  const std::vector<std::pair<double, int>> cases{{250, 5}, {99, 2}, {0, 2}, {-9e32, 2}, {1000, 20}};
  for (auto [v, r] : cases) EXPECT_EQ(qv::GraphPointRadius(v), r) << v;
}

// Only the safety factor and the force vary. The fixed length of 250 serves as the point size,
// which gives radius 5.
CRepMeshPoint Pt(double fs, double pr) {
  CRepMeshPoint p;
  p.m_nStatus = kRepArcOk;
  p.m_dFs = fs, p.m_dPr = pr, p.m_dDepth = 3, p.m_dLength = 250;
  return p;
}

TEST(RepeatGraph, ZeroRangeDrawsFiniteGraphAndSkipsUndefinedValues) {
  // Two equal points make both ranges zero, which would divide by zero without the widened axis.
  // The third is undefined and must neither be drawn nor stretch the axes.
  std::vector<CRepMeshPoint> pts{Pt(1.25, 40), Pt(1.25, 40), Pt(-9e32, -9e32)};
  // The result array holds bare pointers into the vector, so the vector must not grow after this
  // line.
  CRepResultArray a{&pts[0], &pts[1], &pts[2]};
  CRepeateKey key;
  // The third entry chooses the size, here the length, and the fourth the colour, where -1 means
  // no key.
  key.m_nGraphKey = {4, 5, 17, -1};
  qv::RecordingDC dc;
  const qv::Rect area{0, 0, 320, 160};
  qv::DrawRepeatGraph(dc, a, key, area);
  const auto dots = dc.Find(qv::DrawOp::Ellipse);
  ASSERT_EQ(dots.size(), 2u);
  const qv::Rect b = dots[0]->Bounds();
  EXPECT_EQ(b.Width(), 10);  // size 250: radius 5
  EXPECT_GE(b.left, area.left);
  EXPECT_LE(b.right, area.right);
  EXPECT_GE(b.top, area.top);
  EXPECT_LE(b.bottom, area.bottom);
  // Colour key "-": every point GetColor(0.0).
  const std::uint32_t c = key.GetColor(0.0);
  EXPECT_EQ(dots[0]->brush.colour,
            (qv::Colour{static_cast<std::uint8_t>(c & 0xFF), static_cast<std::uint8_t>((c >> 8) & 0xFF),
                        static_cast<std::uint8_t>((c >> 16) & 0xFF)}));
  EXPECT_NE(dc.FindText(CRepMeshPoint::GetKeyName(5) + "（kN）"), nullptr);
}

TEST(RepeatGraph, GridLabelsFollowTheSteps) {
  // The same range as the first axis case, so labels run from 1.0 to 4.0 by 0.5 and 4.5 lies past
  // the upper bound.
  std::vector<CRepMeshPoint> pts{Pt(1.05, 1), Pt(3.6, 2)};
  CRepResultArray a{&pts[0], &pts[1]};
  CRepeateKey key;
  key.m_nGraphKey = {4, 5, -1, 4};
  qv::RecordingDC dc;
  qv::DrawRepeatGraph(dc, a, key, {0, 0, 400, 300});
  for (const char* t : {"1.0", "1.5", "2.0", "3.5", "4.0"}) EXPECT_NE(dc.FindText(t), nullptr) << t;
  EXPECT_EQ(dc.FindText("4.5"), nullptr);
}

TEST(RepeatGraph, ValueOfAMissingKeyIsZeroAndOutsideTheArrayUndefined) {
  std::vector<CRepMeshPoint> pts{Pt(1.5, 2)};
  CRepResultArray a{&pts[0]};
  CRepeateKey key;
  key.m_nGraphKey = {4, -1, -1, -1};
  EXPECT_EQ(qv::GraphValue(a, key, 0, 0), 1.5);
  // An entry without a key gives a plain 0.0, which can be drawn, while an index past the array
  // gives the undefined value that drawing skips.
  EXPECT_EQ(qv::GraphValue(a, key, 1, 0), 0.0);
  EXPECT_EQ(qv::GraphValue(a, key, 0, 1), -9e32);
  EXPECT_EQ(qv::GraphValueEntryOf(17), 3);
  EXPECT_EQ(qv::GraphValueEntryOf(9), -1);
}

TEST(RepeatGraph, StyleListRemoveKeepsTheCurrentIndexInRange) {
  qv::RepGraphStyleList list;
  list.Add("a", {4, 5, -1, 4});
  list.Add("b", {6, 17, 5, 4});
  list.current = 1;
  // Removing the last style while it is current must pull the index back from 1 to 0. The later
  // removal at 5 is out of range and changes nothing.
  list.Remove(1);
  EXPECT_EQ(list.current, 0);
  list.Remove(5);
  EXPECT_EQ(list.styles.size(), 1u);
}
}  // namespace

#include <memory>

#include "calc/repeat_cfai_graph.h"
#include "lib/engine/arc_case.h"
#include "lib/engine/repeat/rep_mesh.h"

namespace {

// The printed C – tan φ picture of a back-analysis (y up, as on a page):
// every arc's line stays inside the frame; an arc that holds only with a
// negative c or tan φ draws nothing.
TEST(RepeatCFaiGraph, LinesStayInsideTheFrame) {
  struct Arc {
    double c0, tanPhi0;
  };
  // Only the first two arcs have both values positive, hence the two lines expected below. The
  // fourth has one negative value, which is enough to drop it.
  const std::vector<Arc> arcs{{10, 0.5}, {20, 0.25}, {-5, -0.1}, {-4, 0.3}};
  CArcCase arc;
  auto mesh = std::make_unique<CRepMesh>();
  for (const Arc& a : arcs) {
    CRepMeshPoint p;
    p.m_nStatus = kRepArcOk;
    p.m_dC0 = a.c0, p.m_dTanPhi0 = a.tanPhi0;
    mesh->m_points.push_back(p);
  }
  // The case takes over the mesh, so the local pointer is empty from here on.
  arc.SetResultMesh(std::move(mesh), CArcCase::kBackAnalysis);
  double maxC = 0, maxT = 0;
  // The maxima must be known before the client area is set, as they scale the axes. They come from
  // different arcs: 20 from the second and 0.5 from the first.
  CRepeatCFaiGraph::Extremes(&arc, &maxC, &maxT);
  EXPECT_EQ(maxC, 20);
  EXPECT_EQ(maxT, 0.5);
  const qv::Rect frame{1000, 8000, 9000, 1000};  // twips, top above bottom
  qv::RecordingDC dc;
  CRepeatCFaiGraph graph;
  graph.SetClientArea(&dc, frame, maxT, maxC);
  graph.PaintData(&dc, &arc);
  const auto lines = dc.Find(qv::DrawOp::Line);
  EXPECT_EQ(lines.size(), 2u);
  for (const qv::DrawRecord* l : lines)
    for (const qv::Point& p : l->points) {
      EXPECT_GE(p.x, frame.left);
      EXPECT_LE(p.x, frame.right);
      // With y upwards the top is the larger number, 8000 against 1000, so the vertical
      // comparisons are the reverse of those on a screen.
      EXPECT_LE(p.y, frame.top);
      EXPECT_GE(p.y, frame.bottom);
    }
}

}  // namespace
