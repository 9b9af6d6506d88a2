#pragma once
// The input-data window without its window: five pages (terrain, stratum
// line, slip surface, water level, load, from the left), the tab and the
// shape each shows, and whether they accept input.  It always shows the
// site's editable shape: selecting a tab makes a shape of that kind
// editable, and selecting a shape elsewhere turns to its page.

#include <array>

#include "input/input_host.h"
#include "input/input_page_logic.h"

class CDPoint;

namespace qv {

inline constexpr int kInputPageCount = 5;

// Tabs run terrain, stratum line, slip surface, water level, load: kinds 2
// and 3 swap between kind and tab index.  Both give -1 out of range.
int TabFromKind(int kind);
int KindFromTab(int tab);

class InputWndLogic {
 public:
  explicit InputWndLogic(const InputHost& host) : host_(host) {}

  // The page of each kind 0 to 4 (owned by the window).
  void SetPage(int kind, InputPageLogic* page);
  InputPageLogic* Page(int kind) const;
  // The page of the active tab, or null.
  InputPageLogic* ActivePage() const { return Page(KindFromTab(activeTab_)); }
  int ActiveTab() const { return activeTab_; }

  // Shows the shape of kind 0 to 4 at index (-1: the kind's editable shape)
  // on its page; returns the tab to activate, or -1 when nothing changes
  // (borings and other kinds).
  int SelectShape(int kind, int index);
  // The user (or SelectShape's window) switched to tab; makes the page's
  // shape editable and tells the main window.
  void OnTabChanged(int tab);
  // A point picked in the section view, for the active page.
  int AddPoint(const CDPoint& p);
  // Pages editable (the input-screen case is active) or not.
  void EnableInput(bool enable);
  bool IsInputEnabled() const { return inputEnabled_; }
  // Empties page kind (0 to 4), or every page for -1.
  void RelayoutPages(int kind);

  int LastKind() const { return lastKind_; }
  int LastIndex() const { return lastIndex_; }

 private:
  // A point page is editable when the window is, the input screen is the
  // active case and the page has a shape to edit.
  void RefreshEnabled(int kind);

  const InputHost& host_;
  std::array<InputPageLogic*, kInputPageCount> pages_{};
  int activeTab_ = 0;
  bool inputEnabled_ = false;
  int lastKind_ = -1;
  int lastIndex_ = -1;
};

}  // namespace qv
