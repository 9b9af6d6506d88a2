#pragma once
// A cut into a real site for the tests of cutting with anchors: the ground
// before the works is the case's terrain raised by a depth between two x
// (1 m ramps at both ends), over the case's strata with the raised part as
// one more stratum of the top soil.  The case itself is the planned
// terrain; the new case on the raised ground is the base case.

#include <algorithm>
#include <memory>
#include <string>

#include "lib/base/geometry.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/stratum.h"

namespace planningtest {

// The base case on the raised ground (the planned case's slip surface,
// water and method); null when the case has no terrain.
inline std::unique_ptr<CCase> GroundBeforeCut(CConditionList& list, const CCase& planned, double x0,
                                              double x1, double depth, const std::string& name = "切土前") {
  const auto* terrain = static_cast<const CSpTopograph*>(planned.GetActiveShape(kKindTopograph, &list));
  if (!terrain || !terrain->GetPolyArray() || terrain->GetPolyArray()->GetSize() == 0) return nullptr;
  const std::vector<qv::Pt> line = terrain->ValidPts();
  auto y = [&](double x) { return *qv::YAtX(line, x); };
  auto raised = [&](double x) { return y(x) + depth * std::clamp(std::min(x - x0, x1 - x), 0.0, 1.0); };
  std::vector<double> xs = {x0, x0 + 1, x1 - 1, x1};
  for (const qv::Pt& p : line) xs.push_back(p.x);
  std::sort(xs.begin(), xs.end());
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
  // The top soil: the stratum whose polygon reaches the ground highest.
  int topProp = -1;
  double top = -1e300;
  for (int i = 0; i < terrain->GetPolyArray()->GetSize(); ++i) {
    const auto* s = static_cast<const CSpStratum*>(terrain->GetPolyArray()->GetAt(i));
    for (const CDPoint& p : s->Points())
      if (p.IsValidPoint() && p.y > top) top = p.y, topProp = s->GetPropID();
  }
  auto* old = static_cast<CSpTopograph*>(list.CreateShape(kKindTopograph));
  *old = *terrain;
  old->SetName(name);
  old->RemoveAll();
  for (double x : xs) old->Add(CDPoint(x, raised(x)));
  auto hump = std::make_unique<CSpStratum>();
  for (double x : xs)
    if (x >= x0 && x <= x1) hump->Add(CDPoint(x, raised(x)));
  for (auto it = xs.rbegin(); it != xs.rend(); ++it)
    if (*it > x0 && *it < x1) hump->Add(CDPoint(*it, y(*it)));
  hump->SetPropID(topProp);
  old->AddNewStratum(std::move(hump));
  list.BindStrata();
  auto base = std::make_unique<CCase>(planned);
  base->AdjustDatasize(&list);
  base->SetCaseName(name);
  base->SetActive(kKindTopograph, list.GetShapeArrayPtr(kKindTopograph)->GetSize() - 1, true);
  return base;
}

}  // namespace planningtest
