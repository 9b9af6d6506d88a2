/*
 * Prints the section view on paper, in a preview window or as a Word document. A report print runs
 * from OnFilePrint or OnFilePrintPreview through a ViewPrintout, which calls back into the view's
 * begin, page and end steps; these pass to the installed driver, and the default one hands them to
 * the report framework. The framework reads the case, results and settings through a host object
 * that each view creates once. The begin step has to come first, because it builds the page plan
 * and sets the page count. A screen print skips the driver and draws the section straight onto one
 * page.
 */
#include "app/view/view_printing.h"

#include <algorithm>

#include <wx/app.h>
#include <wx/utils.h>
#include <wx/printdlg.h>

#include "app/app.h"
#include "app/core/klvwin_doc.h"
#include "app/main_frame.h"
#include "lib/base/recording_dc.h"
#include "lib/base/ui/file_dialogs.h"
#include "lib/base/ui/wx_dc.h"
#include "lib/shell/globals.h"
#include "lib/engine/arc_case.h"
#include "lib/engine/repeat_list.h"
#include "lib/planning/taisakukou.h"
#include "lib/planning/impounded_water/tansui_arc.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/pagelayout/docx_output.h"
#include "lib/pagelayout/ins_all3.h"
#include "report/driver/print_driver.h"

namespace qv {

namespace {

// The default driver is built on first use, even when that use is SetPrintDriver replacing it. The
// slot is shared by all section views and may hold null, which OnPreparePrinting answers with a
// message.
std::unique_ptr<CViewPrintDriver>& Driver() {
  static std::unique_ptr<CViewPrintDriver> driver = CKLVwinView::MakeReportPrintDriver();
  return driver;
}

Rect PageRect(const DC& dc) {
  const DeviceCaps& caps = dc.GetDeviceCaps();
  return {0, 0, caps.pagePixels.cx, caps.pagePixels.cy};
}

// A landscape page on portrait paper (or any page larger than the paper)
// is drawn smaller rather than cut off: the device is told a lower
// resolution, so that the page's twips fit the paper.
DeviceCaps FitPage(CKLVwinView* view, int page, DeviceCaps caps) {
  // Without a plan, or for a page number the plan does not know, the resolution stays as the
  // device reports it.
  const CInsAll3* e = view->GetReportView().PrintState().m_pInsAll.get();
  const layout::Page* p = e ? e->GetPage(page) : nullptr;
  if (!p) return caps;
  const layout::PageGeometry g = layout::GeometryOf(p->orientation);
  // Both sides are compared in inches, at 1440 twips to the inch. A page 14400 twips wide needs 10
  // inches; paper of 4800 pixels at 600 ppi has 8, so the fit is 0.8 and the page is drawn at 480
  // ppi, where 10 inches take exactly 4800 pixels. The 1.0 in the list keeps small pages from
  // being enlarged.
  const double fit = std::min({1.0, caps.pagePixels.cx / caps.ppiX / (g.pageW / 1440.0),
                               caps.pagePixels.cy / caps.ppiY / (g.pageH / 1440.0)});
  // A shortfall of a thousandth or less is treated as rounding and leaves the resolution alone.
  // Both axes take the same factor, so the page keeps its proportions.
  if (fit < 0.999) {
    caps.ppiX *= fit;
    caps.ppiY *= fit;
  }
  return caps;
}

}  // namespace

// One set of printer settings for the whole program run: each print or preview starts from it, and
// a successful print writes the user's choices back.
wxPrintData& ViewPrintData() {
  static wxPrintData data;
  return data;
}

bool ScreenPrintout::OnPrintPage(int page) {
  if (page != 1 || !m_view) return false;
  PrintoutPage paper(*this);
  if (!paper.Dc()) return false;
  m_view->PrintScreenPage(paper.Dc(), PageRect(*paper.Dc()));
  return true;
}

void ScreenPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) {
  *minPage = *maxPage = *pageFrom = *pageTo = 1;
}

// Ends a job that is still open, which is how a preview's plan is released. The view must still
// exist at this point, since End calls it.
ViewPrintout::~ViewPrintout() { End(); }

void ViewPrintout::OnPreparePrinting() {
  wxBusyCursor wait;  // the whole page plan is built now
  // The flag is taken afresh here because a preview makes two printouts from the same info: the
  // one shown on screen, and the one that prints from the preview window and must run as a real
  // print.
  m_info.m_bPreview = IsPreview();
  // The plan needs the page's size only: nothing is drawn on the printer
  // before its first page.
  std::unique_ptr<WxDC> preview = IsPreview() ? WxDC::ForPrintout(*this) : nullptr;
  RecordingDC printer(WxDC::PrinterCaps(*this), true);
  DC* dc = preview ? static_cast<DC*>(preview.get()) : &printer;
  m_info.m_rectDraw = PageRect(*dc);
  // The driver writes the last page number into m_info here, and GetPageInfo reports it
  // afterwards.
  m_view->OnBeginPrinting(dc, &m_info);
  m_begun = true;
}

