// The seepage drawings on the recording device context: pressure-head
// contours and the phreatic line of a solved field, the mesh and material
// boundaries, the characteristic graph with kr on a log axis, and the rain
// and safety-factor graph.  A rendering to PNG goes to the build folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include "lib/base/cairo/cairo_dc.h"
#include "lib/base/recording_dc.h"
#include "lib/engine/seepage/huhowa_graph.h"
#include "lib/engine/seepage/rain_graph.h"
#include "lib/engine/seepage/seep_picture.h"
#include "lib/engine/seepage/steady.h"

using namespace qv::engine;
namespace sp = qv::engine::seepage;

namespace {

// A levee on two soils: crest 10 m, base -6 m, boundary from y 2 to y -1.
Section Levee() {
  SectionInput in;
  in.terrain = {{0, 4}, {10, 4}, {20, 10}, {26, 10}, {40, 2}, {60, 2}};
  in.base = -6;
  in.materials = {{10, 28, 18, 20}, {20, 22, 17, 19}};
  in.layers = {{{}, 0}, {{{0, 2}, {60, -1}}, 1}};
  return *Section::Build(in);
}

ViewInf Fit(const sp::SeepMesh& m, qv::Size area) {
  ViewInf vi;
  vi.SetExtents(m.xMin, m.base, m.xMax, 12);
  vi.m_szArea = area;
  vi.m_ptRef = {area.cx / 2, area.cy / 2};
  vi.CalcScale();
  return vi;
}

std::vector<double> Hydrostatic(const sp::SeepMesh& m, double level) {
  return std::vector<double>(m.nodes.size(), level);
}

CStratumProp Kind1Record() {
  CStratumProp p;
  // kr(s) falling a decade per metre of suction; Se(s) linear.
  p.SetSauTokusei(2, {{0, 1}, {1, 0.1}, {2, 0.01}, {3, 0.001}});
  p.SetSauTokusei(3, {{0, 1}, {3, 0.2}});
  return p;
}

}  // namespace

TEST(SeepPicture, ContoursOfAHydrostaticFieldAreLevelLinesAcrossTheMesh) {
  const sp::SeepMesh mesh = sp::BuildMesh(Levee(), 1.0);
  ASSERT_FALSE(mesh.nodes.empty());
  const double level = 5.0;
  const std::vector<double> psi = sp::PressureHeads(mesh, Hydrostatic(mesh, level));
  const std::vector<double> levels = sp::ContourLevels(psi, 2.0);
  ASSERT_FALSE(levels.empty());
  EXPECT_EQ(std::count(levels.begin(), levels.end(), 0.0), 0);  // the phreatic line stands for 0
  for (double l : levels) {
    // ψ = level − y: the contour ψ = l is the line y = level − l, cut by
    // the ground where it rises above it.
    const std::vector<sp::Segment> segs = sp::ContourSegments(mesh, psi, l);
    double covered = 0;
    for (const sp::Segment& s : segs) {
      EXPECT_NEAR(s[0].y, level - l, 1e-9);
      EXPECT_NEAR(s[1].y, level - l, 1e-9);
      covered += std::abs(s[1].x - s[0].x);
    }
    if (level - l < 2.0) {
      EXPECT_NEAR(covered, mesh.xMax - mesh.xMin, 1e-6) << "level " << l;
    }
  }
}

