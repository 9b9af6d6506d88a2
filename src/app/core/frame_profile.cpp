/*
 * Loads the main frame's settings from the profile at start, stores them again at exit, and fits a
 * window rectangle into a given area. Reading can also write, because a layout version that does
 * not match resets the show command.
 */
#include "app/core/frame_profile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace qv {

namespace {

// A positive finite number, or the fallback: a damaged value must not turn
// into a unit weight of water of 0.
double ParseGanmaW(const std::string& text, double fallback) {
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  // Only the leading number counts: "9.8x" gives 9.8, while "x", "inf" and "-1" give the fallback.
  if (end == text.c_str() || !std::isfinite(v) || v <= 0) return fallback;
  return v;
}

}  // namespace

FrameProfileAtStart ReadFrameProfile(Profile& profile, const std::string& currentDirectory) {
  FrameProfileAtStart v;
  // A missing version reads as -1, so it also counts as a first run. The other keys are still read
  // below.
  if (profile.GetInt(kProfileSection, kKeyVersion, -1) != kProfileLayoutVersion) {
    v.firstRun = true;
    profile.WriteInt(kProfileSection, kKeyShowCommand, kShowNormal);
    profile.WriteInt(kProfileSection, kKeyVersion, kProfileLayoutVersion);
  }
  v.siUnit = profile.GetInt(kProfileSection, kKeySIUnit, 1) != 0;
  v.boringStartup = profile.GetInt(kProfileSection, kKeyBoringStartup, 0);
  v.lastDirectory = profile.GetString(kProfileSection, kKeyLastDirectory, currentDirectory);
  // Needs siUnit, read above, because the default depends on the unit system.
  const double def = v.siUnit ? 10.0 : 1.0;
  v.ganmaW = ParseGanmaW(profile.GetString(kProfileSection, kKeyGanmaW, v.siUnit ? "10.0" : "1.0"), def);
  return v;
}

int ReadShowCommand(const Profile& profile) {
  return profile.GetInt(kProfileSection, kKeyShowCommand, kShowNormal);
}

void WriteFrameProfile(Profile& profile, const FrameProfileAtExit& values) {
  profile.WriteInt(kProfileSection, kKeyShowCommand, values.maximized ? kShowMaximized : kShowNormal);
  profile.WriteInt(kProfileSection, kKeySIUnit, values.siUnit ? 1 : 0);
  profile.WriteInt(kProfileSection, kKeyBoringStartup, values.boringStartup);
  profile.WriteString(kProfileSection, kKeyLastDirectory, values.currentDirectory);
  char buf[64];
  // Six decimals are kept, so a value below 0.0000005 is stored as zero and the next start uses
  // the default.
  std::snprintf(buf, sizeof buf, "%lf", values.ganmaW);
  profile.WriteString(kProfileSection, kKeyGanmaW, buf);
  profile.Flush();
}

Rect FitWindowToArea(Rect window, Rect area) {
  const Rect a = area.Normalized();
  if (a.IsEmpty()) return window;
  const int w = std::min(std::max(window.Width(), 0), a.Width());
  const int h = std::min(std::max(window.Height(), 0), a.Height());
  int x = window.left, y = window.top;
  // If either axis sticks out, both are centred. In an area from 0 to 1000, a width of 400 at 800
  // would end at 1200, so x becomes 300.
  if (x < a.left || x + w > a.right || y < a.top || y + h > a.bottom) {
    x = a.left + (a.Width() - w) / 2;
    y = a.top + (a.Height() - h) / 2;
  }
  return {x, y, x + w, y + h};
}

}  // namespace qv
