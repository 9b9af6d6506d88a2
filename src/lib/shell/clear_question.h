#pragma once
// The one way a study command asks before it clears results of another
// study.  The command's own checks come first: a command that refuses after
// the user agreed would leave the results gone and nothing computed in
// their place, so nothing is asked while the command cannot run.

#include <functional>
#include <string>
#include <vector>

#include "lib/shell/prompts.h"

namespace qv {

struct ClearQuestion {
  std::string text;             // empty: nothing to ask, nothing cleared
  std::function<void()> clear;  // what Yes clears
  bool noStops = true;          // false: No keeps the results and goes on
};

// Runs `ready` (every check of the command, each saying its own refusal);
// when it refuses nothing is asked and false is returned.  Then asks each
// question in order (Yes/No): Yes clears, No stops the command (false)
// unless the question says otherwise.  True: the command goes on.
bool ReadyThenAskToClear(const std::function<bool()>& ready, const std::vector<ClearQuestion>& questions,
                         const PromptCaption& caption = std::nullopt);

}  // namespace qv
