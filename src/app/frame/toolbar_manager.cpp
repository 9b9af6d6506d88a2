/*
 * Builds the toolbars from the definition table, docks them as wxAUI panes and keeps their look,
 * button size and tips in step with the settings. DefineDefaultToolBars has to run before the
 * loaders: they work over the bars it creates, and it switches the cool look on itself, which
 * would override settings loaded earlier. Changes to the settings or style words end in ApplyLook,
 * which restyles the bars and docking panes and then refits the bars through FitPanes. Pane
 * changes take effect at the wxAuiManager's next Update, which is left to the caller.
 */
#include "app/frame/toolbar_manager.h"

#include <wx/aui/auibar.h>
#include <wx/frame.h>

#include "app/core/profile.h"
#include "app/frame/menu_tables.h"
#include "app/frame/tool_images.h"
#include "app/frame/toolbar_tables.h"

namespace qv {

namespace {

constexpr std::uint32_t kFlat = 0x100;
constexpr std::uint32_t kGripper = 0x200;
constexpr std::uint32_t kGripperClose = 0x400;
constexpr std::uint32_t kGripperCloseMax = 0x800;
// Toolbars dock outside the docking panes, so they span the frame's width.
constexpr int kToolBarLayer = 10;

// Counts the group starts (neighbour 0) up to def, leaving out the very first, so the file
// toolbar's group gets row 0 and the automatic-calculation group row 1. Entries are compared by
// address: def must be an element of the definition table, not a copy.
int GroupRow(const ToolBarDef& def) {
  // The second group starts at the automatic-calculation toolbar.
  int row = 0;
  for (const ToolBarDef& d : GetToolBarDefinitions()) {
    if (d.neighbour == 0 && &d != &GetToolBarDefinitions().front()) ++row;
    if (&d == &def) return row;
  }
  return row;
}

// Follows the neighbour links back to the group's first toolbar and counts the steps: the
// calculation toolbar goes over make and view to file, which gives 3. Each link must name a
// defined toolbar and the chain must end at 0.
int GroupPosition(const ToolBarDef& def) {
  int pos = 0;
  for (const ToolBarDef* d = &def; d->neighbour != 0; d = FindToolBarDef(d->neighbour)) ++pos;
  return pos;
}

}  // namespace

ToolBarManager::ToolBarManager(wxWindow* frame, wxAuiManager& mgr, std::vector<std::string> controlPanes)
    : m_frame(frame), m_mgr(mgr), m_controlPanes(std::move(controlPanes)) {}

// wxAUI matches a saved layout to the panes by this name, so a changed prefix or toolbar id would
// lose the stored placement.
std::string ToolBarManager::PaneName(int id) { return "toolbar_" + std::to_string(id); }

// Meant to run once, since each call appends a further set of toolbars to m_bars.
void ToolBarManager::DefineDefaultToolBars() {
  for (const ToolBarDef& def : GetToolBarDefinitions()) {
    // The program's bar ids lie above what wx takes for window ids; the
    // manager keeps them beside the windows.
    auto* tb = new wxAuiToolBar(m_frame, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                wxAUI_TB_DEFAULT_STYLE | wxAUI_TB_GRIPPER);
    tb->SetName(wxString::FromUTF8(def.title));
    for (const ToolButtonDef& b : def.buttons) {
      if (b.id == 0) {
        tb->AddSeparator();
        continue;
      }
      const wxString tip = wxString::FromUTF8(b.tip);
      tb->AddTool(b.id, tip, wxNullBitmap, tip, IsCheckCommand(b.id) ? wxITEM_CHECK : wxITEM_NORMAL);
      tb->FindTool(b.id)->SetLongHelp(tip);
    }
    // The status bar shows the prompt of the button under the mouse.
    tb->Bind(wxEVT_MOTION, [this, tb](wxMouseEvent& e) {
      // Without Skip the toolbar's own motion handling, which tracks the button under the mouse,
      // would not run.
      e.Skip();
      auto* frame = dynamic_cast<wxFrame*>(m_frame);
      if (!frame || !frame->GetStatusBar()) return;
      wxAuiToolBarItem* item = tb->FindToolByPosition(e.GetX(), e.GetY());
      frame->SetStatusText(item ? wxString::FromUTF8(StatusPrompt(item->GetId())) : wxString(), 0);
    });
    tb->Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent& e) {
      e.Skip();
      auto* frame = dynamic_cast<wxFrame*>(m_frame);
      if (frame && frame->GetStatusBar()) frame->SetStatusText(wxString(), 0);
    });
    m_bars.push_back({def.id, tb});
    // The tools were added without a picture; this sets their bitmaps by command id and so needs
    // them in place.
    ApplyImages(m_bars.back());
    m_mgr.AddPane(tb, wxAuiPaneInfo()
                          .Name(PaneName(def.id))
                          .Caption(wxString::FromUTF8(def.title))
                          .ToolbarPane()
                          .Top()
                          .Layer(kToolBarLayer)
                          .Row(GroupRow(def))
                          .Position(GroupPosition(def)));
  }
  EnableCoolLook(true, kFlat | kGripper);
}

