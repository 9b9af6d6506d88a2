// The section sheet redrawn as on every nudge and paper change: a
// nine-step flow whose cases carry a 41 x 51 repeated-arc result mesh with
// contours (goal: under 100 ms), and the CAD save dialog's section of one
// such case, which draws the mesh and its contours.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "interchange/cad_output.h"
#include "interchange/section_fixture.h"
#include "lib/engine/arc_case.h"
#include "lib/engine/repeat/arc_set.h"
#include "lib/engine/repeat_list.h"
#include "lib/sitemodel/safty_danmen.h"

namespace {

// A 41 x 51 centre grid over the slope, one arc a node, Fs rising away
// from a least value, with contours every 0.1.
std::unique_ptr<CRepMesh> Mesh(const CRepeateKey& key) {
  auto mesh = std::make_unique<CRepMesh>();
  mesh->m_bGrid = true;
  mesh->m_nCols = 41;
  mesh->m_nRows = 51;
  for (int r = 0; r < 51; ++r)
    for (int c = 0; c < 41; ++c) {
      const double x = 20 + c * 0.5, y = 25 + r * 0.5;
      mesh->m_nodeX.push_back(x);
      mesh->m_nodeY.push_back(y);
      CRepMeshPoint p;
      p.m_nStatus = kRepArcOk;
      p.m_nNode = r * 41 + c;
      p.m_dX = x, p.m_dY = y, p.m_dR = y - 4;
      p.m_dFs = 1.0 + 0.02 * std::hypot(x - 30, y - 37);
      mesh->m_points.push_back(p);
    }
  mesh->CreateContour(&key);
  return mesh;
}

struct Flow {
  cadfx::Section site;
  CRepeatList repeats;
  CArcCase arc;
  CSaftyDanmen flow;
  std::vector<std::unique_ptr<CCase>> cases;
  Flow() {
    site.kase.SetInActive(kKindSlideFace, 0);  // the search chooses the surface
    arc.Init(&repeats);
    const int i = repeats.AddArc(0);
    arc.Add(CArcCase::kCentreRange);
    arc.SetActive(CArcCase::kCentreRange, i, true);
    CArcSetRadius* set = repeats.GetArcSet(i);
    set->m_dX1 = 20, set->m_dX2 = 40, set->m_nCountX = 41;
    set->m_dY1 = 25, set->m_dY2 = 50, set->m_nCountY = 51;
    arc.SetResultMesh(Mesh(arc.m_key), CArcCase::kPlainSearch);
    flow.m_nPaper = 3;
    flow.SetSize(9);
    for (int s = 0; s < 9; ++s) {
      cases.push_back(std::make_unique<CCase>(site.kase));
      cases.back()->SetActive(kKindSlideFace, 0, true);
      cases.back()->m_dFs = 1.0 + 0.05 * s;
      flow.GetAt(s)->result = cases.back().get();
    }
  }
};

void BM_SectionSheetNineStepFlow(benchmark::State& state) {
  Flow f;
  std::size_t entities = 0;
  for (auto _ : state) {
    CH_Zv5Gen2 control;
    CCadExport ex;
    qv::cadx::SetUpSheetBuilder(ex, &f.site.list, nullptr, &f.flow);
    ex.AttachControl(&control);
    ex.DrawSheet();
    entities = control.Drawing().entities.size();
  }
  state.counters["entities"] = static_cast<double>(entities);
}
BENCHMARK(BM_SectionSheetNineStepFlow)->Unit(benchmark::kMillisecond);

void BM_SectionWithResultMeshAndContours(benchmark::State& state) {
  Flow f;
  std::size_t entities = 0;
  long contours = 0;
  for (auto _ : state) {
    CH_Zv5Gen2 control;
    CCadExport ex;
    ex.m_pSite = &f.site.list;
    ex.m_pCase = &f.site.kase;
    ex.m_pRepeatList = &f.repeats;
    ex.m_pArcCase = &f.arc;
    ex.AttachControl(&control);
    ex.DrawSection();
    entities = control.Drawing().entities.size();
    contours = control.Drawing().CountPerLayer()[8];
  }
  state.counters["entities"] = static_cast<double>(entities);
  state.counters["contours"] = static_cast<double>(contours);
}
BENCHMARK(BM_SectionWithResultMeshAndContours)->Unit(benchmark::kMillisecond);

}  // namespace
