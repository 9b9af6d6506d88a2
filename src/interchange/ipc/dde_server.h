#pragma once
// The program's server for other programs: a Unix-domain socket named
// "QKLV DDE service" in a folder of this user's own (ipc_paths.h), served
// without blocking on the main thread's event loop (ipc_server.h).  Each
// connection event becomes a transaction of the core (ipc_core.h); every
// peer must run as this user.

#include <cstdint>
#include <string>

// Starts the server and returns its instance id, or 0 when it cannot
// start: the folder is unsafe or cannot be made, or another instance's
// server already answers (a socket left by one that ended is replaced).
// *error (optional) says why.
std::uint32_t DdeServerInit(std::string* error = nullptr);

// Stops the server started by DdeServerInit; does nothing for id 0.
void DdeServerUninit(std::uint32_t inst);
