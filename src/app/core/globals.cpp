/*
 * Defines the shell's shared variables with their values at program start.
 */
#include "app/core/globals.h"

#include "lib/sitemodel/doc_version.h"

std::string theDataPath;
int theDocVersion = kCurrentDocVersion;
unsigned char theInteractiveClose = 1;
int theOpenWithoutDialog = 0;
std::string theDroppedPath;
unsigned char theMouseInput = 0;
