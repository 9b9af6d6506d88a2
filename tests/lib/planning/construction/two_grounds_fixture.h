#pragma once
// A site of two grounds for the construction-stage tests: one soil under
// the ground before the works and the planned terrain, each with its own
// slip surface and case.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lib/engine/slice_list.h"
#include "lib/planning/step_runner.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/stratum.h"

namespace planningtest {

// One soil (c 10, φ 20°, γ 20) under two terrains: the ground before the
// works (0) and the planned terrain (1), each with its slip surface.
struct TwoGrounds {
  CConditionList list;
  CCase base, plan;
  TwoGrounds(const std::vector<CDPoint>& old, const std::vector<CDPoint>& planned,
             const std::vector<CDPoint>& slipOld, const std::vector<CDPoint>& slipPlanned) {
    auto prop = std::make_unique<CStratumProp>();
    prop->m_strName = "砂質土";
    prop->SetValue(CStratumProp::kC, 10);
    prop->SetValue(CStratumProp::kPhi, 20);
    prop->SetValue(CStratumProp::kGammaT, 20);
    prop->SetValue(CStratumProp::kGammaSat, 20);
    const int id = list.AddNewStratumProp(std::move(prop));
    for (const auto* ground : {&old, &planned}) {
      auto* terrain = static_cast<CSpTopograph*>(list.CreateShape(kKindTopograph));
      for (auto p : *ground) terrain->Add(p);
      auto s = std::make_unique<CSpStratum>();
      for (auto p : *ground) s->Add(p);
      s->Add(CDPoint(ground->back().x, 0));
      s->Add(CDPoint(ground->front().x, 0));
      s->SetPropID(id);
      terrain->AddNewStratum(std::move(s));
    }
    list.BindStrata();
    list.m_dModelBottom = 0;
    for (const auto* slip : {&slipOld, &slipPlanned}) {
      auto* face = static_cast<CSpSlideFace*>(list.CreateShape(kKindSlideFace));
      for (auto p : *slip) face->InsertPoint(face->GetSize(), p, 0, 2, 0);
    }
    int k = 0;
    for (CCase* c : {&base, &plan}) {
      c->Init(&list);
      c->SetCaseName(k == 0 ? "現況" : "計画");
      c->SetActive(kKindTopograph, k, true);
      c->SetActive(kKindSlideFace, k, true);
      c->m_nCalcType = 0;  // Fellenius
      c->m_dPlanFsN = 1.2;
      ++k;
    }
  }
  double OwnFs(CCase& c) {
    CStepRunner r;
    std::string why;
    EXPECT_TRUE(r.SetCase(&list, &c, &why)) << why;
    return r.Run().fsN;
  }
};

const std::vector<CDPoint> kOld{{0, 10}, {10, 10}, {20, 20}, {40, 20}};
// A cut of the upper slope down to 16 and a bench.
const std::vector<CDPoint> kCut{{0, 10}, {10, 10}, {16, 16}, {24, 16}, {40, 20}};
// A counterweight fill at the toe up to 12.
const std::vector<CDPoint> kFill{{0, 10}, {2, 10}, {6, 12}, {12, 12}, {20, 20}, {40, 20}};
// The slip of the planned cut ends on the bench; the base case's is its
// end section carried to the old ground.
const std::vector<CDPoint> kSlipCut{{4, 10}, {8, 8}, {20, 8}, {24, 16}};
const std::vector<CDPoint> kSlipOld{{4, 10}, {8, 8}, {20, 8}, {26, 20}};

// Slices by the lines' corners only (no regular width) while a test runs.
class SlicingByCorners : public ::testing::Test {
 protected:
  void SetUp() override { CSliceList::m_bEnRegDist = 0; }
  void TearDown() override {
    CSliceList::m_bEnRegDist = savedOn;
    CSliceList::m_regDist = savedWidth;
  }
  const int savedOn = CSliceList::m_bEnRegDist;
  const double savedWidth = CSliceList::m_regDist;
};

}  // namespace planningtest
