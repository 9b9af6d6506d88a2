#pragma once
// A two-column tree control that draws a qv::WsTree: buttons and lines,
// the check-box state image, the item image with its overlay and the name
// in the first column, the status text centred in the second, under a
// column header.  It keeps no items of its own: the tree logic changes the
// store and the control redraws; the user's clicks go to the callbacks
// with the item and the part of the row that was hit.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <wx/bitmap.h>
#include <wx/panel.h>

#include "app/core/workspace_tree.h"

class wxHeaderCtrlSimple;
class wxHeaderCtrlEvent;

namespace qv {

class WsTreeBody;

class WsTreeCtrl : public wxPanel {
 public:
  WsTreeCtrl(wxWindow* parent, wxWindowID id, WsTree* tree);
  ~WsTreeCtrl() override;

  void SetColumns(const std::string& title0, int width0, const std::string& title1, int width1);
  // Every text the status column can show: it is made wide enough for all
  // of them from the start, so the pane opens wide enough too.
  void SetStatusTexts(std::vector<std::string> texts);
  int GetColumnWidth(int col) const { return m_widths[col != 0 ? 1 : 0]; }
  // Normal images by number, state images by state number (0 unused) and
  // overlay images by overlay number.
  void SetImages(std::vector<wxBitmap> normal, std::vector<wxBitmap> state, std::map<int, wxBitmap> overlays);
  // Background, status-column text, selection background and text.
  void SetColours(const wxColour& back, const wxColour& status, const wxColour& selBack,
                  const wxColour& selText);

  WsTree* GetTree() const { return m_tree; }
  // The window the rows are drawn in; points below are in its client
  // coordinates.
  wxWindow* GetBody() const;
  WsItem HitTest(const wxPoint& p, WsHit* hit) const;
  // Where a part of an item's row is (empty when the item is not shown).
  wxRect GetPartRect(WsItem item, WsHit part) const;
  // Scrolls so that the item's row is visible.
  void EnsureVisible(WsItem item);

  // Mouse actions at a point of the body (the mouse handlers call these).
  void LeftDown(const wxPoint& p);
  void LeftDouble(const wxPoint& p);
  void RightDown(const wxPoint& p);

  // A left click, after the item was selected.
  std::function<void(WsItem, WsHit)> onClick;
  std::function<void(WsItem, WsHit)> onDoubleClick;
  // A right click on an item's state image, image or name.
  std::function<void(WsItem, WsHit)> onRightClick;
  // The user expands (true) or collapses an item; without a handler the
  // store is changed directly.
  std::function<void(WsItem, bool)> onExpand;
  // The context menu is asked for: a point in screen coordinates, or
  // (-1, -1) from the keyboard.
  std::function<void(const wxPoint&)> onContextMenu;

 private:
  friend class WsTreeBody;
  void Relayout();
  // Widens the columns to their longest texts (see m_baseWidths).
  void FitColumns();
  // The header's columns again from the titles and widths (the simple
  // header keeps its own copy of them).
  void RebuildHeader();
  wxSize DoGetBestClientSize() const override;
  void OnHeaderResize(wxHeaderCtrlEvent& e);
  void ToggleExpand(WsItem item);

  WsTree* m_tree;
  WsTreeBody* m_body = nullptr;
  wxHeaderCtrlSimple* m_header = nullptr;
  int m_widths[2] = {150, 60};
  int m_baseWidths[2] = {150, 60};       // the widths given: the least
  bool m_userSized[2] = {false, false};  // sized by dragging the header
  std::vector<std::string> m_statusTexts;
  std::string m_titles[2];
  std::vector<wxBitmap> m_images;
  std::vector<wxBitmap> m_stateImages;
  std::map<int, wxBitmap> m_overlays;
  wxColour m_back = *wxWHITE;
  wxColour m_status = *wxBLACK;
  wxColour m_selBack = wxColour(0, 0, 255);
  wxColour m_selText = *wxWHITE;
};

}  // namespace qv
