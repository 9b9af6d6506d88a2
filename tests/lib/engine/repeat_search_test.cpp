// The repeated circular-arc search through CArcSetRadius: one result per
// trial arc, the deciding arcs against the specified-slip route, threads,
// cancellation, the passing and non-passing elements, the back-analysis
// over the arcs and the drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "lib/base/archive.h"
#include "lib/base/recording_dc.h"
#include "lib/engine/calc_driver.h"
#include "lib/engine/slice_list.h"
#include "lib/sitemodel/unit_filter.h"
#include "lib/sitemodel/view_inf.h"
#include "repeat_fixture.h"

namespace qv::engine::testing {
namespace {

TEST(RepeatSearch, OneResultPerTrialArcInGridOrderWithInvalidArcsMarked) {
  RepeatSite s;
  CRepMesh* mesh = s.Run();
  ASSERT_NE(mesh, nullptr);
  ASSERT_EQ(s.set->GetLastRunStatus(), CArcSet::kRunDone);
  ASSERT_EQ(mesh->GetSize(), 5 * 4 * 9);
  EXPECT_EQ(s.arc.GetResultMesh(), mesh);
  EXPECT_EQ(s.arc.GetResultKind(), CArcCase::kPlainSearch);
  int valid = 0, invalid = 0;
  for (int i = 0; i < mesh->GetSize(); ++i) {
    const CRepMeshPoint& p = *mesh->GetAt(i);
    // Centres row by row, then the radii of each centre.
    EXPECT_EQ(p.m_nSerial, i);
    EXPECT_EQ(p.m_nNode, i / 9);
    EXPECT_DOUBLE_EQ(p.m_dX, 25 + 5.0 * ((i / 9) % 5));
    EXPECT_DOUBLE_EQ(p.m_dY, 28 + 4.0 * (i / 45));
    EXPECT_DOUBLE_EQ(p.m_dR, 5 + 5.0 * (i % 9));
    if (p.IsValid()) {
      ++valid;
      EXPECT_TRUE(isvalids(p.m_dFs) && p.m_dFs > 0);
      EXPECT_GT(p.m_dDepth, 0);
      EXPECT_LT(p.m_dXL, p.m_dXR);
    } else {
      ++invalid;
      EXPECT_EQ(p.m_dFs, kNoValue);
      EXPECT_EQ(p.m_dPr, kNoValue);
    }
  }
  EXPECT_GT(valid, 20);
  EXPECT_GT(invalid, 5);
  // The smallest radii never reach the ground; the largest reach beyond the section.
  EXPECT_EQ(mesh->GetAt(0)->m_nStatus, kRepArcNoMass);
  EXPECT_EQ(mesh->GetAt(8)->m_nStatus, kRepArcOutside);
}

// The deciding arcs carry the same numbers as the specified-slip route
// through CSliceList and CCalcDriver on the same circle.
TEST(RepeatSearch, DecidingArcsMatchTheSpecifiedSlipRoute) {
  RepeatSite s;
  s.kase.m_nCalcType = 4;  // simplified Bishop
  s.kase.m_bQuake = 1;
  s.kase.m_dKh = 0.15;
  s.kase.m_dPlanFsN = 1.5;
  s.kase.m_dPlanFsE = 1.2;
  CRepMesh* mesh = s.Run();
  ASSERT_NE(mesh, nullptr);
  const CRepMeshPoint* minFs = mesh->GetMinFs();
  const CRepMeshPoint* maxPr = mesh->GetMaxPr();
  ASSERT_NE(minFs, nullptr);
  ASSERT_NE(maxPr, nullptr);
  for (const CRepMeshPoint& p : mesh->m_points) {
    if (!p.IsValid()) continue;
    EXPECT_GE(p.m_dFs, minFs->m_dFs);
    if (isvalids(p.m_dPr)) {
      EXPECT_LE(p.m_dPr, maxPr->m_dPr);
    }
  }
  EXPECT_EQ(s.arc.GetMinFs(), minFs->m_dFs);
  EXPECT_EQ(s.arc.GetMaxPr(), maxPr->m_dPr);
  EXPECT_EQ(s.arc.m_key.m_bSeismic, 1);

  for (const CRepMeshPoint* p : {minFs, maxPr}) {
    Site ref;
    ref.kase = s.kase;
    ref.kase.SetActive(kKindSlideFace, 0, true);
    ref.SetCircle(p->m_dX, p->m_dY, p->m_dR);
    CSliceList slices;
    ASSERT_EQ(slices.SetSliceArray(&ref.list, &ref.kase), 0);
    CCalcDriver d;
    d.CreateCalc(&ref.kase);
    d.SetDataPtr(&ref.kase, &ref.list);
    double fn, fe, pn, pe;
    d.KeisanFsPr(&fn, &fe, &pn, &pe, 1.5, 1.2, &slices);
    EXPECT_NEAR(p->m_dFs, fn, 1e-9);
    EXPECT_NEAR(p->m_dFsE, fe, 1e-9);
    EXPECT_NEAR(p->m_dPr, pn, 1e-9);
    EXPECT_NEAR(p->m_dPrE, pe, 1e-9);
    // The back-calculated seismic coefficient brings the seismic Fs to 1.
    ASSERT_TRUE(isvalids(p->m_dKh));
    ref.kase.m_dKh = p->m_dKh;
    d.KeisanFsPr(&fn, &fe, &pn, &pe, 1.5, 1.2, &slices);
    EXPECT_NEAR(fe, 1.0, 1e-4);
  }
}

// The harbour formula (7) of the search key with its impounded-water
// level, and the site's N − U setting, reach every arc: the least-Fs arc
// has the factor of the core's Fellenius on its slices under that
// reference level (N − U clipped at 0 when the setting is on).
TEST(RepeatSearch, HarbourFormulaLevelAndTheNUSettingReachTheArcs) {
  struct Row {
    const char* what;
    int waterSwitch;
    double level;
    int nu0;
  };
  const Row rows[] = {
      {"formula 7 without its water", 0, kNoValue, 0},
      {"formula 7 with water at 15", 1, 15.0, 0},
      {"formula 7 with water at 15, N − U clipped", 1, 15.0, 1},
  };
  double withoutWater = kNoValue;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    RepeatSite s;
    CCase::SetNU0(r.nu0);
    s.kase.m_nCalcType = 4;  // the key's formula replaces it
    s.arc.m_key.m_nFormula = 7;
    s.arc.m_key.m_bWaterLevel = r.waterSwitch;
    s.arc.m_key.m_dWaterLevel = r.level;
    CRepMesh* mesh = s.Run();
    CCase::SetNU0(0);
    ASSERT_NE(mesh, nullptr);
    const CRepMeshPoint* p = mesh->GetMinFs();
    ASSERT_NE(p, nullptr);
    Site ref;
    ref.SetCircle(p->m_dX, p->m_dY, p->m_dR);
    auto bound = BindCase(&ref.list, &ref.kase, CSliceList::m_bEnRegDist ? CSliceList::m_regDist : 0.0);
    ASSERT_TRUE(bound);
    bound->slicing.referenceLevel = r.level;
    SliceSet set;
    ASSERT_EQ(MakeSlices(bound->section, bound->surface, bound->slicing, set), SliceStatus::kOk);
    MethodParams m;
    m.clipNU = r.nu0 != 0;
    EXPECT_NEAR(p->m_dFs, ComputeFs(set, m, State::kNormal).fs, 1e-9);
    if (!r.waterSwitch) {
      withoutWater = p->m_dFs;
    } else {
      EXPECT_NE(p->m_dFs, withoutWater);
    }
  }
}

TEST(RepeatSearch, ThreadsGiveTheSameResultsArcForArc) {
  RepeatSite one, many;
  for (RepeatSite* s : {&one, &many}) {
    s->kase.m_bQuake = 1;
    s->kase.m_dKh = 0.2;
    s->kase.m_dPlanFsN = 1.3;
    s->kase.m_dPlanFsE = 1.0;
    s->set->m_nCountX = 21;
    s->set->m_nCountY = 13;
    s->set->m_nCount = 41;
  }
  const CRepMesh* a = one.Run(1);
  const CRepMesh* b = many.Run(4);
  ASSERT_TRUE(a && b);
  ASSERT_EQ(a->GetSize(), 21 * 13 * 41);
  EXPECT_TRUE(a->m_points == b->m_points);
  EXPECT_EQ(a->m_nMinFs, b->m_nMinFs);
  EXPECT_EQ(a->m_nMaxPr, b->m_nMaxPr);
}

// A search writes into the array of the result it replaced two searches
// ago (memory already touched), with the same results as into a new one.
TEST(RepeatSearch, ASearchWritesIntoAReplacedResultsArray) {
  RepeatSite s;
  s.set->m_nCountX = 21;
  s.set->m_nCountY = 13;
  s.set->m_nCount = 41;  // 11,193 arcs: 2 MB of results
  const CRepMeshPoint* firstArray = s.Run(4)->m_points.data();
  const RepMeshPoints second = s.Run(4)->m_points;
  const CRepMesh* third = s.Run(4);
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->m_points.data(), firstArray);
  EXPECT_TRUE(third->m_points == second);
}

