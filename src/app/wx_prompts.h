#pragma once
// The program's prompts: every qv::Prompts box shown as the program's own
// message box (lib/controls/message_box.h) over the active window, with the
// program's name as caption when none is given.  The application installs
// one at start-up unless other prompts (a test's) are in place.  For a
// program started without a window the messages go to the error stream
// and the questions get their no-handler answer.

#include "lib/shell/prompts.h"

namespace qv {

class WxPrompts : public Prompts {
 public:
  int Show(PromptKind kind, const std::string& text, const PromptCaption& caption) override;
  void SetHidden(bool hidden) { m_hidden = hidden; }

 private:
  bool m_hidden = false;
};

}  // namespace qv
