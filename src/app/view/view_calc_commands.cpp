#include "app/view/view_calc_commands.h"

#include <wx/event.h>

#include "app/app.h"
#include "app/core/command_ids.h"
#include "lib/shell/globals.h"
#include "app/core/klvwin_doc.h"
#include "app/core/view_print_state.h"
#include "app/klvwin_view.h"
#include "app/main_frame.h"
#include "report/base/report_view.h"
#include "app/strata_commands.h"
#include "lib/shell/dialog_ids.h"
#include "lib/shell/messages.h"
#include "app/dialogs/settings_dlgs.h"
#include "input/ui/slide_face_dlgs.h"
#include "calc/ui/arc_result_print.h"
#include "calc/ui/arc_reverse_dlg.h"
#include "calc/ui/calc_weak_soil_dlg.h"
#include "calc/ui/print_items_dlg.h"
#include "calc/ui/repeat_arc_dlg.h"
#include "calc/ui/safty_itiran_dlg.h"
#include "calc/ui/specified_slip_command.h"
#include "lib/engine/ui/notpass_strata_dlg.h"
#include "lib/engine/arc_case.h"
#include "lib/planning/impounded_water/tansui_arc.h"
#include "lib/planning/taisakukou.h"
#include "lib/sitemodel/case.h"
#include "lib/planning/seepage/seepage_state.h"

