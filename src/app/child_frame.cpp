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

CChildFrame::CChildFrame(wxWindow* parent, CKLVwinDoc* doc)
    : wxPanel(parent, wxID_ANY), m_doc(doc), m_pNotebook(parent) {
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
  if (m_pNotebook) {
    m_pNotebook->Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, &CChildFrame::OnPageChanged, this);
  }
  // Files dropped on the program land on the main frame.
  wxWindow* top = wxGetTopLevelParent(parent);
  if (top && !top->GetDropTarget()) top->DragAcceptFiles(true);
}

CChildFrame::~CChildFrame() {
  if (m_pNotebook) {
    m_pNotebook->Unbind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, &CChildFrame::OnPageChanged, this);
  }
  m_doc->SetTitleListener(nullptr);
  // The frame must not keep the case of a closed window.
  CMainFrame::OnCaseWindowDestroyed(this);
  m_doc->ReleaseCase();
  // The view is a child window and goes first; the document after it.
  DestroyChildren();
  if (qv::CaseList* cases = ProgramCases()) cases->Remove(m_doc);
}

void CChildFrame::OnPageChanged(wxAuiNotebookEvent& event) {
  event.Skip();
  auto* nb = dynamic_cast<wxAuiNotebook*>(m_pNotebook);
  if (!nb || event.GetEventObject() != nb) return;
  const int sel = event.GetSelection();
  if (sel != wxNOT_FOUND && nb->GetPage(sel) == this) ActivateFrame();
}

void CChildFrame::ActivateFrame() {
  if (qv::CaseList* cases = ProgramCases()) cases->Activate(m_doc);
  qv::SendToMainFrame(qv::UM_CASEACTIVATED, static_cast<qv::WPARAM>(m_nWindowNumber), 1);
  CMainFrame::OnCaseFrameActivatedStatic(this);
}
