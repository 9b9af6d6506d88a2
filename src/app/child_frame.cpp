#include "app/child_frame.h"

#include <wx/aui/auibook.h>
#include <wx/sizer.h>
#include <wx/dnd.h>
#include <wx/toplevel.h>

#include "lib/shell/messages.h"
#include "app/app.h"
#include "app/core/case_list.h"
#include "app/klvwin_view.h"
#include "app/main_frame.h"

namespace {
int s_lastWindowNumber = 0;

// The program's case list; none once the application object is gone.
qv::CaseList* ProgramCases() {
  auto* app = dynamic_cast<CKLVwinApp*>(wxApp::GetInstance());
  return app ? &app->GetCaseList() : nullptr;
}
}  // namespace

CChildFrame::CChildFrame(wxWindow* parent, CKLVwinDoc* doc) : m_doc(doc), m_pNotebook(parent) {
  // Made hidden: the notebook shows the page it selects.  A window made
  // visible is mapped at once and hidden again by the notebook, and each
  // mapping among thousands of case windows costs time in proportion to
  // their number.
  Hide();
  Create(parent, wxID_ANY);
  m_nWindowNumber = ++s_lastWindowNumber;
  SetName(wxString::FromUTF8(m_doc->GetTitle()));
  m_pView = new CKLVwinView(this, m_doc);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_pView, 1, wxEXPAND);
  SetSizer(sizer);
  m_doc->SetTitleListener([this](const std::string& title) {
    SetName(wxString::FromUTF8(title));
    if (auto* nb = dynamic_cast<wxAuiNotebook*>(m_pNotebook)) {
      const int page = nb->GetPageIndex(this);
      if (page != wxNOT_FOUND) nb->SetPageText(page, wxString::FromUTF8(title));
    }
  });
  // Files dropped on the program land on the main frame.
  wxWindow* top = wxGetTopLevelParent(parent);
  if (top && !top->GetDropTarget()) top->DragAcceptFiles(true);
}

CChildFrame::~CChildFrame() {
  m_doc->SetTitleListener(nullptr);
  // The frame must not keep the case of a closed window.
  CMainFrame::OnCaseWindowDestroyed(this);
  m_doc->ReleaseCase();
  // The view is a child window and goes first; the document after it.
  DestroyChildren();
  if (qv::CaseList* cases = ProgramCases()) cases->Remove(m_doc);
}

void CChildFrame::ActivateFrame() {
  if (qv::CaseList* cases = ProgramCases()) cases->Activate(m_doc);
  qv::SendToMainFrame(qv::UM_CASEACTIVATED, static_cast<qv::WPARAM>(m_nWindowNumber), 1);
  CMainFrame::OnCaseFrameActivatedStatic(this);
}
