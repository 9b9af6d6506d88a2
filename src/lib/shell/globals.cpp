/*
 * Defines the shared model pointers, null until the application assigns them, and the modified
 * flag with its plain setter.
 */
#include "lib/shell/globals.h"

CConditionList* theConditionList = nullptr;
CRepeatList* theRepeatList = nullptr;
CGeologyArray* theGeologyArray = nullptr;
CTaisakukou* theTaisakukou = nullptr;
CMoridokouHantei* theMoridokouHantei = nullptr;

unsigned char theDataModified = 0;
int theBoringStartup = 0;

void SetDataModified(unsigned char flag) { theDataModified = flag; }
