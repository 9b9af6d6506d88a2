#pragma once
// CChildFrame: one case window, a tab of the main frame.  It owns its
// document and shows the document's section view.  When its tab becomes
// the selected one it tells the main frame (ActivateFrame); when it is
// destroyed, by whatever road, its case leaves the site model and the
// result store.

#include <memory>

#include <wx/panel.h>

#include "app/klvwin_doc.h"

class CKLVwinView;
class wxAuiNotebookEvent;

class CChildFrame : public wxPanel {
 public:
  CChildFrame(wxWindow* parent, std::unique_ptr<CKLVwinDoc> doc);
  ~CChildFrame() override;

  CKLVwinDoc* GetDocument() const { return m_doc.get(); }
  CKLVwinView* GetView() const { return m_pView; }
  // The number that identifies the window in UM_CASEACTIVATED (never 0).
  int GetWindowNumber() const { return m_nWindowNumber; }

  // The window became the active case window: the main frame takes over
  // its case (UM_CASEACTIVATED with the window number, then
  // CMainFrame::OnCaseFrameActivated).
  void ActivateFrame();

 private:
  void OnPageChanged(wxAuiNotebookEvent& event);

  std::unique_ptr<CKLVwinDoc> m_doc;
  CKLVwinView* m_pView;
  wxWindow* m_pNotebook;
  int m_nWindowNumber;
};
