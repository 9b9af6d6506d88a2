// The probes every picture of the GUI tests passes (gui_screenshot.h): a
// window that drew nothing, a control drawn blank and a missing colour are
// refused, and a window with its controls drawn passes.
#include <gtest/gtest.h>

#include "gui/gui_screenshot.h"

#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>

namespace {

TEST(ScreenshotProbe, BlankPicturesControlsAndMissingColoursAreRefused) {
  // A painted picture: one red line on white.
  auto redLine = [](wxDC& dc) {
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetPen(wxPen(*wxRED, 3));
    dc.DrawLine(10, 50, 190, 50);
  };
  auto blank = [](wxDC& dc) {
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
  };
  EXPECT_TRUE(qvtest::SavePaintPng(wxSize(200, 100), redLine, "probe_red_line.png",
                                   {qvtest::ShowsColour(*wxRED, 100)}));
  EXPECT_FALSE(qvtest::SavePaintPng(wxSize(200, 100), blank, "probe_blank.png"));
  EXPECT_FALSE(qvtest::SavePaintPng(wxSize(200, 100), redLine, "probe_no_blue.png",
                                    {qvtest::ShowsColour(*wxBLUE, 10)}));

  // A window whose button is drawn passes; the same picture probed against
  // a button that the picture shows as bare background is refused.
  auto* frame = new wxFrame(nullptr, wxID_ANY, "probe", wxPoint(40, 40), wxSize(300, 160));
  auto* panel = new wxPanel(frame);
  auto* button = new wxButton(panel, wxID_OK, "OK");
  auto* s = new wxBoxSizer(wxVERTICAL);
  s->Add(button, 0, wxALL, 10);
  panel->SetSizer(s);
  frame->Show();
  qvtest::SettleWindow(frame);
  int checked = 0;
  EXPECT_TRUE(qvtest::SaveClientPng(frame, "probe_button.png"));
  wxImage bare(frame->GetClientSize());
  bare.SetRGB(wxRect(bare.GetSize()), 240, 240, 240);
  bare.SetRGB(wxRect(0, 0, 4, 60), 0, 0, 0);  // ink outside the button
  EXPECT_FALSE(qvtest::ControlsHaveInk(frame, bare, &checked));
  EXPECT_EQ(checked, 1);
  frame->Destroy();
}

}  // namespace
