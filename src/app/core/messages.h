#pragma once
// The shell's files reach the custom messages through here; they live in
// the shell-services library so that the subsystems can send them.
#include "lib/shell/messages.h"
