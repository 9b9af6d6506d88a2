#pragma once
// CKLVwinView: the section view of a case window.  It draws the site's
// cross-section as the window's case sees it (through qv::WxDC, with the
// drawing pass of app/core/view_draw.h), zooms and scrolls, takes mouse
// points and selections, prints the screen and the print protocol's pages,
// shows the section-picture window and answers the section view's custom
// messages.
//
// The arithmetic and the choices live in app/core/view_*.h (no wx); here
// are the window, its events and its commands.

#include <functional>
#include <memory>
#include <string>

#include <wx/cursor.h>
#include <wx/scrolwin.h>

#include "lib/shell/messages.h"
#include "app/core/view_draw.h"
#include "app/core/view_mouse.h"
#include "app/core/view_print_state.h"
#include "app/core/view_zoom.h"
#include "lib/engine/slice_list.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/view_inf.h"

class CArcCase;
class CKLVwinDoc;
class CReportView;
class CKLVwinView;
class CSpStratum;
class wxPrintDialogData;
class wxUpdateUIEvent;

namespace qv {
class DC;
}

// What the print protocol carries from one step to the next.
struct CPrintInfo {
  bool m_bPreview = false;
  bool m_bDirect = false;  // printed without the print dialog
  int m_nMinPage = 1;
  int m_nMaxPage = 1;
  int m_nCurPage = 1;
  qv::Rect m_rectDraw;  // the printable page, device units
};

// The report pages of the print protocol; the report framework installs
// one.  Without it the print commands say that printing is not available.
class CViewPrintDriver {
 public:
  virtual ~CViewPrintDriver() = default;
  // Builds the page plan of the view's print kind; false cancels the print.
  virtual bool PreparePrinting(CKLVwinView& view, CPrintInfo& info) = 0;
  virtual void BeginPrinting(CKLVwinView& view, qv::DC& dc, CPrintInfo& info) = 0;
  virtual void PrintPage(CKLVwinView& view, qv::DC& dc, CPrintInfo& info) = 0;
  virtual void EndPrinting(CKLVwinView& view, qv::DC& dc, CPrintInfo& info) = 0;
};

class CKLVwinView : public wxScrolled<wxWindow>, public qv::MessageTarget {
 public:
  CKLVwinView(wxWindow* parent, CKLVwinDoc* doc);
  ~CKLVwinView() override;

  CKLVwinDoc* GetDocument() const { return m_pDoc; }
  CCase* GetCase() const;
  CArcCase* GetArcCase() const;

  // ---- drawing ----
  // The view transform every drawing and mouse call receives.
  ViewInf& GetViewInf() { return m_vi; }
  // What the drawing pass draws for this window; `drawn` is the case whose
  // repeated-arc settings and results are drawn (the print case in print).
  qv::SectionScene MakeScene(const CCase* drawn) const;
  // The paint: the section fitted to, or scrolled in, the client area.
  void OnDraw(qv::DC& dc);
  // The paint onto a window-sized wxDC: white, the scroll origin while
  // zoomed, then OnDraw.
  void PaintTo(wxDC& dc);
  void DrawAxesAndGrid(qv::DC* dc);
  // The section in a rectangle of a printer or bitmap page (logical units
  // of dc on entry); the view transform is unchanged afterwards.
  // The section fitted into rect for a printed page; overlay (may be
  // empty) is drawn over it in the section's coordinates; the slices are
  // those of the print job's calculations (null: calculated for the
  // picture).
  void DrawSectionInRect(qv::DC* dc, qv::Rect rect, const qv::DrawHook& overlay = {},
                         qv::CaseCalculations* calculations = nullptr);

  // ---- zoom ----
  void OnZoomIn();   // arms the zoom (the next left click zooms)
  void OnZoomOut();  // fits the section to the window
  bool CanZoomIn() const { return m_zoom.zoomInAllowed; }
  const qv::ZoomState& GetZoomState() const { return m_zoom; }
  void DisarmZoom() { qv::CancelZoom(m_zoom); }
  // The click that zooms, at a client point.
  void ZoomAtPoint(qv::Point client);
  // The left button released while armed: zooms to the dragged rectangle,
  // or at the button-down point after a plain click.
  void FinishZoomDrag(qv::Point client);
  // Wheel while armed: the ratio and the rubber band at the pointer;
  // otherwise zoom in or out about the pointer (back to the fit at the
  // fitted scale).
  void WheelZoom(int delta, qv::Point client);
  // What the status bar says while the zoom is armed.
  static constexpr const char* kZoomPrompt =
      "拡大する範囲をクリックするかドラッグしてください。ホイールで枠の大きさ、右クリックで取り消し。";

  // ---- slice display ----
  SHOWINFO& GetSliceDisplay() { return m_show; }
  void ResetSliceDisplay(SHOWINFO* saved) { qv::ResetSliceDisplay(m_show, saved); }
  void RestoreSliceDisplay(const SHOWINFO* saved) { qv::RestoreSliceDisplay(m_show, saved); }
  void OnSliceDisplay();
  void OnSliceInfo();

