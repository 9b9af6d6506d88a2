#pragma once
// The program's prompts: every qv::Prompts box shown as the program's own
// message box (lib/controls/message_box.h) over the active window, with the
// program's name as caption when none is given.  The main frame installs
// one while it exists.

#include "lib/shell/prompts.h"

namespace qv {

class WxPrompts : public Prompts {
 public:
  int Show(PromptKind kind, const std::string& text, const PromptCaption& caption) override;
};

}  // namespace qv
