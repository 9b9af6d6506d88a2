/*
 * Registers three callbacks with CSaftyDanmenCadDlg, through which the dialog writes its sheet to
 * a CAD file, previews it and prints it on A3. Each takes the list, case and flow from the dialog
 * passed in, so nothing is kept between calls.
 */
#include "app/section_sheet_install.h"

#include "calc/ui/safty_danmen_cad_dlg.h"
#include "interchange/cad_output.h"
#include "interchange/ui/section_sheet_print.h"
#include "lib/cad/cad_render.h"
#include "lib/cad/h_zv5gen2.h"
#include "lib/shell/save_question.h"

namespace qv {

void InstallSectionSheetOutputs() {
  CSaftyDanmenCadDlg::SetCadWriter(
      [](const std::string& path, const CSaftyDanmenCadDlg& dlg, std::string* error) {
        const std::string full = cadx::CompleteCadPath(path);
        // Declined: the read-only file stays and there is nothing to report.
        const std::optional<ReadOnlyFile> readOnly = AskBeforeReplacing(full);
        if (!readOnly) return true;
        const cad::FileResult r =
            cadx::WriteSectionSheet(full, dlg.GetList(), dlg.GetCase(), dlg.GetFlow(), *readOnly);
        // The message is filled in only on failure and only if the caller gave a string for it.
        if (!r.ok && error) *error = r.Message();
        return r.ok;
      });
  CSaftyDanmenCadDlg::SetSheetPreview([](DC& dc, const Rect& area, const CSaftyDanmenCadDlg& dlg) {
    // The drawing is built anew for each preview and dropped after rendering, so it follows the
    // dialog's current data.
    CH_Zv5Gen2 control;
    cadx::BuildSectionSheet(control, dlg.GetList(), dlg.GetCase(), dlg.GetFlow());
    cad::RenderDrawing(control.Drawing(), dc, area);
    return true;
  });
  CSaftyDanmenCadDlg::SetA3Printer([](CSaftyDanmenCadDlg& dlg, std::string* error) {
    return PrintSectionSheetA3(&dlg, dlg.GetList(), dlg.GetCase(), dlg.GetFlow(), error);
  });
}

}  // namespace qv
