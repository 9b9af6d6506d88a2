#pragma once
// CChildFrame: one case window, a tab of the main frame.  It owns its
// document and shows the document's section view.

#include <memory>

#include <wx/panel.h>

#include "app/klvwin_doc.h"

class CKLVwinView;

class CChildFrame : public wxPanel {
 public:
  CChildFrame(wxWindow* parent, std::unique_ptr<CKLVwinDoc> doc);
  ~CChildFrame() override;

  CKLVwinDoc* GetDocument() const { return m_doc.get(); }
  CKLVwinView* GetView() const { return m_pView; }

 private:
  std::unique_ptr<CKLVwinDoc> m_doc;
  CKLVwinView* m_pView;
};
