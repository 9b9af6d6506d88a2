/*
 * Opens the print-item dialog for results that an arc case still holds, without a search dialog
 * around it. It prepares a local copy of the case, announces it through setCalcCase while the
 * modal dialog runs, and withdraws it afterwards.
 */
#include "calc/ui/arc_result_print.h"

#include "calc/arc_reverse_info.h"
#include "calc/repeat_grid.h"
#include "calc/ui/arc_reverse_print_dlg.h"
#include "calc/ui/calc_dialog_support.h"
#include "calc/ui/repeat_small_dlgs.h"
#include "lib/engine/arc_case.h"
#include "lib/engine/repeat/rep_mesh.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/shape_kinds.h"

namespace qv {

int ShowArcResultPrint(const RepeatedArcUi& ui) {
  CArcCase* arc = ui.arcCase;
  CRepMesh* mesh = arc ? arc->GetResultMesh() : nullptr;
  if (!ui.kase || !mesh) return 0;
  const CRepMeshPoint* sel = mesh->m_pSelect ? mesh->m_pSelect : arc->DecidingArc();
  if (!sel) return 0;
  // Has to come before IndexOfResult, which looks the arc up in this list.
  arc->SerialResult(&arc->m_results);
  // The case as the search dialog prints it: the search's formula
  // settings, the arc as its repeated slip surface.
  CCase copy(*ui.kase);
  arc->m_key.SetParamToCase(&copy);
  copy.SetRepSlideFace(sel->TransSpSlide().get());
  const int index = IndexOfResult(arc->m_results, sel);
  // The callback receives the address of a local variable, so it must be called again with null
  // before this function returns.
  if (ui.setCalcCase) ui.setCalcCase(&copy);
  int result = 0;
  if (arc->m_bBackAnalysis && !arc->m_bSoftCrack) {
    copy.m_dStrengthC = arc->m_dDetC;
    copy.m_dStrengthPhi = arc->m_dDetPhi;
    const auto* terrain = dynamic_cast<const CSpTopograph*>(copy.GetActiveShape(kKindTopograph, ui.list));
    // The marks last until the end of this block and so cover the whole modal run.
    ScopedArcReverseLayerMarks marks(*arc, terrain ? terrain->GetPolyArray() : nullptr);
    CArcReversePrintDlg dlg(nullptr);
    dlg.SetData(index, &arc->m_results);
    result = RunCalcModal(dlg);
  } else {
    CCalcRepeatPrint dlg(nullptr);
    dlg.SetData(index, &arc->m_results, 0);
    result = RunCalcModal(dlg);
  }
  if (ui.setCalcCase) ui.setCalcCase(nullptr);
  return result;
}

}  // namespace qv
