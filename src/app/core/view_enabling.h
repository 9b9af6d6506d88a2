#pragma once
// Enabling of the stratum commands of the section view and of the two case
// commands its context menu carries, without the window.

#include <optional>
#include <span>

#include "app/core/update_rules.h"

namespace qv {

// Whether the command is enabled, for the commands whose enabling the view
// decides (from the restricted mode, the planning library, whether the
// view's case is the input screen and the editable terrain's polygons);
// nullopt for any other command.
std::optional<bool> ViewCommandEnabled(int id, const CommandContext& c);

// The commands ViewCommandEnabled decides.
std::span<const int> ViewEnabledCommands();

}  // namespace qv
