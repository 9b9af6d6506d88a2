#pragma once
// Mouse editing of the section view without the window: which purpose a
// click serves, how its model point is rounded or snapped, the coordinate
// text of the status bar, the context menu of the current state and the
// cursor.

#include <string>
#include <vector>

#include "lib/sitemodel/shape.h"

class CCase;
class CConditionList;

#include "app/core/menu_entry.h"

namespace qv {

// Rounds to three decimals, half away from zero on both sides of 0
// (2.0004 -> 2.0, 2.0006 -> 2.001, -1.2344 -> -1.234, -1.2346 -> -1.235).
// A no-value coordinate is left as it is.
double RoundCoordinate(double v);
CDPoint RoundPoint(const CDPoint& p);

// "(X , Y) = (%8.3f , %8.3f)" for the coordinate pane of the status bar.
std::string CoordinateText(const CDPoint& p);

// What the left button does, in this order of precedence.
enum class MouseMode {
  Zoom,            // the zoom is armed
  RepeatArcs,      // the repeated-arc list takes points
  Countermeasure,  // the planning library takes points
  PointInput,      // mouse point input to the editable shape
  Plain,           // select a shape and drag the section
};

struct MouseStates {
  bool zoomArmed = false;
  bool repeatArcMouse = false;
  bool countermeasureMouse = false;  // planning library in use and its mouse on
  bool pointInput = false;           // theMouseInput
};

MouseMode ModeOf(const MouseStates& s);

// The nearest existing point of the case's visible shapes to p when there
// is one, else p itself.
CDPoint SnapPoint(const CConditionList& list, const CCase* kase, const CDPoint& p);

// The point a click hands on: snapped with Shift held; otherwise rounded
// when `round` (point input and countermeasure), else as it is (repeated
// arcs).
CDPoint EditPoint(const CConditionList& list, const CCase* kase, const CDPoint& p, bool shift, bool round);

// The terrain whose stratum polygons a double-click or the context menu
// looks at: the editable terrain on the input screen (0 when none), else the
// case's active terrain.
int PointedTerrain(const CConditionList& list, const CCase& kase, bool inputScreen);

// The stratum polygon under p for the context menu, or null.  On the input
// screen: the editable terrain's polygons; otherwise the case's active
// terrain's.
const CShape* StratumForMenu(const CConditionList& list, const CCase& kase, bool inputScreen,
                             const CDPoint& p);

// The context menu: with a stratum under the pointer the stratum settings
// lead, else the case commands; one of the two mouse-input items remains;
// the input screen has no case-entry item and no separator after the mouse
// item.
std::vector<MenuEntry> ContextMenuEntries(bool stratumUnder, bool pointInput, bool inputScreen);

enum class CursorKind { PointInput, Panning, Zoom, Arrow };
CursorKind CursorFor(bool pointInput, bool panning, bool zoomArmed);

}  // namespace qv
