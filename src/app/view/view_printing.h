#pragma once
// The printouts of the section view: the print protocol's report pages and
// the screen print, on wx's printing framework (printer and preview).

#include <wx/print.h>

#include "app/klvwin_view.h"

namespace qv {

// The page of the screen print: the view's section over the whole page.
class ScreenPrintout : public wxPrintout {
 public:
  explicit ScreenPrintout(CKLVwinView* view) : wxPrintout("Quenvale"), m_view(view) {}
  bool OnPrintPage(int page) override;
  bool HasPage(int page) override { return page == 1; }
  void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;

 private:
  CKLVwinView* m_view;
};

// The report pages of the view's print protocol.  The page plan is built
// when the printout is prepared, before the printing framework asks for
// the page range, and ends with the printout (a preview keeps its plan
// while it is shown).
class ViewPrintout : public wxPrintout {
 public:
  ViewPrintout(CKLVwinView* view, const CPrintInfo& info)
      : wxPrintout("Quenvale"), m_view(view), m_info(info) {}
  ~ViewPrintout() override;
  void OnPreparePrinting() override;
  void OnEndPrinting() override;
  bool OnPrintPage(int page) override;
  bool HasPage(int page) override { return page >= m_info.m_nMinPage && page <= m_info.m_nMaxPage; }
  void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;

 private:
  void End();

  CKLVwinView* m_view;
  CPrintInfo m_info;
  bool m_begun = false;
};

// Print data shared by the print commands (the last printer and page setup).
wxPrintData& ViewPrintData();

}  // namespace qv
