#include "lib/planning/taisaku_commands.h"

#include "lib/engine/arc_case.h"
#include "lib/engine/repeat_list.h"
#include "lib/planning/newmark/newmark_analysis.h"
#include "lib/planning/taisakukou.h"
#include "lib/planning/impounded_water/tansui_arc.h"
#include "lib/shell/clear_question.h"
#include "lib/shell/dialog_ids.h"
#include "lib/shell/prompts.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/shape_kinds.h"

namespace qv {
namespace {

constexpr char kRaFill[] =
    "Fellenius法(Ra補正式) では、押え盛土工計算ができません。\n\nすべり面の形状がRa補正式に必要な要件を満たせない可能性が\nあるためです。";
constexpr char kRaRoad[] =
    "Fellenius法(Ra補正式) では、道路切盛計算ができません。\n\nすべり面の形状がRa補正式に必要な要件を満たせない可能性が\nあるためです。";
constexpr char kNoWater[] = "このケースには水位が登録されていないので\n地下水位変化の自動計算はできません。";
constexpr char kNoActiveWater[] = "ケースにアクティブな水位線がないと、このコマンドは実行できません。";
constexpr char kSiOnly[] = "この計算は SI単位系のみ計算できます。\n計算単位系を \"SI単位\" に設定してください。";
constexpr char kStageQuestion[] = "現在選択のケースを施工後地形として、安定度照査を行います。\nよろしいですか？";

bool HasActiveWater(const TaisakuHost& h) {
  return h.activeCase && h.activeCase->GetActiveShape(kKindWaterLevel, h.list) != nullptr;
}

}  // namespace

const char kNoActiveArcSetMessage[] =
    "繰り返し円弧の中心範囲が設定されていません。\nまたは、【設定】になっている中心範囲がありません。\n\n"
    "中心範囲を新たに設定するには [作成]-[円弧中心範囲の設定] メニューを使います。";

std::string ArcDataMessage(int code, const std::string& commandName) {
  switch (code) {
    case 0: return {};
    case 3: return "[地層認識]を行ってから計算をはじめてください。";
    case 4: return "地層の属性をすべて入力してください。";
    case 5: return "地層の 湿潤重量、飽和重量 をすべて入力してください。";
    case 6: return "地層の すべり面強度 C、φ をすべて入力してください。";
    default: return commandName + "を開始できません。";
  }
}

TaisakuModeRule TaisakuRuleOf(int mode) {
  TaisakuModeRule r;
  switch (mode) {
    case 0: case 4: case 7: case 8: case 14: break;
    case 1: case 2: r.refuseRa = true; r.geology = true; break;
    case 3: r.needsWater = true; break;
    case 5: r.copiesDataPath = true; break;
    case 10: r.asks = true; break;
    case 11: r.asks = true; r.geology = true; break;
    case 12: case 13: r.siOnly = true; r.asks = true; r.staysSet = true; break;
    case 16: r.needsIdle = true; r.staysSet = true; break;
    case 17: r.needsIdle = true; r.needsWater = true; r.staysSet = true; break;
    case 18: r.needsIdle = true; break;
    default: return r;
  }
  r.mode = mode;
  return r;
}

bool RunTaisakuCommand(int mode, TaisakuHost& h) {
  const TaisakuModeRule r = TaisakuRuleOf(mode);
  CTaisakukou* t = h.taisaku;
  if (r.mode < 0 || !t) return false;
  // The seepage dialog opens again over the results its mode keeps:
  // looking at them, and printing them, is not a new run.
  const bool reopening =
      mode == CTaisakukou::kSeepage && t->GetMode() == CTaisakukou::kSeepage && !t->IsUseTaisaku();
  if (r.needsIdle && t->GetMode() != CTaisakukou::kIdle && !reopening) {
    // The command would otherwise do nothing without a word: say which
    // mode holds it and what sets it back.
    PromptInfo(t->BusyMessage());
    return false;
  }
  if (mode == 3) t->m_pCase = h.activeCase;  // stored before the check
  if (r.refuseRa && h.activeCase && h.activeCase->m_nCalcType == 3) {
    PromptInfo(mode == 1 ? kRaFill : kRaRoad);
    return false;
  }
  if (r.needsWater && !HasActiveWater(h)) {
    PromptInfo(mode == 3 ? kNoWater : kNoActiveWater);
    return false;
  }
  if (r.siOnly && !h.siUnits) {
    PromptInfo(kSiOnly);
    return false;
  }
  if (r.asks && qv::PromptOkCancel(kStageQuestion) != qv::IDOK) return false;
  if (r.copiesDataPath) t->m_strDataPath = h.dataPath;
  t->m_pCase = h.activeCase;
  t->m_strCaseName = h.activeCase ? h.activeCase->GetCaseName() : std::string();
  t->SetMode(mode);
  const bool seepage = mode == 16 || mode == 17;
  CCalcResArray* results = seepage && h.repeatSetting ? nullptr : h.results;
  if (seepage)
    t->ShowDlg(h.view, h.list, results, nullptr, h.arcCase, h.repeats, h.vi);
  else if (mode == 18)
    t->ShowDlg(h.view, h.list, results, nullptr, nullptr, nullptr, h.vi);
  else
    t->ShowDlg(h.view, h.list, results, r.geology ? h.geology : nullptr, nullptr, nullptr, nullptr);
  // A mode whose dialog is not there has been set idle by ShowDlg.  One
  // that stays set holds what it is kept for; left set with nothing, it
  // would refuse the next seepage command for no reason.
  if (!r.staysSet || !t->KeepsModeAfterDialog()) t->SetMode(CTaisakukou::kIdle);
  if (h.redraw && (mode == 18 || seepage)) h.redraw();
  return true;
}

std::string NewmarkClearQuestion(const CArcCase& arc, const CTansuiArc* tansui) {
  const int tansuiResults = tansui ? tansui->IsResult() : 0;
  const bool newmarkCase = !arc.m_bBackAnalysis && !arc.m_bSoftCrack && arc.m_bNewmark && tansuiResults == 0;
  if (newmarkCase) return {};
  const std::string tail =
      "「繰り返し円弧計算(ニューマーク法)」に変更すると計算結果がクリアされますがよろしいですか？";
  if (!arc.m_results.empty() || arc.GetResultMesh()) {
    std::string kind;
    if (arc.m_bSoftCrack && !arc.m_bBackAnalysis) kind = "「軟弱地盤の盛土亀裂計算」";
    else if (arc.m_bBackAnalysis && !arc.m_bSoftCrack) kind = "「繰り返し円弧によるCφ逆算」";
    else if (!arc.m_bBackAnalysis && !arc.m_bSoftCrack && !arc.m_bNewmark) kind = "「繰り返し円弧計算」";
    return kind + "で計算されているケースです。\n" + tail;
  }
  if (tansuiResults > 0) return "「湛水自動計算（繰り返し円弧）」で計算されているケースです。\n" + tail;
  return {};
}

namespace {

bool NewmarkOverArcs(TaisakuHost& h) {
  CTaisakukou* t = h.taisaku;
  if (!h.arcCase || !h.repeats || !h.activeCase) return false;
  auto ready = [&] {
    if (!h.repeats->GetActiveArcset(h.arcCase)) {
      PromptInfo("繰り返し円弧計算の設定が行われていません");
      return false;
    }
    if (const int code = h.activeCase->CheckValidDataSetting2(h.list)) {
      PromptInfo(ArcDataMessage(code, "「繰り返し円弧計算」"));
      return false;
    }
    // Without the Newmark dialog nothing would be calculated.
    if (!CTaisakukou::HasModeDialog(CTaisakukou::kNewmarkArcs)) {
      t->SetMode(CTaisakukou::kNewmarkArcs);
      t->ShowDlg(h.view, h.list, h.results, nullptr, h.arcCase, h.repeats, h.vi);
      t->SetMode(CTaisakukou::kIdle);
      return false;
    }
    // The dialog's own method check, made here while the results stand.
    if (std::string m = NewmarkRepeatParamsMessage(*h.arcCase, h.activeCase); !m.empty()) {
      PromptInfo(m);
      return false;
    }
    return true;
  };
  const std::string& name = h.activeCase->GetCaseName();
  ClearQuestion newmark;
  if (t->m_newmark.IsNewmarkCaseChange(name)) {
    newmark.text = "異なる条件でニューマーク法計算をしようとしています。\nケース名 '" +
                   t->m_newmark.m_strCaseName + "' のニューマーク法計算結果をクリアしますか？";
    newmark.clear = [t] { t->m_newmark.ClearCurrentResult(-1); };
    newmark.noStops = false;
  }
  // Other results of the case are cleared only when the user agrees.
  ClearQuestion others{NewmarkClearQuestion(*h.arcCase, h.tansui), [&h] {
                         h.arcCase->ClearOldResult();
                         if (h.tansui) h.tansui->ClearResult();
                       }};
  if (!ReadyThenAskToClear(ready, {newmark, others})) return false;
  h.arcCase->m_bBackAnalysis = 0;
  h.arcCase->m_bSoftCrack = 0;
  h.arcCase->m_bNewmark = 1;
  t->m_newmark.SetData(h.view, h.list, h.activeCase, h.repeats, h.arcCase);
  t->m_pCase = h.activeCase;
  t->m_strCaseName = name;
  t->SetMode(CTaisakukou::kNewmarkArcs);
  t->m_pNewmark = &t->m_newmark;
  h.arcCase->m_bNewmarkDlg = 1;
  const int modified = t->ShowDlg(h.view, h.list, h.results, nullptr, h.arcCase, h.repeats, h.vi);
  t->SetMode(CTaisakukou::kIdle);
  t->m_pNewmark = nullptr;
  h.arcCase->m_bNewmarkDlg = 0;
  t->m_newmark.Notify(0, 0);
  if (modified > 0 && h.setModified) h.setModified();
  if (h.redraw) h.redraw();
  return true;
}

}  // namespace

bool RunNewmarkCommand(TaisakuHost& h) {
  if (!h.taisaku) return false;
  if (h.repeatSetting) return NewmarkOverArcs(h);
  return RunTaisakuCommand(CTaisakukou::kNewmarkSlip, h);
}

void DeleteTaisakuProject(TaisakuHost& h, bool fill) {
  if (!h.taisaku) return;
  if (fill) h.taisaku->DeleteProjectMorido(h.view, h.list, h.results);
  else h.taisaku->DeleteProjectKirido(h.view, h.list, h.results);
  h.taisaku->SetMode(CTaisakukou::kIdle);
}

}  // namespace qv
