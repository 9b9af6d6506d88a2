#pragma once
// The message boxes the calculation commands and dialogs show, as hooks so
// that the logic runs without windows (the dialogs route them to message
// boxes, tests record them).  A hook left empty shows nothing.

#include <functional>
#include <string>

#include "lib/shell/prompts.h"

namespace qv {

struct CalcMessenger {
  // A box with the exclamation icon and the given caption (empty caption:
  // none).
  std::function<void(const std::string& text, const std::string& caption)> warn;
  // The application's message box (its name as caption), exclamation icon.
  std::function<void(const std::string& text)> appWarn;
  // The application's Yes/No question; returns IDYES (6) or IDNO (7).
  std::function<int(const std::string& text)> askYesNo;

  void Warn(const std::string& text, const std::string& caption) const {
    if (warn) warn(text, caption);
  }
  void AppWarn(const std::string& text) const {
    if (appWarn) appWarn(text);
  }
  int AskYesNo(const std::string& text) const { return askYesNo ? askYesNo(text) : 7; }

  // The hooks routed to the installed prompts (lib/shell/prompts.h), looked
  // up when a box is shown; with none installed the boxes show nothing and
  // the question answers No, as empty hooks do.
  static CalcMessenger FromPrompts() {
    CalcMessenger m;
    m.warn = [](const std::string& text, const std::string& caption) { PromptWarning(text, caption); };
    m.appWarn = [](const std::string& text) { PromptWarning(text); };
    m.askYesNo = [](const std::string& text) { return qv::PromptYesNo(text); };
    return m;
  }
};

}  // namespace qv
