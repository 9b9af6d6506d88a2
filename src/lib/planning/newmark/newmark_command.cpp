// The Newmark command of the section view (see newmark_command.h).

#include "lib/planning/newmark/newmark_command.h"

#include "lib/engine/arc_case.h"
#include "lib/engine/repeat_list.h"
#include "lib/planning/impounded_water/tansui_arc.h"
#include "lib/planning/newmark/newmark_analysis.h"
#include "lib/planning/taisaku_commands.h"
#include "lib/planning/taisakukou.h"
#include "lib/shell/clear_question.h"
#include "lib/shell/prompts.h"
#include "lib/sitemodel/case.h"
#include "lib/planning/newmark/newmark_state.h"

namespace qv {

std::string NewmarkClearQuestion(const CArcCase& arc, const CTansuiArc* tansui) {
  const int tansuiResults = tansui ? tansui->IsResult() : 0;
  // A case already marked for Newmark passes without a question, but not while impounded-water
  // results exist, because those would be cleared as well.
  const bool newmarkCase = !arc.m_bBackAnalysis && !arc.m_bSoftCrack && arc.m_bNewmark && tansuiResults == 0;
  if (newmarkCase) return {};
  const std::string tail =
      "「繰り返し円弧計算(ニューマーク法)」に変更すると計算結果がクリアされますがよろしいですか？";
  // The arc case's own results are looked at first, so when both kinds of result exist the
  // question names these and not the impounded-water ones.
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

// Runs in a fixed order: check the settings, ask about results to be lost, mark the case as a
// Newmark case, bind the Newmark state, show the dialog, then take the temporary settings down
// again. False means that the dialog did not run on the case.
bool NewmarkOverArcs(TaisakuHost& h) {
  CTaisakukou* t = h.taisaku;
  if (!h.arcCase || !h.repeats || !h.activeCase) return false;
  // Each refusal shows its own prompt, so the caller has nothing more to report.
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
      // The mode is set just for this call and put back to idle, and the case's flags are still
      // untouched.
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
  // The text stays empty when no results of another case are held.
  if (Newmark(*t).m_newmark.IsNewmarkCaseChange(name)) {
    newmark.text = "異なる条件でニューマーク法計算をしようとしています。\nケース名 '" +
                   Newmark(*t).m_newmark.m_strCaseName + "' のニューマーク法計算結果をクリアしますか？";
    newmark.clear = [t] { Newmark(*t).m_newmark.ClearCurrentResult(-1); };
    newmark.noStops = false;
  }
  // Other results of the case are cleared only when the user agrees.
  ClearQuestion others{NewmarkClearQuestion(*h.arcCase, h.tansui), [&h] {
                         h.arcCase->ClearOldResult();
                         if (h.tansui) h.tansui->ClearResult();
                       }};
  // The questions were built from the old flags, so these may change only after this point. A
  // refusal also leaves the kind of the case as it was.
  if (!ReadyThenAskToClear(ready, {newmark, others})) return false;
  h.arcCase->m_bBackAnalysis = 0;
  h.arcCase->m_bSoftCrack = 0;
  h.arcCase->m_bNewmark = 1;
  // Comes after the clearing because SetData takes over the new case name only when no results are
  // held. Passing the arc case selects the repeated-arc kind.
  Newmark(*t).m_newmark.SetData(h.view, h.list, h.activeCase, h.repeats, h.arcCase);
  t->m_pCase = h.activeCase;
  t->m_strCaseName = name;
  t->SetMode(CTaisakukou::kNewmarkArcs);
  // This pointer and m_bNewmarkDlg are set only around ShowDlg and must both be reset once it
  // returns.
  Newmark(*t).m_pNewmark = &Newmark(*t).m_newmark;
  h.arcCase->m_bNewmarkDlg = 1;
  const int modified = t->ShowDlg(h.view, h.list, h.results, nullptr, h.arcCase, h.repeats, h.vi);
  t->SetMode(CTaisakukou::kIdle);
  Newmark(*t).m_pNewmark = nullptr;
  h.arcCase->m_bNewmarkDlg = 0;
  Newmark(*t).m_newmark.Notify(0, 0);
  // A positive return of the dialog marks the document as modified; the redraw does not depend on
  // it.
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

}  // namespace qv
