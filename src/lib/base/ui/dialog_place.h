#pragma once
// Where the program's dialogs stand and how big they are.  Every dialog is
// shrunk to the screen's work area (a laptop's 1366 x 768 included), opens
// where the user left it last, and remembers its size and place in the
// program's settings; the dialogs that draw on the section view open
// beside the view rather than over it.
//
// Modal dialogs get all of this from the placer the program installs
// (InstallDialogPlacer: a hook on every modal run); a modeless window calls
// PlaceWindow itself before it shows.

#include <functional>
#include <string>
#include <vector>

#include <wx/gdicmn.h>

class wxTopLevelWindow;
class wxWindow;

namespace qv {

// The stored places: the text "x y width height" under a window's key.
// The program keeps them in its settings file; without one installed
// nothing is remembered.
struct PlaceMemory {
  std::function<std::string(const std::string& key)> read;  // "" when none
  std::function<void(const std::string& key, const std::string& value)> write;
};
void SetPlaceMemory(PlaceMemory memory);

// The window the section-drawing dialogs open beside (the section view in
// front); null when there is none.
void SetSectionWindowFinder(std::function<wxWindow*()> finder);
wxWindow* FindSectionWindow();

// The work area of the display `w` stands on (the first display when w is
// null or off every display).  A test may set the area of a smaller screen
// (an empty rectangle puts the display's own back).
wxRect WorkArea(const wxWindow* w);
void SetWorkAreaForTests(const wxRect& area);

// Shrinks `w` and its minimum size to `area` (the window keeps its place).
void FitToArea(wxTopLevelWindow* w, const wxRect& area);

// Where a window of `size` stands beside `section` within `area`: to its
// right, else to its left; where neither side has room, at the edge of
// the side with more room, so that it covers as little of it as it can.
// The top is level with the section's, moved up to keep the window inside.
wxPoint PlaceBeside(const wxRect& section, const wxSize& size, const wxRect& area);

// Marks `w` as a dialog that draws on the section view: the placer opens
// it beside the view (PlaceWindow with besideSection).
void OpenBesideSection(wxTopLevelWindow* w);

// Fits `w` to the work area, puts it where it stood last under `key`
// (size too, when it can be resized), else beside the section window
// (besideSection) or over the middle of its parent, and from then on
// remembers its size and place under `key`.  A window is placed once;
// later calls do nothing.
void PlaceWindow(wxTopLevelWindow* w, const std::string& key, bool besideSection);

// For a dialog laid out by positions: `results` takes the room the window
// gains beyond its size now (wider and lower), the windows below it move
// down with the bottom edge, those to its right move right (the corner
// below and to the right both), and `frames`
// (the group boxes around it) grow with it.  Lower than now, the results
// give up room down to five rows' height and the window stops shrinking
// there; it does not get narrower (the placer may still fit it to a
// smaller screen).  Call it once the controls are in place; the dialog must be
// resizable.
void GrowWithWindow(wxTopLevelWindow* w, wxWindow* results, std::vector<wxWindow*> frames = {});

// The key a window is remembered under: its class and its caption.
std::string PlaceKey(const wxTopLevelWindow* w);

// The hook that places every modal dialog as it opens (PlaceWindow under
// PlaceKey; beside the section for those marked).  False when it was
// installed already (by whoever installed it, who removes it).
bool InstallDialogPlacer();
void RemoveDialogPlacer();

}  // namespace qv
