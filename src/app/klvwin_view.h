#pragma once
// CKLVwinView: the section view of a case window.  Drawing, zoom and mouse
// editing come with the section view; here it is an empty drawing surface.

#include <wx/window.h>

class CKLVwinDoc;

class CKLVwinView : public wxWindow {
 public:
  CKLVwinView(wxWindow* parent, CKLVwinDoc* doc);

  CKLVwinDoc* GetDocument() const { return m_pDoc; }

 private:
  void OnPaint(wxPaintEvent& event);

  CKLVwinDoc* m_pDoc;
};
