// The cut and fill stage checks: a stage with nothing cut or filled gives
// the base case's factor and no volume, the last stage of a pure cut the
// planned-terrain case's own factor and the area between the grounds,
// volumes never fall, refused input names the field, and the record's
// bytes.

#include <gtest/gtest.h>

#include <random>

#include "lib/base/archive.h"
#include "lib/engine/slice_list.h"
#include "lib/planning/construction/construction_project.h"
#include "lib/planning/profile.h"
#include "lib/planning/step_runner.h"
#include "lib/planning/taisaku_records.h"
#include "lib/planning/taisakukou.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/stratum.h"
#include "lib/planning/construction/construction_state.h"
#include "two_grounds_fixture.h"

namespace {

using planningtest::TwoGrounds;
using planningtest::kCut;
using planningtest::kFill;
using planningtest::kOld;
using planningtest::kSlipCut;
using planningtest::kSlipOld;

using ConstructionStageTest = planningtest::SlicingByCorners;

// Builds an input record on the two cases of the site. It stores plain pointers to site.base and
// site.plan, so the site must outlive the returned record. The fill material is set for a cut as
// well, and the planned factor stays at its default, so a test that needs another value sets it
// afterwards.
CProjectLineData Project(int kind, TwoGrounds& site, double upper, double lower, double step) {
  CProjectLineData p(kind);
  p.m_pCase = &site.plan;
  CProjectLineBase* b = p.GetBase();
  b->m_pBaseCase = &site.base;
  b->m_pPlanCase = &site.plan;
  b->m_dUpper = upper, b->m_dLower = lower, b->m_dStep = step;
  b->m_dFillGammaT = 20, b->m_dFillC = 10, b->m_dFillPhi = 20;
  return p;
}

// Runs one cut and one fill through the same checks, each on a site of its own. The two ends of a
// run are compared with values worked out independently of the stages: the cases' own factors and
// the area between the two ground lines.
TEST_F(ConstructionStageTest, LimitingStagesOfACutAndAFill) {
  struct Case {
    const char* what;
    int kind;
    std::vector<CDPoint> planned, slipOld, slipPlanned;
    double upper, lower;
    int stages;
  } cases[] = {
      {"cut", CProjectLineData::kCut, kCut, kSlipOld, kSlipCut, 21, 16, 6},
      {"fill", CProjectLineData::kFill, kFill, {{4, 10}, {8, 8}, {20, 8}, {26, 20}}, kSlipCut, 12, 9.5, 4},
  };
  for (const auto& c : cases) {
    TwoGrounds site(kOld, c.planned, c.slipOld, c.slipPlanned);
    CProjectLineData p = Project(c.kind, site, c.upper, c.lower, 1.0);
    std::string msg;
    ASSERT_TRUE(RunProjectCheck(p, &site.list, &msg)) << c.what << ": " << msg;
    const CProjectLineBase* b = p.GetBase();
    // The stage count includes both ends. The cut from 21 to 16 at a step of 1 gives 21, 20, 19,
    // 18, 17, 16, six stages. The fill from 9.5 to 12 gives 9.5, 10.5, 11.5 and then 12, four
    // stages, the last step being only 0.5.
    ASSERT_EQ(b->GetSize(), c.stages) << c.what;
    const bool fill = c.kind == CProjectLineData::kFill;
    // Works start at the upper elevation (cut) or the lower one (fill).
    EXPECT_DOUBLE_EQ(b->GetAt(0)->m_dElevation, fill ? c.lower : c.upper);
    // The final stage has to land exactly on the end elevation even when the step does not divide
    // the range, as in the fill case.
    EXPECT_DOUBLE_EQ(b->GetAt(b->GetSize() - 1)->m_dElevation, fill ? c.upper : c.lower);
    // The first stage changes nothing: the base case's factor, no volume.
    const CProjectStage* first = b->GetAt(0);
    EXPECT_EQ(first->m_bComputed, 1) << first->m_strReason;
    EXPECT_NEAR(first->m_dFs, site.OwnFs(site.base), 1e-9) << c.what;
    EXPECT_DOUBLE_EQ(fill ? first->m_dFillVolume : first->m_dCutVolume, 0.0);
    // Volumes never fall.
    for (int i = 1; i < b->GetSize(); ++i) {
      const double v0 = fill ? b->GetAt(i - 1)->m_dFillVolume : b->GetAt(i - 1)->m_dCutVolume;
      const double v1 = fill ? b->GetAt(i)->m_dFillVolume : b->GetAt(i)->m_dCutVolume;
      // The small allowance absorbs rounding where two neighbouring stages have equal volumes.
      EXPECT_GE(v1, v0 - 1e-12) << c.what << " stage " << i;
      EXPECT_EQ(b->GetAt(i)->m_bComputed, 1) << c.what << " " << b->GetAt(i)->m_strReason;
    }
    // The last stage lies on the planned terrain: its area between the grounds.
    qv::earthwork::Line oldLine, planLine;
    for (auto q : kOld) oldLine.push_back(q.ToPt());
    for (auto q : c.planned) planLine.push_back(q.ToPt());
    const auto areas = qv::earthwork::CutFillAreas(oldLine, planLine);
    const CProjectStage* last = b->GetAt(b->GetSize() - 1);
    EXPECT_NEAR(fill ? last->m_dFillVolume : last->m_dCutVolume, fill ? areas.fill : areas.cut, 1e-9)
        << c.what;
    // Only the cut is compared here, since the fill stages bring in a material with its own weight
    // and strength from the record.
    if (!fill) {
      // A pure cut ends as the planned-terrain case itself.
      EXPECT_NEAR(last->m_dFs, site.OwnFs(site.plan), 1e-9);
    }
    // A successful check leaves the last stage selected, and the choice by reference point has to
    // agree with it.
    EXPECT_EQ(b->m_nCurStage, b->GetSize() - 1);
    EXPECT_EQ(b->StageNearestReference(), b->GetSize() - 1);
  }
}

TEST_F(ConstructionStageTest, BadInputIsRefusedNamingTheField) {
  struct Case {
    // Text that the refusal message must contain, not necessarily the whole field name. In the
    // third row a range of 5 at a step of 0.001 would need some 5000 stages, and the message has
    // to mention 500. The first row shows that equal elevations are already refused.
    const char* field;
    double upper, lower, step, planFs;
  } cases[] = {
      {"切土開始標高", 16, 16, 1, 1.2},
      {"照査間隔", 21, 16, 0, 1.2},
      {"500", 21, 16, 0.001, 1.2},
      {"計画安全率", 21, 16, 1, 0},
  };
  for (const auto& c : cases) {
    TwoGrounds site(kOld, kCut, kSlipOld, kSlipCut);
    CProjectLineData p = Project(CProjectLineData::kCut, site, c.upper, c.lower, c.step);
    p.GetBase()->m_dPlanFs = c.planFs;
    std::string msg;
    EXPECT_FALSE(RunProjectCheck(p, &site.list, &msg)) << c.field;
    EXPECT_NE(msg.find(c.field), std::string::npos) << msg;
    // The record is new in each round, so this shows that a refused run adds no stages.
    EXPECT_EQ(p.GetBase()->GetSize(), 0);
  }
  // A fill material without a unit weight is named.
  TwoGrounds site(kOld, kFill, kSlipOld, kSlipCut);
  // Elevations and step are valid here, so the missing unit weight set below is the only reason to
  // refuse.
  CProjectLineData p = Project(CProjectLineData::kFill, site, 12, 10, 1);
  p.GetBase()->m_dFillGammaT = qv::kNoValue;
  std::string msg;
  EXPECT_FALSE(RunProjectCheck(p, &site.list, &msg));
  EXPECT_NE(msg.find("γt"), std::string::npos) << msg;
}

TEST_F(ConstructionStageTest, RecordReadsBackAndRefusesDamagedBytes) {
  TwoGrounds site(kOld, kCut, kSlipOld, kSlipCut);
  CProjectLineData p = Project(CProjectLineData::kCut, site, 21, 16, 1);
  p.m_strCaseName = "計画";
  std::string msg;
  ASSERT_TRUE(RunProjectCheck(p, &site.list, &msg)) << msg;
  const auto bytes = p.ToBytes();
  CProjectLineData back(CProjectLineData::kCut);
  back.FromBytes(bytes);
  // Comparing bytes covers everything the record writes without listing its fields.
  EXPECT_EQ(back.ToBytes(), bytes);
  EXPECT_EQ(back.GetBase()->GetSize(), 6);
  // Through the countermeasure section (modes 10, 11 and 13), cases bound
  // again by name.
  for (int mode : {CTaisakukou::kCutStage, CTaisakukou::kFillStage, CTaisakukou::kCutAnchorStage}) {
    CTaisakukou t;
    // The same cut project goes into whichever slot the mode uses, the fill slot included, so one
    // byte string serves as the expected result for all three modes.
    auto copy = std::make_unique<CProjectLineData>(CProjectLineData::kCut);
    copy->FromBytes(bytes);
    if (mode == CTaisakukou::kCutStage) Construction(t).m_pProjectKirido = std::move(copy);
    if (mode == CTaisakukou::kFillStage) Construction(t).m_pProjectMorido = std::move(copy);
    if (mode == CTaisakukou::kCutAnchorStage) {
      Construction(t).m_pCutAnchor = std::make_unique<CCutAnchorData>();
      Construction(t).m_pCutAnchor->m_project.FromBytes(bytes);
      // The anchor half has a case name separate from the project's, so it is set as well.
      Construction(t).m_pCutAnchor->m_anchor.m_strCaseName = "計画";
    }
    const TaisakuRecordKind* kind = FindTaisakuRecordKind(mode);
    ASSERT_NE(kind, nullptr) << mode;
    CArchive out(CArchive::Mode::Store);
    ASSERT_TRUE(kind->store(t, out));
    const auto stored = out.TakeBytes();
    CTaisakukou read;
    CArchive in(CArchive::Mode::Load, stored);
    kind->load(read, in, 1);
    // Case pointers are bound again after loading, through this lookup. It gives the base case for
    // 現況 and the planned case for any other name, so a base name lost on the way would show up as
    // the wrong pointer below.
    kind->rebind(read, [&](const std::string& name) { return name == "現況" ? &site.base : &site.plan; });
    const CProjectLineData* got = mode == CTaisakukou::kCutStage ? Construction(read).m_pProjectKirido.get()
                                  : mode == CTaisakukou::kFillStage
                                      ? Construction(read).m_pProjectMorido.get()
                                      : &Construction(read).m_pCutAnchor->m_project;
    ASSERT_NE(got, nullptr) << mode;
    EXPECT_EQ(got->ToBytes(), bytes) << mode;
    EXPECT_EQ(got->GetBase()->m_pBaseCase, &site.base) << mode;
    EXPECT_EQ(got->GetBase()->m_pPlanCase, &site.plan) << mode;
  }
  // Covers each proper prefix, starting with the empty one. The full length is left out because it
  // reads successfully.
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    CProjectLineData t;
    EXPECT_THROW(t.FromBytes({bytes.begin(), bytes.begin() + static_cast<long>(n)}), qv::ArchiveError) << n;
  }
  // A fixed seed makes a failing round repeatable.
  std::mt19937 rng(11);
  for (int round = 0; round < 2000; ++round) {
    auto b = bytes;
    // Overwrites one to four bytes and keeps the length. A position may be drawn twice or receive
    // its old value, so a round may leave the record unchanged and either outcome below is
    // accepted.
    for (int k = 1 + static_cast<int>(rng() % 4); k > 0; --k)
      b[rng() % b.size()] = static_cast<std::uint8_t>(rng());
    CProjectLineData t;
    try {
      t.FromBytes(b);
      // A damaged number can still be a legal one, so an accepted record is only checked for a
      // current stage inside its list. With six stages, index 5 passes and 6 fails, while a
      // negative index passes.
      EXPECT_LT(t.GetBase()->m_nCurStage, t.GetBase()->GetSize() + (t.GetBase()->m_nCurStage < 0 ? 1 : 0));
    } catch (const qv::ArchiveError&) {
      // A refusal partway through must not leave the stages read so far in the record.
      EXPECT_EQ(t.GetBase()->GetSize(), 0);
    }
  }
}

}  // namespace
