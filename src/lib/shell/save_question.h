#pragma once
// The question every save asks before it replaces a read-only file, in the
// words of the data-file save: OK replaces the file (which stays
// read-only), Cancel leaves it alone.  Writers take the answer as the
// qv::ReadOnlyFile they pass to qv::SafeSave (lib/base/safe_save.h), so
// a writer whose caller did not ask refuses the file instead.

#include <filesystem>
#include <optional>

#include "lib/base/safe_save.h"

namespace qv {

// Nothing when the user declined (the save must not happen); otherwise
// the policy for the writer: Replace after an OK to a read-only file,
// Refuse when no read-only file is in the way.
std::optional<ReadOnlyFile> AskBeforeReplacing(const std::filesystem::path& path);

}  // namespace qv
