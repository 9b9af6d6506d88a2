#pragma once
// CChildFrame: one case window, a tab of the main frame.  It is a view
// over one document of the program's case list (app/core/case_list.h) and
// shows the document's section view.  When its tab becomes
// the selected one it tells the main frame (ActivateFrame); when it is
// destroyed, by whatever road, its case leaves the site model and the
// result store, and its document leaves the case list.

#include <wx/panel.h>

#include "app/core/klvwin_doc.h"

class CKLVwinView;

class CChildFrame : public wxPanel {
 public:
  // doc: a document the case list holds.
  CChildFrame(wxWindow* parent, CKLVwinDoc* doc);
  ~CChildFrame() override;

  CKLVwinDoc* GetDocument() const { return m_doc; }
  CKLVwinView* GetView() const { return m_pView; }
  // The number that identifies the window in UM_CASEACTIVATED (never 0).
  int GetWindowNumber() const { return m_nWindowNumber; }

  // The window became the active case window: the main frame takes over
  // its case (UM_CASEACTIVATED with the window number, then
  // CMainFrame::OnCaseFrameActivated).
  void ActivateFrame();

 private:
  CKLVwinDoc* m_doc;
  CKLVwinView* m_pView;
  wxWindow* m_pNotebook;
  int m_nWindowNumber;
};
