#pragma once
// CInputWnd: the docking input-data window.  Five pages as tabs (from the
// left: terrain, stratum line, slip surface, water level, load), each
// showing the site's editable shape of its kind.  The main frame creates it
// (qv::CreateInputWnd), forwards the point commands to it and calls the
// operations below; which page shows which shape is qv::InputWndLogic's.

#include <array>

#include <wx/panel.h>

#include "input/input_host.h"
#include "input/input_wnd_logic.h"

class CDPoint;
class CIwBaseWnd;
class CIwOverloadWnd;
class wxBookCtrlEvent;
class wxNotebook;

class CInputWnd : public wxPanel {
 public:
  explicit CInputWnd(wxWindow* parent, wxWindowID id = wxID_ANY);
  ~CInputWnd() override;

  // The program services the pages use.  The window fills the site, the
  // main-window messages, the modified flag and the dialogs; the frame sets
  // activeCase, invalidateActiveView, updateSlopeBar and hideSlopeBar.
  qv::InputHost& Host() { return m_host; }
  qv::InputWndLogic& Logic() { return m_logic; }

  // Shows the shape of kind 0 to 4 at index (-1: the kind's editable shape)
  // on its page and turns to that page; borings are ignored.
  void SelectShape(int kind, int index);
  // Ends a cell edit in progress on the active page, so that the typed
  // value is in the site before a command reads it.
  void CommitEdit();
  // A point picked in the section view (UM_ADDPOINT): to the active page.
  // Returns the page's result (the grid row filled; 0 none).
  int AddPoint(const CDPoint* point);
  // Pages editable (exactly for the input-screen case) or greyed.
  void EnableInput(bool enable);
  // Empties page kind 0 to 4, or every page for -1.
  void RelayoutPages(int kind);
  // Unit captions of the load page; reloads it.
  void SetUnitLabels(bool siUnits);

  // The page table by shape kind 0 to 4 (UM_RELOADGRID, UM_DELETEEDITPOINT).
  CIwBaseWnd* GetPage(int kind) const;
  // The page of the active tab, or null.
  CIwBaseWnd* GetActivePage() const;
  wxNotebook* GetTabWnd() const { return m_pTabWnd; }

  // Point commands (menu, accelerators, context menu): to the active point
  // page's grid; nothing on the load page.
  void OnInsertPoint();
  void OnDeletePoint();
  void OnCutPoints();
  void OnCopyPoints();
  void OnPastePoints();
  void OnCorrectPoints();

 private:
  void OnTabChanged(wxBookCtrlEvent& e);
  void ShowContextMenu(const wxPoint& clientPos);

  qv::InputHost m_host;
  qv::InputWndLogic m_logic{m_host};
  wxNotebook* m_pTabWnd = nullptr;
  std::array<CIwBaseWnd*, qv::kInputPageCount> m_pages{};  // by kind
  CIwOverloadWnd* m_pLoadPage = nullptr;
  int m_selecting = 0;
};

namespace qv {
// Creates the input-data window as a child of parent (the main frame's
// docking pane); it registers itself as the program's input window.
CInputWnd* CreateInputWnd(wxWindow* parent);
// The program's input window while it exists, else null.
CInputWnd* GetInputWnd();
}  // namespace qv
