#pragma once
// A small site model for the driver tests: a 1:2 slope with two stratum
// polygons, a water level and one slip surface; the same geometry as
// testing::SlopeSite of the core tests.

#include <cmath>
#include <memory>
#include <utility>

#include "lib/engine/calc_driver.h"
#include "lib/engine/slice_list.h"

#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/stratum.h"

namespace qv::engine::testing {

struct Site {
  CConditionList list;
  CCase kase;
  CSpSlideFace* face = nullptr;
  CStratumProp* upper = nullptr;
  CStratumProp* lower = nullptr;

  Site() {
    auto* terrain = static_cast<CSpTopograph*>(list.CreateShape(kKindTopograph));
    for (auto p : {CDPoint(0, 10), CDPoint(20, 10), CDPoint(40, 20), CDPoint(70, 20)}) terrain->Add(p);
    auto addProp = [&](double c, double phi, double gt, double gs) {
      auto p = std::make_unique<CStratumProp>();
      p->m_strName = c < 10 ? "上層" : "下層";
      p->SetValue(CStratumProp::kC, c);
      p->SetValue(CStratumProp::kPhi, phi);
      p->SetValue(CStratumProp::kGammaT, gt);
      p->SetValue(CStratumProp::kGammaSat, gs);
      return list.AddNewStratumProp(std::move(p));
    };
    const int up = addProp(8, 25, 18, 19), low = addProp(15, 18, 17, 18.5);
    auto poly = [&](std::initializer_list<CDPoint> pts, int prop) {
      auto s = std::make_unique<CSpStratum>();
      for (auto p : pts) s->Add(p);
      s->SetPropID(prop);
      terrain->AddNewStratum(std::move(s));
    };
    const double yl = 7, y20 = 7 + 20.0 / 14, y40 = 7 + 40.0 / 14, yr = 12;
    poly({{0, 10}, {20, 10}, {40, 20}, {70, 20}, {70, yr}, {40, y40}, {20, y20}, {0, yl}}, up);
    poly({{0, yl}, {20, y20}, {40, y40}, {70, yr}, {70, 0}, {0, 0}}, low);
    list.BindStrata();
    list.m_dModelBottom = 0;
    upper = list.GetStratumProp(up);
    lower = list.GetStratumProp(low);
    auto* water = list.CreateShape(kKindWaterLevel);
    for (auto p : {CDPoint(0, 8), CDPoint(35, 14), CDPoint(70, 16)}) water->Add(p);
    face = static_cast<CSpSlideFace*>(list.CreateShape(kKindSlideFace));
    SetCircle(30, 32, 26);
    kase.Init(&list);
    kase.SetCaseName("ケース1");
    kase.SetActive(kKindTopograph, 0, true);
    kase.SetActive(kKindWaterLevel, 0, true);
    kase.SetActive(kKindSlideFace, 0, true);
    kase.m_nCalcType = 0;
  }

  // A single-arc slip surface: three points on the circle, arc sections.
  void SetCircle(double xc, double yc, double r, int strengthType = 2) {
    face->RemoveAll();
    for (double a : {200.0, 250.0, 300.0}) {
      const double t = a * 3.14159265358979 / 180;
      face->InsertPoint(face->GetSize(), CDPoint(xc + r * std::cos(t), yc + r * std::sin(t)), 1,
                        static_cast<std::uint16_t>(strengthType), 0);
    }
    face->SetOR(xc, yc, r);
  }

  // The R/a method's arc-line-arc slip surface: a head arc through
  // (50,20) (46,15) (42,12), straight to (22,6), then an arc tangent to the
  // straight section down to (8,10).
  void SetArcLineArc() {
    face->RemoveAll();
    face->SetOR(kNoValue, kNoValue, kNoValue);
    face->InsertPoint(0, CDPoint(50, 20), 1, 2, 0);
    face->InsertPoint(1, CDPoint(46, 15), 0, 2, 0);
    face->InsertPoint(2, CDPoint(42, 12), 0, 2, 0);
    face->InsertPoint(3, CDPoint(22, 6), 3, 2, 0);
    face->InsertPoint(4, CDPoint(8, 10), 0, 2, 0);
    kase.m_nCalcType = 3;
  }
};

// The case check's code and, when it passes, the normal safety factor.
inline std::pair<int, double> CheckAndFs(Site& s) {
  CSliceList sl;
  const int code = sl.CheckFsCalculatable(&s.list, &s.kase);
  double fsN = kNoValue, fsE = kNoValue, prN = kNoValue, prE = kNoValue;
  if (code == 0) {
    CCalcDriver d;
    d.CreateCalc(&s.kase);
    d.SetDataPtr(&s.kase, &s.list);
    d.KeisanFsPr(&fsN, &fsE, &prN, &prE, kNoValue, kNoValue, &sl);
  }
  return {code, fsN};
}

}  // namespace qv::engine::testing