// A preview renders every page between its own begin and end of printing:
// its plan lives until the preview is closed.
void ViewPrintout::OnEndPrinting() {
  if (!IsPreview()) End();
}

void ViewPrintout::End() {
  // Both OnEndPrinting and the destructor come here, so the flag lets the end step run once per
  // begin, and not at all if printing was never prepared.
  if (!m_begun) return;
  m_begun = false;
  // The view skips the driver's end step when it gets a null device, so an empty recording device
  // stands in.
  RecordingDC none;
  m_view->OnEndPrinting(&none, &m_info);
}

bool ViewPrintout::OnPrintPage(int page) {
  // The fit is worked out for each page separately, so portrait and landscape pages can share one
  // job.
  PrintoutPage paper(*this, [&](const DeviceCaps& caps) { return FitPage(m_view, page, caps); });
  if (!paper.Dc()) return false;
  m_info.m_nCurPage = page;
  m_info.m_rectDraw = PageRect(*paper.Dc());
  m_view->OnPrint(paper.Dc(), &m_info);
  return true;
}

void ViewPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) {
  *minPage = *pageFrom = m_info.m_nMinPage;
  *maxPage = *pageTo = m_info.m_nMaxPage;
}

}  // namespace qv

// ---- the report framework's view of the section view ------------------------------

namespace qv {

namespace {

// Answers the report framework's questions from the view and the program's globals at the moment
// of asking, so a changed case or document is seen without any update here.
class ViewReportHost : public CReportView {
 public:
  explicit ViewReportHost(CKLVwinView* view) : m_view(view) {}
  CCase* GetCase() override { return m_view->GetCase(); }
  CArcCase* GetArcCase() override { return m_view->GetArcCase(); }
  CTansuiArc* GetTansuiArc() override {
    return m_view->GetDocument() ? m_view->GetDocument()->GetTansuiArc() : nullptr;
  }
  std::vector<std::string>& GetPageItems() override {
    // Without a document the items go into a list of the host's own, so the caller still gets a
    // valid reference.
    return m_view->GetDocument() ? m_view->GetDocument()->m_aPageItems : m_items;
  }
  CConditionList* GetConditionList() override { return theConditionList; }
  CRepeatList* GetRepeatList() override { return theRepeatList; }
  CTaisakukou* GetTaisakukou() override { return theTaisakukou; }
  void GetAllCases(std::vector<CCase*>& out, bool withInputScreen) override {
    // The caller's vector is replaced, not extended; without a main frame it ends up empty.
    out.clear();
    CMainFrame* frame = theApp.GetMainFrame();
    CCaseArray cases;
    if (frame) frame->GetAllCases(&cases, withInputScreen);
    for (int i = 0; i < cases.GetSize(); ++i) out.push_back(cases.GetCase(i));
  }
  SHOWINFO& ShowInfo() override { return m_view->GetSliceDisplay(); }
  // The job's calculations: the pictures draw the slices the report's
  // sections print.
  void DrawSectionInRect(DC* dc, Rect rect) override {
    m_view->DrawSectionInRect(dc, rect, {}, PrintState().m_pCalcs.get());
  }
  void DrawSectionWithOverlay(DC* dc, Rect rect, const SectionOverlay& overlay) override {
    m_view->DrawSectionInRect(dc, rect, overlay, PrintState().m_pCalcs.get());
  }
  int GetPrintKindValue() override { return Picture().printKind; }
  void SetPrintKindValue(int kind) override { Picture().printKind = kind; }
  int GetPrintKind() override { return m_view->GetPrintKind(); }
  // The stored case counts only while the picture state also holds one, so clearing that state
  // withdraws the case here too.
  CCase* GetPrintCase() override { return Picture().printCase ? m_printCase : nullptr; }
  void SetPrintCase(CCase* c) override {
    m_printCase = c;
    Picture().printCase = c;
  }
  bool GetSpecialDraw() override { return Picture().tansuiPrintFlag; }
  void SetSpecialDraw(bool on) override { Picture().tansuiPrintFlag = on; }
  std::vector<Pt>& TansuiLevels() override { return Picture().pointBuffer; }

