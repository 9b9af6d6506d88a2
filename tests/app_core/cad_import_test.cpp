// The CAD import command on a fake model-exchange library: what reaches the
// site (points, styles, range, bottom), the 400-point limit, and that the
// library's state is ended and the site kept on every way out.
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/core/cad_import.h"
#include "lib/shell/globals.h"
#include "lib/shell/message_recorder.h"
#include "lib/shell/prompt_recorder.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"

namespace {

// One shape as the library would hold it. The style list may be shorter than the points; the fake
// reports 0 for the rest.
struct FakeShape {
  std::vector<double> x, y;
  std::vector<int> style;
};

// Writes every point into the caller's arrays without knowing their size,
// as the real export does.
struct FakeLibrary {
  int answer = 1;  // the insert dialog: 1 OK, 0 Cancel
  double bottom = -5.0;
  std::array<std::vector<FakeShape>, 4> shapes;
  std::array<int, 4> failedCount = {0, 0, 0, 0};  // 1: the kind's count is -1
  bool throwOnCoordinates = false;
  // The order of the library calls, so that a test can check that Exit came last. Queries for
  // counts, the bottom and coordinates are not logged.
  std::vector<std::string> calls;

  // The functions capture this object, so it must outlive the returned table. Settings changed
  // after the call still take effect.
  qv::CadImportLibrary Table() {
    qv::CadImportLibrary lib;
    lib.init = [this] { calls.push_back("Init"); };
    lib.exit = [this] { calls.push_back("Exit"); };
    lib.openCadFile = [this](char* reserved, int a, int b, int c, int d, int e) {
      calls.push_back("OpenCadFile");
      EXPECT_EQ(reserved[0], 0);
      // Only the sum of the five numbers is checked, not each of them.
      EXPECT_EQ(a + b + c + d + e, 5);
      return answer;
    };
    lib.getModelBottom = [this] { return bottom; };
    lib.getShapeCount = [this](int kind) {
      return failedCount[kind] ? -1 : static_cast<int>(shapes[kind].size());
    };
    lib.getCoordinats = [this](int kind, int index, double* x, double* y, int* style) {
      // Throws before any array is touched, so a call that only asks for the size fails as well.
      if (throwOnCoordinates) throw std::runtime_error("library failure");
      const FakeShape& s = shapes[kind][index];
      const int n = static_cast<int>(s.x.size());
      for (int i = 0; i < n; ++i) {
        // Any of the arrays may be null; the return value is still the full point count, which
        // lets a caller ask for the size first and allocate afterwards.
        if (x) x[i] = s.x[i];
        if (y) y[i] = s.y[i];
        if (style) style[i] = i < static_cast<int>(s.style.size()) ? s.style[i] : 0;
      }
      return n;
    };
    return lib;
  }
};

FakeShape Line(std::vector<double> x, std::vector<double> y) { return {std::move(x), std::move(y), {}}; }

// Points lie 0.5 apart, so an x value tells which index it came from.
FakeShape LongLine(int n) {
  FakeShape s;
  for (int i = 0; i < n; ++i) {
    s.x.push_back(i * 0.5);
    s.y.push_back(10.0);
  }
  return s;
}

// The modified flag is global and a successful import sets it, so it is reset on both sides of
// each test. The frame and the prompts are never passed to the import: the recorders take effect
// by being constructed and must live while it runs.
class CadImportTest : public ::testing::Test {
 protected:
  void SetUp() override { SetDataModified(0); }
  void TearDown() override { SetDataModified(0); }
  CConditionList site;
  FakeLibrary lib;
  qv::MessageRecorder frame;
  qv::RecordingPrompts prompts;
};

TEST_F(CadImportTest, SiteRangeSurroundsTheImportedPoints) {
  struct Case {
    const char* name;
    FakeShape terrain;
    bool oldShapes;  // the site holds a terrain spanning 0..1000, top 200, bottom -30
    double left, right, top, bottom;
  };
  // The left and right edges move outward to tens: 12.3 gives 10 and 487.6 gives 490. A right edge
  // already on a ten still moves on, 100 to 110. Cutting -12.3 towards zero would give -10 and
  // leave the point outside, hence -20. In the last row the new shapes need less room than the old
  // range, so the old range stays.
  const Case cases[] = {
      {"drawing", Line({12.3, 250.0, 487.6}, {20.0, 55.2, 30.0}), false, 10, 490, 90, -5},
      {"negative left is rounded down", Line({-12.3, 100.0}, {10.0, 55.2}), false, -20, 110, 90, -5},
      {"below zero the top stays above", Line({5.0, 25.0}, {-80.0, -50.0}), false, 0, 30, -40, -5},
      {"old shapes stay inside", Line({12.3, 487.6}, {20.0, 55.2}), true, 0, 1000, 200, -30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh site and library for each row, because an import widens the range that the next row
    // would start from.
    CConditionList s;
    if (c.oldShapes) {
      CShape* old = s.CreateShape(kKindTopograph);
      old->SetSize(2);
      old->SetAt(0, CDPoint(0, 0));
      old->SetAt(1, CDPoint(1000, 150));
      s.m_dXMin = 0, s.m_dXMax = 1000, s.m_dYMax = 200, s.m_dYMin = -30;
    }
    FakeLibrary f;
    f.shapes[kKindTopograph] = {c.terrain};
    qv::ImportCadData(f.Table(), s);
    EXPECT_DOUBLE_EQ(s.m_dXMin, c.left);
    EXPECT_DOUBLE_EQ(s.m_dXMax, c.right);
    EXPECT_DOUBLE_EQ(s.m_dYMax, c.top);
    EXPECT_DOUBLE_EQ(s.m_dYMin, c.bottom);
  }
}

TEST_F(CadImportTest, ShapesArriveRoundedWithStylesAndTheFrameIsTold) {
  lib.shapes[kKindStratumLine] = {Line({1.23456, 40.0}, {7.89012, 8.0})};
  lib.shapes[kKindWaterLevel] = {Line({0.0, 50.0}, {3.0, 3.0})};
  // Only the second point carries style 1, so a style shifted by one index would show.
  lib.shapes[kKindSlideFace] = {{{0.0, 10.0, 20.0, 30.0}, {9.0, 2.0, 2.5, 9.0}, {0, 1, 0, 0}}};
  const qv::CadImportResult r = qv::ImportCadData(lib.Table(), site);

  EXPECT_EQ(r.shapes, 3);
  // The same kind returns below as the parameter of UM_RELOADGRID: it names the grid that the
  // frame reloads.
  EXPECT_EQ(r.firstKind, kKindStratumLine);
  ASSERT_EQ(site.GetShapeSize(kKindStratumLine), 1);
  const CShape* line = site.GetShape(kKindStratumLine, 0);
  // Coordinates are rounded to three decimals: 1.23456 becomes 1.235.
  EXPECT_DOUBLE_EQ(line->GetAt(0)->x, 1.235);
  EXPECT_DOUBLE_EQ(line->GetAt(0)->y, 7.890);
  // The library passes no names, so the import has to supply one.
  EXPECT_FALSE(line->GetName().empty());
  ASSERT_EQ(site.GetShapeSize(kKindWaterLevel), 1);
  ASSERT_EQ(site.GetShapeSize(kKindSlideFace), 1);
  // GetStyle is read through the slide face's own type, so the import must have created that type
  // and not a plain shape.
  const auto* face = dynamic_cast<const CSpSlideFace*>(site.GetShape(kKindSlideFace, 0));
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->GetSize(), 4);
  EXPECT_EQ(face->GetStyle(1), 1);
  EXPECT_EQ(face->GetStyle(2), 0);

  EXPECT_EQ(theDataModified, 1);
  const std::vector<qv::MessageRecorder::Sent> told = {
      {qv::UM_ADJUSTDATASIZE, 0, 0},
      {qv::UM_REFRESHWORKSPACE, 0, 0},
      {qv::UM_RELOADGRID, static_cast<qv::WPARAM>(kKindStratumLine), 0}};
  // Comparing the whole list fixes the order of the messages and also that no other is sent.
  EXPECT_EQ(frame.sent, told);
  EXPECT_TRUE(prompts.shown.empty());
  EXPECT_EQ(lib.calls.front(), "Init");
  EXPECT_EQ(lib.calls.back(), "Exit");
}

// The lengths sit on both sides of the limit: 401 is cut, 400 passes whole. Two shapes are cut,
// yet the user gets one message for the import.
TEST_F(CadImportTest, LongShapesAreCutTo400PointsWithOneMessage) {
  // 20,000 points: far beyond any fixed buffer; the arrays are sized first.
  lib.shapes[kKindTopograph] = {LongLine(401), LongLine(20000), LongLine(400)};
  qv::ImportCadData(lib.Table(), site);
  ASSERT_EQ(site.GetShapeSize(kKindTopograph), 3);
  EXPECT_EQ(site.GetShape(kKindTopograph, 0)->GetSize(), 400);
  EXPECT_EQ(site.GetShape(kKindTopograph, 1)->GetSize(), 400);
  EXPECT_EQ(site.GetShape(kKindTopograph, 2)->GetSize(), 400);
  // The first 400 points are the ones kept: index 399 lies at 399 * 0.5 = 199.5.
  EXPECT_DOUBLE_EQ(site.GetShape(kKindTopograph, 1)->GetAt(399)->x, 199.5);
  ASSERT_EQ(prompts.shown.size(), 1u);
  EXPECT_EQ(prompts.shown[0].kind, qv::PromptKind::Info);
  EXPECT_EQ(prompts.shown[0].text, qv::kCadImportPointLimitMessage);
}

TEST_F(CadImportTest, NothingImportedLeavesTheSiteAsItWas) {
  struct Case {
    const char* name;
    int answer;
    bool failedCounts;
  };
  const Case cases[] = {
      {"cancel", 0, false},
      {"no shape in the layers", 1, false},
      {"the library fails its counts", 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CConditionList s;
    s.m_dXMin = 3, s.m_dXMax = 70, s.m_dYMax = 40, s.m_dYMin = -7;
    FakeLibrary f;
    f.answer = c.answer;
    // Differs from the site's -7, so a bottom taken over without any shape would show.
    f.bottom = -99;
    // A shape is ready in the cancelled row, so that only the answer 0 can keep it out.
    if (c.answer == 0) f.shapes[kKindTopograph] = {Line({0, 10}, {0, 1})};
    if (c.failedCounts) f.failedCount = {1, 1, 1, 1};
    // The recorder is shared by the rows.
    frame.sent.clear();
    const qv::CadImportResult r = qv::ImportCadData(f.Table(), s);
    EXPECT_EQ(r.shapes, 0);
    // Covers the kinds up to kKindBoring, where a failed count of -1 must act like an empty layer.
    for (int kind = 0; kind <= kKindBoring; ++kind) EXPECT_EQ(s.GetShapeSize(kind), 0);
    EXPECT_DOUBLE_EQ(s.m_dXMin, 3);
    EXPECT_DOUBLE_EQ(s.m_dXMax, 70);
    EXPECT_DOUBLE_EQ(s.m_dYMax, 40);
    EXPECT_DOUBLE_EQ(s.m_dYMin, -7);
    EXPECT_EQ(theDataModified, 0);
    EXPECT_TRUE(frame.sent.empty());
    EXPECT_EQ(f.calls.back(), "Exit");
  }
}

TEST_F(CadImportTest, ALibraryFailureStillEndsTheLibrary) {
  lib.shapes[kKindTopograph] = {Line({0, 10}, {0, 1})};
  lib.throwOnCoordinates = true;
  // The exception reaches the caller unchanged in type, and Exit is still called on the way out.
  EXPECT_THROW(qv::ImportCadData(lib.Table(), site), std::runtime_error);
  EXPECT_EQ(lib.calls.back(), "Exit");
}

}  // namespace
