/*
 * Adapts the repeated-arc search to an embankment crack by overriding the steps that differ: the
 * texts, the start checks, the crack settings and the preparation of the selected case. The search
 * and the result grid stay with the base class, reached through RunStart. The crack is attached to
 * the dialog's case before details or print and taken off in the destructor. RunWeakSoilCommand
 * sets the arc case's mode flags before it opens the window.
 */
#include "calc/ui/calc_weak_soil_dlg.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>

#include "lib/shell/clear_question.h"
#include "lib/shell/globals.h"
#include "calc/tansui_arc_logic.h"
#include "calc/ui/calc_dialog_support.h"
#include "lib/engine/arc_case.h"
#include "lib/engine/embankment_crack.h"
#include "lib/engine/repeat_list.h"
#include "lib/engine/ui/repeat_weak_stratum_dlg.h"
#include "lib/planning/impounded_water/tansui_arc.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/unit_filter.h"

namespace {
constexpr char kCaption[] = "軟弱地盤における盛土亀裂";
}  // namespace

CCalcWeakSoilDlg::CCalcWeakSoilDlg(wxWindow* parent)
    : CCalcRepeatedArcDlg(parent, kCaption, "「軟弱地盤の盛土亀裂計算」") {
  m_graphBtn->Hide();
  m_drawBtn->SetLabel(wxString::FromUTF8("作図設定"));
  // The embankment text takes two lines.
  m_crack->SetSize(122, 46, 440, 36);
}

// Resets the crack PrepareSelectedCase attached to the case. The base class part is still alive
// while this body runs, so m_pCase can be used.
CCalcWeakSoilDlg::~CCalcWeakSoilDlg() { qv::engine::SetEmbankmentCrack(m_pCase.get(), {}); }

// Null when there is no case, no active terrain shape, or a shape that is not a CSpTopograph; the
// callers pass the result on without testing it.
const CShapeArray* CCalcWeakSoilDlg::Strata() const {
  auto* t =
      m_pCase ? dynamic_cast<const CSpTopograph*>(m_pCase->GetActiveShape(kKindTopograph, m_pList)) : nullptr;
  return t ? t->GetPolyArray() : nullptr;
}

std::string CCalcWeakSoilDlg::GetWeakSoilText() const {
  return qv::WeakSoilText(*m_pArcCase, Strata(), m_pArcCase->m_dCrackDepth);
}

std::string CCalcWeakSoilDlg::GetCrackLabel() const { return m_crack->GetLabel().utf8_string(); }
bool CCalcWeakSoilDlg::IsGraphButtonShown() const { return m_graphBtn->IsShown(); }

bool CCalcWeakSoilDlg::CheckWeakSoilData() {
  return ReportProblem(qv::WeakSoilCheck(*m_pArcCase, Strata(), m_pArcCase->m_dCrackDepth));
}

// The base call writes its own crack text into the same label, so it has to come first.
void CCalcWeakSoilDlg::UpdateTexts() {
  CCalcRepeatedArcDlg::UpdateTexts();
  m_crack->SetLabel(wxString::FromUTF8(GetWeakSoilText()));
}

void CCalcWeakSoilDlg::UpdateOwnControls(bool hasResults) {
  CCalcRepeatedArcDlg::UpdateOwnControls(hasResults);
  m_graphBtn->Hide();
}

void CCalcWeakSoilDlg::PrepareSelectedCase() {
  // The details slice the arc with the crack the search gave it.
  qv::engine::EmbankmentCrack crack;
  // Without a crack kind the empty crack is set, which replaces one left from an earlier
  // selection.
  if (m_pArcCase->m_nCrackKind) crack = {m_pArcCase->GetWeakSoil(), m_pArcCase->m_dCrackDepth};
  qv::engine::SetEmbankmentCrack(m_pCase.get(), crack);
  CCalcRepeatedArcDlg::PrepareSelectedCase();
}

// The checks run in order and the first failure ends the start before any search.
void CCalcWeakSoilDlg::OnStart() {
  if (!CheckData() || !CheckWeakSoilData()) return;
  if (!WaterWeightAccepted()) return;
  RunStart();
}

void CCalcWeakSoilDlg::OnCrack() {
  CRepeatWeakStratumDlg dlg(this);
  dlg.SetData(m_pArcCase, Strata());
  dlg.SetConfirmMessage(m_pMesh ? 1 : 0);
  dlg.SetPromptCaption(kCaption);
  if (qv::RunCalcModal(dlg) != wxID_OK) return;
  UpdateTexts();
  Redraw();
  // Accepting the dialog unchanged refreshes the texts but neither marks the data nor touches
  // existing results.
  if (dlg.IsChanged()) {
    SetDataModified(1);
    if (m_pMesh) OnSettingsChanged();
  }
}

namespace qv {
// The mode flags are written after the readiness check and the question, so a refusal leaves the
// arc case's mode as it was.
int RunWeakSoilCommand(const RepeatedArcUi& ui) {
  if (!ui.kase || !ui.arcCase || !ui.list || !ui.repeats) return 0;
  const ClearQuestion clear = ArcResultsQuestion(WeakSoilChangeQuestion(*ui.arcCase), ui,
                                                 TansuiResultQuestion("「軟弱地盤の盛土亀裂計算」"));
  if (!ReadyThenAskToClear([&] { return ArcSearchReady(ui.kase, ui.arcCase, ui.list, ui.repeats, kCaption); },
                           {clear}, kCaption))
    return 0;
  if (ui.redraw) ui.redraw();
  ui.arcCase->m_bBackAnalysis = 0;
  ui.arcCase->m_bSoftCrack = 1;
  ui.arcCase->m_bNewmark = 0;
  return ShowArcSearchDialog<CCalcWeakSoilDlg>(ui);
}
}  // namespace qv
