#pragma once
// Application-wide state.  The application creates the five global model
// objects at start-up and deletes them at exit; a new site and a data file
// being opened recreate all but the geology reference list, so no one may
// keep these pointers across those commands.

#include <string>

class CConditionList;
class CRepeatList;
class CGeologyArray;
class CTaisakukou;
class CMoridokouHantei;

extern CConditionList* theConditionList;      // the site model
extern CRepeatList* theRepeatList;            // repeated-arc settings
extern CGeologyArray* theGeologyArray;        // geology reference list
extern CTaisakukou* theTaisakukou;            // countermeasure object
extern CMoridokouHantei* theMoridokouHantei;  // embankment check-sheet data

// Application-wide data-modified flag, tested by the save prompt.  Set it
// only through SetDataModified.
extern unsigned char theDataModified;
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
// 1 makes a new site open the boring dialog; from the profile.
extern int theBoringStartup;
// Mouse point input on the input screen.
extern unsigned char theMouseInput;

void SetDataModified(unsigned char flag);