TEST(RepeatSearch, ProgressRunsToTheTotalAndCancellingKeepsThePreviousResults) {
  RepeatSite s;
  long last = -1, total = 0;
  bool monotonic = true;
  CRepMesh* first = s.Run(1, [&](long done, long all) {
    monotonic = monotonic && done >= last;
    last = done;
    total = all;
    return true;
  });
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(monotonic);
  EXPECT_EQ(last, 180);
  EXPECT_EQ(total, 180);
  s.arc.SerialResult(&s.arc.m_results);
  const CRepResultArray shown = s.arc.m_results;
  const RepMeshPoints before = first->m_points;

  // A second search with other radii, cancelled before the first arc or
  // after the first chunk.
  s.set->m_dFrom = 10;
  struct Cancel {
    int threads;
    long after;  // cancel at the first report beyond this many arcs
  };
  for (const Cancel c : {Cancel{1, -1}, Cancel{3, -1}, Cancel{1, 0}}) {
    CRepMesh* again = s.Run(c.threads, [&](long done, long) { return done <= c.after; });
    EXPECT_EQ(s.set->GetLastRunStatus(), CArcSet::kRunCancelled);
    EXPECT_EQ(again, first);
    EXPECT_EQ(s.arc.GetResultMesh(), first);
    EXPECT_TRUE(first->m_points == before);
    EXPECT_EQ(s.arc.m_results, shown);
  }
}