namespace qv {

namespace {

std::vector<CCase*> CasesWithoutInputScreen() {
  std::vector<CCase*> out;
  CMainFrame* frame = theApp.GetMainFrame();
  if (!frame) return out;
  CCaseArray cases;
  frame->GetAllCases(&cases, false);
  for (int i = 0; i < cases.GetSize(); ++i) out.push_back(cases.GetCase(i));
  return out;
}

void OnSpecifiedSlip(CKLVwinView* view) {
  SpecifiedSlipUi ui;
  ui.parent = view;
  ui.list = theConditionList;
  ui.collectCases = CasesWithoutInputScreen;
  ui.newCase = [] { return theApp.NewCase(); };
  ui.activeCase = [] {
    CMainFrame* frame = theApp.GetMainFrame();
    return frame ? frame->GetActiveCase() : nullptr;
  };
  ui.restricted = theApp.IsRestrictedMode();
  ui.redraw = [view] { view->Refresh(); };
  RunSpecifiedSlipCommand(ui);
}

// The stratum commands work on the view's case (the input screen's
// editable terrain on the input screen).  A command started by a
// double-click also gets the polygon that was clicked.
void BindStrataCommand(CKLVwinView* view, int id, int (*command)(StrataCommandContext&)) {
  view->Bind(
      wxEVT_MENU,
      [view, command](wxCommandEvent&) {
        CKLVwinDoc* doc = view->GetDocument();
        // The coordinate editor draws through the view's transform; the
        // zoom is disarmed first so its click does not zoom afterwards.
        StrataCommandContext ctx = MakeStrataCommandContext(
            view, view->GetCase(), doc && doc->IsInputScreen(), doc ? doc->GetArcCase() : nullptr,
            &view->GetViewInf(), [view] { view->DisarmZoom(); });
        if (view->IsStratumDialogFromDoubleClick()) ctx.doubleClicked = view->GetDoubleClickedStratum();
        command(ctx);
      },
      id);
}

void OnRepeatedArc(CKLVwinView* view) {
  RepeatedArcUi ui;
  if (FillArcUi(view, ui)) RunRepeatedArcCommand(ui);
}

void OnArcReverse(CKLVwinView* view) {
  ArcReverseUi ui;
  if (FillArcUi(view, ui)) RunArcReverseCommand(ui);
}

void OnWeakSoil(CKLVwinView* view) {
  RepeatedArcUi ui;
  if (FillArcUi(view, ui)) RunWeakSoilCommand(ui);
}

// "印刷 › 指定すべり…" (Ctrl+P): the report the case in front holds (the
// choice is PrintCommandReportOf's).
void OnPrintCommand(CKLVwinView* view) {
  // While the seepage mode keeps its results, they are what File > Print prints.
  if (theTaisakukou && ShowsSeepageResult(*theTaisakukou)) return view->OnFilePrint(false);
  CKLVwinDoc* doc = view->GetDocument();
  const CCase* kase = doc ? doc->GetCase() : nullptr;
  const CArcCase* arc = doc ? doc->GetArcCase() : nullptr;
  const CTansuiArc* tansui = doc ? doc->GetTansuiArc() : nullptr;
  PrintCommandContext c;
  c.repeatCase = kase && kase->IsRepeatCaseSetting();
  c.arcResults = arc && arc->GetResultMesh() && arc->DecidingArc();
  c.tansuiResults = tansui && tansui->IsResult();
  switch (PrintCommandReportOf(c)) {
    case PrintCommandReport::RepeatedArcResults: {
      RepeatedArcUi ui;
      if (FillArcUi(view, ui)) ShowArcResultPrint(ui);
      break;
    }
    case PrintCommandReport::TansuiArcLevels:
      // The impounded-water dialog's own report of the levels.
      CTansuiArc::SetPrintReport(1);
      view->PrintDialogReport(CPrintItemsDlg::kTansuiArcReport, false);
      CTansuiArc::SetPrintReport(0);
      break;
    case PrintCommandReport::SpecifiedSlipList: ShowResultListForPrinting(theConditionList); break;
  }
}

void OnSliceWidth(CKLVwinView* view) {
  CSetSliceWidthDlg dlg(view);
  if (dlg.DoModal() != IDOK) return;
  SetDataModified(1);
  SendToMainFrame(UM_REDRAW_IF_AUTO);
}

void OnReservedStrengths(CKLVwinView* view) {
  CReserevedCFaiDlg dlg(view);
  dlg.SetStrengths(*theConditionList);
  if (dlg.DoModal() != IDOK) return;
  dlg.GetStrengths(*theConditionList);
  SetDataModified(1);
}

void OnCalcConditions(CKLVwinView* view) {
  CSetCalcConditionDlg dlg(view, theConditionList);
  if (dlg.DoModal() == IDOK) SetDataModified(1);
}

}  // namespace

bool FillArcUi(CKLVwinView* view, RepeatedArcUi& ui) {
  CKLVwinDoc* doc = view->GetDocument();
  if (!doc) return false;
  ui.parent = view;
  ui.kase = doc->GetCase();
  ui.arcCase = doc->GetArcCase();
  ui.tansui = doc->GetTansuiArc();
  ui.list = theConditionList;
  ui.repeats = theRepeatList;
  ui.vi = &view->GetViewInf();
  ui.redraw = [view] { view->Refresh(); };
  // While the dialog is open its case copy (the selected arc as the
  // repeated slip surface) is what the view's repeated-arc report prints.
  ui.setCalcCase = [view](CCase* copy) { view->GetReportView().PrintState().m_pArcPrintCase = copy; };
  return true;
}

void BindViewCalcCommands(CKLVwinView* view) {
  view->Bind(
      wxEVT_MENU, [view](wxCommandEvent&) { OnSliceWidth(view); }, ID_SLICE_WIDTH);
  view->Bind(
      wxEVT_MENU, [view](wxCommandEvent&) { OnReservedStrengths(view); }, ID_RESERVED_STRENGTHS);
  view->Bind(
      wxEVT_MENU, [view](wxCommandEvent&) { OnCalcConditions(view); }, ID_CALC_CONDITIONS);
  // The result list prints the specified-slip report through the active
  // view, whatever study's mode is left for File > Print.
  SetResultListOutput([](bool word) {
    CMainFrame* frame = theApp.GetMainFrame();
    if (CKLVwinView* active = frame ? frame->GetActiveChildView() : nullptr)
      active->PrintDialogReport(0, word);
  });
  // The print-item dialogs of the repeated arcs print their own report
  // through the active view, as the result list does.
  CPrintItemsDlg::SetPrintHooks(
      [](int kind) {
        CMainFrame* frame = theApp.GetMainFrame();
        if (CKLVwinView* active = frame ? frame->GetActiveChildView() : nullptr)
          active->PrintDialogReport(kind, false);
      },
      [](int kind) {
        CMainFrame* frame = theApp.GetMainFrame();
        if (CKLVwinView* active = frame ? frame->GetActiveChildView() : nullptr)
          active->PrintDialogReport(kind, true);
      });
  view->Bind(
      wxEVT_MENU, [view](wxCommandEvent&) { OnPrintCommand(view); }, ID_PRINT_SPECIFIED_SLIP);
  view->Bind(
      wxEVT_MENU, [view](wxCommandEvent&) { OnRepeatedArc(view); }, ID_CALC_REPEATED_ARC);
  view->Bind(
      wxEVT_MENU, [view](wxCommandEvent&) { OnArcReverse(view); }, ID_CALC_ARC_REVERSE);
  view->Bind(
      wxEVT_MENU, [view](wxCommandEvent&) { OnWeakSoil(view); }, ID_CALC_WEAK_SOIL);
  BindStrataCommand(view, ID_STRATUM_RECOGNITION,
                    [](StrataCommandContext& c) { return RunStratumRecognition(c); });
  BindStrataCommand(view, ID_UNDO_STRATUM_RECOGNITION, [](StrataCommandContext& c) {
    UndoStratumRecognition(c);
    return 0;
  });
  BindStrataCommand(view, ID_EDIT_STRATUM_COORDINATES, [](StrataCommandContext& c) {
    EditStratumCoordinates(c);
    return 0;
  });
  BindStrataCommand(view, ID_STRATUM_SETTINGS, [](StrataCommandContext& c) {
    ShowStratumPropList(c);
    return 0;
  });
  // The engine shows its non-passing strata dialog through the program's windows.
  CNotPassStrataDlg::Install();
  BindStrataCommand(view, ID_NOT_PASS_STRATUM, [](StrataCommandContext& c) {
    EditNotPassStrata(c);
    return 0;
  });
  view->Bind(
      wxEVT_MENU, [view](wxCommandEvent&) { EditGeologyList(view); }, ID_SOIL_CONSTANTS);

  view->Bind(
      wxEVT_MENU, [view](wxCommandEvent&) { OnSpecifiedSlip(view); }, ID_CALC_SPECIFIED);
  // Not while a countermeasure calculation holds the site.
  view->Bind(
      wxEVT_UPDATE_UI,
      [](wxUpdateUIEvent& e) { e.Enable(!(theTaisakukou && theTaisakukou->IsUseTaisaku())); },
      ID_CALC_SPECIFIED);
}

}  // namespace qv
