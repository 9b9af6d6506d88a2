/*
 * Delivers custom messages by calling the target's handler directly. One stored pointer, not owned
 * here, stands for the main frame; while it is null, sends to it return 0.
 */
#include "lib/shell/messages.h"

namespace qv {

namespace {
MessageTarget* g_mainTarget = nullptr;
}

LRESULT SendMessage(MessageTarget* target, unsigned msg, WPARAM wParam, LPARAM lParam) {
  return target ? target->HandleMessage(msg, wParam, lParam) : 0;
}

void SetMainMessageTarget(MessageTarget* target) { g_mainTarget = target; }
MessageTarget* GetMainMessageTarget() { return g_mainTarget; }

LRESULT SendToMainFrame(unsigned msg, WPARAM wParam, LPARAM lParam) {
  return SendMessage(g_mainTarget, msg, wParam, lParam);
}

}  // namespace qv
