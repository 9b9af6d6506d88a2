#include "lib/planning/taisaku_commands.h"

#include "lib/engine/arc_case.h"
#include "lib/engine/repeat_list.h"
#include "lib/planning/taisakukou.h"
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
constexpr char kSiOnly[] =
    "この計算は SI単位系のみ計算できます。\n計算単位系を \"SI単位\" に設定してください。";
constexpr char kStageQuestion[] =
    "現在選択のケースを施工後地形として、安定度照査を行います。\nよろしいですか？";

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
    case 0:
    case 4:
    case 7:
    case 8:
    case 14: break;
    case 1:
    case 2:
      r.refuseRa = true;
      r.geology = true;
      break;
    case 3: r.needsWater = true; break;
    case 5: r.copiesDataPath = true; break;
    case 10: r.asks = true; break;
    case 11:
      r.asks = true;
      r.geology = true;
      break;
    case 12:
    case 13:
      r.siOnly = true;
      r.asks = true;
      r.staysSet = true;
      break;
    case 16:
      r.needsIdle = true;
      r.staysSet = true;
      break;
    case 17:
      r.needsIdle = true;
      r.needsWater = true;
      r.staysSet = true;
      break;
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
  if (seepage) t->ShowDlg(h.view, h.list, results, nullptr, h.arcCase, h.repeats, h.vi);
  else if (mode == 18) t->ShowDlg(h.view, h.list, results, nullptr, nullptr, nullptr, h.vi);
  else t->ShowDlg(h.view, h.list, results, r.geology ? h.geology : nullptr, nullptr, nullptr, nullptr);
  // A mode whose dialog is not there has been set idle by ShowDlg.  One
  // that stays set holds what it is kept for; left set with nothing, it
  // would refuse the next seepage command for no reason.
  if (!r.staysSet || !t->KeepsModeAfterDialog()) t->SetMode(CTaisakukou::kIdle);
  if (h.redraw && (mode == 18 || seepage)) h.redraw();
  return true;
}

void DeleteTaisakuProject(TaisakuHost& h, bool fill) {
  if (!h.taisaku) return;
  if (fill) h.taisaku->DeleteProjectMorido(h.view, h.list, h.results);
  else h.taisaku->DeleteProjectKirido(h.view, h.list, h.results);
  h.taisaku->SetMode(CTaisakukou::kIdle);
}

}  // namespace qv
