/*
 * Holds the one set of hooks the program shares.
 */
#include "app/commands/frame_hooks.h"

namespace qv {

FrameHooks& GetFrameHooks() {
  static FrameHooks hooks;
  return hooks;
}

}  // namespace qv