// Restores only dock side, layer, row, position and visibility, bringing floating bars back;
// button size and style bits stay as they are.
void ToolBarManager::ResetLayout() {
  for (const Bar& bar : m_bars) {
    const ToolBarDef* def = FindToolBarDef(bar.id);
    wxAuiPaneInfo& pane = m_mgr.GetPane(bar.toolbar);
    pane.Dock().Top().Layer(kToolBarLayer).Row(GroupRow(*def)).Position(GroupPosition(*def)).Show();
  }
}

std::vector<int> ToolBarManager::GetToolBarIds() const {
  std::vector<int> ids;
  for (const Bar& bar : m_bars) ids.push_back(bar.id);
  return ids;
}

wxAuiToolBar* ToolBarManager::GetToolBar(int id) const {
  for (const Bar& bar : m_bars) {
    if (bar.id == id) return bar.toolbar;
  }
  return nullptr;
}

bool ToolBarManager::IsToolBarShown(int id) const {
  wxAuiToolBar* tb = GetToolBar(id);
  return tb && m_mgr.GetPane(tb).IsShown();
}

void ToolBarManager::ShowToolBar(int id, bool show) {
  if (wxAuiToolBar* tb = GetToolBar(id)) m_mgr.GetPane(tb).Show(show);
}

// Stores coolLook without touching the style bits: a caller who wants those switched as well uses
// EnableCoolLook.
void ToolBarManager::SetSettings(const ToolBarSettings& s) {
  // Compared before m_settings is overwritten; ApplyImages then reads the new size from
  // m_settings, so the assignment has to stand between this line and the loop.
  const bool resize = s.largeButtons != m_settings.largeButtons;
  m_settings = s;
  for (const Bar& bar : m_bars) {
    if (resize) ApplyImages(bar);
    const ToolBarDef* def = FindToolBarDef(bar.id);
    for (const ToolButtonDef& b : def->buttons) {
      if (b.id != 0) {
        // An empty short help turns the tip off; the long help set at creation is left alone.
        bar.toolbar->SetToolShortHelp(b.id, s.toolTips ? wxString::FromUTF8(b.tip) : wxString());
      }
    }
  }
  ApplyLook();
}

// The bits are added or removed and the others kept: with the style at 0x700, switching off with
// 0xF00 leaves 0, with 0x100 it leaves 0x600.
void ToolBarManager::EnableCoolLook(bool on, std::uint32_t bits) {
  m_settings.coolLook = on;
  if (on) {
    m_toolBarStyle |= bits;
  } else {
    m_toolBarStyle &= ~bits;
  }
  ApplyLook();
}

void ToolBarManager::SetBarStyles(std::uint32_t toolBarStyle, std::uint32_t controlBarStyle, bool fixed) {
  m_toolBarStyle = toolBarStyle;
  m_controlBarStyle = controlBarStyle;
  m_fixed = fixed;
  ApplyLook();
}

void ToolBarManager::ApplyImages(const Bar& bar) {
  const int size = kToolImageSize * (m_settings.largeButtons ? 2 : 1);
  for (const ToolButtonDef& b : FindToolBarDef(bar.id)->buttons) {
    if (b.id != 0) bar.toolbar->SetToolBitmap(b.id, MakeToolBitmap(b.id, size));
  }
  // Realize lays the tools out again, which the new bitmap size requires.
  bar.toolbar->Realize();
}

