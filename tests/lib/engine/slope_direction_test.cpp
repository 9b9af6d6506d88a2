// The site's slope direction set by hand on a ridge whose end heights point
// the other way: the case's direction, the slices of a plane under the
// ridge's right flank against a hand calculation, the search's two paths
// (circle columns and full slices) agreeing under either direction, and
// the search's tension crack leaning under the right flank's mass.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "embankment_section.h"
#include "lib/engine/calc_driver.h"
#include "lib/engine/repeat/repeat_search.h"
#include "lib/engine/slice_list.h"
#include "repeat_fixture.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "verify/benchmark_file.h"

namespace qv::engine::testing {
namespace {

using qv::testing::AddStratum;
using qv::testing::AddStratumProp;
using qv::testing::AddTerrain;

// A ridge: up from (0, 10) to a crown from x 20 to 30 at y 20, down to a
// plain at y 12.  The right end is higher than the left, so the terrain's
// end heights say "rising to the right"; the right flank rises to the left.
// One soil (c 10, φ 20°, γ 18); a plane slip surface from the crown at
// x 26 to the flank at x 38 (y 13.6).
struct Ridge {
  CConditionList list;
  CCase kase;
  CSpSlideFace* face = nullptr;
  const int savedOn = CSliceList::m_bEnRegDist;
  const double savedWidth = CSliceList::m_regDist;

  Ridge() {
    // Slices only at the section's own breaks (x 30): two slices.
    CSliceList::m_bEnRegDist = 1;
    CSliceList::m_regDist = 100.0;
    list.m_dXMin = 0, list.m_dXMax = 60, list.m_dYMin = 0, list.m_dYMax = 30;
    auto* terrain = AddTerrain(
        list, "尾根", {CDPoint(0, 10), CDPoint(20, 20), CDPoint(30, 20), CDPoint(40, 12), CDPoint(60, 12)});
    const int soil = AddStratumProp(list, "盛土", 10, 20, 18, 19);
    AddStratum(terrain, {{0, 10}, {20, 20}, {30, 20}, {40, 12}, {60, 12}, {60, 0}, {0, 0}}, soil);
    list.BindStrata();
    list.m_dModelBottom = 0;
    face = static_cast<CSpSlideFace*>(list.CreateShape(kKindSlideFace));
    face->InsertPoint(0, CDPoint(26, 20), 0, 2, 0);
    face->InsertPoint(1, CDPoint(38, 13.6), 0, 2, 0);
    kase.Init(&list);
    kase.SetCaseName("尾根");
    kase.SetActive(kKindTopograph, 0, true);
    kase.SetActive(kKindSlideFace, 0, true);
    kase.m_nCalcType = 0;  // Fellenius
  }
  ~Ridge() {
    CSliceList::m_bEnRegDist = savedOn;
    CSliceList::m_regDist = savedWidth;
  }
};

TEST(SlopeDirection, AManualSettingOverridesTheTerrainsEndHeights) {
  Ridge r;
  struct Row {
    int setting, rightUpper;
  } rows[] = {{CConditionList::kSlopeAutomatic, 1},
              {CConditionList::kSlopeRisesRight, 1},
              {CConditionList::kSlopeRisesLeft, 0}};
  for (const Row& row : rows) {
    r.list.SetNorimenProperty(row.setting);
    EXPECT_EQ(r.kase.IsRightUpper(&r.list), row.rightUpper) << row.setting;
  }
}

// The plane under the right flank by hand: tan α = 6.4 / 12, the mass a
// triangle of 12.8 m² cut at x 30 into slices of 4.267 and 8.533 m² with
// base lengths 4 / cos α and 8 / cos α.  Sliding to the right (left-rising),
// Fellenius gives Fs = Σ(c l + W cos α tan φ) / Σ W sin α.
TEST(SlopeDirection, SlicesSlideTheWayTheSettingSaysWhateverTheEnds) {
  const double cosA = 12 / 13.6, sinA = 6.4 / 13.6, tanPhi = std::tan(20 * M_PI / 180);
  const double w[2] = {18 * 0.5 * 4 * 32.0 / 15, 18 * 0.5 * 8 * 32.0 / 15};
  const double l[2] = {4 / cosA, 8 / cosA};
  double resist = 0, drive = 0;
  for (int i = 0; i < 2; ++i) {
    resist += 10 * l[i] + w[i] * cosA * tanPhi;
    drive += w[i] * sinA;
  }
  const double handFs = resist / drive;

  struct Row {
    int setting;
    bool slidesLeft;
    bool hasFs;
  } rows[] = {{CConditionList::kSlopeAutomatic, false, true},
              {CConditionList::kSlopeRisesLeft, false, true},
              {CConditionList::kSlopeRisesRight, true, false}};
  double fsBySetting[3] = {};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.setting);
    Ridge r;
    r.list.SetNorimenProperty(row.setting);
    CSliceList sl;
    ASSERT_EQ(sl.SetSliceArray(&r.list, &r.kase), 0) << sl.GetReason();
    ASSERT_EQ(sl.GetSize(), 2);
    EXPECT_EQ(sl.IsRightUpper(), row.slidesLeft);
    CCalcDriver d;
    d.CreateCalc(&r.kase);
    d.SetDataPtr(&r.kase, &r.list);
    double fs = kNoValue, fe = kNoValue;
    EXPECT_EQ(d.KeisanFs(&fs, &fe, &sl), row.hasFs ? 1 : 0);
    if (row.hasFs) {
      EXPECT_NEAR(fs, handFs, 1e-12 * handFs);
    } else {
      // Fixed against the way the mass would slide: no factor, and why.
      EXPECT_FALSE(isvalids(fs));
      EXPECT_NE(sl.GetReason().find("向き"), std::string::npos) << sl.GetReason();
    }
    fsBySetting[row.setting] = fs;
  }
  // The setting that agrees with the mass gives the automatic result bit for bit.
  EXPECT_EQ(fsBySetting[CConditionList::kSlopeRisesLeft], fsBySetting[CConditionList::kSlopeAutomatic]);
}

