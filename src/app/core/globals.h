#pragma once
// Application-wide state of the shell alone.  The model objects, the
// data-modified flag and the other state the subsystems share with the
// shell live in lib/shell/globals.h.

#include <string>

// Full path of the current data file; empty for an unsaved site.
extern std::string theDataPath;
// The data-file version in force; kept equal to the site-model library's
// through QklvSetDocVer.
extern int theDocVersion;
// 1: closing a case window asks and may refuse; 0 while the program closes
// windows itself.
extern unsigned char theInteractiveClose;
// 1 while File Open is to read theDataPath without a file dialog.
extern int theOpenWithoutDialog;
// Path of the file last dropped on the main frame.
extern std::string theDroppedPath;
// Mouse point input on the input screen.
extern unsigned char theMouseInput;
