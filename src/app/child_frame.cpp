#include "app/child_frame.h"

#include <wx/sizer.h>

#include "app/klvwin_view.h"

CChildFrame::CChildFrame(wxWindow* parent, std::unique_ptr<CKLVwinDoc> doc)
    : wxPanel(parent, wxID_ANY), m_doc(std::move(doc)) {
  SetName(wxString::FromUTF8(m_doc->GetTitle()));
  m_pView = new CKLVwinView(this, m_doc.get());
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_pView, 1, wxEXPAND);
  SetSizer(sizer);
}

// The view is a child window and goes first; the document after it.
CChildFrame::~CChildFrame() { DestroyChildren(); }
