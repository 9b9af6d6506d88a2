#pragma once
// CH_Edit: the numeric edit of every number field.  It shows a value with a
// fixed number of decimals, accepts only numeric typing within its
// decimals, and reads as the no-value sentinel (-9e32) while empty.  When
// the input is finished (Enter, leaving the field) a value outside the range
// is refused with a beep and the last accepted value comes back.
//
// The change event runs on every change of the value by the user (typing,
// and a refused value springing back), not on SetValue/SetText.

#include <functional>
#include <string>

#include <wx/panel.h>

#include "lib/controls/logic/numeric_field.h"

class wxTextCtrl;
class wxCommandEvent;
class wxFocusEvent;
class wxKeyEvent;

class CH_Edit : public wxPanel {
 public:
  CH_Edit(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
          const wxSize& size = wxDefaultSize);

  void SetDecimals(int decimals);
  int GetDecimals() const { return field_.Decimals(); }
  void SetRange(double min, double max);
  double GetMin() const { return field_.Min(); }
  double GetMax() const { return field_.Max(); }

  // The value (NO_VALUE when empty); SetValue(NO_VALUE) empties the field.
  void SetValue(double value);
  double GetValue() const { return field_.Value(); }
  // A numeric or empty text; other text is refused (false) and changes nothing.
  bool SetText(const std::string& text);
  std::string GetText() const { return field_.Text(); }

  void EnableInput(bool enable) { Enable(enable); }
  bool IsInputEnabled() const { return IsEnabled(); }

  void SetOnChange(std::function<void()> f) { onChange_ = std::move(f); }
  wxTextCtrl* TextCtrl() { return text_; }

  // As if the user had typed the whole text into the field / finished input.
  // Returns whether the text was accepted.
  bool TypeText(const std::string& text);
  void FinishInput();

 private:
  void OnText(wxCommandEvent& e);
  void OnKillFocus(wxFocusEvent& e);
  void OnKey(wxKeyEvent& e);
  void ShowText(const std::string& text);
  void NotifyIfChanged();
  void UpdateTip();

  qv::NumericField field_;
  wxTextCtrl* text_;
  std::function<void()> onChange_;
  double notified_;  // the value the change event last reported
  int updating_ = 0;
};
