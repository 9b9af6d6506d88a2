/*
 * Shows the toolbar settings as a check list and three boxes and writes them back to the
 * ToolBarManager. The constructor fills the controls from the manager, and nothing flows back
 * until OK runs Apply. Updating the wxAUI layout afterwards is left to the caller.
 */
#include "app/frame/toolbar_customize_dlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/frame/toolbar_tables.h"
#include "lib/base/ui/wx_string.h"

namespace qv {

ToolBarCustomizeDlg::ToolBarCustomizeDlg(wxWindow* parent, ToolBarManager& manager)
    : wxDialog(parent, wxID_ANY, ToWx("ｶｽﾀﾏｲｽﾞ")), m_manager(manager), m_ids(manager.GetToolBarIds()) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new wxStaticText(this, wxID_ANY, ToWx("ツールバー")), 0, wxLEFT | wxTOP, 8);
  m_list = new wxCheckListBox(this, wxID_ANY);
  // Row i of the list stands for m_ids[i]; Apply relies on this order, so the list must not be
  // sorted.
  for (size_t i = 0; i < m_ids.size(); ++i) {
    m_list->Append(ToWx(FindToolBarDef(m_ids[i])->title));
    m_list->Check(static_cast<unsigned>(i), manager.IsToolBarShown(m_ids[i]));
  }
  top->Add(m_list, 1, wxEXPAND | wxALL, 8);
  const ToolBarSettings& s = manager.GetSettings();
  m_toolTips = new wxCheckBox(this, wxID_ANY, ToWx("ツールヒントを表示する"));
  m_toolTips->SetValue(s.toolTips);
  m_coolLook = new wxCheckBox(this, wxID_ANY, ToWx("クールルック"));
  m_coolLook->SetValue(s.coolLook);
  m_large = new wxCheckBox(this, wxID_ANY, ToWx("大きいボタン"));
  m_large->SetValue(s.largeButtons);
  for (wxCheckBox* box : {m_toolTips, m_coolLook, m_large}) top->Add(box, 0, wxLEFT | wxRIGHT | wxBOTTOM, 8);
  top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
  SetSizerAndFit(top);
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        Apply();
        EndModal(wxID_OK);
      },
      wxID_OK);
}

void ToolBarCustomizeDlg::Apply() {
  for (size_t i = 0; i < m_ids.size(); ++i) {
    m_manager.ShowToolBar(m_ids[i], m_list->IsChecked(static_cast<unsigned>(i)));
  }
  ToolBarSettings s = m_manager.GetSettings();
  s.toolTips = m_toolTips->GetValue();
  s.largeButtons = m_large->GetValue();
  const bool cool = m_coolLook->GetValue();
  // Only on a change: with the cool look on and the style at 0x100, an unconditional call would
  // make it 0x300.
  if (cool != s.coolLook) {
    m_manager.EnableCoolLook(cool, cool ? 0x300 : 0xF00);
    // SetSettings stores the whole struct, so without this the old value would come back.
    s.coolLook = cool;
  }
  m_manager.SetSettings(s);
}

}  // namespace qv
