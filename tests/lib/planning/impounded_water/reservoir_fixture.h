#pragma once
// A sample reservoir embankment: a fill on a foundation layer with the
// reservoir on its left, searched over a centre range above the upstream
// slope; two rising and two falling water levels.

#include "lib/engine/embankment_section.h"
#include "lib/planning/impounded_water/tansui_arc.h"
#include "lib/sitemodel/case.h"

namespace qv::testing {

struct Reservoir {
  CConditionList list;
  CCase kase;
  CRepeatList repeats;
  CArcCase arc;
  CTansuiArc tansui;
  CArcSetRadius* set = nullptr;

  Reservoir() {
    UseOneMetreSlices();
    CCase::SetGanmaW(9.81);
    list.m_dXMin = 0, list.m_dXMax = 90, list.m_dYMin = 0, list.m_dYMax = 35;
    CSpTopograph* terrain = AddTerrain(list, "堤体",
                                       {CDPoint(0, 10), CDPoint(20, 10), CDPoint(40, 22), CDPoint(48, 22),
                                        CDPoint(68, 10), CDPoint(90, 10)});
    const int fill = AddStratumProp(list, "盛土", 10, 28, 18, 20),
              base = AddStratumProp(list, "基礎", 25, 30, 19, 20);
    AddStratum(terrain, {{20, 10}, {40, 22}, {48, 22}, {68, 10}}, fill);
    AddStratum(terrain, {{0, 10}, {20, 10}, {68, 10}, {90, 10}, {90, 0}, {0, 0}}, base);
    list.BindStrata();
    list.m_dModelBottom = 0;
    kase.Init(&list);
    kase.SetCaseName("貯水池");
    kase.SetActive(kKindTopograph, 0, true);
    kase.m_dPlanFsN = 1.2;
    kase.m_dPlanFsE = 1.0;
    kase.m_dKh = 0.15;

    set = AddCentreRange(repeats, arc);
    set->m_dX1 = 30, set->m_dX2 = 44, set->m_nCountX = 5;
    set->m_dY1 = 28, set->m_dY2 = 40, set->m_nCountY = 4;
    set->m_dFrom = 10, set->m_dTo = 34, set->m_nCount = 7;

    CTansuiData& d = tansui.GetData();
    d.m_nMethod = 0;
    d.m_bQuake = 1;
    d.GetTansuiBase() = {1.2, 1.0};
    for (double h : {14.0, 19.0}) {
      CTansui t;
      t.m_dLevel = t.m_dLevel2 = h;
      d.GetArrayUp().push_back(t);
    }
    for (double h : {16.0, 12.0}) {
      CTansui t;
      t.m_dLevel = h;
      t.m_dLevel2 = 20;
      t.m_dRatio = 50;
      d.GetArrayDown().push_back(t);
    }
    tansui.SetArcCase(&arc);
  }

  // The impounded-water search as the dialog runs it, on a copy of the case.
  bool Calculate(CCase& copy) {
    copy = kase;
    copy.m_nCalcType = 1;
    tansui.SetData(&copy, &list, {});
    set->SetDataPtr(&copy, &list, &arc, &repeats);
    tansui.KeisanJouken(set);
    return tansui.Keisan(set, nullptr, nullptr);
  }
};

}  // namespace qv::testing