void ToolBarManager::ApplyLook() {
  for (const Bar& bar : m_bars) {
    // Each toolbar's own flat-button bit decides its look: switching the
    // cool look off clears the bit, and the bar-style dialog may set it
    // again while the cool look stays off.
    long style = bar.toolbar->GetWindowStyleFlag();
    if (m_toolBarStyle & kFlat) {
      style &= ~wxAUI_TB_PLAIN_BACKGROUND;
    } else {
      style |= wxAUI_TB_PLAIN_BACKGROUND;
    }
    bar.toolbar->SetWindowStyleFlag(style);
    bar.toolbar->SetGripperVisible((m_toolBarStyle & kGripper) != 0);
    bar.toolbar->Realize();
  }
  for (const std::string& name : m_controlPanes) {
    wxAuiPaneInfo& pane = m_mgr.GetPane(wxString(name));
    // A name that wxAUI does not manage yields an invalid pane info, which must not be changed.
    if (!pane.IsOk()) continue;
    // The caption is the docking pane's gripper; the buttons sit on it.
    const bool gripper = (m_controlBarStyle & kGripper) != 0;
    // The two buttons need the gripper bit as well as their own. A style of 0x600 gives a caption
    // with a close button, no maximise button and a border; 0x400 alone gives neither caption nor
    // button.
    pane.CaptionVisible(gripper)
        .CloseButton(gripper && (m_controlBarStyle & kGripperClose))
        .MaximizeButton(gripper && (m_controlBarStyle & kGripperCloseMax))
        .PaneBorder((m_controlBarStyle & kFlat) == 0);
  }
  FitPanes();
}

void ToolBarManager::FitPanes() {
  for (const Bar& bar : m_bars) {
    wxAuiPaneInfo& pane = m_mgr.GetPane(bar.toolbar);
    if (!pane.IsOk()) continue;
    const wxSize best = bar.toolbar->GetBestSize();
    // Toolbars keep their size; the fixed-size style only travels with the
    // bar styles.
    pane.BestSize(best);
    // A remembered floating size may belong to the other button size, so it is dropped.
    if (pane.IsFloating()) pane.FloatingSize(wxDefaultSize);
  }
}

std::string ToolBarManager::StatusPrompt(int commandId) {
  // A command's own prompt goes before the toolbar tip, which serves as the prompt for the rest.
  const char* prompt = FindOwnPrompt(commandId);
  if (!prompt) prompt = FindToolTip(commandId);
  return prompt ? prompt : "";
}

void ToolBarManager::SaveManagerState(Profile& profile) const {
  profile.WriteInt(kManagerStateSection, "ToolTips", m_settings.toolTips ? 1 : 0);
  profile.WriteInt(kManagerStateSection, "CoolLook", m_settings.coolLook ? 1 : 0);
  profile.WriteInt(kManagerStateSection, "LargeButtons", m_settings.largeButtons ? 1 : 0);
  profile.WriteInt(kManagerStateSection, "ToolBarStyle", static_cast<int>(m_toolBarStyle));
  profile.WriteInt(kManagerStateSection, "ControlBarStyle", static_cast<int>(m_controlBarStyle));
  profile.WriteInt(kManagerStateSection, "FixedSize", m_fixed ? 1 : 0);
}

void ToolBarManager::LoadManagerState(const Profile& profile) {
  ToolBarSettings s;
  s.toolTips = profile.GetInt(kManagerStateSection, "ToolTips", 1) != 0;
  s.coolLook = profile.GetInt(kManagerStateSection, "CoolLook", 1) != 0;
  s.largeButtons = profile.GetInt(kManagerStateSection, "LargeButtons", 0) != 0;
  // Only the four style bits are taken from the file.
  m_toolBarStyle =
      static_cast<std::uint32_t>(profile.GetInt(kManagerStateSection, "ToolBarStyle", kFlat | kGripper)) &
      0xF00u;
  m_controlBarStyle =
      static_cast<std::uint32_t>(profile.GetInt(kManagerStateSection, "ControlBarStyle", 0xF00)) & 0xF00u;
  m_fixed = profile.GetInt(kManagerStateSection, "FixedSize", 0) != 0;
  // Comes last because SetSettings ends in ApplyLook, which reads the style words loaded above.
  // Those are masked first: a stored 0x1300 becomes 0x300.
  SetSettings(s);
}

void ToolBarManager::SaveBarState(Profile& profile) const {
  profile.WriteString(kBarStateSection, "Layout", m_mgr.SavePerspective().utf8_string());
}

bool ToolBarManager::LoadBarState(const Profile& profile) {
  const std::string layout = profile.GetString(kBarStateSection, "Layout", std::string());
  if (layout.empty()) return false;
  // The false argument holds back the wxAUI update, so that ApplyLook can still correct the
  // restored panes. A layout that wxAUI rejects also ends in a false result.
  if (!m_mgr.LoadPerspective(wxString::FromUTF8(layout), false)) return false;
  // The stored sizes may be of the other button size; the look is applied
  // again over the restored panes.
  ApplyLook();
  return true;
}

}  // namespace qv
