/*
 * Couples a wxTextCtrl to a NumericField, which holds the accepted text and value and judges every
 * input. Typing arrives in OnText, is offered to the field, and the control is then brought back
 * in line with the field's text where the two differ. Enter or loss of focus goes through
 * FinishInput, which applies the range. User input ends in NotifyIfChanged, while the setters
 * update notified_ themselves so that no change event follows.
 */
#include "lib/controls/h_edit.h"

#include <cstring>

#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "lib/controls/input_notice.h"
#include "lib/controls/logic/number_text.h"

CH_Edit::CH_Edit(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxPanel(parent, id, pos, size, wxBORDER_NONE), notified_(NO_VALUE) {
  text_ = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_RIGHT);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(text_, 1, wxEXPAND);
  SetSizer(sizer);
  text_->Bind(wxEVT_TEXT, &CH_Edit::OnText, this);
  text_->Bind(wxEVT_KILL_FOCUS, &CH_Edit::OnKillFocus, this);
  text_->Bind(wxEVT_KEY_DOWN, &CH_Edit::OnKey, this);
}

void CH_Edit::ShowText(const std::string& text) {
  const wxString shown = wxString::FromUTF8(text);
  if (text_->GetValue() == shown) return;  // the caret stays where the user left it
  // ChangeValue sends no text event of its own; the counter makes OnText ignore any that arrives
  // while the text is being replaced.
  ++updating_;
  text_->ChangeValue(shown);
  --updating_;
  // A new text puts the caret at its end, where the next keystroke goes on
  // (the text control itself would put it before the first character).
  text_->SetInsertionPointEnd();
}

void CH_Edit::NotifyIfChanged() {
  double v = field_.Value();
  // Compares the bits, not the numbers, so even a change from 0 to -0 is reported.
  if (std::memcmp(&v, &notified_, sizeof v) == 0) return;
  // Stored before the callback runs, so a handler that leads back here does not report the same
  // value twice.
  notified_ = v;
  if (onChange_) onChange_();
}

void CH_Edit::UpdateTip() {
  // The range is told where a refused value would otherwise be a puzzle.
  int d = field_.Decimals();
  // Limits at or beyond 1e15 either way count as no limit and get no tip.
  bool limited = field_.Min() > -1e15 || field_.Max() < 1e15;
  text_->SetToolTip(limited ? wxString::FromUTF8("入力範囲: " + qv::FormatDecimals(field_.Min(), d) + " ～ " +
                                                 qv::FormatDecimals(field_.Max(), d))
                            : wxString());
}

void CH_Edit::SetDecimals(int decimals) {
  field_.SetDecimals(decimals);
  ShowText(field_.Text());
  notified_ = field_.Value();
  UpdateTip();
}

void CH_Edit::SetRange(double min, double max) {
  field_.SetRange(min, max);
  UpdateTip();
}

void CH_Edit::SetValue(double value) {
  field_.SetValue(value);
  ShowText(field_.Text());
  notified_ = field_.Value();
}

bool CH_Edit::SetText(const std::string& text) {
  if (!field_.SetText(text)) return false;
  ShowText(field_.Text());
  notified_ = field_.Value();
  return true;
}

bool CH_Edit::TypeText(const std::string& text) {
  bool ok = field_.Type(text);
  // Runs for refused text too, so the control shows what the field really holds.
  ShowText(field_.Text());
  if (ok) NotifyIfChanged();
  return ok;
}

void CH_Edit::FinishInput() {
  if (field_.Finish() == qv::NumericField::Commit::OutOfRange) {
    wxBell();
    qv::ShowInputNotice(text_, field_.RangeText());
  }
  ShowText(field_.Text());
  NotifyIfChanged();
}

void CH_Edit::OnText(wxCommandEvent& e) {
  e.Skip();
  if (updating_) return;
  // Read before ShowText, which moves the caret to the end.
  long pos = text_->GetInsertionPoint();
  std::string typed = text_->GetValue().utf8_string();
  if (field_.Type(typed)) {
    if (field_.Text() != typed) {  // full-width input made ASCII
      ShowText(field_.Text());
      text_->SetInsertionPoint(std::min<long>(pos, text_->GetLastPosition()));
    }
    NotifyIfChanged();
    return;
  }
  // Refused keystroke or paste: the field stays as it was, and says why.
  qv::ShowInputNotice(text_, field_.RefusalReason(typed));
  // Puts the caret back where it was before the refused input. With "12" in the field and an x
  // typed in between, the caret is at 2 and the text one longer, so it returns to 1. Lengths are
  // counted in characters, not UTF-8 bytes, to match caret positions.
  long lenDiff = static_cast<long>(wxString::FromUTF8(typed).length()) -
                 static_cast<long>(wxString::FromUTF8(field_.Text()).length());
  ShowText(field_.Text());
  text_->SetInsertionPoint(std::max<long>(0, std::min<long>(pos - lenDiff, text_->GetLastPosition())));
  wxBell();
}

void CH_Edit::OnKillFocus(wxFocusEvent& e) {
  e.Skip();
  FinishInput();
}

void CH_Edit::OnKey(wxKeyEvent& e) {
  // Input is finished before the key is passed on, so whatever handles Enter next sees the final
  // value.
  if (e.GetKeyCode() == WXK_RETURN || e.GetKeyCode() == WXK_NUMPAD_ENTER) FinishInput();
  e.Skip();
}
