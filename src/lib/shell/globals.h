#pragma once
// The application-wide state that the subsystems' windows share with the
// shell.  The application creates the five global model objects at start-up
// and deletes them at exit; a new site and a data file being opened
// recreate all but the geology reference list, so no one may keep these
// pointers across those commands.  The shell's own state (data path, file
// version, close and open flags) stays in app/core/globals.h.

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
// only through SetDataModified: it is the one way to mark the data
// modified (or, after an open or a save, unmodified), for the shell and the
// subsystems alike.
extern unsigned char theDataModified;
void SetDataModified(unsigned char flag);

// 1 makes a new site open the boring dialog; from the profile, changed in
// the boring dialog.
extern int theBoringStartup;
