#pragma once
// One small section for the drawing tests: a slope rising to the right
// with two stratum polygons, a water level, a slip surface whose arc ends
// in a vertical head section (a tension crack), a load whose range was
// typed right to left and a boring with a Japanese name; and a control
// that logs the layer definitions it gets.

#include <string>
#include <vector>

#include "../lib/engine/site_fixture.h"

#include "interchange/cad_export.h"
#include "lib/cad/h_zv5gen2.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"

namespace cadfx {

// The driver tests' slope (two stratum polygons "上層" and "下層", water
// level, stratum properties) with a section of its own.
struct Section : qv::engine::testing::Site {
  CSpTopograph* terrain = nullptr;
  CSpOverLoad* load = nullptr;
  CSpBoring* boring = nullptr;

  explicit Section(bool strata = true) {
    list.m_dXMin = 0, list.m_dXMax = 70, list.m_dYMin = 0, list.m_dYMax = 30;
    list.m_dGridPitchX = list.m_dGridPitchY = 5;
    list.m_dLabelPitchX = list.m_dLabelPitchY = 10;
    terrain = static_cast<CSpTopograph*>(list.GetShape(kKindTopograph, 0));
    if (!strata) terrain->SetPolyArray(nullptr);
    list.GetShape(kKindWaterLevel, 0)->SetName("W1");
    // A straight toe, an arc leaving it tangentially, then a vertical head
    // section up through the ground: the slices end in a crack.
    face->RemoveAll();
    face->SetOR(qv::kNoValue, qv::kNoValue, qv::kNoValue);
    face->InsertPoint(0, CDPoint(6, 12), 0, 2, 0);
    face->InsertPoint(1, CDPoint(20, 6), 3, 2, 0);
    face->InsertPoint(2, CDPoint(52, 15), 0, 2, 0);
    face->InsertPoint(3, CDPoint(52, 25), 0, 2, 0);
    load = static_cast<CSpOverLoad*>(list.CreateShape(kKindOverLoad));
    load->m_dLoad = 10, load->m_dXStart = 60, load->m_dXEnd = 50;
    boring = static_cast<CSpBoring*>(list.CreateShape(kKindBoring));
    boring->SetName("孔１");
    boring->m_dX = 45, boring->m_dDepth = 15, boring->m_dValues[0] = 20;
    kase.Init(&list);
    for (int k : {kKindTopograph, kKindWaterLevel, kKindSlideFace, kKindBoring}) kase.SetActive(k, 0, true);
    kase.SetActive(kKindOverLoad, 0, false);
  }
};

// A control that logs the layers it is given, in order.
class LayerLog : public CH_Zv5Gen2 {
 public:
  std::vector<std::string> layers;
  void DefineLayer(short n, const std::string& caption, const std::string& name) override {
    layers.push_back(std::to_string(n) + " " + name);
    CH_Zv5Gen2::DefineLayer(n, caption, name);
  }
};

inline std::vector<const qv::cad::Entity*> OnLayer(const CH_Zv5Gen2& c, int layer) {
  std::vector<const qv::cad::Entity*> out;
  for (const qv::cad::Entity& e : c.Drawing().entities)
    if (e.layer == layer) out.push_back(&e);
  return out;
}

inline const qv::cad::Entity* TextEntity(const CH_Zv5Gen2& c, const std::string& text) {
  for (const qv::cad::Entity& e : c.Drawing().entities)
    if (e.type == qv::cad::EntityType::Text && e.text == text) return &e;
  return nullptr;
}

}  // namespace cadfx
