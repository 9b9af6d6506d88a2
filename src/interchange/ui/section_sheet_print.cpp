// One A3 landscape page of the section sheet through wxPrinter.
#include "interchange/ui/section_sheet_print.h"

#include <wx/print.h>
#include <wx/printdlg.h>

#include "interchange/cad_output.h"
#include "lib/base/ui/wx_dc.h"

namespace qv {

namespace {

// Keeps bare pointers to the data, which must stay alive until wxPrinter::Print returns.
class SheetPrintout : public wxPrintout {
 public:
  SheetPrintout(CConditionList* list, CCase* kase, CSaftyDanmen* flow)
      : wxPrintout("Quenvale"), m_list(list), m_case(kase), m_flow(flow) {}

  bool OnPrintPage(int page) override {
    // Returning false from here makes wxWidgets cancel the print job.
    if (page != 1) return false;
    PrintoutPage paper(*this);
    if (!paper.Dc()) return false;
    cadx::RenderSectionSheet(*paper.Dc(), m_list, m_case, m_flow);
    return true;
  }
  // Ends the toolkit's page loop after page 1.
  bool HasPage(int page) override { return page == 1; }
  void GetPageInfo(int* minPage, int* maxPage, int* from, int* to) override {
    *minPage = *maxPage = *from = *to = 1;
  }

 private:
  CConditionList* m_list;
  CCase* m_case;
  CSaftyDanmen* m_flow;
};

}  // namespace

// True means printed or cancelled. The error text is written just on a real failure, and `error`
// may be null.
bool PrintSectionSheetA3(wxWindow* parent, CConditionList* list, CCase* caseOrNone, CSaftyDanmen* flow,
                         std::string* error) {
  wxPrintDialogData data;
  // These presets must be made before the wxPrinter is constructed, since it takes its own copy of
  // the data.
  data.GetPrintData().SetOrientation(wxLANDSCAPE);
  data.GetPrintData().SetPaperId(wxPAPER_A3);
  data.EnablePageNumbers(false);
  data.EnableSelection(false);
  data.EnablePrintToFile(false);
  data.SetMinPage(1);
  data.SetMaxPage(1);
  wxPrinter printer(&data);
  SheetPrintout printout(list, caseOrNone, flow);
  if (printer.Print(parent, &printout, true)) return true;
  // Print also returns false when the user cancels, so the last error is needed to tell that from
  // a failure.
  if (wxPrinter::GetLastError() == wxPRINTER_CANCELLED) return true;
  if (error) *error = "安定解析断面図を印刷できませんでした。";
  return false;
}

}  // namespace qv
