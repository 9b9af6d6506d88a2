#pragma once
// CH_Label: a caption that draws the unit mark-up: "(kN/m{^2})" shows the 2
// as a superscript, "{_max}" a subscript (see qv::ParseLabelMarkup).  Text
// and background colours and the horizontal alignment are the label's;
// the caption is always centred vertically.

#include <string>

#include <wx/window.h>

#include "lib/base/dc_types.h"
#include "lib/controls/logic/label_markup.h"
#include "lib/controls/logic/sheet_types.h"

class wxDC;
class wxPaintEvent;

class CH_Label : public wxWindow {
 public:
  CH_Label(wxWindow* parent, wxWindowID id = wxID_ANY, const std::string& caption = {},
           const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

  void SetCaption(const std::string& caption);
  const std::string& GetCaption() const { return caption_; }
  const std::vector<qv::MarkupRun>& Runs() const { return runs_; }
  void SetAlignment(qv::HAlign align);
  qv::HAlign GetAlignment() const { return align_; }
  void SetForeColor(qv::Colour c);
  void SetBackColor(qv::Colour c);

  bool AcceptsFocus() const override { return false; }

  // Draws a marked-up caption into rect with the dc's current font and text
  // colour; returns the layout used.
  static qv::LabelLayout DrawCaption(wxDC& dc, const wxRect& rect, const std::string& caption,
                                     qv::HAlign align);

 protected:
  wxSize DoGetBestSize() const override;

 private:
  void OnPaint(wxPaintEvent& e);

  std::string caption_;
  std::vector<qv::MarkupRun> runs_;
  qv::HAlign align_ = qv::HAlign::Left;
};
