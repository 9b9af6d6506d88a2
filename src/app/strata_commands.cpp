/*
 * Connects the stratum commands to the program by filling a context with callbacks for redraws,
 * main-window messages, the modified flag and the dialogs. The command code calls these callbacks
 * and needs no access to the globals itself. The geology list has its own dialog function, which
 * works directly on theGeologyArray.
 */
#include "app/strata_commands.h"

#include <wx/app.h>
#include <wx/window.h>

#include "app/app.h"
#include "lib/shell/dialog_ids.h"
#include "lib/shell/globals.h"
#include "lib/shell/messages.h"
#include "input/geology_array.h"
#include "input/ui/edit_polygon_dlg.h"
#include "input/ui/input_geology_dlg.h"
#include "input/ui/input_tiso_prop_list_dlg.h"
#include "lib/engine/repeat/arc_set.h"
#include "lib/engine/repeat_list.h"
#include "lib/planning/taisakukou.h"

namespace qv {

int EditGeologyList(wxWindow* parent) {
  // Without a list the result is the same as for a cancelled dialog.
  if (!theGeologyArray) return IDCANCEL;
  CInputGeologyDlg dlg(parent);
  dlg.SetData(theGeologyArray);
  if (dlg.DoModal() != IDOK) return IDCANCEL;
  theGeologyArray->SetData(dlg.GetData());
  return IDOK;
}

StrataCommandContext MakeStrataCommandContext(wxWindow* view, CCase* kase, bool inputScreen,
                                              CArcCase* arcCase, ViewInf* vi,
                                              std::function<void()> beforeCoordinateEdit) {
  StrataCommandContext c;
  c.site = theConditionList;
  c.kase = kase;
  c.inputScreen = inputScreen;
  // The callbacks keep plain pointers to the view, case, arc case and transform, so the context
  // must not be used after any of these is gone.
  c.invalidateView = [view] {
    if (view) view->Refresh();
  };
  c.setModified = [] { SetDataModified(1); };
  c.refreshWorkspace = [] { SendToMainFrame(UM_REFRESHWORKSPACE); };
  c.setEditShape = [](int kind, int index) {
    SendToMainFrame(UM_SETEDITSHAPE, static_cast<WPARAM>(kind), static_cast<LPARAM>(index));
  };
  // The input page of the terrain reloads the restored shape.
  c.reloadGrid = [](int kind, int index) {
    SendToMainFrame(UM_RELOADGRID, static_cast<WPARAM>(kind), static_cast<LPARAM>(index));
  };
  // The repeated-arc dialog is closed before the view's own preparation runs. An empty function is
  // allowed and skipped.
  c.beforeCoordinateEdit = [before = std::move(beforeCoordinateEdit)] {
    if (theRepeatList) theRepeatList->CloseSetDlg();
    if (before) before();
  };
  // Looked up at each call, so a countermeasure object created after the context counts too.
  c.planningInUse = [] { return theTaisakukou && theTaisakukou->IsUseTaisaku(); };
  c.editPolygonDialog = [view, kase, vi] {
    CEditPolygonDlg dlg(view);
    dlg.SetData(theConditionList, kase, view, vi);
    dlg.DoModal();
  };
  c.propListDialog = [view] {
    CInputTisoPropListDlg dlg(view);
    dlg.SetStrata(theConditionList);
    return dlg.DoModal() == IDOK;
  };
  // The engine's dialog on the view's arc case.  The repeated-arc tree
  // lists the non-passing layers with their states, so it is refilled when
  // one changed; an unchanged OK leaves the data unmodified.
  c.notPassDialog = [view, arcCase](CShapeArray* polygons) {
    if (!arcCase || !CArcSet::SetNotpassStratum(arcCase, polygons)) return;
    SetDataModified(1);
    SendToMainFrame(UM_REFRESHWORKSPACE);
    if (view) view->Refresh();
  };
  return c;
}

}  // namespace qv
