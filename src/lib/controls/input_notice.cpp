/*
 * Shows a refused-input message in the main window's status bar and in one shared popup below the
 * field. The popup is a child of the field's top-level window and is held by a weak reference,
 * which turns null when that window takes the popup down with it; the next message then builds a
 * new one. Reading and hiding the message go through the same reference, so both do nothing
 * harmful before the first message.
 */
#include "lib/controls/input_notice.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/popupwin.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/timer.h>
#include <wx/weakref.h>

namespace qv {

namespace {

constexpr int kShownMs = 4000;

// The note: a borderless popup with one line of text, hidden by its timer.
class NoticePopup : public wxPopupWindow {
 public:
  explicit NoticePopup(wxWindow* parent) : wxPopupWindow(parent, wxBORDER_SIMPLE), timer_(this) {
    // Fixed colours, like a tooltip, so that the note reads the same under
    // every desktop theme.
    SetBackgroundColour(wxColour(255, 255, 225));
    text_ = new wxStaticText(this, wxID_ANY, wxEmptyString);
    text_->SetForegroundColour(*wxBLACK);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(text_, 0, wxALL, 4);
    SetSizer(sizer);
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Hide(); });
  }
  void ShowText(const wxString& text, const wxPoint& at) {
    text_->SetLabel(text);
    GetSizer()->Fit(this);
    Position(at, wxSize(0, 0));
    Show();
    Raise();
    // Starting a running timer stops it first, so a message that replaces another stays for the
    // full 4000 ms, not for what was left of the earlier one.
    timer_.StartOnce(kShownMs);
  }
  wxString Text() const { return IsShown() ? text_->GetLabel() : wxString(); }

 private:
  wxStaticText* text_;
  wxTimer timer_;
};

wxWeakRef<NoticePopup>& Current() {
  static wxWeakRef<NoticePopup> popup;
  return popup;
}

void ToStatusBar(const wxString& text) {
  auto* frame = wxDynamicCast(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, wxFrame);
  if (frame && frame->GetStatusBar()) frame->SetStatusText(text, 0);
}

}  // namespace

void ShowInputNotice(wxWindow* field, const std::string& text, const wxRect& area) {
  if (!field || text.empty()) return;
  const wxString msg = wxString::FromUTF8(text);
  // The status bar is written before the visibility test, so a field that is not on screen still
  // gets its message there.
  ToStatusBar(msg);
  wxWindow* top = wxGetTopLevelParent(field);
  if (!top || !field->IsShownOnScreen()) return;
  NoticePopup* popup = Current();
  // A popup left under another top-level window cannot serve this field, so it is destroyed and a
  // new one is made under the right parent.
  if (popup && popup->GetParent() != top) {
    popup->Destroy();
    popup = nullptr;
  }
  if (!popup) {
    popup = new NoticePopup(top);
    Current() = popup;
  }
  const wxRect r = area.IsEmpty() ? wxRect(field->GetClientSize()) : area;
  popup->ShowText(msg, field->ClientToScreen(r.GetBottomLeft() + wxPoint(0, 2)));
}

std::string ShownInputNotice() {
  NoticePopup* popup = Current();
  return popup ? popup->Text().utf8_string() : std::string();
}

wxWindow* ShownInputNoticeWindow() {
  NoticePopup* popup = Current();
  return popup && popup->IsShown() ? popup : nullptr;
}

void HideInputNotice() {
  if (NoticePopup* popup = Current()) popup->Hide();
}

}  // namespace qv
