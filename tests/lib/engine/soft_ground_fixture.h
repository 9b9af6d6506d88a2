#pragma once
// An embankment on soft ground searched with repeated arcs: a 4 m fill
// (stratum 0) on 6 m of soft clay (stratum 1) over a firm layer (stratum
// 2); the centre range lies above the left slope, so the arcs run from the
// toe through the clay up into the fill's crest.

#include "lib/engine/embankment_section.h"
#include "lib/sitemodel/case.h"

namespace qv::testing {

struct SoftGround {
  CConditionList list;
  CCase kase;
  CRepeatList repeats;
  CArcCase arc;
  CArcSetRadius* set = nullptr;

  SoftGround() {
    UseOneMetreSlices();
    list.m_dXMin = 0, list.m_dXMax = 70, list.m_dYMin = 0, list.m_dYMax = 30;
    CSpTopograph* terrain = AddTerrain(list, "盛土断面",
                                       {CDPoint(0, 10), CDPoint(24, 10), CDPoint(30, 14), CDPoint(40, 14),
                                        CDPoint(46, 10), CDPoint(70, 10)});
    const int fill = AddStratumProp(list, "盛土", 8, 30, 19, 20),
              clay = AddStratumProp(list, "軟弱粘土", 18, 0, 16, 16.5),
              firm = AddStratumProp(list, "支持層", 60, 35, 20, 21);
    AddStratum(terrain, {{24, 10}, {30, 14}, {40, 14}, {46, 10}}, fill);
    AddStratum(terrain, {{0, 10}, {24, 10}, {46, 10}, {70, 10}, {70, 4}, {0, 4}}, clay);
    AddStratum(terrain, {{0, 4}, {70, 4}, {70, 0}, {0, 0}}, firm);
    list.BindStrata();
    list.m_dModelBottom = 0;
    kase.Init(&list);
    kase.SetCaseName("盛土");
    kase.SetActive(kKindTopograph, 0, true);
    kase.m_dPlanFsN = 1.2;

    set = AddCentreRange(repeats, arc);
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
