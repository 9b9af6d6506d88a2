#!/bin/sh
# Runs a command with a window manager on the display (openbox, when it is
# installed): dialogs then get frames, and the window manager's answers to
# sizes and places, as on a user's desktop.  The window manager is ended
# afterwards; the command's exit status is returned.
wm=""
if command -v openbox >/dev/null 2>&1; then
  openbox --sm-disable >/dev/null 2>&1 &
  wm=$!
  # Until it manages the screen, windows would open unmanaged.
  sleep 1
else
  echo "with_window_manager.sh: openbox is not installed; running without a window manager" >&2
fi
"$@"
rc=$?
if [ -n "$wm" ]; then kill "$wm" 2>/dev/null; wait "$wm" 2>/dev/null; fi
exit $rc