  // ---- mouse (view_mouse_handlers.cpp) ----
  // The model point under a client point.
  CDPoint ClientToModel(qv::Point client);
  void OnLButtonDown(qv::Point client, bool shift);
  void OnMouseMove(qv::Point client, bool shift);
  void OnLButtonUp(qv::Point client);
  void OnLButtonDblClk(qv::Point client);
  // The context menu at a screen point ((-1, -1): from the keyboard);
  // `track` shows it (tests read the menu instead).
  void OnContextMenu(qv::Point screen,
                     const std::function<void(const std::vector<qv::MenuEntry>&)>& track = {});
  bool IsPanning() const { return m_bPanning; }
  int IsStratumDialogFromDoubleClick() const { return m_nStratumDlgFromDblClk; }
  // The stratum polygon under the double-click, while the command it
  // started runs (null otherwise).
  CSpStratum* GetDoubleClickedStratum() const { return m_nStratumDlgFromDblClk ? m_pDblClkStratum : nullptr; }
  // Where the mouse position text goes; without a sink, the main frame's
  // coordinate pane.
  static void SetCoordinateTextSink(std::function<void(const std::string&)> sink);

  // ---- printing (view/view_printing.cpp) ----
  qv::ViewPrintState& GetPrintState() { return m_print; }
  // The report kind for the print about to start.
  int GetPrintKind() const;
  bool OnPreparePrinting(CPrintInfo* info);
  void OnBeginPrinting(qv::DC* dc, CPrintInfo* info);
  void OnPrint(qv::DC* dc, CPrintInfo* info);
  void OnEndPrinting(qv::DC* dc, CPrintInfo* info);
  static void SetPrintDriver(std::unique_ptr<CViewPrintDriver> driver);
  // The report framework's print driver (the one installed at start).
  static std::unique_ptr<CViewPrintDriver> MakeReportPrintDriver();
  // What the report framework sees of this view.
  CReportView& GetReportView();
  // Message UM_WORDOUTPUT: the report of the print kind written to a
  // word-processor document.
  void OutputToWord();
  void OnFilePrint(bool direct);
  // A calculation dialog's own Print (word: its Word output): the report
  // of `kind`, not the one the countermeasure mode gives File > Print.
  void PrintDialogReport(int kind, bool word);
  // Commands 33018 and 33024: the input-data report printed / written to a
  // word-processor file.
  void OnPrintInputData();
  void OnWordInputData();
  // Command 32985 and message UM_DXFOUTPUT: the case's section in the CAD
  // save dialog.
  void OnDxfOutput();
  // appModal: above a modal dialog (a study's report), which it disables.
  void OnFilePrintPreview(bool appModal = false);
  // Command 33017: the print dialog, then the section on one page.
  void OnScreenPrint();
  // The page of the screen print on a printer (or preview) device.
  void PrintScreenPage(qv::DC* dc, qv::Rect page);
  // The screen print in the print preview window.
  void PreviewScreenPrint();

  // ---- section-picture window (view/section_picture_window.cpp) ----
  void OnSectionPicture();

  // ---- custom messages ----
  qv::LRESULT HandleMessage(unsigned msg, qv::WPARAM wParam, qv::LPARAM lParam) override;

  // Runs a command through the window's event handlers (as a menu would).
  bool RunCommand(int id);

 private:
  void BindEvents();
  void OnPaint(wxPaintEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnMenu(wxCommandEvent& event);
  void OnUpdateUI(wxUpdateUIEvent& event);
  void OnMouseEvent(wxMouseEvent& event);
  void OnContextMenuEvent(wxContextMenuEvent& event);
  void OnSetCursor(wxSetCursorEvent& event);
  void OnCaptureLost(wxMouseCaptureLostEvent& event);
  qv::Size ClientSize() const;
  qv::Point ScrollPos() const;
  qv::Size TotalSize() const;
  void ScrollToPos(qv::Point pos);
  void DrawRubberBand(const qv::BandUpdate& update);
  void ApplyZoomStep(const qv::ZoomStep& step);
  void ShowStatusPrompt(const std::string& text);
  bool IsInputScreen() const;

  CKLVwinDoc* m_pDoc;
  ViewInf m_vi;
  qv::ZoomState m_zoom;
  bool m_bPanning = false;
  int m_nStratumDlgFromDblClk = 0;
  CSpStratum* m_pDblClkStratum = nullptr;
  wxCursor m_curPointInput, m_curPanning, m_curArrow, m_curZoom;
  qv::Point m_ptDragStart;
  qv::Point m_ptLastMouse;
  SHOWINFO m_show;
  qv::ViewPrintState m_print;
  CCase m_workCase1;  // used by the print picture and the print driver
  CCase m_workCase2;  // an impounded-water result for its details
  std::unique_ptr<CReportView> m_reportView;
};
