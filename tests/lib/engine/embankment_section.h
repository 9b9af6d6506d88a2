#pragma once
// Building blocks of the sample embankment sections the repeated-arc tests
// search: a terrain line, its stratum properties and polygons, and one
// active centre range in the arc case.

#include <initializer_list>
#include <memory>

#include "lib/engine/arc_case.h"
#include "lib/engine/repeat/arc_set.h"
#include "lib/engine/repeat_list.h"
#include "lib/engine/slice_list.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/stratum.h"

namespace qv::testing {

// Slices of 1 m, as the sample sections are checked with.
inline void UseOneMetreSlices() {
  CSliceList::m_bEnRegDist = 1;
  CSliceList::m_regDist = 1.0;
}

inline CSpTopograph* AddTerrain(CConditionList& list, const char* name, std::initializer_list<CDPoint> pts) {
  auto* terrain = static_cast<CSpTopograph*>(list.CreateShape(kKindTopograph));
  terrain->SetName(name);
  for (auto p : pts) terrain->Add(p);
  return terrain;
}

// A stratum property (c, φ, γt, γsat); returns its id.
inline int AddStratumProp(CConditionList& list, const char* name, double c, double phi, double gt,
                          double gs) {
  auto p = std::make_unique<CStratumProp>();
  p->m_strName = name;
  p->SetValue(CStratumProp::kC, c);
  p->SetValue(CStratumProp::kPhi, phi);
  p->SetValue(CStratumProp::kGammaT, gt);
  p->SetValue(CStratumProp::kGammaSat, gs);
  return list.AddNewStratumProp(std::move(p));
}

inline void AddStratum(CSpTopograph* terrain, std::initializer_list<CDPoint> pts, int prop) {
  auto s = std::make_unique<CSpStratum>();
  for (auto q : pts) s->Add(q);
  s->SetPropID(prop);
  terrain->AddNewStratum(std::move(s));
}

// One centre range, active in the arc case (which is bound to the list).
inline CArcSetRadius* AddCentreRange(CRepeatList& repeats, CArcCase& arc) {
  arc.Init(&repeats);
  const int i = repeats.AddArc(0);
  arc.Add(CArcCase::kCentreRange);
  arc.SetActive(CArcCase::kCentreRange, i, true);
  return repeats.GetArcSet(i);
}

}  // namespace qv::testing
