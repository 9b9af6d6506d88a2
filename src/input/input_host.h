#pragma once
// What the input-data window and its grids need from the rest of the
// program, as plain callbacks: the site model, the main-window messages, the
// data-modified flag, the section view and the modal dialogs.  The window
// layer fills them with the real services; tests fill them with recorders.
// An unset callback does nothing (and reads as "none" / "cancel").

#include <functional>
#include <string>

class CConditionList;
class CShape;

namespace qv {

// State of the active case window as the input pages see it.
enum class ActiveCaseState {
  None,         // no case window open
  NormalCase,   // a calculation case: pages shown but read-only
  InputScreen,  // the input-screen case: pages editable
};

struct InputHost {
  // The site model in force (it is recreated by a new site and an open, so
  // it is asked for every time).
  std::function<CConditionList*()> site;
  // The active case window; unset reads as the input screen.
  std::function<ActiveCaseState()> activeCase;

  // The active terrain of the active case window; asked only while that
  // window is a calculation case (loads are then laid onto it).
  std::function<const CShape*()> activeCaseTerrain;

  // Main-window messages.
  std::function<void()> redrawIfAuto;                     // ID_REDRAW_IF_AUTO
  std::function<void(int flag)> setAutoRedraw;            // UM_SETAUTOREDRAW
  std::function<void(int kind, int index)> shapeRenamed;  // UM_SHAPERENAMED
  std::function<void(int kind, int index)> tabChanged;    // UM_INPUTTABCHANGED
  // The application-wide data-modified flag.
  std::function<void()> setModified;

  // Section view and the slope-face bar.
  std::function<void()> invalidateActiveView;
  std::function<void()> updateSlopeBar;
  std::function<void()> hideSlopeBar;

  // Modal user interface (messages go through the installed prompts).
  // The coordinate-shift dialog with the axes offered; false on cancel.
  std::function<bool(bool xEnabled, bool yEnabled, double& dx, double& dy)> correctDialog;

  // Helpers that call the callbacks when they are set.
  CConditionList* Site() const { return site ? site() : nullptr; }
  ActiveCaseState Case() const { return activeCase ? activeCase() : ActiveCaseState::InputScreen; }
  void RedrawIfAuto() const {
    if (redrawIfAuto) redrawIfAuto();
  }
  void SetAutoRedraw(int f) const {
    if (setAutoRedraw) setAutoRedraw(f);
  }
  void ShapeRenamed(int k, int i) const {
    if (shapeRenamed) shapeRenamed(k, i);
  }
  void TabChanged(int k, int i) const {
    if (tabChanged) tabChanged(k, i);
  }
  void SetModified() const {
    if (setModified) setModified();
  }
  void InvalidateActiveView() const {
    if (invalidateActiveView) invalidateActiveView();
  }
  void UpdateSlopeBar() const {
    if (updateSlopeBar) updateSlopeBar();
  }
  void HideSlopeBar() const {
    if (hideSlopeBar) hideSlopeBar();
  }
};

}  // namespace qv
