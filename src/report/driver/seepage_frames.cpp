// The graph frames of the seepage report: the rain and safety-factor
// graphs, the characteristic graphs of a stratum or drainage layer (the
// number after the title), and the seepage pictures of the section (the
// countermeasure drawing with the mesh and result switches set for the
// frame, put back afterwards).

#include <cstdlib>
#include <string>

#include "lib/base/dc.h"
#include "lib/engine/seepage/huhowa_graph.h"
#include "lib/engine/seepage/rain_graph.h"
#include "lib/pagelayout/page_draw.h"
#include "lib/planning/seepage/sause_data.h"
#include "lib/planning/seepage/sause_graphs.h"
#include "lib/planning/taisakukou.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/planning/seepage/seepage_state.h"
#include "report/driver/print_driver.h"

namespace qv::report {

namespace {

int TitleIndex(const std::string& title, const std::string& text) {
  const std::size_t at = title.find(text);
  return std::atoi(title.substr(at + text.size()).c_str());
}

void Rain(CSauseDriver& d, DC* g, const Rect& rect, int mode, int selected) {
  CRainGraph graph;
  if (mode >= 0) graph.SetMode(mode);
  graph.m_bPaper = 1;
  if (selected >= 0) graph.m_bSelected = static_cast<std::uint8_t>(selected);
  graph.SetSeries(SauseRainSeries(d), rect);
  graph.Draw(g);
}

void Characteristic(CSauseDriver& d, DC* g, const Rect& rect, const CStratumProp* rec) {
  if (!rec) return;
  CHuhowaGraph graph;
  graph.m_bOption = 1;
  graph.m_nMode = 0;
  graph.m_pRecord = rec;
  graph.SetData(d.GetCharKind(), rect);
  graph.Draw(g);
}

void SectionPicture(CReportView& view, DC* g, const Rect& rect) {
  view.ShowInfo()[0] = 0;
  view.DrawSectionInRect(g, rect);
  layout::SetPageMapping(*g);
}

}  // namespace

bool DrawSeepageFrame(CReportView& view, DC* g, const std::string& title, const Rect& rect) {
  static const char* const kStratum = "不飽和浸透特性グラフ図";
  static const char* const kDrain = "排水層グラフ図";
  const bool stratum = title.find(kStratum) != std::string::npos;
  const bool drain = !stratum && title.find(kDrain) != std::string::npos;
  const bool rain =
      title == "安全率と降雨の選択" || title == "降雨波形" || title == "安全率と降雨の経時変化図";
  const bool picture = title == "浸透流初期画面" || title == "定常流解析結果画面" ||
                       title == "浸透流結果画面" || title == "非定常解析時メッシュ図" ||
                       title == "定常解析時メッシュ図";
  if (!stratum && !drain && !rain && !picture) return false;
  CTaisakukou* t = view.GetTaisakukou();
  if (!t) return true;
  CSauseDriver& d = Seepage(*t).m_sause;
  if (rain) {
    if (title == "安全率と降雨の選択") Rain(d, g, rect, 1, -1);
    if (title == "降雨波形") Rain(d, g, rect, -1, 0);
    if (title == "安全率と降雨の経時変化図") Rain(d, g, rect, 1, 0);
    return true;
  }
  if (stratum || drain) {
    const int i = TitleIndex(title, stratum ? kStratum : kDrain);
    if (i < 0) return true;
    if (drain) {
      if (i < static_cast<int>(d.m_drains.size()) && d.m_drains[i])
        Characteristic(d, g, rect, &d.m_drains[i]->m_prop);
      return true;
    }
    CConditionList* list = d.m_pList ? d.m_pList : view.GetConditionList();
    CCase* c = view.GetCase();
    const auto* terrain = c && list ? dynamic_cast<const CSpTopograph*>(c->GetActiveShape(0, list)) : nullptr;
    const CShapeArray* polys = terrain ? terrain->GetPolyArray() : nullptr;
    const auto* s =
        polys && i < polys->GetSize() ? dynamic_cast<const CSpStratum*>(polys->GetAt(i)) : nullptr;
    if (s) Characteristic(d, g, rect, s->GetPropPtr());
    return true;
  }
  // Seepage pictures of the section.
  // The seepage pictures are the countermeasure object's own drawing: its
  // drawing flag is on while they are drawn, whoever started the print.
  const std::uint8_t drawing = t->m_bDrawing;
  if (title == "浸透流初期画面" || title == "定常流解析結果画面") {
    const bool special = title == "定常流解析結果画面";
    view.SetSpecialDraw(special);
    if (special) t->m_bDrawing = 1;
    d.m_nResultDisplay = 0;
    SectionPicture(view, g, rect);
    d.m_nResultDisplay = 1;
    view.SetSpecialDraw(false);
    t->m_bDrawing = drawing;
    return true;
  }
  int m0 = 0, m1 = 0, m2 = 0;
  d.GetShowMesh(m0, m1, m2);
  d.SetShowMesh(title == "浸透流結果画面" ? 0 : 1, 0, 0);
  d.m_nResultDisplay = title == "定常解析時メッシュ図" ? 0 : 1;
  // The user's water level stays out of these pictures: the seepage
  // modes' drawing shows the run's phreatic line and never the level.  (The
  // case keeps its level active: the run's mesh has nodes on it.)
  view.SetSpecialDraw(true);
  t->m_bDrawing = 1;
  SectionPicture(view, g, rect);
  t->m_bDrawing = drawing;
  view.SetSpecialDraw(false);
  d.m_nResultDisplay = 1;
  d.SetShowMesh(m0, m1, m2);
  return true;
}

}  // namespace qv::report
