#pragma once
// The section-picture window's library: a list of picture objects (filled
// polygons, lines, arcs) in model coordinates, the window's draw settings
// and corner positions, and the window's lifetime with a close callback.
// The program drives it through the plain functions below; the window
// itself is supplied by the program (SetPictureWindowPresenter), so this
// library draws only on qv::DC.
//
// Colours are RGB; line styles 0 solid, 1 dash, 2 dot, 3 dash-dot,
// 4 dash-dot-dot.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "lib/base/dc_types.h"
#include "lib/base/geometry.h"

namespace qv {
class DC;
}

using PictCloseCallback = void (*)();

void Z_EREDIDORODE_SetTitle(const std::string& title);
// Drops every object, also one still being built.
void Z_EREDIDORODE_ClearObjects();
// Ends the object being built (an object without points is dropped).
void Z_EREDIDORODE_Commit();
// A filled polygon: outline width and style, outline colour, fill colour.
void Z_EREDIDORODE_CreateFillpolygon(int width, int style, qv::Colour colour, qv::Colour fill);
void Z_EREDIDORODE_CreateLine(std::uint16_t width, std::uint16_t style, qv::Colour colour);
// An arc of centre (cx, cy) and radius r, counter-clockwise from the start
// to the end angle (radians) when ccw is 1, clockwise otherwise; its points
// are its ends.
void Z_EREDIDORODE_CreateArc(std::uint16_t width, std::uint16_t style, qv::Colour colour, double cx,
                             double cy, double r, double startAngle, double endAngle, int ccw);
// Appends a point to the object being built (nothing when none is open).
void Z_EREDIDORODE_AddPoint(double x, double y);
// The model rectangle the window shows (corners in any order).
void Z_EREDIDORODE_SetArea(double left, double bottom, double right, double top);

void Z_EREDIDORODE_SetDrawParam(std::int32_t value1, std::int32_t value2, double value,
                                const std::string& path, std::uint16_t flag1, std::uint16_t flag2);
void Z_EREDIDORODE_GetDrawParam(std::int32_t* value1, std::int32_t* value2, double* value, std::string* path,
                                std::uint16_t* flag1, std::uint16_t* flag2);
// Corners 0 to 3; other indices are ignored (Get leaves the outputs).
void Z_EREDIDORODE_SetCornerPosition(std::uint16_t index, double x, double y);
void Z_EREDIDORODE_GetCornerPosition(std::uint16_t index, double* x, double* y);

// Shows the window (or refreshes it when it is open).  When the user closes
// it, `onClose` runs (the window is still there then; the callback is
// expected to call Z_EREDIDORODE_ClosePictWindow).
void Z_EREDIDORODE_ShowPictWindow(void* parent, PictCloseCallback onClose);
void Z_EREDIDORODE_ClosePictWindow();

namespace qv::picture {

enum class ObjectKind { FillPolygon, Line, Arc };

struct Object {
  ObjectKind kind = ObjectKind::Line;
  int width = 1;
  int style = 0;
  Colour colour;
  Colour fill;
  // Arc: centre, radius, angles and sense.
  double cx = 0, cy = 0, r = 0, start = 0, end = 0;
  bool ccw = true;
  std::vector<Pt> points;
};

struct Area {
  bool set = false;
  double left = 0, bottom = 0, right = 0, top = 0;
};

// What the library holds.
const std::string& Title();
const std::vector<Object>& Objects();
const Area& PictureArea();
bool IsWindowOpen();

// The points an object draws: its points, or for an arc its sweep sampled
// at most every 2 degrees.
std::vector<Pt> Outline(const Object& o);

// Draws the committed objects into rect (device units of an MM_TEXT DC):
// the shown region (below), else the area (or, when none was set, the
// objects' extent) fitted with equal scale on both axes and y up, on a
// white background.
void DrawPicture(DC* dc, const Rect& rect);

// ---- what the window shows, kept in its settings ----
// The window's settings carry its state from one opening to the next (and,
// through the program, in the data file):
// - the four corner positions: the region of the section the window shows
//   (model coordinates, m), corner 0 lower left, 1 lower right, 2 upper
//   right, 3 upper left;
// - 16-bit value 1: 1 when that region holds (the user zoomed or moved the
//   picture), 0 when the window shows the whole section;
// - 16-bit value 2: reserved, kept as it was given;
// - 32-bit values 1 and 2: the width and height (pixels) of the picture
//   when the window closed, 0 for the default size;
// - the double: the magnification of the region against the whole
//   section when the window closed (1 = whole; 0 before any); for readers
//   of the settings, the region itself is taken from the corners;
// - the path: the image file the picture was last saved to.
// A region that is no rectangle, or that misses the whole section (another
// site's), shows the whole section.

// The whole section: the area, else the objects' extent (not set when
// there is nothing to show).
Area WholeArea();
// The region the picture is fitted to: the stored region, else the whole.
Area ShownArea();
bool HasShownRegion();
// The region the window shows in `rect` (the shown area widened to the
// rectangle's proportions).
Area VisibleArea(const Rect& rect);
// Zooms by `factor` (above 1: in) about the device point `at` of `rect`,
// which stays over the same point of the section; the magnification stays
// between 1/4 and 1000 of the whole.  Keeps the new region.
void ZoomAt(double factor, Point at, const Rect& rect);
// Moves the picture by a device offset (dragged to the right and down).
void Pan(int dx, int dy, const Rect& rect);
// Back to the whole section.
void FitWhole();
// The magnification of what `rect` shows against the whole section.
double Magnification(const Rect& rect);
// Records the picture's size (pixels) and magnification into the
// settings, for the next opening.
void KeepWindowState(const Rect& rect);
// The stored picture size (0 x 0: none).
Size StoredPictureSize();
// The image file the picture was last saved to ("" none).
const std::string& ImagePath();

// Saves what `rect`'s size shows as a PNG image of that many pixels,
// written safely (lib/base/safe_save.h) and remembered as the image path.
// False with the reason, naming the file, in `error`.
bool SavePictureImage(const std::string& path, const Rect& rect, bool replaceReadOnly, std::string* error);

// The window the program supplies.
struct WindowPresenter {
  std::function<void(void* parent)> show;  // create or refresh and show
  std::function<void()> close;             // destroy the window
};
void SetPictureWindowPresenter(WindowPresenter presenter);
// The window reports that the user closed it: runs the close callback.
void NotifyPictureWindowClosed();

// Back to the state at start-up (tests).
void ResetPictureLibrary();

}  // namespace qv::picture