TEST(RepeatSearch, RefusedSettingsKeepThePreviousResults) {
  RepeatSite s;
  CRepMesh* first = s.Run();
  s.set->m_nCountX = 0;
  EXPECT_EQ(s.Run(), first);
  EXPECT_EQ(s.set->GetLastRunStatus(), CArcSet::kRunBadSettings);
  EXPECT_EQ(s.set->GetLastRunError(), "円弧中心範囲の設定が十分ではありません。\n(中心範囲1)");
}

// Passing and non-passing lines and a non-passing stratum mark the arcs
// they rule out; every other arc keeps its result.
TEST(RepeatSearch, PassingAndNonPassingElementsMarkTheArcsTheyRuleOut) {
  RepeatSite free;
  const CRepMesh base = *free.Run();

  struct Case {
    const char* name;
    int kind;
    int status;
  };
  for (const Case& c : {Case{"passing line", CArcCase::kPassLine, kRepArcNoPass},
                        Case{"non-passing line", CArcCase::kNotLine, kRepArcNotLine},
                        Case{"non-passing stratum", CArcCase::kNotStratum, kRepArcNotStratum}}) {
    SCOPED_TRACE(c.name);
    RepeatSite s;
    if (c.kind == CArcCase::kNotStratum) {
      s.arc.SetActive(CArcCase::kNotStratum, 1, true);  // the lower stratum
    } else {
      const int i = c.kind == CArcCase::kPassLine ? s.repeats.AddPassLine() : s.repeats.AddNotLine();
      auto* line = static_cast<CRepLine*>(s.repeats.GetSettingObjectPtr(c.kind, i));
      line->m_points = {CDPoint(30, 8), CDPoint(30, 18)};  // a short post under the slope
      s.arc.Add(c.kind);
      s.arc.SetActive(c.kind, i, true);
    }
    const CRepMesh* mesh = s.Run();
    ASSERT_EQ(mesh->GetSize(), base.GetSize());
    int ruledOut = 0;
    for (int i = 0; i < mesh->GetSize(); ++i) {
      const CRepMeshPoint& p = *mesh->GetAt(i);
      const CRepMeshPoint& q = *base.GetAt(i);
      if (p.m_nStatus == c.status) {
        ++ruledOut;
        EXPECT_TRUE(q.IsValid());
        EXPECT_EQ(p.m_dFs, kNoValue);
        continue;
      }
      EXPECT_EQ(p.m_nStatus, q.m_nStatus);
      EXPECT_EQ(p.m_dFs, q.m_dFs);
      if (!p.IsValid()) continue;
      // What is left obeys the element.
      const double dx = 30 - p.m_dX;
      const bool reaches = p.m_dXL <= 30 && 30 <= p.m_dXR;
      const double yArc = reaches ? p.m_dY - std::sqrt(p.m_dR * p.m_dR - dx * dx) : 1e9;
      if (c.kind == CArcCase::kPassLine) {
        EXPECT_TRUE(yArc >= 8 && yArc <= 18);
      }
      if (c.kind == CArcCase::kNotLine) {
        EXPECT_FALSE(yArc >= 8 && yArc <= 18);
      }
      if (c.kind == CArcCase::kNotStratum) {
        EXPECT_GT(p.m_dY - p.m_dR, 7.0);
      }
    }
    EXPECT_GT(ruledOut, 0);
  }
}

}  // namespace
}  // namespace qv::engine::testing