bool Same(double a, double b) {
  return a == b || std::fabs(a - b) <= 1e-12 * std::max(std::fabs(a), std::fabs(b));
}

// Circles over both flanks of the ridge with the direction fixed either
// way: the factor-only kernel gives the full slices' result, arc for arc
// (the flank that rises the set way gives factors, the other none).
TEST(SlopeDirection, SearchKernelAgreesWithTheFullSlicesUnderAFixedDirection) {
  SectionInput si;
  si.terrain = {{0, 10}, {20, 20}, {30, 20}, {40, 12}, {60, 12}};
  si.base = 0;
  si.materials = {{10, 20, 18, 19}};
  si.layers = {{{}, 0}};
  si.water = {{0, 8}, {25, 15}, {60, 10}};
  const Section sec = *Section::Build(si);
  const auto trials = verify::SearchTrials({8, 42, 9}, {24, 40, 5}, {6, 26, 11});
  for (int direction : {-1, 1}) {
    for (Method m : {Method::kFellenius, Method::kModifiedFellenius, Method::kBishop, Method::kJanbu}) {
      SCOPED_TRACE(::testing::Message() << "direction " << direction << ", method " << static_cast<int>(m));
      RepeatSearchInput in;
      in.section = &sec;
      in.slicing.maxWidth = 1.0;
      in.slicing.direction = direction;
      in.method.method = m;
      in.method.kh = 0.15;
      in.seismic = true;
      in.plannedFsN = 1.2;
      in.plannedFsE = 1.0;
      RepMeshPoints full, kernel;
      RepeatSearchControl fullControl;
      fullControl.threads = 1;
      fullControl.fullSlices = true;
      ASSERT_TRUE(RunRepeatSearch(in, trials, full, fullControl));
      RepeatSearchControl kernelControl;
      kernelControl.threads = 2;
      ASSERT_TRUE(RunRepeatSearch(in, trials, kernel, kernelControl));
      ASSERT_EQ(kernel.size(), full.size());
      int withFs = 0, without = 0, bad = 0;
      for (std::size_t i = 0; i < full.size() && bad < 3; ++i) {
        const CRepMeshPoint &a = kernel[i], &b = full[i];
        (isvalids(b.m_dFs) ? withFs : without) += 1;
        if (a.m_nStatus == b.m_nStatus && Same(a.m_dFs, b.m_dFs) && Same(a.m_dFsE, b.m_dFsE) &&
            Same(a.m_dPr, b.m_dPr) && Same(a.m_dPrE, b.m_dPrE) && Same(a.m_dXL, b.m_dXL) &&
            Same(a.m_dXR, b.m_dXR))
          continue;
        ++bad;
        ADD_FAILURE() << "arc " << i << ": kernel " << a.m_dFs << " / " << a.m_dFsE << ", full " << b.m_dFs
                      << " / " << b.m_dFsE;
      }
      EXPECT_GT(withFs, 10);
      EXPECT_GT(without, 10);
    }
  }
}

