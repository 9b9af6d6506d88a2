#pragma once
// An embankment on soft ground searched with repeated arcs: a 4 m fill
// (stratum 0) on 6 m of soft clay (stratum 1) over a firm layer (stratum
// 2); the centre range lies above the left slope, so the arcs run from the
// toe through the clay up into the fill's crest.

#include <memory>

#include "lib/engine/arc_case.h"
#include "lib/engine/repeat/arc_set.h"
#include "lib/engine/repeat_list.h"
#include "lib/engine/slice_list.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/stratum.h"

namespace qv::testing {

struct SoftGround {
  CConditionList list;
  CCase kase;
  CRepeatList repeats;
  CArcCase arc;
  CArcSetRadius* set = nullptr;

  SoftGround() {
    CSliceList::m_bEnRegDist = 1;
    CSliceList::m_regDist = 1.0;
    list.m_dXMin = 0, list.m_dXMax = 70, list.m_dYMin = 0, list.m_dYMax = 30;
    auto* terrain = static_cast<CSpTopograph*>(list.CreateShape(kKindTopograph));
    terrain->SetName("盛土断面");
    for (auto p : {CDPoint(0, 10), CDPoint(24, 10), CDPoint(30, 14), CDPoint(40, 14), CDPoint(46, 10), CDPoint(70, 10)})
      terrain->Add(p);
    auto prop = [&](const char* name, double c, double phi, double gt, double gs) {
      auto p = std::make_unique<CStratumProp>();
      p->m_strName = name;
      p->SetValue(CStratumProp::kC, c);
      p->SetValue(CStratumProp::kPhi, phi);
      p->SetValue(CStratumProp::kGammaT, gt);
      p->SetValue(CStratumProp::kGammaSat, gs);
      return list.AddNewStratumProp(std::move(p));
    };
    const int fill = prop("盛土", 8, 30, 19, 20), clay = prop("軟弱粘土", 18, 0, 16, 16.5),
              firm = prop("支持層", 60, 35, 20, 21);
    auto poly = [&](std::initializer_list<CDPoint> pts, int p) {
      auto s = std::make_unique<CSpStratum>();
      for (auto q : pts) s->Add(q);
      s->SetPropID(p);
      terrain->AddNewStratum(std::move(s));
    };
    poly({{24, 10}, {30, 14}, {40, 14}, {46, 10}}, fill);
    poly({{0, 10}, {24, 10}, {46, 10}, {70, 10}, {70, 4}, {0, 4}}, clay);
    poly({{0, 4}, {70, 4}, {70, 0}, {0, 0}}, firm);
    list.BindStrata();
    list.m_dModelBottom = 0;
    kase.Init(&list);
    kase.SetCaseName("盛土");
    kase.SetActive(kKindTopograph, 0, true);
    kase.m_dPlanFsN = 1.2;

    arc.Init(&repeats);
    const int i = repeats.AddArc(0);
    arc.Add(CArcCase::kCentreRange);
    arc.SetActive(CArcCase::kCentreRange, i, true);
    set = repeats.GetArcSet(i);
    set->SetName("中心範囲1");
    set->m_dX1 = 26, set->m_dX2 = 34, set->m_nCountX = 5;
    set->m_dY1 = 18, set->m_dY2 = 24, set->m_nCountY = 4;
    set->m_dFrom = 10, set->m_dTo = 18, set->m_nCount = 5;
  }

  // The soft-ground case: the fill is the embankment, cracked to depth.
  void MakeCrackCase(double depth) {
    arc.m_bSoftCrack = 1;
    arc.SetWeakSoil(0);
    arc.m_nCrackKind = isvalids(depth) ? 1 : 0;
    arc.m_dCrackDepth = depth;
  }

  CRepMesh* Run() {
    set->SetDataPtr(&kase, &list, &arc, &repeats);
    return set->CalcRepeat(nullptr, nullptr, 0, 0);
  }
};

}  // namespace qv::testing