namespace qv::engine::testing {
namespace {

// Back-analysis of the upper stratum over the arcs: each arc's c for the
// given φ, the arc needing the most c decides, and under the determined
// pair that arc has the assumed safety factor and no arc has less.
TEST(RepeatBackAnalysis, TheDecidingArcReachesTheAssumedFactorAndNoArcFallsBelow) {
  for (int method : {0, 4}) {
    SCOPED_TRACE(method);
    RepeatSite s;
    s.kase.m_nCalcType = method;
    s.arc.m_bBackAnalysis = 1;
    s.arc.SetGyaku(0, 1);
    s.arc.m_key.m_dAssumedFs = 1.05;
    CRepMesh* mesh = s.Run();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(s.arc.GetResultKind(), CArcCase::kBackAnalysis);
    int lines = 0;
    for (const CRepMeshPoint& p : mesh->m_points)
      if (p.IsValid() && isvalids(p.m_dC0) && isvalids(p.m_dTanPhi0)) ++lines;
    EXPECT_GT(lines, 10);

    s.arc.m_nDetermined = 1;
    s.arc.m_dDetPhi = 20;
    s.arc.CalcCFai();
    EXPECT_EQ(s.arc.m_dDetPhi, 20);
    ASSERT_TRUE(isvalids(s.arc.m_dDetC));
    EXPECT_EQ(s.arc.m_dDecC, s.arc.m_dDetC);
    EXPECT_NEAR(s.arc.m_dMinFsBack, 1.05, 1e-6);
    for (const CRepMeshPoint& p : mesh->m_points) {
      if (!isvalids(p.m_dFsBack)) continue;
      EXPECT_GE(p.m_dFsBack, 1.05 - 1e-6);
      EXPECT_LE(p.m_dC, s.arc.m_dDetC);
    }
    // With φ sought for a given c the same holds.
    s.arc.m_nDetermined = 0;
    s.arc.m_dDetC = 2.0;
    s.arc.CalcCFai();
    ASSERT_TRUE(isvalids(s.arc.m_dDetPhi));
    EXPECT_NEAR(s.arc.m_dMinFsBack, 1.05, 1e-6);
  }
}

// A slope of one soil, back-analysed: every slice lies in the stratum
// whose strength is sought, so no arc has a safety factor before c is
// found, yet every arc the plain search calculates keeps its c – tan φ
// line.  With φ given and the least Fs of the plain search (soil c 3) as
// the assumed factor, the c found is 3 again, and under it the deciding
// arc has that factor; the arcs without Fs sort last, are stored as they
// are and the deciding arc is drawn.  A case that gives the strength keeps
// the safety factors under it.
TEST(RepeatBackAnalysis, OneSoilSlopeFindsTheCThatGivesTheAssumedFactor) {
  for (int method : {0, 4}) {
    SCOPED_TRACE(method);
    HomogeneousRepeatSite s;
    s.kase.m_nCalcType = method;
    CRepMesh* plain = s.Run();
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(plain->GetMinFs(), nullptr);
    const double least = plain->GetMinFs()->m_dFs;
    const int valid = plain->ValidCount();
    ASSERT_GT(valid, 50);

    s.arc.ClearOldResult();
    s.arc.m_bBackAnalysis = 1;
    s.arc.SetGyaku(0, 1);
    s.arc.m_key.m_dAssumedFs = least;
    CRepMesh* mesh = s.Run();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->ValidCount(), valid);
    for (const CRepMeshPoint& p : mesh->m_points)
      if (p.IsValid()) {
        EXPECT_FALSE(isvalids(p.m_dFs));
        EXPECT_TRUE(isvalids(p.m_dC0) && isvalids(p.m_dTanPhi0)) << p.m_nSerial;
      }
    EXPECT_EQ(mesh->GetMinFs(), nullptr);

    s.arc.m_nDetermined = 1;
    s.arc.m_dDetPhi = 19.6;
    s.arc.CalcCFai();
    ASSERT_TRUE(isvalids(s.arc.m_dDetC));
    EXPECT_NEAR(s.arc.m_dDetC, 3.0, 1e-4);
    EXPECT_NEAR(s.arc.m_dMinFsBack, least, 1e-6);

    s.arc.SerialResult(&s.arc.m_results);
    CRepMesh::SortSerial(&s.arc.m_results, CRepMeshPoint::kKeyFsBack, false);
    ASSERT_FALSE(s.arc.m_results.empty());
    EXPECT_DOUBLE_EQ(s.arc.m_results.front()->m_dFsBack, s.arc.m_dMinFsBack);

    VersionScope v412(412);
    CArchive store(CArchive::Mode::Store);
    s.arc.Serialize(store);
    CArcCase back;
    CArchive load(CArchive::Mode::Load, store.TakeBytes());
    back.Serialize(load);
    ASSERT_NE(back.GetResultMesh(), nullptr);
    EXPECT_TRUE(back.GetResultMesh()->m_points == mesh->m_points);

    ViewInf vi;
    vi.SetExtents(0, 20, 90, 60);
    qv::RecordingDC dc;
    s.repeats.Draw(&dc, &vi, &s.arc, &s.kase, &s.list);
    EXPECT_EQ(dc.CountIf([](const qv::DrawRecord& r) {
      return r.op == qv::DrawOp::Polyline && r.pen().colour == qv::Rgb(0, 0, 255) && r.pen().width == 2;
    }),
              1u);
    EXPECT_NE(dc.FindText("Fs=" + CUnitFilter::ValidValStr(CUnitFilter::RoundUnit(least, 13), 13)), nullptr);

    // A case that gives the layer's strength has arcs with a safety factor
    // under it, as the plain search does.
    s.kase.m_dStrengthC = 3.0;
    s.kase.m_dStrengthPhi = 19.6;
    CRepMesh* given = s.Run();
    ASSERT_NE(given, nullptr);
    ASSERT_NE(given->GetMinFs(), nullptr);
    EXPECT_NEAR(given->GetMinFs()->m_dFs, least, 1e-9);
  }
}

}  // namespace
}  // namespace qv::engine::testing

