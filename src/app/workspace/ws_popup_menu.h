#pragma once
// Popup menus of the workspace trees.  Their items carry local ids, since
// wx takes no item ids from 32767 up, where the command numbers lie; the
// chosen local id is turned back into the command.

#include <memory>
#include <vector>

#include <wx/menu.h>

#include "app/core/menu_entry.h"

namespace qv {

class PopupCommands {
 public:
  explicit PopupCommands(int firstId) : m_first(firstId) {}

  // The menu of the entries; the entry with the command checkId is a check
  // item, checked as given.  Null for no entries.
  std::unique_ptr<wxMenu> Build(const std::vector<MenuEntry>& entries, int checkId, bool checked) {
    m_commands.clear();
    if (entries.empty()) return nullptr;
    auto menu = std::make_unique<wxMenu>();
    for (const MenuEntry& e : entries) {
      if (e.id == 0) {
        menu->AppendSeparator();
        continue;
      }
      const int local = m_first + static_cast<int>(m_commands.size());
      m_commands.push_back(e.id);
      if (e.id == checkId) {
        menu->AppendCheckItem(local, wxString::FromUTF8(e.text));
        menu->Check(local, checked);
      } else {
        menu->Append(local, wxString::FromUTF8(e.text));
      }
    }
    return menu;
  }

  // The command of a local id of the last menu built; 0 for none.
  int CommandOf(int localId) const {
    const int i = localId - m_first;
    return i >= 0 && i < static_cast<int>(m_commands.size()) ? m_commands[static_cast<size_t>(i)] : 0;
  }

 private:
  int m_first;
  std::vector<int> m_commands;
};

}  // namespace qv
