#pragma once
// Cases over the small slope of the engine tests, for the calculation
// command and dialogs.

#include <memory>
#include <string>
#include <vector>

#include "lib/engine/site_fixture.h"

namespace calctest {

struct Sites : qv::engine::testing::Site {
  std::vector<std::unique_ptr<CCase>> cases;

  // A case on the terrain, water level and slip surface 0.
  CCase* AddCase(const std::string& name, int type = 0) {
    auto c = std::make_unique<CCase>();
    c->Init(&list);
    c->SetCaseName(name);
    c->SetActive(kKindTopograph, 0, true);
    c->SetActive(kKindWaterLevel, 0, true);
    c->SetActive(kKindSlideFace, 0, true);
    c->m_nCalcType = type;
    cases.push_back(std::move(c));
    return cases.back().get();
  }
  std::vector<CCase*> Pointers() const {
    std::vector<CCase*> out;
    for (const auto& c : cases) out.push_back(c.get());
    return out;
  }
};

}  // namespace calctest
