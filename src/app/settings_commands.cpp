/*
 * Runs the unit and slip-surface settings commands and connects them, together with three dialog
 * hooks, to the main frame. A change of units passes from the dialog through a confirmation to the
 * conversion of the stored values, and the data is marked as modified at the end.
 * BindSettingsCommands must run before the menu commands or the hooks can reach this code.
 */
#include "app/settings_commands.h"

#include <cstdio>

#include <wx/event.h>

#include "app/app.h"
#include "app/commands/frame_hooks.h"
#include "app/core/command_ids.h"
#include "lib/shell/dialog_ids.h"
#include "lib/shell/globals.h"
#include "app/dialogs/settings_dlgs.h"
#include "app/main_frame.h"
#include "checksheet/ui/moridokou_kentou_dlg.h"
#include "input/ui/input_boring_dlg.h"
#include "lib/controls/spread_sheet.h"
#include "lib/shell/prompts.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/unit_filter.h"

void CKLVwinApp::OnChangeUnits() {
  // Read before the dialog opens, because the dialog itself switches the unit system. Comparing
  // the two values tells a change of system, which needs a conversion, from a change of precision
  // alone.
  const int before = CUnitFilter::IsEnableSIUnit();
  CSetUnitDlg dlg(GetMainFrame());
  if (dlg.DoModal() != qv::IDOK) return;
  const int after = CUnitFilter::IsEnableSIUnit();
  if (after == before) {
    SetDataModified(1);  // only the precision changed
    return;
  }
  const char* fmt =
      after ? "換算係数 %s によって (tf)から (N)に値を換算します。\n※この操作のあと再び(tf)に戻しても\n"
              "　元の値を完全には復元できない可能性があります。\n\nよろしいですか？"
            : "換算係数 %s によって (N)から (tf)に値を換算します。\n※この操作のあと再び(N)に戻しても\n"
              "　元の値を完全には復元できない可能性があります。\n\nよろしいですか？";
  char text[512];
  std::snprintf(text, sizeof text, fmt, CUnitFilter::DblToStr(CUnitFilter::GetCoefValue()).c_str());
  if (qv::PromptOkCancel(text) != qv::IDOK) {
    // The system is already switched at this point but the values are not converted, so a refusal
    // has to switch it back; otherwise old numbers would be shown under the new unit.
    CUnitFilter::EnableSIUnit(before);
    return;
  }
  ConvertAllUnits(after);
  SetDataModified(1);
}

void CKLVwinApp::OnUpdateChangeUnits(wxUpdateUIEvent& e) {
  if (IsRestrictedMode()) {
    // The restricted mode always works in SI units.
    CUnitFilter::EnableSIUnit(1);
    e.Enable(false);
  }
  e.Check(CUnitFilter::IsEnableSIUnit() != 0);
}

void CKLVwinApp::OnSlideStretch() {
  CSlideStretchDlg dlg(GetMainFrame());
  dlg.DoModal();
  // The views are redrawn whatever the dialog returned.
  if (CMainFrame* f = GetMainFrame()) f->RedrawAllViews();
}

namespace qv {

void BindSettingsCommands(CMainFrame* frame) {
  frame->Bind(
      wxEVT_MENU, [](wxCommandEvent&) { theApp.OnChangeUnits(); }, ID_CHANGE_UNITS);
  frame->Bind(
      wxEVT_MENU, [](wxCommandEvent&) { theApp.OnSlideStretch(); }, ID_SLIDE_STRETCH);
  frame->Bind(
      wxEVT_UPDATE_UI,
      [](wxUpdateUIEvent& e) {
        theApp.OnUpdateChangeUnits(e);
        // The frame's own rule still decides whether a case window is needed.
        e.Skip();
      },
      ID_CHANGE_UNITS);

  FrameHooks& h = GetFrameHooks();
  h.boringDialog = [] {
    CInputBoringAllDlg dlg(theApp.GetMainFrame());
    // Opened from a boring in the workspace tree: on that boring's row.
    const int row = theApp.GetMainFrame() ? theApp.GetMainFrame()->TakeBoringRow() : -1;
    // The row taken from the frame counts from 0 and the grid's rows from 1, with -1 for no row.
    // In a grid of 5 rows, row 4 selects grid row 5, while row 5 is out of range and leaves the
    // active cell alone.
    if (row >= 0 && row < dlg.Grid().GetMaxRows()) dlg.Grid().SetActiveCell(1, row + 1);
    return dlg.DoModal();
  };
  h.checkSheetDialog = [] {
    const qv::HanSetteiLocation& where = theApp.GetSettingsLocation();
    CMoridokouKentouDlg dlg(nullptr, where.programDir, where.userDataDir);
    dlg.SetHanteiData(theMoridokouHantei);
    dlg.DoModal();
  };
  h.gridDialog = [] {
    CShowGridDlg dlg(theApp.GetMainFrame());
    dlg.SetConditionList(theConditionList);
    return dlg.DoModal();
  };
}

}  // namespace qv