// A crack on the crown above the right flank: set "左上がり", the search
// leans it under the flank's mass (towards larger x) and keeps the arc from
// the toe on the right up to it, so a cracked arc's factor is the one its
// registered surface (arc to the crack, crack to the ground) gives; left
// automatic, the ends' "rising to the right" leans it the other way and
// keeps the wrong side.
TEST(SlopeDirection, SearchCrackLeansUnderTheMassTheSettingNames) {
  auto run = [](int setting, std::vector<CRepMeshPoint>* points, std::vector<double>* registered) {
    Ridge r;
    qv::testing::UseOneMetreSlices();
    r.list.SetNorimenProperty(setting);
    r.kase.SetInActive(kKindSlideFace, 0);
    ArcSearch search;
    search.SetRange(r.kase, r.list, {28, 36, 5, 24, 32, 5, 8, 16, 5});
    search.arc.m_nCrackKind = 1;
    search.arc.m_dCrackX = 28, search.arc.m_dCrackAngle = 20, search.arc.m_dCrackLength = 4;
    search.arc.m_nCrackStrengthKind = 2;
    const CShape* terrain = r.kase.GetActiveShape(kKindTopograph, &r.list);
    const bool rising = r.kase.IsRightUpper(&r.list) != 0;
    EXPECT_EQ(search.arc.GetCrackBottom(terrain, rising).x > 28, !rising);
    CRepMesh* mesh = search.Run();
    ASSERT_NE(mesh, nullptr);
    for (int i = 0; i < mesh->GetSize(); ++i) {
      const CRepMeshPoint& p = *mesh->GetAt(i);
      points->push_back(p);
      double fs = kNoValue;
      if (p.IsValid() && isvalids(p.m_dFs) && p.m_dXL < 28 && p.m_dXR > 28) {
        auto face = search.arc.SlipFaceOf(p, terrain, rising);
        CCase copy(r.kase);
        search.arc.m_key.SetParamToCase(&copy);
        copy.SetRepSlideFace(face.get());
        CCalcDriver d;
        d.CreateCalc(&copy);
        d.SetDataPtr(&copy, &r.list);
        double fe = kNoValue;
        d.KeisanFs(&fs, &fe, nullptr);
      }
      registered->push_back(fs);
    }
  };
  std::vector<CRepMeshPoint> manual, automatic;
  std::vector<double> manualFaces, automaticFaces;
  run(CConditionList::kSlopeRisesLeft, &manual, &manualFaces);
  run(CConditionList::kSlopeAutomatic, &automatic, &automaticFaces);
  ASSERT_EQ(manual.size(), automatic.size());
  int cracked = 0, changed = 0;
  for (std::size_t i = 0; i < manual.size(); ++i) {
    if (!isvalids(manualFaces[i])) continue;
    ++cracked;
    // The registered surface adds one slice boundary the search does not cut.
    EXPECT_NEAR(manualFaces[i], manual[i].m_dFs, 3e-4 * manual[i].m_dFs) << i;
    if (!isvalids(automatic[i].m_dFs) || std::fabs(automatic[i].m_dFs - manual[i].m_dFs) > 1e-6) ++changed;
  }
  EXPECT_GT(cracked, 5);
  EXPECT_GT(changed, 5);
}

}  // namespace
}  // namespace qv::engine::testing
