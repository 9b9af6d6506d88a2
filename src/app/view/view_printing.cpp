#include "app/view/view_printing.h"

#include <wx/printdlg.h>

#include "app/app.h"
#include "app/klvwin_doc.h"
#include "lib/base/ui/wx_dc.h"
#include "app/core/globals.h"
#include "lib/engine/arc_case.h"
#include "lib/engine/repeat_list.h"
#include "lib/planning/taisakukou.h"
#include "lib/planning/tansui_arc.h"

namespace qv {

namespace {

std::unique_ptr<CViewPrintDriver>& Driver() {
  static std::unique_ptr<CViewPrintDriver> driver;
  return driver;
}

Rect PageRect(const DC& dc) {
  const DeviceCaps& caps = dc.GetDeviceCaps();
  return {0, 0, caps.pagePixels.cx, caps.pagePixels.cy};
}

}  // namespace

wxPrintData& ViewPrintData() {
  static wxPrintData data;
  return data;
}

bool ScreenPrintout::OnPrintPage(int page) {
  if (page != 1 || !m_view) return false;
  std::unique_ptr<WxDC> dc = WxDC::ForPrintout(*this);
  if (!dc) return false;
  m_view->PrintScreenPage(dc.get(), PageRect(*dc));
  return true;
}

void ScreenPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) {
  *minPage = *maxPage = *pageFrom = *pageTo = 1;
}

void ViewPrintout::OnBeginPrinting() {
  m_info.m_bPreview = IsPreview();
  if (std::unique_ptr<WxDC> dc = WxDC::ForPrintout(*this)) {
    m_info.m_rectDraw = PageRect(*dc);
    m_view->OnBeginPrinting(dc.get(), &m_info);
  }
}

void ViewPrintout::OnEndPrinting() {
  if (std::unique_ptr<WxDC> dc = WxDC::ForPrintout(*this)) m_view->OnEndPrinting(dc.get(), &m_info);
}

bool ViewPrintout::OnPrintPage(int page) {
  std::unique_ptr<WxDC> dc = WxDC::ForPrintout(*this);
  if (!dc) return false;
  m_info.m_nCurPage = page;
  m_info.m_rectDraw = PageRect(*dc);
  m_view->OnPrint(dc.get(), &m_info);
  return true;
}

void ViewPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) {
  *minPage = *pageFrom = m_info.m_nMinPage;
  *maxPage = *pageTo = m_info.m_nMaxPage;
}

}  // namespace qv

// ---- the print protocol ------------------------------------------------------------

int CKLVwinView::GetPrintKind() const {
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
  m_print.EndPrinting();
}

void CKLVwinView::OnFilePrint(bool direct) {
  CPrintInfo info;
  info.m_bDirect = direct;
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
  if (printer.Print(this, &printout, !direct)) qv::ViewPrintData() = printer.GetPrintDialogData().GetPrintData();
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

void CKLVwinView::OnFilePrintPreview() {
  CPrintInfo info;
  info.m_bPreview = true;
  if (!OnPreparePrinting(&info)) {
    m_print.EndPrinting();
    return;
  }
  wxPrintDialogData data(qv::ViewPrintData());
  auto* preview = new wxPrintPreview(new qv::ViewPrintout(this, info), new qv::ViewPrintout(this, info), &data);
  if (!preview->IsOk()) {
    delete preview;
    return;
  }
  auto* frame = new wxPreviewFrame(preview, wxGetTopLevelParent(this), "印刷プレビュー");
  frame->Initialize();
  frame->Show();
}

// ---- screen print --------------------------------------------------------------------

void CKLVwinView::PrintScreenPage(qv::DC* dc, qv::Rect page) {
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
  auto* preview = new wxPrintPreview(new qv::ScreenPrintout(this), new qv::ScreenPrintout(this), &data);
  if (!preview->IsOk()) {
    delete preview;
    return;
  }
  auto* frame = new wxPreviewFrame(preview, wxGetTopLevelParent(this), "画面印刷");
  frame->Initialize();
  frame->Show();
}