 private:
  PrintPictureState& Picture() { return m_view->GetPrintState().picture; }
  CKLVwinView* m_view;
  CCase* m_printCase = nullptr;
  std::vector<std::string> m_items;
};

// The print protocol on the report framework's driver.
class ReportPrintDriver : public CViewPrintDriver {
 public:
  bool PreparePrinting(CKLVwinView&, CPrintInfo&) override { return true; }
  void BeginPrinting(CKLVwinView& view, DC&, CPrintInfo& info) override {
    report::PrintJobInfo job{info.m_bPreview, info.m_nMinPage, info.m_nMaxPage, info.m_nCurPage};
    report::BeginPrinting(view.GetReportView(), job);
    // The framework learns the page count while planning. This is the one value copied back; the
    // job itself is rebuilt from info for every page.
    info.m_nMaxPage = job.maxPage;
  }
  void PrintPage(CKLVwinView& view, DC& dc, CPrintInfo& info) override {
    report::PrintJobInfo job{info.m_bPreview, info.m_nMinPage, info.m_nMaxPage, info.m_nCurPage};
    report::PrintPage(view.GetReportView(), &dc, job);
  }
  void EndPrinting(CKLVwinView& view, DC&, CPrintInfo&) override {
    report::EndPrinting(view.GetReportView());
  }
};

}  // namespace

}  // namespace qv

std::unique_ptr<CViewPrintDriver> CKLVwinView::MakeReportPrintDriver() {
  return std::make_unique<qv::ReportPrintDriver>();
}

CReportView& CKLVwinView::GetReportView() {
  // The host is kept for the view's lifetime because its print state has to survive from the begin
  // step through the pages to the end.
  if (!m_reportView) m_reportView = std::make_unique<qv::ViewReportHost>(this);
  return *m_reportView;
}

void CKLVwinView::OutputToWord() {
  // The engine writes the document where the user chooses (in a save
  // dialog, unless a chooser of its own was installed).
  CInsAll3::SetWordOutputFactory(qv::layout::DocxOutput::Factory());
  // A chooser that is already installed stays, so this dialog is just the default.
  if (!qv::layout::DocxOutput::HasPathChooser()) {
    qv::layout::DocxOutput::SetPathChooser([] {
      return qv::AskSavePath(wxTheApp->GetTopWindow(),
                             {"Word出力", "", "report.docx", "Word 文書 (*.docx)|*.docx"}, "docx");
    });
  }
  qv::report::OutputToWord(GetReportView());
  m_print.EndPrinting();
}

// ---- the print protocol ------------------------------------------------------------

int CKLVwinView::GetPrintKind() const {
  // A kind requested by a dialog wins over the modes below. Zero is a real request (the result
  // list passes it), so only a negative value means that none was made.
  if (m_print.picture.dialogPrintKind >= 0) return m_print.picture.dialogPrintKind;
  const int mode = theTaisakukou ? theTaisakukou->GetMode() : CTaisakukou::kIdle;
  const bool shown = theRepeatList && theRepeatList->IsShowResult() != 0;
  const CTansuiArc* tansui = m_pDoc ? m_pDoc->GetTansuiArc() : nullptr;
  return qv::PrintKindOf(mode, shown, tansui && tansui->IsResult(), m_print.picture.repeatPrintRequest);
}

void CKLVwinView::SetPrintDriver(std::unique_ptr<CViewPrintDriver> driver) {
  qv::Driver() = std::move(driver);
}

bool CKLVwinView::OnPreparePrinting(CPrintInfo* info) {
  if (!qv::Driver()) {
    theApp.ShowMessage("印刷はまだ使用できません。");
    return false;
  }
  return qv::Driver()->PreparePrinting(*this, *info);
}

void CKLVwinView::OnBeginPrinting(qv::DC* dc, CPrintInfo* info) {
  if (qv::Driver() && dc) qv::Driver()->BeginPrinting(*this, *dc, *info);
}

void CKLVwinView::OnPrint(qv::DC* dc, CPrintInfo* info) {
  if (qv::Driver() && dc) qv::Driver()->PrintPage(*this, *dc, *info);
}

void CKLVwinView::OnEndPrinting(qv::DC* dc, CPrintInfo* info) {
  if (qv::Driver() && dc) qv::Driver()->EndPrinting(*this, *dc, *info);
  // Runs even without a driver or device, so the view's print state is reset in either case.
  m_print.EndPrinting();
}

