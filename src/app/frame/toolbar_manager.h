#pragma once
// The toolbar manager of the main frame: it builds the eight toolbars as
// wxAUI toolbar panes in their two groups (one row each), keeps the
// settings the user can change (tool tips, cool look, large buttons, the
// bar styles) and stores them and the dock layout in the profile.

#include <cstdint>
#include <string>
#include <vector>

#include <wx/aui/aui.h>

namespace qv {

class Profile;

// Profile sections of the bar layout: the dock state of all bars (a wxAUI
// perspective) and the manager's own settings.
inline constexpr const char* kBarStateSection = "Quenvalepro_BarState";
inline constexpr const char* kManagerStateSection = "Quenvalepro_State";

struct ToolBarSettings {
  bool toolTips = true;
  bool coolLook = true;
  bool largeButtons = false;
};

class ToolBarManager {
 public:
  // The panes named in controlPanes (the docking panes) follow the control
  // bar style word.
  ToolBarManager(wxWindow* frame, wxAuiManager& mgr, std::vector<std::string> controlPanes);

  // Creates the eight toolbars and docks them in their default places.
  void DefineDefaultToolBars();
  // Every toolbar back to its default place, shown.
  void ResetLayout();

  std::vector<int> GetToolBarIds() const;
  wxAuiToolBar* GetToolBar(int id) const;
  // The wxAUI pane name of a toolbar.
  static std::string PaneName(int id);
  bool IsToolBarShown(int id) const;
  void ShowToolBar(int id, bool show);  // the caller updates the manager

  const ToolBarSettings& GetSettings() const { return m_settings; }
  void SetSettings(const ToolBarSettings& s);
  // Cool look on sets the flat-button and gripper bits of the toolbars;
  // off clears the given bits.
  void EnableCoolLook(bool on, std::uint32_t bits = 0x300);

  // Extended style bits (0x100 flat, 0x200 gripper, 0x400, 0x800) of the
  // toolbars and of the other control bars, and the toolbars' fixed size.
  std::uint32_t GetToolBarStyle() const { return m_toolBarStyle; }
  std::uint32_t GetControlBarStyle() const { return m_controlBarStyle; }
  bool IsFixedSize() const { return m_fixed; }
  void SetBarStyles(std::uint32_t toolBarStyle, std::uint32_t controlBarStyle, bool fixed);

  // The status-bar prompt of a command with a button image ("" when it
  // has none).
  static std::string StatusPrompt(int commandId);

  // The manager's settings ("Quenvalepro_State") and the dock state of all
  // bars ("Quenvalepro_BarState").
  void SaveManagerState(Profile& profile) const;
  void LoadManagerState(const Profile& profile);
  void SaveBarState(Profile& profile) const;
  // False when the profile holds no layout (the defaults stay).
  bool LoadBarState(const Profile& profile);

 private:
  struct Bar {
    int id;
    wxAuiToolBar* toolbar;
  };
  void ApplyImages(const Bar& bar);
  void ApplyLook();
  void FitPanes();

  wxWindow* m_frame;
  wxAuiManager& m_mgr;
  std::vector<std::string> m_controlPanes;
  std::vector<Bar> m_bars;
  ToolBarSettings m_settings;
  std::uint32_t m_toolBarStyle = 0;
  std::uint32_t m_controlBarStyle = 0xF00;
  bool m_fixed = false;
};

}  // namespace qv
