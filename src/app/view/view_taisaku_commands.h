#pragma once
// The section view's countermeasure commands, the impounded-water command
// over repeated arcs, the Newmark command and the view messages of the
// planning library (0x437, 0x438, 0x440, 0x442), bound on the view.

#include "lib/shell/messages.h"

class CKLVwinView;

namespace qv {

void BindViewTaisakuCommands(CKLVwinView* view);
// The planning library's messages to the view; false for another message.
bool HandleTaisakuMessage(CKLVwinView* view, unsigned msg, LPARAM lParam);
// Hooks of the planning library into the program's windows (once).
void InstallPlanningServices();

}  // namespace qv
