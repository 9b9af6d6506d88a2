#pragma once
// The settings dialogs of the repeated-arc elements (a centre range in its
// way, a passing or non-passing line), installed as the repeated-arc
// list's settings hook so the settings tree can open them.
class CRepeatList;
class wxWindow;
namespace qv {
// Shows the element's dialog; 1 when the settings were changed, else 0.
int ShowRepeatSettingsDialog(wxWindow* parent, CRepeatList* list, int kind, int index);
// Makes CRepeatList::ShowSetDlg open these dialogs.
void InstallRepeatSettingsDialogs();
}  // namespace qv
