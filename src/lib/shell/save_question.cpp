#include "lib/shell/save_question.h"

#include "lib/shell/dialog_ids.h"
#include "lib/shell/prompts.h"

namespace qv {

std::optional<ReadOnlyFile> AskBeforeReplacing(const std::filesystem::path& path) {
  // A file in a folder this user cannot write in cannot be replaced at
  // all: no question, the save fails (or a settings file goes elsewhere).
  if (!IsReadOnlyFile(path) || !SaveFolderWritable(path)) return ReadOnlyFile::Refuse;
  // Without prompts (a hidden run) the question answers Cancel: a
  // read-only file is then never replaced.
  if (PromptOkCancel(ReadOnlyReplaceQuestion(path)) != IDOK) return std::nullopt;
  return ReadOnlyFile::Replace;
}

}  // namespace qv