TEST(SeepPicture, MeshSwitchAndResultSwitchChooseWhatIsDrawn) {
  const sp::SeepMesh mesh = sp::BuildMesh(Levee(), 2.0);
  const ViewInf vi = Fit(mesh, {1200, 600});
  const std::vector<double> head = Hydrostatic(mesh, 5.0);
  std::set<std::pair<int, int>> edges;
  for (const auto& t : mesh.tris)
    for (int k = 0; k < 3; ++k)
      edges.insert({std::min(t[k], t[(k + 1) % 3]), std::max(t[k], t[(k + 1) % 3])});
  const std::size_t boundaries = sp::MaterialEdges(mesh).size();

  struct Case {
    int mesh;
    bool result;
    std::size_t minLines, maxLines;
    std::size_t phreatic;
  };
  const std::vector<Case> cases = {
      {0, false, boundaries, boundaries, 0},  // outline and strata only
      {1, false, edges.size(), edges.size() + boundaries, 0},
      {0, true, boundaries + 1, 100000, 1},  // contours and the line
  };
  for (const Case& c : cases) {
    qv::RecordingDC dc;
    sp::SeepPictureStyle st;
    st.show.mesh = c.mesh;
    st.result = c.result;
    sp::DrawSeepPicture(&dc, vi, mesh, &head, st);
    const std::size_t lines = dc.Count(qv::DrawOp::Line);
    EXPECT_GE(lines, c.minLines) << c.mesh << c.result;
    EXPECT_LE(lines, c.maxLines) << c.mesh << c.result;
    const auto polylines = dc.Find(qv::DrawOp::Polyline);
    ASSERT_EQ(polylines.size(), c.phreatic);
    if (c.phreatic) {
      // The water table of a flat level lies at the level across the mesh.
      const int y = vi.LPtoDP(0.0, 5.0).y;
      for (const qv::Point& p : polylines[0]->points) EXPECT_NEAR(p.y, y, 1);
      EXPECT_EQ(polylines[0]->points.front().x, vi.LPtoDP(mesh.xMin, 0).x);
      EXPECT_EQ(polylines[0]->points.back().x, vi.LPtoDP(mesh.xMax, 0).x);
    }
  }
  // A head field of the wrong size draws the mesh part only.
  qv::RecordingDC dc;
  const std::vector<double> shortHead(3, 5.0);
  sp::DrawSeepPicture(&dc, vi, mesh, &shortHead, {});
  EXPECT_EQ(dc.Count(qv::DrawOp::Polyline), 0u);
}

TEST(SeepPicture, MaterialEdgesFollowTheStratumBoundary) {
  const sp::SeepMesh mesh = sp::BuildMesh(Levee(), 1.0);
  for (const sp::Segment& s : sp::MaterialEdges(mesh)) {
    const bool outline = std::abs(s[0].x - s[1].x) < 1e-12 || std::abs(s[0].y - mesh.base) < 1e-9;
    // Ground and boundary edges: endpoints on the terrain or on the line
    // y = 2 − 3x/60 between the soils.
    const auto onBoundary = [](const qv::Pt& p) { return std::abs(p.y - (2 - 3 * p.x / 60)) < 1e-6; };
    const auto onGround = [&](const qv::Pt& p) {
      return std::any_of(mesh.ground.begin(), mesh.ground.end(), [&](int g) {
        return std::abs(mesh.nodes[g].x - p.x) < 1e-9 && std::abs(mesh.nodes[g].y - p.y) < 1e-9;
      });
    };
    EXPECT_TRUE(outline || (onGround(s[0]) && onGround(s[1])) || (onBoundary(s[0]) && onBoundary(s[1])))
        << s[0].x << "," << s[0].y << " – " << s[1].x << "," << s[1].y;
  }
}

TEST(HuhowaGraph, KrIsOnALogAxisAndEachKindReadsItsOwnCurves) {
  const CStratumProp rec = Kind1Record();
  qv::RecordingDC dc;
  CHuhowaGraph g;
  g.m_pRecord = &rec;
  g.SetData(1, {0, 0, 1000, 500});
  g.Draw(&dc);
  // Two polylines: Se (2 points), then kr (4 points).
  const auto lines = dc.Find(qv::DrawOp::Polyline);
  ASSERT_EQ(lines.size(), 2u);
  ASSERT_EQ(lines[0]->points.size(), 2u);
  ASSERT_EQ(lines[1]->points.size(), 4u);
  // One decade per metre of suction: equal steps down on the log axis.
  const auto& kr = lines[1]->points;
  const int d1 = kr[1].y - kr[0].y, d2 = kr[2].y - kr[1].y, d3 = kr[3].y - kr[2].y;
  EXPECT_GT(d1, 0);  // screen y down: kr falls
  EXPECT_NEAR(d2, d1, 1);
  EXPECT_NEAR(d3, d1, 1);
  EXPECT_NE(dc.FindText("1E-3"), nullptr);

  // Kind 0 reads curves 0 and 1 (kr against Se); this record has none.
  qv::RecordingDC dc0;
  g.SetData(0, {0, 0, 1000, 500});
  g.Draw(&dc0);
  for (const auto* l : dc0.Find(qv::DrawOp::Polyline)) EXPECT_LT(l->points.size(), 2u);
  // Another kind: a note, no curves.
  qv::RecordingDC dc2;
  g.SetData(2, {0, 0, 1000, 500});
  g.Draw(&dc2);
  EXPECT_EQ(dc2.Count(qv::DrawOp::Polyline), 0u);
  EXPECT_FALSE(dc2.Texts().empty());
}

