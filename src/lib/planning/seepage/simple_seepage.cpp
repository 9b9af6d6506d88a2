// The simple seepage setting (see simple_seepage.h).
#include "lib/planning/seepage/simple_seepage.h"

#include "lib/engine/seepage/phreatic.h"
#include "lib/planning/seepage/sause_run.h"
#include "lib/planning/step_runner.h"
#include "lib/shell/globals.h"
#include "lib/shell/messages.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"

namespace sp = qv::engine::seepage;

std::string SimpleSeepageRefusal(const CCase* c, const CConditionList* list) {
  double l = 0, r = 0;
  if (!WaterLevelEnds(c, list, &l, &r))
    return "ケースにアクティブな水位線がないと、このコマンドは実行できません。";
  return "";
}

bool RunSimpleSeepage(const CSauseDriver& settings, CConditionList* list, SimpleSeepageResult* out,
                      std::string* message) {
  auto fail = [&](const std::string& m) {
    if (message) *message = m;
    return false;
  };
  CCase* c = settings.m_pCase;
  if (auto why = SimpleSeepageRefusal(c, list); !why.empty()) return fail(why);
  // A steady run under the level's ends, without rain or stage rows.
  CSauseDriver d;
  d.m_pCase = c;
  d.m_strCaseName = settings.m_strCaseName;
  d.m_nKind = 1;
  d.m_dMeshSize = settings.m_dMeshSize;
  d.m_nCharSelector = settings.m_nCharSelector;
  d.m_nFaceSetting = settings.m_nFaceSetting;
  d.m_faces[0] = settings.m_faces[0], d.m_faces[1] = settings.m_faces[1];
  d.m_nFlowUnit = CSauseDriver::kVolume;  // the rate per second
  std::string err;
  if (!RunSause(d, list, {}, {}, &err)) return fail(err);
  auto model = BuildSauseModel(d, list, c, &err);
  if (!model) return fail(err);
  const auto runs = sp::PhreaticLine(model->mesh, d.m_rows[0].m_dHead);
  const std::vector<qv::Pt>* longest = nullptr;
  for (const auto& r : runs)
    if (!longest || r.size() > longest->size()) longest = &r;
  if (!longest || longest->size() < 2) return fail("浸潤線が求められませんでした（断面が乾いています）。");

  SimpleSeepageResult res;
  res.line = *longest;
  res.discharge = d.m_rows[0].m_dFlow2;
  CShape* w = list->CreateShape(kKindWaterLevel);
  w->SetName("浸透流水位");
  for (const qv::Pt& p : res.line) w->Add(CDPoint(p.x, p.y));
  res.waterIndex = list->GetShapeSize(kKindWaterLevel) - 1;
  c->AdjustDatasize(list);
  c->SetActive(kKindWaterLevel, res.waterIndex, true);
  SetDataModified(1);
  // Every case learns of the new level, and the main frame rebuilds the
  // workspace tree, which shows it at once (not at the next change of tab).
  qv::SendToMainFrame(qv::UM_ADJUSTDATASIZE);
  CStepRunner runner;
  if (runner.SetCase(list, c, &res.reason)) {
    const StepValues v = runner.Run();
    res.fsN = v.fsN, res.fsE = v.fsE, res.reason = v.reason;
  }
  if (out) *out = std::move(res);
  return true;
}
