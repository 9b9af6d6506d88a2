// The dialogs of the cut and fill construction-stage checks (modes 10 and
// 11): the study dialog over the project form, modal.  The fill check
// offers the geology reference list it receives as fill material.  While
// it is open its mode is set, so Print / Preview / Word print the stage
// report (kinds 12 and 13); the command sets the mode idle after it.

#include <wx/app.h>

#include "lib/planning/construction/project_form.h"
#include "lib/planning/road/road_form.h"
#include "lib/planning/taisakukou.h"
#include "lib/planning/ui/study_dlgs.h"

namespace qv {

void InstallProjectDialogs() {
  for (int mode : {CTaisakukou::kCutStage, CTaisakukou::kFillStage}) {
    CTaisakukou::ModeDialog d;
    d.show = [mode](CTaisakukou& t, const CTaisakukou::ShowArgs& a) {
      ProjectForm form(mode, t, a.list,
                       mode == CTaisakukou::kFillStage ? GeologyMaterials(a.geology)
                                                       : std::vector<earthwork::FillMaterial>{});
      CStudyDlg dlg(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, form, t, a.view);
      return dlg.ShowModal() == wxID_OK ? 1 : 0;
    };
    CTaisakukou::RegisterModeDialog(mode, std::move(d));
  }
}

}  // namespace qv
