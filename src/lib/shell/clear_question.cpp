/*
 * Runs a command's checks, then puts its questions one by one. Each Yes clears at once, so a later
 * No does not bring back what is gone.
 */
#include "lib/shell/clear_question.h"

#include "lib/shell/dialog_ids.h"

namespace qv {

bool ReadyThenAskToClear(const std::function<bool()>& ready, const std::vector<ClearQuestion>& questions,
                         const PromptCaption& caption) {
  if (ready && !ready()) return false;
  for (const ClearQuestion& q : questions) {
    if (q.text.empty()) continue;
    if (PromptYesNo(q.text, caption) == IDYES) {
      if (q.clear) q.clear();
    } else if (q.noStops) {
      return false;
    }
  }
  return true;
}

}  // namespace qv
