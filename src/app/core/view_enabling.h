#pragma once
// Enabling of the stratum commands of the section view and of the two case
// commands its context menu carries, without the window.

#include <optional>
#include <span>

namespace qv {

struct ViewEnablingContext {
  bool restricted = false;    // the program runs in the restricted mode
  bool taisakuInUse = false;  // the planning library holds the site
  bool inputScreen = false;   // the view's case is the input screen
  // The site's editable terrain exists and has stratum polygons.
  bool editableTerrainPolygons = false;
};

// Whether the command is enabled, for the commands whose enabling the view
// decides; nullopt for any other command.
std::optional<bool> ViewCommandEnabled(int id, const ViewEnablingContext& c);

// The commands ViewCommandEnabled decides.
std::span<const int> ViewEnabledCommands();

}  // namespace qv
