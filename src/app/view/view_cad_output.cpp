// The section view's CAD output: the active case's section in the CAD
// save dialog (command 32985 and the message the impounded-water dialog
// sends).
#include "app/core/klvwin_doc.h"
#include "app/klvwin_view.h"
#include "interchange/ui/cad_export_dlg.h"
#include "lib/shell/globals.h"

void CKLVwinView::OnDxfOutput() {
  CKLVwinDoc* doc = GetDocument();
  CCadExportDlg dlg(nullptr);
  // A view without a case gives the dialog an empty drawing.
  dlg.SetData(theConditionList, doc != nullptr ? doc->GetCase() : nullptr);
  dlg.SetArcData(theRepeatList, doc != nullptr ? doc->GetArcCase() : nullptr);
  dlg.SetTansuiArc(doc != nullptr ? doc->GetTansuiArc() : nullptr);
  dlg.SetTaisakukou(theTaisakukou);
  dlg.DoModal();
}
