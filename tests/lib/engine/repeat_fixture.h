#pragma once
// The driver tests' slope as a repeated-arc case: no specified slip
// surface, one centre range over the slope (way 0, centre grid and radii)
// set in the arc case.  HomogeneousRepeatSite: the same for a slope of one
// soil, the published simple slope (c 3, φ 19.6, γ 20 in kN and m).

#include "lib/engine/arc_case.h"
#include "lib/engine/repeat_list.h"
#include "lib/sitemodel/doc_version.h"
#include "site_fixture.h"

namespace qv::engine::testing {

// The data-file version in force for one test's reads and writes.
struct VersionScope {
  int saved = QklvGetDocVer();
  explicit VersionScope(int v) { QklvSetDocVer(v); }
  ~VersionScope() { QklvSetDocVer(saved); }
};

struct RepeatSite : Site {
  CRepeatList repeats;
  CArcCase arc;
  CArcSetRadius* set = nullptr;

  RepeatSite() {
    kase.SetInActive(kKindSlideFace, 0);
    arc.Init(&repeats);
    const int i = repeats.AddArc(0);
    arc.Add(CArcCase::kCentreRange);
    arc.SetActive(CArcCase::kCentreRange, i, true);
    set = repeats.GetArcSet(i);
    set->m_dX1 = 25, set->m_dX2 = 45, set->m_nCountX = 5;
    set->m_dY1 = 28, set->m_dY2 = 40, set->m_nCountY = 4;
    // From arcs that stay above the ground to arcs below the model bottom.
    set->m_dFrom = 5, set->m_dTo = 45, set->m_nCount = 9;
    set->SetDataPtr(&kase, &list, &arc, &repeats);
  }

  CRepMesh* Run(int threads = 1, RepeatProgress progress = {}) {
    set->SetSearchControl({threads, std::move(progress)});
    return set->CalcRepeat(nullptr, nullptr, 0, 0);
  }
};

// A 1:2 slope of one soil from y 25 to 35 over a base at 20, one stratum
// polygon, no water, and a centre grid over the slope's face.
struct HomogeneousRepeatSite {
  CConditionList list;
  CCase kase;
  CStratumProp* soil = nullptr;
  CRepeatList repeats;
  CArcCase arc;
  CArcSetRadius* set = nullptr;

  HomogeneousRepeatSite() {
    auto* terrain = static_cast<CSpTopograph*>(list.CreateShape(kKindTopograph));
    for (auto p : {CDPoint(0, 25), CDPoint(30, 25), CDPoint(50, 35), CDPoint(90, 35)}) terrain->Add(p);
    auto prop = std::make_unique<CStratumProp>();
    prop->m_strName = "盛土";
    prop->SetValue(CStratumProp::kC, 3.0);
    prop->SetValue(CStratumProp::kPhi, 19.6);
    prop->SetValue(CStratumProp::kGammaT, 20.0);
    prop->SetValue(CStratumProp::kGammaSat, 20.0);
    const int id = list.AddNewStratumProp(std::move(prop));
    auto poly = std::make_unique<CSpStratum>();
    for (auto p : {CDPoint(0, 25), CDPoint(30, 25), CDPoint(50, 35), CDPoint(90, 35), CDPoint(90, 20), CDPoint(0, 20)})
      poly->Add(p);
    poly->SetPropID(id);
    terrain->AddNewStratum(std::move(poly));
    list.BindStrata();
    list.m_dModelBottom = 20;
    soil = list.GetStratumProp(id);
    kase.Init(&list);
    kase.SetCaseName("一様");
    kase.SetActive(kKindTopograph, 0, true);
    arc.Init(&repeats);
    const int i = repeats.AddArc(0);
    arc.Add(CArcCase::kCentreRange);
    arc.SetActive(CArcCase::kCentreRange, i, true);
    set = repeats.GetArcSet(i);
    set->m_dX1 = 26, set->m_dX2 = 40, set->m_nCountX = 8;
    set->m_dY1 = 44, set->m_dY2 = 58, set->m_nCountY = 8;
    set->m_dFrom = 12, set->m_dTo = 36, set->m_nCount = 13;
    set->SetDataPtr(&kase, &list, &arc, &repeats);
  }

  CRepMesh* Run() { return set->CalcRepeat(nullptr, nullptr, 0, 0); }
};

}  // namespace qv::engine::testing