TEST(RainGraph, BarsPerRainyStepFactorsBrokenAtMissingValues) {
  RainGraphSeries s;
  s.time = {1, 2, 3, 4, 5};
  s.rain = {10, 10, 0, 20, 0};
  s.fs = {1.3, 1.2, qv::kNoValue, 1.1, 1.15};
  s.planFs = 1.2;
  s.selected = 3;
  const qv::Rect frame{0, 0, 1200, 600};
  auto bars = [](const qv::RecordingDC& dc) {
    return dc.CountIf([](const qv::DrawRecord& r) {
      return r.op == qv::DrawOp::Rectangle && r.brush.style != qv::BrushStyle::Null;
    });
  };
  struct Case {
    int mode;
    std::uint8_t selected;
    std::size_t fsRuns;
  };
  for (const Case c : {Case{0, 1, 0}, Case{1, 1, 2}, Case{1, 0, 2}}) {
    CRainGraph g;
    g.SetMode(c.mode);
    g.m_bSelected = c.selected;
    g.SetSeries(s, frame);
    qv::RecordingDC dc;
    g.Draw(&dc);
    EXPECT_EQ(bars(dc), 3u) << c.mode;
    // Polylines: the factor runs before and after the missing one.
    std::size_t points = 0;
    for (const auto* l : dc.Find(qv::DrawOp::Polyline)) points += l->points.size();
    EXPECT_EQ(points, c.mode == 1 ? 4u : 0u);
    EXPECT_EQ(dc.FindText("計画安全率 1.2") != nullptr, c.mode == 1);
    // The selected step's marker.
    const auto marks = dc.FindIf([](const qv::DrawRecord& r) {
      return r.op == qv::DrawOp::Line && r.pen().style == qv::PenStyle::Solid &&
             r.pen().colour == qv::Rgb(0, 150, 60);
    });
    EXPECT_EQ(marks.size(), c.selected ? 1u : 0u);
  }
  const auto [lo, hi] = CRainGraph::FsRange(s);
  EXPECT_LE(lo, 1.1);
  EXPECT_GE(hi, 1.3);
}

TEST(SeepDrawing, RendersToPng) {
  const Section sec = Levee();
  const sp::SeepMesh mesh = sp::BuildMesh(sec, 1.0);
  sp::SteadyProblem p;
  p.soils.resize(2);
  p.soils[0].kx = p.soils[0].ky = 1e-5;
  p.soils[1].kx = p.soils[1].ky = 1e-6;
  p.soils[0].gardnerAlpha = p.soils[1].gardnerAlpha = 2.0;
  p.leftHead = 8.5;
  p.rightHead = 2.0;
  const sp::SteadyResult r = sp::SolveSteady(mesh, p);
  ASSERT_TRUE(r.converged) << r.message;
  const std::filesystem::path dir = std::filesystem::path(QV_BINARY_DIR) / "seepage";
  std::filesystem::create_directories(dir);
  {
    qv::PngPage png(11906, 6000, 100);
    qv::DC& dc = png.Dc();
    ViewInf vi = Fit(mesh, {png.WidthPixels(), png.HeightPixels()});
    sp::SeepPictureStyle st;
    st.show.mesh = 1;
    sp::DrawSeepPicture(&dc, vi, mesh, &r.head, st);
    EXPECT_TRUE(png.Save((dir / "seepage-picture.png").string()));
  }
  {
    qv::PngPage png(11906, 5000, 100);
    const CStratumProp rec = Kind1Record();
    CHuhowaGraph g;
    g.m_pRecord = &rec;
    g.SetData(1, {0, 0, png.WidthPixels(), png.HeightPixels()});
    g.Draw(&png.Dc());
    EXPECT_TRUE(png.Save((dir / "characteristic-graph.png").string()));
  }
  {
    qv::PngPage png(11906, 5000, 100);
    RainGraphSeries s;
    for (int i = 1; i <= 24; ++i) {
      s.time.push_back(i);
      s.rain.push_back(i <= 12 ? 10.0 : 0.0);
      s.fs.push_back(1.4 - 0.02 * std::min(i, 14) + 0.005 * std::max(0, i - 14));
    }
    s.planFs = 1.2;
    s.selected = 13;
    CRainGraph g;
    g.SetMode(1);
    g.SetSeries(s, {0, 0, png.WidthPixels(), png.HeightPixels()});
    g.Draw(&png.Dc());
    EXPECT_TRUE(png.Save((dir / "rain-graph.png").string()));
  }
}
