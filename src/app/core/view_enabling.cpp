#include "app/core/view_enabling.h"

#include "app/core/command_ids.h"

namespace qv {

namespace {

constexpr int kCommands[] = {
    ID_STRATUM_RECOGNITION,      ID_STRATUM_SETTINGS,  ID_NOT_PASS_STRATUM,
    ID_EDIT_STRATUM_COORDINATES, ID_CHANGE_CASE_ENTRY, ID_DELETE_CASE,
};

}  // namespace

std::optional<bool> ViewCommandEnabled(int id, const CommandContext& c) {
  switch (id) {
    case ID_STRATUM_RECOGNITION: return !c.restricted;
    // The property list changes the strata the planning library works on.
    case ID_STRATUM_SETTINGS: return !c.restricted && !c.taisakuInUse;
    // The input screen has no repeated-arc settings to hold the strata; nor
    // can it be renamed or deleted.
    case ID_NOT_PASS_STRATUM:
    case ID_CHANGE_CASE_ENTRY:
    case ID_DELETE_CASE: return !c.inputScreen && !c.restricted;
    case ID_EDIT_STRATUM_COORDINATES: return c.editableTerrainPolygons;
    default: return std::nullopt;
  }
}

std::span<const int> ViewEnabledCommands() { return kCommands; }

}  // namespace qv
