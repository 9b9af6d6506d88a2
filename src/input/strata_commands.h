#pragma once
// The stratum commands of the section view, without the view: recognition
// (and its offer after a new case), its undo, the coordinates editor, the
// property list and the non-passing strata.  What they need of the program
// (main-window messages, the view, the dialogs) comes in a context of
// callbacks, and an unset callback does nothing; the messages and
// questions go through the installed prompts (lib/shell/prompts.h).

#include <functional>
#include <string>

class CCase;
class CConditionList;
class CShapeArray;
class CSpStratum;
class CSpTopograph;

namespace qv {

struct StrataCommandContext {
  CConditionList* site = nullptr;
  CCase* kase = nullptr;     // the case of the view
  bool inputScreen = false;  // the view is the input screen
  // The double-clicked polygon when the property list came from a double-click.
  CSpStratum* doubleClicked = nullptr;

  std::function<void()> invalidateView;
  std::function<void()> setModified;                      // SetDataModified(true)
  std::function<void()> refreshWorkspace;                 // UM_REFRESHWORKSPACE
  std::function<void(int kind, int index)> setEditShape;  // UM_SETEDITSHAPE
  std::function<void(int kind, int index)> reloadGrid;    // UM_RELOADGRID
  // Before the coordinates editor: closes the repeated-arc settings dialog
  // and disarms the zoom.
  std::function<void()> beforeCoordinateEdit;
  // True while the planning library is in use (the property list is refused).
  std::function<bool()> planningInUse;
  // The dialogs: the coordinates editor on the terrain; the property list
  // (true on OK, the records already written back); the engine's
  // non-passing strata dialog on the case's polygons.
  std::function<void()> editPolygonDialog;
  std::function<bool()> propListDialog;
  std::function<void(CShapeArray* polygons)> notPassDialog;
};

// The name of a new property record: "地層" and the number of records + 1,
// raised by one for each record met, in one pass in order, that has the
// name made so far (records before the clash are not looked at again).
std::string NewStratumName(const CConditionList& site);

// Gives every polygon of the terrain without a record a new record named by
// NewStratumName, and binds every polygon to its record.  Returns the number
// of records made.
int AssignNewStratumProps(CConditionList& site, CSpTopograph& terrain);

// The terrain the commands work on: the input screen's editable terrain, or
// the case's active terrain.
CSpTopograph* CommandTerrain(const StrataCommandContext& ctx);

// "地層の認識".  Returns the polygon count, or -1 when nothing was recognised.
int RunStratumRecognition(StrataCommandContext& ctx);
// The question after a new case: 1 when the recognition ran, else 0.
int OfferStratumRecognition(StrataCommandContext& ctx);
// "地層の認識を戻す"; a done undo marks the data modified.
void UndoStratumRecognition(StrataCommandContext& ctx);
// "地層の座標編集".
void EditStratumCoordinates(StrataCommandContext& ctx);
// "地層の設定..." (also the property-list message and a double-click).
void ShowStratumPropList(StrataCommandContext& ctx);
// "円弧不通過層の編集...".
void EditNotPassStrata(StrataCommandContext& ctx);

}  // namespace qv
