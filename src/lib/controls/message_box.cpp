#include "lib/controls/message_box.h"

#include <wx/msgdlg.h>
#include <wx/generic/msgdlgg.h>
#include <wx/settings.h>
#include <wx/sizer.h>

namespace qv {

namespace {

// Room the title bar takes besides the title: its buttons and margins.
constexpr int kTitleBarExtra = 140;

class TitledMessageDialog : public wxGenericMessageDialog {
 public:
  using wxGenericMessageDialog::wxGenericMessageDialog;

 protected:
  // Called while the dialog lays itself out: a spacer as wide as the title
  // keeps the dialog from being narrower than its title bar needs.
  void AddMessageDialogCheckBox(wxSizer* sizer) override {
    wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    font.MakeBold();
    int w = 0, h = 0;
    GetTextExtent(GetTitle(), &w, &h, nullptr, nullptr, &font);
    sizer->Add(w + kTitleBarExtra, 0);
  }
};

}  // namespace

int ShowMessageBox(const wxString& text, const wxString& caption, long style, wxWindow* parent) {
  // wxMessageBox's default: OK when no buttons are asked for.
  if (!(style & (wxOK | wxYES_NO | wxCANCEL))) style |= wxOK;
  if (!(style & wxICON_MASK)) style |= (style & wxYES_NO) ? wxICON_QUESTION : wxICON_INFORMATION;
  TitledMessageDialog dlg(parent, text, caption, style);
  switch (dlg.ShowModal()) {
    case wxID_YES: return wxYES;
    case wxID_NO: return wxNO;
    case wxID_OK: return wxOK;
    case wxID_HELP: return wxHELP;
    default: return wxCANCEL;
  }
}

}  // namespace qv
