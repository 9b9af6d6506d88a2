#pragma once
// The toolbar customisation dialog: which toolbars are shown, tool tips,
// large buttons and the cool look.  OK applies the choice to the toolbar
// manager; the frame then updates its layout.

#include <vector>

#include <wx/dialog.h>

#include "app/frame/toolbar_manager.h"

class wxCheckBox;
class wxCheckListBox;

namespace qv {

class ToolBarCustomizeDlg : public wxDialog {
 public:
  ToolBarCustomizeDlg(wxWindow* parent, ToolBarManager& manager);

  // The controls, for tests.
  wxCheckListBox* GetToolBarList() const { return m_list; }
  wxCheckBox* GetToolTipsBox() const { return m_toolTips; }
  wxCheckBox* GetLargeButtonsBox() const { return m_large; }
  wxCheckBox* GetCoolLookBox() const { return m_coolLook; }

  // Applies the dialog's values to the manager.
  void Apply();

 private:
  ToolBarManager& m_manager;
  std::vector<int> m_ids;
  wxCheckListBox* m_list;
  wxCheckBox* m_toolTips;
  wxCheckBox* m_large;
  wxCheckBox* m_coolLook;
};

}  // namespace qv
