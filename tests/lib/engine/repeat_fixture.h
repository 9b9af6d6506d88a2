#pragma once
// The driver tests' slope as a repeated-arc case: no specified slip
// surface, one centre range over the slope (way 0, centre grid and radii)
// set in the arc case.  HomogeneousRepeatSite: the same for a slope of one
// soil, the published simple slope (c 3, φ 19.6, γ 20 in kN and m).

#include <cstdint>
#include <vector>

#include "lib/base/archive.h"
#include "lib/engine/arc_case.h"
#include "lib/engine/repeat_list.h"
#include "lib/sitemodel/doc_version.h"
#include "site_fixture.h"

namespace qv::engine::testing {

// The bytes an object's Serialize writes.
template <class T>
std::vector<std::uint8_t> StoredBytes(T& object) {
  CArchive ar(CArchive::Mode::Store);
  object.Serialize(ar);
  return ar.TakeBytes();
}

// The data-file version in force for one test's reads and writes.
struct VersionScope {
  int saved = QklvGetDocVer();
  explicit VersionScope(int v) { QklvSetDocVer(v); }
  ~VersionScope() { QklvSetDocVer(saved); }
};

// An arc case with one active centre range: a grid of centres from
// (x1, y1) to (x2, y2) with nx × ny nodes and n radii from r1 to r2.
struct ArcSearch {
  CRepeatList repeats;
  CArcCase arc;
  CArcSetRadius* set = nullptr;

  struct Range {
    double x1, x2;
    int nx;
    double y1, y2;
    int ny;
    double r1, r2;
    int n;
  };
  void SetRange(CCase& kase, CConditionList& list, const Range& g) {
    arc.Init(&repeats);
    const int i = repeats.AddArc(0);
    arc.Add(CArcCase::kCentreRange);
    arc.SetActive(CArcCase::kCentreRange, i, true);
    set = repeats.GetArcSet(i);
    set->m_dX1 = g.x1, set->m_dX2 = g.x2, set->m_nCountX = g.nx;
    set->m_dY1 = g.y1, set->m_dY2 = g.y2, set->m_nCountY = g.ny;
    set->m_dFrom = g.r1, set->m_dTo = g.r2, set->m_nCount = g.n;
    set->SetDataPtr(&kase, &list, &arc, &repeats);
  }
  CRepMesh* Run(int threads = 1, RepeatProgress progress = {}) {
    set->SetSearchControl({threads, std::move(progress)});
    return set->CalcRepeat(nullptr, nullptr, 0, 0);
  }
};

struct RepeatSite : Site, ArcSearch {
  RepeatSite() {
    kase.SetInActive(kKindSlideFace, 0);
    // From arcs that stay above the ground to arcs below the model bottom.
    SetRange(kase, list, {25, 45, 5, 28, 40, 4, 5, 45, 9});
  }
};

// A 1:2 slope of one soil from y 25 to 35 over a base at 20, one stratum
// polygon, no water, and a centre grid over the slope's face.
struct HomogeneousRepeatSite : ArcSearch {
  CConditionList list;
  CCase kase;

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
    for (auto p :
         {CDPoint(0, 25), CDPoint(30, 25), CDPoint(50, 35), CDPoint(90, 35), CDPoint(90, 20), CDPoint(0, 20)})
      poly->Add(p);
    poly->SetPropID(id);
    terrain->AddNewStratum(std::move(poly));
    list.BindStrata();
    list.m_dModelBottom = 20;
    kase.Init(&list);
    kase.SetCaseName("一様");
    kase.SetActive(kKindTopograph, 0, true);
    SetRange(kase, list, {26, 40, 8, 44, 58, 8, 12, 36, 13});
  }
};

}  // namespace qv::engine::testing
