#pragma once
// The main frame's values in the profile section "Quenvale_Info": read when
// the frame is built, written when it closes.

#include <string>

#include "app/core/app_info.h"
#include "lib/base/dc_types.h"
#include "app/core/profile.h"

namespace qv {

inline constexpr const char* kKeyVersion = "Version";
inline constexpr const char* kKeyShowCommand = "ShowComand";
inline constexpr const char* kKeySIUnit = "SIUnit";
inline constexpr const char* kKeyBoringStartup = "BoringStartup";
inline constexpr const char* kKeyLastDirectory = "LasDirectry";
inline constexpr const char* kKeyGanmaW = "Ganma_W";

inline constexpr int kProfileLayoutVersion = 100;
inline constexpr int kShowNormal = 1;
inline constexpr int kShowMaximized = 3;

struct FrameProfileAtStart {
  bool firstRun = false;  // "Version" was not 100: the bar layout starts fresh
  bool siUnit = true;
  int boringStartup = 0;
  std::string lastDirectory;  // to be made the current directory
  double ganmaW = 10.0;       // unit weight of water
};

// Reads "Version", "SIUnit", "BoringStartup", "LasDirectry" and "Ganma_W".
// On a first run it writes "ShowComand" 1 and "Version" 100.  A "Ganma_W"
// that is missing, not a number or not positive gives 10.0 with SI units,
// else 1.0.
FrameProfileAtStart ReadFrameProfile(Profile& profile, const std::string& currentDirectory);

// The show command for the first show of the main window (default 1).
int ReadShowCommand(const Profile& profile);

struct FrameProfileAtExit {
  bool maximized = false;
  bool siUnit = true;
  int boringStartup = 0;
  std::string currentDirectory;
  double ganmaW = 10.0;
};

// Writes "ShowComand" (3 when maximised, else 1), "SIUnit",
// "BoringStartup", "LasDirectry" and "Ganma_W" (as "%lf").
void WriteFrameProfile(Profile& profile, const FrameProfileAtExit& values);

// The main window's first rectangle on a display whose client area (the
// screen less its panels) is `area`: the window's own size where it fits,
// else the area's size, placed inside the area (centred when it had no
// place of its own there).
Rect FitWindowToArea(Rect window, Rect area);

}  // namespace qv