namespace qv::engine::testing {
namespace {

// The view draws the set range and lines and the results of the case;
// the arc selected in a dialog (thick red) only while the dialog shows the
// results.  The deciding arc is thick blue with its safety factor beside
// its centre.
TEST(RepeatDraw, ResultsStayAfterTheDialogAndOnlyItsSelectionGoes) {
  RepeatSite s;
  CRepMesh* mesh = s.Run();
  for (CRepMeshPoint& p : mesh->m_points)
    if (p.IsValid() && &p != mesh->GetMinFs() && !mesh->m_pSelect) mesh->m_pSelect = &p;
  ASSERT_NE(mesh->m_pSelect, nullptr);
  ViewInf vi;
  vi.SetExtents(0, 0, 70, 40);
  qv::RecordingDC closed, open;
  s.repeats.Draw(&closed, &vi, &s.arc, &s.kase, &s.list);
  s.repeats.SetShowResult(1);
  s.repeats.Draw(&open, &vi, &s.arc, &s.kase, &s.list);
  auto thick = [](qv::Colour c) {
    return [c](const qv::DrawRecord& r) {
      return r.op == qv::DrawOp::Polyline && r.pen().colour == c && r.pen().width == 2;
    };
  };
  const std::string fs =
      "Fs=" + CUnitFilter::ValidValStr(CUnitFilter::RoundUnit(mesh->GetMinFs()->m_dFs, 13), 13);
  for (const qv::RecordingDC* dc : {&closed, &open}) {
    EXPECT_EQ(dc->CountIf(thick(qv::Rgb(0, 0, 255))), 1u);
    EXPECT_NE(dc->FindText(fs), nullptr);
  }
  EXPECT_EQ(closed.CountIf(thick(qv::Rgb(255, 0, 0))), 0u);
  const auto red = open.FindIf(thick(qv::Rgb(255, 0, 0)));
  ASSERT_EQ(red.size(), 1u);
  EXPECT_GT(red[0]->points.size(), 10u);
}

}  // namespace
}  // namespace qv::engine::testing
