#include "app/wx_prompts.h"

#include <cstdio>

#include <wx/app.h>
#include <wx/msgdlg.h>

#include "lib/controls/message_box.h"
#include "lib/shell/dialog_ids.h"

namespace qv {

namespace {
long Style(PromptKind kind) {
  switch (kind) {
    case PromptKind::Info: return wxOK | wxICON_INFORMATION;
    case PromptKind::Warning: return wxOK | wxICON_EXCLAMATION;
    case PromptKind::Error: return wxOK | wxICON_ERROR;
    case PromptKind::OkCancel: return wxOK | wxCANCEL | wxICON_QUESTION;
    case PromptKind::YesNo: return wxYES_NO | wxICON_QUESTION;
    case PromptKind::YesNoCancel: return wxYES_NO | wxCANCEL | wxICON_QUESTION;
  }
  return wxOK;
}
}  // namespace

int WxPrompts::Show(PromptKind kind, const std::string& text, const PromptCaption& caption) {
  if (m_hidden) {
    if (kind == PromptKind::Info || kind == PromptKind::Warning || kind == PromptKind::Error)
      std::fprintf(stderr, "quenva5: %s\n", text.c_str());
    return NoHandlerAnswer(kind);
  }
  const wxString title =
      caption ? wxString::FromUTF8(*caption) : (wxTheApp ? wxTheApp->GetAppDisplayName() : wxString());
  // A box that comes while the user is in another program (a request of
  // another program asks it) stays above every window: left behind the
  // window in front, it would wait unseen while its caller waits too.
  long style = Style(kind);
  if (wxTheApp && !wxTheApp->IsActive()) style |= wxSTAY_ON_TOP;
  // No parent given: the dialog takes the active top-level window as its parent.
  switch (ShowMessageBox(wxString::FromUTF8(text), title, style, nullptr)) {
    case wxYES: return IDYES;
    case wxNO: return IDNO;
    case wxOK: return IDOK;
    default: return IDCANCEL;
  }
}

}  // namespace qv