void CKLVwinView::OnFilePrint(bool direct) {
  CPrintInfo info;
  info.m_bDirect = direct;
  // Callers may have set a print kind beforehand, so a refused print has to reset the state as
  // well.
  if (!OnPreparePrinting(&info)) {
    m_print.EndPrinting();
    return;
  }
  wxPrintDialogData data(qv::ViewPrintData());
  data.SetMinPage(info.m_nMinPage);
  data.SetMaxPage(info.m_nMaxPage);
  data.SetFromPage(info.m_nMinPage);
  data.SetToPage(info.m_nMaxPage);
  wxPrinter printer(&data);
  qv::ViewPrintout printout(this, info);
  // A direct print skips the dialog. After a cancel or an error the remembered settings stay as
  // they were.
  if (printer.Print(this, &printout, !direct))
    qv::ViewPrintData() = printer.GetPrintDialogData().GetPrintData();
}

void CKLVwinView::PrintDialogReport(int kind, bool word) {
  // GetPrintKind reads this field while the report is being made, so the request has to stand
  // until the output returns. The earlier value is then put back, whatever the run did to the
  // field.
  int& asked = m_print.picture.dialogPrintKind;
  const int saved = asked;
  asked = kind;
  if (word) qv::SendMessage(this, qv::UM_WORDOUTPUT, 0, 0);
  else OnFilePrint(false);
  asked = saved;
}

void CKLVwinView::OnPrintInputData() {
  m_print.picture.printKind = qv::kInputDataPrintKind;
  OnFilePrint(false);
}

void CKLVwinView::OnWordInputData() {
  m_print.picture.printKind = qv::kInputDataPrintKind;
  qv::SendMessage(this, qv::UM_WORDOUTPUT, 0, 0);
  // The output ends like a print does; the kind must not outlive it.
  m_print.EndPrinting();
}

void CKLVwinView::OnFilePrintPreview(bool appModal) {
  CPrintInfo info;
  info.m_bPreview = true;
  if (!OnPreparePrinting(&info)) {
    m_print.EndPrinting();
    return;
  }
  wxPrintDialogData data(qv::ViewPrintData());
  auto* preview =
      new wxPrintPreview(new qv::ViewPrintout(this, info), new qv::ViewPrintout(this, info), &data);
  // The preview owns both printouts, so deleting it frees them too. Once the frame is created, the
  // frame owns the preview.
  if (!preview->IsOk()) {
    delete preview;
    return;
  }
  auto* frame = new wxPreviewFrame(preview, wxGetTopLevelParent(this), "印刷プレビュー");
  if (appModal) frame->InitializeWithModality(wxPreviewFrame_AppModal);
  else frame->Initialize();
  frame->Show();
}

// ---- screen print --------------------------------------------------------------------

void CKLVwinView::PrintScreenPage(qv::DC* dc, qv::Rect page) {
  // The transform is saved and restored around the drawing, so the window keeps its scroll and
  // zoom after printing.
  const ViewInf saved = m_vi;
  qv::PrintPictureState& ps = m_print.picture;
  ps.printCase = GetCase();
  ps.tansuiPrintFlag = false;
  const CArcCase* arc = GetArcCase();
  const CTansuiArc* tansui = m_pDoc ? m_pDoc->GetTansuiArc() : nullptr;
  // A case whose impounded-water arc holds a result prints it as such.
  if (arc && arc->GetResultKind() != CArcCase::kBackAnalysis &&
      arc->GetResultKind() != CArcCase::kEmbankmentCrack && tansui && tansui->IsResult())
    ps.printKind = 11;
  DrawSectionInRect(dc, page);
  m_vi = saved;
  // These are reset after the drawing, which depends on them, so that the next report does not
  // inherit them.
  ps.tansuiPrintFlag = false;
  ps.printKind = 0;
}

void CKLVwinView::OnScreenPrint() {
  wxPrintDialogData data(qv::ViewPrintData());
  data.EnableSelection(false);
  data.EnablePageNumbers(false);
  data.EnablePrintToFile(false);
  data.SetMinPage(1);
  data.SetMaxPage(1);
  wxPrinter printer(&data);
  qv::ScreenPrintout printout(this);
  // A cancelled dialog prints nothing and says nothing.
  if (printer.Print(this, &printout, true)) qv::ViewPrintData() = printer.GetPrintDialogData().GetPrintData();
}

void CKLVwinView::PreviewScreenPrint() {
  wxPrintDialogData data(qv::ViewPrintData());
  // As in the report preview, the first printout is shown and the second prints. Neither needs a
  // begin or end step, since each draws its single page directly.
  auto* preview = new wxPrintPreview(new qv::ScreenPrintout(this), new qv::ScreenPrintout(this), &data);
  if (!preview->IsOk()) {
    delete preview;
    return;
  }
  auto* frame = new wxPreviewFrame(preview, wxGetTopLevelParent(this), "画面印刷");
  frame->Initialize();
  frame->Show();
}
