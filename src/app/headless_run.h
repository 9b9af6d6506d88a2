#pragma once
// Runs without a display: a batch run with "-hide" computes and ends, and
// "-hide" alone serves other programs from a console event loop (wx base
// only: no window, no GTK).  The case documents live in the window-less
// case list; the load, calculation and request code is the windowed run's.
//
// Exit statuses: those of RunGisBatch (app/core/gis_link.h) for a batch
// run; for the server 0 after DDE_ENDPROCESS, 1 when it cannot start; 64
// for a command line that gives nothing to do.

#include <string>
#include <vector>

#include "app/core/command_line.h"

namespace qv {

// Whether the command line asks for a run without a display.
bool WantsHeadless(const CMyCommandLineInfo& info);

int RunHeadless(const CMyCommandLineInfo& info, int argc, char** argv);

}  // namespace qv
