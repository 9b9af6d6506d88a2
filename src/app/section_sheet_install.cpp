#include "app/section_sheet_install.h"

#include "calc/ui/safty_danmen_cad_dlg.h"
#include "interchange/cad_output.h"
#include "interchange/ui/section_sheet_print.h"

namespace qv {

void InstallSectionSheetOutputs() {
  CSaftyDanmenCadDlg::SetCadWriter([](const std::string& path, const CSaftyDanmenCadDlg& dlg, std::string* error) {
    const cad::FileResult r =
        cadx::WriteSectionSheet(cadx::CompleteCadPath(path), dlg.GetList(), dlg.GetCase(), dlg.GetFlow());
    if (!r.ok && error) *error = r.Message();
    return r.ok;
  });
  CSaftyDanmenCadDlg::SetA3Printer([](CSaftyDanmenCadDlg& dlg, std::string* error) {
    return PrintSectionSheetA3(&dlg, dlg.GetList(), dlg.GetCase(), dlg.GetFlow(), error);
  });
}

}  // namespace qv
