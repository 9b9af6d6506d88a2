#pragma once
// A dry site of one soil (c 10, φ 20°, γ 20) with a given terrain and a slip
// surface of straight sections or one circle, for the earthwork tests.

#include <cmath>
#include <memory>
#include <vector>

#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/stratum.h"

namespace qv::earthwork::testing {

struct SoilSite {
  CConditionList list;
  CCase kase;

  // below: the lower stratum's top (the ground when empty); the ground
  // above it is a second stratum polygon of the same soil.
  explicit SoilSite(const std::vector<CDPoint>& ground, const std::vector<CDPoint>& below = {}, double c = 10,
                    double phi = 20, double gamma = 20) {
    auto* terrain = static_cast<CSpTopograph*>(list.CreateShape(kKindTopograph));
    for (auto p : ground) terrain->Add(p);
    auto prop = std::make_unique<CStratumProp>();
    prop->m_strName = "砂質土";
    prop->SetValue(CStratumProp::kC, c);
    prop->SetValue(CStratumProp::kPhi, phi);
    prop->SetValue(CStratumProp::kGammaT, gamma);
    prop->SetValue(CStratumProp::kGammaSat, gamma);
    const int id = list.AddNewStratumProp(std::move(prop));
    const std::vector<CDPoint>& top = below.empty() ? ground : below;
    if (!below.empty()) {
      auto f = std::make_unique<CSpStratum>();
      for (auto p : ground) f->Add(p);
      for (auto it = below.rbegin(); it != below.rend(); ++it) f->Add(*it);
      f->SetPropID(id);
      terrain->AddNewStratum(std::move(f));
    }
    auto s = std::make_unique<CSpStratum>();
    for (auto p : top) s->Add(p);
    s->Add(CDPoint(top.back().x, 0));
    s->Add(CDPoint(top.front().x, 0));
    s->SetPropID(id);
    terrain->AddNewStratum(std::move(s));
    list.BindStrata();
    list.m_dModelBottom = 0;
    face = static_cast<CSpSlideFace*>(list.CreateShape(kKindSlideFace));
    kase.Init(&list);
    kase.SetCaseName("盛土");
    kase.SetActive(kKindTopograph, 0, true);
    kase.SetActive(kKindSlideFace, 0, true);
    kase.m_nCalcType = 0;  // Fellenius
    kase.m_dPlanFsN = 1.2;
  }
  void SetPolyline(const std::vector<CDPoint>& pts) {
    face->RemoveAll();
    for (auto p : pts) face->InsertPoint(face->GetSize(), p, 0, 2, 0);
  }
  void SetCircle(double xc, double yc, double r) {
    face->RemoveAll();
    for (double a : {200.0, 250.0, 300.0}) {
      const double t = a * 3.14159265358979 / 180;
      face->InsertPoint(face->GetSize(), CDPoint(xc + r * std::cos(t), yc + r * std::sin(t)), 1, 2, 0);
    }
    face->SetOR(xc, yc, r);
  }

  CSpSlideFace* face = nullptr;
};

// The slope of the branch tests: toe at (4, 10), flat at 8 from x 8 to 20,
// head at (30, 20); the mass slides to the left.
inline const std::vector<CDPoint> kSlope{{0, 10}, {10, 10}, {20, 20}, {40, 20}};
inline const std::vector<CDPoint> kSlip{{4, 10}, {8, 8}, {20, 8}, {25, 14}, {30, 20}};

}  // namespace qv::earthwork::testing
