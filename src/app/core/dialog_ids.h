#pragma once
// The shell's files reach the question boxes' answers through here; they
// live in the shell-services library so that the subsystems can use them.
#include "lib/shell/dialog_ids.h"
