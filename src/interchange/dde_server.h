#pragma once
// The program's DDE server, which other programs use to load terrain data
// and request safety factors.  It runs from start-up to exit in interactive
// mode without a file on the command line.

#include <cstdint>

// Starts the server and returns its instance id, or 0 when it cannot start
// (no message is shown).  The server itself is not available yet, so this
// starts nothing and returns 0.
std::uint32_t DdeServerInit();

// Stops the server started by DdeServerInit; does nothing for id 0.
void DdeServerUninit(std::uint32_t inst);
