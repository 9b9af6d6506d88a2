#pragma once
// What the main frame's services, messages and commands need of the panes,
// bars and dialogs that other parts of the program provide (the workspace
// pane, the input-data window, the status bar, the boring, grid and
// check-sheet dialogs).  Those parts set the members they serve; an unset
// member is skipped (or gives the stated default), so the frame works
// before and without them.

#include <functional>
#include <string>

class CArcCase;
class CCase;
class CConditionList;
class CDPoint;
class CKLVwinView;

namespace qv {

struct FrameHooks {
  // ---- workspace pane ----
  // False while the pane has no window (activations then do nothing).
  std::function<bool()> hasWorkspace;
  std::function<void(CConditionList*, CCase*, int inputScreen)> rebuildComposTree;
  std::function<void(CConditionList*, CCase*, CArcCase*)> rebuildRepeatTree;
  std::function<void(bool inputScreenLayout)> clearComposTree;
  std::function<void(int kind, int index)> selectShapeItem;
  std::function<void(const std::string& name, int kind, int index)> renameShapeItem;
  std::function<void(int kind, const std::string& name, int state, int active)> addShapeItem;
  std::function<void(int tab)> activateWorkspaceTab;
  std::function<void(int tab, bool enable)> enableWorkspaceTab;

  // ---- input-data window ----
  // Result of CInputWnd::AddPoint (0 when unset).
  std::function<int(const CDPoint&)> addPoint;
  std::function<void(int kind, int index)> selectInputShape;
  std::function<void(int enable)> enableInput;
  std::function<void(int page)> relayoutPages;
  std::function<void(int kind, int index)> reloadGrid;
  // DeletePointAt(0, point) of the active page; false without one.
  std::function<bool(int point)> deletePointAt;
  // The point commands (insert, delete, cut, copy, paste, correct) by id.
  std::function<void(int commandId)> pointCommand;
  // The unit captions after a change of the unit system (1 SI).
  std::function<void(int si)> setUnitLabels;
  // Ends a cell edit in progress so that its value is in the site.
  std::function<void()> commitInput;

  // ---- slope-face bar ----
  std::function<void()> updateSlopeStartPoint;
  std::function<void()> hideSlopeBar;

  // ---- dialogs of other parts (results as IDOK / IDCANCEL) ----
  std::function<int()> boringDialog;       // CInputBoringAllDlg
  std::function<int()> gridDialog;         // CShowGridDlg on the site
  std::function<void()> checkSheetDialog;  // CMoridokouKentouDlg on theMoridokouHantei
  // The stratum recognition a new case's view offers.
  std::function<void(CKLVwinView*)> offerStratumRecognition;

  // ---- repeated-arc tree: creating an element (sends UM_ADDREPEATELEMENT) ----
  std::function<void(int kind)> newRepeatElement;
};

FrameHooks& GetFrameHooks();

// Calls the hook when it is set.
template <typename F, typename... A>
void CallHook(const F& f, A&&... args) {
  if (f) f(std::forward<A>(args)...);
}

}  // namespace qv
