#pragma once
// The remembered folder follows the file dialogs.  The program's current
// folder is the folder it remembers ("LasDirectry" in the profile, made
// current at start and written back at close): every open or save dialog
// starts there when it names no folder of its own, and the folder the user
// browsed to and chose a file in becomes the remembered one.  A cancelled
// dialog changes nothing.

class wxFileDialogBase;

namespace qv {

// Installs the hook on every modal file dialog; false when one is already
// installed.
bool InstallFileDialogFolder();
void RemoveFileDialogFolder();

// What a dialog that ended does to the current folder: with a file chosen
// (OK), the folder of that file becomes current.
void FollowFileDialog(const wxFileDialogBase& dialog, int returnCode);

}  // namespace qv
