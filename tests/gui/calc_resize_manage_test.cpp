// The resize manager of the resizable dialogs: controls follow the size
// difference from the rectangles they had when they were registered.
#include <gtest/gtest.h>

#include <memory>

#include <wx/frame.h>
#include <wx/panel.h>

#include "calc/ui/resize_manage.h"

namespace {

struct ResizeCase {
  const char* what;
  bool moveX, moveY, growW, growH;
  int dx, dy;
  wxRect expected;  // the control starts at (20, 30), 100 x 50
};

TEST(ResizeManage, ControlsFollowTheSizeDifference) {
  const ResizeCase cases[] = {
      {"moves right and down", true, true, false, false, 40, 10, {60, 40, 100, 50}},
      {"grows", false, false, true, true, 40, 10, {20, 30, 140, 60}},
      {"moves and grows", true, false, true, false, 15, 0, {35, 30, 115, 50}},
      {"a dialog below its first size moves it left and up",
       true,
       true,
       false,
       false,
       -25,
       -35,
       {-5, -5, 100, 50}},
      // -1 is a place like any other, not "keep the current one".
      {"lands on -1", true, true, false, false, -21, -31, {-1, -1, 100, 50}},
      {"all flags off: back to its first place", false, false, false, false, 70, 70, {20, 30, 100, 50}},
  };
  auto frame = std::unique_ptr<wxFrame, void (*)(wxFrame*)>(
      new wxFrame(nullptr, wxID_ANY, "resize", wxDefaultPosition, wxSize(400, 300)),
      [](wxFrame* f) { f->Destroy(); });
  auto* dialog = new wxPanel(frame.get(), wxID_ANY, wxPoint(0, 0), wxSize(300, 200));
  for (const ResizeCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto* control = new wxPanel(dialog, wxID_ANY, wxPoint(20, 30), wxSize(100, 50));
    CResizeManage manage;
    manage.Init(wxRect(0, 0, 300, 200), wxSize(0, 0), wxSize(1999, 1999));
    manage.AddControl(dialog, control, c.moveX, c.moveY, c.growW, c.growH, /*partialRepaint=*/true);
    // Somewhere else in between: only the registered rectangle counts.
    manage.OnSizing(wxRect(0, 0, 333, 222));
    manage.OnSizing(wxRect(5, 5, 300 + c.dx, 200 + c.dy));
    EXPECT_EQ(control->GetRect(), c.expected);
    control->Destroy();
  }

  // A control registered after a resize takes its place then as its first.
  auto* late = new wxPanel(dialog, wxID_ANY, wxPoint(20, 30), wxSize(100, 50));
  CResizeManage manage;
  manage.Init(wxRect(0, 0, 300, 200), wxSize(300, 200), wxSize(1999, 1999));
  late->SetSize(wxRect(50, 30, 100, 50));
  manage.AddControl(dialog, late, true, false, false, false);
  manage.OnSizing(wxRect(0, 0, 330, 200));
  EXPECT_EQ(late->GetRect(), wxRect(80, 30, 100, 50));
  EXPECT_EQ(manage.GetMinTrackSize(), wxSize(300, 200));
  EXPECT_EQ(manage.GetMaxTrackSize(), wxSize(1999, 1999));
}

}  // namespace
