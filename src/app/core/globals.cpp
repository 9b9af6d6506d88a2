#include "app/core/globals.h"

#include "lib/sitemodel/doc_version.h"

CConditionList* theConditionList = nullptr;
CRepeatList* theRepeatList = nullptr;
CGeologyArray* theGeologyArray = nullptr;
CTaisakukou* theTaisakukou = nullptr;
CMoridokouHantei* theMoridokouHantei = nullptr;

unsigned char theDataModified = 0;
std::string theDataPath;
int theDocVersion = kCurrentDocVersion;
unsigned char theInteractiveClose = 1;
int theOpenWithoutDialog = 0;
std::string theDroppedPath;
int theBoringStartup = 0;
unsigned char theMouseInput = 0;

void SetDataModified(unsigned char flag) { theDataModified = flag; }
