// The seepage graphs' data (see sause_graphs.h).

#include "lib/planning/seepage/sause_graphs.h"

#include <limits>
#include <optional>
#include <string>

#include "lib/engine/seepage/seep_picture.h"
#include "lib/planning/seepage/sause_data.h"
#include "lib/planning/seepage/sause_run.h"
#include "lib/sitemodel/case.h"

// Turns a seepage driver's stored run into what the graphs and pictures draw, leaving the driver
// unchanged. The rain series reads result rows and stability results by the same index. The
// picture instead rebuilds the model from the case and lays the selected row's heads over the new
// mesh. It asks SauseStepLevels for the end-face levels only when it has heads and the result
// display is on.
RainGraphSeries SauseRainSeries(const CSauseDriver& d) {
  RainGraphSeries s;  // times in hours: the series' default unit, "h"
  const bool seismic = d.m_nSeismic != 0;
  const bool repeated = d.m_pCase && d.m_pCase->IsRepeatCaseSetting();
  s.start = d.m_stages.empty() || !qv::isvalids(d.m_stages.front().m_dStart)
                ? 0.0
                : d.m_stages.front().m_dStart / 3600.0;
  for (std::size_t i = 0; i < d.m_rows.size(); ++i) {
    s.time.push_back(d.m_rows[i].m_dTime / 3600.0);
    s.rain.push_back(d.m_rows[i].m_dRain);
    // A step without a result, or a repeated-arc result without an accepted arc, keeps this value,
    // so time, rain and fs stay equally long.
    double fs = qv::kNoValue;
    const CSauseResultSuii* r = i < d.m_results.size() ? d.m_results[i].get() : nullptr;
    if (r && repeated) {
      if (const CRepMeshPoint* arc = r->GetAcceptData()) fs = seismic ? arc->m_dFsE : arc->m_dFs;
    } else if (r) {
      fs = seismic ? r->m_dFsE : r->m_dFsN;
    }
    s.fs.push_back(fs);
  }
  if (d.m_pCase) s.planFs = seismic ? d.m_pCase->m_dPlanFsE : d.m_pCase->m_dPlanFsN;
  s.selected = d.m_nSelected;
  return s;
}

void SauseStepLevels(const CSauseDriver& d, const CSauseRow& row, double* left, double* right) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  double l = qv::kNoValue, r = qv::kNoValue;
  if (d.IsTeijouKeisan()) {
    if (!d.m_stages.empty()) l = d.m_stages[0].m_dLeft, r = d.m_stages[0].m_dRight;
    else if (d.m_pList) WaterLevelEnds(d.m_pCase, d.m_pList, &l, &r);
  } else {
    // The break gives a shared boundary to the earlier stage: with stages 0 to 3600 s and 3600 to
    // 7200 s, a step at 3600 s takes the first one's levels. When no stage matches, both ends
    // become NaN.
    for (const CSauseStage& s : d.m_stages)
      if (row.m_dTime > s.m_dStart - 1e-9 && row.m_dTime <= s.m_dEnd + 1e-9) {
        l = s.m_dLeft, r = s.m_dRight;
        break;
      }
  }
  *left = d.m_bFixLeft && qv::isvalids(l) ? l : kNaN;
  *right = d.m_bFixRight && qv::isvalids(r) ? r : kNaN;
}

void DrawSausePicture(qv::DC* dc, const ViewInf& vi, const CSauseDriver& d, const CConditionList* list,
                      bool paper, bool overSite) {
  if (!dc || !d.m_pCase || !list) return;
  std::string message;
  const std::optional<SauseModel> model = BuildSauseModel(d, list, d.m_pCase, &message);
  if (!model) return;
  qv::engine::seepage::SeepPictureStyle style;
  style.show = d.m_showMesh;
  style.result = d.m_nResultDisplay != 0;
  style.paper = paper;
  style.outline = !overSite;
  const CSauseRow* row = d.SelectedRow();
  // Heads are stored per node, so a row whose count differs from the rebuilt mesh is left out and
  // the picture is drawn without heads.
  const std::vector<double>* heads =
      row && row->m_dHead.size() == model->mesh.nodes.size() ? &row->m_dHead : nullptr;
  if (heads && style.result) SauseStepLevels(d, *row, &style.leftLevel, &style.rightLevel);
  qv::engine::seepage::DrawSeepPicture(dc, vi, model->mesh, heads, style);
}
