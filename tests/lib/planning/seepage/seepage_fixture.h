#pragma once
// A rectangular dam 20 m long and 10 m high on an impermeable base, water
// 8 m deep on the left and 2 m on the right, one soil with kx = ky = 1e-5
// m/s, a specified slip through the downstream half, and its seepage driver.

#include "lib/engine/embankment_section.h"
#include "lib/planning/seepage/sause_data.h"
#include "lib/sitemodel/case.h"

namespace qv::testing {

struct SeepageDam {
  CConditionList list;
  CCase kase;
  CRepeatList repeats;
  CArcCase arc;
  CSauseDriver d;
  CStratumProp* prop = nullptr;
  static constexpr double kK = 1e-5, kL = 20, kH1 = 8, kH2 = 2;

  SeepageDam() {
    UseOneMetreSlices();
    CCase::SetGanmaW(9.81);
    list.m_dXMin = 0, list.m_dXMax = 20, list.m_dYMin = 0, list.m_dYMax = 12;
    CSpTopograph* terrain = AddTerrain(list, "堤体", {CDPoint(0, 10), CDPoint(20, 10)});
    const int id = AddStratumProp(list, "砂質土", 5, 30, 18, 20);
    AddStratum(terrain, {{0, 10}, {20, 10}, {20, 0}, {0, 0}}, id);
    list.BindStrata();
    list.m_dModelBottom = 0;
    prop = list.GetStratumProp(id);
    prop->SetValue(15, kK);
    prop->SetValue(16, kK);
    prop->SetValue(17, 1e-4);
    prop->SetValue(21, 40);
    prop->SetValue(22, 5);
    // Gardner-like tables of kind 1: kr(s) and Se(s), steep enough that
    // the unsaturated zone carries little flow.
    prop->SetSauTokusei(2, {{0, 1}, {0.2, 0.05}, {0.5, 1e-3}, {2, 1e-6}});
    prop->SetSauTokusei(3, {{0, 1}, {0.2, 0.8}, {0.5, 0.4}, {2, 0.1}});
    auto* water = list.CreateShape(kKindWaterLevel);
    water->Add(CDPoint(0, kH1));
    water->Add(CDPoint(20, kH2));
    auto* face = static_cast<CSpSlideFace*>(list.CreateShape(kKindSlideFace));
    for (auto p : {CDPoint(6, 10), CDPoint(10, 3), CDPoint(16, 3), CDPoint(19.5, 10)})
      face->InsertPoint(face->GetSize(), p, 0, 2, 0);
    kase.Init(&list);
    kase.SetCaseName("矩形ダム");
    kase.SetActive(kKindTopograph, 0, true);
    kase.SetActive(kKindWaterLevel, 0, true);
    kase.SetActive(kKindSlideFace, 0, true);
    kase.m_nCalcType = 2;  // modified Fellenius
    kase.m_dPlanFsN = 1.2;

    d.m_pCase = &kase;
    d.m_strCaseName = kase.GetCaseName();
    d.m_pList = &list;
    d.m_nKind = 1;
    d.m_dMeshSize = 0.5;
    d.m_nFlowUnit = CSauseDriver::kPerDay;
    d.m_nCharSelector = 1;
    d.m_stages.push_back({0, 3600, 600, 0, kH1, kH2});
  }

  // Milder curves, as engineers enter them for a transient run.
  void UseMildCurves() {
    prop->SetSauTokusei(2, {{0, 1}, {0.5, 0.3}, {1, 0.05}, {2, 0.005}, {5, 1e-4}, {20, 1e-6}});
    prop->SetSauTokusei(3, {{0, 1}, {0.5, 0.8}, {1, 0.5}, {2, 0.3}, {5, 0.15}, {20, 0.05}});
  }

  // Dupuit–Charny discharge per metre (m³/s/m).
  static double Charny() { return kK * (kH1 * kH1 - kH2 * kH2) / (2 * kL); }
};

}  // namespace qv::testing
