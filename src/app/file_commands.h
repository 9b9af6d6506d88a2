#pragma once
// The data-file commands of the application: File Open, File Save, File
// Save As, the saves in older versions and dropped files, on top of the
// data-file core (app/core/data_file.h).  The cases are those of the case
// windows' documents, in window order.

#include <functional>
#include <optional>
#include <string>

#include "app/core/data_file.h"

class CKLVwinApp;
class CChildFrame;
class CMainFrame;

namespace qv {

// What a file dialog is asked for.
struct FileDialogRequest {
  bool save = false;
  std::string defaultExt;   // without the dot
  std::string initialName;  // path or bare name
  std::string filter;       // "text|pattern|...||"
  std::string title;        // what the file is for ("" : a plain open or save title)
};
// Returns the chosen path, or nothing when the user cancelled.
using FileChooser = std::function<std::optional<std::string>(const FileDialogRequest&)>;
// Replaces the file dialogs (tests); null restores them.
void SetFileChooser(FileChooser chooser);
// The file dialog (or the chooser a test put in place).
std::optional<std::string> ChooseFileFor(CKLVwinApp& app, const FileDialogRequest& req);

// The site in force with the case records of every case window.
SiteSnapshot CurrentSiteSnapshot(CMainFrame* frame);

// 1 when a file was read or taken as a new site; 0 when cancelled, missing,
// refused or damaged (the site in force then stays as it was).
// Without a dialog (theOpenWithoutDialog 1) it opens theDataPath, which it
// clears when the file is not taken.
int FileOpen(CKLVwinApp& app);
// Opens a known file (recent files, dropped files): the save question
// first, with the site's own path, then the file.
int OpenDataFile(CKLVwinApp& app, const std::string& path);
// Save writes the current file, or asks for a name (unsaved site, older
// format).  Both return true when the file was written.  A read-only file
// is replaced only after the user's OK to an OK/Cancel question.
bool FileSave(CKLVwinApp& app);
bool FileSaveAs(CKLVwinApp& app);
// n = 1 to 4: writes versions 104, 200, 302, 375 after saying what the
// format cannot hold (OK/Cancel) and asking for a name (the site's own, with
// the format's extension); the site, its path, the modified flag and the
// title stay as they are.
bool SaveOldVersion(CKLVwinApp& app, int n);
// Opens theDroppedPath without a dialog: kind 0 as a data file, kind 1
// (an MS-DOS edition file) through the MS-DOS import.
void OpenDroppedFile(CKLVwinApp& app, int kind);

// Makes these the application's File Open and File Save.
void InstallFileCommands(CKLVwinApp& app);

}  // namespace qv
